// The main window with documents: the current document, the open-documents list, next and
// previous document, the status bar, and the window's own wiring of the dispatcher.
#include "support/mainwindow/TestSupport.h"

#include "app/mainwindow/Actions.h"
#include "app/documents/DocumentKinds.h"
#include "app/mainwindow/FilePanel.h"
#include "app/toolpages/HintPanel.h"
#include <Qsci/qsciscintilla.h>
#include "automation/scripting/ScriptAdapters.h"
#include "app/mainwindow/MainForm.h"
#include "app/plugins/PlugRec.h"
#include "app/documents/Documents.h"
#include "app/documents/TextFile.h"
#include "platform/desktop/Desktop.h"
#include "platform/desktop/MessageService.h"

#include <QAction>
#include <Qsci/qsciprinter.h>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QTimer>
#include <QTest>
#include <QPrinterInfo>
#include <QKeyEvent>
#include <QTabBar>
#include <QWheelEvent>
#include <functional>
#include <QFile>
#include <QApplication>
#include <QStatusTipEvent>
#include <QListWidget>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>
#include <gtest/gtest.h>

using namespace zolvi;

namespace {

// Fixture on top of test::MainWindowTest, which supplies the form, folder and messages members
// used by every test below. It adds only a helper that creates a document and records a failure
// when none is made.
class WindowTest : public test::MainWindowTest
{
protected:
    // Makes a new document of the given kind named NewDocumentName. EXPECT_NE is used instead of
    // ASSERT_NE because gtest's ASSERT macros only work in functions returning void. A null result
    // is still returned to the caller.
    TTextFile *newDoc(int kind)
    {
        TTextFile *doc = MakeNewDoc(kind, NewDocumentName);
        EXPECT_NE(doc, nullptr);
        return doc;
    }
};

TEST_F(WindowTest, TabsAndOpenDocumentsStayParallel)
{
    TTextFile *a = newDoc(KindTXT);
    TTextFile *b = newDoc(KindCSS);
    TTextFile *c = newDoc(KindPHP);
    // Three documents created in turn must give three tabs and three list rows, with matching
    // indices for each document.
    ASSERT_EQ(form->EditTabs->count(), 3);
    ASSERT_EQ(form->OpenFiles->count(), 3);
    // Each new document becomes current, so c, made last, is current here.
    EXPECT_EQ(form->Current, c);
    EXPECT_EQ(form->documentAt(1), b);
    EXPECT_EQ(form->documentIndex(a), 0);

    // A click in the open-documents list activates that tab and makes its document current.
    form->OpenFiles->setCurrentRow(0);
    // The handler is called directly after row 0 is chosen. The row index must carry over to tab 0
    // and to document a.
    form->OpenFilesClick();
    EXPECT_EQ(form->EditTabs->currentIndex(), 0);
    EXPECT_EQ(form->Current, a);

    // With no selected line nothing happens.
    form->OpenFiles->clearSelection();
    // Tab 2 is shown first so the check below can tell an unchanged state from a jump to row 0.
    form->EditTabs->setCurrentIndex(2);
    // clearSelection leaves the list's current row at 0. The handler must still do nothing,
    // keeping tab 2 and c.
    form->OpenFilesClick();
    EXPECT_EQ(form->EditTabs->currentIndex(), 2);
    EXPECT_EQ(form->Current, c);
}

TEST_F(WindowTest, NextAndPreviousDoNotWrapAround)
{
    TTextFile *a = newDoc(KindTXT);
    TTextFile *b = newDoc(KindHTML);
    struct Step
    {
        const char *action;
        TTextFile *expected;
    };
    // Starting at b (tab 1, the last tab), next stays at b and previous goes to a. A second
    // previous stays at a, then next reaches b and a further next stays at b, so neither end
    // wraps.
    const Step steps[] = {{"Edycja_Nastepny", b}, {"Edycja_Poprzedni", a}, {"Edycja_Poprzedni", a},
                          {"Edycja_Nastepny", b}, {"Edycja_Nastepny", b}};
    for (const Step &s : steps) {
        // Each action is found in alAkcje by its name's index and executed there, so the action
        // wiring is exercised as well as the handler.
        form->alAkcje->execute(form->alAkcje->indexOf(QString::fromLatin1(s.action)));
        EXPECT_EQ(form->Current, s.expected) << s.action;
        // The visible tab must match the expected document too, not only Current.
        EXPECT_EQ(form->EditTabs->currentIndex(), form->documentIndex(s.expected));
    }
}

// However the visible tab changes, its document becomes current; making a document current shows its tab.
TEST_F(WindowTest, TheVisibleTabIsAlwaysTheCurrentDocument)
{
    TTextFile *a = newDoc(KindTXT);
    newDoc(KindCSS);
    TTextFile *c = newDoc(KindHTML);
    // The form is shown so the key and wheel events act on a visible tab widget.
    form->show();
    // Each entry pairs a label, used in failure messages, with code that changes the tab. Each
    // change starts from wherever the previous one left the tabs.
    const std::pair<const char *, std::function<void()>> changes[] = {
        {"Ctrl+Tab",
         [&] {
             QKeyEvent press(QEvent::KeyPress, Qt::Key_Tab, Qt::ControlModifier);
             QApplication::sendEvent(form->EditTabs, &press);
         }},
        {"wheel",
         [&] {
             QTabBar *bar = form->EditTabs->tabBar();
             // One downward wheel notch (angle delta -120) at a point inside the tab bar. Only a
             // change of index is checked, not its direction.
             QWheelEvent wheel(QPointF(5, 5), bar->mapToGlobal(QPoint(5, 5)), QPoint(), QPoint(0, -120),
                               Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
             QApplication::sendEvent(bar, &wheel);
         }},
        {"Documents.SetCurrent", [&] { form->Documents->SetCurrent(2); }},
    };
    for (const auto &[how, change] : changes) {
        const int before = form->EditTabs->currentIndex();
        change();
        // Each change must really move the tab; otherwise the equality check below would pass
        // without proving anything.
        EXPECT_NE(form->EditTabs->currentIndex(), before) << how;
        EXPECT_EQ(form->Current, form->documentAt(form->EditTabs->currentIndex())) << how;
        // The reported document kind must follow the switch as well.
        EXPECT_EQ(form->currentDocumentKind(), form->Current->Kind) << how;
    }
    // The reverse direction: making a document current must show its tab.
    form->setCurrent(a);
    EXPECT_EQ(form->EditTabs->currentIndex(), 0);
    form->setCurrent(c);
    EXPECT_EQ(form->EditTabs->currentIndex(), 2);
}

// The print and page set-up dialogs work on the program's printer, which printing then uses.
TEST_F(WindowTest, PrintDialogsKeepTheirChoicesInTheProgramsPrinter)
{
    // Both dialogs are modal and block inside execute. A 10 ms timer therefore looks for the
    // active modal widget, notes the printer it edits and closes it.
    for (const char *action : {"Print_Settings", "Print_PrinterDialog"}) {
        QPrinter *seen = nullptr;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget *w = QApplication::activeModalWidget();
            if (!w)
                return;
            if (auto *print = qobject_cast<QPrintDialog *>(w))
                seen = print->printer();
            else if (auto *setup = qobject_cast<QPageSetupDialog *>(w))
                seen = setup->printer();
            // The modal widget is cast to QDialog and rejected so execute returns and the loop
            // moves on.
            static_cast<QDialog *>(w)->reject();
        });
        poll.start(10);
        form->alAkcje->execute(form->alAkcje->indexOf(QString::fromLatin1(action)));
        // The dialog must edit the form's own printer object. If no dialog appeared, seen stays
        // null and this check fails.
        EXPECT_EQ(seen, form->printer()) << action;
    }
    // A choice of printing to a file, as the print dialog makes it, is what Print uses.
    const QString pdf = folder.path() + QStringLiteral("wydruk.pdf");
    // Sets the output the way a print dialog's choice of a PDF file would. Print must then write
    // to that file.
    form->printer()->setOutputFormat(QPrinter::PdfFormat);
    form->printer()->setOutputFileName(pdf);
    TTextFile *doc = newDoc(KindTXT);
    doc->SetText(QStringLiteral("do druku"));
    EXPECT_EQ(doc->Print(), 0);
    EXPECT_TRUE(QFile::exists(pdf));
}

