/*
 * Tests the snippet tree, the word lists and the add-ons tree against files written into a
 * temporary program folder. SnippetsTest fills a tree from the Zasoby folder as it is built, and
 * its answers helper stands in for the name and confirm questions, recording each in asked.
 * WordListsTest reuses that fixture for the Listy folder. AddonsTreeTest adds three root nodes to
 * a second tree, loads the Pascript folder under the scripts root and runs scripts through a
 * TProgram whose host appends the interpreter's output to a string. Node paths are compared with
 * backslashes after the folder path.
 */
#include "support/documents/FakeHost.h"
#include "support/documents/TestApp.h"

#include "app/toolpages/AddonsTree.h"
#include "app/documents/DocumentKinds.h"
#include "app/program/Program.h"
#include "app/toolpages/Snippets.h"
#include "app/documents/TextFile.h"
#include "app/toolpages/WordLists.h"
#include "app/config/DirListing.h"
#include "platform/text/Cp1250.h"
#include "platform/desktop/MessageService.h"
#include "platform/text/UserText.h"
#include "script/Interpreter.h"

#include <QDir>
#include <QFile>
#include <QAction>
#include <QToolBar>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace zolvi;

namespace {

// Node texts of the whole tree, depth first, children indented by two spaces.
QStringList treeLines(QTreeWidget &tree, QTreeWidgetItem *root = nullptr)
{
    // Depth first, each node before its children; given a root, only the root's descendants are
    // listed, its children at depth 0.
    QStringList lines;
    std::function<void(QTreeWidgetItem *, int)> walk = [&](QTreeWidgetItem *n, int depth) {
        lines << QString(depth * 2, ' ') + n->text(0);
        for (int i = 0; i < n->childCount(); ++i)
            walk(n->child(i), depth + 1);
    };
    if (root)
        for (int i = 0; i < root->childCount(); ++i)
            walk(root->child(i), 0);
    else
        for (int i = 0; i < tree.topLevelItemCount(); ++i)
            walk(tree.topLevelItem(i), 0);
    return lines;
}

QTreeWidgetItem *find(QTreeWidget &tree, const QString &text)
{
    // First exact match anywhere in the tree, or nullptr when there is none, so tests can assert a
    // node exists.
    const auto found = tree.findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.front();
}

class SnippetsTest : public ::testing::Test
{
protected:
    SnippetsTest()
    {
        test::app();
        folder.write("Zasoby/a.txt", "alfa");
        folder.write("Zasoby/Html/strona.html", "<b>x</b>");
        folder.write("Zasoby/Html/Sub/z.txt", "zet");
        // The tree is read from disk once here; files written later appear only after another
        // RefreshSnippets.
        RefreshSnippets(&tree);
    }

    SnippetQuestions answers(QStringList texts, bool confirm = true)
    {
        // The name question pops the next prepared answer and reports a cancel once they run out.
        // texts is a copy captured mutable, so each SnippetQuestions has its own queue, and each
        // question is recorded as caption|default text.
        return {[this, texts](const QString &caption, QString &text) mutable {
                    asked << caption + '|' + text;
                    if (texts.isEmpty())
                        return false;
                    text = texts.takeFirst();
                    return true;
                },
                [this, confirm](const QString &q, const QString &, const QString &) {
                    asked << q;
                    return confirm;
                }};
    }
    bool exists(const QString &relative) const { return QFileInfo::exists(folder.path(relative)); }

