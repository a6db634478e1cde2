// Menu files: the parameter rule, the main window's reader and the dialog's reader and writer.
#include "support/config/ConfigTestSupport.h"

#include "app/plugins/PlugRec.h"
#include "app/config/MenuFiles.h"
#include "platform/errors/Errors.h"
#include "platform/files/PathLayer.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPointer>
#include <QCoreApplication>
#include <QEvent>
#include <gtest/gtest.h>

using namespace zolvi;
using zolvi::test::dumpMenu;
using zolvi::test::FixtureDir;

namespace {

// GetParamValue drops the first and last character of whatever follows the first "=", quoted or
// not. For example, in "bitmap=123" the text after "=" is "123", and trimming both ends leaves
// "2". A quoted value loses exactly its quotes.
TEST(GetParamValue, TakesTheValueOutOfOneRawParameter)
{
    const struct
    {
        const char *param;
        const char *value;
    } cases[] = {
        {"caption=\"Plik\"", "Plik"},
        {"caption='Plik'", "Plik"},
        {"bitmap=12", ""},            // unquoted: loses its first and last character
        {"bitmap=123", "2"},
        {"hint=\"caption=x\"", "caption=x"},
        {"data=\"a=b\"", "a=b"},      // only the first "=" counts
        {"caption=\"\"", ""},
    };
    // Each failure message carries the raw parameter, so a broken case can be found in the output.
    for (const auto &c : cases)
        EXPECT_EQ(GetParamValue(QString::fromUtf8(c.param)), QString::fromUtf8(c.value)) << c.param;
}

// MatchParamKey returns the index in keys of the first listed key that appears anywhere in the
// text, even inside a quoted value. "hint=\"caption=x\"" contains "caption", so the result is 0,
// not 1. If no key appears, the result is -1.
TEST(GetParamValue, FirstListedKeyThatOccursWins)
{
    const QStringList keys = {"caption", "hint", "docs"};
    EXPECT_EQ(MatchParamKey("hint=\"caption=x\"", keys), 0);
    EXPECT_EQ(MatchParamKey("hint=\"x\"", keys), 1);
    EXPECT_EQ(MatchParamKey("Caption=\"x\"", keys), -1); // keys compare with case
    EXPECT_EQ(MatchParamKey("other=\"x\"", keys), -1);
}

// Each test gets its own directory, a menu bar to fill, and a target. The target's icon lookup
// answers index 5 differently from every other index, and its run callback records each object it
// is handed.
struct MenuReader : ::testing::Test
{
    FixtureDir dir;
    QMenuBar bar;
    QList<QObject *> clicked;
    // The first callback maps a bitmap index to an icon. The second receives the triggered item,
    // so clicks can be counted and compared.
    MenuCommandTarget target{[](int i) { return i == 5 ? QIcon(QStringLiteral(":/none")) : QIcon(); },
                             [this](QObject *o) { clicked << o; }};

