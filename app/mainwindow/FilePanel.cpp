/*
 * Builds the file panel from two parts. A folder tree over a QFileSystemModel shows folders only.
 * A TFileListView reads one folder's files into a QStandardItemModel, which a list view and a
 * detail view share through one selection model. Choosing a folder in the tree relists it. The
 * list's double click and right-button release arrive as signals, and the panel runs their
 * handlers through guardedCall. Right clicks build either the program's popups from setMenus or,
 * with "Menu systemowe" checked, a small menu of desktop actions; both are shown through the
 * replaceable popupMenu. m_revealPending keeps the chosen folder centred while the tree loads,
 * until the user first touches it.
 */
#include "app/mainwindow/FilePanel.h"

#include "app/mainwindow/ErrorHandler.h"
#include "app/toolpages/ItemViewAccess.h"
#include "platform/desktop/Desktop.h"
#include "platform/files/PathLayer.h"

#include <QCheckBox>
#include <QDir>
#include <QFileIconProvider>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QListView>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSplitter>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

namespace zolvi {

namespace {

// Appends '/' only when it is missing, so "a/b" and "a/b/" both give "a/b/", and m_dir + name
// forms a path.
QString withSlash(QString dir)
{
    if (!dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    return dir;
}

// A mask that is empty or holds only separators (";;") keeps every file. Otherwise a name passes
// when matchesMask accepts any ';'-separated part, each trimmed: "*.htm; *.html" is tried as
// "*.htm", then as "*.html".
bool matchesAnyMask(const QString &name, const QString &masks)
{
    const QStringList parts = masks.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return true;
    for (const QString &m : parts)
        if (matchesMask(name, m.trimmed()))
            return true;
    return false;
}

} // namespace

// ---------------------------------------------------------------- TFileListView

TFileListView::TFileListView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FileList"));
    m_model = new QStandardItemModel(this);
    m_model->setHorizontalHeaderLabels(
        {QStringLiteral("Nazwa"), QStringLiteral("Rozmiar"), QStringLiteral("Typ"), QStringLiteral("Zmodyfikowany")});
    // Both views use one selection model, so switching the view style keeps the selection and the
    // current item.
    m_selection = new QItemSelectionModel(m_model, this);

    m_listView = new QListView;
    m_listView->setModel(m_model);
    m_listView->setSelectionModel(m_selection);
    m_listView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_listView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The report style shows the same model as a flat table of four columns.
    m_detailView = new QTreeView;
    m_detailView->setModel(m_model);
    m_detailView->setSelectionModel(m_selection);
    m_detailView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_detailView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Together with setItemsExpandable(false), the table has no expand marks: the model has only
    // top-level rows.
    m_detailView->setRootIsDecorated(false);
    for (QWidget *view : {static_cast<QWidget *>(m_listView), static_cast<QWidget *>(m_detailView)})
        view->setAccessibleName(QStringLiteral("Lista plików"));
    m_detailView->setItemsExpandable(false);

    // The stack shows one view at a time. setViewStyle chooses which one, and fileAt and
    // currentView read the one shown.
    m_stack = new QStackedWidget;
    m_stack->addWidget(m_listView);
    m_stack->addWidget(m_detailView);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_stack);

    // Activation never runs or opens a file through the shell: a double click is the panel's business.
    for (QAbstractItemView *v : {static_cast<QAbstractItemView *>(m_listView), static_cast<QAbstractItemView *>(m_detailView)}) {
        connect(v, &QAbstractItemView::doubleClicked, this, [this] { emit doubleClicked(); });
        // eventFilter catches right-button releases on either viewport.
        v->viewport()->installEventFilter(this);
        QWidget *viewport = v->viewport();
        // The keyboard's popup emits the same signal as a right click, with the viewport point
        // mapped to global and to this widget's coordinates.
        openPopupFromKeyboard(v, [this, viewport](const QPoint &at) {
            emit rightButtonReleased(viewport->mapToGlobal(at), viewport->mapTo(this, at));
        });
    }
    // Sets up the list view for the default style; the initializer of m_style alone does not do
    // this.
    setViewStyle(vsSmallIcon);
}

