// The toolbar file: the main window's reader and the dialog's tree reader and writer.
#include "support/config/ConfigTestSupport.h"

#include "app/plugins/PlugRec.h"
#include "app/config/ToolbarFiles.h"
#include "platform/errors/Errors.h"
#include "platform/files/PathLayer.h"

#include <QAction>
#include <QPointer>
#include <QToolBar>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace zolvi;
using zolvi::test::FixtureDir;

namespace {

// Fixture for LoadToolbarsFromXML. The target's create builds a real QToolBar and logs its
// arguments, run logs the object clicked, and toolbar nodes go under root.
struct ToolbarReader : ::testing::Test
{
    FixtureDir dir;
    QWidget window;
    QTreeWidget tree;
    QTreeWidgetItem *root = new QTreeWidgetItem(&tree, QStringList{"Paski narzędziowe"});
    QStringList created; // "place/row/caption/left/top"
    QList<QObject *> clicked;
    ToolbarTarget target;

    ToolbarReader()
    {
        target.root = root;
        target.run = [this](QObject *o) { clicked << o; };
        target.create = [this](const QString &place, int row, const QString &caption, int left, int top) {
            created << QStringLiteral("%1/%2/%3/%4/%5").arg(place).arg(row).arg(caption).arg(left).arg(top);
            // The toolbar is parented to window, so window.findChildren counts the live toolbars
            // after a reload.
            auto *bar = new QToolBar(caption, &window);
            return bar;
        };
    }

