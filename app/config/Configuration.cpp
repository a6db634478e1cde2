/*
 * Loads the program's configuration into a ConfigurationHost. The nineteen menu files and the
 * toolbar file come from XML, with copies built into the program as the fall-back. Then come
 * main.ini's view, editor and gutter settings, the extension lists of filetypes.ini and the HTML
 * tag scheme folders. Menu and toolbar read errors and main.ini's unusable values are gathered in
 * a LoadFaults and shown in one message once everything else is applied. The file also filters the
 * main menu by document kind, keeping a disabled plug-in entry's shortcut in its PlugRec until the
 * entry applies again.
 */
#include "app/config/Configuration.h"

#include "app/plugins/DialogLibraries.h" // UILibFolder, FilesLibFolder
#include "app/documents/DocumentKinds.h"
#include "app/program/PathMacros.h"
#include "app/plugins/PlugRec.h"
#include "app/config/DirListing.h"
#include "app/config/MenuFiles.h"
#include "app/config/ToolbarFiles.h"
#include "app/config/TypedIni.h"
#include "platform/files/IniFile.h"
#include "platform/files/PathLayer.h"
#include "platform/desktop/MessageService.h"
#include "platform/errors/Errors.h"
#include "platform/text/Cp1250.h"
#include "platform/text/UserText.h"

#include <QFile>

#include <functional>

#include <QAction>
#include <QMenu>
#include <QToolBar>
#include <QWidget>