    test::ProgramFolder folder;
    test::FakeHost host;
    FakeMessageService messages;
    ScopedMessageService scoped{&messages};
    QTreeWidget tree;
    QStringList asked;
};

TEST_F(SnippetsTest, TreeHoldsFoldersUpperCasedAndPathsUseRealNames)
{
    // Folder names are upper-cased and folders come before files at each level, while
    // SnippetNodePath uses the names as they are on disk.
    EXPECT_EQ(treeLines(tree), (QStringList{"HTML", "  SUB", "    z.txt", "  strona.html", "a.txt"}));
    QTreeWidgetItem *z = find(tree, "z.txt");
    EXPECT_EQ(SnippetNodePath(z), folder.path("Zasoby") + "\\Html\\Sub\\z.txt");
    EXPECT_TRUE(IsSnippetFolder(find(tree, "SUB")));
    // A folder's image is 0 whatever its name.
    EXPECT_EQ(SnippetNodeImage(FolderNode, "x.html"), 0);
    EXPECT_EQ(SnippetNodeImage(FileNode, "strona.html"), 2); // HTML is kind 1
    EXPECT_FALSE(IsSnippetFolder(z));
}

TEST_F(SnippetsTest, InsertPutsTheSnippetAfterTheSelectionAndSelectsTheWhole)
{
    auto *doc = new TTextFile(host, KindTXT, NewDocumentName);
    host.setCurrent(doc);
    doc->SetText("jeden dwa");
    doc->SetSelStart(6);
    doc->SetSelEnd(9);
    // The snippet goes after "dwa", selected at 6..9, and the selection grows to cover both "dwa"
    // and the snippet.
    ASSERT_TRUE(InsertSnippet(find(tree, "z.txt"), doc));
    EXPECT_EQ(doc->GetText(), "jeden dwazet\r\n"); // GetText ends every line
    EXPECT_EQ(doc->GetSelectedText(), "dwazet");
    // A folder node or no document: nothing.
    EXPECT_FALSE(InsertSnippet(find(tree, "SUB"), doc));
    EXPECT_FALSE(InsertSnippet(find(tree, "a.txt"), nullptr));
    EXPECT_EQ(doc->GetText(), "jeden dwazet\r\n"); // GetText ends every line
}

TEST_F(SnippetsTest, PreviewShowsHtmlFilesRenderedAndOtherFilesAsText)
{
    QStringList shown;
    auto html = [&](const QString &p) { shown << "html:" + p; };
    auto text = [&](const QString &t) { shown << "text:" + t; };
    PreviewSnippet(find(tree, "strona.html"), html, text);
    PreviewSnippet(find(tree, "a.txt"), html, text);
    // A folder node previews nothing, so only two calls are recorded.
    PreviewSnippet(find(tree, "HTML"), html, text);
    EXPECT_EQ(shown, (QStringList{"html:" + folder.path("Zasoby") + "\\Html\\strona.html", "text:alfa"}));
}

TEST_F(SnippetsTest, PopupCommandsChangeDiskAndTree)
{
    // "Nowy katalog" with nothing selected: one question, a folder at the top.
    QTreeWidgetItem *top = NewSnippetFolder(&tree, nullptr, answers({"Nowe"}));
    ASSERT_TRUE(top);
    EXPECT_EQ(asked, (QStringList{QString::fromUtf8("Podaj nazwę katalogu:|Nowy katalog")}));
    EXPECT_TRUE(QFileInfo(folder.path("Zasoby/Nowe")).isDir());
    EXPECT_EQ(tree.topLevelItem(tree.topLevelItemCount() - 1), top);
    EXPECT_EQ(top->text(0), "NOWE");
    // Cancelled: nothing.
    EXPECT_FALSE(NewSnippetFolder(&tree, find(tree, "a.txt"), answers({})));
    // An existing name: nothing added.
    EXPECT_FALSE(NewSnippetFolder(&tree, nullptr, answers({"Html"})));
    // "Nowy snippet" with a file selected: an empty file beside it, its node its last sibling.
    QTreeWidgetItem *beside = NewSnippetFile(find(tree, "z.txt"), answers({"nowy"}));
    ASSERT_TRUE(beside);
    EXPECT_EQ(folder.read("Zasoby/Html/Sub/nowy"), QByteArray());
    EXPECT_EQ(beside->parent(), find(tree, "SUB"));
    // "Nowy podkatalog" only on folders.
    EXPECT_FALSE(NewSnippetSubfolder(find(tree, "a.txt"), answers({"x"})));
    ASSERT_TRUE(NewSnippetSubfolder(find(tree, "SUB"), answers({"Dalej"})));
    EXPECT_TRUE(QFileInfo(folder.path("Zasoby/Html/Sub/Dalej")).isDir());
    // "Usuń" on a folder removes it with everything in it; "Nie" keeps a file.
    EXPECT_FALSE(DeleteSnippet(find(tree, "a.txt"), answers({}, false)));
    EXPECT_TRUE(exists("Zasoby/a.txt"));
    EXPECT_TRUE(DeleteSnippet(find(tree, "HTML"), answers({})));
    EXPECT_FALSE(exists("Zasoby/Html"));
    // NOWE stays after a.txt, where it was appended, so the tree is not resorted.
    EXPECT_EQ(treeLines(tree), (QStringList{"a.txt", "NOWE"}));
}

TEST_F(SnippetsTest, NewSnippetWithAnExistingNameAsksBeforeEmptyingIt)
{
    const QStringList before = treeLines(tree);
    const struct
    {
        bool confirm;
        QByteArray content;
    } cases[] = {{false, "alfa"}, {true, ""}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.confirm);
        asked.clear();
        // This call is refused before any confirm question and records only its name question; the
        // next call records a name and a confirm question, three in all.
        QTreeWidgetItem *node = NewSnippetFile(find(tree, "HTML"), answers({"../a.txt"}));
        EXPECT_FALSE(node); // a name leaving its folder is still refused, without the question
        node = NewSnippetFile(find(tree, "a.txt"), answers({"a.txt"}, c.confirm));
        ASSERT_EQ(asked.size(), 3);
        EXPECT_EQ(asked[2], QString::fromUtf8("Snippet \"a.txt\" już istnieje. Zastąpić go pustym plikiem?"));
        // Confirming returns the existing node and empties the file; declining returns nullptr and
        // keeps alfa.
        EXPECT_EQ(node == find(tree, "a.txt"), c.confirm);
        EXPECT_EQ(folder.read("Zasoby/a.txt"), c.content);
        EXPECT_EQ(treeLines(tree), before); // no second node
    }
}

