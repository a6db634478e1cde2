// The pages of the configuration dialog inside the real window: syntax colours live with "Anuluj"
// restoring them, the view options, extensions, both template pages and the labels of every field.
#include "support/konfig/KonfigTestSupport.h"

#include "app/config/dialog/ColorSwatch.h"
#include "app/config/dialog/CzcionkiPage.h"
#include "app/config/dialog/KonfigForm.h"
#include "app/config/dialog/KonfigModel.h"
#include "app/config/filetypes/RozszerzeniaPage.h"
#include "app/config/templates/SzablonyDokumentowPage.h"
#include "app/config/templates/SzablonyKoduPage.h"
#include "app/config/dialog/WidokPage.h"
#include "app/plugins/DialogLibraries.h"
#include "platform/files/IniFile.h"

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QCheckBox>
#include <QFontComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

namespace zolvi::test {

namespace {

// Drives the configuration dialog's pages as a user would. Each test builds a TKonfigForm on the
// fixture's host and finds a page by caption. It then calls the page's Click handlers directly, or
// shows the window and sends keys, and checks the KonfigModel, the host or the files in the
// fixture's folder. For every test the colour chooser is replaced by chooseRed, which picks red
// without a dialog and counts its calls in chooserCalls. CodeTemplatesTest also scripts the
// code-template page's text and yes/no prompts, recording each prompt it is shown.
int chooserCalls = 0;

// Answers every colour request with red and reports a choice made, so a swatch click always
// changes the colour; chooserCalls counts the requests.
bool chooseRed(QColor &color)
{
    ++chooserCalls;
    color = Qt::red;
    return true;
}

class KonfigPagesTest : public KonfigTest
{
protected:
    // Installed in SetUp and cleared in TearDown so the chooser never outlives the test that set
    // it.
    void SetUp() override { setColorChooser(chooseRed); }
    void TearDown() override { setColorChooser(nullptr); }

    // The cast result is dereferenced without a check, so the caption must name a page of type
    // Page.
    template<typename Page>
    Page &page(const char *caption)
    {
        return *dynamic_cast<Page *>(form->pageByCaption(QString::fromUtf8(caption)));
    }
    // Chooses the first attribute of a language on "Czcionki".
    HighlighterAttribute &chooseAttribute(TCzcionkiPage &fonts, int language)
    {
        // Each choice is a row change followed by its Click handler, the pair a mouse click gives;
        // the returned attribute is row 0 of that language.
        fonts.LangBox1->setCurrentRow(language);
        fonts.LangBox1Click();
        fonts.AttribsBox->setCurrentRow(0);
        fonts.AttribsBoxClick();
        return *fonts.attribute();
    }

    // The dialog on screen at the page, ready for keys.
    void showPage(const char *caption)
    {
        // Key clicks go to the focus widget, which needs an active window; an ASSERT inside this
        // void helper only leaves the helper, so the failure is reported but the test carries on.
        form->show();
        QApplication::setActiveWindow(form.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        ASSERT_TRUE(form->selectNode(QString::fromUtf8(caption)));
    }
    // Keys as a user presses them into `field`, which takes the focus first.
    static void press(QWidget *field, std::initializer_list<Qt::Key> keys)
    {
        // The focus is checked before any key is sent; each key then goes to whatever has the
        // focus at that moment, so a key that moves the focus sends later keys elsewhere.
        field->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), field) << field->objectName().toStdString();
        for (Qt::Key key : keys)
            QTest::keyClick(QApplication::focusWidget(), key);
    }