namespace zolvi {

const std::array<MenuFileInfo, 19> &MenuFiles()
{
    // The third field is the index in the dialog's chooser, not the position here: pmTEXT.xml is
    // sixth in load order but index 4 in the dialog.
    static const std::array<MenuFileInfo, 19> files = {{
        {"mainmenu.xml", "MainMenu", 0, "Menu główne"},
        {"filelist.xml", "FilelistPopup", 2, "Menu listy plików"},
        {"dirtree.xml", "DirPopup", 1, "Menu listy katalogów"},
        {"filtry.xml", "FiltersPopup", 3, "Menu filtrów przy liście plików"},
        {"pmHTML.xml", "pm_HTML", 5, "Menu plików HTML"},
        {"pmTEXT.xml", "pm_Text", 4, "Menu plików tekstowych"},
        {"pmCSS.xml", "pm_CSS", 6, "Menu plików CSS"},
        {"pmJS.xml", "pm_JS", 7, "Menu plików JS"},
        {"pmVBS.xml", "pm_VBS", 8, "Menu plików VBS"},
        {"pmPAS.xml", "pm_PAS", 9, "Menu plików PAS"},
        {"pmCPP.xml", "pm_CPP", 10, "Menu plików CPP"},
        {"pmPHP.xml", "pm_PHP", 14, "Menu plików PHP"},
        {"pmSQL.xml", "pm_SQL", 13, "Menu plików SQL"},
        {"pmINI.xml", "pm_INI", 17, "Menu plików INI"},
        {"pmDFM.xml", "pm_DFM", 16, "Menu plików DFM"},
        {"pmASMPC.xml", "pm_ASMPC", 15, "Menu plików ASMPC"},
        {"pmJAVA.xml", "pm_JAVA", 11, "Menu plików JAVA"},
        {"pmPERL.xml", "pm_PERL", 12, "Menu plików PERL"},
        {"pmPYTHON.xml", "pm_PYTHON", 18, "Menu plików PYTHON"},
    }};
    return files;
}

QString MenuFilePath(const QString &fileName)
{
    // The separators are backslashes, so callers pass the joined path through nativePath before
    // opening it.
    return QStringLiteral("data\\config\\XML\\") + fileName;
}

QString ToolbarsFile()
{
    return MenuFilePath(QStringLiteral("toolbars.xml"));
}

QString MainIniFile()
{
    return QStringLiteral("data\\config\\INI\\main.ini");
}

QString FontsIniFile()
{
    return QStringLiteral("data\\config\\INI\\fonts.ini");
}

QString FileTypesIniFile()
{
    // Unlike the other paths, this one starts with "$", so it goes through FormatPath instead of
    // being joined to the program folder.
    return QStringLiteral("$data\\config\\INI\\filetypes.ini");
}

ProgramConfig &programConfig()
{
    // A function-local static: built on the first call and shared by every caller after that.
    static ProgramConfig config;
    return config;
}

QString MainIniValues::uiLibPath() const
{
    return UILibFolder() + uilib;
}

QString MainIniValues::filesLibPath() const
{
    return FilesLibFolder() + filedlg;
}

void BoundFonts(MainSettings &settings)
{
    // A name that is empty or only blanks becomes DefaultFontName.
    for (QString *name : {&settings.EditorFontName, &settings.FormFontName})
        if (name->trimmed().isEmpty())
            *name = DefaultFontName;
    for (int *size : {&settings.EditorFontSize, &settings.FormFontSize})
        *size = qBound(MinFontSize, *size, MaxFontSize);
}

MainIniValues ReadMainIni(const QString &path, const MainSettings &base, int toolPages)
{
    TypedIni ini(path);
    MainIniValues v;
    MainSettings &s = v.settings;
    // Copying base first keeps the fields main.ini does not hold, such as MaxUndo and EditorColor.
    s = base;
    const QString widok = QStringLiteral("WIDOK");
    s.HideMenus = ini.boolean(widok, QStringLiteral("hidemenus"), true);
    s.HideBars = ini.boolean(widok, QStringLiteral("hidebars"), false);
    s.ButtonTabs = ini.boolean(widok, QStringLiteral("buttons"), false);
    v.uilib = ini.text(widok, QStringLiteral("uilib"), QString());
    v.filedlg = ini.text(widok, QStringLiteral("filedlg"), QString());
    s.RightTabs = ini.boolean(widok, QStringLiteral("righttabs"), false);
    s.Hints = ini.boolean(widok, QStringLiteral("hints"), true);
    s.MaxWin = ini.boolean(widok, QStringLiteral("maxwin"), false);
    // The list is rebuilt so its length equals toolPages; a missing tvN key makes that tab
    // visible.
    s.ToolTabVisible.clear();
    for (int i = 0; i < toolPages; ++i)
        s.ToolTabVisible.append(ini.boolean(QStringLiteral("TABS"), QStringLiteral("tv%1").arg(i), true));
    const QString edytor = QStringLiteral("EDYTOR");
    s.EditorFontName = ini.text(edytor, QStringLiteral("font"), DefaultFontName);
    s.EditorFontSize = ini.integer(edytor, QStringLiteral("fontsize"), 10);
    s.FormFontName = ini.text(edytor, QStringLiteral("formfontname"), DefaultFontName);
    s.FormFontSize = ini.integer(edytor, QStringLiteral("formfontsize"), 10);
    // Sizes are clamped after reading because the ini integers have no bounds of their own.
    BoundFonts(s);
    const QString gutter = QStringLiteral("GUTTER");
    s.GutterVisible = ini.boolean(gutter, QStringLiteral("show"), true);
    s.GutterLineNumbers = ini.boolean(gutter, QStringLiteral("nrs"), false);
    s.GutterZeroStart = ini.boolean(gutter, QStringLiteral("zerostart"), false);
    s.GutterColor = ini.color(gutter, QStringLiteral("color"), QStringLiteral("clGray"));
    v.convertpliterki = ini.boolean(QStringLiteral("HTML"), QStringLiteral("convertpliterki"), true);
    v.simpledynamicpreview = ini.boolean(QStringLiteral("HTML"), QStringLiteral("simpledynamicpreview"), false);
    // These are the bad values the TypedIni met while reading; they go back to the caller to be
    // reported.
    v.faults = ini.faults;
    return v;
}

QVector<FileTypeList> ReadFileTypes(const QString &path)
{
    // The position in this list is the kind number handed on: TXT 0, HTML 1, and so on up to INI
    // 13.
    static const QStringList sections = {
        QStringLiteral("TXT"), QStringLiteral("HTML"), QStringLiteral("CSS"),  QStringLiteral("JS"),
        QStringLiteral("VBS"), QStringLiteral("PAS"),  QStringLiteral("CPP"),  QStringLiteral("JAVA"),
        QStringLiteral("PERL"), QStringLiteral("SQL"), QStringLiteral("PHP"),  QStringLiteral("ASMPC"),
        QStringLiteral("DFM"), QStringLiteral("INI")};
    const IniFile ini(path);
    QVector<FileTypeList> lists;
    for (int kind = 0; kind < sections.size(); ++kind)
        lists.append({kind, sections.at(kind), ini.ReadString(sections.at(kind), QStringLiteral("exts"), QString())});
    return lists;
}

void ConfigurationHost::discardToolbar(QToolBar *toolbar)
{
    toolbar->hide();
    toolbar->deleteLater();
}

QString ShippedMenuText(const QString &fileName)
{
    QFile shipped(QStringLiteral(":/shipped/menus/") + fileName);
    if (!shipped.open(QIODevice::ReadOnly))
        throw EFileError(QStringLiteral("Cannot open file \"%1\".").arg(shipped.fileName()));
    // The built-in copies are decoded as Cp1250 bytes.
    return Cp1250::decode(shipped.readAll());
}

namespace {

// What a configuration load could not use, said in one message once the rest is applied.
struct LoadFaults
{
    // Menu and toolbar files that could not be read: [menus, toolbars] by what took their place.
    QStringList shipped[2]; // the shipped file (a set never read before)
    // Index 0 holds menu files and index 1 the toolbar file, in both arrays.
    QStringList kept[2];    // the set read before
    QString mainIni;        // main.ini as the user reads its name
    QStringList mainIniValues;