QString TFileListView::directory() const
{
    return m_dir;
}

void TFileListView::setDirectory(const QString &dir)
{
    // An empty folder stays empty and lists nothing. Any other folder gets a trailing '/':
    // "/home/u" becomes "/home/u/".
    m_dir = dir.isEmpty() ? QString() : withSlash(dir);
    // Rereads the folder at once; the folder is not watched afterwards.
    refresh();
}

void TFileListView::setMask(const QString &mask)
{
    m_mask = mask;
    refresh();
}

// Style values: 0 is an icon grid, 1 a top-to-bottom list, 2 small icons left to right, and 3 the
// detail table. Any other value falls back to small icons and is stored as vsSmallIcon.
void TFileListView::setViewStyle(int style)
{
    m_style = style;
    switch (style) {
    case vsIcon:
        m_listView->setViewMode(QListView::IconMode);
        m_listView->setIconSize(QSize(32, 32));
        m_listView->setGridSize(QSize(96, 64));
        m_listView->setFlow(QListView::LeftToRight);
        m_listView->setWrapping(true);
        m_stack->setCurrentWidget(m_listView);
        break;
    case vsList:
        m_listView->setViewMode(QListView::ListMode);
        m_listView->setIconSize(QSize(16, 16));
        m_listView->setGridSize(QSize());
        m_listView->setFlow(QListView::TopToBottom);
        m_listView->setWrapping(true);
        m_stack->setCurrentWidget(m_listView);
        break;
    // Only the stack changes here; the list view keeps its last settings for when another style is
    // chosen.
    case vsReport:
        m_stack->setCurrentWidget(m_detailView);
        break;
    default: // small icons
        m_style = vsSmallIcon;
        m_listView->setViewMode(QListView::ListMode);
        m_listView->setIconSize(QSize(16, 16));
        m_listView->setGridSize(QSize());
        m_listView->setFlow(QListView::LeftToRight);
        m_listView->setWrapping(true);
        m_stack->setCurrentWidget(m_listView);
        break;
    }
    // Lays the items out again on resize, so wrapped rows follow the panel's width.
    m_listView->setResizeMode(QListView::Adjust);
}

void TFileListView::refresh()
{
    // Rows are cleared first, so an empty directory() leaves the list empty.
    m_model->removeRows(0, m_model->rowCount());
    if (m_dir.isEmpty())
        return;
    QFileIconProvider icons;
    const QLocale c = QLocale::c();
    for (const QFileInfo &fi : listEntries(m_dir)) {
        // Skips anything that is not a plain file (folders included), names isHiddenName rejects,
        // and names that no mask part accepts.
        if (!fi.isFile() || isHiddenName(fi.fileName()) || !matchesAnyMask(fi.fileName(), m_mask))
            continue;
        auto *name = new QStandardItem(icons.icon(fi), fi.fileName());
        // The size is in bytes, as plain digits, right-aligned.
        auto *size = new QStandardItem(QString::number(fi.size()));
        size->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto *type = new QStandardItem(fi.suffix().toUpper());
        // The C locale and a fixed format keep dates the same whatever the user's locale, and they
        // sort as text.
        auto *date = new QStandardItem(c.toString(fi.lastModified(), QStringLiteral("yyyy-MM-dd hh:mm:ss")));
        // Column 0 holds the name. fileNames, selectedFiles, focusedFile and fileAt all read names
        // from there.
        m_model->appendRow({name, size, type, date});
    }
}

QStringList TFileListView::fileNames() const
{
    QStringList names;
    for (int r = 0; r < m_model->rowCount(); ++r)
        names << m_model->item(r, 0)->text();
    return names;
}

QStringList TFileListView::selectedFiles() const
{
    QStringList files;
    // selectedIndexes gives one index per selected cell. Keeping only column 0 makes a row
    // selected across its columns yield one path.
    for (const QModelIndex &i : m_selection->selectedIndexes())
        if (i.column() == 0)
            files << m_dir + i.data().toString();
    return files;
}

