#pragma once
// The main window MainForm1: layout, settings, long-lived objects, start-up and close request.
#include <QIcon>
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <Qsci/qscilexer.h>
#include <QString>
#include <functional>
#include <memory>

#include "app/documents/DocumentHost.h"
#include "app/config/Configuration.h"
#include "platform/desktop/ComboBoxNames.h"

class QAction;
class QComboBox;
class QLabel;
class QListWidget;
class QMenu;
class QMenuBar;
class QPrinter;
class QSplitter;
class QStatusBar;
class QTabWidget;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace zolvi {

class TActionList;
class TFilePanel;
class THintPanel;
class THtmlTagPanel;
class TPreviewPages;
class TTextFile;
class TProgram;
class TMyFileList;
class TUI;
class TDocuments;
class TProject;
class TProjectPage;
class THighlighters;
class Interpreter;
struct CommandServices;

class TMainForm1 : public QMainWindow, public ConfigurationHost, public DocumentHost
{
    Q_OBJECT
public:
    // Builds the window and runs the creation sequence for the program folder `programDir`
    // (empty: the folder of the executable). Tests pass a temporary folder.
    explicit TMainForm1(const QString &programDir = QString(), QWidget *parent = nullptr);
    ~TMainForm1() override;

    // The one main window of the process (nullptr before it is built and after it is gone).
    static TMainForm1 *instance();

    // ---- settings (start values before the configuration is loaded) ----
    // MaxUndo, EditorColor, EditorFontName, EditorFontSize, Gutter* and the main.ini view options.
    MainSettings Settings;
    // The options and texts of the last find or replace are program-wide: searchState() (app/search/SearchReplace.h).

    // ---- long-lived objects (owned by the window; nullptr where the object is not built yet) ----
    TProgram *Program = nullptr;
    TMyFileList *FileListObject = nullptr;
    TUI *UI = nullptr;
    TDocuments *Documents = nullptr;
    TProject *Project = nullptr;
    TTextFile *Current = nullptr;              // document of the active tab, or none
    QTreeWidgetItem *ToolbarsRoot = nullptr;   // root 0 "Paski narzędziowe" of PluginsTree
    QTreeWidgetItem *PluginsRoot = nullptr;    // root 1 "Wtyczki"
    QTreeWidgetItem *ScriptsRoot = nullptr;    // root 2 "Skrypty"
    QString ProgramDir;                        // folder of the program, trailing "/"

    // The syntax highlighters Stx_HTML ... Stx_Python and Stx_WEB.
    THighlighters *Highlighters = nullptr;
    // The one script interpreter: start and end scripts, menu scripts, user scripts.
    std::unique_ptr<Interpreter> ScriptCtrl;

    // ---- menus (filled from the XML menu files) ----
    QMenuBar *MainMenu = nullptr;
    QMenu *DirPopup = nullptr;
    QMenu *FilelistPopup = nullptr;
    QMenu *FiltersPopup = nullptr;
    QMenu *MegaClip = nullptr;                 // multi-clipboard popup: MClip0..MClip9
    QMenu *editorPopup(int kind) const;        // pm_Text, pm_HTML, ..., pm_PYTHON by kind 0..14
    QMenu *popupByName(const QString &name) const; // any popup of the window by objectName
    QList<QIcon> MenuIcons;                    // menu and toolbar images, by index
    QIcon menuIcon(int index) const override;  // empty icon for -1 or an index out of range

    QMainWindow *DockEdit = nullptr;           // holds the "edit" toolbars at the editor area's edge