    QString message() const
    {
        // Headings by what could not be read: menus only, toolbars only, both.
        static const char *const shippedHeadings[] = {
            "Nie mogę wczytać menu, więc program używa menu domyślnego:\n",
            "Nie mogę wczytać pasków narzędziowych, więc program używa pasków domyślnych:\n",
            "Nie mogę wczytać menu i pasków narzędziowych, więc program używa domyślnych:\n"};
        static const char *const keptHeadings[] = {
            "Nie mogę wczytać menu, więc zostaje menu dotychczasowe:\n",
            "Nie mogę wczytać pasków narzędziowych, więc zostają paski dotychczasowe:\n",
            "Nie mogę wczytać menu i pasków narzędziowych, więc zostają dotychczasowe:\n"};
        QStringList parts;
        const auto files = [&](const QStringList (&failures)[2], const char *const (&headings)[3]) {
            if (failures[0].isEmpty() && failures[1].isEmpty())
                return;
            // Only menus failing gives heading 0, only toolbars gives 1, and both give 2; the
            // failures then follow one per line, menus first.
            const int which = failures[1].isEmpty() ? 0 : failures[0].isEmpty() ? 1 : 2;
            parts << QString::fromUtf8(headings[which]) + (failures[0] + failures[1]).join(QLatin1Char('\n'));
        };
        files(shipped, shippedHeadings);
        files(kept, keptHeadings);
        if (!mainIniValues.isEmpty())
            parts << UnusableValuesMessage(mainIni, mainIniValues);
        // Groups are separated by a blank line. When nothing failed the result is empty, and the
        // caller then shows no message.
        return parts.join(QStringLiteral("\n\n"));
    }
};

} // namespace

void LoadConfiguration(ConfigurationHost &host)
{
    const QString dir = host.programDir();

    MenuCommandTarget commands;
    commands.icon = [&host](int i) { return host.menuIcon(i); };
    commands.run = [&host](QObject *sender) { host.runMenuCommand(sender); };
    // A menu or toolbar file that cannot be read never ends the load: a set read before stays as it is,
    // one never read yet takes the shipped file; every failure is said in one message at the end.
    LoadFaults faults;
    // An Error from load falls back to the shipped copy only when nothing was loaded before.
    // Otherwise the widgets keep their earlier contents. Either way the message is filed under
    // `set` in the list that matches what remained.
    auto loadOrKeep = [&faults](bool loadedBefore, const std::function<void()> &load,
                                const std::function<void()> &loadShipped, int set) {
        try {
            load();
        } catch (const Error &e) {
            if (!loadedBefore)
                loadShipped();
            (loadedBefore ? faults.kept : faults.shipped)[set] << userText(e.message());
        }
    };
    for (const MenuFileInfo &m : MenuFiles()) {
        const QString component = QString::fromLatin1(m.component);
        QWidget *menu = host.configuredMenu(component);
        // A component the host does not have is skipped without recording a fault.
        if (!menu)
            continue;
        const QString fileName = QString::fromUtf8(m.fileName);
        MenuCommandTarget target = commands;
        // Only the main menu requires entries; a popup menu file may be empty.
        target.entriesRequired = component == QLatin1String("MainMenu");
        loadOrKeep(
            menu->property(kMenuLoadedProperty).toBool(),
            [&] { LoadMenuFromXML(nativePath(dir + MenuFilePath(fileName)), menu, target); },
            [&] { LoadMenuFromText(ShippedMenuText(fileName), fileName, menu, target); }, 0);
    }

    const int kind = host.currentDocumentKind();
    // The filter runs after the menus are loaded, so newly created entries are shown or disabled
    // for the current kind.
    if (kind >= 0)
        ShowMenuForDocType(host.configuredMenu(QStringLiteral("MainMenu")), kind);
    host.documentTabChanged();

    ToolbarTarget toolbars;
    toolbars.root = host.toolbarsRoot();
    toolbars.icon = commands.icon;
    toolbars.treeIcon = [&host](int i) { return host.pluginsTreeIcon(i); };
    toolbars.run = commands.run;
    toolbars.create = [&host](const QString &place, int row, const QString &caption, int left, int top) {
        return host.createToolbar(place, row, caption, left, top);
    };
    toolbars.discard = [&host](QToolBar *bar) { host.discardToolbar(bar); };
    const QString toolbarsName = QStringLiteral("toolbars.xml");
    loadOrKeep(
        ToolbarsLoaded(toolbars.root), [&] { LoadToolbarsFromXML(nativePath(dir + ToolbarsFile()), toolbars); },
        [&] { LoadToolbarsFromText(ShippedMenuText(toolbarsName), toolbarsName, toolbars); }, 1);

    const QString mainIni = dir + MainIniFile();
    // The host's current settings are the base, so fields that main.ini lacks keep their present
    // values.
    const MainIniValues ini = ReadMainIni(mainIni, host.settings(), host.toolPageCount());
    faults.mainIni = shownPath(nativePath(mainIni));
    faults.mainIniValues = ini.faults;
    // The settings are written to the host before applyViewSettings, which reads them from
    // settings().
    host.settings() = ini.settings;
    host.applyViewSettings();
    host.setDialogLibraries(ini.uiLibPath(), ini.filesLibPath());
    programConfig().ConvertPliterki = ini.convertpliterki;
    // The ini flag becomes either "SimpleHTML" or an empty mode.
    programConfig().DynamicPreviewMode = ini.simpledynamicpreview ? QStringLiteral("SimpleHTML") : QString();
    // ShowMenuItemForDocType reads hidemenus from programConfig(), not from the host's settings.
    programConfig().HideMenus = ini.settings.HideMenus;

    for (const FileTypeList &list : ReadFileTypes(FormatPath(FileTypesIniFile())))
        host.setKindExtensions(list.kind, list.exts);

    const QString schemes = ListSubdirectories(FormatPath(QStringLiteral("$Data\\Typy\\HTML\\Wersje")));
    // The folder names come back separated by CR LF; empty pieces such as a trailing break are
    // dropped.
    host.setTagSchemes(schemes.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts));

