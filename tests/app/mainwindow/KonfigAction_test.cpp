// "Program > Konfiguracja...": the modal window over the real main window; OK reaches the open
// documents at once and the next opening shows the new values.
#include "support/mainwindow/TestSupport.h"

#include "app/config/StruckStyles.h"
#include "app/config/dialog/ColorSwatch.h"
#include "app/config/dialog/CzcionkiPage.h"
#include "app/config/dialog/KonfigForm.h"
#include "app/config/filetypes/RozszerzeniaPage.h"
#include "app/config/dialog/WidokPage.h"
#include "app/documents/DocumentKinds.h"
#include "app/documents/EditorControl.h"
#include "app/documents/TextFile.h"
#include "app/mainwindow/Actions.h"
#include "app/plugins/DialogLibraries.h"
#include "platform/errors/Errors.h"
#include "platform/text/UserText.h"

#include <QApplication>
#include <QCheckBox>
#include <QStackedWidget>
#include <QtTest/QTest>
#include <QFontComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidgetItem>

#include <Qsci/qsciscintilla.h>

using namespace zolvi;

namespace {

// Given to setColorChooser in SetUp, so every click on a colour swatch in these tests yields red,
// and returning true reports that a colour was chosen.
bool chooseRed(QColor &color)
{
    color = Qt::red;
    return true;
}

class KonfigActionTest : public test::MainWindowTest
{
protected:
    void SetUp() override
    {
        test::MainWindowTest::SetUp();
        setColorChooser(chooseRed);
    }
    void TearDown() override
    {
        // Reset before the base TearDown, so the chooser does not outlast this fixture.
        setColorChooser(nullptr);
        test::MainWindowTest::TearDown();
    }
    // Runs Program_Konfiguruj; `inside` gets the modal window once it is shown.
    void konfiguruj(const std::function<void(TKonfigForm &)> &inside)
    {
        // EXPECT rather than ASSERT, so a dialog that does not run is reported and the test still
        // goes on to its later checks.
        EXPECT_TRUE(test::RunKonfiguracja(*form, inside));
    }
    // Precondition: the caption names a page of type Page. The result is a reference to the
    // dereferenced cast.
    template<typename Page>
    static Page &page(TKonfigForm &dialog, const char *caption)
    {
        return *dynamic_cast<Page *>(dialog.pageByCaption(QString::fromUtf8(caption)));
    }
    static int htmlRow(TRozszerzeniaPage &exts)
    {
        // The row of the entry whose text is exactly "HTML"; first() needs at least one such
        // entry.
        return exts.KFExts_Names->row(exts.KFExts_Names->findItems(QStringLiteral("HTML"), Qt::MatchExactly).first());
    }
};

TEST_F(KonfigActionTest, OkChangesTheOpenDocumentsAtOnceAndReopeningShowsTheNewValues)
{
    // An HTML document open before the dialog is what OK must reach without reopening.
    TTextFile *doc = MakeNewDoc(KindHTML, NewDocumentName);
    ASSERT_NE(doc, nullptr);

    konfiguruj([](TKonfigForm &dialog) {
        EXPECT_TRUE(dialog.isModal());
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Konfiguracja"));
        // The click goes through chooseRed, so the gutter colour becomes red.
        page<TWidokPage>(dialog, "Widok").KFGutter_Color->click();
        page<TCzcionkiPage>(dialog, "Czcionki").edFontName->setEditText(QStringLiteral("Liberation Mono"));
        auto &exts = page<TRozszerzeniaPage>(dialog, "Rozszerzenia");
        // Selecting the row alone is followed by a direct call of the click handler, which loads
        // that type's extensions into kfExts_Edit before it is overwritten.
        exts.KFExts_Names->setCurrentRow(htmlRow(exts));
        exts.KFExts_NamesClick();
        exts.kfExts_Edit->setText(QStringLiteral("*.htm;*.zolvihtml;"));
        dialog.btnOK->click();
        EXPECT_FALSE(dialog.isVisible());
    });

    EXPECT_EQ(doc->Editor->settings().gutterColor, QColor(Qt::red));
    EXPECT_EQ(doc->Editor->settings().editorFontName, QStringLiteral("Liberation Mono"));
    EXPECT_EQ(GetKindByExt(QStringLiteral("strona.zolvihtml")), int(KindHTML));

    konfiguruj([](TKonfigForm &dialog) {
        // The second opening reads back what OK wrote: the red from chooseRed shows as clRed, and
        // the extensions show in the same row as the "HTML" name.
        EXPECT_EQ(page<TWidokPage>(dialog, "Widok").KFGutter_Color->color(), clRed);
        EXPECT_EQ(page<TCzcionkiPage>(dialog, "Czcionki").edFontName->currentText(), QStringLiteral("Liberation Mono"));
        auto &exts = page<TRozszerzeniaPage>(dialog, "Rozszerzenia");
        EXPECT_EQ(exts.kfexts_exts->item(htmlRow(exts))->text(), QStringLiteral("*.htm;*.zolvihtml;"));
        dialog.BtnAnuluj->click();
    });
}

// "Przekreślony" strikes the chosen attribute's text through at once, in the preview and in the open
// documents, and taking the tick off takes the strike away.
TEST_F(KonfigActionTest, StrikeOutShowsAtOnceInThePreviewAndTheDocuments)
{
    TTextFile *doc = MakeNewDoc(KindHTML, NewDocumentName);
    ASSERT_NE(doc, nullptr);
    const QString text = QStringLiteral("<p>przed</p><!-- komentarz --><p>po</p>");
    // The comment sits between two paragraphs, so the struck text can be told apart from the
    // unstruck text on both sides.
    doc->Editor->setModelText(text);
    test::ShowActive(*form);
    // A position counts as struck when the struck-styles indicator of that editor has a non-zero
    // value there.
    auto struck = [](const QsciScintilla *editor, qsizetype pos) {
        return editor->SendScintilla(QsciScintillaBase::SCI_INDICATORVALUEAT, StruckStylesIndicator(editor), long(pos)) != 0;
    };
    const qsizetype comment = text.indexOf(QStringLiteral("komentarz"));
    konfiguruj([&](TKonfigForm &dialog) {
        auto &fonts = page<TCzcionkiPage>(dialog, "Czcionki");
        // Walks up from the fonts page to whichever ancestor is a page of KFBook, and makes it
        // current so the fonts page is the one shown.
        for (QWidget *w = &fonts; w; w = w->parentWidget())
            if (dialog.KFBook->indexOf(w) >= 0)
                dialog.KFBook->setCurrentWidget(w);
        fonts.LangBox1->setCurrentRow(0); // HTML
        fonts.LangBox1Click();
        // Row 0 of the attributes of HTML must be "Comment"; the assert stops the run if the order
        // differs.
        fonts.AttribsBox->setCurrentRow(0);
        fonts.AttribsBoxClick();
        ASSERT_EQ(fonts.AttribsBox->currentItem()->text(), QStringLiteral("Comment"));
        ASSERT_FALSE(fonts.faStrike->isChecked());
        // The preview's sample text must contain "komentarz" past its first character, giving a
        // position to test in the preview.
        const qsizetype sample = fonts.KFEd1->text().indexOf(QStringLiteral("komentarz"));
        ASSERT_GT(sample, 0);

        fonts.faStrike->click();
        // qWaitFor polls until both the preview and the open document show the strike, or it times
        // out.
        EXPECT_TRUE(QTest::qWaitFor([&] { return struck(fonts.KFEd1, sample) && struck(doc->Editor, comment); }));
        EXPECT_FALSE(struck(doc->Editor, text.indexOf(QStringLiteral("przed"))));
        // "po<" matches only the text of the last paragraph, after the comment.
        EXPECT_FALSE(struck(doc->Editor, text.indexOf(QStringLiteral("po<"))));

        fonts.faStrike->click();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !struck(fonts.KFEd1, sample) && !struck(doc->Editor, comment); }));
        dialog.BtnAnuluj->click();
    });
}