TEST_F(WindowTest, TabChangeWithoutDocumentsLeavesNoCurrent)
{
    // With no documents, next, previous and a tab change must leave Current null.
    form->Edycja_NastepnyExecute();
    form->Edycja_PoprzedniExecute();
    form->EditTabsChange();
    EXPECT_EQ(form->Current, nullptr);
    // Closing all with no document still disables the tab control.
    form->EditTabs->setEnabled(true);
    form->alAkcje->execute(form->alAkcje->indexOf(QStringLiteral("Plik_Zamknij_Wszystkie")));
    EXPECT_FALSE(form->EditTabs->isEnabled());
}

TEST_F(WindowTest, OpenAsksForFilesAndOpensEachInOrder)
{
    folder.write(QStringLiteral("Projekty/a.css"), "p {}\r\n");
    folder.write(QStringLiteral("Projekty/b.txt"), "tekst\r\n");
    // The file panel's folder becomes the dialog's start folder, which is expected with a trailing
    // slash.
    form->FilePanel->setDirectory(folder.path() + QStringLiteral("Projekty"));
    QString base, title;
    bool confirm = false;
    // The lambda records the start folder and title and requires multiple selection. It returns
    // two CR LF-ended paths, b.txt before a.css, and confirm decides whether the dialog counts as
    // accepted.
    form->openFileDialog = [&](const QString &dir, qint32, const QString &, bool multi, const QString &t, QString &files) {
        base = dir;
        title = t;
        EXPECT_TRUE(multi);
        files = folder.path() + QStringLiteral("Projekty/b.txt\r\n") + folder.path() + QStringLiteral("Projekty/a.css\r\n");
        return confirm;
    };
    const int open = form->alAkcje->indexOf(QStringLiteral("Plik_Otworz"));
    form->alAkcje->execute(open);
    // With confirm false nothing opens, yet the dialog still received its folder and title.
    EXPECT_EQ(form->documentCount(), 0); // cancelled
    EXPECT_EQ(base, folder.path() + QStringLiteral("Projekty/"));
    EXPECT_EQ(title, QStringLiteral("Otwórz plik"));
    confirm = true;
    form->alAkcje->execute(open);
    ASSERT_EQ(form->documentCount(), 2);
    // Files open in the listed order, so b.txt takes tab 0 and a.css tab 1, each with the kind of
    // its extension.
    EXPECT_EQ(form->documentAt(0)->Kind, KindTXT);
    EXPECT_EQ(form->documentAt(1)->Kind, KindCSS);
    // The tab shows the bare file name, without its folder.
    EXPECT_EQ(form->EditTabs->tabText(1), QStringLiteral("a.css"));
}