    host.updateDocuments();
    // The single message comes last, after the documents are updated, so it reports on a load that
    // is already applied.
    if (const QString message = faults.message(); !message.isEmpty())
        messageService().showMessage(message);
}

void ShowMenuItemForDocType(QAction *item, int kind)
{
    if (!item)
        return;
    if (PlugRec *rec = plugRec(item)) {
        // "ALL" applies to every kind. Otherwise docs must contain the kind's name, and a kind
        // that is not valid, such as -1, matches nothing.
        const bool applies = rec->docs == QLatin1String("ALL") ||
                             (IsValidKind(kind) && rec->docs.contains(KindNames[size_t(kind)]));
        if (applies) {
            item->setShortcut(rec->shortcut);
            item->setVisible(true);
            item->setEnabled(true);
        } else {
            // Enabled means it was shown for the previous kind: its shortcut is still on the item.
            if (item->isEnabled())
                rec->shortcut = item->shortcut();
            item->setShortcut(QKeySequence());
            // With hidemenus on, the entry disappears; with it off, the entry stays in sight but
            // greyed out.
            item->setVisible(!programConfig().HideMenus);
            item->setEnabled(false);
        }
    }
    // Submenus are walked whether or not the item itself has a PlugRec.
    if (QMenu *sub = item->menu())
        for (QAction *child : sub->actions())
            ShowMenuItemForDocType(child, kind);
}

void ShowMenuForDocType(QWidget *menu, int kind)
{
    if (!menu)
        return;
    // Works for a QMenuBar as well as a QMenu, since both hold their entries as actions.
    for (QAction *item : menu->actions())
        ShowMenuItemForDocType(item, kind);
}

} // namespace zolvi