void TFileListView::selectFile(const QString &name, bool add)
{
    // findItems matches column 0 exactly by default; the first match is used.
    const QList<QStandardItem *> found = m_model->findItems(name);
    if (found.isEmpty())
        return;
    // With add, the existing selection is kept; otherwise it is replaced. Rows selects every cell
    // of the row, the name column included.
    const auto flags = (add ? QItemSelectionModel::Select : QItemSelectionModel::ClearAndSelect) |
                       QItemSelectionModel::Rows;
    m_selection->select(found.first()->index(), flags);
}

QString TFileListView::focusedFile() const
{
    const QModelIndex i = m_selection->currentIndex();
    // The current index may lie in any column; column 0 of its row gives the name.
    return i.isValid() ? m_model->item(i.row(), 0)->text() : QString();
}

void TFileListView::setFocusedFile(const QString &name)
{
    const QList<QStandardItem *> found = m_model->findItems(name);
    if (!found.isEmpty())
        m_selection->setCurrentIndex(found.first()->index(), QItemSelectionModel::NoUpdate);
}

QString TFileListView::fileAt(const QPoint &pos) const
{
    // The stack holds only the two item views, so the cast holds for either style.
    auto *view = static_cast<QAbstractItemView *>(m_stack->currentWidget());
    // pos is in this widget's coordinates, while indexAt needs the viewport's.
    const QPoint p = view->viewport()->mapFrom(this, pos);
    const QModelIndex i = view->indexAt(p);
    return i.isValid() ? m_model->item(i.row(), 0)->text() : QString();
}

QWidget *TFileListView::currentView() const
{
    return m_stack->currentWidget();
}