// The shipped end script asks about each modified document; the answers decide the close.
TEST_F(WindowTest, ShippedEndScriptAsksAboutModifiedDocuments)
{
    // Any existing copy is removed first, because QFile::copy does not overwrite. The shipped end
    // script then runs when the window closes.
    const QString endScript = folder.path() + QStringLiteral("Data/Skrypty/Std/End.Scr");
    QFile::remove(endScript);
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZOLVI_SOURCE_DIR "/data/Data/Skrypty/Std/End.Scr"), endScript));
    TTextFile *doc = newDoc(KindTXT);
    doc->SetText(QStringLiteral("zmiana\r\n"));
    // Marked modified so the end script has a document to ask about.
    doc->Modified = true;
    // First answer mrCancel: the close query must refuse, and exactly one confirmation is shown.
    messages.answers.enqueue(mrCancel);
    // On failure, all shown message texts are printed, joined by '|'.
    EXPECT_FALSE(form->FormCloseQuery()) << messages.texts().join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].type, mtConfirmation);
    // Second answer mrNo: the close query then lets the window close.
    messages.answers.enqueue(mrNo);
    EXPECT_TRUE(form->FormCloseQuery()) << messages.texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(WindowTest, OpenedFilesEnterTheRecentListWrittenAtClose)
{
    folder.write(QStringLiteral("Projekty/a.txt"), "a\r\n");
    const QString file = folder.path() + QStringLiteral("Projekty/a.txt");
    form->openFileDialog = [&](const QString &, qint32, const QString &, bool, const QString &, QString &files) {
        files = file + QStringLiteral("\r\n");
        return true;
    };
    form->alAkcje->execute(form->alAkcje->indexOf(QStringLiteral("Plik_Otworz")));
    // The recent list is written during the close query, so the file is read only after that
    // succeeds.
    ASSERT_TRUE(form->FormCloseQuery());
    QFile list(folder.path() + QStringLiteral("Data/LastOpenedFiles.txt"));
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    // Only that the path appears somewhere in the file is checked, not its position.
    EXPECT_TRUE(QString::fromLatin1(list.readAll()).contains(file));
}