// A typed name never leaves its folder: each of the three commands refuses it with a message and
// makes nothing, on disk or in the tree.
TEST_F(SnippetsTest, TypedNamesThatWouldLeaveTheirFolderAreRefused)
{
    folder.write("Listy/lista.txt", "x");
    const QStringList before = treeLines(tree);
    // Names with a path separator, a parent step, a lone dot or nothing at all; the Listy file
    // shows that no command reached a sibling folder.
    const char *names[] = {"t/../../Listy", "../../escape.txt", "..", ".", "", "a\\b"};
    for (const char *name : names) {
        SCOPED_TRACE(name);
        messages.shown.clear();
        EXPECT_FALSE(NewSnippetFolder(&tree, nullptr, answers({QString::fromUtf8(name)})));
        EXPECT_FALSE(NewSnippetSubfolder(find(tree, "SUB"), answers({QString::fromUtf8(name)})));
        EXPECT_FALSE(NewSnippetFile(find(tree, "a.txt"), answers({QString::fromUtf8(name)})));
        // Each of the three commands shows one message, and the first is checked for its wording.
        ASSERT_EQ(messages.shown.size(), 3);
        EXPECT_TRUE(messages.shown[0].text.startsWith(QString::fromUtf8("Niedozwolona nazwa")));
    }
    EXPECT_EQ(treeLines(tree), before);
    EXPECT_FALSE(exists("escape.txt"));
    EXPECT_FALSE(exists("Zasoby/t"));
    EXPECT_TRUE(exists("Listy/lista.txt"));
}

TEST_F(SnippetsTest, DragAndDropMovesOnDiskAndInTheTree)
{
    // A file onto a folder: into the folder, the folder's last child.
    ASSERT_TRUE(MoveSnippet(&tree, find(tree, "a.txt"), find(tree, "SUB")));
    EXPECT_TRUE(exists("Zasoby/Html/Sub/a.txt"));
    EXPECT_FALSE(exists("Zasoby/a.txt"));
    EXPECT_EQ(treeLines(tree), (QStringList{"HTML", "  SUB", "    z.txt", "    a.txt", "  strona.html"}));
    // A folder onto a file: beside the file, its first sibling.
    folder.write("Zasoby/Inny/i.txt", "i");
    RefreshSnippets(&tree);
    // A folder dropped on a file moves into the file's folder and becomes its first child, ahead
    // of the files.
    ASSERT_TRUE(MoveSnippet(&tree, find(tree, "INNY"), find(tree, "strona.html")));
    EXPECT_TRUE(exists("Zasoby/Html/Inny/i.txt"));
    EXPECT_EQ(find(tree, "HTML")->child(0), find(tree, "INNY"));
    EXPECT_TRUE(messages.shown.isEmpty());
    // A folder onto itself fails, with both paths, and the tree stays.
    const QStringList before = treeLines(tree);
    QTreeWidgetItem *sub = find(tree, "SUB");
    // Moving a folder into itself fails with one message naming the source and the target inside
    // it, and the tree stays as it was.
    EXPECT_FALSE(MoveSnippet(&tree, sub, sub));
    ASSERT_EQ(messages.shown.size(), 1);
    const QString path = SnippetNodePath(sub);
    EXPECT_EQ(messages.shown[0].text,
              QString::fromUtf8("Błąd. Nie mogę skopiować::") + shownPath(path) + " ->" + shownPath(path + "\\Sub"));
    EXPECT_EQ(treeLines(tree), before);
}

class WordListsTest : public SnippetsTest
{
};