    // Built for each test on the fixture's host, so every test starts from the files KonfigTest
    // prepared.
    std::unique_ptr<TKonfigForm> form = std::make_unique<TKonfigForm>(host);
};

// Colours act at once: after two edits the host has been recoloured at least twice, and Anuluj
// puts back the attribute's foreground and bold in host.syntax.
TEST_F(KonfigPagesTest, SyntaxColoursActAtOnceAndAnulujRestoresThem)
{
    auto &fonts = page<TCzcionkiPage>("Czcionki");
    // 14 languages; the tests below rely on row 0 being HTML and row 1 being CSS.
    ASSERT_EQ(fonts.LangBox1->count(), 14);
    chooserCalls = 0;
    fonts.clFont->click(); // no attribute chosen yet
    EXPECT_EQ(chooserCalls, 0);
    HighlighterAttribute &a = chooseAttribute(fonts, 1);
    // Copied before the edits, since `a` refers into the live attribute list that the clicks
    // change.
    const HighlighterAttribute before = a;
    fonts.clFont->click();
    fonts.faBold->click();
    EXPECT_EQ(a.foreground, clRed);
    EXPECT_EQ(a.bold, !before.bold);
    EXPECT_EQ(fonts.clFont->color(), clRed);
    EXPECT_GE(host.recolours, 2);

    form->BtnAnuluj->click();
    const HighlighterAttribute &after = host.syntax.all()[1]->attributes()[0];
    EXPECT_EQ(after.foreground, before.foreground);
    EXPECT_EQ(after.bold, before.bold);
}

// clBack takes red from chooseRed; OK writes it as clRed under BGColor of the attribute's section
// and reloads the host exactly once.
TEST_F(KonfigPagesTest, OkWritesTheChangedColourToFontsIni)
{
    auto &fonts = page<TCzcionkiPage>("Czcionki");
    const HighlighterAttribute &a = chooseAttribute(fonts, 0);
    const QString section = host.syntax.all()[0]->sectionName(a);
    fonts.clBack->click();
    form->btnOK->click();
    EXPECT_EQ(IniFile(folder.path() + "Data/config/INI/fonts.ini").ReadString(section, "BGColor", ""), "clRed");
    EXPECT_EQ(host.reloads, 1);
}

// The size box is bounded to 1..200, and the name and size typed into the controls reach the model
// and the preview font of KFEd1 without OK.
TEST_F(KonfigPagesTest, EditorFontSizeIsBoundedAndOnlyAUserChangeReachesTheModel)
{
    auto &fonts = page<TCzcionkiPage>("Czcionki");
    EXPECT_EQ(fonts.edFontSize->minimum(), 1);
    EXPECT_EQ(fonts.edFontSize->maximum(), 200);
    EXPECT_EQ(form->model().settings.editorFontName, host.mainSettings.EditorFontName);
    fonts.edFontName->setEditText(QStringLiteral("Liberation Mono"));
    fonts.edFontSize->setValue(14);
    EXPECT_EQ(form->model().settings.editorFontName, QStringLiteral("Liberation Mono"));
    EXPECT_EQ(form->model().settings.editorFontSize, 14);
    EXPECT_EQ(fonts.KFEd1->font().pointSize(), 14);
}

// HideBars exists on the page but is hidden; the swatch, check box, tool-tab item and UI-library
// text each edit the model directly.
TEST_F(KonfigPagesTest, WidokControlsEditTheModel)
{
    auto &view = page<TWidokPage>("Widok");
    EXPECT_FALSE(view.KFWidok_HideBars->isVisibleTo(&view));
    view.KFGutter_Color->click();
    view.KFGutter_Numbers->setChecked(!view.KFGutter_Numbers->isChecked());
    // Item 3 of the tool-tab list is toolTabs[3] in the model.
    view.KFWidok_ToolTabs->item(3)->setCheckState(Qt::Unchecked);
    view.KFWidok_cbUILib->setEditText(QStringLiteral("Inna"));
    const KonfigSettings &k = form->model().settings;
    EXPECT_EQ(k.gutterColor, clRed);
    EXPECT_EQ(k.gutterNumbers, view.KFGutter_Numbers->isChecked());
    EXPECT_FALSE(k.toolTabs[3]);
    EXPECT_EQ(k.uilib, QStringLiteral("Inna"));
}

// Only .so files are listed, named without that suffix: lib.v2.so lists as lib.v2 and notes.txt is
// left out.
TEST_F(KonfigPagesTest, LibraryChoosersListTheLibrariesOfTheirFolder)
{
    folder.write("Data/dll/interface/uilib/Dravik.so", "x");
    folder.write("Data/dll/interface/uilib/lib.v2.so", "x");
    folder.write("Data/dll/interface/uilib/notes.txt", "x");
    EXPECT_EQ(KonfigModel::libraryNames(UILibFolder()), QStringList({"Dravik", "lib.v2"}));
}

// The HTML row is found by its text; choosing it moves the extension list to the same row and
// fills the edit box, and typing there updates both that list line and the model.
TEST_F(KonfigPagesTest, ExtensionLinesFollowTheTypeAndTheEditBox)
{
    auto &exts = page<TRozszerzeniaPage>("Rozszerzenia");
    const int html = exts.KFExts_Names->row(exts.KFExts_Names->findItems("HTML", Qt::MatchExactly).first());
    exts.KFExts_Names->setCurrentRow(html);
    exts.KFExts_NamesClick();
    EXPECT_EQ(exts.kfexts_exts->currentRow(), html);
    EXPECT_EQ(exts.kfExts_Edit->text(), form->model().fileTypes[html].exts);
    exts.kfExts_Edit->setText(QStringLiteral("*.htm;"));
    EXPECT_EQ(exts.kfexts_exts->item(html)->text(), QStringLiteral("*.htm;"));
    EXPECT_EQ(form->model().fileTypes[html].exts, QStringLiteral("*.htm;"));
}

// Every line edit not inside a combo or spin box, and every combo, spin box and colour swatch,
// must be some label's buddy; at least 7 such fields must be found so an empty search cannot pass.
TEST_F(KonfigPagesTest, EveryFieldHasItsLabelAsBuddy)
{
    QList<QWidget *> buddies;
    for (QLabel *label : form->findChildren<QLabel *>())
        if (label->buddy())
            buddies << label->buddy();
    QList<QWidget *> fields;
    for (QWidget *w : form->findChildren<QWidget *>())
        if (qobject_cast<QLineEdit *>(w) && !qobject_cast<QComboBox *>(w->parent()) && !qobject_cast<QSpinBox *>(w->parent()))
            fields << w;
    for (QWidget *w : form->findChildren<QComboBox *>())
        fields << w;
    for (QWidget *w : form->findChildren<QSpinBox *>())
        fields << w;
    for (QWidget *w : form->findChildren<ColorSwatch *>())
        fields << w;
    EXPECT_GE(fields.size(), 7);
    for (QWidget *w : fields)
        EXPECT_TRUE(buddies.contains(w)) << w->objectName().toStdString();
    // Lists and editors without a label of their own carry a name for screen readers.
    for (QWidget *w : form->findChildren<QAbstractItemView *>()) {
        if (!buddies.contains(w) && !w->objectName().isEmpty()) {
            EXPECT_FALSE(w->accessibleName().isEmpty()) << w->objectName().toStdString();
        }
    }
}

// A list whose choice fills a page answers a key as a click: the line the key lands on is shown.
TEST_F(KonfigPagesTest, ListsThatFillAPageAnswerTheKeyboardAsAClick)
{
    // Files for the start-text and template lists, so each list has a next line for a key to move
    // to.
    folder.write("Data/StartText/TXT.txt", "tekst\r\n");
    folder.write("Data/StartText/HTML.txt", "<html>\r\n</html>\r\n");
    folder.write("szablony/HTML/lista.htm", "<ul>\r\n");
    folder.write("szablony/HTML/tabela.htm", "<table>\r\n");
    folder.write("szablony/CSS/kolor.css", "color: red;\r\n");
    auto &start = page<TSzablonyDokumentowPage>("Szablony dokumentów");
    auto &code = page<TSzablonyKoduPage>("Szablony kodu");
    auto &fonts = page<TCzcionkiPage>("Czcionki");
    auto &exts = page<TRozszerzeniaPage>("Rozszerzenia");
    // A reference into the live CSS attributes, read by the checks after the keys.
    const QVector<HighlighterAttribute> &css = host.syntax.byName("Stx_CSS")->attributes();
    const auto names = [](const QListWidget *list) {
        QStringList l;
        for (int i = 0; i < list->count(); ++i)
            l << list->item(i)->text();
        return l;
    };
    QStringList cssNames;
    for (const HighlighterAttribute &a : css)
        cssNames << a.name;
    // At least two attributes, since one case moves from attribute 0 to attribute 1.
    ASSERT_GE(css.size(), 2);
    const auto &types = form->model().fileTypes;

    // Each case gives the page to show, the list that gets the keys, a first choice made through
    // the Click handler, the keys, and what the page must show afterwards; the key alone, with no
    // handler call, has to bring that about.
    const struct
    {
        const char *page;
        QListWidget *list;
        std::function<void()> before; // the choice made by click
        std::initializer_list<Qt::Key> keys;
        std::function<void()> check;
    } cases[] = {
        {"Szablony dokumentów", start.KFST_Lista,
         [&] {
             // Row 0 then Down reaches row 1, the HTML start text; the file's CRLF ends show as
             // plain line breaks, without the final one.
             start.KFST_Lista->setCurrentRow(0);
             start.KFST_ListaClick();
         },
         {Qt::Key_Down}, [&] { EXPECT_EQ(start.KFST_Text->toPlainText(), "<html>\n</html>"); }},
        {"Szablony kodu", code.KFSbl_Types,
         [&] {
             // Row 1 is HTML and row 2 CSS, whose folder holds kolor.css only.
             code.KFSbl_Types->setCurrentRow(1);
             code.KFSbl_TypesClick();
         },
         {Qt::Key_Down}, [&] { EXPECT_EQ(names(code.KFsbl_list), QStringList({"kolor.css"})); }},
        {"Szablony kodu", code.KFsbl_list,
         [&] {
             code.KFSbl_Types->setCurrentRow(1);
             code.KFSbl_TypesClick();
             // The HTML folder holds lista.htm and tabela.htm; End reaches tabela.htm, listed
             // last.
             code.KFsbl_list->setCurrentRow(0);
             code.KFsbl_listClick();
         },
         {Qt::Key_End}, [&] { EXPECT_EQ(code.kfsbl_content->toPlainText(), "<table>"); }},
        {"Czcionki", fonts.LangBox1,
         [&] {
             fonts.LangBox1->setCurrentRow(0);
             fonts.LangBox1Click();
         },
         {Qt::Key_Down}, [&] { EXPECT_EQ(names(fonts.AttribsBox), cssNames); }},
        {"Czcionki", fonts.AttribsBox,
         [&] {
             // Down from CSS attribute 0 must refill the swatches and style box from css[1].
             fonts.LangBox1->setCurrentRow(1);
             fonts.LangBox1Click();
             fonts.AttribsBox->setCurrentRow(0);
             fonts.AttribsBoxClick();
         },
         {Qt::Key_Down},
         [&] {
             EXPECT_TRUE(fonts.clFont->isEnabled());
             EXPECT_EQ(fonts.clFont->color(), css[1].foreground);
             EXPECT_EQ(fonts.clBack->color(), css[1].background);
             EXPECT_EQ(fonts.faBold->isChecked(), css[1].bold);
         }},
        {"Rozszerzenia", exts.KFExts_Names,
         [&] {
             // Down from type 0 shows type 1's extensions.
             exts.KFExts_Names->setCurrentRow(0);
             exts.KFExts_NamesClick();
         },
         {Qt::Key_Down}, [&] { EXPECT_EQ(exts.kfExts_Edit->text(), types[1].exts); }},
        {"Rozszerzenia", exts.kfexts_exts,
         [&] {
             // End in the extension list shows the last type's extensions in the edit box.
             exts.kfexts_exts->setCurrentRow(0);
             exts.kfexts_extsClick();
         },
         {Qt::Key_End}, [&] { EXPECT_EQ(exts.kfExts_Edit->text(), types.last().exts); }},
    };
    // One form serves every case; showPage selects the page again and `before` resets the choice
    // before the keys.
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.page) + " " + c.list->accessibleName().toStdString());
        showPage(c.page);
        c.before();
        press(c.list, c.keys);
        c.check();
    }
}

