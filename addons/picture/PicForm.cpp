/*
 * The picture chooser's window, built around a folder tree over a read-only file-system model, a
 * file list, a filter box and a tiling preview. Data flows one way: a change of the tree's current
 * folder sets m_folder and refills the list, and a change of filter sets m_mask and refills it. A
 * click on a file loads it through LoadPicture into the preview and records ChosenPath and
 * m_chosen, which OK requires. An event filter on the window and every child sees keys first, and
 * stops the tree from following the current folder once the user works the tree.
 */
#include "addons/picture/PicForm.h"
#include "addons/picture/LumbraModel.h"
#include "addons/picture/TileImage.h"
#include "platform/files/PathLayer.h"
#include "platform/text/PlainText.h"

#include <QCheckBox>
#include <algorithm>
#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QScreen>
#include <QSplitter>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace zolvi::lumbra {

namespace {

// Gives the folder a trailing separator: "/home/a" becomes "/home/a/", while "/" stays as it is;
// currentFolder promises this form.
QString withSlash(const QString &folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

// Both the main Return key and the keypad Enter count.
bool isEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

// The layout is built first because setFolder needs the tree and its model.
TPicForm::TPicForm(QWidget *owner, std::unique_ptr<PicPrompts> prompts, const QString &startFolder)
    : QDialog(owner), m_prompts(std::move(prompts))
{
    setObjectName(QStringLiteral("PicForm"));
    setWindowTitle(CaptionPrefix);
    buildLayout();
    resize(696, 478);
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        // The 696 x 478 window shrinks only when the screen's free area, less 16 x 40, is smaller;
        // on a 1920 x 1040 area the bound is 1904 x 1000 and the size is kept.
        resize(size().boundedTo(screen->availableGeometry().size() - QSize(16, 40))); // room for the frame
        move(screen->availableGeometry().center() - rect().center());
    }
    if (!startFolder.isEmpty())
        setFolder(startFolder);
    // setFolder leaves m_folder empty when the model has no node for the path, so an empty or
    // unknown start folder falls back to the home folder.
    if (m_folder.isEmpty())
        setFolder(QDir::homePath());
}

TPicForm::~TPicForm() = default;

void TPicForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    showCurrentFolder(); // the view has its size only now
}