    // ---- layout ----
    QTabWidget *MainTabs = nullptr;            // Page_Edit, Page_IEView, tbViewSimple, tbProjekt
    QWidget *Page_Edit = nullptr;
    QWidget *Page_IEView = nullptr;            // empty until the first browser preview
    QWidget *tbViewSimple = nullptr;
    QWidget *tbProjekt = nullptr;
    TProjectPage *ProjectPage = nullptr;       // tbProjekt: the project list, the open project, its files
    TPreviewPages *PreviewPages = nullptr;     // browser preview (IEBrowser1, made at first use), SimpleView1
    QListWidget *lbProjekty = nullptr;         // project files of "$Projekty\"
    QTabWidget *ToolTabs = nullptr;            // "Pliki", "Otwarte", "Dodatki", "Snippety", "HTML", "Listy", "Znajdź"
    QSplitter *Splitter1 = nullptr;            // between ToolTabs and the editor area
    QSplitter *EditSplitter = nullptr;         // between EditTabs and HintPanel
    QTabWidget *EditTabs = nullptr;            // one page per open document, parallel to OpenFiles
    QListWidget *OpenFiles = nullptr;          // one line per open document (data: the document)
    THintPanel *HintPanel = nullptr;           // hint panel under the document tabs: hint, script editor, HTML
    QTreeWidget *PluginsTree = nullptr;        // add-ons tree with its three roots
    QTreeWidget *tvZasoby = nullptr;           // snippets tree
    QComboBox *cbHTMLTagsDir = nullptr;        // tag scheme chooser (page "HTML")
    THtmlTagPanel *HtmlTagPanel = nullptr;     // page "HTML": scheme chooser, HTML_Tags, HTML_Params, HTML_Values
    TFilePanel *FilePanel = nullptr;           // DirTree, FileList, view buttons (page "Pliki")
    QList<QIcon> ilTypes;                      // image k + 1 is the icon of document kind k
    QList<QIcon> PluginsTreeImages;            // 0 script, 1 plug-in, 2 button, 3 toolbar

    // ---- status bar ----
    QStatusBar *StatusBar1 = nullptr;
    QString statusPanel(int index) const;      // panels 0 "X:", 1 "Y:", 2 " Dł:", 3 hint text
    void setStatusPanel(int index, const QString &text);

    // ---- actions and command dispatch ----
    TActionList *alAkcje = nullptr;
    // Runs the command of a configured item (its PlugRec); every item's click comes here.
    void RunMenuCommand(QObject *sender);
    CommandServices commandServices();

    // ---- DocumentHost: open documents (document i is tab i and line i of OpenFiles) ----
    QTabWidget *editTabs() override { return EditTabs; }
    int addDocument(TTextFile *doc, QWidget *page, const QString &fileName, int kind) override;
    void removeDocument(TTextFile *doc) override;
    void setDocumentFileName(TTextFile *doc, const QString &fileName, int kind) override;
    int documentCount() const override;
    TTextFile *documentAt(int index) const override;
    int documentIndex(const TTextFile *doc) const override;
    TTextFile *current() const override { return Current; }
    // The current document's tab becomes the visible one.
    void setCurrent(TTextFile *doc) override;
    EditorSettings editorSettings() const override;
    QsciLexer *highlighterForKind(int kind) override;
    QMenu *contextMenuForKind(int kind) override { return editorPopup(kind); }
    void editorKeyUp(TTextFile *doc, bool html, int key, Qt::KeyboardModifiers modifiers) override;
    void caretMoved(TTextFile *doc) override;
    void showMenuForDocType(int kind) override;
    void addRecentFile(const QString &path) override;
    QString fileListDir() const override;
    void showEditPage() override;
    void showMainPage(QWidget *page);         // a page of MainTabs, shown by the program (no MainTabsChange)
    void previewInBrowser(const QString &path) override;
    void previewSimple(const QString &text) override;
    QsciPrinter *printer() override;
    bool choosePrinter(QsciPrinter &printer) override;