    // Every call overwrites the same m.xml and reloads it into the same bar. It returns the
    // textual dump, in which an entry is caption[typ:data:docs], a group is caption{...} and "-"
    // marks a dash entry.
    QString load(const QStringList &lines)
    {
        LoadMenuFromXML(dir.write("m.xml", lines), &bar, target);
        return dumpMenu(&bar);
    }
};

// Trace of the dump: <VIEW>, <ITEMS> and loose text add nothing. A bare <ITEM>, an item captioned
// "-" and a caption-less item at the end each appear as "-". A lowercase <item> is still read as
// an entry.
TEST_F(MenuReader, BuildsItemsGroupsAndSeparators)
{
    const QString dump = load({
        "<VIEW>",
        "<ITEM caption=\"Zapisz\" typ=\"action\" data=\"Plik_Zapisz\">",
        " <GROUP caption=\"Plik\" docs=\"ALL\">",
        "     <ITEM caption=\"Nowy\" typ=\"action\" data=\"Plik_Nowy\" docs=\"HTML;CSS\">",
        "     <ITEM>",
        "     <GROUP caption=\"Wewn\">",
        "          <item caption=\"a\" typ=\"exec\" data=\"$x.txt\">",
        "     </GROUP>",
        "     <ITEMS caption=\"ignored\">",
        "     <ITEM caption=\"-\">",
        " </GROUP>",
        "text between tags",
        "<ITEM hint=\"caption=x\">",
    });
    // Attributes are found by name: a hint holding "caption=" stays a hint.
    EXPECT_EQ(dump, "Zapisz[action:Plik_Zapisz:],Plik{Nowy[action:Plik_Nowy:HTML;CSS],-,Wewn{a[exec:$x.txt:]},-},-");
    // The trailing caption-less entry keeps its hint even though it is shown as "-".
    EXPECT_EQ(bar.actions().last()->property("hint").toString(), QStringLiteral("caption=x"));
    QAction *first = bar.actions().at(0);
    // A plain item reports help context -1 and is not marked as a toolbar button.
    EXPECT_EQ(helpContext(first), -1);
    EXPECT_FALSE(isToolbarButton(first));
    QAction *group = bar.actions().at(1);
    // The group's action carries its own record, so the docs of a GROUP tag are kept on the
    // submenu action.
    ASSERT_NE(plugRec(group), nullptr);
    EXPECT_EQ(plugRec(group)->docs, "ALL");
    EXPECT_EQ(helpContext(group), 0); // groups keep help context 0
}

// Covers parsing of shortcut and bitmap values for items and groups.
TEST_F(MenuReader, ShortcutsAndIcons)
{
    load({
        "<ITEM caption=\"a\" shortcut=\"Ctrl+S\" bitmap=\"5\">",
        "<ITEM caption=\"b\" shortcut=\"nonsense\" bitmap=\"-1\">",
        "<GROUP caption=\"g\" shortcut=\"F3\">",
        "</GROUP>",
    });
    // Index 5 is stored as the imageIndex property, and the item's record holds the same key
    // sequence as the action.
    QAction *a = bar.actions().at(0);
    EXPECT_EQ(a->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    EXPECT_EQ(plugRec(a)->shortcut, a->shortcut());
    EXPECT_EQ(a->property("imageIndex").toInt(), 5);
    QAction *b = bar.actions().at(1);
    // An unparsable shortcut yields an empty sequence rather than an error.
    EXPECT_TRUE(b->shortcut().isEmpty());
    // Bitmap -1 gives no icon, because the fixture's lookup returns a null icon for anything but
    // 5.
    EXPECT_TRUE(b->icon().isNull());
    QAction *g = bar.actions().at(2);
    EXPECT_EQ(g->shortcut(), QKeySequence(Qt::Key_F3));
    EXPECT_TRUE(plugRec(g)->shortcut.isEmpty()); // a group's record keeps no shortcut
}

// RefreshItemIcons looks up each entry's stored bitmap index again with the new lookup. The group
// (index 1) gets the null icon, "a" (index 2) gets red, and "b" has no index and stays null.
TEST_F(MenuReader, IconsFollowANewIconList)
{
    load({"<GROUP caption=\"g\" bitmap=\"1\">", "<ITEM caption=\"a\" bitmap=\"2\">", "<ITEM caption=\"b\">", "</GROUP>"});
    QPixmap red(16, 16);
    red.fill(Qt::red);
    RefreshItemIcons(&bar, [&](int i) { return i == 2 ? QIcon(red) : QIcon(); });
    QMenu *g = bar.actions().at(0)->menu();
    EXPECT_TRUE(g->menuAction()->icon().isNull());
    // Sampling one pixel confirms that the icon really comes from the red pixmap.
    EXPECT_EQ(g->actions().at(0)->icon().pixmap(16, 16).toImage().pixel(3, 3), QColor(Qt::red).rgb());
    EXPECT_TRUE(g->actions().at(1)->icon().isNull());
}

// Triggering an item passes that exact action to the run callback, once.
TEST_F(MenuReader, ClickReachesTheDispatcherWithTheItem)
{
    load({"<GROUP caption=\"g\">", "<ITEM caption=\"a\" typ=\"action\" data=\"X\">", "</GROUP>"});
    QAction *item = bar.actions().at(0)->menu()->actions().at(0);
    item->trigger();
    ASSERT_EQ(clicked.size(), 1);
    EXPECT_EQ(clicked.at(0), item);
}

// A </GROUP> with no open group is dropped, both before and after "a", so both items stay at the
// top level.
TEST_F(MenuReader, StrayClosingGroupIsIgnored)
{
    EXPECT_EQ(load({"</GROUP>", "<ITEM caption=\"a\">", "</GROUP>", "<ITEM caption=\"b\">"}), "a[::],b[::]");
}

// A file is read whole before the running menu goes: a bad value or a missing file leaves it as it was.
TEST_F(MenuReader, AFileThatCannotBeReadWholeLeavesTheMenuAsItWas)
{
    // A good menu is loaded first so that its survival can be checked after the failed reads.
    ASSERT_EQ(load({"<GROUP caption=\"g\">", "<ITEM caption=\"stary\">", "</GROUP>", "<ITEM caption=\"s\">"}),
              "g{stary[::]},s[::]");
    // This file has an unclosed group and a non-numeric bitmap. The conversion error is what gets
    // thrown.
    const QString bad = dir.write("zly.xml", {"<ITEM caption=\"a\">", "<GROUP caption=\"h\">",
                                              "<ITEM caption=\"b\" bitmap=\"x\">", "<ITEM caption=\"c\">"});
    EXPECT_THROW(LoadMenuFromXML(bad, &bar, target), EConvertError);
    EXPECT_THROW(LoadMenuFromXML(dir.path("brak.xml"), &bar, target), EFileError);
    // Deferred deletes are flushed so that anything a failed read scheduled for removal is really
    // gone before the dump.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(dumpMenu(&bar), "g{stary[::]},s[::]");
    // Only one action is a direct child of the bar, so the failed reads left no extra actions
    // parented to it.
    EXPECT_EQ(bar.findChildren<QAction *>(QString(), Qt::FindDirectChildrenOnly).size(), 1);
}

// A menu file cut part-way cannot be read: both readers refuse it with a message that names the file
// and what is missing, and the running menu stays as it was.
TEST_F(MenuReader, AFileCutPartWayCannotBeRead)
{
    // The shipped main menu uses CR LF line ends, which is why lines are found by searching for
    // "\r\n".
    const QByteArray whole = readFileBytes(zolvi::test::defaultDataDir() + "Data/config/XML/mainmenu.xml");
    // The group tag is matched without its closing ">", so cutting right after it leaves the tag
    // open.
    const QByteArray edycja = " <GROUP caption=\"&amp;Edycja\"";
    const qsizetype group = whole.indexOf(edycja);
    ASSERT_GT(group, 0);
    // firstItem is the start of the line after the group tag and secondItem the start of the line
    // after that. Each is found by skipping past the next CR LF.
    const qsizetype firstItem = whole.indexOf("\r\n", group) + 2;
    const qsizetype secondItem = whole.indexOf("\r\n", firstItem) + 2;
    // Worked cut: secondItem + 28 covers five spaces, <ITEM caption=" (15 bytes) and &amp;Pow (8
    // bytes), ending inside the caption's value. The "group - 2" case drops the CR LF before the
    // Edycja line, so the file ends straight after the previous </GROUP>.
    const struct
    {
        const char *what;
        QByteArray bytes;
        const char *fault; // after "Plik „<file>” jest niepełny: " or "Plik „<file>”: "
    } cases[] = {
        {"inside the group tag", whole.left(group + edycja.size()),
         "znacznik „<GROUP caption=\"&amp;Edycja\"” nie ma zamykającego „>”."},
        {"right after the group tag's \"<\"", whole.left(group + 2), "znacznik „<” nie ma zamykającego „>”."},
        {"inside an item's value", whole.left(secondItem + 28),
         "znacznik „<ITEM caption=\"&amp;Pow” nie ma zamykającego „>”."},
        {"between two items of the group", whole.left(secondItem),
         "grupa „&Edycja” nie ma zamykającego znacznika „</GROUP>”."},
        {"inside the group's closing tag", whole.left(whole.indexOf("</GROUP>", group) + 3),
         "znacznik „</G” nie ma zamykającego „>”."},
        {"text behind the last tag", whole + "zbedny tekst\r\n",
         "za ostatnim znacznikiem stoi tekst „zbedny tekst”."},
        // A whole file written by hand whose last line has no line break looks the same: it is refused
        // too, and the message says how to mend it.
        {"a whole file without the last line break", "<ITEM caption=\"Moje\" typ=\"action\" data=\"Plik_Nowy\">",
         "plik urywa się za znacznikiem „<ITEM caption=\"Moje\" typ=\"action\" data=\"Plik_Nowy\">”, przed końcem "
         "wiersza. Jeśli w pliku jest wszystko, wystarczy zakończyć jego ostatni wiersz znakiem nowego wiersza (Enter)."},
        {"right after the top-level \"</GROUP>\" of \"&Plik\"", whole.left(group - 2),
         "plik urywa się za znacznikiem „</GROUP>”, przed końcem wiersza. "
         "Jeśli w pliku jest wszystko, wystarczy zakończyć jego ostatni wiersz znakiem nowego wiersza (Enter)."},
    };
    // One entry is loaded first. Every refused file must leave it in place.
    ASSERT_EQ(load({"<ITEM caption=\"s\">"}), "s[::]");
    for (const auto &c : cases) {
        const QString file = dir.path("cut.xml");
        writeFileBytes(file, c.bytes);
        // Both readers must refuse each cut with the identical message, built from the file path
        // and the case's fault text.
        const QString expected = QString::fromUtf8("Plik „%1” jest niepełny: %2").arg(file, QString::fromUtf8(c.fault));
        try {
            LoadMenuFromXML(file, &bar, target);
            ADD_FAILURE() << c.what << ": the main window's reader took the cut file";
        } catch (const EFileError &e) {
            EXPECT_EQ(e.message(), expected) << c.what;
        }
        try {
            LoadMenuToTree(file);
            ADD_FAILURE() << c.what << ": the dialog's reader took the cut file";
        } catch (const EFileError &e) {
            EXPECT_EQ(e.message(), expected) << c.what;
        }
        // Flushing deferred deletes before the dump shows that no half-built entries were left
        // behind.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(dumpMenu(&bar), "s[::]") << c.what;
    }
    // Cut where nothing is left open, it is a whole file of its own.
    const QString file = dir.path("cut.xml");
    // Cut just after the CR LF that ends Plik's </GROUP>, nothing is open, so the file is read
    // whole and gives the one top-level group.
    writeFileBytes(file, whole.left(group));
    LoadMenuFromXML(file, &bar, target);
    EXPECT_EQ(bar.actions().size(), 1);
}

// A file without entries is an empty menu, except for a menu that needs them (the main menu bar): that
// file cannot be read, and the running menu stays.
TEST_F(MenuReader, AMenuThatNeedsEntriesRefusesAFileWithoutAny)
{
    // Three files with no entries: empty, blank lines only, and a lone <VIEW> tag.
    ASSERT_EQ(load({"<ITEM caption=\"s\">"}), "s[::]");
    for (const QByteArray &bytes : {QByteArray(), QByteArray("\r\n  \r\n"), QByteArray("<VIEW>\r\n")}) {
        SCOPED_TRACE(bytes.constData());
        const QString file = dir.path("pusty.xml");
        writeFileBytes(file, bytes);
        // Only a copy of the target requires entries, so the same file can then be loaded with the
        // plain target.
        MenuCommandTarget required = target;
        required.entriesRequired = true;
        try {
            LoadMenuFromXML(file, &bar, required);
            ADD_FAILURE() << "the empty file was taken";
        } catch (const EFileError &e) {
            EXPECT_EQ(e.message(), QString::fromUtf8("Plik „%1” jest pusty: nie ma w nim żadnej pozycji menu.").arg(file));
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(dumpMenu(&bar), "s[::]");
        // Without entriesRequired the same file loads into a popup as an empty menu rather than
        // failing.
        QMenu popup;
        LoadMenuFromXML(file, &popup, target);
        EXPECT_TRUE(popup.actions().isEmpty());
    }
}

// A value that is not a number names the file, the entry and the attribute, in Polish.
TEST_F(MenuReader, ABadNumberNamesTheFileTheEntryAndTheAttribute)
{
    // The bitmap attribute comes before the caption, yet the message names the entry "Nowy". The
    // whole tag is therefore read before its numbers are converted.
    const QString file = dir.write("m.xml", {"<GROUP caption=\"&amp;Plik\">", "<ITEM bitmap=\"zly\" caption=\"Nowy\">",
                                             "</GROUP>"});
    const QString expected =
        QString::fromUtf8("Plik „%1”, pozycja „Nowy”: wartość „bitmap” musi być liczbą całkowitą, a jest „zly”.").arg(file);
    // Both readers raise the same conversion error with the same text.
    try {
        LoadMenuFromXML(file, &bar, target);
        ADD_FAILURE() << "the main window's reader took the bad value";
    } catch (const EConvertError &e) {
        EXPECT_EQ(e.message(), expected);
    }
    try {
        LoadMenuToTree(file);
        ADD_FAILURE() << "the dialog's reader took the bad value";
    } catch (const EConvertError &e) {
        EXPECT_EQ(e.message(), expected);
    }
}

TEST_F(MenuReader, MissingFileIsAFileError)
{
    EXPECT_THROW(LoadMenuFromXML(dir.path("none.xml"), &bar, target), EFileError);
}

// A second load replaces the first rather than appending, so the bar still has two top-level
// actions.
TEST_F(MenuReader, LoadingTwiceGivesTheSameMenu)
{
    const QStringList lines = {"<GROUP caption=\"g\">", "<ITEM caption=\"a\">", "</GROUP>", "<ITEM caption=\"b\">"};
    const QString once = load(lines);
    const QString twice = load(lines);
    EXPECT_EQ(once, twice);
    EXPECT_EQ(bar.actions().size(), 2);
}

// Covers a reload started from inside the handler of an item that the reload itself replaces.
TEST_F(MenuReader, ACommandMayReloadItsOwnMenu)
{
    const QString file = dir.write("m.xml", {"<GROUP caption=\"g\">", "<ITEM caption=\"reload\">", "</GROUP>"});
    int runs = 0;
    // run is swapped after the fixture is built. The lambda reloads with target itself, so the
    // reload happens once per trigger and does not recurse.
    target.run = [&](QObject *) {
        ++runs;
        LoadMenuFromXML(file, &bar, target);
    };
    LoadMenuFromXML(file, &bar, target);
    QPointer<QAction> item = bar.actions().at(0)->menu()->actions().at(0);
    item->trigger(); // rebuilds the menu from inside the item's own handler
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(item.isNull()); // still alive until control is back in the event loop
    // The old action is removed only by deferred deletion, which keeps it valid while its own
    // handler is still running.
    zolvi::test::flushDeferredDeletes();
    EXPECT_TRUE(item.isNull());
    EXPECT_EQ(dumpMenu(&bar), "g{reload[::]}");
}

// ---- the dialog's tree reader and menu writer ----

MenuTreeNode node(const QString &text, std::vector<MenuTreeNode> children = {})
{
    // Only text and children are set. rec and imageIndex keep their defaults, which the writer
    // prints as bitmap="-1" and empty strings.
    MenuTreeNode n;
    n.text = text;
    n.children = std::move(children);
    return n;
}

// The writer puts one space before a GROUP line, five before an ITEM line, and none before
// </GROUP>. Group lines carry only caption, bitmap and docs; item lines carry all seven attributes
// in a fixed order.
TEST(MenuTreeWriter, WritesGroupsItemsAndClosings)
{
    MenuTreeNode i1 = node("I1");
    i1.imageIndex = 3;
    i1.rec.typ = "action";
    i1.rec.data = "Plik_Nowy";
    i1.rec.hint = "h";
    i1.rec.docs = "ALL";
    i1.rec.shortcut = "Ctrl+N";
    MenuTreeNode g = node("G", {i1, node("I2")});
    g.rec.docs = "HTML";
    // The writer takes a top-level list: group G holding I1 and I2, followed by item I3.
    const QStringList lines = MenuTreeLines({g, node("I3")});
    EXPECT_EQ(lines, QStringList({
                         " <GROUP caption=\"G\" bitmap=\"-1\" docs=\"HTML\">",
                         "     <ITEM caption=\"I1\" bitmap=\"3\" typ=\"action\" data=\"Plik_Nowy\" hint=\"h\" "
                         "docs=\"ALL\" shortcut=\"Ctrl+N\">",
                         "     <ITEM caption=\"I2\" bitmap=\"-1\" typ=\"\" data=\"\" hint=\"\" docs=\"\" shortcut=\"\">",
                         "</GROUP>",
                         "     <ITEM caption=\"I3\" bitmap=\"-1\" typ=\"\" data=\"\" hint=\"\" docs=\"\" shortcut=\"\">",
                     }));
}

// Trace: A{B{x}}, E, C{y} gives A, B, x, two closings, E, C, y and one closing, 9 lines in all. A
// node with no children such as E is written as an ITEM.
TEST(MenuTreeWriter, ClosesEveryLevelLeftAndAnEmptyGroupBecomesAnItem)
{
    const QStringList lines = MenuTreeLines({node("A", {node("B", {node("x")})}), node("E"), node("C", {node("y")})});
    ASSERT_EQ(lines.size(), 9);
    EXPECT_TRUE(lines[0].startsWith(" <GROUP caption=\"A\""));
    EXPECT_TRUE(lines[1].startsWith(" <GROUP caption=\"B\""));
    EXPECT_EQ(lines[3], "</GROUP>");
    EXPECT_EQ(lines[4], "</GROUP>");
    EXPECT_TRUE(lines[5].startsWith("     <ITEM caption=\"E\""));
    EXPECT_TRUE(lines[6].startsWith(" <GROUP caption=\"C\""));
    EXPECT_EQ(lines[8], "</GROUP>"); // the group still open at the end
    // An empty tree writes no lines at all.
    EXPECT_TRUE(MenuTreeLines({}).isEmpty());
}

// The tree reader keeps a group's hint and shortcut, but the writer leaves them out, so they are
// lost after one save.
TEST(MenuTreeWriter, RoundTripKeepsItemsAndDropsGroupHintAndShortcut)
{
    FixtureDir dir;
    const QString file = dir.write("m.xml", {
        " <GROUP caption=\"G\" hint=\"gh\" shortcut=\"F2\" bitmap=\"4\" docs=\"PHP\">",
        "     <ITEM caption=\"I\" bitmap=\"7\" typ=\"script\" data=\"$a.scr\" hint=\"ih\" docs=\"ALL\" shortcut=\"Ctrl+Q\">",
        "</GROUP>",
    });
    const std::vector<MenuTreeNode> tree = LoadMenuToTree(file);
    ASSERT_EQ(tree.size(), 1u);
    // Before saving, the group's hint is still present in the tree.
    EXPECT_EQ(tree[0].rec.hint, "gh");
    SaveMenuTree(tree, file);
    const std::vector<MenuTreeNode> back = LoadMenuToTree(file);
    ASSERT_EQ(back.size(), 1u);
    const MenuTreeNode &g = back[0];
    EXPECT_EQ(g.text, "G");
    EXPECT_EQ(g.imageIndex, 4);
    EXPECT_EQ(g.rec.docs, "PHP");
    EXPECT_EQ(g.rec.hint, "");
    EXPECT_EQ(g.rec.shortcut, "");
    ASSERT_EQ(g.children.size(), 1u);
    const MenuTreeNode &i = g.children[0];
    EXPECT_EQ(i.text, "I");
    EXPECT_EQ(i.imageIndex, 7);
    EXPECT_EQ(i.rec.typ, "script");
    EXPECT_EQ(i.rec.data, "$a.scr");
    EXPECT_EQ(i.rec.hint, "ih");
    EXPECT_EQ(i.rec.docs, "ALL");
    EXPECT_EQ(i.rec.shortcut, "Ctrl+Q");
    // The file is windows-1250 with CR LF line ends.
    EXPECT_TRUE(readFileBytes(file).endsWith("</GROUP>\r\n"));
}

// A Polish letter in a caption reads back unchanged. A leading stray </GROUP> is skipped here as
// in the main reader.
TEST(MenuTreeReader, PolishTextSurvivesAndStrayClosingIsIgnored)
{
    FixtureDir dir;
    const QString file = dir.write("m.xml", {"</GROUP>", "<ITEM caption=\"Zakończ\">"});
    const std::vector<MenuTreeNode> tree = LoadMenuToTree(file);
    ASSERT_EQ(tree.size(), 1u);
    EXPECT_EQ(tree[0].text, QString::fromUtf8("Zakończ"));
}

// Each typed value goes into every text field of an item and into the group's caption and docs.
// The trailing "po" entry shows that the written value did not break the structure that follows
// it.
TEST(MenuTreeWriter, EveryTypedValueReadsBackInEveryField)
{
    FixtureDir dir;
    const QString file = dir.path("m.xml");
    for (const QString &v : zolvi::test::typedValues()) {
        MenuTreeNode item = node(v);
        // The two zeros fill the record's numeric fields. Only the five string fields are compared
        // afterwards.
        item.rec = {v, v, 0, v, v, 0, v};
        MenuTreeNode group = node(v, {item});
        group.rec.docs = v;
        SaveMenuTree({group, node(QStringLiteral("po"))}, file);
        const std::vector<MenuTreeNode> back = LoadMenuToTree(file);
        ASSERT_EQ(back.size(), 2u) << v.toStdString();
        EXPECT_EQ(back[0].text, v);
        EXPECT_EQ(back[0].rec.docs, v);
        ASSERT_EQ(back[0].children.size(), 1u) << v.toStdString();
        const MenuTreeNode &i = back[0].children[0];
        EXPECT_EQ(i.text, v);
        for (const QString *field : {&i.rec.hint, &i.rec.shortcut, &i.rec.docs, &i.rec.typ, &i.rec.data})
            EXPECT_EQ(*field, v);
        EXPECT_EQ(back[1].text, QStringLiteral("po"));

        // The main window's reader gives the same texts.
        QMenuBar bar;
        // A default-constructed target is enough for the main reader to build the menu.
        LoadMenuFromXML(file, &bar, {});
        ASSERT_EQ(bar.actions().size(), 2) << v.toStdString();
        QMenu *sub = bar.actions()[0]->menu();
        ASSERT_TRUE(sub);
        EXPECT_EQ(sub->title(), v);
        ASSERT_EQ(sub->actions().size(), 1);
        const PlugRec *rec = plugRec(sub->actions()[0]);
        ASSERT_TRUE(rec);
        EXPECT_EQ(rec->data, v);
        EXPECT_EQ(rec->typ, v);
        EXPECT_EQ(sub->actions()[0]->property("hint").toString(), v);
    }
}

// Values written without escaping still read as before: a raw "&" stays literal, "=" inside a
// value is kept, and single quotes may enclose double quotes.
TEST(MenuTreeReader, AFileWrittenWithoutEscapingReadsAsBefore)
{
    FixtureDir dir;
    const QString file = dir.write("m.xml", {"<ITEM caption=\"&Plik & zapis\" data=\"a=b\" hint='x \"y\"'>"});
    const std::vector<MenuTreeNode> tree = LoadMenuToTree(file);
    ASSERT_EQ(tree.size(), 1u);
    EXPECT_EQ(tree[0].text, QStringLiteral("&Plik & zapis"));
    EXPECT_EQ(tree[0].rec.data, QStringLiteral("a=b"));
    EXPECT_EQ(tree[0].rec.hint, QStringLiteral("x \"y\""));
}

} // namespace
