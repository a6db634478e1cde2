// The configuration dialog's menu, toolbar and tag-scheme pages: their models' edits, drag rules,
// file switches and scheme files, and the pages over them.
#include "support/config/ConfigTestSupport.h"
#include "support/QtPrinters.h"

#include "app/config/editors/MenuEditor.h"
#include "app/config/editors/MenuEditorPage.h"
#include "app/config/editors/TagSchemeEditor.h"
#include "app/config/editors/TagSchemePage.h"
#include "app/config/editors/ToolbarEditor.h"
#include "app/config/editors/ToolbarEditorPage.h"
#include "platform/text/Cp1250.h"
#include "platform/files/FileBatch.h"
#include "platform/files/PathLayer.h"
#include "platform/text/UserText.h"

#include <QApplication>
#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <QTemporaryDir>
#include <deque>
#include <functional>
#include <gtest/gtest.h>

using namespace zolvi;
using zolvi::test::FixtureDir;

namespace {

MenuTreeNode entry(const QString &text, std::vector<MenuTreeNode> children = {})
{
    MenuTreeNode n;
    n.text = text;
    n.rec.typ = QStringLiteral("action");
    n.children = std::move(children);
    return n;
}

// "a,b{c,d}" for a tree.
QString dump(const std::vector<MenuTreeNode> &nodes)
{
    QStringList parts;
    for (const MenuTreeNode &n : nodes)
        parts << (n.children.empty() ? n.text : n.text + QLatin1Char('{') + dump(n.children) + QLatin1Char('}'));
    return parts.join(QLatin1Char(','));
}

// a, b, G{c, H{d}}, e
std::vector<MenuTreeNode> sampleMenu()
{
    return {entry(QStringLiteral("a")), entry(QStringLiteral("b")),
            entry(QStringLiteral("G"), {entry(QStringLiteral("c")), entry(QStringLiteral("H"), {entry(QStringLiteral("d"))})}),
            entry(QStringLiteral("e"))};
}

TEST(MenuEditorDrop, SwapsItemsOfOneLevelAndMovesEverythingElse)
{
    const struct
    {
        TreePath source, target;
        const char *after;
        TreePath moved;
    } cases[] = {
        {{0}, {1}, "b,a,G{c,H{d}},e", {1}},                  // two items of one level trade places
        {{0}, {2}, "b,G{c,H{d},a},e", {1, 2}},               // onto a group: its last sub-entry
        {{2, 0}, {3}, "a,b,G{H{d}},e,c", {4}},               // onto an item of another level: end of that level
        {{0}, {2, 1, 0}, "b,G{c,H{d,a}},e", {1, 1, 1}},      // deep into another group
        {{2}, {0}, "a,b,e,G{c,H{d}}", {3}},                  // a group onto an item of its level: to the end
        {{2}, {2}, "a,b,G{c,H{d}},e", {}},                   // onto itself
        {{2}, {2, 1, 0}, "a,b,G{c,H{d}},e", {}},             // into its own sub-entries
    };
    for (const auto &c : cases) {
        MenuEditor editor;
        editor.nodes() = sampleMenu();
        EXPECT_EQ(editor.drop(c.source, c.target), c.moved) << c.after;
        EXPECT_EQ(dump(editor.nodes()), QString::fromLatin1(c.after));
        EXPECT_EQ(editor.modified(), !c.moved.empty()) << c.after;
    }
}

// A move by keyboard and the tree it leaves.
struct StepCase
{
    TreePath path;
    TreeStep step;
    const char *after;
    TreePath moved;
};

// Ctrl with an arrow key moves an entry with its sub-entries: a place up or down, into the group just above
// it, out of its group to right after it.
TEST(MenuEditorMove, StepsUpDownIntoTheGroupAboveAndOutOfTheGroup)
{
    using S = TreeStep;
    const StepCase cases[] = {
        {{1}, S::Up, "b,a,G{c,H{d}},e", {0}},
        {{2}, S::Down, "a,b,e,G{c,H{d}}", {3}},               // a group with all it holds
        {{2, 1}, S::Up, "a,b,G{H{d},c},e", {2, 0}},
        {{3}, S::IntoGroupAbove, "a,b,G{c,H{d},e}", {2, 2}},  // the group's last sub-entry
        {{2, 0}, S::OutOfGroup, "a,b,G{H{d}},c,e", {3}},      // right after its group
        {{2, 1, 0}, S::OutOfGroup, "a,b,G{c,H,d},e", {2, 2}}, // H keeps no sub-entry: an item again
        {{0}, S::Up, "a,b,G{c,H{d}},e", {}},                  // the first of its list
        {{3}, S::Down, "a,b,G{c,H{d}},e", {}},                // the last
        {{1}, S::IntoGroupAbove, "a,b,G{c,H{d}},e", {}},      // an item above, no group
        {{0}, S::IntoGroupAbove, "a,b,G{c,H{d}},e", {}},      // nothing above
        {{1}, S::OutOfGroup, "a,b,G{c,H{d}},e", {}},          // the top level
        {{7}, S::Up, "a,b,G{c,H{d}},e", {}},                  // no such entry
    };
    for (const auto &c : cases) {
        MenuEditor editor;
        editor.nodes() = sampleMenu();
        EXPECT_EQ(editor.move(c.path, c.step), c.moved) << c.after;
        EXPECT_EQ(dump(editor.nodes()), QString::fromLatin1(c.after));
        EXPECT_EQ(editor.modified(), !c.moved.empty()) << c.after;
    }
}

TEST(MenuEditorEdits, AddSubEntryAndRemove)
{
    MenuEditor editor;
    EXPECT_EQ(editor.addEntry({}), TreePath{0}); // the only entry of an empty tree
    EXPECT_TRUE(editor.addEntry({}).empty());    // a non-empty tree needs a selection
    editor.nodes() = sampleMenu();
    EXPECT_EQ(editor.addEntry({2, 0}), (TreePath{2, 2}));
    EXPECT_EQ(editor.addSubEntry({0}), (TreePath{0, 0})); // an item turns into a group
    EXPECT_EQ(dump(editor.nodes()), QStringLiteral("a{nowa pozycja},b,G{c,H{d},nowa pozycja},e"));
    const MenuTreeNode *added = editor.node({0, 0});
    EXPECT_EQ(added->rec.typ, QStringLiteral("script"));
    EXPECT_EQ(added->rec.docs, QStringLiteral("ALL"));
    EXPECT_EQ(added->imageIndex, -1);
    EXPECT_TRUE(editor.remove({2}));
    EXPECT_EQ(dump(editor.nodes()), QStringLiteral("a{nowa pozycja},b,e"));
}

TEST(MenuEditorFiles, SwitchWritesOnlyPendingChangesAndKeepsThemWhenTheWriteFails)
{
    QTemporaryDir tmp;
    const QString dir = tmp.path() + QStringLiteral("/");
    QDir().mkpath(dir + QStringLiteral("data/config/XML"));
    const QByteArray mainMenu = " <GROUP caption=\"Plik\" bitmap=\"-1\" docs=\"ALL\">\r\n"
                                "     <ITEM caption=\"Nowy\" bitmap=\"3\" typ=\"action\" data=\"Plik_Nowy\" hint=\"\" "
                                "docs=\"ALL\" shortcut=\"Ctrl+N\">\r\n</GROUP>\r\n";
    auto write = [&](const QString &name, const QByteArray &bytes) {
        QFile f(dir + QStringLiteral("data/config/XML/") + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    write(QStringLiteral("mainmenu.xml"), mainMenu + "<!-- kept -->\r\n");
    write(QStringLiteral("dirtree.xml"), mainMenu);

    MenuEditor editor;
    QString error;
    ASSERT_TRUE(editor.load(MenuFilePath(dir, 0), 0, error)) << error.toStdString();
    // No change: the file is not rewritten.
    ASSERT_TRUE(editor.switchTo(dir, 1, error));
    QFile kept(dir + QStringLiteral("data/config/XML/mainmenu.xml"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_TRUE(kept.readAll().contains("kept"));

    // A change is written on the switch.
    editor.node({0, 0})->text = QStringLiteral("Nowy plik");
    editor.setModified();
    ASSERT_TRUE(editor.switchTo(dir, 0, error));
    EXPECT_FALSE(editor.modified());
    editor.switchTo(dir, 1, error);
    EXPECT_EQ(editor.nodes()[0].children[0].text, QStringLiteral("Nowy plik"));

    // A failed write keeps the edit and the file.
    editor.node({0, 0})->text = QStringLiteral("Zmiana");
    editor.setModified();
    QFile::remove(dir + QStringLiteral("data/config/XML/dirtree.xml"));
    QDir().mkpath(dir + QStringLiteral("data/config/XML/dirtree.xml")); // a folder where the file was
    EXPECT_FALSE(editor.switchTo(dir, 0, error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("Błąd 1:"))) << error.toStdString();
    EXPECT_EQ(editor.currentEntry(), 1);
    EXPECT_TRUE(editor.modified());
    EXPECT_EQ(editor.node({0, 0})->text, QStringLiteral("Zmiana"));

    // A file marked read-only is named and left as it is.
    QDir(dir + QStringLiteral("data/config/XML/dirtree.xml")).removeRecursively();
    write(QStringLiteral("dirtree.xml"), mainMenu);
    const QString dirtree = dir + QStringLiteral("data/config/XML/dirtree.xml");
    QFile::setPermissions(dirtree, QFileDevice::ReadOwner);
    EXPECT_FALSE(editor.switchTo(dir, 0, error));
    EXPECT_EQ(userText(error), QStringLiteral("Błąd 1:Nie mogę zapisać pliku „%1”: plik jest tylko do odczytu.").arg(dirtree));
    EXPECT_TRUE(editor.modified());
    QFile locked(dirtree);
    ASSERT_TRUE(locked.open(QIODevice::ReadOnly));
    EXPECT_EQ(locked.readAll(), mainMenu);
    QFile::setPermissions(dirtree, QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    // A file that cannot be read is never written from the empty tree.
    QFile::remove(dirtree);
    EXPECT_FALSE(editor.load(MenuFilePath(dir, 3), 3, error));
    EXPECT_FALSE(editor.loaded());
    editor.setModified();
    EXPECT_FALSE(editor.save(error));
    EXPECT_FALSE(QFile::exists(dir + QStringLiteral("data/config/XML/filtry.xml")));
}

TEST(MenuEditorTexts, KindChooserFlagsAndDocs)
{
    // "Wszystkie" and the fourteen kinds from TXT to INI; PYTHON is not offered.
    EXPECT_EQ(DocKindChooserList(), QStringLiteral("Wszystkie\r\nTXT\r\nHTML\r\nCSS\r\nJS\r\nVBS\r\nPAS\r\nCPP\r\n"
                                                   "JAVA\r\nPERL\r\nSQL\r\nPHP\r\nASM\r\nDFM\r\nINI\r\n"));
    const struct
    {
        const char *docs;
        const char *flags;
    } toFlags[] = {
        {"ALL", "100000000000000"},
        {"HTML,CSS,", "001100000000000"},
        {"INI,PYTHON,", "000000000000001"},
        {"html", "000000000000000"}, // the test is case-sensitive
        {"", "000000000000000"},
    };
    for (const auto &c : toFlags)
        EXPECT_EQ(DocKindFlags(QString::fromLatin1(c.docs)), QString::fromLatin1(c.flags)) << c.docs;
    const struct
    {
        const char *flags;
        const char *docs;
    } toDocs[] = {
        {"1111000000000000", "ALL"},
        {"0011", "HTML,CSS,"},
        {"000000000000001111", "INI,"}, // extra flags are ignored
        {"0", ""},
    };
    for (const auto &c : toDocs)
        EXPECT_EQ(DocsFromKindFlags(QString::fromLatin1(c.flags)), QString::fromLatin1(c.docs)) << c.flags;
}

TEST(MenuEditorTexts, ProgramRelativePaths)
{
    const QString prog = QStringLiteral("/opt/Zolvi/");
    const struct
    {
        const char *path;
        const char *stored;
    } cases[] = {
        {"/opt/Zolvi/Data/Skrypty/a.scr", "$Data/Skrypty/a.scr"},
        {"/opt/ZolviX/a.scr", "/opt/ZolviX/a.scr"}, // another folder with the same beginning
        {"/opt/zolvi/a.scr", "/opt/zolvi/a.scr"},   // names are case-sensitive here
        {"/tmp/a.txt", "/tmp/a.txt"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ProgramRelativePath(QString::fromLatin1(c.path), prog), QString::fromLatin1(c.stored)) << c.path;
    EXPECT_EQ(ProgramRelativePath(QStringLiteral("/opt/Zolvi/x"), QStringLiteral("/opt/Zolvi")), QStringLiteral("$x"));
}

ToolbarTreeNode bar(const QString &caption, const QStringList &buttons)
{
    ToolbarTreeNode n;
    n.isToolbar = true;
    n.text = caption;
    n.toolbar.caption = caption;
    for (const QString &b : buttons) {
        ToolbarTreeNode child;
        child.text = b;
        child.button.hint = b;
        n.children.push_back(child);
    }
    return n;
}

QString dump(const std::vector<ToolbarTreeNode> &nodes)
{
    QStringList parts;
    for (const ToolbarTreeNode &n : nodes) {
        QStringList children;
        for (const ToolbarTreeNode &c : n.children)
            children << c.text;
        parts << n.text + QLatin1Char('{') + children.join(QLatin1Char(',')) + QLatin1Char('}');
    }
    return parts.join(QLatin1Char(','));
}

TEST(ToolbarEditorDrop, ButtonsMoveOrSwapToolbarsStay)
{
    const struct
    {
        TreePath source, target;
        const char *after;
    } cases[] = {
        {{0, 0}, {1}, "A{b},B{c,d,a}"},     // onto a toolbar: its last button
        {{0, 0}, {0, 1}, "A{b,a},B{c,d}"},  // a button of its own toolbar: swap
        {{0, 0}, {1, 0}, "A{b},B{c,d,a}"},  // a button of another toolbar: end of that toolbar
        {{0, 0}, {0}, "A{b,a},B{c,d}"},     // onto its own toolbar: to the end
        {{0, 0}, {0, 0}, "A{a,b},B{c,d}"},  // onto itself
        {{1}, {0}, "A{a,b},B{c,d}"},        // a toolbar does not move
    };
    for (const auto &c : cases) {
        ToolbarEditor editor;
        editor.nodes() = {bar(QStringLiteral("A"), {QStringLiteral("a"), QStringLiteral("b")}),
                          bar(QStringLiteral("B"), {QStringLiteral("c"), QStringLiteral("d")})};
        editor.drop(c.source, c.target);
        EXPECT_EQ(dump(editor.nodes()), QString::fromLatin1(c.after));
    }
}

// Ctrl+Up and Ctrl+Down move a button within its toolbar and over its edge into the next toolbar that way;
// toolbars stay, as when dragged.
TEST(ToolbarEditorMove, ButtonsStepWithinAndAcrossToolbars)
{
    using S = TreeStep;
    const StepCase cases[] = {
        {{0, 1}, S::Up, "A{b,a},B{c,d}", {0, 0}},
        {{0, 0}, S::Down, "A{b,a},B{c,d}", {0, 1}},
        {{0, 1}, S::Down, "A{a},B{b,c,d}", {1, 0}},  // from the last place: the first of the toolbar below
        {{1, 0}, S::Up, "A{a,b,c},B{d}", {0, 2}},    // from the first place: the last of the toolbar above
        {{0, 0}, S::Up, "A{a,b},B{c,d}", {}},        // no toolbar above
        {{1, 1}, S::Down, "A{a,b},B{c,d}", {}},      // none below
        {{1}, S::Up, "A{a,b},B{c,d}", {}},           // a toolbar does not move
        {{0, 0}, S::IntoGroupAbove, "A{a,b},B{c,d}", {}},
        {{0, 1}, S::OutOfGroup, "A{a,b},B{c,d}", {}},
    };
    for (const auto &c : cases) {
        ToolbarEditor editor;
        editor.nodes() = {bar(QStringLiteral("A"), {QStringLiteral("a"), QStringLiteral("b")}),
                          bar(QStringLiteral("B"), {QStringLiteral("c"), QStringLiteral("d")})};
        EXPECT_EQ(editor.move(c.path, c.step), c.moved) << c.after;
        EXPECT_EQ(dump(editor.nodes()), QString::fromLatin1(c.after));
    }
}

TEST(ToolbarEditorEdits, AddAndRemoveToolbarsAndButtons)
{
    ToolbarEditor editor;
    editor.nodes() = {bar(QStringLiteral("A"), {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")})};
    EXPECT_TRUE(editor.addButton({}).empty());                        // nothing selected
    EXPECT_EQ(editor.addToolbar(), TreePath{1});                      // also with a button selected
    EXPECT_EQ(editor.addButton({0, 1}), (TreePath{0, 3}));            // a button selected: its toolbar
    EXPECT_EQ(dump(editor.nodes()), QStringLiteral("A{a,b,c,Przycisk},Pasek narzędziowy{}"));
    const ToolbarTreeNode *added = editor.node({1});
    EXPECT_EQ(added->toolbar.place, QStringLiteral("top"));
    EXPECT_EQ(added->toolbar.docs, QStringLiteral("ALL"));
    EXPECT_EQ(editor.node({0, 3})->button.typ, QStringLiteral("action"));
    EXPECT_EQ(editor.node({0, 3})->button.bitmap, -1);
    EXPECT_FALSE(editor.removeToolbar({0, 1}));                       // a button is not a toolbar
    EXPECT_TRUE(editor.removeToolbar({0}));                            // with all four buttons
    EXPECT_EQ(dump(editor.nodes()), QStringLiteral("Pasek narzędziowy{}"));
}

TEST(ToolbarEditorFiles, AButtonBeforeTheFirstToolbarStaysAButton)
{
    FixtureDir dir;
    const QString file = dir.write(QStringLiteral("toolbars.xml"),
                                   {QStringLiteral("     <ITEM hint=\"Sam\" bitmap=\"2\" typ=\"action\" data=\"Plik_Nowy\">"),
                                    QStringLiteral("<GROUP row=\"0\" left=\"0\" top=\"0\" caption=\"Pasek\" place=\"top\">"),
                                    QStringLiteral("     <ITEM hint=\"B\" bitmap=\"1\" typ=\"exec\" data=\"x\">")});
    ToolbarEditor editor;
    editor.load(file);
    EXPECT_TRUE(editor.isButton({0}));
    EXPECT_FALSE(editor.isToolbar({0}));
    editor.save(file);
    editor.load(file);
    ASSERT_EQ(editor.nodes().size(), 2u);
    EXPECT_FALSE(editor.nodes()[0].isToolbar);
    EXPECT_EQ(editor.nodes()[0].button.hint, QStringLiteral("Sam"));
    EXPECT_EQ(dump(editor.nodes()), QStringLiteral("Sam{},Pasek{B}"));
}

// Prompts answered from a queue; texts shown and questions asked are recorded.
struct ScriptedPrompts
{
    std::deque<QString> answers; // "" cancels a prompt; "n" answers a question with "Nie"
    QStringList shown;
    QStringList asked; // the yes/no questions

    SchemePrompts prompts()
    {
        SchemePrompts p;
        p.getText = [this](const QString &, QString &text) {
            const QString a = answers.front();
            answers.pop_front();
            text = a;
            return !a.isEmpty();
        };
        p.showText = [this](const QString &caption, const QString &text) { shown << caption + QLatin1Char('|') + text; };
        p.confirm = [this](const QString &question) {
            asked << question;
            const QString a = answers.front();
            answers.pop_front();
            return a != QLatin1String("n");
        };
        return p;
    }
};

class TagSchemes : public ::testing::Test
{
protected:
    QString file(const QString &name) const { return m_tmp.path() + QStringLiteral("/HTML 4/") + name; }
    QString read(const QString &name) const { return readTextCp1250(file(name)); }

    QTemporaryDir m_tmp;
    ScriptedPrompts m_ask;
    TagSchemeEditor m_ed{m_tmp.path(), m_ask.prompts()};
};

TEST_F(TagSchemes, SchemesTagsParametersAndValuesAreWrittenAtOnce)
{
    m_ask.answers = {QStringLiteral("HTML 4"), QStringLiteral("TABLE"), QStringLiteral("border"),
                     QStringLiteral("Left"), QStringLiteral("left")};
    ASSERT_TRUE(m_ed.addScheme());
    EXPECT_EQ(m_ed.schemes(), QStringList{QStringLiteral("HTML 4")});
    ASSERT_TRUE(m_ed.addTag());
    for (const char *ext : {".par", ".txt", ".htm"})
        EXPECT_TRUE(QFile::exists(file(QStringLiteral("TABLE") + QLatin1String(ext)))) << ext;
    ASSERT_TRUE(m_ed.addParam()); // the first parameter, none selected before
    EXPECT_EQ(read(QStringLiteral("TABLE.par")), QStringLiteral("border\r\n"));
    ASSERT_TRUE(m_ed.addValue());
    EXPECT_FALSE(m_ed.addValue()); // "left" is already there in another case
    EXPECT_EQ(read(QStringLiteral("border.val")), QStringLiteral("Left\r\n"));

    m_ed.saveHtmlDescription(QStringLiteral("<b>tabela</b>"));
    m_ed.chooseScheme(QStringLiteral("HTML 4"));
    m_ed.chooseTag(QStringLiteral("TABLE"));
    EXPECT_EQ(m_ed.params(), QStringList{QStringLiteral("border")});
    EXPECT_EQ(m_ed.htmlDescription(), QStringLiteral("<b>tabela</b>"));
}

TEST_F(TagSchemes, ASharedParameterKeepsItsValuesForTheOtherTags)
{
    m_ask.answers = {QStringLiteral("HTML 4"), QStringLiteral("TD"), QStringLiteral("align"),
                     QStringLiteral("center"), QStringLiteral("TH"), QStringLiteral("align"), QStringLiteral("align"),
                     QStringLiteral("t")};
    m_ed.addScheme();
    m_ed.addTag();
    m_ed.addParam();
    m_ed.addValue();
    m_ed.addTag();
    ASSERT_TRUE(m_ed.addParam()); // TH gets the parameter TD has, with its values
    EXPECT_EQ(m_ed.values(), QStringList{QStringLiteral("center")});
    EXPECT_FALSE(m_ed.addParam()); // a second "align" in TH
    ASSERT_EQ(m_ask.shown.size(), 1);
    EXPECT_TRUE(m_ask.shown[0].endsWith(QStringLiteral("Parametr o tej nazwie już istnieje. Wybierz inną.")));
    ASSERT_TRUE(m_ed.removeParam()); // from TH: TD still lists it
    EXPECT_EQ(read(QStringLiteral("align.val")), QStringLiteral("center\r\n"));
    m_ed.chooseTag(QStringLiteral("TD"));
    m_ed.chooseParam(QStringLiteral("align"));
    EXPECT_EQ(m_ed.values(), QStringList{QStringLiteral("center")});
}

TEST_F(TagSchemes, NamesDescriptionsAndDeletion)
{
    m_ask.answers = {QStringLiteral("HTML 4"), QStringLiteral("HTML 4"), QStringLiteral("../x"), QStringLiteral(".."),
                     QStringLiteral("a/b"), QStringLiteral("x.y"), QStringLiteral("P")};
    m_ed.addScheme();
    EXPECT_FALSE(m_ed.addScheme()); // exists
    EXPECT_FALSE(m_ed.addTag());
    EXPECT_FALSE(m_ed.addTag());
    EXPECT_FALSE(m_ed.addTag());
    ASSERT_EQ(m_ask.shown.size(), 4);
    EXPECT_EQ(m_ask.shown[0], QStringLiteral("Błędna nazwa!|Schemat o tej nazwie już istnieje. Wybierz inną."));
    EXPECT_FALSE(QFile::exists(m_tmp.path() + QStringLiteral("/x.par")));
    ASSERT_TRUE(m_ed.addTag()); // a dot in a tag's name is kept
    m_ed.saveTextDescription(QStringLiteral("opis\nx.y"));
    ASSERT_TRUE(m_ed.addTag());
    EXPECT_EQ(m_ed.textDescription(), QString()); // a new tag shows no stale description
    m_ed.chooseScheme(QStringLiteral("HTML 4"));
    EXPECT_EQ(m_ed.tags(), (QStringList{QStringLiteral("P"), QStringLiteral("x.y")}));
    m_ed.chooseTag(QStringLiteral("x.y"));
    EXPECT_EQ(m_ed.textDescription(), QStringLiteral("opis\nx.y"));
    QFile::remove(file(QStringLiteral("P.txt")));
    m_ed.chooseTag(QStringLiteral("P"));
    EXPECT_EQ(m_ed.textDescription(), QString());

    m_ask.answers = {QStringLiteral("n"), QStringLiteral("t")};
    EXPECT_FALSE(m_ed.removeScheme());
    EXPECT_TRUE(QDir(file(QString())).exists());
    EXPECT_TRUE(m_ed.removeScheme());
    EXPECT_FALSE(QDir(file(QString())).exists());
    m_ed.listSchemes();
    EXPECT_TRUE(m_ed.schemes().isEmpty());
}

// Scheme files are windows-1250: a description with Ω or an emoji is written (with "?") only after
// "Tak"; after "Nie" the file and the description stay as they were.
TEST_F(TagSchemes, DescriptionsWithCharactersOutsideTheCodePageAskFirst)
{
    m_ask.answers = {QStringLiteral("HTML 4"), QStringLiteral("P")};
    m_ed.addScheme();
    ASSERT_TRUE(m_ed.addTag());
    ASSERT_TRUE(m_ed.saveTextDescription(QStringLiteral("akapit")));
    const QString omega = QString::fromUtf8("Ω om"), emoji = QString::fromUtf8("<b>😀</b>");
    struct Case
    {
        bool (TagSchemeEditor::*save)(const QString &);
        const QString &text;
        const char *file;
        QString before;
    } cases[] = {
        {&TagSchemeEditor::saveTextDescription, omega, "P.txt", QStringLiteral("akapit\r\n")},
        {&TagSchemeEditor::saveHtmlDescription, emoji, "P.htm", QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        m_ask.answers = {QStringLiteral("n")};
        EXPECT_FALSE((m_ed.*c.save)(c.text));
        EXPECT_EQ(read(QString::fromLatin1(c.file)), c.before);
        EXPECT_TRUE(m_ask.answers.empty());   // asked
        m_ask.answers = {QStringLiteral("t")};
        EXPECT_TRUE((m_ed.*c.save)(c.text));
        EXPECT_NE(read(QString::fromLatin1(c.file)), c.before);
    }
    EXPECT_EQ(read(QStringLiteral("P.txt")), QStringLiteral("? om\r\n"));
    EXPECT_EQ(read(QStringLiteral("P.htm")), QStringLiteral("<b>?</b>\r\n"));
    EXPECT_EQ(m_ed.textDescription(), omega);
}

class Pages : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_dir = m_tmp.path() + QStringLiteral("/");
        QDir().mkpath(m_dir + QStringLiteral("data/config/XML"));
        QFile menu(m_dir + QStringLiteral("data/config/XML/mainmenu.xml"));
        ASSERT_TRUE(menu.open(QIODevice::WriteOnly));
        menu.write(" <GROUP caption=\"Plik\" bitmap=\"-1\" docs=\"ALL\">\r\n     <ITEM caption=\"Nowy\" "
                   "bitmap=\"-1\" typ=\"action\" data=\"Plik_Nowy\" hint=\"\" docs=\"ALL\" shortcut=\"\">\r\n</GROUP>\r\n");
        menu.close();
        QFile bars(m_dir + QStringLiteral("data/config/XML/toolbars.xml"));
        ASSERT_TRUE(bars.open(QIODevice::WriteOnly));
        bars.write("<GROUP row=\"0\" left=\"0\" top=\"0\" caption=\"Pasek\" place=\"top\">\r\n"
                   "     <ITEM hint=\"Nowy\" bitmap=\"-1\" typ=\"action\" data=\"Plik_Nowy\">\r\n");
    }
    EditorPageResources resources() const { return {m_dir, {}, {QStringLiteral("Plik_Nowy")}}; }
    // G1{a, b}, G2{c, H{d}}, e as the main menu.
    void writeNestedMenu()
    {
        QFile menu(m_dir + QStringLiteral("data/config/XML/mainmenu.xml"));
        ASSERT_TRUE(menu.open(QIODevice::WriteOnly));
        const auto item = [](const char *caption) {
            return QByteArray(" <ITEM caption=\"") + caption
                   + "\" bitmap=\"-1\" typ=\"action\" data=\"Plik_Nowy\" hint=\"\" docs=\"ALL\" shortcut=\"\">\r\n";
        };
        const auto group = [](const char *caption) {
            return QByteArray(" <GROUP caption=\"") + caption + "\" bitmap=\"-1\" docs=\"ALL\">\r\n";
        };
        menu.write(group("G1") + item("a") + item("b") + "</GROUP>\r\n" + group("G2") + item("c") + group("H")
                   + item("d") + "</GROUP>\r\n</GROUP>\r\n" + item("e"));
    }
    // "G1{a,b}+" for a tree, "+" after an open group, "*" after the chosen entry.
    static QString shownTree(QTreeWidget *tree, QTreeWidgetItem *parent = nullptr)
    {
        if (!parent)
            parent = tree->invisibleRootItem();
        QStringList parts;
        for (int i = 0; i < parent->childCount(); ++i) {
            QTreeWidgetItem *node = parent->child(i);
            QString part = node->text(0);
            if (node->childCount() > 0)
                part += QLatin1Char('{') + shownTree(tree, node) + QLatin1Char('}') + (node->isExpanded() ? "+" : "");
            if (node == tree->currentItem() && node->isSelected())
                part += QLatin1Char('*');
            parts << part;
        }
        return parts.join(QLatin1Char(','));
    }

    QTemporaryDir m_tmp;
    QString m_dir;
};

TEST_F(Pages, MenuPageEditsTheSelectedEntryAndKeepsEveryTypedCharacter)
{
    MenuEditorPage page(resources());
    page.tree()->setCurrentItem(page.tree()->topLevelItem(0)->child(0));
    auto *caption = page.findChild<QLineEdit *>(QStringLiteral("KFMenuText"));
    ASSERT_TRUE(caption);
    EXPECT_EQ(caption->text(), QStringLiteral("Nowy"));
    EXPECT_FALSE(page.editor().modified()); // showing an entry changes nothing
    caption->setFocus();
    caption->selectAll();
    caption->insert(QStringLiteral("Nowy \"plik\" <a>"));
    EXPECT_EQ(caption->text(), QStringLiteral("Nowy \"plik\" <a>"));
    caption->insert(QStringLiteral("i"));
    EXPECT_EQ(page.editor().node({0, 0})->text, QStringLiteral("Nowy \"plik\" <a>i"));
    EXPECT_EQ(page.tree()->currentItem()->text(0), page.editor().node({0, 0})->text);
    EXPECT_TRUE(page.editor().modified());
    QString error;
    ASSERT_TRUE(page.writePending(error));
    MenuEditor reread;
    ASSERT_TRUE(reread.load(MenuFilePath(m_dir, 0), 0, error));
    EXPECT_EQ(reread.nodes()[0].children[0].text, page.editor().node({0, 0})->text);
}

TEST_F(Pages, ToolbarPageRenamesNodesAtOnceAndWritesOnlyOnRequest)
{
    ToolbarEditorPage page(resources());
    page.tree()->setCurrentItem(page.tree()->topLevelItem(0));
    auto *caption = page.findChild<QLineEdit *>(QStringLiteral("kfTbCaption"));
    ASSERT_TRUE(caption);
    EXPECT_EQ(caption->text(), QStringLiteral("Pasek"));
    caption->setText(QStringLiteral("Główny"));
    EXPECT_EQ(page.tree()->topLevelItem(0)->text(0), QStringLiteral("Główny"));
    page.tree()->setCurrentItem(page.tree()->topLevelItem(0)->child(0));
    auto *typ = page.findChild<QComboBox *>(QStringLiteral("kfbtTyp"));
    typ->setCurrentText(QStringLiteral("exec"));
    // The file field shows the data the button has until it is edited.
    EXPECT_EQ(page.findChild<QLineEdit *>(QStringLiteral("KFBtDataExec"))->text(), QStringLiteral("Plik_Nowy"));
    EXPECT_FALSE(readTextCp1250(page.fileName()).contains(QStringLiteral("Główny")));
    FileBatch batch;
    page.stage(batch);
    QString failed;
    ASSERT_TRUE(batch.commit(failed));
    ToolbarEditor reread;
    reread.load(page.fileName());
    EXPECT_EQ(reread.nodes()[0].toolbar.caption, QStringLiteral("Główny"));
    EXPECT_EQ(reread.nodes()[0].children[0].button.typ, QStringLiteral("exec"));
    EXPECT_EQ(reread.nodes()[0].children[0].button.data, QStringLiteral("Plik_Nowy"));
}

// The menu tree keeps the groups the user opened through a drop and a removal, and chooses the
// moved entry; with no entry chosen (after "Usuń", or a selection cleared) the fields are empty
// and take no input.
TEST_F(Pages, MenuTreeKeepsItsOpenGroupsAndEmptiesTheFieldsWithNothingChosen)
{
    writeNestedMenu();
    MenuEditorPage page(resources());
    QTreeWidget *tree = page.tree();
    EXPECT_EQ(shownTree(tree), "G1{a,b},G2{c,H{d}},e");
    tree->topLevelItem(0)->setExpanded(true);
    tree->topLevelItem(1)->setExpanded(true);
    tree->topLevelItem(1)->child(1)->setExpanded(true);
    page.dropOn(tree->topLevelItem(0)->child(0), tree->topLevelItem(1)->child(1)); // a into H
    EXPECT_EQ(shownTree(tree), "G1{b}+,G2{c,H{d,a*}+}+,e");
    page.dropOn(tree->topLevelItem(0), tree->topLevelItem(2)); // G1 to the end, after e
    EXPECT_EQ(shownTree(tree), "G2{c,H{d,a}+}+,e,G1{b}+*");

    auto *caption = page.findChild<QLineEdit *>(QStringLiteral("KFMenuText"));
    auto *action = page.findChild<QComboBox *>(QStringLiteral("KFMenuAction"));
    ASSERT_TRUE(caption && action);
    tree->setCurrentItem(tree->topLevelItem(0)->child(1)->child(0)); // d
    EXPECT_EQ(caption->text(), QStringLiteral("d"));
    EXPECT_EQ(action->currentText(), QStringLiteral("Plik_Nowy"));
    page.removeEntry();
    EXPECT_EQ(shownTree(tree), "G2{c,H{a}+}+,e,G1{b}+");
    const auto emptyAndDisabled = [&] {
        for (const char *name : {"KFMenuText", "KFMenuIco", "KFMenuDocs", "RxSpeedButton14", "KFMenuShortcut",
                                 "KFMenuHint", "KFMenuTyp", "KFMenuAction"}) {
            SCOPED_TRACE(name);
            auto *field = page.findChild<QWidget *>(QLatin1String(name));
            ASSERT_TRUE(field);
            EXPECT_FALSE(field->isEnabled());
            if (auto *line = qobject_cast<QLineEdit *>(field)) {
                EXPECT_EQ(line->text(), QString());
            }
            if (auto *box = qobject_cast<QComboBox *>(field)) {
                EXPECT_EQ(box->currentText(), QString());
            }
        }
    };
    emptyAndDisabled();
    tree->setCurrentItem(tree->topLevelItem(1)); // e
    EXPECT_TRUE(caption->isEnabled());
    EXPECT_EQ(caption->text(), QStringLiteral("e"));
    tree->clearSelection();
    emptyAndDisabled();
}

// The toolbar page: with no toolbar or button chosen its fields are empty and take no input.
TEST_F(Pages, ToolbarFieldsAreEmptyWithNothingChosen)
{
    ToolbarEditorPage page(resources());
    QTreeWidget *tree = page.tree();
    auto *place = page.findChild<QComboBox *>(QStringLiteral("kftbPlace"));
    auto *hint = page.findChild<QLineEdit *>(QStringLiteral("kfbtHint"));
    auto *book = page.findChild<QWidget *>(QStringLiteral("nbToolbars"));
    ASSERT_TRUE(place && hint && book);
    tree->setCurrentItem(tree->topLevelItem(0)->child(0));
    EXPECT_EQ(hint->text(), QStringLiteral("Nowy"));
    tree->clearSelection();
    EXPECT_FALSE(book->isEnabled());
    EXPECT_EQ(hint->text(), QString());
    tree->setCurrentItem(tree->topLevelItem(0));
    EXPECT_TRUE(book->isEnabled());
    EXPECT_EQ(place->currentText(), QStringLiteral("top"));
    page.removeToolbar();
    EXPECT_EQ(tree->topLevelItemCount(), 0);
    EXPECT_FALSE(book->isEnabled());
    EXPECT_EQ(place->currentText(), QString());
    for (const char *name : {"kfTbRow", "kftbLeft", "kfTbTop"})
        EXPECT_EQ(page.findChild<QSpinBox *>(QLatin1String(name))->text(), QString()) << name;
    EXPECT_EQ(page.findChild<QLineEdit *>(QStringLiteral("kfTbCaption"))->text(), QString());
}

// "Znaczniki HTML" by keys: a tag and a parameter chosen by key are loaded as by click, and every "-"
// names what it deletes and deletes only that.
TEST(TagSchemePageKeys, KeysLoadAsClicksAndDeletionsNameTheirEntry)
{
    FixtureDir dir;
    ASSERT_TRUE(QDir().mkpath(dir.path(QStringLiteral("HTML 4"))));
    dir.write(QStringLiteral("HTML 4/a.par"), {QStringLiteral("href"), QStringLiteral("title")});
    dir.write(QStringLiteral("HTML 4/abbr.par"), {QStringLiteral("title")});
    dir.write(QStringLiteral("HTML 4/address.par"), {QStringLiteral("lang"), QStringLiteral("class")});
    dir.write(QStringLiteral("HTML 4/address.txt"), {QStringLiteral("adres")});
    dir.write(QStringLiteral("HTML 4/lang.val"), {QStringLiteral("pl"), QStringLiteral("en")});
    ScriptedPrompts ask;
    TagSchemePage page(dir.path(QString()), ask.prompts());
    page.resize(700, 600);
    page.show();
    QApplication::setActiveWindow(&page);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
    const auto list = [&page](const char *name) { return page.findChild<QListWidget *>(QLatin1String(name)); };
    const auto lines = [](const QListWidget *l) {
        QStringList out;
        for (int i = 0; i < l->count(); ++i)
            out << l->item(i)->text();
        return out;
    };
    const auto press = [](QWidget *field, std::initializer_list<Qt::Key> keys) {
        field->setFocus();
        for (Qt::Key key : keys)
            QTest::keyClick(QApplication::focusWidget(), key);
    };
    QListWidget *tags = list("lbKFHTMLTags");
    QListWidget *params = list("lbKFHTMLParams");
    QListWidget *values = list("lbKFHTMLValues");

    press(page.findChild<QComboBox *>(QStringLiteral("cbKFTagSchemes")), {Qt::Key_Down});
    ASSERT_EQ(lines(tags), (QStringList{"a", "abbr", "address"}));
    QTest::mouseClick(tags->viewport(), Qt::LeftButton, {}, tags->visualItemRect(tags->item(0)).center());
    EXPECT_EQ(lines(params), (QStringList{"href", "title"}));
    press(tags, {Qt::Key_Down, Qt::Key_Down});
    EXPECT_EQ(lines(params), (QStringList{"lang", "class"}));
    EXPECT_EQ(page.findChild<QPlainTextEdit *>(QStringLiteral("mmKFHTMLText"))->toPlainText(), "adres");
    press(params, {Qt::Key_End});
    EXPECT_TRUE(lines(values).isEmpty()); // class has no values
    press(params, {Qt::Key_Home});
    EXPECT_EQ(lines(values), (QStringList{"pl", "en"}));
    press(values, {Qt::Key_End});

    const struct
    {
        const char *button;
        const char *answer;
        const char *question;
    } deletions[] = {
        {"RxSpeedButton8", "n", "Czy na pewno usunąć tę wartość „en”?"},
        {"RxSpeedButton6", "n", "Czy na pewno usunąć ten parametr „lang”?"},
        {"RxSpeedButton4", "t", "Czy na pewno usunąć ten znacznik „address”?"},
        {"RxSpeedButton2", "n", "Czy na pewno usunąć ten schemat „HTML 4”?"},
    };
    for (const auto &d : deletions) {
        SCOPED_TRACE(d.button);
        ask.asked.clear();
        ask.answers = {QString::fromLatin1(d.answer)};
        page.findChild<QToolButton *>(QLatin1String(d.button))->click();
        EXPECT_EQ(ask.asked, QStringList(QString::fromUtf8(d.question)));
    }
    EXPECT_EQ(lines(tags), (QStringList{"a", "abbr"}));
    for (const char *gone : {"address.par", "address.txt"})
        EXPECT_FALSE(QFile::exists(dir.path(QStringLiteral("HTML 4/") + QLatin1String(gone)))) << gone;
    EXPECT_EQ(readTextCp1250(dir.path(QStringLiteral("HTML 4/a.par"))), QStringLiteral("href\r\ntitle\r\n"));
    EXPECT_EQ(readTextCp1250(dir.path(QStringLiteral("HTML 4/lang.val"))), QStringLiteral("pl\r\nen\r\n"));
}

// A screen reader reads each tree's column under the tree's name, and that name widens nothing: a tree as
// wide as its names shows them all without scrolling sideways.
TEST_F(Pages, TreeColumnsAreNamedAndNoWiderThanTheirNames)
{
    MenuEditorPage menus(resources());
    ToolbarEditorPage toolbars(resources());
    for (QWidget *page : {static_cast<QWidget *>(&menus), static_cast<QWidget *>(&toolbars)}) {
        auto *tree = page->findChild<PageTree *>();
        ASSERT_TRUE(tree);
        SCOPED_TRACE(tree->accessibleName().toStdString());
        tree->expandAll();
        tree->setFixedWidth(tree->wholeNamesWidth());
        page->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(page));
        EXPECT_EQ(tree->horizontalScrollBar()->maximum(), 0);
        QAccessibleInterface *column = QAccessible::queryAccessibleInterface(tree)->child(0);
        ASSERT_TRUE(column);
        EXPECT_EQ(column->role(), QAccessible::ColumnHeader);
        EXPECT_EQ(column->text(QAccessible::Name), tree->accessibleName());
        page->hide();
    }
}

// Ctrl with the arrow keys moves the chosen entry in the trees of both pages, by real key presses; the
// groups the user opened stay open, the moved entry stays chosen and shown, and the page holds a change.
TEST_F(Pages, CtrlArrowsMoveTheChosenEntryAndKeepTheOpenGroups)
{
    writeNestedMenu();
    MenuEditorPage menus(resources());
    menus.show();
    QTreeWidget *tree = menus.tree();
    tree->topLevelItem(1)->setExpanded(true); // G2
    tree->setCurrentItem(tree->topLevelItem(2)); // e
    auto *caption = menus.findChild<QLineEdit *>(QStringLiteral("KFMenuText"));
    ASSERT_TRUE(caption);
    const struct
    {
        Qt::Key key;
        const char *after;
    } menuCases[] = {
        {Qt::Key_Up, "G1{a,b},e*,G2{c,H{d}}+"},
        {Qt::Key_Right, "G1{a,b,e*}+,G2{c,H{d}}+"}, // into G1, which opens to show it
        {Qt::Key_Up, "G1{a,e*,b}+,G2{c,H{d}}+"},
        {Qt::Key_Left, "G1{a,b}+,e*,G2{c,H{d}}+"},
        {Qt::Key_Down, "G1{a,b}+,G2{c,H{d}}+,e*"},
        {Qt::Key_Down, "G1{a,b}+,G2{c,H{d}}+,e*"},  // already the last
        {Qt::Key_Left, "G1{a,b}+,G2{c,H{d}}+,e*"},  // already at the top level
    };
    for (const auto &c : menuCases) {
        QTest::keyClick(tree, c.key, Qt::ControlModifier);
        EXPECT_EQ(shownTree(tree), QString::fromLatin1(c.after));
        EXPECT_EQ(caption->text(), QStringLiteral("e"));
    }
    EXPECT_TRUE(menus.editor().modified());
    QTest::keyClick(tree, Qt::Key_Up); // the arrow alone still only walks the tree
    EXPECT_EQ(shownTree(tree), QStringLiteral("G1{a,b}+,G2{c,H{d}*}+,e"));

    ToolbarEditorPage toolbars(resources());
    toolbars.show();
    QTreeWidget *bars = toolbars.tree();
    toolbars.addToolbar();
    bars->setCurrentItem(bars->topLevelItem(0)->child(0)); // "Nowy"
    QTest::keyClick(bars, Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(shownTree(bars), QString::fromUtf8("Pasek,Pasek narzędziowy{Nowy*}+"));
    QTest::keyClick(bars, Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(shownTree(bars), QString::fromUtf8("Pasek{Nowy*}+,Pasek narzędziowy"));
}

} // namespace
