/*
 * Builds and runs the editor's main window. The constructor connects the script interpreter, the
 * dialog hooks and the run watches. It then builds the icons, menus, page layout, status bar and
 * action handlers in that order, and calls formCreate last. Each open document is kept in two
 * places: its page is a tab of EditTabs, and its line in OpenFiles sits at the same index and
 * holds the TTextFile pointer under Qt::UserRole, so documentAt, documentIndex and removeDocument
 * depend on the two staying in step. Current follows the visible document tab, while
 * m_documentTabsChanging and m_mainPageByProgram stop the program's own tab moves from running the
 * change handlers again.
 */
#include "app/mainwindow/MainForm.h"

#include "app/mainwindow/AboutBox.h"
#include "app/mainwindow/CompactTabs.h"
#include "app/mainwindow/Actions.h"
#include "app/plugins/CommandDispatch.h"
#include "app/plugins/DialogLibraries.h"
#include "app/documents/DocumentActions.h"
#include "app/documents/DocumentKinds.h"
#include "app/documents/EditorControl.h"
#include "app/documents/Documents.h"
#include "app/documents/Exporters.h"
#include "app/mainwindow/ErrorHandler.h"
#include "app/mainwindow/FilePanel.h"
#include "app/mainwindow/PaneKeys.h"
#include "app/mainwindow/StatusPanel.h"
#include "app/mainwindow/LongRunWatch.h"
#include "app/toolpages/AddonsPage.h"
#include "app/toolpages/HintPanel.h"
#include "app/toolpages/HtmlTagPanel.h"
#include "app/clipboard/MegaClip.h"
#include "app/plugins/PluginHost.h"
#include "app/toolpages/PreviewPages.h"
#include "app/search/SearchPage.h"
#include "app/toolpages/SnippetsPage.h"
#include "app/program/ConsoleRunner.h"
#include "app/program/FileListObject.h"
#include "app/plugins/PlugRec.h"
#include "app/program/Program.h"
#include "app/program/PathMacros.h"
#include "app/project/Project.h"
#include "app/project/ProjectPage.h"
#include "app/program/ScriptRoots.h"
#include "app/documents/TextFile.h"
#include "app/config/Highlighters.h"
#include "app/config/ToolbarFiles.h"
#include "platform/text/ColorCodec.h"
#include "platform/desktop/Desktop.h"
#include "platform/desktop/MessageService.h"
#include "platform/desktop/TreeColumnName.h"
#include "platform/files/PathLayer.h"
#include "platform/text/PlainText.h"
#include "platform/text/StringList.h"
#include "platform/desktop/WindowSize.h"
#include "script/Interpreter.h"

#include <Qsci/qscilexer.h>
#include <Qsci/qsciprinter.h>

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <tuple>

namespace zolvi {

namespace {

// The one main window. The constructor sets it, and the destructor clears it only while it still
// points to that window, so instance() returns null before construction and after destruction.
TMainForm1 *s_instance = nullptr;

// Editor popups in document-kind order.
const char *const kEditorPopups[] = {"pm_Text", "pm_HTML", "pm_CSS", "pm_JS",    "pm_VBS",
                                     "pm_PAS",  "pm_CPP",  "pm_JAVA", "pm_PERL", "pm_SQL",
                                     "pm_PHP",  "pm_ASMPC", "pm_DFM", "pm_INI",  "pm_PYTHON"};

// The tool pages in order: objectName and caption.
struct ToolPageDef
{
    // Given to the content page as its objectName; buildToolTabs leaves the file panel's own name
    // as it is.
    const char *name;
    // Stored as UTF-8 and read back with QString::fromUtf8, so captions may hold Polish letters.
    const char *caption;
};
// Entry i names and captions page i of the contents array in buildToolTabs, so the two lists must
// keep the same order.
const ToolPageDef kToolPages[] = {
    {"tsPliki", "Pliki"},       {"tsOtwarte", "Otwarte"}, {"tsDodatki", "Dodatki"}, {"tsSnippety", "Snippety"},
    {"tsHTML", "HTML"},         {"tsListy", "Listy"},     {"tsZnajdz", "Znajdź"},
};

// Status bar panels: start text and width (0: the rest).
struct PanelDef
{
    // The panel's starting text, shown until setStatusPanel replaces it.
    const char *text;
    // A width above 0 gives a fixed panel with stretch 0; a width of 0 gives stretch 1, so that
    // panel takes the rest of the bar.
    int width;
};
// showCaretStatus fills panels 0 to 2 with the column, the row and the length. Panel 3 takes the
// rest of the bar and shows the hints and the preview status.
const PanelDef kStatusPanels[] = {{"X:", 60}, {"Y:", 60}, {" Dł:", 80}, {"", 0}};

// Draws a 16×16 rounded tile in the colour, with a border 1.5 times darker and the letters in
// white bold type centred on it.
QIcon letterIcon(const QColor &colour, const QString &letters)
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(colour);
    p.setPen(colour.darker(150));
    p.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
    QFont f = p.font();
    // Three or more letters use 6-pixel type so that a label such as "TXT" fits the tile; one or
    // two letters use 8 pixels.
    f.setPixelSize(letters.size() > 2 ? 6 : 8);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, letters);
    return QIcon(pm);
}

// The add-ons tree's images: 0 a script page, 1 a plug-in, 2 a button, 3 a toolbar.
QIcon addonsTreeIcon(int image)
{
    // The pixmap starts transparent, so only the drawn shape shows in the tree.
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink(60, 60, 60);
    p.setPen(QPen(ink, 1));
    switch (image) {
    case 0: // a page with a green "P"
        p.setBrush(QColor(255, 250, 220));
        p.drawRect(QRectF(3.5, 1.5, 10, 13));
        p.setPen(QColor(40, 150, 60));
        p.setFont([] { QFont f; f.setPixelSize(9); f.setBold(true); return f; }());
        p.drawText(QRectF(3, 2, 11, 12), Qt::AlignCenter, QStringLiteral("P"));
        break;
    case 1: // a plug: body and two pins
        p.setBrush(QColor(40, 100, 200));
        p.drawRoundedRect(QRectF(2.5, 5.5, 8, 7), 2, 2);
        p.drawLine(QPointF(10.5, 7.5), QPointF(14.5, 7.5));
        p.drawLine(QPointF(10.5, 10.5), QPointF(14.5, 10.5));
        p.drawLine(QPointF(0.5, 9), QPointF(2.5, 9));
        break;
    case 2: // a raised button
        p.setBrush(QColor(225, 225, 225));
        p.drawRoundedRect(QRectF(1.5, 3.5, 13, 9), 2, 2);
        p.setPen(QPen(QColor(255, 255, 255), 1));
        p.drawLine(QPointF(3, 5), QPointF(13, 5));
        break;
    // Every value other than 0, 1 and 2 lands here, negative values included, and draws the
    // toolbar.
    default: // a toolbar: a strip with three buttons
        p.setBrush(QColor(200, 210, 230));
        p.drawRect(QRectF(0.5, 4.5, 15, 7));
        p.setBrush(QColor(40, 100, 200));
        // Three 2×3 squares at x 2, 7 and 12. The +0.5 offset puts the 1-pixel outlines on pixel
        // centres.
        for (int x : {2, 7, 12})
            p.drawRect(QRectF(x + 0.5, 6.5, 2, 3));
        break;
    }
    return QIcon(pm);
}