// The running menus and toolbars as the user sees them: the main menu's groups and the toolbars' buttons.
QStringList menusAndToolbars(const TMainForm1 &form)
{
    // Example: a toolbar item "Standard" with 12 buttons gives "Standard12", so a lost toolbar or
    // a changed button count changes the list.
    QStringList seen;
    for (const QAction *a : form.MainMenu->actions())
        seen << a->text();
    for (int i = 0; i < form.ToolbarsRoot->childCount(); ++i)
        seen << form.ToolbarsRoot->child(i)->text(0) + QString::number(form.ToolbarsRoot->child(i)->childCount());
    return seen;
}

// A reload that cannot read a menu or toolbar file keeps what runs of that file and applies everything
// else: after OK of "Konfiguracja" (which then closes) and after the reload command itself. One message
// names every file that could not be read.
TEST_F(KonfigActionTest, AReloadThatCannotReadAFileKeepsItsMenusAndAppliesTheRest)
{
    const QStringList before = menusAndToolbars(*form);
    const QString xml = QStringLiteral("Data/config/XML/");
    // The whole menu file, read up front, is written back before the second part of the test.
    const QByteArray menuFile = folder.read(xml + QStringLiteral("mainmenu.xml"));
    ASSERT_GT(form->MainMenu->actions().size(), 3);
    ASSERT_GT(form->ToolbarsRoot->childCount(), 0);
    const QString kept = QString::fromUtf8("Nie mogę wczytać menu, więc zostaje menu dotychczasowe:\n");

    // Gone, or cut inside the "&Edycja" group tag, while OK writes a new gutter colour.
    const QByteArray cutMenu = menuFile.left(menuFile.indexOf("&amp;Edycja") + 8);
    for (const bool cut : {false, true}) {
        SCOPED_TRACE(cut ? "cut" : "gone");
        messages.shown.clear();
        // Gray before each round, so the red from the swatch click is a change in both rounds.
        form->Settings.GutterColor = QStringLiteral("clGray");
        konfiguruj([&](TKonfigForm &dialog) {
            // The file is damaged while the dialog is open, so the reload done by OK is the one
            // that meets it.
            if (cut)
                folder.write(xml + QStringLiteral("mainmenu.xml"), cutMenu);
            else
                folder.remove(xml + QStringLiteral("mainmenu.xml"));
            page<TWidokPage>(dialog, "Widok").KFGutter_Color->click();
            dialog.btnOK->click();
            EXPECT_FALSE(dialog.isVisible());
        });
        EXPECT_EQ(form->Settings.GutterColor, QStringLiteral("clRed"));
        ASSERT_EQ(messages.shown.size(), 1);
        const QString text = messages.shown[0].text;
        EXPECT_TRUE(text.startsWith(kept)) << text.toStdString();
        EXPECT_TRUE(text.contains(shownPath(folder.path() + xml + QStringLiteral("mainmenu.xml")))) << text.toStdString();
        if (cut) {
            EXPECT_TRUE(text.contains(QString::fromUtf8("jest niepełny: znacznik „<GROUP caption=\"&amp;Edy” nie ma "
                                                        "zamykającego „>”.")))
                << text.toStdString();
        }
        // Objects queued for deletion are deleted first, so replaced menus or toolbars still
        // waiting for it do not show in the comparison.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(menusAndToolbars(*form), before);
    }

    // "Wczytaj konfigurację" with several damaged files: main.ini is applied and every file is named.
    const struct
    {
        const char *file;
        QByteArray text;
        const char *fault; // a piece of the message
    } broken[] = {
        {"mainmenu.xml", "<GROUP caption=\"Plik\">\r\n<ITEM caption=\"a\" bitmap=\"x\">\r\n</GROUP>\r\n",
         "pozycja „a”: wartość „bitmap” musi być liczbą całkowitą, a jest „x”."},
        {"pmCSS.xml", "<GROUP caption=\"Plik\">\r\n<ITEM caption=\"a\">\r\n",
         "jest niepełny: grupa „Plik” nie ma zamykającego znacznika „</GROUP>”."},
        {"toolbars.xml", "<GROUP caption=\"P\" row=\"0\">\r\n<ITEM hint=\"a\" bitmap=\"1\">\r\n<GROUP row=\"jeden\">\r\n",
         "wartość „row” musi być liczbą całkowitą, a jest „jeden”."},
    };
    // Restores the menu left cut by the second round, before the three broken files are written.
    folder.write(xml + QStringLiteral("mainmenu.xml"), menuFile);
    QList<QByteArray> whole;
    for (const auto &c : broken) {
        whole << folder.read(xml + QLatin1String(c.file));
        folder.write(xml + QLatin1String(c.file), c.text);
    }
    // Only the gutter section, set to blue, so the check shows that main.ini is applied although
    // every XML file named here fails.
    folder.write(QStringLiteral("Data/config/INI/main.ini"), "[GUTTER]\r\ncolor=clBlue\r\n");
    messages.shown.clear();
    // Runs the reload action by its name through the action list, the way the menu command would.
    form->alAkcje->execute(form->alAkcje->indexOf(QStringLiteral("Program_Wczytaj_Konfiguracje")));
    EXPECT_EQ(form->Settings.GutterColor, QStringLiteral("clBlue"));
    ASSERT_EQ(messages.shown.size(), 1);
    const QString text = messages.shown[0].text;
    // With toolbars also failing, the prefix names both menus and toolbars, unlike the menu-only
    // prefix used above.
    EXPECT_TRUE(text.startsWith(QString::fromUtf8("Nie mogę wczytać menu i pasków narzędziowych, więc zostają "
                                                  "dotychczasowe:\n")))
        << text.toStdString();
    for (const auto &c : broken) {
        SCOPED_TRACE(c.file);
        const QString path = shownPath(folder.path() + xml + QLatin1String(c.file));
        EXPECT_TRUE(text.contains(QString::fromUtf8("Plik „%1”").arg(path))) << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.fault))) << text.toStdString();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(menusAndToolbars(*form), before);
    // Writes each file's original text back, in the order it was saved.
    for (qsizetype i = 0; i < whole.size(); ++i)
        folder.write(xml + QLatin1String(broken[i].file), whole[i]);
}

// A value of main.ini that is not what its key needs does not keep the window from opening: it shows the
// key's default, which OK writes back.
TEST_F(KonfigActionTest, ABadValueInMainIniShowsItsDefault)
{
    // Neither value fits its key: "szary" is not one of the colour values, and "tak" is not the
    // number the flag needs.
    folder.write(QStringLiteral("Data/config/INI/main.ini"), "[GUTTER]\r\ncolor=szary\r\nnrs=tak\r\n");
    konfiguruj([](TKonfigForm &dialog) {
        EXPECT_EQ(page<TWidokPage>(dialog, "Widok").KFGutter_Color->color(), clGray);
        EXPECT_FALSE(page<TWidokPage>(dialog, "Widok").KFGutter_Numbers->isChecked());
        dialog.btnOK->click();
    });
    const QByteArray ini = folder.read(QStringLiteral("Data/config/INI/main.ini"));
    // OK writes the defaults back in place of the bad values: the colour as "clGray" and the flag
    // as "nrs=0".
    EXPECT_TRUE(ini.contains("color=clGray")) << ini.constData();
    EXPECT_TRUE(ini.contains("nrs=0")) << ini.constData();
}

} // namespace