// Syntax colours without the mouse: a language and an attribute chosen by key, Space on a style box and
// on the colour swatch edit that attribute, and no other.
TEST_F(KonfigPagesTest, SyntaxColoursAreEditedWithTheKeyboardAlone)
{
    // Home then Down reaches CSS in the language list and attribute 1 in the attribute list, so
    // only CSS attribute 1 may change italic and foreground, which the loop checks index by index.
    auto &fonts = page<TCzcionkiPage>("Czcionki");
    showPage("Czcionki");
    press(fonts.LangBox1, {Qt::Key_Home, Qt::Key_Down}); // HTML, then CSS
    press(fonts.AttribsBox, {Qt::Key_Home, Qt::Key_Down});
    const QVector<HighlighterAttribute> &css = host.syntax.byName("Stx_CSS")->attributes();
    const QVector<HighlighterAttribute> before = css;
    // Space toggles the style box and clicks the swatch, which asks chooseRed for the colour.
    press(fonts.faItalic, {Qt::Key_Space});
    press(fonts.clFont, {Qt::Key_Space});
    for (int i = 0; i < css.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(css[i].italic, i == 1 ? !before[i].italic : before[i].italic);
        EXPECT_EQ(css[i].foreground, i == 1 ? clRed : before[i].foreground);
    }
}