    // "caption(hint,hint)" per toolbar node.
    QString nodes() const
    {
        QStringList parts;
        for (int i = 0; i < root->childCount(); ++i) {
            QTreeWidgetItem *bar = root->child(i);
            QStringList buttons;
            for (int j = 0; j < bar->childCount(); ++j)
                buttons << bar->child(j)->text(0);
            parts << bar->text(0) + "(" + buttons.join(",") + ")";
        }
        return parts.join(" ");
    }
};

// Shapes the readers must bear: an ITEM before any GROUP, a surplus </GROUP>, a GROUP without row,
// left and top, a place written "Top", and a last GROUP that is never closed.
const QStringList kTwoToolbars = {
    "<ITEM hint=\"before any toolbar\" typ=\"action\" data=\"Plik_Nowy\">",
    "<GROUP row=\"1\" left=\"20\" top=\"3\" caption=\"Plik\" place=\"top\">",
    "     <ITEM hint=\"Nowy\" bitmap=\"0\" typ=\"action\" data=\"Plik_Nowy\">",
    "     <ITEM hint=\"Obraz\" bitmap=\"-1\" typ=\"dll\" data=\"$Wtyczki\\Lumbra.zpl\">",
    "</GROUP>",
    "</GROUP>",
    "<GROUP caption=\"Edycja\" place=\"Top\">",
    "     <ITEM hint=\"Kopiuj\" typ=\"action\" data=\"Edycja_Kopiuj_Do_Schowka\">",
};

TEST_F(ToolbarReader, BuildsToolbarsButtonsAndTreeNodes)
{
    // Missing numbers read as 0 and place is passed on as written; the ITEM before any GROUP gets
    // no node from this reader.
    LoadToolbarsFromXML(dir.write("t.xml", kTwoToolbars), target);
    EXPECT_EQ(created, QStringList({"top/1/Plik/20/3", "Top/0/Edycja/0/0"}));
    EXPECT_EQ(nodes(), "Plik(Nowy,Obraz) Edycja(Kopiuj)");

    QTreeWidgetItem *barNode = root->child(0);
    auto *bar = qobject_cast<QToolBar *>(toolbarNodeObject(barNode));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(barNode->data(0, Qt::UserRole + 1).toInt(), 3);
    ASSERT_EQ(bar->actions().size(), 2);
    // The second action is the Obraz button, and its tree node holds that same object.
    QAction *button = bar->actions().at(1);
    EXPECT_EQ(toolbarNodeObject(barNode->child(1)), button);
    EXPECT_EQ(barNode->child(1)->data(0, Qt::UserRole + 1).toInt(), 2);
    EXPECT_TRUE(isToolbarButton(button));
    EXPECT_EQ(helpContext(button), -1);
    EXPECT_EQ(button->toolTip(), "Obraz");
    ASSERT_NE(plugRec(button), nullptr);
    EXPECT_EQ(plugRec(button)->typ, "dll");
    EXPECT_EQ(plugRec(button)->data, "$Wtyczki\\Lumbra.zpl");
    // Triggering a button hands the button itself to target.run.
    button->trigger();
    ASSERT_EQ(clicked.size(), 1);
    EXPECT_EQ(clicked.at(0), button);
}

TEST_F(ToolbarReader, ReloadReplacesFileToolbarsAndKeepsScriptToolbars)
{
    auto *own = new QToolBar("Moje", &window);
    // A toolbar tagged -1 with its own node under root, of the kind the reload must leave in
    // place.
    setToolbarTag(own, -1);
    auto *ownNode = new QTreeWidgetItem(root, QStringList{"Moje"});
    ownNode->setData(0, Qt::UserRole, QVariant::fromValue<QObject *>(own));

    const QString file = dir.write("t.xml", kTwoToolbars);
    LoadToolbarsFromXML(file, target);
    // A toolbar from the file, watched to see that the reload deletes it.
    QPointer<QObject> first = toolbarNodeObject(root->child(1));
    LoadToolbarsFromXML(file, target);
    // The old toolbars are deleted later, so their pointers clear only once the deferred deletes
    // run.
    zolvi::test::flushDeferredDeletes();
    EXPECT_TRUE(first.isNull());
    // The kept node stays first, and the file's toolbars follow it once, not twice.
    EXPECT_EQ(nodes(), "Moje() Plik(Nowy,Obraz) Edycja(Kopiuj)");
    // Moje plus the two toolbars of the second load.
    EXPECT_EQ(window.findChildren<QToolBar *>().size(), 3);
}

TEST_F(ToolbarReader, AButtonMayReloadItsOwnToolbar)
{
    const QString file = dir.write("t.xml", kTwoToolbars);
    // The button's own click reloads the file, so its action is replaced while it is still being
    // triggered.
    target.run = [&](QObject *) { LoadToolbarsFromXML(file, target); };
    LoadToolbarsFromXML(file, target);
    auto *bar = qobject_cast<QToolBar *>(toolbarNodeObject(root->child(0)));
    QPointer<QAction> button = bar->actions().at(0);
    button->trigger();
    // The action outlives its trigger and goes only when the deferred deletes run.
    EXPECT_FALSE(button.isNull());
    zolvi::test::flushDeferredDeletes();
    EXPECT_TRUE(button.isNull());
    EXPECT_EQ(nodes(), "Plik(Nowy,Obraz) Edycja(Kopiuj)");
}

// A bad number names the file, the toolbar or button and the attribute; a cut file or text behind the
// last tag is a file that cannot be read. Both readers refuse it and the running toolbars stay.
TEST_F(ToolbarReader, AFileThatCannotBeReadNamesTheFileAndWhatIsWrong)
{
    // The shipped toolbars.xml; searching from offset 1 skips a <GROUP at the very start of the
    // file.
    const QByteArray whole = readFileBytes(zolvi::test::defaultDataDir() + "Data/config/XML/toolbars.xml");
    const qsizetype secondBar = whole.indexOf("<GROUP", 1);
    ASSERT_GT(secondBar, 0);
    // The first ITEM after that GROUP; left(button + 10) ends inside it, right after "<ITEM hint".
    const qsizetype button = whole.indexOf("<ITEM", secondBar);
    const struct
    {
        QByteArray bytes;
        const char *fault; // after the file's name
    } cases[] = {
        {"<GROUP row=\"x\" caption=\"a\">", ", pozycja „a”: wartość „row” musi być liczbą całkowitą, a jest „x”."},
        {"<GROUP caption=\"a\">\r\n<ITEM hint=\"Nowy\" bitmap=\"\">",
         ", pozycja „Nowy”: wartość „bitmap” musi być liczbą całkowitą, a jest „”."},
        {whole.left(button + 10), " jest niepełny: znacznik „<ITEM hint” nie ma zamykającego „>”."},
        {whole.left(secondBar + 1), " jest niepełny: znacznik „<” nie ma zamykającego „>”."},
        {whole + "x", " jest niepełny: za ostatnim znacznikiem stoi tekst „x”."},
        {"<GROUP caption=\"a\">\r\n<ITEM hint=\"Nowy\" bitmap=\"1\">",
         " jest niepełny: plik urywa się za znacznikiem „<ITEM hint=\"Nowy\" bitmap=\"1\">”, przed końcem wiersza. "
         "Jeśli w pliku jest wszystko, wystarczy zakończyć jego ostatni wiersz znakiem nowego wiersza (Enter)."},
    };
    // A good file is loaded first, so each failing case can be seen to leave its toolbars and
    // nodes alone.
    LoadToolbarsFromXML(dir.write("t.xml", kTwoToolbars), target);
    const QString before = nodes();
    for (const auto &c : cases) {
        // Every case overwrites the same file, so the expected message always names the same path.
        const QString file = dir.path("zly.xml");
        writeFileBytes(file, c.bytes);
        const QString expected = QString::fromUtf8("Plik „%1”%2").arg(file, QString::fromUtf8(c.fault));
        // The main window's reader and the dialog's tree reader must both throw with the same
        // text.
        for (const bool tree : {false, true}) {
            try {
                if (tree)
                    LoadToolbarsToTree(file);
                else
                    LoadToolbarsFromXML(file, target);
                // Reached only when the reader returned without throwing.
                ADD_FAILURE() << c.fault << (tree ? ": the dialog's reader" : ": the main window's reader")
                              << " took the file";
            } catch (const Error &e) {
                EXPECT_EQ(e.message(), expected);
            }
        }
        // Neither reader touched the tree built from the good file.
        EXPECT_EQ(nodes(), before) << c.fault;
    }
    // A file that does not exist throws EFileError.
    EXPECT_THROW(LoadToolbarsFromXML(dir.path("none.xml"), target), EFileError);
}

TEST(ToolbarTree, ReadsToolbarsAndAButtonBeforeTheFirstAtTopLevel)
{
    FixtureDir dir;
    // Unlike the main window's reader, the tree reader keeps the ITEM before any GROUP as a
    // top-level node, with its hint as the node's text.
    const std::vector<ToolbarTreeNode> nodes = LoadToolbarsToTree(dir.write("t.xml", kTwoToolbars));
    ASSERT_EQ(nodes.size(), 3u);
    EXPECT_FALSE(nodes[0].isToolbar);
    EXPECT_EQ(nodes[0].text, "before any toolbar");
    EXPECT_TRUE(nodes[1].isToolbar);
    EXPECT_EQ(nodes[1].toolbar.place, "top");
    EXPECT_EQ(nodes[1].toolbar.row, 1);
    EXPECT_EQ(nodes[1].toolbar.left, 20);
    EXPECT_EQ(nodes[1].toolbar.top, 3);
    ASSERT_EQ(nodes[1].children.size(), 2u);
    EXPECT_EQ(nodes[1].children[1].button.typ, "dll");
    // Obraz's bitmap "-1" reads back as imageIndex -1.
    EXPECT_EQ(nodes[1].children[1].imageIndex, -1);
}

TEST(ToolbarTree, WriterOrdersAttributesAndClosesOnlyBetweenToolbars)
{
    ToolbarTreeNode a;
    a.isToolbar = true;
    // Place, row, caption, left and top, as the first expected line shows.
    a.toolbar = {"edit", 2, "A", 5, 6, "", 0};
    ToolbarTreeNode b1;
    // Bitmap 4, then hint, typ and data.
    b1.button = {4, "Nowy", "action", "Plik_Nowy", ""};
    a.children.push_back(b1);
    ToolbarTreeNode b;
    b.isToolbar = true;
    b.toolbar.caption = "B";
    b.toolbar.place = "down";
    // Attributes come in a fixed order, buttons are indented by five spaces, and </GROUP> stands
    // only between toolbars, never after the last. The unset numbers of b are written as 0.
    EXPECT_EQ(ToolbarTreeLines({a, b}),
              QStringList({"<GROUP row=\"2\" left=\"5\" top=\"6\" caption=\"A\" place=\"edit\">",
                           "     <ITEM hint=\"Nowy\" bitmap=\"4\" typ=\"action\" data=\"Plik_Nowy\">",
                           "</GROUP>",
                           "<GROUP row=\"0\" left=\"0\" top=\"0\" caption=\"B\" place=\"down\">"}));

    FixtureDir dir;
    const QString file = dir.path("t.xml");
    // An empty list writes an empty file.
    SaveToolbarsFromTree({}, file);
    EXPECT_TRUE(readFileBytes(file).isEmpty());
    SaveToolbarsFromTree({a, b}, file);
    // The written lines read back with the same values.
    const std::vector<ToolbarTreeNode> back = LoadToolbarsToTree(file);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].toolbar.place, "edit");
    EXPECT_EQ(back[0].children.at(0).button.hint, "Nowy");
    EXPECT_EQ(back[0].children.at(0).button.bitmap, 4);
}

