// The configuration load: main.ini, filetypes.ini, the menu filter and the whole default configuration.
#include "support/config/ConfigTestSupport.h"

#include "app/mainwindow/Actions.h"
#include "app/documents/DocumentKinds.h"
#include "app/plugins/PlugRec.h"
#include "app/config/Configuration.h"
#include "app/config/MenuFiles.h"
#include "app/config/ToolbarFiles.h"
#include "platform/desktop/MessageService.h"
#include "platform/errors/Errors.h"
#include "platform/files/PathLayer.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSet>
#include <QToolBar>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace zolvi;
using zolvi::test::dumpMenu;
using zolvi::test::FixtureDir;

namespace {

// ---- main.ini ----

TEST(MainIni, DefaultsApplyForMissingSectionsAndFile)
{
    // Each test writes its inputs into its own fixture folder; write() stores the given lines
    // under a file name there and returns the file's path.
    FixtureDir dir;
    MainSettings base;
    // A field that main.ini does not hold is set on the base settings, to show that reading starts
    // from the given settings and keeps what it does not read.
    base.MaxUndo = 77;
    // There is no GUTTER section at all; tv2 has a valid value and tv5 an invalid one.
    const QString ini = dir.write("main.ini", {"[WIDOK]", "buttons=1", "uilib=Dravik", "[EDYTOR]", "fontsize=14",
                                               "[TABS]", "tv2=0", "tv5=x"});
    // The last argument is the number of tool pages: ToolTabVisible comes back with 7 entries here
    // and with 3 for the absent file below.
    const MainIniValues v = ReadMainIni(ini, base, 7);
    const MainSettings &s = v.settings;
    EXPECT_EQ(s.MaxUndo, 77); // not a main.ini field
    // No GUTTER section: shown, no line numbers, numbering from 1, grey.
    EXPECT_TRUE(s.GutterVisible);
    EXPECT_FALSE(s.GutterLineNumbers);
    EXPECT_FALSE(s.GutterZeroStart);
    EXPECT_EQ(s.GutterColor, "clGray");
    EXPECT_TRUE(s.ButtonTabs);
    EXPECT_TRUE(s.HideMenus);
    EXPECT_FALSE(s.RightTabs);
    EXPECT_TRUE(s.Hints);
    EXPECT_EQ(s.EditorFontName, "Arial");
    EXPECT_EQ(s.EditorFontSize, 14);
    // tv2=0 turns index 2 off, and tv5=x is not a number, so index 5 keeps true; the five pages
    // with no key are also true.
    EXPECT_EQ(s.ToolTabVisible, QVector<bool>({true, true, false, true, true, true, true})); // "x" gives the default
    // The uilib key is appended to the uilib folder under $data.
    EXPECT_EQ(v.uiLibPath(), "$data\\dll\\interface\\uilib\\Dravik");
    EXPECT_EQ(v.filesLibPath(), "$data\\dll\\interface\\fileslib\\"); // no key: the bare folder
    // Neither key is in the file, so both show their defaults: true and false.
    EXPECT_TRUE(v.convertpliterki);
    EXPECT_FALSE(v.simpledynamicpreview);

    // A file that does not exist is no error: every field gets its default, and the vector is as
    // long as the page count passed in.
    const MainIniValues none = ReadMainIni(dir.path("absent.ini"), MainSettings(), 3);
    EXPECT_EQ(none.settings.FormFontName, "Arial");
    EXPECT_EQ(none.settings.FormFontSize, 10);
    EXPECT_EQ(none.settings.ToolTabVisible.size(), 3);
    EXPECT_TRUE(none.uilib.isEmpty());
}

// A value that is not what its key needs reads as the key's default and is noted with its section and
// key; a missing or empty one is no fault.
TEST(MainIni, AValueThatIsNotWhatItsKeyNeedsGivesTheDefault)
{
    FixtureDir dir;
    // Each case is one key line in one section; shown is the field as text after reading, and an
    // empty fault means no fault line is expected.
    const struct
    {
        const char *line;
        const char *section;
        QString shown; // GutterColor, EditorFontSize or HideMenus as read
        const char *fault;
    } cases[] = {
        {"color=clRed", "GUTTER", "clRed", ""},
        {"color=$00123456", "GUTTER", "$00123456", ""},
        {"color=", "GUTTER", "clGray", ""},
        {"color=notacolour", "GUTTER", "clGray",
         "sekcja [GUTTER], klucz „color”: „notacolour” nie jest nazwą koloru (np. clGray) ani liczbą (użyto „clGray”)"},
        {"fontsize=$10", "EDYTOR", "16", ""},
        {"fontsize=12pt", "EDYTOR", "10",
         "sekcja [EDYTOR], klucz „fontsize”: „12pt” nie jest liczbą całkowitą (użyto „10”)"},
        {"hidemenus=0", "WIDOK", "0", ""},
        {"hidemenus=nie", "WIDOK", "1",
         "sekcja [WIDOK], klucz „hidemenus”: „nie” nie jest liczbą (1 włącza, 0 wyłącza) (użyto „1”)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        // Every case writes main.ini under the same name, with the section header first and then
        // the single key.
        const QString ini = dir.write("main.ini", {QStringLiteral("[%1]").arg(QLatin1String(c.section)),
                                                   QString::fromUtf8(c.line)});
        const MainIniValues v = ReadMainIni(ini, MainSettings(), 3);
        const QString section = QString::fromLatin1(c.section);
        // Picks the field that the case's section sets: the colour text for GUTTER, the font size
        // for EDYTOR, and HideMenus as 0 or 1 for WIDOK.
        const QString read = section == QLatin1String("GUTTER")   ? v.settings.GutterColor
                             : section == QLatin1String("EDYTOR") ? QString::number(v.settings.EditorFontSize)
                                                                  : QString::number(v.settings.HideMenus);
        EXPECT_EQ(read, c.shown);
        // A faulty value gives exactly one fault line; a valid, empty or colour-name value gives
        // none.
        EXPECT_EQ(v.faults, *c.fault ? QStringList(QString::fromUtf8(c.fault)) : QStringList());
    }
}

// ---- filetypes.ini ----

TEST(FileTypesIni, OnlyHtmlLeavesEveryOtherListEmpty)
{
    FixtureDir dir;
    // The file holds only the HTML section, so every other list must come back with empty
    // extensions.
    const QVector<FileTypeList> lists = ReadFileTypes(dir.write("filetypes.ini", {"[HTML]", "exts=*.htm;"}));
    // The size is checked before lists are indexed by kind, so an index past the end stops the
    // test.
    ASSERT_EQ(lists.size(), 14); // TXT .. INI; PYTHON is not read
    for (const FileTypeList &l : lists)
        EXPECT_EQ(l.exts, l.kind == KindHTML ? "*.htm;" : "") << l.section.toStdString();
    // The section name need not match the kind's name: the ASM kind reads the ASMPC section.
    EXPECT_EQ(lists[KindASM].section, "ASMPC");
}

// ---- the menu filter ----

struct Filter : ::testing::Test
{
    // The bar is the root that ShowMenuForDocType walks; every entry added by add() sits directly
    // on it or in a menu below it.
    QMenuBar bar;
    // Makes an entry whose text and PlugRec docs are the same list of kinds, so a failing case
    // shows the docs in the entry text.
    QAction *add(QWidget *menu, const QString &docs, const QKeySequence &key = {})
    {
        auto *a = new QAction(docs, menu);
        attachPlugRec(a).docs = docs;
        a->setShortcut(key);
        // The record keeps its own copy of the shortcut; the hidden-entry tests show that the
        // filter gives this copy back to the entry when it is shown again.
        plugRec(a)->shortcut = key;
        menu->addAction(a);
        return a;
    }
};

TEST_F(Filter, ShowsWhatAppliesAndHidesTheRest)
{
    // docs is the entry's list of kinds, kind the current document kind, and shown whether the
    // entry must end visible and enabled.
    const struct
    {
        const char *docs;
        int kind;
        bool shown;
    } cases[] = {
        {"ALL", KindCSS, true},        {"ALL", KindPYTHON, true},  {"PHP", KindCSS, false},
        {"PHP", KindPHP, true},        {"HTML;CSS", KindCSS, true}, {"HTML;CSS", KindJS, false},
        {"all", KindHTML, false},      {"", KindHTML, false},       {"ASMPC", KindASM, true},
        {"JAVA", KindJS, false},       {"JS", KindJS, true},
    };
    for (const auto &c : cases) {
        QAction *a = add(&bar, QString::fromLatin1(c.docs));
        ShowMenuForDocType(&bar, c.kind);
        EXPECT_EQ(a->isVisible(), c.shown) << c.docs << " kind " << c.kind;
        EXPECT_EQ(a->isEnabled(), c.shown) << c.docs << " kind " << c.kind;
        // The entry is removed and deleted before the next case, so each filter call sees a single
        // entry.
        bar.removeAction(a);
        delete a;
    }
}

TEST_F(Filter, HiddenEntryLosesItsShortcutUntilShownAgain)
{
    QAction *php = add(&bar, "PHP", QKeySequence(Qt::Key_F7));
    ShowMenuForDocType(&bar, KindCSS);
    EXPECT_FALSE(php->isVisible());
    EXPECT_TRUE(php->shortcut().isEmpty());
    // Filtering an entry that is already hidden must not store its now empty shortcut over the
    // kept F7; otherwise showing it for PHP would give no shortcut.
    ShowMenuForDocType(&bar, KindHTML); // still hidden: the kept shortcut is not overwritten
    ShowMenuForDocType(&bar, KindPHP);
    EXPECT_TRUE(php->isVisible());
    EXPECT_TRUE(php->isEnabled());
    EXPECT_EQ(php->shortcut(), QKeySequence(Qt::Key_F7));
}

TEST_F(Filter, WithHideMenusOffEntriesStayInSightDisabled)
{
    QAction *php = add(&bar, "PHP", QKeySequence(Qt::Key_F7));
    // HideMenus is program-wide state; it is set back to true before the checks so that a failing
    // check cannot leave it off for the later tests.
    programConfig().HideMenus = false;
    ShowMenuForDocType(&bar, KindCSS);
    ShowMenuForDocType(&bar, KindHTML);
    programConfig().HideMenus = true;
    EXPECT_TRUE(php->isVisible());
    EXPECT_FALSE(php->isEnabled());
    // With HideMenus off the entry stays in sight but disabled, and still loses its shortcut while
    // disabled.
    EXPECT_TRUE(php->shortcut().isEmpty());
    ShowMenuForDocType(&bar, KindPHP);
    EXPECT_TRUE(php->isEnabled());
    EXPECT_EQ(php->shortcut(), QKeySequence(Qt::Key_F7));
}

TEST_F(Filter, SubEntriesAreFilteredWhateverTheGroupsState)
{
    auto *group = new QMenu("g", &bar);
    // The group entry is for HTML only, while its one sub-entry is for CSS.
    attachPlugRec(group->menuAction()).docs = "HTML";
    bar.addAction(group->menuAction());
    QAction *inner = add(group, "CSS");
    // For CSS the group is hidden, yet its sub-entry is still set visible: the filter goes into
    // sub-entries whether or not their group applies.
    ShowMenuForDocType(&bar, KindCSS);
    EXPECT_FALSE(group->menuAction()->isVisible());
    EXPECT_TRUE(inner->isVisible());
}

// ---- the whole default configuration ----

class FakeHost : public ConfigurationHost
{
public:
    // Records every host call in calls, in order, so that a test can compare the order of one load
    // with the expected one; the menus map holds the window's menu bar under MainMenu and one
    // QMenu per other menu file, all owned by the window.
    explicit FakeHost(const QString &dir) : m_dir(dir)
    {
        // The toolbars tree gets a single top node; each loaded toolbar becomes a child of it.
        root = new QTreeWidgetItem(&tree, QStringList{"Paski narzędziowe"});
        bar = new QMenuBar(&window);
        menus.insert("MainMenu", bar);
        for (const MenuFileInfo &m : MenuFiles())
            if (QString::fromLatin1(m.component) != "MainMenu")
                menus.insert(QString::fromLatin1(m.component), new QMenu(&window));
    }

    QString programDir() const override { return m_dir; }
    // Logs the request and gives the widget made in the constructor; an unknown component gives
    // null from the map.
    QWidget *configuredMenu(const QString &component) override
    {
        calls << "menu:" + component;
        return menus.value(component);
    }
    QIcon menuIcon(int) const override { return {}; }
    void runMenuCommand(QObject *sender) override { ran << sender; }
    // -1 by default: no current document, so the load does not filter the main menu.
    int currentDocumentKind() const override { return kind; }
    void documentTabChanged() override { calls << "tabChange"; }
    QTreeWidgetItem *toolbarsRoot() override { return root; }
    QIcon pluginsTreeIcon(int) const override { return {}; }
    // Toolbars are made as children of the window, so the window's QToolBar children can be
    // counted against the toolbar nodes.
    QToolBar *createToolbar(const QString &place, int, const QString &caption, int, int) override
    {
        places << place;
        calls << "toolbar";
        return new QToolBar(caption, &window);
    }
    MainSettings &settings() override { return s; }
    int toolPageCount() const override { return 7; }
    void applyViewSettings() override { calls << "view"; }
    void setDialogLibraries(const QString &ui, const QString &files) override
    {
        calls << "libs";
        libs = {ui, files};
    }
    void setKindExtensions(int k, const QString &exts) override
    {
        calls << "ext" + QString::number(k);
        extensions[k] = exts;
    }
    void setTagSchemes(const QStringList &list) override
    {
        calls << "schemes";
        schemes = list;
    }
    void updateDocuments() override { calls << "update"; }

    QString m_dir;
    QMainWindow window;
    QMenuBar *bar;
    QTreeWidget tree;
    QTreeWidgetItem *root;
    QMap<QString, QWidget *> menus;
    QList<QObject *> ran;
    QStringList calls, places, libs, schemes;
    QMap<int, QString> extensions;
    MainSettings s;
    int kind = -1;
};

struct DefaultConfiguration : ::testing::Test
{
    // The program folder is program-wide; it points at the shipped data for each test here and is
    // cleared after it, so the other tests run without it.
    void SetUp() override { setProgramDir(zolvi::test::defaultDataDir()); }
    void TearDown() override { setProgramDir(QString()); }
};

// Every item (not group) of a menu, depth first.
void collectItems(const QList<QAction *> &actions, QList<QAction *> &out)
{
    for (QAction *a : actions) {
        if (a->menu())
            collectItems(a->menu()->actions(), out);
        else if (!a->isSeparator())
            out << a;
    }
}

TEST_F(DefaultConfiguration, LoadsCompletelyAndTwiceTheSame)
{
    FakeHost host(zolvi::test::defaultDataDir());
    // The first load, with no current document.
    ASSERT_NO_THROW(LoadConfiguration(host));
    // The expected order: one menu request per menu file in MenuFiles order, the tab change, one
    // toolbar per toolbar node, the view, the dialog libraries, the fourteen kinds' extensions
    // from kind 0 up, the tag schemes and the document update last.
    QStringList order;
    for (const MenuFileInfo &m : MenuFiles())
        order << "menu:" + QString::fromLatin1(m.component);
    order << "tabChange";
    for (int i = 0; i < host.root->childCount(); ++i)
        order << "toolbar";
    order << "view" << "libs";
    for (int k = 0; k < 14; ++k)
        order << "ext" + QString::number(k);
    order << "schemes" << "update";
    EXPECT_EQ(host.calls, order);
    EXPECT_EQ(host.libs, QStringList({"$data\\dll\\interface\\uilib\\Dravik", "$data\\dll\\interface\\fileslib\\Oknor"}));
    EXPECT_EQ(host.extensions.size(), 14);
    EXPECT_EQ(host.extensions.value(KindHTML), "*.htm;*.html;*.shtm;*.shtml;");
    EXPECT_EQ(host.schemes, QStringList({"4.01", "5"}));
    EXPECT_EQ(host.places.size(), host.root->childCount());
    EXPECT_GE(host.root->childCount(), 3);
    // Every menu, main menu included, receives at least one entry from the shipped files.
    for (auto it = host.menus.cbegin(); it != host.menus.cend(); ++it)
        EXPECT_FALSE(it.value()->actions().isEmpty()) << it.key().toStdString();

    // Snapshots of every menu and of every toolbar node's text and child count, to compare with a
    // second load.
    QMap<QString, QString> first;
    for (auto it = host.menus.cbegin(); it != host.menus.cend(); ++it)
        first[it.key()] = dumpMenu(it.value());
    QStringList firstNodes;
    for (int i = 0; i < host.root->childCount(); ++i)
        firstNodes << host.root->child(i)->text(0) + QString::number(host.root->child(i)->childCount());

    // The second load has a current document; the expected dumps are those of the first load, made
    // with no document.
    host.kind = KindCSS; // with a current document the main menu is filtered too
    ASSERT_NO_THROW(LoadConfiguration(host));
    // Pending deferred deletes are run first; the later count of QToolBar children equal to the
    // node count means no toolbar of the first load is left.
    zolvi::test::flushDeferredDeletes();
    for (auto it = host.menus.cbegin(); it != host.menus.cend(); ++it)
        EXPECT_EQ(dumpMenu(it.value()), first[it.key()]) << it.key().toStdString();
    QStringList nodes;
    for (int i = 0; i < host.root->childCount(); ++i)
        nodes << host.root->child(i)->text(0) + QString::number(host.root->child(i)->childCount());
    EXPECT_EQ(nodes, firstNodes);
    EXPECT_EQ(host.window.findChildren<QToolBar *>().size(), host.root->childCount());
}

TEST_F(DefaultConfiguration, EveryCommandNamesSomethingThatExists)
{
    FakeHost host(zolvi::test::defaultDataDir());
    LoadConfiguration(host);
    QSet<QString> actionNames;
    // The names of every action of the main window, to check the action entries against.
    for (const ActionDef &a : actionTable())
        actionNames.insert(QString::fromLatin1(a.name));

    QList<QAction *> items;
    for (QWidget *menu : host.menus)
        collectItems(menu->actions(), items);
    for (int i = 0; i < host.root->childCount(); ++i)
        collectItems(qobject_cast<QToolBar *>(toolbarNodeObject(host.root->child(i)))->actions(), items);
    ASSERT_FALSE(items.isEmpty());
    for (QAction *a : items) {
        const PlugRec *rec = plugRec(a);
        // Every shipped item must carry a PlugRec; the item text is printed when one is missing.
        ASSERT_NE(rec, nullptr) << a->text().toStdString();
        const std::string what = (a->text() + " -> " + rec->data).toStdString();
        if (rec->typ == "action")
            EXPECT_TRUE(actionNames.contains(rec->data)) << what;
        else if (rec->typ == "script")
            EXPECT_TRUE(fileExists(QString(rec->data).replace("$", zolvi::test::defaultDataDir()))) << what;
        else
            EXPECT_EQ(rec->typ, "dll") << what; // the add-on libraries are built, not shipped in data/
    }

    // Every action of the main window can be reached from the main menu, except the three without a
    // handler: no shipped entry does nothing.
    const QSet<QString> withoutHandler = {"Plik_Otworz_z_Sieci", "Plik_Importuj", "Plik_Eksportuj"};
    // Only the main menu counts here: an action reached only from a toolbar or a popup menu does
    // not count as reachable.
    QList<QAction *> mainItems;
    collectItems(host.bar->actions(), mainItems);
    QSet<QString> reached;
    for (QAction *a : mainItems)
        if (plugRec(a)->typ == "action")
            reached.insert(plugRec(a)->data);
    for (const QString &name : actionNames)
        EXPECT_EQ(reached.contains(name), !withoutHandler.contains(name)) << name.toStdString();
}

TEST_F(DefaultConfiguration, MainMenuFiltersByKind)
{
    FakeHost host(zolvi::test::defaultDataDir());
    LoadConfiguration(host);
    // Gives the first main menu item, at any depth, whose record data is the given name, or null.
    auto find = [&](const QString &data) -> QAction * {
        QList<QAction *> items;
        collectItems(host.bar->actions(), items);
        for (QAction *a : items)
            if (plugRec(a)->data == data)
                return a;
        return nullptr;
    };
    QAction *preview = find("Plik_Podglad_IE");
    QAction *save = find("Plik_Zapisz");
    ASSERT_TRUE(preview && save);
    // For CSS the preview entry is hidden while Save stays visible and keeps Ctrl+S.
    ShowMenuForDocType(host.bar, KindCSS);
    EXPECT_FALSE(preview->isVisible());
    EXPECT_TRUE(save->isVisible());
    EXPECT_EQ(save->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    ShowMenuForDocType(host.bar, KindHTML);
    EXPECT_TRUE(preview->isVisible());
    // Shown again for HTML, the preview entry gets its shortcut back.
    EXPECT_FALSE(preview->shortcut().isEmpty());
}

// A shortcut that the main menu and an editor popup share: the popup is not part of the window, so
// Qt sees no ambiguity and the key runs the main menu's entry once.
TEST_F(DefaultConfiguration, SharedShortcutRunsTheMainMenuEntry)
{
    FakeHost host(zolvi::test::defaultDataDir());
    // With the bar set as the window's menu bar its shortcuts belong to the window; the editor
    // then gets the focus, and the events of showing and activating are handled before the key is
    // sent.
    host.window.setMenuBar(host.bar);
    auto *editor = new QPlainTextEdit(&host.window);
    host.window.setCentralWidget(editor);
    LoadConfiguration(host);
    host.window.show();
    host.window.activateWindow();
    editor->setFocus();
    QApplication::processEvents();

    // Ctrl+F is sent straight to the focused editor; host.ran records the sender of every menu
    // command run.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_F, Qt::ControlModifier, "f");
    QApplication::sendEvent(editor, &press);
    // Exactly one run: the key must neither be lost as ambiguous nor run the popup's entry as
    // well.
    ASSERT_EQ(host.ran.size(), 1);
    EXPECT_EQ(plugRec(host.ran.at(0))->data, "Edycja_Znajdz");
    QList<QAction *> mainItems;
    collectItems(host.bar->actions(), mainItems);
    EXPECT_TRUE(mainItems.contains(qobject_cast<QAction *>(host.ran.at(0))));
}

// Menu and toolbar files that cannot be read, for menus and toolbars never read before, give the shipped
// ones, with one message for all of them. Read before, the menus and toolbars stay as they run when
// their file is gone, the rest of the load goes on, and one message names every file.
TEST_F(DefaultConfiguration, MissingMenuAndToolbarFilesGiveTheShippedOnesAtTheFirstLoad)
{
    FixtureDir dir;
    // An empty fixture folder is the program folder, so no menu or toolbar file can be read.
    FakeHost host(dir.path("") + "/");
    FakeMessageService messages;
    ScopedMessageService scoped(&messages);
    ASSERT_NO_THROW(LoadConfiguration(host));
    ASSERT_EQ(messages.shown.size(), 1);
    const QString text = messages.shown[0].text;
    EXPECT_TRUE(text.startsWith(
        QStringLiteral("Nie mogę wczytać menu i pasków narzędziowych, więc program używa domyślnych:\n")));
    // One newline ends the first line and one sits between each pair of file lines: with N menu
    // files and toolbars.xml that is N + 1 newlines, and the last line has none.
    EXPECT_EQ(text.count(QLatin1Char('\n')), int(MenuFiles().size()) + 1); // a line per file
    EXPECT_TRUE(text.endsWith(QStringLiteral("toolbars.xml”: plik lub katalog nie istnieje."))) << text.toStdString();

    // A host loaded from the shipped data gives the same main menu, toolbar places and toolbar
    // count as the fallback.
    FakeHost shipped(zolvi::test::defaultDataDir());
    LoadConfiguration(shipped);
    EXPECT_EQ(dumpMenu(host.bar), dumpMenu(shipped.bar));
    EXPECT_EQ(host.places, shipped.places);
    EXPECT_EQ(host.root->childCount(), shipped.root->childCount());
    const QString menu = dumpMenu(host.bar);
    const int toolbars = host.root->childCount();
    ASSERT_GT(toolbars, 0);

    // A second load in the same host with the files still missing: the menus and toolbars built by
    // the first load are kept.
    messages.shown.clear();
    host.calls.clear();
    ASSERT_NO_THROW(LoadConfiguration(host));
    EXPECT_TRUE(host.calls.contains("view"));
    // The load went on after the message, to its last step.
    EXPECT_EQ(host.calls.last(), "update");
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown[0].text.startsWith(
        QString::fromUtf8("Nie mogę wczytać menu i pasków narzędziowych, więc zostają dotychczasowe:\n")))
        << messages.shown[0].text.toStdString();
    EXPECT_EQ(messages.shown[0].text.count(QLatin1Char('\n')), int(MenuFiles().size()) + 1);
    // Deferred deletes are run first, so the dump shows what stays after the reload.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(dumpMenu(host.bar), menu);
    EXPECT_EQ(host.root->childCount(), toolbars);

    // The menu files back, the toolbar file still gone.
    for (const MenuFileInfo &m : MenuFiles()) {
        const QString name = QString::fromLatin1(m.fileName);
        QDir().mkpath(dir.path("data/config/XML"));
        QFile::copy(zolvi::test::defaultDataDir() + "Data/config/XML/" + name, dir.path("data/config/XML/" + name));
    }
    messages.shown.clear();
    host.calls.clear();
    ASSERT_NO_THROW(LoadConfiguration(host));
    // No toolbar is created at all: the toolbars of the earlier load stay, and only the toolbars
    // file is named in the message.
    EXPECT_FALSE(host.calls.contains("toolbar"));
    EXPECT_TRUE(host.calls.contains("view"));
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown[0].text.startsWith(
        QString::fromUtf8("Nie mogę wczytać pasków narzędziowych, więc zostają paski dotychczasowe:\n")))
        << messages.shown[0].text.toStdString();
    EXPECT_EQ(host.root->childCount(), toolbars);
}

} // namespace

namespace {

// The default files are written in the writers' own format, so reading and writing them back changes
// no byte.
TEST(DefaultFiles, WritersReproduceEveryDefaultMenuAndToolbarFile)
{
    // Each shipped menu file is read into a tree and written to a copy in the fixture folder; the
    // copy must equal the original byte for byte.
    FixtureDir dir;
    const QString xml = zolvi::test::defaultDataDir() + "Data/config/XML/";
    for (const MenuFileInfo &m : MenuFiles()) {
        const QString name = QString::fromLatin1(m.fileName);
        const QString copy = dir.path(name);
        SaveMenuTree(LoadMenuToTree(xml + name), copy);
        EXPECT_EQ(readFileBytes(copy), readFileBytes(xml + name)) << m.fileName;
    }
    const QString copy = dir.path("toolbars.xml");
    SaveToolbarsFromTree(LoadToolbarsToTree(xml + "toolbars.xml"), copy);
    EXPECT_EQ(readFileBytes(copy), readFileBytes(xml + "toolbars.xml"));
}

} // namespace