// Typed extensions go to the line the edit box shows, also after a key chose it.
TEST_F(KonfigPagesTest, ExtensionsTypedAfterAKeyGoToTheLineShown)
{
    auto &exts = page<TRozszerzeniaPage>("Rozszerzenia");
    showPage("Rozszerzenia");
    const QString first = form->model().fileTypes[0].exts, second = form->model().fileTypes[1].exts;
    exts.kfexts_exts->setCurrentRow(0);
    exts.kfexts_extsClick();
    // Down moves the extension list to row 1 by key only; the typed text must then append to type
    // 1's extensions and leave type 0 as it was.
    press(exts.kfexts_exts, {Qt::Key_Down});
    exts.kfExts_Edit->setFocus();
    QTest::keyClicks(QApplication::focusWidget(), "*.x;");
    EXPECT_EQ(form->model().fileTypes[0].exts, first);
    EXPECT_EQ(form->model().fileTypes[1].exts, second + "*.x;");
    EXPECT_EQ(exts.kfexts_exts->item(1)->text(), form->model().fileTypes[1].exts);
}

// Each list goes on from the line the other one chose: keys in "Pliki" after keys in "Rozszerzenia"
// show the line they reach.
TEST_F(KonfigPagesTest, KeysInEitherExtensionListGoOnFromTheLineShown)
{
    // Down in the names list reaches type 1, Down in the extension list goes on to type 2, and Up
    // in the names list returns to 1 and moves the extension list there too.
    auto &exts = page<TRozszerzeniaPage>("Rozszerzenia");
    showPage("Rozszerzenia");
    const QVector<KonfigFileType> &types = form->model().fileTypes;
    press(exts.KFExts_Names, {Qt::Key_Down});
    press(exts.kfexts_exts, {Qt::Key_Down});
    EXPECT_EQ(exts.kfExts_Edit->text(), types[2].exts);
    press(exts.KFExts_Names, {Qt::Key_Up});
    EXPECT_EQ(exts.kfExts_Edit->text(), types[1].exts);
    EXPECT_EQ(exts.kfexts_exts->currentRow(), 1);
}