TEST_F(ToolbarReader, EveryTypedValueReadsBackInEveryField)
{
    const QString file = dir.path("t.xml");
    // Every value from typedValues goes through every text field, so the writer and both readers
    // must agree on how each value is stored.
    for (const QString &v : zolvi::test::typedValues()) {
        ToolbarTreeNode bar;
        bar.isToolbar = true;
        bar.toolbar = {v, 1, v, 2, 3, {}, 0};
        ToolbarTreeNode button;
        button.button = {4, v, v, v, {}};
        bar.children = {button};
        // A second toolbar follows, so the first one is closed by </GROUP> and its end is read
        // back too.
        ToolbarTreeNode next;
        next.isToolbar = true;
        next.toolbar.caption = QStringLiteral("Edycja");
        next.toolbar.place = QStringLiteral("edit");
        SaveToolbarsFromTree({bar, next}, file);

        const std::vector<ToolbarTreeNode> back = LoadToolbarsToTree(file);
        ASSERT_EQ(back.size(), 2u) << v.toStdString();
        EXPECT_EQ(back[0].toolbar.place, v);
        EXPECT_EQ(back[0].toolbar.caption, v);
        // A toolbar node's text is its caption.
        EXPECT_EQ(back[0].text, v);
        EXPECT_EQ(back[0].toolbar.top, 3);
        ASSERT_EQ(back[0].children.size(), 1u) << v.toStdString();
        const kfButtonRec &b = back[0].children[0].button;
        EXPECT_EQ(b.hint, v);
        EXPECT_EQ(b.typ, v);
        EXPECT_EQ(b.data, v);
        EXPECT_EQ(b.bitmap, 4);
        EXPECT_EQ(back[1].toolbar.caption, QStringLiteral("Edycja"));
        EXPECT_EQ(back[1].toolbar.place, QStringLiteral("edit"));

        // The main window builds the same toolbars.
        created.clear();
        LoadToolbarsFromXML(file, target);
        // Place v, row 1, caption v, left 2, top 3; the second toolbar's missing numbers read as
        // 0.
        EXPECT_EQ(created, QStringList({QStringLiteral("%1/1/%1/2/3").arg(v), QStringLiteral("edit/0/Edycja/0/0")}));
        ASSERT_EQ(root->childCount(), 2);
        // The first button of the first toolbar node.
        QObject *a = toolbarNodeObject(root->child(0)->child(0));
        ASSERT_TRUE(a);
        EXPECT_EQ(plugRec(a)->data, v);
        EXPECT_EQ(a->property("hint").toString(), v);
    }
}

} // namespace