// "Otwarte" lists a document by its file name first, then its folder; the line's text stays the full path.
class FileNameFirst : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    // Lets the base class fill the option first, then replaces only the painted text. The item's
    // own text stays the full path, and a line without AccessibleTextRole data is painted
    // unchanged.
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // setOpenFileLine stores the "name — folder" form under this role.
        const QString shown = index.data(Qt::AccessibleTextRole).toString();
        if (!shown.isEmpty())
            option->text = shown;
    }
};

// A screen reader names a document's editor by its file name.
void nameEditorOf(QWidget *page, const QString &fileName)
{
    // findChildren searches at any depth, so every EditorControl under the page gets the name. A
    // null page is skipped.
    if (page)
        for (EditorControl *editor : page->findChildren<EditorControl *>())
            editor->setAccessibleName(FileNamePart(fileName));
}

// Sets the line's text (the document's file name) with its shown form and full tool tip.
void setOpenFileLine(QListWidgetItem *item, const QString &fileName)
{
    const QString name = FileNamePart(fileName);
    // Cuts the name and the separator in front of it from the end. Example: for "/home/a/b.txt"
    // (13 characters) with a name part of "b.txt" (5), left(13 − 5 − 1) gives "/home/a". A bare
    // name gives an empty folder.
    const QString folder = fileName.size() > name.size() ? fileName.left(fileName.size() - name.size() - 1) : QString();
    item->setText(fileName);
    // Without a folder the line shows the name alone; otherwise it shows the name, a dash, and the
    // folder in native separators.
    item->setData(Qt::AccessibleTextRole,
                  folder.isEmpty() ? name : name + QString::fromUtf8(" — ") + nativePath(folder));
    // The tool tip always carries the whole path in native form.
    item->setToolTip(plainToolTip(nativePath(fileName)));
}

// Wraps a widget in a vertical layout with no margins, so the widget fills the tab page.
QWidget *pageWithLayout(QWidget *content)
{
    auto *page = new QWidget;
    auto *lay = new QVBoxLayout(page);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(content);
    return page;
}

// A page of fields one below another: it scrolls up and down when the panel is lower than the page
// needs, never sideways: the panel is at least as wide as the fields' captions.
class FieldsPage : public QScrollArea
{
public:
    // widgetResizable makes the content follow the area's width. With the horizontal bar switched
    // off, only vertical scrolling remains.
    explicit FieldsPage(QWidget *content)
    {
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Tab focus goes straight to the fields, and the area scrolls the focused field into view.
        setFocusPolicy(Qt::NoFocus); // the focus goes to the fields, which the area scrolls into view
        setWidget(content);
    }
    // The width is at least the content's own minimum plus a vertical scroll bar and both frame
    // sides, so the splitter cannot squeeze the panel narrower than the fields. The height is the
    // scroll area's own, so the panel may be lower than the fields and scroll instead.
    QSize minimumSizeHint() const override
    {
        const QSize own = QScrollArea::minimumSizeHint();
        const int fields = widget()->minimumSizeHint().width() + verticalScrollBar()->sizeHint().width() +
                           2 * frameWidth();
        return {qMax(own.width(), fields), own.height()};
    }
};

// Both lambdas capture the document pointer, reading and replacing its selection. MClipClick
// builds a new target from Current for each click.
MegaClipTarget megaClipTarget(TTextFile *doc)
{
    MegaClipTarget t;
    t.selectedText = [doc] { return doc->GetSelectedText(); };
    t.setSelectedText = [doc](const QString &text) { doc->SetSelectedText(text); };
    return t;
}

} // namespace

TMainForm1 *TMainForm1::instance()
{
    return s_instance;
}

// Order matters here. The interpreter must exist before buildLayout, which hands it to THintPanel.
// The icons must exist before buildToolTabs gives the tree roots their images. The popups must
// exist before FilePanel->setMenus.
TMainForm1::TMainForm1(const QString &programDir, QWidget *parent) : QMainWindow(parent)
{
    s_instance = this;
    // An empty programDir leaves the program directory unchanged.
    if (!programDir.isEmpty())
        setProgramDir(programDir);
    setObjectName(QStringLiteral("MainForm1"));
    setWindowTitle(QStringLiteral("Zolvi 4.0"));
    setWindowIcon(QIcon(programPicture(QSize(64, 64))));
    // A base size of 787×589, which SizeOnScreen adapts to the window's screen.
    resize(SizeOnScreen(QSize(787, 589), screen()));

    // The rest of the class asks questions, picks files and opens the print dialog through these
    // three hooks.
    askBoolean = [](const QString &q, const QString &yes, const QString &no) {
        return CallUIGetBoolean(q, yes, no);
    };
    openFileDialog = CallLoadFile;
    // With prints false there is no document to print, so the OK button is relabelled "OK" and
    // accepting only keeps the printer choices. If no button box is found, the label stays.
    // Returns true only when the dialog is accepted.
    printDialog = [this](QPrinter &printer, bool prints) {
        QPrintDialog dialog(&printer, this);
        if (!prints)
            if (auto *buttons = dialog.findChild<QDialogButtonBox *>())
                if (QPushButton *ok = buttons->button(QDialogButtonBox::Ok))
                    ok->setText(QStringLiteral("OK"));
        return dialog.exec() == QDialog::Accepted;
    };

    // Scripts get the message service, the program's command-line arguments and the script run
    // watch.
    ScriptCtrl = std::make_unique<Interpreter>();
    ScriptCtrl->setMessageService(&messageService());
    ScriptCtrl->setParams(QApplication::arguments());
    ScriptCtrl->setRunWatch(&scriptRunWatch());
    // Console programs report to their own LongRunWatch. Both watches show the same long-run
    // window.
    setConsoleRunWatch(&programRunWatch());
    InstallScriptRoots(*ScriptCtrl, *this);

    // Fills MenuIcons, ilTypes and PluginsTreeImages, which the layout and addDocument read from.
    buildBuiltinIcons();
    buildMenus();
    buildLayout();
    buildStatusBar();
    // Created after the layout because installActionHandlers binds actions to HintPanel.
    alAkcje = new TActionList(this);
    installActionHandlers();
    // Until this exists, highlighterForKind returns null.
    Highlighters = new THighlighters;
    FilePanel->setMenus({DirPopup, FilelistPopup, FiltersPopup});
    FilePanel->openDocument = [this](const QString &file) { openDocumentFile(file); };
    setDocumentHost(this);

    // Runs last, once every widget, action and hook is in place.
    formCreate();
}