    // ---- handlers ----
    void MainTabsChange();                     // the preview of the page the user switched to
    void EditTabsChange();                     // Current := the active tab's document, menus for its kind
    void OpenFilesClick();
    void Edycja_NastepnyExecute();
    void Edycja_PoprzedniExecute();
    void EditorKeyUp(int key);                 // status bar panels of the current document
    void MClipClick(int slot);                 // a slot item of MegaClip
    void Plik_OtworzExecute();                 // open dialog, then every chosen file
    void Program_AboutBoxExecute();
    void Program_KonfigurujExecute();          // the modal window "Konfiguracja"
    void Print_SettingsExecute();
    void Print_PrinterDialogExecute();
    void Program_ZakonczExecute();

    // The yes/no question of the close request (the user-dialog library; tests replace it).
    std::function<bool(const QString &question, const QString &yes, const QString &no)> askBoolean;

    // The print dialog on `printer` (tests replace it); true when accepted. Its button says "Wydrukuj"
    // only when accepting prints (`prints`).
    std::function<bool(QPrinter &printer, bool prints)> printDialog;

    // The files-dialog library's open dialog (tests replace it): base folder, filter type, filter,
    // several files, title; the chosen files one per line.
    std::function<bool(const QString &, qint32, const QString &, bool, const QString &, QString &)> openFileDialog;

    void recolourLexers();                     // after the syntax colours changed

    // ---- life cycle ----
    bool formCreateCompleted() const { return m_createCompleted; }
    void FormShow();
    bool FormCloseQuery();                     // runs the end script; true when the window may close

    // ---- ConfigurationHost ----
    QString programDir() const override { return ProgramDir; }
    QWidget *configuredMenu(const QString &component) override;
    void runMenuCommand(QObject *sender) override { RunMenuCommand(sender); }
    int currentDocumentKind() const override;
    void documentTabChanged() override { EditTabsChange(); }
    QTreeWidgetItem *toolbarsRoot() override { return ToolbarsRoot; }
    QIcon pluginsTreeIcon(int index) const override;
    QToolBar *createToolbar(const QString &place, int row, const QString &caption, int left, int top) override;
    void discardToolbar(QToolBar *toolbar) override;
    void arrangeToolbars() override;
    MainSettings &settings() override { return Settings; }
    int toolPageCount() const override;
    void applyViewSettings() override;
    void setDialogLibraries(const QString &uiLibPath, const QString &filesLibPath) override;
    void setKindExtensions(int kind, const QString &exts) override;
    void setTagSchemes(const QStringList &schemes) override;
    void updateDocuments() override;

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ComboBoxNames m_comboBoxNames; // every combo box of the program is read by its label

    void buildMenus();
    void buildLayout();
    void buildToolTabs();
    void buildStatusBar();
    void buildBuiltinIcons();
    void installActionHandlers();
    void formCreate();
    void runFormCreateSteps();

    // Steps of the creation sequence.
    void recreateLog();
    void createObjects();
    void fillProjectList();
    void fillSnippetsAndScripts();
    void loadFontSettings();
    void loadMenuIcons();
    void killSplash();
    void startPlugins();
    void runStartScript();
    void applyMaximised();

    void setRightTabs(bool right);
    void setHintsVisible(bool visible);       // hint panel 100 pixels high, or 0
    void openDocumentFile(const QString &file);
    void showCaretStatus();                   // panels X, Y and "Dł.:" of the current document
    QFont editorFont() const;

    bool m_createCompleted = false;
    bool m_documentTabsChanging = false;   // a document's tab is being added or removed
    bool m_mainPageByProgram = false;      // the program, not the user, changes the page of MainTabs
    bool m_hintHandlerInstalled = false;
    bool m_firstShowDone = false;
    QList<QMenu *> m_editorPopups;
    QList<QLabel *> m_statusPanels;
    QList<QPointer<QToolBar>> m_editToolbars; // removed toolbars leave null entries
    int m_toolbarSequence = 0;                // creation order of the toolbars
    std::unique_ptr<QsciPrinter> m_printer;
    QList<QPointer<QsciLexer>> m_lexers;      // one per document kind, made on first use
};

} // namespace zolvi
