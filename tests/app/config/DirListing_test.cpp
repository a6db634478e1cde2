/*
 * Tests for the directory helpers: folder listings, text file reading, folder trees shown in tree
 * widgets, folder deletion and tree sorting. Each test runs inside a temporary program folder from
 * TempProgramDir, whose writeFile, makeDir, path and readFile create, name and read entries there.
 * The listings are one string with every name ended by CR LF, so an empty folder or a missing one
 * gives an empty string. SetUp creates the QApplication that the tree widgets need, the first time
 * only.
 */
#include "support/program/TempProgramDir.h"
#include "support/FilePermissions.h"
#include "app/program/PathMacros.h"
#include "app/config/DirListing.h"
#include "platform/errors/Errors.h"
#include "platform/desktop/MessageService.h"

#include <QApplication>
#include <unistd.h>

using namespace zolvi;

namespace {

class DirListingTest : public TempProgramDir
{
protected:
    // argc and argv are static because QApplication keeps using them for its lifetime; it is made
    // only when none exists and is never deleted.
    void SetUp() override
    {
        TempProgramDir::SetUp();
        static int argc = 1;
        static char name[] = "test";
        static char *argv[] = {name, nullptr};
        if (!QApplication::instance())
            new QApplication(argc, argv);
    }
    // Node texts of a tree level, children of parent (top level when null).
    static QStringList texts(QTreeWidget &tree, QTreeWidgetItem *parent = nullptr)
    {
        QStringList t;
        // With no parent the top level of the tree is read.
        const int n = parent ? parent->childCount() : tree.topLevelItemCount();
        for (int i = 0; i < n; ++i)
            t.append((parent ? parent->child(i) : tree.topLevelItem(i))->text(0));
        return t;
    }
};

TEST_F(DirListingTest, ListFilesFiltersByExtensionSubstring)
{
    // The hidden file and the file with two dots test the name handling; folder.html below is a
    // folder whose name has a listed extension.
    for (const char *f : {"a.htm", "b.HTML", "c.txt", "noext", "index.old.htm", ".hidden.htm", "x.c"})
        writeFile(QString("web/") + f, "");
    makeDir("web/folder.html");
    struct Case { const char *filter; bool withExt; QString list; };
    // Matching is by substring: htm is inside html, so *.html; lists the .htm files, and c is
    // inside cpp, so *.cpp; lists x.c, while *.HTM lists neither .HTML file nor the folder. *.*
    // lists every file, the one with no extension included. Names sort without regard to case, so
    // b.HTML comes between a.htm and c.txt. Without extensions a name ends at its first dot, so
    // .hidden.htm gives an empty line and index.old.htm gives index.
    const Case cases[] = {
        {"*.html;", true, ".hidden.htm\r\na.htm\r\nb.HTML\r\nindex.old.htm\r\n"},
        {"*.HTM", true, ".hidden.htm\r\na.htm\r\nindex.old.htm\r\n"},
        {"*.*", true, ".hidden.htm\r\na.htm\r\nb.HTML\r\nc.txt\r\nindex.old.htm\r\nnoext\r\nx.c\r\n"},
        {"*.*;", false, "\r\na\r\nb\r\nc\r\nindex\r\nnoext\r\nx\r\n"},
        {"*.cpp;", true, "x.c\r\n"},
        {"*.zpl;", true, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ListFiles(path("web"), c.filter, c.withExt), c.list) << c.filter;
    // A trailing backslash on the folder path gives the same listing.
    EXPECT_EQ(ListFiles(path("web\\"), "*.txt;", true), "c.txt\r\n");
    EXPECT_EQ(ListFiles(path("nowhere"), "*.*", true), "");
}

TEST_F(DirListingTest, ListSubdirectoriesLeavesOutHiddenFoldersAndLinks)
{
    for (const char *d : {"schemes/b", "schemes/A", "schemes/.git"})
        makeDir(d);
    writeFile("schemes/file.txt", "");
    ASSERT_TRUE(QFile::link(path("schemes/b"), path("schemes/link")));
    // Only A and b: the hidden .git folder, the link to b and the plain file are left out.
    EXPECT_EQ(ListSubdirectories(path("schemes")), "A\r\nb\r\n");
    EXPECT_EQ(ListSubdirectories(path("nowhere")), "");
}

TEST_F(DirListingTest, ReadTextFileEndsEveryLineWithCrLf)
{
    // The lines end with CR, LF and CR LF, and the last line has no end; each comes back ended
    // with CR LF.
    writeFile("help.txt", "a\rb\nc\r\n\xbf");
    EXPECT_EQ(ReadTextFile(path("help.txt")), QString::fromUtf8("a\r\nb\r\nc\r\nż\r\n"));
    // A missing file throws EFileError, unlike the listings, which give an empty string.
    EXPECT_THROW(ReadTextFile(path("missing.txt")), EFileError);
}

TEST_F(DirListingTest, FillDirectoryTreePutsSubfoldersFirstAndSkipsHiddenOnes)
{
    for (const char *d : {"root/a/inner", "root/b", "root/.git/objects", "outside/deep"})
        makeDir(d);
    for (const char *f : {"root/x", "root/y.txt", "root/a/f1.txt", "root/a/f2", "root/.git/HEAD"})
        writeFile(f, "");
    // The link points outside root; the tree must not show it.
    ASSERT_TRUE(QFile::link(path("outside"), path("root/linked")));

    QTreeWidget tree;
    auto *parent = new QTreeWidgetItem(&tree, QStringList("Projekt"));
    new QTreeWidgetItem(parent, QStringList("old"));
    // The parent already holds the node old, which stays; true gives the new nodes their state
    // indexes.
    EXPECT_TRUE(FillDirectoryTree(path("root"), "*.txt;", &tree, parent, true));

    // Folder names show upper-cased and come before old, in the order B then A; only y.txt passes
    // the *.txt; filter at this level, and neither .git nor the link appears.
    EXPECT_EQ(texts(tree, parent), QStringList({"B", "A", "old", "y.txt"}));
    QTreeWidgetItem *a = parent->child(1);
    EXPECT_EQ(texts(tree, a), QStringList({"INNER", "f2", "f1.txt"}));
    EXPECT_EQ(TreeNodeStateIndex(a), int(FolderNode));
    EXPECT_EQ(TreeNodeStateIndex(a->child(1)), int(FileNode));
    // The node that was there before filling has no state index.
    EXPECT_EQ(TreeNodeStateIndex(parent->child(2)), -1);
    // The node keeps the folder's real name, a, though it shows A.
    EXPECT_EQ(TreeNodeName(a), "a");

    QTreeWidget top;
    // With false the nodes go to the top level of the tree and get no state index.
    FillDirectoryTree(path("root"), "*.*;", &top, nullptr, false);
    EXPECT_EQ(texts(top), QStringList({"B", "A", "y.txt", "x"}));
    EXPECT_EQ(TreeNodeStateIndex(top.topLevelItem(0)), -1);
}

TEST_F(DirListingTest, PathsFromFolderNodesFindTheRealFolder)
{
    // Mixed and MIXED differ only in case; only Mixed holds a file, so the node with no child must
    // be MIXED.
    makeDir(QString::fromUtf8("Zasoby/źródła"));
    makeDir("Zasoby/Mixed");
    makeDir("Zasoby/MIXED");
    writeFile(QString::fromUtf8("Zasoby/źródła/kod.txt"), "ok");
    writeFile("Zasoby/Mixed/m.txt", "lower");

    QTreeWidget tree;
    auto *root = new QTreeWidgetItem(&tree, QStringList("Zasoby"));
    FillDirectoryTree(path("Zasoby"), "*.*;", &tree, root, true);
    // Upper-casing gives two nodes the same text, MIXED; the real names kept in the nodes tell
    // them apart.
    EXPECT_EQ(texts(tree, root), QStringList({QString::fromUtf8("ŹRÓDŁA"), "MIXED", "MIXED"}));
    for (int i = 0; i < root->childCount(); ++i) {
        QTreeWidgetItem *folder = root->child(i);
        // The node of the real MIXED folder has no child; every other folder node has its one
        // file.
        ASSERT_EQ(folder->childCount(), folder->text(0) == "MIXED" && TreeNodeName(folder) == "MIXED" ? 0 : 1);
        if (folder->childCount()) {
            // The file's path is built from the folder nodes' real names under $Zasoby; it exists
            // only if those names, not the upper-cased texts, were used.
            const QString file = TreeNodePath("$Zasoby\\", folder->child(0), 1);
            EXPECT_TRUE(QFile::exists(nativePath(file))) << file.toStdString();
        }
    }
}

TEST_F(DirListingTest, DeleteDirectoryTreeRemovesEverythingButWhatLinksPointTo)
{
    FakeMessageService messages;
    ScopedMessageService scope(&messages);
    makeDir("proj/sub");
    writeFile("proj/sub/file.txt", "");
    writeFile("proj/.hidden", "");
    makeDir("outside");
    writeFile("outside/keep.txt", "keep");
    // One link points to a folder outside proj and one to nothing; both are removed as links, and
    // keep.txt shows the link was not followed.
    ASSERT_TRUE(QFile::link(path("outside"), path("proj/sub/link")));
    ASSERT_TRUE(QFile::link(path("nothing-here"), path("proj/dangling")));

    DeleteDirectoryTree(path("proj"));
    EXPECT_FALSE(QFileInfo::exists(path("proj")));
    EXPECT_EQ(readFile("outside/keep.txt"), "keep");
    // A full delete shows no message.
    EXPECT_TRUE(messages.shown.isEmpty());

    writeFile("mine.txt", "m");
    // Deleting the program folder itself or the home folder throws EInOutError, and mine.txt
    // inside the program folder is kept.
    EXPECT_THROW(DeleteDirectoryTree(dir()), EInOutError);
    EXPECT_THROW(DeleteDirectoryTree(QDir::homePath()), EInOutError);
    EXPECT_EQ(readFile("mine.txt"), "m");
}

// A delete that partly fails goes on with the rest and ends in one sentence: the folder, the first
// entry that stayed and why.
TEST_F(DirListingTest, UndeletableEntryIsPassedOverAndNamedWithItsReason)
{
    FakeMessageService messages;
    ScopedMessageService scope(&messages);
    makeDir("proj/locked");
    makeDir("proj/a");
    writeFile("proj/locked/f", "");
    writeFile("proj/a/x.txt", "");
    writeFile("proj/z.txt", "");
    // proj and proj/a can be written, proj/locked cannot, so f inside it is the one entry that
    // cannot be deleted.
    const auto open = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther;
    for (const char *folder : {"proj", "proj/a"})
        QFile::setPermissions(path(folder), open | QFile::WriteOwner | QFile::WriteOther);
    QFile::setPermissions(path("proj/locked"), open);
    // The message is what failureAsUser gives for the delete of proj; the write permission of
    // locked is given back after it, so the fixture folder can be removed.
    const QString message = test::failureAsUser(path("proj"), [&] { DeleteDirectoryTree(path("proj")); });
    QFile::setPermissions(path("proj/locked"), open | QFile::WriteOwner);
    EXPECT_EQ(message, QStringLiteral("Katalog „%1” nie został usunięty w całości: nie mogę usunąć „%1/locked/f”: "
                                      "brak uprawnień.").arg(path("proj")));
    // The failure comes back as that one sentence; nothing is shown through the message service.
    EXPECT_EQ(messages.texts(), QStringList());
    // The entries around the locked folder, before and after it, are deleted all the same.
    EXPECT_FALSE(QFile::exists(path("proj/z.txt")));
    EXPECT_FALSE(QFile::exists(path("proj/a")));
    EXPECT_TRUE(QFile::exists(path("proj/locked/f")));
}

TEST_F(DirListingTest, SortTypeSortsEveryLevelOnce)
{
    THETreeView tree;
    auto *b = new QTreeWidgetItem(&tree, QStringList("b"));
    new QTreeWidgetItem(&tree, QStringList("a"));
    for (const char *t : {"z", "y", "x"})
        new QTreeWidgetItem(b, QStringList(t));
    b->setExpanded(true);

    // Text sort orders the top level and the children of b, and b stays expanded.
    tree.SetSortType(THETreeView::stText);
    EXPECT_EQ(texts(tree), QStringList({"a", "b"}));
    EXPECT_EQ(texts(tree, b), QStringList({"x", "y", "z"}));
    EXPECT_TRUE(b->isExpanded());

    new QTreeWidgetItem(&tree, QStringList("0"));
    // Setting text sort again, with 0 added last, leaves the order as it was: the same sort type
    // does not sort anew.
    tree.SetSortType(THETreeView::stText);
    EXPECT_EQ(texts(tree), QStringList({"a", "b", "0"}));

    // By data: only with a compare handler, which nested levels use.
    tree.SetSortType(THETreeView::stNone);
    tree.OnCompare = [](QTreeWidgetItem *l, QTreeWidgetItem *r) { return -QString::compare(l->text(0), r->text(0)); };
    tree.SetSortType(THETreeView::stData);
    EXPECT_EQ(texts(tree, b), QStringList({"z", "y", "x"}));
    // Sorting by data uses the handler on the children of b, in reverse, while the top level is
    // ordered by node text.
    EXPECT_EQ(texts(tree), QStringList({"0", "a", "b"})); // top level by the node texts

    // The value -1 is passed to the compare function as its third argument, so this sort reverses
    // the text order at every level.
    EXPECT_TRUE(tree.CustomSort([](QTreeWidgetItem *l, QTreeWidgetItem *r, qintptr d) {
        return int(d) * QString::compare(l->text(0), r->text(0));
    }, -1));
    EXPECT_EQ(texts(tree), QStringList({"b", "a", "0"}));
    EXPECT_EQ(texts(tree, b), QStringList({"z", "y", "x"}));
}

} // namespace