void TPicForm::buildLayout()
{
    auto *top = new QHBoxLayout;
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setAccessibleName(QStringLiteral("Postęp"));
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setValue(ProgressBar1->minimum());
    // A thin bar, not as tall as the fields beside it, so that it reads as a bar and not as a field.
    ProgressBar1->setFixedSize(120, std::max(6, fontMetrics().height() / 2));
    cbStretch = new QCheckBox(QStringLiteral("Rozciągnij [F2]"), this);
    cbStretch->setObjectName(QStringLiteral("cbStretch"));
    // Hidden, but F2 still flips it through FormKeyUp.
    cbStretch->hide();
    cbTiled = new QCheckBox(QStringLiteral("Pokaż jako tło [F3]"), this);
    cbTiled->setObjectName(QStringLiteral("cbTiled"));
    lbInfo = plainLabel(new QLabel(this));
    lbInfo->setObjectName(QStringLiteral("lbInfo"));
    top->addWidget(ProgressBar1, 0, Qt::AlignVCenter);
    top->addWidget(cbStretch);
    top->addWidget(cbTiled);
    top->addWidget(lbInfo, 1);

    // The normal folders of the whole file system, read-only, nothing dropped.
    m_folders = new QFileSystemModel(this);
    m_folders->setFilter(QDir::Dirs | QDir::Drives | QDir::NoDotAndDotDot);
    m_folders->setReadOnly(true);
    m_folders->setOption(QFileSystemModel::DontWatchForChanges); // a folder is read once, as it opens
    // The model reads from the file system root, so index() can resolve any absolute path under
    // it.
    m_folders->setRootPath(QStringLiteral("/"));
    DirTree1 = new QTreeView;
    DirTree1->setObjectName(QStringLiteral("DirTree1"));
    DirTree1->setModel(m_folders);
    DirTree1->setHeaderHidden(true);
    DirTree1->setAccessibleName(QStringLiteral("Drzewo katalogów"));
    // Only the name column stays; size, type and date are hidden.
    for (int column = 1; column < m_folders->columnCount(); ++column)
        DirTree1->hideColumn(column);
    DirTree1->setDragDropMode(QAbstractItemView::NoDragDrop);
    DirTree1->setEditTriggers(QAbstractItemView::NoEditTriggers);

    FileList1 = new QListWidget;
    FileList1->setObjectName(QStringLiteral("FileList1"));
    FileList1->setViewMode(QListView::ListMode);
    FileList1->setAccessibleName(QStringLiteral("Lista obrazków"));
    FileList1->setIconSize(QSize(16, 16));
    FileList1->setSelectionMode(QAbstractItemView::SingleSelection);
    FileList1->setEditTriggers(QAbstractItemView::NoEditTriggers);

    FilterComboBox1 = new QComboBox;
    FilterComboBox1->setObjectName(QStringLiteral("FilterComboBox1"));
    FilterComboBox1->setAccessibleName(QStringLiteral("Rodzaj plików"));
    // Each entry shows its name and keeps its mask as item data, which FilterComboBox1Change reads
    // back.
    for (const FilterEntry &entry : ParseFilter(PictureFilter()))
        FilterComboBox1->addItem(entry.name, entry.mask);
    // Set directly because the handler is connected only later, so adding the first item
    // ("Grafika") does not set the mask.
    m_mask = DefaultMask();

    auto *leftSplit = new QSplitter(Qt::Vertical);
    leftSplit->addWidget(DirTree1);
    leftSplit->addWidget(FileList1);
    auto *left = new QWidget;
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addWidget(leftSplit, 1);
    leftLayout->addWidget(FilterComboBox1);

    Image1 = new TTileImage;
    Image1->setObjectName(QStringLiteral("Image1"));
    auto *split = new QSplitter(Qt::Horizontal);
    split->addWidget(left);
    split->addWidget(Image1);
    // The preview takes any extra width; the list side starts at 260 of 680.
    split->setStretchFactor(1, 1);
    split->setSizes({260, 420});

    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("OK"));
    SpeedButton2 = new QToolButton(this);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton2->setText(QStringLiteral("Anuluj"));
    // Each button takes focus by Tab and by click, and keeps a width of at least 90.
    for (QToolButton *b : {SpeedButton1, SpeedButton2}) {
        b->setFocusPolicy(Qt::StrongFocus);
        b->setMinimumWidth(90);
    }
    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(SpeedButton1);
    bottom->addWidget(SpeedButton2);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(split, 1);
    layout->addLayout(bottom);
    // Tab goes as the window reads: the options, the folders, the files, their filter, OK and "Anuluj".
    const QList<QWidget *> tabOrder = {cbStretch, cbTiled, DirTree1, FileList1, FilterComboBox1, SpeedButton1,
                                       SpeedButton2};
    // Chains each pair, so Tab runs through the list in order.
    for (qsizetype i = 1; i < tabOrder.size(); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);

    // Any change of the tree's current node, by code or by the user, refills the file list.
    connect(DirTree1->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { DirTree1Change(); });
    // The folders are read and sorted in the background, once each: every folder on the way to the
    // current one moves it as it fills, so the view follows it until the user takes the tree over.
    const auto follow = [this] {
        if (m_followFolder)
            showCurrentFolder();
    };
    // The model fills asynchronously; each of these signals can be the moment the current folder's
    // node gets its place, so each re-centres the view.
    connect(m_folders, &QFileSystemModel::directoryLoaded, this, follow);
    connect(m_folders, &QFileSystemModel::rowsInserted, this, follow);
    connect(m_folders, &QFileSystemModel::layoutChanged, this, follow);
    connect(FilterComboBox1, &QComboBox::currentIndexChanged, this, [this] { FilterComboBox1Change(); });
    connect(FileList1, &QListWidget::itemClicked, this, [this] { FileList1Click(); });
    connect(cbTiled, &QCheckBox::clicked, this, [this] { cbTiledClick(); });
    connect(cbStretch, &QCheckBox::clicked, this, [this] { cbStretchClick(); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });

    m_comboBoxNames.nameWindowsComboBoxes();
    // Key preview: the window sees every key of its controls first.
    installEventFilter(this);
    // Only the widgets that exist at this point get the filter.
    for (QWidget *child : findChildren<QWidget *>())
        child->installEventFilter(this);
}

bool TPicForm::chosen() const
{
    return m_chosen;
}

// An unknown folder changes nothing. Following is switched on again, so the tree keeps the new
// folder in view while its parents load.
void TPicForm::setFolder(const QString &folder)
{
    const QModelIndex node = m_folders->index(QDir(nativePath(folder)).absolutePath());
    if (!node.isValid())
        return;
    m_followFolder = true;
    // When the node is already current, currentChanged does not fire, so the list is refilled
    // directly.
    if (DirTree1->currentIndex() == node)
        DirTree1Change();
    else
        DirTree1->setCurrentIndex(node);
    showCurrentFolder();
}

void TPicForm::showCurrentFolder()
{
    const QModelIndex node = DirTree1->currentIndex();
    if (!node.isValid())
        return;
    // Opens every ancestor up to the root, so the node is visible before scrolling to it.
    for (QModelIndex up = node; up.isValid(); up = up.parent())
        DirTree1->expand(up);
    DirTree1->scrollTo(node, QAbstractItemView::PositionAtCenter);
}

QString TPicForm::currentFolder() const
{
    return m_folder;
}

QStringList TPicForm::fileNames() const
{
    QStringList names;
    for (int i = 0; i < FileList1->count(); ++i)
        names << FileList1->item(i)->text();
    return names;
}