TMainForm1::~TMainForm1()
{
    // The documents still open go with the window; their pages go with EditTabs.
    QList<TTextFile *> open;
    // The documents are collected first because documentAt reads them from OpenFiles, which is
    // cleared next.
    for (int i = 0; i < documentCount(); ++i)
        open << documentAt(i);
    // Left raised for good: pages leaving EditTabs from now on must not call EditTabsChange on a
    // window being torn down.
    m_documentTabsChanging = true;
    OpenFiles->clear();
    Current = nullptr;
    // Deleted only after Current is cleared and the list no longer refers to them.
    qDeleteAll(open);
    delete Program;
    Program = nullptr;
    delete FileListObject;
    FileListObject = nullptr;
    delete Project; // a project is never saved at shut-down
    Project = nullptr;
    delete Documents; // writes nothing: only a granted close saves the lists
    Documents = nullptr;
    delete UI;
    UI = nullptr;
    delete Highlighters;
    Highlighters = nullptr;
    // The document host and the instance pointer are cleared only if they still point to this
    // window.
    if (documentHost() == this)
        setDocumentHost(nullptr);
    if (s_instance == this)
        s_instance = nullptr;
    // Console programs stop reporting to the program watch.
    setConsoleRunWatch(nullptr);
}

// ---------------------------------------------------------------- construction

void TMainForm1::buildBuiltinIcons()
{
    // Built-in menu images (replaced by the icon gallery when it lists any).
    QStyle *st = style();
    // Twelve standard style icons. Position in this array is the index that menuIcon takes.
    const QStyle::StandardPixmap builtin[] = {
        QStyle::SP_FileIcon,           QStyle::SP_DialogOpenButton, QStyle::SP_DialogSaveButton,
        QStyle::SP_DialogCloseButton,  QStyle::SP_DirIcon,          QStyle::SP_FileDialogNewFolder,
        QStyle::SP_ArrowBack,          QStyle::SP_ArrowForward,     QStyle::SP_BrowserReload,
        QStyle::SP_DialogHelpButton,   QStyle::SP_ComputerIcon,     QStyle::SP_TrashIcon,
    };
    for (QStyle::StandardPixmap sp : builtin)
        MenuIcons.append(st->standardIcon(sp));

    // Image k + 1: document kind k; image 0: any file.
    static const struct
    {
        // The label drawn on the tile, in Latin-1.
        const char *letters;
        // The tile colour as 0xRRGGBB.
        QRgb colour;
    } kinds[] = {{"TXT", 0x707070}, {"H", 0xd35400}, {"C", 0x2980b9}, {"JS", 0xc9a100}, {"VB", 0x6c3483},
                 {"P", 0x1e8449},   {"C+", 0x1f618d}, {"J", 0xb03a2e}, {"PL", 0x5d6d7e}, {"SQ", 0x117a65},
                 {"PH", 0x7d3c98},  {"AS", 0x7b241c}, {"DF", 0x9a7d0a}, {"IN", 0x566573}, {"PY", 0x2e86c1}};
    // ilTypes[0] is the generic file image, so document kind k uses ilTypes[k + 1]. Example: kind
    // 0 gets the "TXT" tile at index 1, and kind -1 gets the generic one.
    ilTypes.append(st->standardIcon(QStyle::SP_FileIcon));
    for (const auto &k : kinds)
        ilTypes.append(letterIcon(QColor(k.colour), QString::fromLatin1(k.letters)));

    // Images 0 to 3 as listed above addonsTreeIcon, stored at matching indexes.
    for (int image = 0; image < 4; ++image)
        PluginsTreeImages.append(addonsTreeIcon(image));
}

void TMainForm1::buildMenus()
{
    // The menu bar is QMainWindow's own. Each popup is parented to the window and found later by
    // objectName.
    MainMenu = menuBar();
    MainMenu->setObjectName(QStringLiteral("MainMenu"));
    auto popup = [this](const char *name) {
        auto *m = new QMenu(this);
        m->setObjectName(QString::fromLatin1(name));
        return m;
    };
    DirPopup = popup("DirPopup");
    FilelistPopup = popup("FilelistPopup");
    FiltersPopup = popup("FiltersPopup");
    // The list index equals the document kind, which is what editorPopup looks up.
    for (const char *name : kEditorPopups)
        m_editorPopups.append(popup(name));

    MegaClip = popup("MegaClip");
    // Each slot's menu item calls MClipClick with its slot number.
    buildMegaClipMenu(MegaClip, [this](int slot) { MClipClick(slot); });
}