// ---- code templates

class CodeTemplatesTest : public KonfigPagesTest
{
protected:
    // Runs the base SetUp first for the colour chooser, then writes one HTML template and scripts
    // the page's prompts before the HTML kind is chosen.
    void SetUp() override
    {
        KonfigPagesTest::SetUp();
        folder.write("szablony/HTML/tabela.htm", "<table>\r\n</table>\r\n");
        // Records "caption:proposed text", answers with the next queued name, or cancels when none
        // is queued.
        code.askText = [this](const QString &caption, QString &text) {
            prompts << caption + QLatin1Char(':') + text;
            if (names.isEmpty())
                return false;
            text = names.takeFirst();
            return true;
        };
        // Records the question and answers with `replace`.
        code.askYesNo = [this](const QString &question) {
            prompts << question;
            return replace;
        };
        chooseKind("HTML");
    }
    void chooseKind(const char *kind)
    {
        code.KFSbl_Types->setCurrentItem(code.KFSbl_Types->findItems(kind, Qt::MatchExactly).first());
        code.KFSbl_TypesClick();
    }
    void chooseTemplate(const char *name)
    {
        code.KFsbl_list->setCurrentItem(code.KFsbl_list->findItems(name, Qt::MatchExactly).first());
        code.KFsbl_listClick();
    }
    QStringList listed() const
    {
        QStringList l;
        for (int i = 0; i < code.KFsbl_list->count(); ++i)
            l << code.KFsbl_list->item(i)->text();
        return l;
    }

