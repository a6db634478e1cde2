// The file dialog's window in-process (answers from a fake), and the real library through dlopen.
#include "support/dialogs/DialogDriver.h"
#include "addons/abi/zolvi_abi.h"
#include "addons/filedialog/OknorForm.h"
#include "addons/filedialog/OknorModel.h"
#include "automation/LocalServer.h"
#include "platform/files/DynamicLibrary.h"
#include "platform/files/PathLayer.h"

#include "support/AccessibleTree.h"
#include "support/Buddies.h"
#include "support/ShownText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace zolvi::oknor;
using namespace testing_dialogs;

namespace {

// Stands in for the form's prompts. It answers input boxes and confirmations from scripted lists,
// and records every caption, prompt and message in a State owned by the fixture. Tests therefore
// set answers before a call and read the record after it, even once the form that owned this
// object is gone.
struct FakePrompts : OknorPrompts
{
    struct State
    {
        // Each input box takes the next pair. A false first member means the box was cancelled,
        // and the value stays untouched.
        QList<std::pair<bool, QString>> inputs; // answers of the input boxes, in order
        QList<bool> confirms;
        QStringList asked;                       // captions of input boxes and confirmations
        QStringList messages;
    };
    explicit FakePrompts(State &s) : state(s) {}
    bool inputBox(QWidget *, const QString &caption, const QString &prompt, QString &value) override
    {
        // Recorded as caption|prompt|initial value before any answer, so a test can check the
        // value the form proposed.
        state.asked << caption + "|" + prompt + "|" + value;
        // When no scripted answer is left, the box behaves as cancelled.
        if (state.inputs.isEmpty())
            return false;
        auto [ok, text] = state.inputs.takeFirst();
        if (ok)
            value = text;
        return ok;
    }
    void showMessage(QWidget *, const QString &text) override { state.messages << text; }
    bool confirm(QWidget *, const QString &text, const QString &caption) override
    {
        state.asked << caption + "|" + text;
        // When no scripted confirmation is left, the answer is "no".
        return state.confirms.isEmpty() ? false : state.confirms.takeFirst();
    }
    // A reference into the fixture, which outlives every form made by makeForm.
    State &state;
};

void writeFile(const QString &path, const QByteArray &bytes = "x")
{
    QFile f(path);
    // As a gtest ASSERT inside a void helper, a failure ends only this helper, not the calling
    // test.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    // The default content makes every test file non-empty.
    f.write(bytes);
}

class OknorFormTest : public ::testing::Test
{
protected:
    // host holds the list files under Data/config/dirs, work is the folder the forms open in (with
    // a subfolder "sub"), and other is a second folder holding d.txt.
    void SetUp() override
    {
        app();
        host = tmp.path() + "/host/";
        work = tmp.path() + "/work/";
        other = tmp.path() + "/other/";
        dirs = host + "Data/config/dirs/";
        ASSERT_TRUE(QDir().mkpath(dirs));
        ASSERT_TRUE(QDir().mkpath(work + "sub"));
        ASSERT_TRUE(QDir().mkpath(other));
        // The third line has no "(", so its mask is the whole line less its last character, "Tekst
        // *.txt;", as one test below checks.
        writeFile(dirs + "filters.dat", "Wszystkie pliki (*.*;)\r\nSkrypty (*.scr;)\r\nTekst *.txt;x\r\n");
        // Empty favourite lists still have to exist; a missing one is reported, as a test below
        // shows.
        writeFile(dirs + "favdirs.dat", "");
        writeFile(dirs + "favfiles.dat", "");
        for (const char *name : {"a.txt", "b.txt", "c.html", "Makefile", "s.scr"})
            writeFile(work + name);
        writeFile(other + "d.txt");
    }