void TMainForm1::buildLayout()
{
    MainTabs = new QTabWidget(this);
    MainTabs->setObjectName(QStringLiteral("MainTabs"));
    MainTabs->setDocumentMode(true);
    MainTabs->setAccessibleName(QStringLiteral("Strony okna"));
    MainTabs->tabBar()->setAccessibleName(QStringLiteral("Zakładki stron"));
    setCentralWidget(MainTabs);

    // Pages are told apart by widget, not by index, so MainTabsChange does not depend on the tab
    // order.
    Page_Edit = new QWidget;
    Page_Edit->setObjectName(QStringLiteral("Page_Edit"));
    Page_IEView = new QWidget;
    Page_IEView->setObjectName(QStringLiteral("Page_IEView"));
    Page_IEView->setLayout(new QVBoxLayout);
    Page_IEView->layout()->setContentsMargins(0, 0, 0, 0);
    tbViewSimple = new QWidget;
    tbViewSimple->setObjectName(QStringLiteral("tbViewSimple"));
    tbViewSimple->setLayout(new QVBoxLayout);
    tbViewSimple->layout()->setContentsMargins(0, 0, 0, 0);
    // tbProjekt and ProjectPage point to the same page.
    ProjectPage = new TProjectPage(*this);
    tbProjekt = ProjectPage;
    lbProjekty = ProjectPage->lbProjekty;
    MainTabs->addTab(Page_Edit, QStringLiteral("Edycja"));
    MainTabs->addTab(Page_IEView, QStringLiteral("Podgląd"));
    MainTabs->addTab(tbViewSimple, QStringLiteral("Podgląd prosty"));
    MainTabs->addTab(tbProjekt, QStringLiteral("Projekt"));
    // The preview object fills the two preview pages it is given.
    PreviewPages = new TPreviewPages(Page_IEView, tbViewSimple, this);
    PreviewPages->onStatusText = [this](const QString &text) { setStatusPanel(3, text); };
    // Without a project the preview gets an empty folder.
    PreviewPages->projectFolder = [this] { return Project ? nativePath(FormatPath(Project->GetDir())) : QString(); };
    // Every page change by the user (click, keyboard, wheel) previews or gives the editor the focus; a
    // click on the page already shown does it again. The program's own page changes do not.
    connect(MainTabs->tabBar(), &QTabBar::tabBarClicked, this, [this](int index) {
        // An index of -1 means a click outside every tab.
        if (index < 0)
            return;
        // showMainPage raises m_mainPageByProgram, so the currentChanged handler below stays
        // quiet. The explicit call then runs MainTabsChange exactly once, even for a click on the
        // tab already shown, which emits no currentChanged.
        showMainPage(MainTabs->widget(index));
        guardedCall([this] { MainTabsChange(); });
    });
    // Keyboard and wheel changes arrive only here. Changes made through showMainPage are filtered
    // out by the flag.
    connect(MainTabs, &QTabWidget::currentChanged, this, [this] {
        if (!m_mainPageByProgram)
            guardedCall([this] { MainTabsChange(); });
    });

    // Editor area: the document tabs above the hint panel, inside the "edit" dock.
    EditTabs = new QTabWidget;
    EditTabs->setObjectName(QStringLiteral("EditTabs"));
    EditTabs->setEnabled(false);
    EditTabs->setAccessibleName(QStringLiteral("Dokumenty"));
    EditTabs->tabBar()->setAccessibleName(QStringLiteral("Zakładki dokumentów"));
    // Every change of the visible tab (click, keyboard, wheel, scripts) makes its document current.
    connect(EditTabs, &QTabWidget::currentChanged, this, [this] {
        // addDocument, removeDocument and setCurrent raise this flag, so their own tab moves do
        // not reset Current.
        if (!m_documentTabsChanging)
            guardedCall([this] { EditTabsChange(); });
    });
    HintPanel = new THintPanel(*ScriptCtrl);
    // The interpreter asks the hint panel for a unit's source text; the panel's answer becomes the
    // result.
    ScriptCtrl->onGetUnitSource = [this](const QString &unit, QString &source) {
        return HintPanel->ScriptCtrlGetUnitSource(unit, source);
    };
    EditSplitter = new QSplitter(Qt::Vertical);
    EditSplitter->setObjectName(QStringLiteral("EditSplitter"));
    EditSplitter->addWidget(EditTabs);
    EditSplitter->addWidget(HintPanel);
    // No stretch factors: with them the splitter gives the panel of fixed height more room than it
    // takes and leaves the rest empty; without them the documents take all the room it leaves.

    DockEdit = new QMainWindow(nullptr, Qt::Widget);
    // A nested QMainWindow used as a plain widget, so that "edit" toolbars can dock around the
    // editor area.
    DockEdit->setObjectName(QStringLiteral("DockEdit"));
    DockEdit->setCentralWidget(EditSplitter);

    // Must run before Splitter1 is built, which places ToolTabs.
    buildToolTabs();

    Splitter1 = new QSplitter(Qt::Horizontal);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->addWidget(ToolTabs);
    Splitter1->addWidget(DockEdit);
    // On resize only the editor side grows; 170 and 600 are the starting widths.
    Splitter1->setStretchFactor(0, 0);
    Splitter1->setStretchFactor(1, 1);
    Splitter1->setSizes({170, 600});
    auto *editLayout = new QHBoxLayout(Page_Edit);
    editLayout->setContentsMargins(0, 0, 0, 0);
    editLayout->addWidget(Splitter1);
    // HintPanel now exists, so its height can follow the setting.
    setHintsVisible(Settings.Hints);
    // F6 and Shift+F6: from the document to the tool panel's page and back.
    InstallPaneKeys(this, [this] {
        // The document pane gives focus to the current editor if there is one. The tool pane gives
        // it to a target inside its page, or else to its tab bar.
        QWidget *editor = Current && Current->Editor ? Current->Editor.data() : nullptr;
        QWidget *page = FocusTargetIn(ToolTabs->currentWidget());
        return QList<Pane>{{EditTabs, editor}, {ToolTabs, page ? page : ToolTabs->tabBar()}};
    });
}

void TMainForm1::buildToolTabs()
{
    ToolTabs = new QTabWidget;
    ToolTabs->setObjectName(QStringLiteral("ToolTabs"));
    // No least width of its own: the panel is as narrow as its pages' captions allow.
    ToolTabs->setAccessibleName(QString::fromUtf8("Panele narzędziowe"));
    ToolTabs->tabBar()->setAccessibleName(QString::fromUtf8("Zakładki narzędziowe"));
    // Seven captions do not fit side by side in the narrow panel: the tabs stand along its outer edge,
    // each as long as its caption, so that all seven fit the height of a small screen.
    ToolTabs->setTabPosition(QTabWidget::West);
    UseCompactTabs(ToolTabs);

    FilePanel = new TFilePanel(this);
    OpenFiles = new QListWidget;
    OpenFiles->setObjectName(QStringLiteral("OpenFiles"));
    OpenFiles->setIconSize(QSize(16, 16));
    OpenFiles->setAccessibleName(QStringLiteral("Otwarte dokumenty"));
    // The delegate paints each line as file name first, then folder.
    OpenFiles->setItemDelegate(new FileNameFirst(OpenFiles));
    connect(OpenFiles, &QListWidget::itemClicked, this, [this] { guardedCall([this] { OpenFilesClick(); }); });
    // Key releases reach eventFilter, which treats them as clicks.
    OpenFiles->installEventFilter(this);

    PluginsTree = new QTreeWidget;
    PluginsTree->setObjectName(QStringLiteral("PluginsTree"));
    PluginsTree->setHeaderHidden(true);
    PluginsTree->setAccessibleName(QStringLiteral("Drzewo dodatków"));
    NameTreeColumn(PluginsTree);
    const char *roots[] = {"Paski narzędziowe", "Wtyczki", "Skrypty"};
    // The roots get images 3 (toolbar), 1 (plug-in) and 0 (script page).
    const int rootImages[] = {3, 1, 0};
    for (int i = 0; i < 3; ++i) {
        auto *node = new QTreeWidgetItem(PluginsTree, {QString::fromUtf8(roots[i])});
        node->setIcon(0, PluginsTreeImages.value(rootImages[i]));
    }

    tvZasoby = new QTreeWidget;
    tvZasoby->setObjectName(QStringLiteral("tvZasoby"));
    tvZasoby->setHeaderHidden(true);
    tvZasoby->setAccessibleName(QStringLiteral("Drzewo snippetów"));
    NameTreeColumn(tvZasoby);

    HtmlTagPanel = new THtmlTagPanel(*this);
    // Hints show only while a Program object exists.
    HtmlTagPanel->showHint = [this](const QString &format, const QString &text) {
        if (Program)
            Program->SetHintText(format, text);
    };
    HtmlTagPanel->statusKeyUp = [this](int key) { EditorKeyUp(key); };
    cbHTMLTagsDir = HtmlTagPanel->cbHTMLTagsDir;
    QWidget *htmlPage = HtmlTagPanel;

    auto *searchPage = new TSearchPage(*this);
    // Page i here gets kToolPages[i]; the order must match that array.
    QWidget *contents[] = {FilePanel, pageWithLayout(OpenFiles), BuildAddonsPage(*this),
                           BuildSnippetsPage(*this), htmlPage, BuildWordListsPage(*this), searchPage};
    for (int i = 0; i < 7; ++i) {
        QWidget *page = contents[i];
        // FilePanel keeps its own objectName.
        if (page != FilePanel)
            page->setObjectName(QString::fromLatin1(kToolPages[i].name));
        // Only the search page is wrapped in a FieldsPage, so its name sits on the content, not on
        // the scroll area.
        ToolTabs->addTab(page == searchPage ? new FieldsPage(page) : page, QString::fromUtf8(kToolPages[i].caption));
    }
}