    // Initialised through page() after `form`, a base member that exists before this one.
    TSzablonyKoduPage &code = page<TSzablonyKoduPage>("Szablony kodu");
    QStringList names;
    QStringList prompts;
    bool replace = false;
};

TEST_F(CodeTemplatesTest, ListShowEditAndSave)
{
    // 14 kinds, with ASMPC at row 11.
    EXPECT_EQ(code.KFSbl_Types->count(), 14);
    EXPECT_EQ(code.KFSbl_Types->item(11)->text(), "ASMPC");
    EXPECT_EQ(listed(), QStringList({"tabela.htm"}));
    chooseTemplate("tabela.htm");
    EXPECT_EQ(code.kfsbl_content->toPlainText(), "<table>\n</table>");
    code.kfsbl_content->setPlainText("<table border=1>\n</table>");
    // RxSpeedButton11 saves; the file gets CRLF line ends and a final line break.
    code.RxSpeedButton11->click();
    EXPECT_EQ(folder.read("szablony/HTML/tabela.htm"), "<table border=1>\r\n</table>\r\n");
}

// RxSpeedButton9 is New: it proposes "nowy szablon.txt", adds the typed name, selects it and
// clears the memo, so Save writes lista.htm and tabela.htm keeps its text.
TEST_F(CodeTemplatesTest, NewThenSaveWritesTheNewTemplateNotTheOneChosenBefore)
{
    chooseTemplate("tabela.htm");
    names << "lista.htm";
    code.RxSpeedButton9->click();
    EXPECT_EQ(prompts.value(0), "Podaj nazwę szablonu:nowy szablon.txt");
    EXPECT_EQ(listed(), QStringList({"tabela.htm", "lista.htm"}));
    EXPECT_EQ(code.KFsbl_list->currentItem()->text(), "lista.htm");
    EXPECT_TRUE(code.kfsbl_content->toPlainText().isEmpty());
    code.kfsbl_content->setPlainText("<ul>");
    code.RxSpeedButton11->click();
    EXPECT_EQ(folder.read("szablony/HTML/lista.htm"), "<ul>\r\n");
    EXPECT_EQ(folder.read("szablony/HTML/tabela.htm"), "<table>\r\n</table>\r\n");
}

// The empty name, dot names and names with a slash or backslash each show one message and create
// nothing, inside szablony or outside it.
TEST_F(CodeTemplatesTest, TypedNamesThatAreNoPlainFileNamesAreRefused)
{
    for (const char *bad : {"", ".", "..", "../tabela.htm", "a/b", "a\\b"}) {
        names << QString::fromUtf8(bad);
        code.RxSpeedButton9->click();
    }
    EXPECT_EQ(messages.shown.size(), 6);
    EXPECT_EQ(listed(), QStringList({"tabela.htm"}));
    EXPECT_EQ(QDir(folder.path() + "szablony").entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList({"HTML"}));
    EXPECT_EQ(folder.read("szablony/HTML/tabela.htm"), "<table>\r\n</table>\r\n");
}

// The first New asks whether to replace and gets No, so the file stays; with Yes the file is
// emptied and listed once.
TEST_F(CodeTemplatesTest, AnExistingNameIsReplacedOnlyAfterTheUserAgrees)
{
    names << "tabela.htm";
    code.RxSpeedButton9->click();
    ASSERT_EQ(prompts.size(), 2);
    EXPECT_TRUE(prompts[1].contains("tabela.htm"));
    EXPECT_EQ(folder.read("szablony/HTML/tabela.htm"), "<table>\r\n</table>\r\n");
    replace = true;
    names << "tabela.htm";
    code.RxSpeedButton9->click();
    EXPECT_EQ(folder.read("szablony/HTML/tabela.htm"), "");
    EXPECT_EQ(listed(), QStringList({"tabela.htm"}));
}

// ASMPC has no folder yet; New creates it along with the file, and RxSpeedButton10 deletes the
// file without a yes/no prompt.
TEST_F(CodeTemplatesTest, NewMakesAMissingKindFolderAndDeleteAsksNothing)
{
    chooseKind("ASMPC");
    EXPECT_TRUE(listed().isEmpty());
    names << "petla.asm";
    code.RxSpeedButton9->click();
    EXPECT_TRUE(QFileInfo(folder.path() + "szablony/ASMPC/petla.asm").isFile());
    code.RxSpeedButton10->click();
    EXPECT_FALSE(QFileInfo::exists(folder.path() + "szablony/ASMPC/petla.asm"));
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_EQ(prompts.size(), 1); // the name prompt only
}