    std::unique_ptr<TOknorForm> makeForm(bool save, bool multi = false)
    {
        // Passing host makes the form read and write its list files there.
        auto form = std::make_unique<TOknorForm>(nullptr, std::make_unique<FakePrompts>(prompts), host);
        form->InitialDir = work;
        form->SaveMode = save;
        form->MultiSelect = multi;
        // Counts every close of every form made by this fixture, so a count in a test covers all
        // the forms made so far.
        QObject::connect(form.get(), &QDialog::finished, [this](int) { ++closes; });
        return form;
    }

    QTemporaryDir tmp;
    QString host, work, other, dirs;
    FakePrompts::State prompts;
    int closes = 0;
};

} // namespace

TEST_F(OknorFormTest, OpenCollectsFilesFromSeveralFolders)
{
    auto form = makeForm(false, true);
    form->PrepareDialog();
    // The label shows the folder without its trailing slash.
    EXPECT_EQ(form->folderLabel()->text() + "/", work);
    form->selectFiles({"a.txt", "b.txt"});
    form->addSelected();
    // With MultiSelect set, files picked in two folders add up in the open list.
    form->setFolder(other);
    form->selectFiles({"d.txt"});
    form->addSelected();
    form->OpenBtnClick();
    EXPECT_TRUE(form->OK);
    EXPECT_EQ(closes, 1);
    // The result keeps the order in which files were added, across both folders.
    EXPECT_EQ(form->ResultList, QStringList({work + "a.txt", work + "b.txt", other + "d.txt"}));
    // JoinPaths ends every path with CRLF, the last one included.
    EXPECT_EQ(JoinPaths(form->ResultList), work + "a.txt\r\n" + work + "b.txt\r\n" + other + "d.txt\r\n");
}

// Names of folders and files show as written in the folder label, the folder tree and the file list.
TEST_F(OknorFormTest, NamesShowAsWritten)
{
    // Markup characters and an ampersand that must show literally, not as rich text or as a
    // mnemonic.
    const QString name = QStringLiteral("<i>x & <a>");
    ASSERT_TRUE(QDir().mkpath(work + name));
    writeFile(work + name + ".txt");
    auto form = makeForm(false);
    form->PrepareDialog();
    form->show();
    QListView *files = nullptr;
    // The file list is the QListView that is not a QListWidget, because the other lists on the
    // form are QListWidgets.
    for (QListView *v : form->findChildren<QListView *>())
        if (!qobject_cast<QListWidget *>(v))
            files = v;
    ASSERT_TRUE(files);
    EXPECT_EQ(zolvi::test::shownLineToolTip(files, name), name + ".txt");
    // The folder is set with a trailing slash, while the label shows it without one.
    form->setFolder(work + name + "/");
    EXPECT_EQ(zolvi::test::shownText(form->folderLabel()), work + name);
    EXPECT_EQ(zolvi::test::shownLineToolTip(form->findChild<QTreeWidget *>(), name), work + name);
}

TEST_F(OknorFormTest, SingleOpenAcceptsOnDoubleClickAndCloseAnswersFalse)
{
    auto form = makeForm(false);
    form->PrepareDialog();
    form->selectFiles({"c.html"});
    // In single-select open mode, a double click accepts the selected file at once.
    form->fileDoubleClicked();
    EXPECT_TRUE(form->OK);
    EXPECT_EQ(form->ResultList, QStringList{work + "c.html"});

    auto closed = makeForm(false);
    closed->PrepareDialog();
    closed->selectFiles({"c.html"});
    // Close sets OK to false even with a file selected.
    closed->CloseBtnClick();
    EXPECT_FALSE(closed->OK);
    EXPECT_EQ(closes, 2);

    auto escaped = makeForm(true); // Esc leaves save mode, so even an empty name closes
    escaped->PrepareDialog();
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Escape is sent as a real key event, so the window's own key handling is what is tested.
    QApplication::sendEvent(escaped.get(), &esc);
    EXPECT_FALSE(escaped->OK);
    EXPECT_EQ(closes, 3);
    // The empty name raised no refusal message when Escape closed the window.
    EXPECT_TRUE(prompts.messages.isEmpty());
}