TEST_F(WindowTest, KeyUpFillsTheStatusBar)
{
    TTextFile *doc = newDoc(KindTXT);
    // The text "ab\r\ncdef\r\n" has 2+2+4+2 = 10 characters, which the length panel shows. Row 2
    // and column 3 appear as Y:2 and X:3.
    doc->SetText(QStringLiteral("ab\r\ncdef\r\n"));
    doc->SetRow(2);
    doc->SetCol(3);
    // Releasing a key refreshes the status panels from the current document's caret and text.
    form->EditorKeyUp(Qt::Key_Right);
    EXPECT_EQ(form->statusPanel(0), QStringLiteral("X:3"));
    EXPECT_EQ(form->statusPanel(1), QStringLiteral("Y:2"));
    EXPECT_EQ(form->statusPanel(2), QStringLiteral("Dł.:10"));

    // Keys that change nothing leave the document unmodified.
    doc->Modified = false;
    // Modifier and navigation keys must not set Modified.
    for (int key : {int(Qt::Key_Control), int(Qt::Key_Shift), int(Qt::Key_Left), int(Qt::Key_PageDown)})
        form->EditorKeyUp(key);
    EXPECT_FALSE(doc->Modified);
}

// Returns a document's editor as a plain QWidget pointer, so it can be compared with the focus
// widget.
QWidget *editorOf(TTextFile *doc)
{
    return doc->Editor.data();
}

TEST_F(WindowTest, TheDocumentShownAfterACloseTakesTheFocus)
{
    TTextFile *a = newDoc(KindTXT);
    newDoc(KindTXT);
    // The form must be shown and active for keyboard focus to exist.
    test::ShowActive(*form);
    form->Current->SetFocus();
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    // Ctrl+W on the second document's editor closes it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_W, Qt::ControlModifier);   // "Zamknij"
    ASSERT_EQ(form->documentCount(), 1);
    EXPECT_EQ(form->Current, a);
    // The remaining document's editor must get the focus, so typing reaches it without a click.
    EXPECT_EQ(QApplication::focusWidget(), editorOf(a));
    // Typed text goes into the document now shown.
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("abc"));
    // GetText reads back the three typed letters followed by CR LF.
    EXPECT_EQ(a->GetText(), QStringLiteral("abc\r\n"));
}

// Panels X, Y and "Dł.:" follow the caret from the moment a document is shown, also when a click moves it.
TEST_F(WindowTest, StatusPanelsFollowTheCaretOfTheShownDocument)
{
    folder.write(QStringLiteral("Projekty/a.txt"), "ab\r\ncdef\r\n");
    // Opened from the file on disk with kind -1. The panels are filled at once: caret at 1,1 and
    // length 10, which counts both CR LF pairs.
    TTextFile *doc = MakeNewDoc(-1, folder.path() + QStringLiteral("Projekty/a.txt"));
    ASSERT_NE(doc, nullptr);
    // Joins the three panels with '|' so one comparison covers all of them.
    const auto panels = [&] { return form->statusPanel(0) + '|' + form->statusPanel(1) + '|' + form->statusPanel(2); };
    EXPECT_EQ(panels(), QStringLiteral("X:1|Y:1|Dł.:10"));

    test::ShowActive(*form);
    auto *editor = qobject_cast<QsciScintilla *>(editorOf(doc));
    ASSERT_NE(editor, nullptr);
    // A click behind the third character of the second line.
    const long pos = editor->positionFromLineIndex(1, 3);
    // The pixel point of that position in the viewport, moved 2 pixels down so the click lands
    // inside the line rather than on its top edge.
    const QPoint at(int(editor->SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL, pos)),
                    int(editor->SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0UL, pos)) + 2);
    QTest::mouseClick(editor->viewport(), Qt::LeftButton, {}, at);
    // The editor reports the caret's move when it redraws.
    EXPECT_TRUE(QTest::qWaitFor([&] { return panels() == QStringLiteral("X:4|Y:2|Dł.:10"); })) << panels().toStdString();

    // Another document shown by its tab: its own caret.
    TTextFile *other = newDoc(KindTXT);
    other->SetText(QStringLiteral("x"));
    form->EditTabs->setCurrentIndex(0);
    // Back on tab 0, the first document's caret from the click is shown again, not reset.
    EXPECT_EQ(panels(), QStringLiteral("X:4|Y:2|Dł.:10"));
    form->EditTabs->setCurrentIndex(1);
    // The length panel now reports this document's own text, 3, rather than the first document's
    // 10.
    EXPECT_EQ(form->statusPanel(2), QStringLiteral("Dł.:3"));
}