// A template chosen by key is the one shown, saved and deleted; the template highlighted before keeps
// its file.
TEST_F(CodeTemplatesTest, SaveAndDeleteActOnTheTemplateShownAfterAKey)
{
    // tabela.htm is chosen by click and wiersz.htm reached by key; Save and delete must both act
    // on wiersz.htm, and after the delete, Save with nothing shown writes no file.
    folder.write("szablony/HTML/wiersz.htm", "<tr>\r\n");
    chooseKind("HTML");
    chooseTemplate("tabela.htm");
    showPage("Szablony kodu");
    press(code.KFsbl_list, {Qt::Key_Down});
    EXPECT_EQ(code.kfsbl_content->toPlainText(), "<tr>");
    code.kfsbl_content->setPlainText("<tr class=a>");
    code.RxSpeedButton11->click();
    EXPECT_EQ(folder.read("szablony/HTML/wiersz.htm"), "<tr class=a>\r\n");
    EXPECT_EQ(folder.read("szablony/HTML/tabela.htm"), "<table>\r\n</table>\r\n");
    code.RxSpeedButton10->click();
    EXPECT_FALSE(QFileInfo::exists(folder.path() + "szablony/HTML/wiersz.htm"));
    EXPECT_EQ(folder.read("szablony/HTML/tabela.htm"), "<table>\r\n</table>\r\n");
    EXPECT_EQ(listed(), QStringList({"tabela.htm"}));
    EXPECT_TRUE(code.kfsbl_content->toPlainText().isEmpty());
    code.RxSpeedButton11->click(); // nothing shown: nothing written
    EXPECT_FALSE(QFileInfo::exists(folder.path() + "szablony/HTML/wiersz.htm"));
    EXPECT_EQ(folder.read("szablony/HTML/tabela.htm"), "<table>\r\n</table>\r\n");
}

// After "Nowy" shows the new template, a key back to the template shown before loads it again, and
// "Zapisz" writes into that one.
TEST_F(CodeTemplatesTest, AKeyAfterNewLoadsTheTemplateItReaches)
{
    // After New selects lista.htm, Up returns to wiersz.htm and loads it, so Save writes
    // wiersz.htm and lista.htm stays empty.
    folder.write("szablony/HTML/wiersz.htm", "<tr>\r\n");
    chooseKind("HTML");
    chooseTemplate("tabela.htm");
    showPage("Szablony kodu");
    press(code.KFsbl_list, {Qt::Key_Down});
    names << "lista.htm";
    code.RxSpeedButton9->click();
    EXPECT_TRUE(code.kfsbl_content->toPlainText().isEmpty());
    press(code.KFsbl_list, {Qt::Key_Up});
    EXPECT_EQ(code.kfsbl_content->toPlainText(), "<tr>");
    code.kfsbl_content->setPlainText("<tr class=b>");
    code.RxSpeedButton11->click();
    EXPECT_EQ(folder.read("szablony/HTML/wiersz.htm"), "<tr class=b>\r\n");
    EXPECT_EQ(folder.read("szablony/HTML/lista.htm"), "");
}

// Template files are windows-1250: Ω and an emoji are written as "?" only after the user agrees; "Nie"
// keeps the file and the memo as they were.
TEST_F(CodeTemplatesTest, CharactersOutsideTheCodePageAskFirst)
{
    // The first Save gets No, since replace is false, and changes neither file nor memo; with Yes
    // the characters outside the code page become "?" and the rest is written in that code page.
    chooseTemplate("tabela.htm");
    const QString text = QString::fromUtf8("<p>Ω 😀 ż</p>");
    code.kfsbl_content->setPlainText(text);
    code.RxSpeedButton11->click();
    ASSERT_EQ(prompts.size(), 1);
    EXPECT_EQ(prompts[0], QString::fromUtf8("Szablon zawiera znaki, których nie można zapisać w stronie kodowej "
                                            "windows-1250; zostaną zapisane jako \"?\". Zapisać mimo to?"));
    EXPECT_EQ(folder.read("szablony/HTML/tabela.htm"), "<table>\r\n</table>\r\n");
    EXPECT_EQ(code.kfsbl_content->toPlainText(), text);
    replace = true;
    code.RxSpeedButton11->click();
    EXPECT_EQ(folder.read("szablony/HTML/tabela.htm"), "<p>? ? \xBF</p>\r\n");
}