TEST_F(OknorFormTest, FilterLinesSetTheMaskAndStarDotStarShowsEveryFile)
{
    auto form = makeForm(false);
    // Filter 0 is "*.*;", which lists Makefile although it has no dot.
    form->FilterIndex = 0;
    form->PrepareDialog();
    EXPECT_EQ(form->fileNames(), QStringList({"a.txt", "b.txt", "c.html", "Makefile", "s.scr"}));
    // Choosing a filter line replaces the mask and refilters the list at once.
    form->selectFilter(1);
    EXPECT_EQ(form->fileMask(), "*.scr;");
    EXPECT_EQ(form->fileNames(), QStringList{"s.scr"});
    form->selectFilter(2);
    // Because the third line has no "(", its label text "Tekst " stays in the mask.
    EXPECT_EQ(form->fileMask(), "Tekst *.txt;");
}

TEST_F(OknorFormTest, SaveAppendsTheExtensionAndAsksBeforeOverwriting)
{
    auto form = makeForm(true);
    form->DefaultExt = ".scr";
    form->PrepareDialog();
    EXPECT_EQ(form->windowTitle(), "Zapisz plik...");
    form->nameBox()->setText("nowy");
    form->OpenBtnClick();
    EXPECT_TRUE(form->OK);
    EXPECT_EQ(form->ResultName, work + "nowy.scr");
    // nowy.scr did not exist, so no overwrite question was asked.
    EXPECT_TRUE(prompts.asked.isEmpty());

    // Here closes is already 1, from the first form's accept.
    auto existing = makeForm(true);
    existing->DefaultExt = ".scr";
    existing->PrepareDialog();
    existing->nameBox()->setText("s");
    // One scripted answer is consumed per OpenBtnClick: first a refusal, then consent.
    prompts.confirms = {false, true};
    existing->OpenBtnClick(); // "Nie": the window stays, nothing accepted
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(existing->OK);
    EXPECT_EQ(prompts.asked.value(0), "Potwierdzenie zapisania do istniejącego pliku|"
                                      "Plik o tej nazwie już istnieje. Czy mimo to mam kontynuować?");
    existing->OpenBtnClick(); // "Tak"
    EXPECT_EQ(closes, 2);
    EXPECT_TRUE(existing->OK);
    // The typed "s" got DefaultExt appended before the existence check, which is why it matched
    // s.scr.
    EXPECT_EQ(existing->ResultName, work + "s.scr");
}

TEST_F(OknorFormTest, TheNameBoxHasItsLabel)
{
    auto form = makeForm(true);
    // Checked before PrepareDialog: every input field has a label attached.
    EXPECT_EQ(zolvi::test::FieldsWithoutLabel(form.get()), QStringList());
    EXPECT_EQ(zolvi::test::LabelOf(form.get(), form->nameBox()), QStringLiteral("Podaj nazwę pliku:"));
}

namespace {

void pressKey(QWidget *target, int key, const QString &text = QString())
{
    // Sends both the press and the release, as a real keystroke does.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &release);
}

} // namespace

TEST_F(OknorFormTest, SavesByTypingANameAndEnter)
{
    auto form = makeForm(true);
    form->DefaultExt = ".scr";
    form->PrepareDialog();
    form->show();
    QWidget *focus = form->focusWidget();
    // In save mode, showing the form puts the focus on the name box.
    ASSERT_EQ(focus, form->nameBox());
    for (const QChar c : QStringLiteral("nowy"))
        pressKey(focus, Qt::Key_A + (c.unicode() - 'a'), QString(c));
    pressKey(focus, Qt::Key_Return);
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(form->OK);
    EXPECT_EQ(form->ResultName, work + "nowy.scr");
}