// With no printer chosen, printing says so and offers the print dialog; a file chosen there is printed.
TEST_F(WindowTest, PrintWithoutPrinterAsksForOne)
{
    // Runs only where no printer is installed, so the no-printer path is reached.
    if (!QPrinterInfo::availablePrinters().isEmpty())
        GTEST_SKIP() << "a printer is installed";
    TTextFile *doc = newDoc(KindTXT);
    doc->SetText(QStringLiteral("do druku"));
    const QString pdf = folder.path() + QStringLiteral("wydruk.pdf");
    QStringList dialogs;
    bool choose = false;
    // The lambda records whether the dialog offered to print or only to confirm. When choose is
    // set, it points the printer at the PDF file and accepts.
    form->printDialog = [&](QPrinter &printer, bool prints) {
        dialogs << (prints ? QStringLiteral("Wydrukuj") : QStringLiteral("OK"));
        if (choose) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
        }
        return choose;
    };
    test::ShowActive(*form);
    doc->SetFocus();
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    // Ctrl+P with choose false: one message appears, the dialog is offered with printing and is
    // declined, and no file is written.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Nie wybrano drukarki. Wybierz drukarkę albo wydruk do pliku PDF.")});
    EXPECT_EQ(dialogs, QStringList{QStringLiteral("Wydrukuj")});
    EXPECT_FALSE(QFile::exists(pdf));

    choose = true;
    // With choose true the dialog selects the PDF file and Print writes it.
    EXPECT_EQ(doc->Print(), 0);
    EXPECT_TRUE(QFile::exists(pdf));

    // "Ustawienia wydruku...": its button prints the current document; with none it is only "OK".
    QFile::remove(pdf);
    const int settings = form->alAkcje->indexOf(QStringLiteral("Print_Settings"));
    // With a document open, the settings dialog's button prints it; the lambda accepts, so the PDF
    // appears again.
    form->alAkcje->execute(settings);
    EXPECT_TRUE(QFile::exists(pdf));
    // Cleared so close-all closes the document without a save question.
    doc->Modified = false;
    form->alAkcje->execute(form->alAkcje->indexOf(QStringLiteral("Plik_Zamknij_Wszystkie")));
    dialogs.clear();
    form->alAkcje->execute(settings);
    // With no document, the settings dialog is offered only with "OK".
    EXPECT_EQ(dialogs, QStringList{QStringLiteral("OK")});
}

// Margins chosen for the program's printer are the ones every print uses.
TEST_F(WindowTest, ChosenMarginsSurviveAPrint)
{
    QsciPrinter *printer = form->printer();
    const QMarginsF start = printer->pageLayout().margins(QPageLayout::Millimeter);
    // Default millimetre margins of the program's printer, in QMarginsF order: left 25, top 25,
    // right 15, bottom 25.
    EXPECT_EQ(start, QMarginsF(25, 25, 15, 25));
    const QMarginsF chosen(10, 12, 8, 14);
    printer->setPageMargins(chosen, QPageLayout::Millimeter);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(folder.path() + QStringLiteral("m.pdf"));
    TTextFile *doc = newDoc(KindTXT);
    doc->SetText(QStringLiteral("marginesy"));
    // ASSERT is used because the margin checks only mean something after a successful print.
    ASSERT_EQ(doc->Print(), 0);
    const QMarginsF after = printer->pageLayout().margins(QPageLayout::Millimeter);
    // Compared within 0.01 mm, because a page layout may convert between units.
    EXPECT_NEAR(after.left(), chosen.left(), 0.01);
    EXPECT_NEAR(after.top(), chosen.top(), 0.01);
    EXPECT_NEAR(after.right(), chosen.right(), 0.01);
    EXPECT_NEAR(after.bottom(), chosen.bottom(), 0.01);
}