void TMainForm1::buildStatusBar()
{
    StatusBar1 = statusBar();
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    for (const PanelDef &def : kStatusPanels) {
        auto *panel = new StatusPanel(QString::fromUtf8(def.text), def.width);
        // Fixed-width panels get stretch 0; the width-0 panel gets 1 and fills the bar.
        StatusBar1->addWidget(panel, def.width > 0 ? 0 : 1);
        // Only the labels are kept. Their indexes 0 to 3 are what statusPanel and setStatusPanel
        // use.
        m_statusPanels.append(panel->label());
    }
}

void TMainForm1::installActionHandlers()
{
    struct Own
    {
        const char *name;
        void (TMainForm1::*handler)();
    };
    // An entry with a null handler is skipped in the loop. Program_Wczytaj_Konfiguracje gets its
    // handler separately below.
    static const Own own[] = {
        {"Program_Wczytaj_Konfiguracje", nullptr},
        {"Program_Zakoncz", &TMainForm1::Program_ZakonczExecute},
        {"Edycja_Nastepny", &TMainForm1::Edycja_NastepnyExecute},
        {"Edycja_Poprzedni", &TMainForm1::Edycja_PoprzedniExecute},
        {"Program_AboutBox", &TMainForm1::Program_AboutBoxExecute},
        {"Program_Konfiguruj", &TMainForm1::Program_KonfigurujExecute},
        {"Print_Settings", &TMainForm1::Print_SettingsExecute},
        {"Print_PrinterDialog", &TMainForm1::Print_PrinterDialogExecute},
    };
    for (const Own &o : own) {
        if (o.handler)
            alAkcje->setHandler(QString::fromLatin1(o.name), [this, h = o.handler] { (this->*h)(); });
    }
    alAkcje->setHandler(QStringLiteral("Program_Wczytaj_Konfiguracje"), [this] { LoadConfiguration(*this); });
    alAkcje->setHandler(QStringLiteral("Plik_Otworz"), [this] { Plik_OtworzExecute(); });
    alAkcje->setHandler(QStringLiteral("Program_ExecEditorScript"), [this] { HintPanel->btnRunScriptClick(); });
    // The document actions are installed last, after the window's own.
    installDocumentActions(*alAkcje);
}

// ---------------------------------------------------------------- menus, icons, toolbars

QMenu *TMainForm1::editorPopup(int kind) const
{
    // A kind out of range gives null.
    return kind >= 0 && kind < m_editorPopups.size() ? m_editorPopups[kind] : nullptr;
}

QMenu *TMainForm1::popupByName(const QString &name) const
{
    // The four fixed popups are searched first, then the editor popups. The first name match wins,
    // and null means no match.
    for (QMenu *m : {DirPopup, FilelistPopup, FiltersPopup, MegaClip})
        if (m->objectName() == name)
            return m;
    for (QMenu *m : m_editorPopups)
        if (m->objectName() == name)
            return m;
    return nullptr;
}

QWidget *TMainForm1::configuredMenu(const QString &component)
{
    // Only "MainMenu" maps to the menu bar; any other name is looked up as a popup.
    if (component == QLatin1String("MainMenu"))
        return MainMenu;
    return popupByName(component);
}

QIcon TMainForm1::menuIcon(int index) const
{
    // An index out of range gives an empty icon; pluginsTreeIcon gets the same through
    // QList::value.
    return index >= 0 && index < MenuIcons.size() ? MenuIcons[index] : QIcon();
}

QIcon TMainForm1::pluginsTreeIcon(int index) const
{
    return PluginsTreeImages.value(index);
}

QToolBar *TMainForm1::createToolbar(const QString &place, int row, const QString &caption, int left, int top)
{
    auto *bar = new QToolBar(caption, this);
    bar->setObjectName(caption);
    bar->setIconSize(QSize(16, 16));
    static const struct
    {
        const char *place;
        Qt::ToolBarArea area;
    } areas[] = {{"top", Qt::TopToolBarArea},
                 {"left", Qt::LeftToolBarArea},
                 {"right", Qt::RightToolBarArea},
                 {"down", Qt::BottomToolBarArea}};
    // arrangeToolbars reads these properties back. The sequence only grows, so toolbars with equal
    // row and left keep their creation order.
    bar->setProperty("row", row);
    bar->setProperty("left", left);
    bar->setProperty("top", top);
    bar->setProperty("sequence", ++m_toolbarSequence);
    // "edit" toolbars dock on DockEdit, on the side chosen by RightTabs. They are kept in
    // m_editToolbars so setRightTabs can move them.
    if (place == QLatin1String("edit")) {
        const Qt::ToolBarArea area = Settings.RightTabs ? Qt::RightToolBarArea : Qt::LeftToolBarArea;
        DockEdit->addToolBar(area, bar);
        m_editToolbars.append(bar);
        arrangeToolbars();
        return bar;
    }
    // Only "top", "left", "right" and "down" name a dock area of the main window.
    for (const auto &a : areas) {
        if (place == QLatin1String(a.place)) {
            addToolBar(a.area, bar);
            arrangeToolbars();
            return bar;
        }
    }
    // Any other place: the toolbar floats in a small window of its own over the main window.
    bar->setParent(this, Qt::Tool);
    bar->move(left, top);
    bar->show();
    return bar;
}

void TMainForm1::discardToolbar(QToolBar *bar)
{
    // Only a toolbar docked in a QMainWindow is removed from it. A floating one is just hidden and
    // deleted later.
    if (auto *dock = qobject_cast<QMainWindow *>(bar->parentWidget()); dock && !bar->isWindow())
        dock->removeToolBar(bar);
    bar->hide();
    bar->deleteLater();
}