bool TFileListView::eventFilter(QObject *watched, QEvent *event)
{
    // Only the right button's release is taken. Presses still reach the view and move its current
    // item before the popup.
    if (event->type() == QEvent::MouseButtonRelease) {
        auto *me = static_cast<QMouseEvent *>(event);
        if (me->button() == Qt::RightButton) {
            auto *vp = static_cast<QWidget *>(watched);
            emit rightButtonReleased(me->globalPosition().toPoint(), vp->mapTo(this, me->position().toPoint()));
            // The release is consumed, so the view never sees it.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------- TFilePanel

namespace {

// A deep folder's name begins where its indentation ends: the tree scrolls sideways to that point, not to
// the middle of a name wider than the panel.
void showNameStart(QTreeView *tree, const QModelIndex &index)
{
    // visualRect is in viewport coordinates, shifted by the scroll. Adding the scroll value gives
    // the position in the whole content: left 40 at scroll 100 is 140, and with indentation 20 the
    // bar moves to 120, never below 0.
    const int start = tree->visualRect(index).left() + tree->horizontalScrollBar()->value();
    tree->horizontalScrollBar()->setValue(std::max(0, start - tree->indentation()));
}

// The folder tree lists folders only, yet its model reads every entry of each folder it opens, and
// again whenever one changes: files get no icon and no type instead of a look-up in the MIME database
// each, on the window's thread.
class FolderIconProvider : public QFileIconProvider
{
public:
    using QFileIconProvider::icon;
    // Folders keep the base class's icon and other entries get none. The using declaration keeps
    // icon(IconType) callable beside this override.
    QIcon icon(const QFileInfo &info) const override { return info.isDir() ? QFileIconProvider::icon(info) : QIcon(); }
    QString type(const QFileInfo &info) const override
    {
        return info.isDir() ? QFileIconProvider::type(info) : QString();
    }
};

} // namespace

TFilePanel::TFilePanel(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("tsPliki"));
    // exec blocks until the menu closes, so the callers can free a SystemMenu right after it.
    popupMenu = [](QMenu *menu, const QPoint &pos) { menu->exec(pos); };

    m_dirModel = new QFileSystemModel(this);
    // One provider serves every TFilePanel and is never freed.
    static FolderIconProvider *const folderIcons = new FolderIconProvider; // used by the model's thread to the end
    m_dirModel->setIconProvider(folderIcons);
    // Lists folders only, without "." and "..".
    m_dirModel->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    m_dirModel->setRootPath(QStringLiteral("/"));
    DirTree = new QTreeView;
    DirTree->setObjectName(QStringLiteral("DirTree"));
    DirTree->setModel(m_dirModel);
    DirTree->setHeaderHidden(true);
    DirTree->setAccessibleName(QStringLiteral("Drzewo katalogów"));
    // Columns 1 and up are hidden, so the tree shows names alone.
    for (int c = 1; c < m_dirModel->columnCount(); ++c)
        DirTree->hideColumn(c);
    // eventFilter watches this viewport to learn when the user first touches the tree.
    DirTree->viewport()->installEventFilter(this);
    // Right clicks arrive as customContextMenuRequested in viewport coordinates. They are mapped
    // to panel coordinates for DirTreeMouseUp.
    DirTree->setContextMenuPolicy(Qt::CustomContextMenu);
    openPopupFromKeyboard(DirTree);
    scrollSideways(DirTree);
    // Each handler runs through guardedCall, so an exception ends as a message instead of
    // travelling back to the signal's emitter.
    connect(DirTree->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { guardedCall([this] { DirTreeChange(); }); });
    connect(DirTree, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { guardedCall([this, p] { DirTreeMouseUp(DirTree->viewport()->mapTo(this, p)); }); });

    FileList = new TFileListView;
    connect(FileList, &TFileListView::doubleClicked, this, [this] { guardedCall([this] { FileListDblClick(); }); });
    // Only the local point is used; it is mapped from the list's coordinates to the panel's own.
    connect(FileList, &TFileListView::rightButtonReleased, this, [this](const QPoint &, const QPoint &local) {
        guardedCall([this, local] { FileListMouseUp(FileList->mapTo(this, local)); });
    });

    auto *splitter = new QSplitter(Qt::Vertical);
    splitter->addWidget(DirTree);
    splitter->addWidget(FileList);

    // The bar below: four view buttons, the filter button and "Menu systemowe".
    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(0, 0, 0, 0);
    bar->setSpacing(1);
    static const struct
    {
        const char *name;
        const char *hint;
        const char *text;
        int style;
    } views[] = {
        {"RxSpeedButton16", "Wyświetlaj pliki pokazując duże ikony", "▣", TFileListView::vsIcon},
        {"RxSpeedButton2", "Wyświetlaj pliki pokazując małe ikony", "▪", TFileListView::vsSmallIcon},
        {"RxSpeedButton17", "Wyświetlaj pliki pokazując jako zwykłą listę", "≡", TFileListView::vsList},
        {"RxSpeedButton18", "Wyświetlaj dokładne informacje o plikach", "☰", TFileListView::vsReport},
    };
    // Each entry becomes one auto-raised tool button. Its hint serves as tool tip, status tip and
    // accessible name, and a click sets the list's view style directly, without guardedCall.
    for (const auto &v : views) {
        auto *b = new QToolButton;
        b->setObjectName(QString::fromLatin1(v.name));
        b->setText(QString::fromUtf8(v.text));
        b->setToolTip(QString::fromUtf8(v.hint));
        b->setStatusTip(QString::fromUtf8(v.hint));
        b->setAccessibleName(QString::fromUtf8(v.hint));
        b->setAutoRaise(true);
        const int style = v.style;
        connect(b, &QToolButton::clicked, this, [this, style] { FileList->setViewStyle(style); });
        bar->addWidget(b);
    }
    auto *filter = new QToolButton;
    filter->setObjectName(QStringLiteral("RxSpeedButton1"));
    filter->setText(QStringLiteral("[*.?]"));
    const QString filterHint = QString::fromUtf8("Filtr listy plików");
    filter->setToolTip(filterHint);
    filter->setStatusTip(filterHint);
    filter->setAccessibleName(filterHint);
    filter->setAutoRaise(true);
    // Runs FiltersButtonClick, which shows the filters popup from setMenus; with no popup set, the
    // click does nothing.
    connect(filter, &QToolButton::clicked, this, [this] { guardedCall([this] { FiltersButtonClick(); }); });
    bar->addWidget(filter);
    bar->addStretch(1);
    UseSysMenu = new QCheckBox(QStringLiteral("Menu systemowe"));
    UseSysMenu->setObjectName(QStringLiteral("UseSysMenu"));
    // Unchecked at start, so right clicks show the program's own popups.
    UseSysMenu->setChecked(false);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The splitter takes all spare height; the button row and the check box keep only their own.
    layout->addWidget(splitter, 1);
    layout->addLayout(bar);
    layout->addWidget(UseSysMenu);

    // The tree starts at the home folder; its folders are read in the background, so the chosen
    // folder is brought into view again as they arrive.
    connect(m_dirModel, &QFileSystemModel::directoryLoaded, this, &TFilePanel::showChosenFolder);
    // Sorting or reloading can move the chosen row.
    connect(m_dirModel, &QAbstractItemModel::layoutChanged, this, &TFilePanel::showChosenFolder);
    // The range changes when the tree's height or content changes, so the centring is done again.
    connect(DirTree->verticalScrollBar(), &QScrollBar::rangeChanged, this, &TFilePanel::showChosenFolder);
    // Lists the home folder and selects it in the tree.
    setDirectory(QDir::homePath());
}

void TFilePanel::showChosenFolder()
{
    // After the model's own sorting and the tree's layout, which both run from the event loop;
    // until the user first touches the tree.
    if (!m_revealPending)
        return;
    // A zero-delay timer runs after the pending events, by which time the tree's sorting and
    // layout have settled. Each trigger queues its own call.
    QTimer::singleShot(0, this, [this] {
        const QModelIndex current = DirTree->currentIndex();
        // These are checked again on purpose: between queuing and running, the user may have
        // touched the tree, the current folder may have gone, or the panel may be hidden.
        if (!m_revealPending || !current.isValid() || !DirTree->isVisible())
            return;
        DirTree->scrollTo(current, QAbstractItemView::PositionAtCenter);
        // scrollTo centres the row vertically but may leave the name cut off sideways;
        // showNameStart shows its start.
        showNameStart(DirTree, current);
    });
}

bool TFilePanel::eventFilter(QObject *watched, QEvent *event)
{
    // A press, a wheel turn or a key on the tree's viewport ends the reveal; only setDirectory
    // starts it again.
    if (watched == DirTree->viewport()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::Wheel:
        case QEvent::KeyPress:
            m_revealPending = false;
            break;
        default:
            break;
        }
    }
    // Events are never consumed here.
    return QWidget::eventFilter(watched, event);
}

void TFilePanel::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A hidden tree is not scrolled, so showing the panel tries the reveal again.
    showChosenFolder();
}