TEST_F(WindowTest, EditorScriptActionRunsTheScriptEditorsText)
{
    // The script editor holds a small script calling ShowMessage. Running the action must show
    // exactly that one message.
    form->HintPanel->ScriptEd1->setText(QStringLiteral("begin\n  ShowMessage('z edytora');\nend;"));
    form->alAkcje->execute(form->alAkcje->indexOf(QStringLiteral("Program_ExecEditorScript")));
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("z edytora")});
}

TEST_F(WindowTest, ApplicationHintGoesToTheLastPanel)
{
    // Sent to the form the way Qt delivers an action's status tip. The tip text must land in panel
    // 3.
    QStatusTipEvent tip(QStringLiteral("Zapisuje dokument"));
    QApplication::sendEvent(form.get(), &tip);
    EXPECT_EQ(form->statusPanel(3), QStringLiteral("Zapisuje dokument"));
}

TEST_F(WindowTest, ToolbarPlaces)
{
    const struct
    {
        const char *place;
        Qt::ToolBarArea area;
    } cases[] = {{"top", Qt::TopToolBarArea}, {"left", Qt::LeftToolBarArea}, {"right", Qt::RightToolBarArea},
                 {"down", Qt::BottomToolBarArea}, {"Top", Qt::NoToolBarArea}};
    for (const auto &c : cases) {
        QToolBar *bar = form->createToolbar(QString::fromLatin1(c.place), 0, QStringLiteral("t"), 10, 20);
        EXPECT_EQ(form->toolBarArea(bar), c.area) << c.place;
        // A toolbar is its own window exactly when it is in no area.
        EXPECT_EQ(bar->isWindow(), c.area == Qt::NoToolBarArea) << c.place;
    }
}

TEST_F(WindowTest, RightTabsMoveTheToolTabsAndTheEditDock)
{
    // A bar placed as "edit" goes into DockEdit, whose side follows RightTabs.
    QToolBar *bar = form->createToolbar(QStringLiteral("edit"), 0, QStringLiteral("pasek"), 0, 0);
    form->Settings.RightTabs = true;
    form->applyViewSettings();
    // With RightTabs the tool tabs take the splitter's second position, and the edit dock's bar
    // moves to the right.
    EXPECT_EQ(form->Splitter1->indexOf(form->ToolTabs), 1);
    EXPECT_EQ(form->DockEdit->toolBarArea(bar), Qt::RightToolBarArea);
    form->Settings.RightTabs = false;
    form->applyViewSettings();
    EXPECT_EQ(form->Splitter1->indexOf(form->ToolTabs), 0);
    EXPECT_EQ(form->DockEdit->toolBarArea(bar), Qt::LeftToolBarArea);
}

TEST_F(WindowTest, ConfiguredItemsReachTheDesktopAndTheActions)
{
    // The fake desktop records launches. It is reset to null right after the call, so nothing
    // keeps a pointer to this stack object.
    FakeDesktop fake;
    setDesktop(&fake);
    folder.write(QStringLiteral("Data/pomoc.html"), "<html>");
    QAction item;
    // "$Data\\pomoc.html" must resolve to the Data folder with forward slashes. That folder is
    // also the working directory.
    attachPlugRec(&item, {QStringLiteral("exec"), QStringLiteral("$Data\\pomoc.html"), {}, QString()});
    form->RunMenuCommand(&item);
    setDesktop(nullptr);
    ASSERT_EQ(fake.launches.size(), 1);
    EXPECT_EQ(fake.launches[0].target, folder.path() + QStringLiteral("Data/pomoc.html"));
    EXPECT_EQ(fake.launches[0].workingDir, folder.path() + QStringLiteral("Data"));

    // A script command's error reaches the default handler's message box.
    QAction script;
    // No such script is written into the test folder. Its error must reach the default handler as
    // one message box.
    attachPlugRec(&script, {QStringLiteral("script"), QStringLiteral("$Pascript\\brak.scr"), {}, QString()});
    form->RunMenuCommand(&script);
    EXPECT_EQ(messages.shown.size(), 1);
}

} // namespace