void TMainForm1::arrangeToolbars()
{
    // Row by row; within a row the program's toolbars by position, then those of plug-ins and scripts,
    // so that these never push the program's toolbars out of their rows.
    struct Placed
    {
        QToolBar *bar;
        // plugin is 1 for toolbars whose toolbarTag is -1, which places them after the tag-0 ones
        // in the same row.
        int row, plugin, left, sequence;
        // WA_WState_ExplicitShowHide tells a hide() call apart from a toolbar never shown yet.
        bool hidden; // hidden on purpose ("Pokaż/Schowaj"), not merely not shown yet
    };
    const Qt::ToolBarArea areas[] = {Qt::TopToolBarArea, Qt::LeftToolBarArea, Qt::RightToolBarArea,
                                     Qt::BottomToolBarArea};
    for (QMainWindow *dock : {static_cast<QMainWindow *>(this), DockEdit}) {
        const QList<QToolBar *> bars = dock->findChildren<QToolBar *>(QString(), Qt::FindDirectChildrenOnly);
        for (Qt::ToolBarArea area : areas) {
            QList<Placed> placed;
            for (QToolBar *bar : bars)
                if (!bar->isWindow() && dock->toolBarArea(bar) == area)
                    placed.append({bar, bar->property("row").toInt(), toolbarTag(bar) == -1 ? 1 : 0,
                                   bar->property("left").toInt(), bar->property("sequence").toInt(),
                                   bar->isHidden() && bar->testAttribute(Qt::WA_WState_ExplicitShowHide)});
            // Example: bars (row 0, plugin 1, left 0), (row 0, plugin 0, left 50) and (row 1,
            // plugin 0, left 0) end up ordered second, first, third, with a break before the row-1
            // bar. stable_sort keeps equal keys in their found order.
            std::stable_sort(placed.begin(), placed.end(), [](const Placed &a, const Placed &b) {
                return std::tie(a.row, a.plugin, a.left, a.sequence) < std::tie(b.row, b.plugin, b.left, b.sequence);
            });
            // All toolbars of the area are removed before any is added back, so the new order is
            // rebuilt from scratch.
            for (const Placed &p : placed)
                dock->removeToolBar(p.bar);
            for (int i = 0; i < placed.size(); ++i) {
                // A break is added only where the row changes.
                if (i > 0 && placed[i].row != placed[i - 1].row)
                    dock->addToolBarBreak(area);
                dock->addToolBar(area, placed[i].bar);
                // removeToolBar hides the toolbar, so each bar's visibility is restored here:
                // shown unless it was hidden on purpose.
                placed[i].bar->setVisible(!placed[i].hidden);
            }
        }
    }
}

// ---------------------------------------------------------------- view settings

int TMainForm1::toolPageCount() const
{
    return ToolTabs->count();
}

void TMainForm1::setRightTabs(bool right)
{
    // ToolTabs and its splitter go to the chosen edge; the edit dock follows.
    Splitter1->insertWidget(right ? 1 : 0, ToolTabs);
    // The tabs face the outer edge on either side.
    ToolTabs->setTabPosition(right ? QTabWidget::East : QTabWidget::West);
    const Qt::ToolBarArea area = right ? Qt::RightToolBarArea : Qt::LeftToolBarArea;
    // QPointer skips edit toolbars that have since been deleted.
    for (const QPointer<QToolBar> &bar : std::as_const(m_editToolbars))
        if (bar)
            DockEdit->addToolBar(area, bar);
}

void TMainForm1::applyViewSettings()
{
    const MainSettings &s = Settings;
    // Document tabs drawn as buttons, or as ordinary tabs.
    EditTabs->setDocumentMode(s.ButtonTabs);
    // Button tabs get a stylesheet; an empty string returns the tab bar to the default style.
    EditTabs->tabBar()->setStyleSheet(
        s.ButtonTabs ? QStringLiteral("QTabBar::tab { border: 1px outset palette(mid); border-radius: 3px;"
                                      " padding: 3px 8px; margin: 1px; background: palette(button); }"
                                      "QTabBar::tab:selected { border-style: inset; background: palette(midlight); }")
                     : QString());
    setRightTabs(s.RightTabs);
    setHintsVisible(s.Hints);
    // If ToolTabVisible is shorter than the tab count, the remaining tabs stay visible.
    for (int i = 0; i < ToolTabs->count(); ++i)
        ToolTabs->setTabVisible(i, i < s.ToolTabVisible.size() ? s.ToolTabVisible[i] : true);
    QFont f = font();
    // An empty family name or a size of 0 or less keeps that part of the current font.
    if (!s.FormFontName.isEmpty())
        f.setFamily(s.FormFontName);
    if (s.FormFontSize > 0)
        f.setPointSize(s.FormFontSize);
    setFont(f);
}

void TMainForm1::setHintsVisible(bool visible)
{
    // Equal minimum and maximum pin the height at 100, or at 0 to hide the panel, so the splitter
    // gives all other room to the documents.
    const int h = visible ? 100 : 0;
    HintPanel->setMinimumHeight(h);
    HintPanel->setMaximumHeight(h);
}

void TMainForm1::setDialogLibraries(const QString &uiLibPath, const QString &filesLibPath)
{
    UILibPath = uiLibPath;
    FilesLibPath = filesLibPath;
}

void TMainForm1::setKindExtensions(int kind, const QString &exts)
{
    // A kind out of range is ignored.
    if (kind >= 0 && kind < KindCount)
        ExtensionLists[kind] = exts;
}

void TMainForm1::setTagSchemes(const QStringList &schemes)
{
    {
        // Signals are blocked while the combo is refilled, so the change handler runs once,
        // explicitly below, and only when there is a scheme to select.
        const QSignalBlocker quiet(cbHTMLTagsDir);
        cbHTMLTagsDir->clear();
        cbHTMLTagsDir->addItems(schemes);
        if (!schemes.isEmpty())
            cbHTMLTagsDir->setCurrentIndex(0);
    }
    if (!schemes.isEmpty())
        HtmlTagPanel->cbHTMLTagsDirChange();
}

void TMainForm1::updateDocuments()
{
    // Every list line that resolves to a document is updated.
    for (int i = 0; i < documentCount(); ++i)
        if (TTextFile *doc = documentAt(i))
            doc->Update();
}

// ---------------------------------------------------------------- status bar

QString TMainForm1::statusPanel(int index) const
{
    // An index out of range gives an empty string; setStatusPanel ignores it.
    return index >= 0 && index < m_statusPanels.size() ? m_statusPanels[index]->text() : QString();
}

void TMainForm1::setStatusPanel(int index, const QString &text)
{
    if (index >= 0 && index < m_statusPanels.size())
        m_statusPanels[index]->setText(text);
}

bool TMainForm1::eventFilter(QObject *watched, QEvent *e)
{
    // A released key in the open-documents list acts as a click.
    if (watched == OpenFiles && e->type() == QEvent::KeyRelease)
        guardedCall([this] { OpenFilesClick(); });
    return QMainWindow::eventFilter(watched, e);
}