void TFilePanel::setDirectory(const QString &dir)
{
    // If the model cannot find the path, the index is invalid. The tree then stays as it is and
    // nothing is revealed, while the list still reads the folder.
    const QModelIndex i = m_dirModel->index(nativePath(dir));
    m_revealPending = i.isValid();
    if (i.isValid()) {
        DirTree->setCurrentIndex(i);
        DirTree->scrollTo(i);
        showNameStart(DirTree, i);
    }
    FileList->setDirectory(nativePath(dir));
}

bool TFilePanel::useSystemMenu() const
{
    return UseSysMenu->isChecked();
}

// Runs on each change of the tree's current folder, including the change setDirectory makes, and
// lists that folder.
void TFilePanel::DirTreeChange()
{
    const QModelIndex i = DirTree->currentIndex();
    if (i.isValid())
        FileList->setDirectory(m_dirModel->filePath(i));
}

void TFilePanel::FileListDblClick()
{
    // Without an openDocument handler, a double click does nothing. Otherwise each selected file
    // is opened, in selection order.
    if (!openDocument)
        return;
    for (const QString &file : FileList->selectedFiles())
        openDocument(file);
}

QMenu *TFilePanel::systemMenu(const QString &target, QWidget *owner)
{
    // No shell context menu on Linux: the desktop's default application and the containing folder.
    auto *menu = new QMenu(owner);
    menu->setObjectName(QStringLiteral("SystemMenu"));
    const QFileInfo fi(target);
    // Both actions open through desktop(): the first opens the file, the second its folder. The
    // lambdas hold their own copies of the paths.
    QAction *open = menu->addAction(QStringLiteral("Otwórz w domyślnej aplikacji"));
    connect(open, &QAction::triggered, menu, [target, dir = fi.absolutePath()] { desktop().openDocument(target, dir); });
    QAction *folder = menu->addAction(QStringLiteral("Otwórz folder zawierający"));
    connect(folder, &QAction::triggered, menu, [dir = fi.absolutePath()] { desktop().openDocument(dir, dir); });
    return menu;
}

