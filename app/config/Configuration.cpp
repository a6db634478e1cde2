#include "app/config/Configuration.h"

#include "app/plugins/DialogLibraries.h" // UILibFolder, FilesLibFolder
#include "app/documents/DocumentKinds.h"
#include "app/program/PathMacros.h"
#include "app/plugins/PlugRec.h"
#include "app/config/DirListing.h"
#include "app/config/MenuFiles.h"
#include "app/config/ToolbarFiles.h"
#include "platform/text/ColorCodec.h"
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
    return QStringLiteral("$data\\config\\INI\\filetypes.ini");
}

ProgramConfig &programConfig()
{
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
    for (QString *name : {&settings.EditorFontName, &settings.FormFontName})
        if (name->trimmed().isEmpty())
            *name = DefaultFontName;
    for (int *size : {&settings.EditorFontSize, &settings.FormFontSize})
        *size = qBound(MinFontSize, *size, MaxFontSize);
}

MainIniValues ReadMainIni(const QString &path, const MainSettings &base, int toolPages)
{
    const IniFile ini(path);
    MainIniValues v;
    MainSettings &s = v.settings;
    s = base;
    const QString widok = QStringLiteral("WIDOK");
    s.HideMenus = ini.ReadBool(widok, QStringLiteral("hidemenus"), true);
    s.HideBars = ini.ReadBool(widok, QStringLiteral("hidebars"), false);
    s.ButtonTabs = ini.ReadBool(widok, QStringLiteral("buttons"), false);
    v.uilib = ini.ReadString(widok, QStringLiteral("uilib"), QString());
    v.filedlg = ini.ReadString(widok, QStringLiteral("filedlg"), QString());
    s.RightTabs = ini.ReadBool(widok, QStringLiteral("righttabs"), false);
    s.Hints = ini.ReadBool(widok, QStringLiteral("hints"), true);
    s.MaxWin = ini.ReadBool(widok, QStringLiteral("maxwin"), false);
    s.ToolTabVisible.clear();
    for (int i = 0; i < toolPages; ++i)
        s.ToolTabVisible.append(ini.ReadBool(QStringLiteral("TABS"), QStringLiteral("tv%1").arg(i), true));
    const QString edytor = QStringLiteral("EDYTOR");
    s.EditorFontName = ini.ReadString(edytor, QStringLiteral("font"), DefaultFontName);
    s.EditorFontSize = ini.ReadInteger(edytor, QStringLiteral("fontsize"), 10);
    s.FormFontName = ini.ReadString(edytor, QStringLiteral("formfontname"), DefaultFontName);
    s.FormFontSize = ini.ReadInteger(edytor, QStringLiteral("formfontsize"), 10);
    BoundFonts(s);
    const QString gutter = QStringLiteral("GUTTER");
    s.GutterVisible = ini.ReadBool(gutter, QStringLiteral("show"), true);
    s.GutterLineNumbers = ini.ReadBool(gutter, QStringLiteral("nrs"), false);
    s.GutterZeroStart = ini.ReadBool(gutter, QStringLiteral("zerostart"), false);
    s.GutterColor = ini.ReadString(gutter, QStringLiteral("color"), QStringLiteral("clGray"));
    // A value that names no colour ends the load here, not later at every new document.
    StringToColor(s.GutterColor);
    v.convertpliterki = ini.ReadBool(QStringLiteral("HTML"), QStringLiteral("convertpliterki"), true);
    v.simpledynamicpreview = ini.ReadBool(QStringLiteral("HTML"), QStringLiteral("simpledynamicpreview"), false);
    return v;
}

QVector<FileTypeList> ReadFileTypes(const QString &path)
{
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
    return Cp1250::decode(shipped.readAll());
}

void LoadConfiguration(ConfigurationHost &host)
{
    const QString dir = host.programDir();

    MenuCommandTarget commands;
    commands.icon = [&host](int i) { return host.menuIcon(i); };
    commands.run = [&host](QObject *sender) { host.runMenuCommand(sender); };
    // A running menu or toolbar set stays as it is when its file cannot be read (the error goes on);
    // one never read yet takes the shipped file, and the failures are said together.
    QStringList menuFailures, toolbarFailures;
    auto loadOrShipped = [](bool loadedBefore, const std::function<void()> &load,
                            const std::function<void()> &loadShipped, QStringList &failures) {
        try {
            load();
        } catch (const Error &e) {
            if (loadedBefore)
                throw;
            loadShipped();
            failures << userText(e.message());
        }
    };
    for (const MenuFileInfo &m : MenuFiles()) {
        QWidget *menu = host.configuredMenu(QString::fromLatin1(m.component));
        if (!menu)
            continue;
        const QString fileName = QString::fromUtf8(m.fileName);
        loadOrShipped(
            menu->property(kMenuLoadedProperty).toBool(),
            [&] { LoadMenuFromXML(nativePath(dir + MenuFilePath(fileName)), menu, commands); },
            [&] { LoadMenuFromText(ShippedMenuText(fileName), fileName, menu, commands); }, menuFailures);
    }

    const int kind = host.currentDocumentKind();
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
    loadOrShipped(
        ToolbarsLoaded(toolbars.root), [&] { LoadToolbarsFromXML(nativePath(dir + ToolbarsFile()), toolbars); },
        [&] { LoadToolbarsFromText(ShippedMenuText(toolbarsName), toolbarsName, toolbars); }, toolbarFailures);
    if (!menuFailures.isEmpty() || !toolbarFailures.isEmpty()) {
        const char *heading = toolbarFailures.isEmpty() ? "Nie mogę wczytać menu, więc program używa menu domyślnego:\n"
                              : menuFailures.isEmpty()
                                  ? "Nie mogę wczytać pasków narzędziowych, więc program używa pasków domyślnych:\n"
                                  : "Nie mogę wczytać menu i pasków narzędziowych, więc program używa domyślnych:\n";
        messageService().showMessage(QString::fromUtf8(heading) + (menuFailures + toolbarFailures).join(QLatin1Char('\n')));
    }

    const MainIniValues ini = ReadMainIni(dir + MainIniFile(), host.settings(), host.toolPageCount());
    host.settings() = ini.settings;
    host.applyViewSettings();
    host.setDialogLibraries(ini.uiLibPath(), ini.filesLibPath());
    programConfig().ConvertPliterki = ini.convertpliterki;
    programConfig().DynamicPreviewMode = ini.simpledynamicpreview ? QStringLiteral("SimpleHTML") : QString();
    programConfig().HideMenus = ini.settings.HideMenus;

    for (const FileTypeList &list : ReadFileTypes(FormatPath(FileTypesIniFile())))
        host.setKindExtensions(list.kind, list.exts);

    const QString schemes = ListSubdirectories(FormatPath(QStringLiteral("$Data\\Typy\\HTML\\Wersje")));
    host.setTagSchemes(schemes.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts));

    host.updateDocuments();
}

void ShowMenuItemForDocType(QAction *item, int kind)
{
    if (!item)
        return;
    if (PlugRec *rec = plugRec(item)) {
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
            item->setVisible(!programConfig().HideMenus);
            item->setEnabled(false);
        }
    }
    if (QMenu *sub = item->menu())
        for (QAction *child : sub->actions())
            ShowMenuItemForDocType(child, kind);
}

void ShowMenuForDocType(QWidget *menu, int kind)
{
    if (!menu)
        return;
    for (QAction *item : menu->actions())
        ShowMenuItemForDocType(item, kind);
}

} // namespace zolvi