bool TMainForm1::event(QEvent *e)
{
    // The application's hint handler: panel 3 shows the current hint.
    if (e->type() == QEvent::StatusTip && m_hintHandlerInstalled) {
        setStatusPanel(3, static_cast<QStatusTipEvent *>(e)->tip());
        return true;
    }
    return QMainWindow::event(e);
}

// ---------------------------------------------------------------- command dispatch

CommandServices TMainForm1::commandServices()
{
    // Built anew on every menu command. The services run scripts, call plug-ins, open files with
    // the desktop, and show messages.
    CommandServices s;
    s.actions = alAkcje;
    s.runScriptFile = [this](const QString &path) {
        // The interpreter's source is replaced by the file's text, then run.
        ScriptCtrl->setSource(Interpreter::readScriptFile(path));
        ScriptCtrl->run();
    };
    // Calls the library's function named "Run".
    s.runPlugin = [](const QString &library) { CallPluginFunction(library, QStringLiteral("Run")); };
    s.openWithDesktop = [](const QString &file, const QString &folder) {
        desktop().openDocument(file, folder);
    };
    s.showMessage = [](const QString &text) { messageService().showMessage(text); };
    return s;
}

void TMainForm1::RunMenuCommand(QObject *sender)
{
    // Errors of the command reach the application's error handler (shown in a message box).
    guardedCall([&] { zolvi::RunMenuCommand(commandServices(), sender); });
}

// ---------------------------------------------------------------- open documents

int TMainForm1::addDocument(TTextFile *doc, QWidget *page, const QString &fileName, int kind)
{
    // The rollback clears the flag when the method returns, so adding the tab does not change
    // Current here.
    const QScopedValueRollback changing(m_documentTabsChanging, true);
    // The tab and the list line are appended together and keep equal indexes. kind + 1 picks the
    // tile, and a kind out of range gives an empty icon.
    const int index = EditTabs->addTab(page, ilTypes.value(kind + 1), plainCaption(FileNamePart(fileName)));
    EditTabs->setCurrentIndex(index);
    auto *item = new QListWidgetItem(ilTypes.value(kind + 1), QString());
    setOpenFileLine(item, fileName);
    nameEditorOf(page, fileName);
    // Stored as a QObject pointer; documentAt casts it back.
    item->setData(Qt::UserRole, QVariant::fromValue<QObject *>(doc));
    OpenFiles->addItem(item);
    return index;
}

void TMainForm1::removeDocument(TTextFile *doc)
{
    // The same index addresses the list line and the tab.
    const int i = documentIndex(doc);
    if (i < 0)
        return;
    const QScopedValueRollback changing(m_documentTabsChanging, true);
    // takeItem hands the line over and delete frees it. removeTab leaves the page widget alive.
    delete OpenFiles->takeItem(i);
    EditTabs->removeTab(i);
    // If the removed document was current, Current becomes null.
    if (Current == doc)
        Current = nullptr;
}

void TMainForm1::setDocumentFileName(TTextFile *doc, const QString &fileName, int kind)
{
    const int i = documentIndex(doc);
    if (i < 0)
        return;
    setOpenFileLine(OpenFiles->item(i), fileName);
    nameEditorOf(EditTabs->widget(i), fileName);
    OpenFiles->item(i)->setIcon(ilTypes.value(kind + 1));
    EditTabs->setTabText(i, plainCaption(FileNamePart(fileName)));
    EditTabs->setTabIcon(i, ilTypes.value(kind + 1));
}

void TMainForm1::setCurrent(TTextFile *doc)
{
    Current = doc;
    // A null document only clears Current.
    const int i = doc ? documentIndex(doc) : -1;
    if (i >= 0 && EditTabs->currentIndex() != i) {
        const QScopedValueRollback changing(m_documentTabsChanging, true);
        EditTabs->setCurrentIndex(i);
    }
    if (Current)
        showCaretStatus();
}

int TMainForm1::documentCount() const
{
    // The list's line count is the document count.
    return OpenFiles->count();
}

TTextFile *TMainForm1::documentAt(int index) const
{
    QListWidgetItem *item = OpenFiles->item(index);
    // A row out of range, or data that is not a TTextFile, gives null.
    return item ? qobject_cast<TTextFile *>(item->data(Qt::UserRole).value<QObject *>()) : nullptr;
}

int TMainForm1::documentIndex(const TTextFile *doc) const
{
    // A linear scan; -1 means the document has no line.
    for (int i = 0; i < OpenFiles->count(); ++i)
        if (documentAt(i) == doc)
            return i;
    return -1;
}

QFont TMainForm1::editorFont() const
{
    return QFont(Settings.EditorFontName, Settings.EditorFontSize);
}

void TMainForm1::recolourLexers()
{
    // Kinds whose lexer was never created are skipped.
    for (int kind = 0; kind < m_lexers.size(); ++kind)
        if (m_lexers[kind])
            Highlighters->applyToLexer(kind, m_lexers[kind], editorFont());
}

EditorSettings TMainForm1::editorSettings() const
{
    EditorSettings e;
    e.maxUndo = Settings.MaxUndo;
    // Colours are kept as strings in the settings and converted here.
    e.editorColor = toQColor(StringToColor(Settings.EditorColor));
    e.editorFontName = Settings.EditorFontName;
    e.editorFontSize = Settings.EditorFontSize;
    e.gutterVisible = Settings.GutterVisible;
    e.gutterColor = toQColor(StringToColor(Settings.GutterColor));
    e.gutterLineNumbers = Settings.GutterLineNumbers;
    e.gutterZeroStart = Settings.GutterZeroStart;
    return e;
}

QsciLexer *TMainForm1::highlighterForKind(int kind)
{
    // One lexer per kind, shared by the documents of that kind.
    if (!Highlighters || kind < 0 || kind >= KindCount)
        return nullptr;
    // The vector grows to KindCount on first use, one slot per kind.
    if (m_lexers.size() < KindCount)
        m_lexers.resize(KindCount);
    if (!m_lexers[kind])
        m_lexers[kind] = Highlighters->createLexerForKind(kind, editorFont(), this);
    return m_lexers[kind];
}

void TMainForm1::editorKeyUp(TTextFile *doc, bool html, int key, Qt::KeyboardModifiers modifiers)
{
    Q_UNUSED(doc);
    Q_UNUSED(modifiers);
    // HTML documents route the key to the tag panel; the rest update the caret status.
    if (html)
        HtmlTagPanel->HtmlEditorKeyUp(key);
    else
        EditorKeyUp(key);
}

void TMainForm1::caretMoved(TTextFile *doc)
{
    // Only the current document's caret moves reach the status bar.
    if (doc && doc == Current)
        guardedCall([this] { showCaretStatus(); });
}

