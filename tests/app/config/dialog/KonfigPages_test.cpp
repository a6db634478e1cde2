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

#include <QCheckBox>
#include <QFontComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>

namespace zolvi::test {

namespace {

int chooserCalls = 0;

bool chooseRed(QColor &color)
{
    ++chooserCalls;
    color = Qt::red;
    return true;
}

class KonfigPagesTest : public KonfigTest
{
protected:
    void SetUp() override { setColorChooser(chooseRed); }
    void TearDown() override { setColorChooser(nullptr); }

    template<typename Page>
    Page &page(const char *caption)
    {
        return *dynamic_cast<Page *>(form->pageByCaption(QString::fromUtf8(caption)));
    }
    // Chooses the first attribute of a language on "Czcionki".
    HighlighterAttribute &chooseAttribute(TCzcionkiPage &fonts, int language)
    {
        fonts.LangBox1->setCurrentRow(language);
        fonts.LangBox1Click();
        fonts.AttribsBox->setCurrentRow(0);
        fonts.AttribsBoxClick();
        return *fonts.attribute();
    }

    std::unique_ptr<TKonfigForm> form = std::make_unique<TKonfigForm>(host);
};

TEST_F(KonfigPagesTest, SyntaxColoursActAtOnceAndAnulujRestoresThem)
{
    auto &fonts = page<TCzcionkiPage>("Czcionki");
    ASSERT_EQ(fonts.LangBox1->count(), 14);
    chooserCalls = 0;
    fonts.clFont->click(); // no attribute chosen yet
    EXPECT_EQ(chooserCalls, 0);
    HighlighterAttribute &a = chooseAttribute(fonts, 1);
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

TEST_F(KonfigPagesTest, WidokControlsEditTheModel)
{
    auto &view = page<TWidokPage>("Widok");
    EXPECT_FALSE(view.KFWidok_HideBars->isVisibleTo(&view));
    view.KFGutter_Color->click();
    view.KFGutter_Numbers->setChecked(!view.KFGutter_Numbers->isChecked());
    view.KFWidok_ToolTabs->item(3)->setCheckState(Qt::Unchecked);
    view.KFWidok_cbUILib->setEditText(QStringLiteral("Inna"));
    const KonfigSettings &k = form->model().settings;
    EXPECT_EQ(k.gutterColor, clRed);
    EXPECT_EQ(k.gutterNumbers, view.KFGutter_Numbers->isChecked());
    EXPECT_FALSE(k.toolTabs[3]);
    EXPECT_EQ(k.uilib, QStringLiteral("Inna"));
}

TEST_F(KonfigPagesTest, LibraryChoosersListTheLibrariesOfTheirFolder)
{
    folder.write("Data/dll/interface/uilib/Dravik.so", "x");
    folder.write("Data/dll/interface/uilib/lib.v2.so", "x");
    folder.write("Data/dll/interface/uilib/notes.txt", "x");
    EXPECT_EQ(KonfigModel::libraryNames(UILibFolder()), QStringList({"Dravik", "lib.v2"}));
}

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

// ---- code templates

class CodeTemplatesTest : public KonfigPagesTest
{
protected:
    void SetUp() override
    {
        KonfigPagesTest::SetUp();
        folder.write("szablony/HTML/tabela.htm", "<table>\r\n</table>\r\n");
        code.askText = [this](const QString &caption, QString &text) {
            prompts << caption + QLatin1Char(':') + text;
            if (names.isEmpty())
                return false;
            text = names.takeFirst();
            return true;
        };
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

    TSzablonyKoduPage &code = page<TSzablonyKoduPage>("Szablony kodu");
    QStringList names;
    QStringList prompts;
    bool replace = false;
};

TEST_F(CodeTemplatesTest, ListShowEditAndSave)
{
    EXPECT_EQ(code.KFSbl_Types->count(), 14);
    EXPECT_EQ(code.KFSbl_Types->item(11)->text(), "ASMPC");
    EXPECT_EQ(listed(), QStringList({"tabela.htm"}));
    chooseTemplate("tabela.htm");
    EXPECT_EQ(code.kfsbl_content->toPlainText(), "<table>\n</table>");
    code.kfsbl_content->setPlainText("<table border=1>\n</table>");
    code.RxSpeedButton11->click();
    EXPECT_EQ(folder.read("szablony/HTML/tabela.htm"), "<table border=1>\r\n</table>\r\n");
}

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

// Template files are windows-1250: Ω and an emoji are written as "?" only after the user agrees; "Nie"
// keeps the file and the memo as they were.
TEST_F(CodeTemplatesTest, CharactersOutsideTheCodePageAskFirst)
{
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

TEST_F(KonfigPagesTest, StartTextsWithCharactersOutsideTheCodePageAskFirst)
{
    auto &start = page<TSzablonyDokumentowPage>("Szablony dokumentów");
    QStringList questions;
    bool agree = false;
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
    EXPECT_EQ(folder.read("Data/StartText/TXT.txt"), "?\r\n?\r\n");
    start.KFST_Text->setPlainText(QStringLiteral("zwykły"));
    start.RxSpeedButton16->click();
    EXPECT_EQ(questions.size(), 2);   // nothing to lose: no question
}

} // namespace

} // namespace zolvi::test