TEST_F(WordListsTest, ChooserListsTheFolderAndLoadsWindows1250Lines)
{
    folder.write("Listy/polskie.txt", Cp1250::encode(QString::fromUtf8("zażółć\r\ngęślą\r\njaźń")));
    folder.write("Listy/b.lst", "b");
    // Entry 0 is the file chooser, followed by the files of the Listy folder.
    EXPECT_EQ(WordListChoices(), (QStringList{"Z pliku...", "b.lst", "polskie.txt"}));
    QStringList lines{"stare"};
    auto cancel = [](const QString &, QStringList &) { return false; };
    // Entry 0 with a cancelled chooser, or index -1, returns false and leaves the lines as they
    // were.
    EXPECT_FALSE(ChooseWordList(0, "Z pliku...", cancel, lines));
    EXPECT_EQ(lines, QStringList{"stare"});
    EXPECT_FALSE(ChooseWordList(-1, "", cancel, lines));
    ASSERT_TRUE(ChooseWordList(2, "polskie.txt", cancel, lines));
    // The Windows-1250 bytes come back as Polish letters, split at CR LF.
    EXPECT_EQ(lines, QString::fromUtf8("zażółć|gęślą|jaźń").split('|'));
    QString basedir;
    auto pick = [&](const QString &dir, QStringList &files) {
        basedir = dir;
        files = QStringList{folder.path("Listy/b.lst")};
        return true;
    };
    ASSERT_TRUE(ChooseWordList(0, "Z pliku...", pick, lines));
    EXPECT_EQ(lines, QStringList{"b"});
    // The chooser opens in the Listy folder, given with a trailing backslash, and the picked
    // file's lines replace the list.
    EXPECT_EQ(basedir, folder.path("Listy") + "\\");

    auto *doc = new TTextFile(host, KindTXT, NewDocumentName);
    doc->SetText("ab");
    doc->SetSelStart(1);
    doc->SetSelEnd(2);
    // Unlike a snippet, a word list line replaces the selected "b" and is left selected.
    ASSERT_TRUE(InsertWordListLine(doc, QString::fromUtf8("gęślą")));
    EXPECT_EQ(doc->GetText(), QString::fromUtf8("agęślą\r\n"));
    EXPECT_EQ(doc->GetSelectedText(), QString::fromUtf8("gęślą"));
    EXPECT_FALSE(InsertWordListLine(nullptr, "x"));
}

// The program object's host with a real interpreter; other members unused.
class ScriptHost : public ProgramHost
{
public:
    // Everything the interpreter writes is appended to output, so script runs can be checked by
    // their text.
    ScriptHost() { script.onWrite = [this](const QString &t) { output += t; }; }
    Interpreter script;
    QString output;
    QString programDir() const override { return {}; }
    qint32 applicationHandle() const override { return 1; }
    Interpreter *interpreter() override { return &script; }
    QStringList actionNames() const override { return {}; }
    void executeAction(int) override {}
    QStringList listItems(const QString &) const override { return {}; }
    QString controlText(const QString &) const override { return {}; }
    void setControlText(const QString &, const QString &) override {}
    void setControlHtml(const QString &, const QString &) override {}
    void loadControlFile(const QString &, const QString &) override {}
    void navigateBrowser(const QString &) override {}
    void showPage(const QString &, const QString &) override {}
    void focusControl(const QString &) override {}
    void focusCurrentDocument() override {}
    void bringToFront() override {}
};

class AddonsTreeTest : public SnippetsTest
{
protected:
    AddonsTreeTest()
    {
        for (const char *text : {"Paski narzędziowe", "Wtyczki", "Skrypty"})
            new QTreeWidgetItem(&plugins, {QString::fromUtf8(text)});
        // The braces assign the three roots to AddonsRoots's members in declaration order,
        // matching the order the nodes were made.
        roots = {plugins.topLevelItem(0), plugins.topLevelItem(1), plugins.topLevelItem(2)};
        folder.write("Pascript/top.scr", "begin Write('top'); end.");
        folder.write("Pascript/Sub/inner.scr", "begin Write('inner'); end.");
        ReloadUserScripts(&plugins, roots.scripts);
    }
    QTreeWidget plugins;
    AddonsRoots roots;
    ScriptHost scriptHost;
    // Declared after scriptHost, so the program is built on a host that already exists and is
    // destroyed before it.
    TProgram program{scriptHost};
};