// Finds the first exact, case-sensitive match and selects it without loading a preview;
// FileList1Click does that.
bool TPicForm::selectFile(const QString &name)
{
    for (int i = 0; i < FileList1->count(); ++i)
        if (FileList1->item(i)->text() == name) {
            FileList1->setCurrentRow(i);
            FileList1->item(i)->setSelected(true);
            return true;
        }
    return false;
}

// Lists only regular files whose name matches the current mask, each with its system icon.
void TPicForm::fillFileList()
{
    FileList1->clear();
    QFileIconProvider icons;
    for (const QFileInfo &info : listEntries(m_folder, ListFileEntries))
        if (info.isFile() && MatchesMask(info.fileName(), m_mask)) // no FIFOs or devices
            FileList1->addItem(new QListWidgetItem(icons.icon(info), info.fileName()));
}

void TPicForm::DirTree1Change()
{
    const QModelIndex node = DirTree1->currentIndex();
    if (!node.isValid())
        return;
    // filePath has no trailing separator except at the root, so it is added here.
    m_folder = withSlash(m_folders->filePath(node));
    fillFileList();
}

void TPicForm::FilterComboBox1Change()
{
    m_mask = FilterComboBox1->currentData().toString();
    fillFileList();
}

// Uses the first selected item. Title, ChosenPath and m_chosen are set even when the picture does
// not load, so OK then accepts that file.
void TPicForm::FileList1Click()
{
    const QList<QListWidgetItem *> selected = FileList1->selectedItems();
    if (selected.isEmpty())
        return;
    const QString path = PathInFolder(m_folder, selected.first()->text());
    QImage picture;
    QString error;
    const bool shown = LoadPicture(path, picture, &error);
    if (shown) {
        Image1->SetPicture(picture);
    } else {
        lbInfo->clear(); // the preview keeps the last picture, but its size is not this file's
        // LoadPicture leaves error empty for a readable format that fails to decode, hence the
        // generic text.
        m_prompts->showMessage(this, error.isEmpty() ? CannotShowPicture : error);
    }
    setWindowTitle(plainWindowTitle(FormCaption(path)));
    ChosenPath = path;
    if (shown)
        lbInfo->setText(InfoLine(Image1->Picture().size(), QFileInfo(nativePath(path)).size()));
    m_chosen = true;
}

void TPicForm::cbTiledClick()
{
    Image1->SetTileImage(cbTiled->isChecked());
}

void TPicForm::cbStretchClick()
{
    // Does nothing before a file has been clicked; after that it turns tiling off in both the box
    // and the preview.
    if (!m_chosen)
        return;
    cbTiled->setChecked(false);
    Image1->SetTileImage(false);
}

void TPicForm::SpeedButton1Click()
{
    // OK is refused with a message until a file has been clicked.
    if (!m_chosen) {
        m_prompts->showMessage(this, NoPictureChosen);
        return;
    }
    OK = true;
    accept();
}

void TPicForm::SpeedButton2Click()
{
    // Esc, the "Anuluj" button and the Esc release all come here, so OK is false after any of
    // them.
    OK = false;
    reject();
}

void TPicForm::FormKeyUp(int key)
{
    if (isEnter(key)) {
        SpeedButton1Click();
    } else if (key == Qt::Key_Escape) {
        SpeedButton2Click();
    } else if (key == Qt::Key_F2) {
        // setChecked does not emit clicked, so the handler is called by hand.
        cbStretch->setChecked(!cbStretch->isChecked());
        cbStretchClick();
    } else if (key == Qt::Key_F3) {
        cbTiled->setChecked(!cbTiled->isChecked());
        cbTiledClick();
    }
}

bool TPicForm::eventFilter(QObject *watched, QEvent *event)
{
    // A click, a wheel turn or a key in the folder tree (its scroll bars too) is the user's own move.
    const QEvent::Type type = event->type();
    const auto *widget = watched->isWidgetType() ? static_cast<QWidget *>(watched) : nullptr;
    // Applies to the tree and all its children, the scroll bars among them, whichever object the
    // event reaches.
    if ((type == QEvent::MouseButtonPress || type == QEvent::Wheel || type == QEvent::KeyPress) && widget
        && (widget == DirTree1 || DirTree1->isAncestorOf(widget)))
        m_followFolder = false;
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return QDialog::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    const bool ownKey = isEnter(key->key()) || key->key() == Qt::Key_Escape;
    if (event->type() == QEvent::KeyPress) {
        if (!key->isAutoRepeat())
            m_pressedKeys.insert(key->key());
        // Swallowing the press also keeps the dialog's own handling of Esc, and the default
        // button's handling of Enter, from running on the press.
        return ownKey; // Enter and Esc act on release only
    }
    if (key->isAutoRepeat())
        return false;
    // A release whose press went to another window (a message box closed by that press) is not ours.
    if (!m_pressedKeys.remove(key->key()))
        return ownKey;
    FormKeyUp(key->key());
    // A key released on the file list, such as an arrow, previews the newly selected file.
    if (watched == FileList1 && !ownKey)
        FileList1Click();
    return true;
}

} // namespace zolvi::lumbra
