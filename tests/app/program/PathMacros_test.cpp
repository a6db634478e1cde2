/*
 * Tests path macros. FormatPath expands a leading "$" into the program folder and a leading
 * {$NAME} macro, matched regardless of case, into its folder. Anything else is left as written.
 * TreeNodePath builds a file path from a tree node and its ancestors. The project folder comes
 * from a provider that TearDown clears.
 */
#include "support/program/TempProgramDir.h"
#include "app/program/PathMacros.h"
#include "app/config/DirListing.h"

#include <QTreeWidgetItem>
#include <memory>

using namespace zolvi;

namespace {

class PathMacrosTest : public TempProgramDir
{
protected:
    void TearDown() override
    {
        // The provider is shared, so it is cleared before another test can see it.
        SetProjectDirProvider(nullptr);
        TempProgramDir::TearDown();
    }
};

TEST_F(PathMacrosTest, FormatPathExpandsOneLeadingMacro)
{
    const QString tmp = GetTempFolder();
    struct Case { const char *in; QString out; };
    // Only a macro at the very start expands; unknown names, an unclosed brace, a space or a "$"
    // further in stay literal. With no provider, {$PRJ} expands to nothing. Expanding twice must
    // equal expanding once.
    const Case cases[] = {
        {"", QString()},
        {"$", dir()},
        {"$x.txt", dir() + "x.txt"},
        {"$Data\\Log\\", dir() + "Data\\Log\\"},
        {"$Data\\$x{$WIN}", dir() + "Data\\$x{$WIN}"},
        {"{$win}", "/usr\\"},
        {"{$Win}a.txt", "/usr\\a.txt"},
        {"{$SYSTEM}x.so", "/usr/lib\\x.so"},
        {"{$wintemp}t.txt", tmp + "t.txt"},
        {"{$PRJ}index.html", "index.html"},
        {"{$PRD}a.zpr", dir() + "Projekty\\a.zpr"},
        {"{$TEMP}tempfile.html", dir() + "Data\\Temp\\tempfile.html"},
        {"{$X}", "{$X}"},
        {"{$FOO}bar", "{$FOO}bar"},
        {"{$abc", "{$abc"},
        {"{$}abc", "{$}abc"},
        {"{ $WIN}a", "{ $WIN}a"},
        {"x{$WIN}", "x{$WIN}"},
        {"C:\\a\\b.txt", "C:\\a\\b.txt"},
        {"abc", "abc"},
    };
    for (const Case &c : cases) {
        const QString in = QString::fromUtf8(c.in);
        EXPECT_EQ(FormatPath(in), c.out) << c.in;
        EXPECT_EQ(FormatPath(FormatPath(in)), c.out) << "twice: " << c.in;
    }
    // The temp folder always ends with a slash, so a file name can follow it directly.
    EXPECT_TRUE(tmp.endsWith('/'));
}

TEST_F(PathMacrosTest, ProjectFolderComesFromTheProvider)
{
    // The provider's text is inserted as given, trailing backslash included.
    SetProjectDirProvider([] { return QStringLiteral("/home/u/strona\\"); });
    EXPECT_EQ(FormatPath("{$prj}index.html"), "/home/u/strona\\index.html");
    SetProjectDirProvider([] { return QString(); });
    EXPECT_EQ(FormatPath("{$PRJ}index.html"), "index.html");
}

TEST_F(PathMacrosTest, TreeNodePathWalksFromTheTopDown)
{
    // The root owns every child item, so all are freed when the unique_ptr goes.
    auto root = std::make_unique<QTreeWidgetItem>(QStringList("Skrypty"));
    auto *sub = new QTreeWidgetItem(root.get(), QStringList("SUB"));
    auto *file = new QTreeWidgetItem(sub, QStringList("a.scr"));
    auto *real = new QTreeWidgetItem(sub, QStringList(QString::fromUtf8("ŹRÓDŁA")));
    // This role's value replaces the display text in the path.
    real->setData(0, RealNameRole, QString::fromUtf8("źródła"));
    auto *inReal = new QTreeWidgetItem(real, QStringList("b.scr"));

    struct Case { const QTreeWidgetItem *node; int skip; QString out; };
    const QString base = dir() + "Pascript\\";
    // skip drops that many top levels, but the node's own name always stays, e.g. the root with
    // skip 1 or 7; a null node gives just the base.
    const Case cases[] = {
        {file, 1, base + "SUB\\a.scr"},
        {file, 0, base + "Skrypty\\SUB\\a.scr"},
        {file, 2, base + "a.scr"},
        {root.get(), 0, base + "Skrypty"},
        {root.get(), 1, base + "Skrypty"},
        {root.get(), 7, base + "Skrypty"},
        {sub, 1, base + "SUB"},
        {inReal, 1, base + QString::fromUtf8("SUB\\źródła\\b.scr")},
        {nullptr, 1, base},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TreeNodePath("$Pascript\\", c.node, c.skip), c.out) << c.skip;
}

} // namespace