TEST_F(OknorFormTest, TypedPathsAreTaken)
{
    struct Case
    {
        const char *what;
        bool save;
        QString typed;
        QString folderAfter; // where the window stands afterwards
        QString result;      // empty: the window stays open
        QString message;
    };
    // Enter in the name box opens a typed folder and accepts a typed file. Relative paths resolve
    // against the current folder, and in save mode a backslash also separates folders. Anything
    // missing is reported and keeps the window open. folderAfter is where the form stands
    // afterwards.
    const Case cases[] = {
        {"open: a folder opens it", false, "sub", work + "sub/", "", ""},
        {"open: an absolute file", false, other + "d.txt", other, other + "d.txt", ""},
        {"open: a relative file", false, "../other/d.txt", other, other + "d.txt", ""},
        {"open: a name in the folder", false, "b.txt", work, work + "b.txt", ""},
        {"open: nothing there", false, "nie-ma.txt", work, "", "Nie ma pliku ani katalogu: " + work + "nie-ma.txt"},
        {"save: into a subfolder", true, "sub\\x", work + "sub/", work + "sub/x.scr", ""},
        {"save: a folder opens it", true, other, other, "", ""},
        {"save: a missing folder", true, "brak/x", work, "", "Nie ma katalogu: " + work + "brak/"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        prompts.messages.clear();
        // Reset per case, since every case shares the fixture's counter.
        closes = 0;
        auto form = makeForm(c.save);
        form->DefaultExt = ".scr";
        form->PrepareDialog();
        form->show();
        form->nameBox()->setText(c.typed);
        pressKey(form->nameBox(), Qt::Key_Return);
        EXPECT_EQ(form->currentFolder(), c.folderAfter);
        EXPECT_EQ(closes, c.result.isEmpty() ? 0 : 1);
        // Save results land in ResultName and open results in ResultList. value(0) gives empty
        // text when the list is empty.
        EXPECT_EQ(c.save ? form->ResultName : form->ResultList.value(0), c.result);
        EXPECT_EQ(prompts.messages, c.message.isEmpty() ? QStringList() : QStringList{c.message});
    }
}

// A typed existing file is taken whatever the filter hides; a typed missing one is said so and the
// window stays. Typed on the real name box, key by key.
TEST_F(OknorFormTest, TypedFilesAreTakenWhateverTheFilter)
{
    // A dot file and a CSS file are added, so the "*.css;" filter hides all files but one.
    writeFile(work + ".htaccess");
    writeFile(work + "styl.css");
    struct Case
    {
        const char *what;
        const char *typed;
        QString result; // empty: the window stays open
        QString message;
    };
    const Case cases[] = {
        {"a file the filter hides", "a.txt", work + "a.txt", ""},
        {"a dot file", ".htaccess", work + ".htaccess", ""},
        {"a file the filter shows", "styl.css", work + "styl.css", ""},
        {"no such file", "brak.css", "", "Nie ma pliku ani katalogu: " + work + "brak.css"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        prompts.messages.clear();
        closes = 0;
        auto form = makeForm(false);
        form->FilterMask = "*.css;";
        form->PrepareDialog();
        form->show();
        // The filter hides a.txt and .htaccess, yet typing their names still takes them.
        EXPECT_EQ(form->fileNames(), QStringList{"styl.css"});
        // Uses QTest key clicks on the real line edit, so each character goes through the widget's
        // own input handling.
        QTest::keyClicks(form->nameBox(), QString::fromLatin1(c.typed));
        QTest::keyClick(form->nameBox(), Qt::Key_Return);
        EXPECT_EQ(closes, c.result.isEmpty() ? 0 : 1);
        EXPECT_EQ(form->OK, !c.result.isEmpty());
        EXPECT_EQ(form->ResultList, c.result.isEmpty() ? QStringList() : QStringList{c.result});
        EXPECT_EQ(prompts.messages, c.message.isEmpty() ? QStringList() : QStringList{c.message});
    }

    // Dot files are listed where the filter names them.
    auto form = makeForm(false);
    form->FilterMask = ".htaccess;*.css;";
    form->PrepareDialog();
    // The dot file is listed because a mask in the filter starts with ".".
    EXPECT_EQ(form->fileNames(), QStringList({".htaccess", "styl.css"}));
}

TEST_F(OknorFormTest, KeysInTheListsActAsClicks)
{
    auto form = makeForm(false);
    form->FilterIndex = 0;
    form->PrepareDialog();
    form->show();
    pressKey(form->filters(), Qt::Key_Down); // the next filter line, as a click on it
    EXPECT_EQ(form->fileMask(), "*.scr;");
    // Return in the filter list applies the line but does not accept the dialog.
    pressKey(form->filters(), Qt::Key_Return);
    // Adds work as favourite row 0, so Return on that row navigates back there from other.
    form->addCurrentFavourite();
    form->setFolder(other);
    form->favs()->setCurrentRow(0);
    pressKey(form->favs(), Qt::Key_Return); // as a click on the favourite folder
    EXPECT_EQ(form->currentFolder(), work);
    EXPECT_EQ(closes, 0) << "Enter in a list is no \"Otwórz\"";

    prompts.inputs = {{true, "Pascal (*.pas;)"}};
    // The scripted answer is the new filter text that newFilter asks for.
    form->newFilter(); // F2: the new line is in sight
    QListWidget *filters = form->filters();
    // The last (new) filter line must lie inside the visible area of the list.
    EXPECT_TRUE(filters->viewport()->rect().contains(filters->visualItemRect(filters->item(filters->count() - 1))));

    form->selectFilter(0);
    // The file list is found by its object name.
    auto *files = form->findChild<QListView *>("Pliki");
    files->setFocus();
    form->selectFiles({"c.html"});
    // Selecting a file puts its name in the name box.
    EXPECT_EQ(form->nameBox()->text(), "c.html");
    // Return in the file list, unlike in the other lists, accepts like "Otwórz".
    pressKey(files, Qt::Key_Return); // Enter on a file: "Otwórz"
    EXPECT_TRUE(form->OK);
    EXPECT_EQ(form->ResultList, QStringList{work + "c.html"});
}

// A screen reader names every control once, and the window fits a 1024x768 screen at scale 1.5.
TEST_F(OknorFormTest, NamedControlsOnASmallScreen)
{
    for (bool save : {false, true}) {
        SCOPED_TRACE(save ? "save" : "open");
        auto form = makeForm(save);
        form->PrepareDialog();
        form->show();
        EXPECT_EQ(zolvi::test::UnnamedControls(form.get()), QStringList());
        EXPECT_EQ(zolvi::test::SameNamedControls(form.get()), QStringList());
        EXPECT_EQ(zolvi::test::LabelsWithoutMnemonic(form.get()), QStringList());
        const QSize least = form->minimumSizeHint();
        // At scale 1.5 a 1024x768 screen leaves 682 by 512 logical pixels. The form must fit
        // within that, less 16 horizontally and 40 vertically.
        EXPECT_LE(least.width(), 1024 * 2 / 3 - 16);
        EXPECT_LE(least.height(), 768 * 2 / 3 - 40);
    }
}

TEST_F(OknorFormTest, SaveWithoutNameIsRefusedUntilClosed)
{
    auto form = makeForm(true);
    form->PrepareDialog();
    // With no name typed, Open only shows the refusal message and the window stays.
    form->OpenBtnClick();
    EXPECT_EQ(prompts.messages, QStringList{"Nie podałeś nazwy dokumentu!"});
    EXPECT_EQ(closes, 0);
    // Closing the window through close() is refused with a second message, just as Open was.
    form->close(); // the close box refuses the same way
    EXPECT_EQ(prompts.messages.size(), 2);
    EXPECT_EQ(closes, 0);
    // Only the Close button leaves save mode with an empty name, and OK is false.
    form->CloseBtnClick();
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(form->OK);
}

TEST_F(OknorFormTest, SavePreparation)
{
    struct Case
    {
        const char *what;
        int filterType;
        QString filter, defExt, title;
        QString expectedExt;
    };
    const Case cases[] = {
        {"mask gives the extension", -1, "*.scr;", "", "Skrypt", ".scr"},
        {"given extension kept", -1, "*.scr;", ".txt", "", ".txt"},
        {"a kind derives nothing", 1, "", "", "", ""},
        {"no derivation with a kind", 1, "", ".html", "", ".html"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        auto form = makeForm(true);
        form->FilterIndex = c.filterType;
        form->FilterMask = c.filter;
        form->DefaultExt = c.defExt;
        // An extension is derived from the mask only when none is given and no document kind is
        // set (FilterIndex -1); the cases check both sides.
        form->DeriveExt = c.defExt.isEmpty() && c.filterType == -1;
        form->DialogCaption = c.title;
        form->DefName = "nowy plik";
        form->PrepareDialog();
        EXPECT_EQ(form->DefaultExt, c.expectedExt);
        // In save mode the title stays the same whatever DialogCaption holds.
        EXPECT_EQ(form->windowTitle(), "Zapisz plik...");
        EXPECT_EQ(form->nameBox()->text(), "nowy plik"); // the proposed name is shown
        // ResultName stays empty until the dialog is accepted.
        EXPECT_TRUE(form->ResultName.isEmpty());
    }
    auto open = makeForm(false);
    open->FilterMask = "*.scr;";
    open->PrepareDialog();
    // In open mode the title carries the mask in parentheses.
    EXPECT_EQ(open->windowTitle(), "Otwórz pliki... (*.scr;)");
}

TEST_F(OknorFormTest, FiltersAreWrittenAtOnceAndAtEveryClose)
{
    auto form = makeForm(false);
    form->PrepareDialog();
    prompts.inputs = {{true, "Pascal (*.pas;)"}};
    form->newFilter();
    // Recorded as caption|prompt|initial value; the third part is the proposed filter text.
    EXPECT_EQ(prompts.asked.value(0), "Nowy filtr|Wpisz filtr(rozszerzenia plików podawaj w nawiasie)|"
                                      "Nazwa filtra (rozszerzenia oddzielone średnikami)");
    // A new filter is written at once, appended as the fourth line after the three from SetUp.
    EXPECT_EQ(ReadListFile(FiltersFile(host)).value(3), "Pascal (*.pas;)");
    form->filters()->setCurrentRow(0);
    form->deleteFilter();
    // The delete changed only the list on screen; the file still has four lines.
    EXPECT_EQ(ReadListFile(FiltersFile(host)).size(), 4); // a delete alone is not written
    form->CloseBtnClick();
    // Closing writes the list as it stands: the deleted first line is gone.
    EXPECT_EQ(ReadListFile(FiltersFile(host)),
              QStringList({"Skrypty (*.scr;)", "Tekst *.txt;x", "Pascal (*.pas;)"}));
}

TEST_F(OknorFormTest, FailedFiltersWriteAtCloseKeepsTheAcceptedAnswer)
{
    auto form = makeForm(false);
    form->PrepareDialog();
    ASSERT_TRUE(QFile::remove(dirs + "filters.dat"));
    // A folder with the file's name makes the write at close fail.
    ASSERT_TRUE(QDir().mkdir(dirs + "filters.dat")); // cannot be written as a file
    form->selectFiles({"a.txt"});
    form->OpenBtnClick();
    // The failed write is reported by one message.
    EXPECT_EQ(prompts.messages.size(), 1);
    // The accept still stands, with its result and the close.
    EXPECT_TRUE(form->OK);
    EXPECT_EQ(form->ResultList, QStringList{work + "a.txt"});
    EXPECT_EQ(closes, 1);
}

TEST_F(OknorFormTest, FavouriteFoldersAndFiles)
{
    auto form = makeForm(false, true);
    form->PrepareDialog();
    // In folders mode, adding takes the current folder.
    form->addCurrentFavourite(); // folders mode: the current folder
    EXPECT_EQ(ReadListFile(FavDirsFile(host)), QStringList{work});
    form->setFolder(other);
    // Clicking a favourite folder moves the form there.
    form->favouriteClicked(0);
    EXPECT_EQ(form->currentFolder(), work);

    form->showFavouriteFiles();
    EXPECT_TRUE(form->favouriteFilesMode());
    // The favourite files list starts empty, as the file from SetUp is empty.
    EXPECT_EQ(form->favs()->count(), 0);
    form->selectFiles({"a.txt", "c.html"});
    // In files mode, adding takes the selected files as full paths, in selection order.
    form->addCurrentFavourite();
    EXPECT_EQ(ReadListFile(FavFilesFile(host)), QStringList({work + "a.txt", work + "c.html"}));
    form->favs()->item(0)->setSelected(true);
    // Removing takes out the selected rows and rewrites the file.
    form->removeFavourites();
    EXPECT_EQ(ReadListFile(FavFilesFile(host)), QStringList{work + "c.html"});
    // Clicking a favourite file puts its path into the open list.
    form->favouriteClicked(0);
    EXPECT_EQ(form->forOpen()->item(0)->text(), work + "c.html");

    form->showFavouriteFolders();
    // Switching back to folders reloads the folder favourites.
    EXPECT_EQ(form->favs()->item(0)->text(), work);
    EXPECT_TRUE(prompts.messages.isEmpty());
}

TEST_F(OknorFormTest, MissingListFilesAreReportedAndTheWindowStaysUsable)
{
    ASSERT_TRUE(QFile::remove(dirs + "favdirs.dat"));
    auto form = makeForm(false);
    // The missing folder favourites are reported while the form is built, before PrepareDialog,
    // and the three filters still load.
    EXPECT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(form->filters()->count(), 3);
    form->PrepareDialog();
    ASSERT_TRUE(QFile::remove(dirs + "favfiles.dat"));
    form->favs()->addItem("zostaje");
    // The missing favourite files are reported on switching. The mode still changes, and the list
    // keeps the items it already had.
    form->showFavouriteFiles();
    EXPECT_EQ(prompts.messages.size(), 2);
    EXPECT_TRUE(form->favouriteFilesMode());
    EXPECT_EQ(form->favs()->item(0)->text(), "zostaje");
}

TEST_F(OknorFormTest, NewFolderInTheSelectedFolder)
{
    auto form = makeForm(false);
    form->PrepareDialog();
    prompts.inputs = {{true, "nowy"}, {true, "nowy"}};
    // The input box proposes a default folder name, and the folder is made inside the current one.
    form->newFolder();
    EXPECT_EQ(prompts.asked.value(0), "Nowy katalog|Podaj nazwę katalogu|Nowy katalog");
    EXPECT_TRUE(QFileInfo(work + "nowy").isDir());
    // The same name again is refused with one message, and no second folder is made.
    form->newFolder(); // exists already
    EXPECT_EQ(prompts.messages.size(), 1);
    form->setFolder(work + "nowy");
    // setFolder adds the trailing slash that the form's folder paths carry.
    EXPECT_EQ(form->currentFolder(), work + "nowy/");
}

// ---- The real library, loaded like the editor loads it ----------------------------------------

namespace {

// The editor's in-process automation server, as far as the library asks it.
class FakeServer : public zolvi::automation::LocalServer
{
public:
    // Every object created gets id 1, and releases are ignored.
    quint32 createObject() override { return 1; }
    void releaseObject(quint32) override {}
    QVariant invoke(const zolvi::automation::MemberInfo &member, QVariantList &args) override
    {
        // Records the member's name with its first two arguments, so the test can check what the
        // library asked for.
        asked << QString::fromLatin1(member.name) + ":" + args.value(0).toString() + ":" + args.value(1).toString();
        if (args.size() > 2)
            args[2] = handle;
        // Every call reports 1.
        return 1;
    }
    QStringList asked;
    int handle = 0;
};

} // namespace

TEST_F(OknorFormTest, RealLibraryThroughDlopen)
{
    // The library reads its list files below the running program's folder.
    const QString exeDirs = QCoreApplication::applicationDirPath() + "/Data/config/dirs/";
    // The library looks for its list files beside the running test program, so they are written
    // there.
    ASSERT_TRUE(QDir().mkpath(exeDirs));
    writeFile(exeDirs + "filters.dat", "Wszystkie pliki (*.*;)\r\n");
    writeFile(exeDirs + "favdirs.dat", "");
    QWidget editor;
    editor.show();
    FakeServer server;
    // The fake hands out the editor window's id as the application handle, and the test then
    // checks that the dialog's parent is that window.
    server.handle = int(editor.winId());
    zolvi::automation::setLocalServer(&server);

    // The library path comes from a macro set when the tests are built.
    const QString path = QStringLiteral(ZOLVI_PROGRAM_DIR "/Data/dll/interface/fileslib/Oknor.so");
    zolvi::DynamicLibrary lib(path, path);
    // Both entry points must resolve before they are called.
    auto load = lib.function<zolvi_load_file_fn>("LoadFile");
    auto save = lib.function<zolvi_save_file_fn>("SaveFile");
    ASSERT_TRUE(load && save);

    QWidget *parent = nullptr;
    // Runs once the dialog is shown modally: selects the first and third files (a.txt and c.html),
    // adds them to the open list, and opens.
    whenModalShows([&](QWidget *d) {
        parent = d->parentWidget();
        auto *files = d->findChild<QListView *>("Pliki");
        ASSERT_TRUE(files);
        files->selectionModel()->select(files->model()->index(0, 0), QItemSelectionModel::Select);
        files->selectionModel()->select(files->model()->index(2, 0), QItemSelectionModel::Select);
        click(d, "Dodaj wybrane [F5]");
        click(d, "Otwórz");
    });
    zolvi::InOutString chosen(QString{});
    // guarded wraps the call into the loaded library. A return of 1 means accepted, and the chosen
    // paths come back joined with CRLF.
    EXPECT_EQ(lib.guarded([&] { return load(work.toUtf8(), 0, "", 1, "Wybierz", chosen.slot()); }), 1);
    EXPECT_EQ(chosen.text(), work + "a.txt\r\n" + work + "c.html\r\n");
    EXPECT_EQ(parent, &editor);
    // The first server request asks for the application handle.
    EXPECT_EQ(server.asked.value(0), "Program_SpecialInteger:$:application_handle");

    QString shownName;
    whenModalShows([&](QWidget *d) {
        auto *name = d->findChild<QLineEdit *>("FSave");
        ASSERT_TRUE(name);
        shownName = name->text();
        name->setText("wynik");
        click(d, "Zapisz");
    });
    zolvi::InOutString fname(QString{});
    // Kind -1 with the mask "*.scr;" makes the library derive .scr and append it to "wynik". "nowy
    // plik" is the proposed name.
    EXPECT_EQ(lib.guarded([&] { return save(work.toUtf8(), -1, "*.scr;", "nowy plik", "", "", fname.slot()); }), 1);
    // The proposed name was shown in the name box before the callback replaced it.
    EXPECT_EQ(shownName, "nowy plik");
    EXPECT_EQ(fname.text(), work + "wynik.scr");

    whenModalShows([&](QWidget *d) { click(d, "Zamknij"); });
    zolvi::InOutString none(QStringLiteral("stare"));
    // Closing returns 0 and empties the in/out text, which held "stare" before the call.
    EXPECT_EQ(lib.guarded([&] { return load("", 0, "", 0, "", none.slot()); }), 0);
    EXPECT_EQ(none.text(), "");
    // Clears the server so that later code never reaches this fake after the test ends.
    zolvi::automation::setLocalServer(nullptr);
}