// ---- start texts

TEST_F(KonfigPagesTest, StartTextsOfEveryKindTheAssemblerThroughItsDocumentName)
{
    // Row 11 is the assembler kind, whose start text is ASM.txt; row 2 writes CSS.txt, created
    // empty when the memo is cleared.
    auto &start = page<TSzablonyDokumentowPage>("Szablony dokumentów");
    folder.write("Data/StartText/ASM.txt", "; asm\r\n");
    start.KFST_Lista->setCurrentRow(11);
    start.KFST_ListaClick();
    EXPECT_EQ(start.KFST_Text->toPlainText(), "; asm");
    start.KFST_Text->setPlainText("; nowy\nnop");
    start.RxSpeedButton16->click();
    EXPECT_EQ(folder.read("Data/StartText/ASM.txt"), "; nowy\r\nnop\r\n");

    start.KFST_Lista->setCurrentRow(2);
    start.KFST_ListaClick();
    start.KFST_Text->clear();
    start.RxSpeedButton16->click();
    EXPECT_TRUE(QFileInfo::exists(folder.path() + "Data/StartText/CSS.txt"));
    EXPECT_EQ(folder.read("Data/StartText/CSS.txt"), "");
}

// A kind highlighted by key while the memo showed another's text: "Zapisz" writes each
// kind's own text, never another's.
TEST_F(KonfigPagesTest, StartTextOfAKindChosenByKeyIsTheOneSaved)
{
    // Row 0 by click, then Down by key: the memo shows HTML's text, and Save must leave both files
    // exactly as written.
    folder.write("Data/StartText/TXT.txt", "tekst\r\n");
    folder.write("Data/StartText/HTML.txt", "<html>\r\n</html>\r\n");
    auto &start = page<TSzablonyDokumentowPage>("Szablony dokumentów");
    showPage("Szablony dokumentów");
    start.KFST_Lista->setCurrentRow(0);
    start.KFST_ListaClick();
    press(start.KFST_Lista, {Qt::Key_Down});
    start.RxSpeedButton16->click();
    EXPECT_EQ(folder.read("Data/StartText/HTML.txt"), "<html>\r\n</html>\r\n");
    EXPECT_EQ(folder.read("Data/StartText/TXT.txt"), "tekst\r\n");
}

TEST_F(KonfigPagesTest, StartTextsWithCharactersOutsideTheCodePageAskFirst)
{
    auto &start = page<TSzablonyDokumentowPage>("Szablony dokumentów");
    QStringList questions;
    bool agree = false;
    // The page's yes/no prompt is scripted: each question is recorded and `agree` is the answer.
    start.askYesNo = [&](const QString &question) {
        questions << question;
        return agree;
    };
    folder.write("Data/StartText/TXT.txt", "stary\r\n");
    start.KFST_Lista->setCurrentRow(0);
    start.KFST_ListaClick();
    start.KFST_Text->setPlainText(QString::fromUtf8("Ω\n😀"));
    start.RxSpeedButton16->click();
    ASSERT_EQ(questions.size(), 1);
    EXPECT_TRUE(questions[0].startsWith(QStringLiteral("Szablon zawiera znaki")));
    EXPECT_EQ(folder.read("Data/StartText/TXT.txt"), "stary\r\n");
    agree = true;
    start.RxSpeedButton16->click();
    // Each of the two lines becomes "?" with a CRLF end.
    EXPECT_EQ(folder.read("Data/StartText/TXT.txt"), "?\r\n?\r\n");
    start.KFST_Text->setPlainText(QStringLiteral("zwykły"));
    start.RxSpeedButton16->click();
    EXPECT_EQ(questions.size(), 2);   // nothing to lose: no question
}

} // namespace

} // namespace zolvi::test