TEST_F(AddonsTreeTest, DoubleClickRunsUserScriptsOnly)
{
    EXPECT_EQ(treeLines(plugins, roots.scripts), (QStringList{"SUB", "  inner.scr", "top.scr"}));
    EXPECT_EQ(UserScriptPath(find(plugins, "inner.scr")), folder.path("Pascript") + "\\Sub\\inner.scr");
    struct Case { const char *node; bool runs; const char *output; };
    // Root and folder nodes do not run; output is never cleared, so the second script's text
    // follows the first's.
    const Case cases[] = {{"Skrypty", false, ""}, {"SUB", false, ""}, {"inner.scr", true, "inner"}, {"top.scr", true, "innertop"}};
    for (const Case &c : cases) {
        EXPECT_EQ(AddonsTreeDblClick(roots, find(plugins, c.node), program), c.runs) << c.node;
        EXPECT_EQ(scriptHost.output, c.output) << c.node;
    }
    // Script nodes and the plugins root both give popup 0.
    EXPECT_EQ(AddonsPopupFor(roots, find(plugins, "inner.scr")), 0);
    EXPECT_EQ(AddonsPopupFor(roots, roots.plugins), 0);
}

TEST_F(AddonsTreeTest, ToolbarNodesClickButtonsAndToggleVisibility)
{
    QToolBar bar;
    bar.show();
    QAction *button = bar.addAction("b");
    int clicks = 0;
    QObject::connect(button, &QAction::triggered, [&] { ++clicks; });
    // As the toolbar loader makes them: the object under Qt::UserRole, the image under UserRole + 1.
    auto node = [](QTreeWidgetItem *parent, QObject *object, int image) {
        auto *n = new QTreeWidgetItem(parent, {"x"});
        n->setData(0, Qt::UserRole, QVariant::fromValue(object));
        n->setData(0, Qt::UserRole + 1, image);
        return n;
    };
    QTreeWidgetItem *barNode = node(roots.toolbars, &bar, ToolbarImage);
    QTreeWidgetItem *buttonNode = node(barNode, button, ButtonImage);
    // Double clicks on the toolbar node or the toolbars root do nothing; on a button node they
    // trigger its action once.
    EXPECT_FALSE(AddonsTreeDblClick(roots, barNode, program));
    EXPECT_FALSE(AddonsTreeDblClick(roots, roots.toolbars, program));
    EXPECT_TRUE(AddonsTreeDblClick(roots, buttonNode, program));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(AddonsPopupFor(roots, buttonNode), 2);
    struct Step { QTreeWidgetItem *node; bool barVisible; bool buttonVisible; };
    // Each toggle flips the visibility of the node's own object only: twice on the button, then
    // twice on the bar.
    const Step steps[] = {{buttonNode, true, false}, {buttonNode, true, true}, {barNode, false, true}, {barNode, true, true}};
    for (const Step &s : steps) {
        EXPECT_TRUE(ToggleToolbarNode(roots, s.node));
        EXPECT_EQ(!bar.isHidden(), s.barVisible);
        EXPECT_EQ(button->isVisible(), s.buttonVisible);
    }
    // The toolbars root itself is not toggled.
    EXPECT_FALSE(ToggleToolbarNode(roots, roots.toolbars));
}

TEST_F(AddonsTreeTest, ReloadShowsScriptsAddedOnDisk)
{
    folder.write("Pascript/added.scr", "begin end.");
    // Reloading keeps one node per file and puts added.scr after top.scr, so the listing is not
    // sorted by name.
    ReloadUserScripts(&plugins, roots.scripts);
    EXPECT_EQ(treeLines(plugins, roots.scripts), (QStringList{"SUB", "  inner.scr", "top.scr", "added.scr"}));
}

TEST_F(AddonsTreeTest, PluginNodeRunsThroughThePluginHost)
{
    const QString record = folder.path("record.txt");
    // The record file named here is read back below to see which of the stub plugin's entry points
    // ran.
    qputenv("ZOLVI_STUB_RECORD", record.toLocal8Bit());
    QDir().mkpath(folder.path("Wtyczki"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZOLVI_STUB_DIR "/Alpha.zpl"), folder.path("Wtyczki/Alpha.zpl")));
    auto *node = new QTreeWidgetItem(roots.plugins, {"Alpha.zpl"});
    EXPECT_EQ(AddonsPopupFor(roots, node), 1);
    EXPECT_TRUE(RunPluginNode(node));
    PluginNodeInfo(node, program);
    const QString calls = QString::fromLocal8Bit(folder.read("record.txt"));
    EXPECT_TRUE(calls.contains("Run")) << calls.toStdString();
    EXPECT_TRUE(calls.contains("Info")) << calls.toStdString();
    // A missing library is reported, not run.
    auto *missing = new QTreeWidgetItem(roots.plugins, {"Brak.zpl"});
    // A node whose library file is absent is not run, and a message is shown instead.
    EXPECT_FALSE(RunPluginNode(missing));
    EXPECT_FALSE(messages.shown.isEmpty());
    qunsetenv("ZOLVI_STUB_RECORD");
}

} // namespace
