#pragma once
// The configuration load: menus and toolbars from the XML files, main.ini, filetypes.ini, the
// tag scheme list; and the main-menu filter by document kind.
#include <QIcon>
#include <QString>
#include <QStringList>
#include <QVector>
#include <array>

class QAction;
class QToolBar;
class QTreeWidgetItem;
class QWidget;

namespace zolvi {

// One configured menu: its file in "data\config\XML\", the main window's component it fills,
// and its entry in the configuration dialog's menu chooser.
struct MenuFileInfo
{
    const char *fileName;   // "mainmenu.xml"
    const char *component;  // "MainMenu", "DirPopup", "pm_HTML", ...
    int dialogIndex;        // index in the dialog's chooser
    const char *dialogCaption;
};

// The nineteen menu files in load order.
const std::array<MenuFileInfo, 19> &MenuFiles();
// Relative paths under the program folder.
QString MenuFilePath(const QString &fileName);  // "data\config\XML\" + fileName
QString ToolbarsFile();                         // "data\config\XML\toolbars.xml"
QString MainIniFile();                          // "data\config\INI\main.ini"
QString FontsIniFile();                         // "data\config\INI\fonts.ini"
QString FileTypesIniFile();                     // "$data\config\INI\filetypes.ini"

// Colour as kept in configuration: a name ("clGray") or "$00BBGGRR".
using ColorText = QString;

// Settings fields of the main window (start values before the configuration is loaded) and
// the view options that main.ini gives.
struct MainSettings
{
    int MaxUndo = 50;
    ColorText EditorColor = QStringLiteral("$00FFFFFF");
    QString EditorFontName = QStringLiteral("Courier");
    int EditorFontSize = 10;
    bool GutterVisible = true;
    ColorText GutterColor = QStringLiteral("clGray");
    bool GutterLineNumbers = false;
    bool GutterZeroStart = false;

    // [WIDOK]
    bool HideMenus = true;
    bool HideBars = false;
    bool ButtonTabs = false;     // EditTabs drawn as buttons
    bool RightTabs = false;      // ToolTabs, Splitter1 and DockEdit at the right edge
    bool Hints = true;           // HintPanel 100 pixels high, else 0
    bool MaxWin = false;         // acted on at the end of start-up only
    // [TABS] tv0..tv(n-1)
    QVector<bool> ToolTabVisible;
    // [EDYTOR]
    QString FormFontName = QStringLiteral("Arial");
    int FormFontSize = 10;
};

// Program-wide configuration values (the dialog-library paths live with the dialog libraries).
struct ProgramConfig
{
    bool ConvertPliterki = true;
    QString DynamicPreviewMode;  // "SimpleHTML" or empty
    // main.ini hidemenus: the menu filter hides the entries that do not apply (on) or only
    // disables them, leaving them in sight (off).
    bool HideMenus = true;
};
ProgramConfig &programConfig();

// What main.ini gives besides the settings fields.
struct MainIniValues
{
    MainSettings settings;       // `base` with every field main.ini holds replaced
    QString uilib;               // [WIDOK] uilib
    QString filedlg;             // [WIDOK] filedlg
    bool convertpliterki = true; // [HTML]
    bool simpledynamicpreview = false;
    // One line for each value that is not what its key needs ("sekcja [GUTTER], klucz „color”: ..."),
    // read as the key's default.
    QStringList faults;

    QString uiLibPath() const;     // "$data\dll\interface\uilib\" + uilib
    QString filesLibPath() const;  // "$data\dll\interface\fileslib\" + filedlg
};
// Reads main.ini (a system path; a missing file or key, or a value that is not what its key needs,
// gives the defaults of a load) for `toolPages` tool tabs. `base` supplies the fields main.ini does not
// hold.
MainIniValues ReadMainIni(const QString &path, const MainSettings &base, int toolPages);

// The font sizes a font may have, and the font named when a stored name is empty.
constexpr int MinFontSize = 1;
constexpr int MaxFontSize = 200;
inline const QString DefaultFontName = QStringLiteral("Arial");
// The editor and window fonts within those bounds.
void BoundFonts(MainSettings &settings);

// The fourteen extension lists of filetypes.ini in read order (TXT ... INI; PYTHON is not read).
struct FileTypeList
{
    int kind;
    QString section;
    QString exts;
};
QVector<FileTypeList> ReadFileTypes(const QString &path);

// The main window as the configuration load sees it.
class ConfigurationHost
{
public:
    virtual ~ConfigurationHost() = default;

    virtual QString programDir() const = 0;               // with a trailing separator
    virtual QWidget *configuredMenu(const QString &component) = 0;  // QMenuBar or QMenu; nullptr: skip
    virtual QIcon menuIcon(int index) const = 0;           // null icon for -1 or an unknown index
    virtual void runMenuCommand(QObject *sender) = 0;      // the dispatcher
    virtual int currentDocumentKind() const = 0;           // -1 without a current document
    virtual void documentTabChanged() = 0;

    // Toolbars: the branch of the add-ons tree and the docks.
    virtual QTreeWidgetItem *toolbarsRoot() = 0;
    virtual QIcon pluginsTreeIcon(int index) const = 0;
    // Creates an empty toolbar owned by the window and docks it by place ("edit", "left", "right",
    // "top", "down"; anything else floats).
    virtual QToolBar *createToolbar(const QString &place, int row, const QString &caption, int left,
                                    int top) = 0;
    // Takes a toolbar of the file out of its dock and frees it once its own click, if any, is over.
    virtual void discardToolbar(QToolBar *toolbar);
    // Lays out the docked toolbars by row and position, the program's own before those of plug-ins.
    virtual void arrangeToolbars() {}

    virtual MainSettings &settings() = 0;
    virtual int toolPageCount() const = 0;
    // Applies the view options of `settings()` (tab buttons, right tabs, hint panel, tool tab
    // visibility, window font).
    virtual void applyViewSettings() = 0;
    virtual void setDialogLibraries(const QString &uiLibPath, const QString &filesLibPath) = 0;
    virtual void setKindExtensions(int kind, const QString &exts) = 0;
    virtual void setTagSchemes(const QStringList &schemes) = 0;  // fills cbHTMLTagsDir, selects the first
    virtual void updateDocuments() = 0;                   // Update of every open document
};

// The text of a menu or toolbar file as shipped with the program ("mainmenu.xml", "toolbars.xml"),
// built into it.
QString ShippedMenuText(const QString &fileName);

// The handler of Program_Wczytaj_Konfiguracje. A menu or toolbar file that cannot be read (missing, not
// whole, a bad value, a main menu with no entries) does not end the load: menus or toolbars read before
// stay as they are, those never read before (at start-up) take the shipped file. A value of main.ini that
// is not what its key needs gives the key's default. Once everything else is applied, one message says
// every file and value that could not be used. Other errors end the load and go to the caller.
void LoadConfiguration(ConfigurationHost &host);

// Main-menu filter: shows the entries that apply to `kind`, disables the others and takes their
// shortcuts away, and hides them too unless hidemenus is off.
void ShowMenuForDocType(QWidget *menu, int kind);
void ShowMenuItemForDocType(QAction *item, int kind);

} // namespace zolvi