QMenu *TFilePanel::contextMenuForFileList(const QPoint &localPos, QWidget *owner)
{
    // The point goes from panel coordinates to FileList's; fileAt then maps it to the shown view's
    // viewport.
    const QString name = FileList->fileAt(FileList->mapFrom(this, localPos));
    // With "Menu systemowe" checked, a click off any file gives no menu. A click on a file gives
    // the system menu for its full path.
    if (useSystemMenu()) {
        if (name.isEmpty())
            return nullptr;
        return systemMenu(FileList->directory() + name, owner);
    }
    // For the program's popup, a click on a file makes that file focused without changing the
    // selection. A click off any file still shows the popup.
    if (!name.isEmpty())
        FileList->setFocusedFile(name);
    // This is null when setMenus gave no popup; the caller then shows nothing.
    return m_menus.filelistPopup;
}

QMenu *TFilePanel::contextMenuForDirTree(const QPoint &localPos, QWidget *owner)
{
    // A click beside every folder gives no menu. A click on a folder makes it current first, which
    // also lists it.
    const QModelIndex i = DirTree->indexAt(DirTree->viewport()->mapFrom(this, localPos));
    if (!i.isValid())
        return nullptr;
    DirTree->setCurrentIndex(i);
    // With the system menu off, this returns the program's popup, which may be null. With it on
    // and no program popup, it returns null, so no menu appears at all, not even the system
    // entries.
    if (!useSystemMenu() || !m_menus.dirPopup)
        return m_menus.dirPopup;
    // The system entries, then the program's own popup.
    QMenu *menu = systemMenu(m_dirModel->filePath(i), owner);
    menu->addSeparator();
    // addActions adds the same QAction objects without owning them, so deleting this menu leaves
    // dirPopup intact.
    menu->addActions(m_menus.dirPopup->actions());
    return menu;
}

void TFilePanel::DirTreeMouseUp(const QPoint &localPos)
{
    QMenu *menu = contextMenuForDirTree(localPos, this);
    if (!menu)
        return;
    // The panel point becomes the global position of the menu.
    popupMenu(menu, mapToGlobal(localPos));
    // Only menus built by systemMenu are freed; the program's popups belong to the main window and
    // stay. deleteLater keeps the menu alive until control returns to the event loop.
    if (menu->objectName() == QLatin1String("SystemMenu"))
        menu->deleteLater();
}

void TFilePanel::FileListMouseUp(const QPoint &localPos)
{
    QMenu *menu = contextMenuForFileList(localPos, this);
    if (!menu)
        return;
    popupMenu(menu, mapToGlobal(localPos));
    if (menu->objectName() == QLatin1String("SystemMenu"))
        menu->deleteLater();
}

void TFilePanel::FiltersButtonClick()
{
    // The popup is shown at the mouse cursor, not at the button.
    if (m_menus.filtersPopup)
        popupMenu(m_menus.filtersPopup, QCursor::pos());
}

} // namespace zolvi