void TMainForm1::showMenuForDocType(int kind)
{
    ShowMenuForDocType(MainMenu, kind);
}

void TMainForm1::addRecentFile(const QString &path)
{
    // Ignored while there is no Documents object.
    if (Documents)
        Documents->AddRecentFile(path);
}

QString TMainForm1::fileListDir() const
{
    return FilePanel->directory();
}

void TMainForm1::showMainPage(QWidget *page)
{
    // The flag keeps the currentChanged handler from running MainTabsChange for this programmatic
    // change.
    const QScopedValueRollback byProgram(m_mainPageByProgram, true);
    MainTabs->setCurrentWidget(page);
}

void TMainForm1::showEditPage()
{
    showMainPage(Page_Edit);
}

void TMainForm1::previewInBrowser(const QString &path)
{
    showMainPage(Page_IEView);
    PreviewPages->showInBrowser(path);
}

void TMainForm1::previewSimple(const QString &text)
{
    showMainPage(tbViewSimple);
    PreviewPages->showSimple(text);
}

void TMainForm1::MainTabsChange()
{
    // Without a current document, changing the page does nothing.
    if (!Current)
        return;
    QWidget *page = MainTabs->currentWidget();
    // The simple preview and the browser preview pass "SIMPLE" and "IE"; the edit page focuses the
    // editor; the project page does nothing here.
    if (page == tbViewSimple)
        Current->Preview(QStringLiteral("SIMPLE"));
    else if (page == Page_IEView)
        Current->Preview(QStringLiteral("IE"));
    else if (page == Page_Edit)
        Current->SetFocus();
}

QsciPrinter *TMainForm1::printer()
{
    // Made on first use with the defaults set once. Later dialogs change this same printer, so
    // their choices persist.
    if (!m_printer) {
        m_printer = std::make_unique<QsciPrinter>();
        SetPrintDefaults(*m_printer);
    }
    return m_printer.get();
}

bool TMainForm1::choosePrinter(QsciPrinter &printer)
{
    // Explains why the dialog opens, then returns whether it was accepted.
    messageService().showMessage(
        QStringLiteral("Nie wybrano drukarki. Wybierz drukarkę albo wydruk do pliku PDF."));
    return printDialog(printer, true);
}

void TMainForm1::openDocumentFile(const QString &file)
{
    // Passes -1 as the kind, as Plik_OtworzExecute does.
    MakeNewDoc(-1, file);
}

int TMainForm1::currentDocumentKind() const
{
    return Current ? Current->Kind : -1;
}

void TMainForm1::EditTabsChange()
{
    // The current tab's index is also the list row holding its document.
    Current = EditTabs->count() > 0 ? documentAt(EditTabs->currentIndex()) : nullptr;
    if (Current) {
        ShowMenuForDocType(MainMenu, currentDocumentKind());
        showCaretStatus();
    }
}

void TMainForm1::OpenFilesClick()
{
    const int row = OpenFiles->currentRow();
    // Acts only when the current line is also selected.
    if (row < 0 || !OpenFiles->currentItem() || !OpenFiles->currentItem()->isSelected())
        return;
    EditTabs->setCurrentIndex(row);
    // Called directly because clicking the line of the tab already shown emits no currentChanged.
    EditTabsChange();
}

void TMainForm1::Edycja_NastepnyExecute()
{
    const int n = EditTabs->count();
    const int i = EditTabs->currentIndex();
    // Stops at the last tab; there is no wrap-around. Edycja_PoprzedniExecute stops at the first.
    if (n == 0 || i >= n - 1)
        return;
    EditTabs->setCurrentIndex(i + 1);
    EditTabsChange();
    if (Current)
        Current->SetFocus();
    if (Current)
        ShowMenuForDocType(MainMenu, currentDocumentKind());
}

void TMainForm1::Edycja_PoprzedniExecute()
{
    const int i = EditTabs->currentIndex();
    if (EditTabs->count() == 0 || i <= 0)
        return;
    EditTabs->setCurrentIndex(i - 1);
    EditTabsChange();
    if (Current)
        Current->SetFocus();
    if (Current)
        ShowMenuForDocType(MainMenu, currentDocumentKind());
}

void TMainForm1::EditorKeyUp(int key)
{
    Q_UNUSED(key);
    // The modified mark follows the editor's real text changes (the document's own business):
    // keys that change nothing no longer mark it.
    try {
        // A std::exception thrown while updating the status is shown as a message instead of
        // propagating.
        showCaretStatus();
    } catch (const std::exception &e) {
        messageService().showMessage(QStringLiteral("wyjątek:\"") + exceptionMessage(e) + QStringLiteral("\""));
    }
}

void TMainForm1::showCaretStatus()
{
    if (!Current)
        return;
    // Panels 0 to 2 show the column, the row and the text length.
    setStatusPanel(0, QStringLiteral("X:") + QString::number(Current->GetCol()));
    setStatusPanel(1, QStringLiteral("Y:") + QString::number(Current->GetRow()));
    setStatusPanel(2, QStringLiteral("Dł.:") + QString::number(Current->GetTextLength()));
}

// ---------------------------------------------------------------- other actions

void TMainForm1::MClipClick(int slot)
{
    // Nothing happens without a current document.
    if (!Current)
        return;
    megaClipSlotClicked(MegaClip, slot, megaClipTarget(Current));
}

void TMainForm1::Plik_OtworzExecute()
{
    QString files;
    if (!openFileDialog(fileListDir(), 0, QString(), true, QStringLiteral("Otwórz plik"), files))
        return;
    // The chosen files arrive as one string separated by CRLF; empty parts are skipped.
    for (const QString &name : files.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        MakeNewDoc(-1, name);
        // The open command hands the whole list to the documents object, which trims it.
        if (Documents) {
            // Each name is appended, then the whole list is set back on the documents object.
            Documents->LastOpenedFiles()->Add(name);
            Documents->SetLastOpenedFiles(*Documents->LastOpenedFiles());
        }
    }
}

void TMainForm1::Program_AboutBoxExecute()
{
    TAboutBox box(this);
    box.exec();
}

// Both dialogs work on the program's printer, which Print then uses: the choices stay. The print
// dialog's button prints the current document; with none it only keeps the choices.
void TMainForm1::Print_SettingsExecute()
{
    // QPointer makes sure a document closed while the dialog is open is not printed.
    const QPointer<TTextFile> doc = Current;
    if (printDialog(*printer(), doc != nullptr) && doc)
        doc->Print();
}

void TMainForm1::Print_PrinterDialogExecute()
{
    // Page setup edits the same shared printer that printing uses.
    QPageSetupDialog dialog(printer(), this);
    dialog.exec();
}

void TMainForm1::Program_ZakonczExecute()
{
    // Closes the window through the normal close path.
    close();
}


} // namespace zolvi
