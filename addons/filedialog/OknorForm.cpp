/*
 * Builds and runs the one files window used both to open files and to save one. The caller sets
 * the public fields, calls PrepareDialog, then exec. The user works with a folder tree filled as
 * nodes open, a file list that four view styles show from one model, filter and favourite lines
 * read from list files under the host folder, and a list of files to open. "Otwórz"/"Zapisz"
 * resolves the typed text, lets Accept compute the answer into ResultList and ResultName, sets OK
 * and closes. Every close passes closeEvent, which may refuse, then writes the filters and ends
 * the modal loop, Accepted only when OK.
 */
#include "addons/filedialog/OknorForm.h"

#include "addons/abi/AddonBoxes.h"
#include "addons/filedialog/OknorModel.h"
#include "platform/errors/Errors.h"
#include "platform/files/PathLayer.h"
#include "platform/text/PlainText.h"
#include "platform/desktop/TreeColumnName.h"
#include "platform/text/UserText.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QFileIconProvider>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace zolvi::oknor {

namespace {

// Each tree node keeps its full folder path under this role. Its shown text is only the last part
// of the path, except for the root "/".
constexpr int PathRole = Qt::UserRole + 1;
// A node whose only child has this text has not been read yet. The child gives it an expand arrow,
// and fillNode swaps it for the real subfolders.
const QString Placeholder = QStringLiteral("\x01");

// The Qt boxes behind OknorPrompts. Input and message boxes come from AddonBoxes, and confirm is a
// Yes/No question with Polish buttons.
class QtPrompts : public OknorPrompts
{
public:
    bool inputBox(QWidget *parent, const QString &caption, const QString &prompt, QString &value) override
    {
        return abi::inputBox(parent, caption, prompt, value);
    }
    void showMessage(QWidget *parent, const QString &text) override
    {
        // It has no caption and no icon. messageBox passes the text through userText and shows it
        // as plain text.
        abi::messageBox(parent, QString(), text, QMessageBox::NoIcon);
    }
    bool confirm(QWidget *parent, const QString &text, const QString &caption) override
    {
        // The box starts with no standard buttons, so "Tak" and "Nie" are its only ones.
        QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::NoButton, parent);
        box.setTextFormat(Qt::PlainText);
        QPushButton *yes = box.addButton(QStringLiteral("Tak"), QMessageBox::YesRole);
        QPushButton *no = box.addButton(QStringLiteral("Nie"), QMessageBox::NoRole);
        // Escape presses "Nie". Any way of closing the box other than "Tak" makes confirm answer
        // false.
        box.setEscapeButton(no);
        box.exec();
        return box.clickedButton() == yes;
    }
};

// The object name is set only when one is given.
QPushButton *button(const QString &text, QWidget *parent, const char *name = nullptr)
{
    auto *b = new QPushButton(text, parent); // Enter on a focused button presses that button
    if (name)
        b->setObjectName(QLatin1String(name));
    return b;
}

// Lines of the window's lists carry their whole text as a hint too (paths are longer than the list).
void addLines(QListWidget *list, const QStringList &lines)
{
    for (const QString &line : lines) {
        auto *item = new QListWidgetItem(line, list);
        item->setToolTip(plainToolTip(line));
    }
}

// Every group gets its own QVBoxLayout, which is why buildLayout may cast layout() to QVBoxLayout
// to add sub-layouts and stretches.
QGroupBox *group(const QString &title, QWidget *parent)
{
    auto *g = new QGroupBox(title, parent);
    new QVBoxLayout(g);
    return g;
}

} // namespace

std::unique_ptr<OknorPrompts> makeQtPrompts()
{
    return std::make_unique<QtPrompts>();
}

// An empty hostDir falls back to programDir(); the list files are found under that folder. The
// order matters. buildLayout creates the widgets that sizing, shortcuts and loadLists use.
// loadLists needs m_filters, m_favs and m_prompts in place.
TOknorForm::TOknorForm(QWidget *owner, std::unique_ptr<OknorPrompts> prompts, const QString &hostDir)
    : QDialog(owner), m_prompts(std::move(prompts)), m_hostDir(hostDir.isEmpty() ? programDir() : hostDir)
{
    setObjectName(QStringLiteral("OknorForm"));
    setWindowTitle(QStringLiteral("Otwórz pliki..."));
    buildLayout();
    // Its own size where the screen has room for it, else the screen's.
    QSize size(744, 406);
    if (const QScreen *screen = this->screen())
        size = size.boundedTo(screen->availableGeometry().size() - QSize(16, 40)); // the frame
    // Growing the size to minimumSizeHint means the layout never starts squeezed below what its
    // widgets need, even on a small screen.
    resize(size.expandedTo(minimumSizeHint()));
    buildKeys();
    // The favourites list starts with the folder favourites, which matches the "Foldery" button
    // that buildLayout checks.
    loadLists();
}

TOknorForm::~TOknorForm() = default;

void TOknorForm::buildLayout()
{
    auto *top = new QVBoxLayout(this);
    auto *katalog = group(QStringLiteral("Katalog"), this);
    m_label = plainLabel(new QLabel(katalog));
    m_label->setObjectName(QStringLiteral("Label1"));
    katalog->layout()->addWidget(m_label);
    top->addWidget(katalog);

    auto *columns = new QHBoxLayout;
    top->addLayout(columns, 1);
    auto *left = new QVBoxLayout;
    auto *right = new QVBoxLayout;
    // The left column, holding files and filters, takes three parts of the width; the right column
    // takes two.
    columns->addLayout(left, 3);
    columns->addLayout(right, 2);

    // Files: new folder, view styles, folder tree and file list.
    auto *pliki = group(QStringLiteral("Pliki"), this);
    auto *tools = new QHBoxLayout;
    auto *newDir = button(QStringLiteral("Katalog"), pliki, "NewDirBtn");
    connect(newDir, &QPushButton::clicked, this, &TOknorForm::newFolder);
    tools->addWidget(newDir);
    const struct
    {
        QStyle::StandardPixmap picture;
        const char *name;
    } views[] = {{QStyle::SP_FileDialogContentsView, "Duże ikony"},
                 {QStyle::SP_FileIcon, "Małe ikony"},
                 {QStyle::SP_FileDialogListView, "Lista"},
                 {QStyle::SP_FileDialogDetailedView, "Szczegóły"}};
    // Picture buttons: the caption (the key) and the view's name come as the hint and the name.
    for (int style = 1; style <= 4; ++style) {
        // An icon-only button never shows this text. It becomes part of the hint and the
        // accessible name, such as "Lista [Ctrl+3]".
        const QString caption = QStringLiteral(" [Ctrl+%1]").arg(style);
        auto *b = new QToolButton(pliki);
        b->setText(caption);
        b->setToolButtonStyle(Qt::ToolButtonIconOnly);
        b->setIcon(this->style()->standardIcon(views[style - 1].picture));
        const QString name = QString::fromUtf8(views[style - 1].name);
        b->setAccessibleName(name + caption);
        b->setToolTip(name + caption);
        b->setFocusPolicy(Qt::StrongFocus);
        // style is captured by value, so each button keeps its own view number from 1 to 4.
        connect(b, &QToolButton::clicked, this, [this, style] { setViewStyle(style); });
        tools->addWidget(b);
    }
    tools->addStretch();
    static_cast<QVBoxLayout *>(pliki->layout())->addLayout(tools);
    auto *browse = new QHBoxLayout;
    m_dirTree = new QTreeWidget(pliki);
    m_dirTree->setObjectName(QStringLiteral("DirTree"));
    m_dirTree->setHeaderHidden(true);
    m_dirTree->setAccessibleName(QStringLiteral("Drzewo katalogów"));
    NameTreeColumn(m_dirTree);
    // Long names widen the column and the tree scrolls sideways instead of cutting them.
    m_dirTree->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_dirTree->header()->setStretchLastSection(false);
    m_dirTree->setMinimumWidth(140);
    // The event filter handles Enter in the tree: it opens or closes the current node.
    m_dirTree->installEventFilter(this);
    // A node's subfolders are read only the first time it opens; fillNode returns at once for
    // nodes already filled.
    connect(m_dirTree, &QTreeWidget::itemExpanded, this, &TOknorForm::fillNode);
    // Moving in the tree moves the window to that folder. setFolder calls setCurrentItem only for
    // a different node, so the round trip through this signal stops after one pass.
    connect(m_dirTree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *node) {
        if (node)
            setFolder(node->data(0, PathRole).toString());
    });
    browse->addWidget(m_dirTree, 1);

    // One three-column model serves both file views. The list view shows only its first column.
    m_files = new QStandardItemModel(this);
    m_files->setHorizontalHeaderLabels({QStringLiteral("Nazwa"), QStringLiteral("Rozmiar"),
                                        QStringLiteral("Zmodyfikowany")});
    m_fileViews = new QStackedWidget(pliki);
    m_fileList = new QListView(m_fileViews);
    m_fileList->setObjectName(QStringLiteral("Pliki"));
    m_fileList->setModel(m_files);
    m_fileList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_fileDetails = new QTreeView(m_fileViews);
    m_fileDetails->setObjectName(QStringLiteral("PlikiDetails"));
    m_fileDetails->setModel(m_files);
    m_fileDetails->setRootIsDecorated(false);
    m_fileDetails->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Both views share one selection model. A selection survives a change of view style, and
    // selectedFiles, which reads m_fileList's selection model, also sees picks made in the details
    // view.
    m_fileDetails->setSelectionModel(m_fileList->selectionModel());
    m_fileViews->addWidget(m_fileList);
    m_fileViews->addWidget(m_fileDetails);
    for (QAbstractItemView *view : {static_cast<QAbstractItemView *>(m_fileList),
                                    static_cast<QAbstractItemView *>(m_fileDetails)}) {
        view->setSelectionMode(QAbstractItemView::ExtendedSelection);
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
        view->setAccessibleName(QStringLiteral("Lista plików"));
        connect(view, &QAbstractItemView::clicked, this, &TOknorForm::fileClicked);
        connect(view, &QAbstractItemView::doubleClicked, this, &TOknorForm::fileDoubleClicked);
    }
    // A selection made with the keyboard fills the name box the same way a click does.
    connect(m_fileList->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { fileClicked(); });
    browse->addWidget(m_fileViews, 1);
    static_cast<QVBoxLayout *>(pliki->layout())->addLayout(browse, 1);
    left->addWidget(pliki, 3);

    // Filters.
    auto *filtry = group(QStringLiteral("Filtry"), this);
    m_filters = new QListWidget(filtry);
    m_filters->setObjectName(QStringLiteral("filters"));
    m_filters->setAccessibleName(QStringLiteral("Lista filtrów"));
    m_filters->setMinimumHeight(90);
    // The event filter applies a filter on Enter and after arrow keys, see eventFilter.
    m_filters->installEventFilter(this);
    connect(m_filters, &QListWidget::itemClicked, this, [this] { selectFilter(m_filters->currentRow()); });
    filtry->layout()->addWidget(m_filters);
    auto *filterButtons = new QHBoxLayout;
    // Each button is paired with the member it calls. The same members are bound to F2–F4 in
    // buildKeys.
    const std::pair<const char *, void (TOknorForm::*)()> filterActions[] = {
        {"Nowy... [F2]", &TOknorForm::newFilter},
        {"Edytuj [F3]", &TOknorForm::editFilter},
        {"Usuń [F4]", &TOknorForm::deleteFilter},
    };
    for (const auto &[text, action] : filterActions) {
        auto *b = button(QString::fromUtf8(text), filtry);
        connect(b, &QPushButton::clicked, this, action);
        filterButtons->addWidget(b);
    }
    static_cast<QVBoxLayout *>(filtry->layout())->addLayout(filterButtons);
    left->addWidget(filtry, 1);

    // Pages "Save" and "Open".
    m_pages = new QStackedWidget(this);
    // The save page has index 0, which PrepareDialog shows in save mode. The open page has index
    // 1.
    auto *save = group(QStringLiteral("Plik do zapisania"), m_pages);
    save->setObjectName(QStringLiteral("Save"));
    // The name box: a name or a path typed here is taken by "Otwórz"/"Zapisz" and by Enter.
    m_nameRow = new QWidget(save);
    auto *nameLayout = new QVBoxLayout(m_nameRow);
    nameLayout->setContentsMargins(0, 0, 0, 0);
    auto *nameLabel = new QLabel(QStringLiteral("&Podaj nazwę pliku:"), m_nameRow);
    nameLayout->addWidget(nameLabel);
    m_nameBox = new QLineEdit(m_nameRow);
    nameLabel->setBuddy(m_nameBox);
    m_nameBox->setObjectName(QStringLiteral("FSave"));
    nameLayout->addWidget(m_nameBox);
    save->layout()->addWidget(m_nameRow);
    static_cast<QVBoxLayout *>(save->layout())->addStretch();
    auto *open = group(QStringLiteral("Pliki do otwarcia"), m_pages);
    open->setObjectName(QStringLiteral("Open"));
    auto *openButtons = new QHBoxLayout;
    auto *add = button(QStringLiteral("Dodaj wybrane [F5]"), open);
    connect(add, &QPushButton::clicked, this, &TOknorForm::addSelected);
    auto *remove = button(QStringLiteral("Usuń zaznaczone [F6]"), open);
    connect(remove, &QPushButton::clicked, this, &TOknorForm::removeFromOpenList);
    openButtons->addWidget(add);
    openButtons->addWidget(remove);
    static_cast<QVBoxLayout *>(open->layout())->addLayout(openButtons);
    m_forOpen = new QListWidget(open);
    m_forOpen->setObjectName(QStringLiteral("foropen"));
    m_forOpen->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_forOpen->setAccessibleName(QStringLiteral("Pliki do otwarcia"));
    m_forOpen->setMinimumHeight(40); // the window fits a small screen
    open->layout()->addWidget(m_forOpen);
    // Kept so that PrepareDialog can reach the open page's layout.
    m_openPage = open;
    m_pages->addWidget(save);
    m_pages->addWidget(open);
    // The open page is shown unless PrepareDialog switches to save mode.
    m_pages->setCurrentWidget(open);
    right->addWidget(m_pages, 2);

    // Favourites.
    auto *ulubione = group(QStringLiteral("Ulubione"), this);
    auto *modes = new QHBoxLayout;
    m_favDirsBtn = button(QStringLiteral("Foldery [F7]"), ulubione);
    m_favFilesBtn = button(QStringLiteral("Pliki [F8]"), ulubione);
    for (auto *b : {m_favDirsBtn, m_favFilesBtn}) {
        b->setCheckable(true);
        // Auto-exclusive buttons with the same parent act as a pair: checking one unchecks the
        // other.
        b->setAutoExclusive(true);
        modes->addWidget(b);
    }
    m_favDirsBtn->setChecked(true);
    connect(m_favDirsBtn, &QPushButton::clicked, this, &TOknorForm::showFavouriteFolders);
    connect(m_favFilesBtn, &QPushButton::clicked, this, &TOknorForm::showFavouriteFiles);
    static_cast<QVBoxLayout *>(ulubione->layout())->addLayout(modes);
    m_favs = new QListWidget(ulubione);
    m_favs->setObjectName(QStringLiteral("favs"));
    m_favs->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_favs->setAccessibleName(QStringLiteral("Lista ulubionych"));
    m_favs->setMinimumHeight(40);
    m_favs->installEventFilter(this);
    connect(m_favs, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { favouriteClicked(m_favs->row(item)); });
    ulubione->layout()->addWidget(m_favs);
    auto *favButtons = new QHBoxLayout;
    auto *favRemove = button(QStringLiteral("Usuń zaznaczone [F9]"), ulubione);
    connect(favRemove, &QPushButton::clicked, this, &TOknorForm::removeFavourites);
    auto *favAdd = button(QStringLiteral("Dodaj aktualny [F10]"), ulubione);
    connect(favAdd, &QPushButton::clicked, this, &TOknorForm::addCurrentFavourite);
    favButtons->addWidget(favRemove);
    favButtons->addWidget(favAdd);
    static_cast<QVBoxLayout *>(ulubione->layout())->addLayout(favButtons);
    right->addWidget(ulubione, 2);

    // Options.
    auto *opcje = group(QStringLiteral("Opcje"), this);
    auto *optionButtons = new QHBoxLayout;
    m_openBtn = button(QStringLiteral("Otwórz"), opcje, "OpenBtn");
    m_openBtn->setDefault(true); // Enter in the window
    connect(m_openBtn, &QPushButton::clicked, this, &TOknorForm::OpenBtnClick);
    auto *closeBtn = button(QStringLiteral("Zamknij"), opcje, "CloseBtn");
    connect(closeBtn, &QPushButton::clicked, this, &TOknorForm::CloseBtnClick);
    optionButtons->addWidget(m_openBtn);
    optionButtons->addWidget(closeBtn);
    static_cast<QVBoxLayout *>(opcje->layout())->addLayout(optionButtons);
    right->addWidget(opcje);

    // The folder tree starts at the root of the file system.
    auto *root = new QTreeWidgetItem(m_dirTree, {QStringLiteral("/")});
    root->setData(0, PathRole, QStringLiteral("/"));
    root->setIcon(0, QFileIconProvider().icon(QFileIconProvider::Folder));
    // The placeholder gives the root an expand arrow before anything has been read.
    new QTreeWidgetItem(root, {Placeholder});
    // The list style (3) is the starting view, as Ctrl+3 would set it.
    setViewStyle(3);
}

// The shortcuts belong to the whole window and call the same members as the buttons whose captions
// name these keys.
void TOknorForm::buildKeys()
{
    const std::pair<QKeySequence, std::function<void()>> keys[] = {
        {QKeySequence(Qt::Key_F2), [this] { newFilter(); }},
        {QKeySequence(Qt::Key_F3), [this] { editFilter(); }},
        {QKeySequence(Qt::Key_F4), [this] { deleteFilter(); }},
        {QKeySequence(Qt::Key_F5), [this] { addSelected(); }},
        {QKeySequence(Qt::Key_F6), [this] { removeFromOpenList(); }},
        {QKeySequence(Qt::Key_F7), [this] { showFavouriteFolders(); }},
        {QKeySequence(Qt::Key_F8), [this] { showFavouriteFiles(); }},
        {QKeySequence(Qt::Key_F9), [this] { removeFavourites(); }},
        {QKeySequence(Qt::Key_F10), [this] { addCurrentFavourite(); }},
        {QKeySequence(Qt::CTRL | Qt::Key_1), [this] { setViewStyle(1); }},
        {QKeySequence(Qt::CTRL | Qt::Key_2), [this] { setViewStyle(2); }},
        {QKeySequence(Qt::CTRL | Qt::Key_3), [this] { setViewStyle(3); }},
        {QKeySequence(Qt::CTRL | Qt::Key_4), [this] { setViewStyle(4); }},
        {QKeySequence(Qt::CTRL | Qt::Key_Tab), [this] {
             // Ctrl+Tab moves focus between the tree and whichever file view is showing.
             if (m_dirTree->hasFocus())
                 m_fileViews->currentWidget()->setFocus();
             else
                 m_dirTree->setFocus();
         }},
    };
    for (const auto &[key, action] : keys) {
        auto *shortcut = new QShortcut(key, this);
        // Each QShortcut is a child of the form, so it lives and dies with the window.
        connect(shortcut, &QShortcut::activated, this, action);
    }
}

// Returns all texts in list order. This is the form in which filter and favourite lines are
// written to their files.
QStringList TOknorForm::listLines(const QListWidget *list) const
{
    QStringList lines;
    for (int i = 0; i < list->count(); ++i)
        lines.append(list->item(i)->text());
    return lines;
}

QStringList TOknorForm::selectedLines(const QListWidget *list) const
{
    QStringList lines;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->isSelected())
            lines.append(list->item(i)->text());
    return lines;
}

void TOknorForm::removeSelectedLines(QListWidget *list)
{
    // Walking backwards keeps the lower indexes valid after each takeItem. takeItem hands the item
    // over, so it must be deleted.
    for (int i = list->count() - 1; i >= 0; --i)
        if (list->item(i)->isSelected())
            delete list->takeItem(i);
}

void TOknorForm::writeList(const QString &path, const QStringList &lines)
{
    // A failed write is only reported. The lines in the window stay as the user left them.
    try {
        WriteListFile(path, lines);
    } catch (const Error &e) {
        m_prompts->showMessage(this, e.message());
    }
}

void TOknorForm::loadLists()
{
    // Both reads share one try, so a filters file that cannot be read also leaves the favourites
    // list unread.
    try {
        addLines(m_filters, ReadListFile(FiltersFile(m_hostDir)));
        addLines(m_favs, ReadListFile(FavDirsFile(m_hostDir)));
    } catch (const Error &e) {
        m_prompts->showMessage(this, e.message());
    }
}

// Must run after the public fields are set and before exec. It clears the previous results and
// turns the fields into the window's state.
void TOknorForm::PrepareDialog()
{
    ResultList.clear();
    ResultName.clear();
    // A mask given by the caller wins over a filter line, and the title shows it, as in "Otwórz
    // pliki... (*.scr;)".
    if (!FilterMask.isEmpty()) {
        m_mask = FilterMask;
        setWindowTitle(windowTitle() + QStringLiteral(" (") + FilterMask + QStringLiteral(")"));
        if (DeriveExt)
            DefaultExt = MaskExtension(FilterMask);
    } else if (FilterIndex >= 0 && FilterIndex < m_filters->count()) {
        m_filters->setCurrentRow(FilterIndex);
        // setCurrentRow only marks the row. selectFilter applies its mask, reloads the files and
        // records m_appliedFilter.
        selectFilter(FilterIndex);
    }
    // The start folder goes through nativePath; an empty one means the home folder. A path that is
    // only partly found lands on its deepest existing folder, see folderNode.
    setFolder(InitialDir.isEmpty() ? QDir::homePath() : nativePath(InitialDir));
    // A caller's caption replaces the title, mask suffix included. In save mode the title is set
    // again to "Zapisz plik..." below.
    if (!DialogCaption.isEmpty())
        setWindowTitle(DialogCaption);
    if (!MultiSelect) {
        m_fileList->setSelectionMode(QAbstractItemView::SingleSelection);
        m_fileDetails->setSelectionMode(QAbstractItemView::SingleSelection);
    }
    if (!SaveMode) // opening takes a typed name or path too
        static_cast<QVBoxLayout *>(m_openPage->layout())->insertWidget(0, m_nameRow);
    // Saving always selects a single file, whatever MultiSelect says.
    if (SaveMode) {
        m_pages->setCurrentIndex(0);
        m_fileList->setSelectionMode(QAbstractItemView::SingleSelection);
        m_fileDetails->setSelectionMode(QAbstractItemView::SingleSelection);
        setWindowTitle(QStringLiteral("Zapisz plik..."));
        m_openBtn->setText(QStringLiteral("Zapisz"));
        m_nameBox->setText(DefName);
    }
    m_nameBox->selectAll();
    m_nameBox->setFocus(); // a typed name goes to the name box
    // OK stays false until OpenBtnClick accepts.
    OK = false;
}

QTreeWidgetItem *TOknorForm::folderNode(const QString &folder)
{
    // The walk goes down from the root, filling each node on the way and matching each part of the
    // path by exact text. It stops at the first part that has no child. For example, "/usr/none/x"
    // ends on the /usr node when "none" does not exist, and "/" returns the root itself.
    QTreeWidgetItem *node = m_dirTree->topLevelItem(0);
    // cleanPath folds "." and ".." and repeated slashes. SkipEmptyParts drops the empty piece
    // before the leading "/".
    const QStringList parts = QDir::cleanPath(folder).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        fillNode(node);
        QTreeWidgetItem *next = nullptr;
        for (int i = 0; i < node->childCount() && !next; ++i)
            if (node->child(i)->text(0) == part)
                next = node->child(i);
        if (!next)
            break;
        node = next;
    }
    return node;
}

void TOknorForm::fillNode(QTreeWidgetItem *node)
{
    // Only a node that holds just the placeholder is read. A filled node, even one with no
    // children, returns at once, so repeated calls add no duplicates.
    if (node->childCount() != 1 || node->child(0)->text(0) != Placeholder)
        return;
    delete node->takeChild(0);
    // WithSlash lets folder + name form each child's full path.
    const QString folder = WithSlash(node->data(0, PathRole).toString());
    QStringList names = QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    sortNames(names);
    const QIcon icon = QFileIconProvider().icon(QFileIconProvider::Folder);
    for (const QString &name : names) {
        // Folders reached through a symbolic link get no node. A path through such a link
        // therefore ends the folderNode walk early.
        if (QFileInfo(folder + name).isSymLink())
            continue;
        auto *child = new QTreeWidgetItem(node, {name});
        child->setData(0, PathRole, folder + name);
        child->setToolTip(0, plainToolTip(folder + name));
        child->setIcon(0, icon);
        // Every new child gets a placeholder, so it shows an arrow until it is opened, even when
        // it turns out to be empty.
        new QTreeWidgetItem(child, {Placeholder});
    }
}

QString TOknorForm::currentFolder() const
{
    const QTreeWidgetItem *node = m_dirTree->currentItem();
    // Always ends with a slash. With no current node it answers the home folder.
    return WithSlash(node ? node->data(0, PathRole).toString() : QDir::homePath());
}

void TOknorForm::setFolder(const QString &folder)
{
    // A typed name let through the filter belongs to one folder only, so any folder change forgets
    // it.
    m_typedName.clear();
    // Runs in two passes. The first pass only makes the matching node current and returns.
    // currentItemChanged then calls setFolder again with that node's path, and this second pass
    // finds the node already current and refreshes the label, the files and the name box.
    QTreeWidgetItem *node = folderNode(folder);
    if (m_dirTree->currentItem() != node) {
        m_dirTree->setCurrentItem(node); // comes back here through currentItemChanged
        m_dirTree->scrollToItem(node);
        return;
    }
    m_label->setText(node->data(0, PathRole).toString());
    reloadFiles();
    // In save mode the proposed name is kept when the user moves between folders.
    if (!SaveMode)
        m_nameBox->clear(); // the name was one of the folder left
}

void TOknorForm::reloadFiles()
{
    // Removing all rows also empties the shared selection.
    m_files->removeRows(0, m_files->rowCount());
    const QString folder = currentFolder();
    // Hidden files are listed too. Folders are not, because the tree shows them.
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    sortNames(names);
    QFileIconProvider icons;
    for (const QString &name : names) {
        // A file is shown when its name passes ListsFile against the current mask. The typed name
        // from takeTypedPath is always shown.
        if (name != m_typedName && !ListsFile(name, m_mask))
            continue;
        const QFileInfo info(folder + name);
        auto *item = new QStandardItem(icons.icon(info), name);
        item->setToolTip(plainToolTip(name));
        auto *size = new QStandardItem(QString::number(info.size()));
        // The time is shown as day.month.year hours:minutes.
        auto *time = new QStandardItem(info.lastModified().toString(QStringLiteral("dd.MM.yyyy hh:mm")));
        m_files->appendRow({item, size, time});
    }
}

QStringList TOknorForm::fileNames() const
{
    QStringList names;
    for (int row = 0; row < m_files->rowCount(); ++row)
        names.append(m_files->item(row)->text());
    return names;
}

// Names come back in model order, not in the order they were clicked, and only column 0 of each
// row is checked.
QStringList TOknorForm::selectedFiles() const
{
    QStringList names;
    for (int row = 0; row < m_files->rowCount(); ++row)
        if (m_fileList->selectionModel()->isSelected(m_files->index(row, 0)))
            names.append(m_files->item(row)->text());
    return names;
}

// Any previous selection is dropped first. Whole rows are selected, so the details view shows each
// one as a line.
void TOknorForm::selectFiles(const QStringList &names)
{
    auto *selection = m_fileList->selectionModel();
    selection->clearSelection();
    for (int row = 0; row < m_files->rowCount(); ++row)
        if (names.contains(m_files->item(row)->text()))
            selection->select(m_files->index(row, 0),
                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

void TOknorForm::selectFilter(int row)
{
    // Rows outside the list are ignored, which covers -1 when no row is current.
    if (row < 0 || row >= m_filters->count())
        return;
    m_appliedFilter = row;
    // Qualified because inside the class the plain name FilterMask would find the public field
    // instead of this function.
    m_mask = oknor::FilterMask(m_filters->item(row)->text());
    reloadFiles();
    // When the extension is derived, the default extension follows the filter chosen last.
    if (DeriveExt)
        DefaultExt = MaskExtension(m_mask);
}

void TOknorForm::newFilter()
{
    // The input starts with a sample text. OK adds whatever the box holds, even that sample
    // unchanged; a cancel adds nothing.
    QString line = QStringLiteral("Nazwa filtra (rozszerzenia oddzielone średnikami)");
    if (!m_prompts->inputBox(this, QStringLiteral("Nowy filtr"),
                             QStringLiteral("Wpisz filtr(rozszerzenia plików podawaj w nawiasie)"), line))
        return;
    addLines(m_filters, {line});
    m_filters->scrollToItem(m_filters->item(m_filters->count() - 1));
    // A new line is written to the filters file at once.
    writeList(FiltersFile(m_hostDir), listLines(m_filters));
}

// Changes only the line in the window. Its mask is not applied again until the line is chosen, and
// the file gets the change when finish writes it on close.
void TOknorForm::editFilter()
{
    QListWidgetItem *item = m_filters->currentItem();
    if (!item)
        return;
    QString line = item->text();
    if (m_prompts->inputBox(this, QStringLiteral("Edycja filtra"),
                            QStringLiteral("Edytuj filtr(rozszerzenia plików podawaj w nawiasie)"), line)) {
        item->setText(line);
        item->setToolTip(plainToolTip(line));
    }
}

void TOknorForm::deleteFilter()
{
    // Deleting the item takes it out of the list. finish writes the shortened list on close.
    if (QListWidgetItem *item = m_filters->currentItem())
        delete item;
}

void TOknorForm::newFolder()
{
    if (!m_dirTree->currentItem())
        return;
    // An empty name or one with '/' is refused, as is any name mkdir rejects, such as an existing
    // folder. Each refusal shows the same message with the full path.
    QString name = QStringLiteral("Nowy katalog");
    if (!m_prompts->inputBox(this, QStringLiteral("Nowy katalog"), QStringLiteral("Podaj nazwę katalogu"), name))
        return;
    const QString folder = currentFolder();
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || !QDir(folder).mkdir(name)) {
        m_prompts->showMessage(this, QStringLiteral("Nie mogę utworzyć katalogu: ") + folder + name);
        return;
    }
    QTreeWidgetItem *node = m_dirTree->currentItem();
    // The node's children are dropped and a placeholder is put back, so fillNode reads the folder
    // again and the new folder shows up in sorted place.
    qDeleteAll(node->takeChildren());
    new QTreeWidgetItem(node, {Placeholder});
    fillNode(node);
    node->setExpanded(true);
}

void TOknorForm::addSelected()
{
    // Each selected file is added as a full path. Nothing checks for repeats, so the same path may
    // appear twice.
    const QString folder = currentFolder();
    for (const QString &name : selectedFiles())
        addLines(m_forOpen, {folder + name});
}

void TOknorForm::removeFromOpenList()
{
    removeSelectedLines(m_forOpen);
}

void TOknorForm::showFavouriteFolders()
{
    showFavourites(false);
}

void TOknorForm::showFavouriteFiles()
{
    showFavourites(true);
}

// The mode changes in any case; a list file that cannot be read leaves the lines as they were.
void TOknorForm::showFavourites(bool files)
{
    // The mode is set before the read, so a failed read still switches modes. That leaves the old
    // lines shown under the new mode.
    m_favFilesMode = files;
    (files ? m_favFilesBtn : m_favDirsBtn)->setChecked(true);
    try {
        const QStringList lines = ReadListFile(files ? FavFilesFile(m_hostDir) : FavDirsFile(m_hostDir));
        m_favs->clear();
        addLines(m_favs, lines);
    } catch (const Error &e) {
        m_prompts->showMessage(this, e.message());
    }
}

void TOknorForm::removeFavourites()
{
    removeSelectedLines(m_favs);
    // Writes whichever file the current mode stands for.
    writeList(m_favFilesMode ? FavFilesFile(m_hostDir) : FavDirsFile(m_hostDir), listLines(m_favs));
}

void TOknorForm::addCurrentFavourite()
{
    const QString folder = currentFolder();
    // In file mode the full paths of the selected files are added; in folder mode, the current
    // folder with its trailing slash. Either way the file is written at once.
    if (m_favFilesMode) {
        for (const QString &name : selectedFiles())
            addLines(m_favs, {folder + name});
        writeList(FavFilesFile(m_hostDir), listLines(m_favs));
    } else {
        addLines(m_favs, {folder});
        writeList(FavDirsFile(m_hostDir), listLines(m_favs));
    }
}

void TOknorForm::favouriteClicked(int row)
{
    if (row < 0 || row >= m_favs->count())
        return;
    const QString line = m_favs->item(row)->text();
    // A favourite file goes to the open list, and a favourite folder moves the window there.
    if (m_favFilesMode)
        addLines(m_forOpen, {line});
    else
        setFolder(nativePath(line));
}

void TOknorForm::fileClicked()
{
    const QStringList names = selectedFiles();
    // With nothing selected the name box keeps its text, so clearing a selection does not wipe a
    // typed name.
    if (!names.isEmpty())
        m_nameBox->setText(names.first());
}

void TOknorForm::fileDoubleClicked()
{
    // With several files allowed, a double-click collects the file; otherwise it accepts at once,
    // as "Otwórz" would.
    if (MultiSelect)
        addSelected();
    else
        OpenBtnClick();
}

void TOknorForm::setViewStyle(int style)
{
    // Styles 1–3 use the list view and style 4 the details tree. Style 1 is large 32-pixel icons
    // on a 96x64 grid, style 2 small icons flowing left to right, and style 3 a list flowing top
    // to bottom.
    m_viewStyle = style;
    if (style == 4) {
        m_fileViews->setCurrentWidget(m_fileDetails);
        return;
    }
    m_fileViews->setCurrentWidget(m_fileList);
    m_fileList->setViewMode(style == 3 ? QListView::ListMode : QListView::IconMode);
    m_fileList->setFlow(style == 2 ? QListView::LeftToRight : style == 3 ? QListView::TopToBottom
                                                                          : QListView::LeftToRight);
    m_fileList->setWrapping(true);
    m_fileList->setResizeMode(QListView::Adjust);
    m_fileList->setIconSize(style == 1 ? QSize(32, 32) : QSize(16, 16));
    m_fileList->setGridSize(style == 1 ? QSize(96, 64) : QSize());
}

// A folder typed in the name box opens that folder; a path to a file moves the window to the
// file's folder and goes on with its name. False when the window stays as it is.
bool TOknorForm::takeTypedPath()
{
    // ResolveTypedPath judges the name box against the current folder, the mode and the first
    // selected file. Only Name and a reachable File let OpenBtnClick go on.
    const QStringList selected = selectedFiles();
    const TypedPath typed = ResolveTypedPath(m_nameBox->text(), currentFolder(), SaveMode,
                                             selected.isEmpty() ? QString() : selected.first());
    switch (typed.kind) {
    case TypedPath::Name:
        return true;
    case TypedPath::Folder:
        setFolder(typed.folder);
        m_nameBox->clear();
        return false;
    case TypedPath::Missing:
        m_prompts->showMessage(this, QStringLiteral("Nie ma pliku ani katalogu: ") + shownPath(typed.folder));
        return false;
    case TypedPath::MissingFolder:
        m_prompts->showMessage(this, QStringLiteral("Nie ma katalogu: ") + shownPath(typed.folder));
        return false;
    case TypedPath::File:
        break;
    }
    // The tree may stop short of the file's folder, for example one reached through a symbolic
    // link, which fillNode leaves out. This check refuses rather than taking a file from the wrong
    // folder.
    setFolder(typed.folder);
    if (WithSlash(currentFolder()) != typed.folder) {
        m_prompts->showMessage(this, QStringLiteral("Nie mogę otworzyć katalogu: ") + shownPath(typed.folder));
        return false;
    }
    m_nameBox->setText(typed.name);
    if (!SaveMode) {
        // A typed file is taken whatever the filter hides: the list shows it, selected.
        m_typedName = typed.name;
        reloadFiles();
        selectFiles({typed.name});
    }
    return true;
}

void TOknorForm::OpenBtnClick()
{
    // A folder opened, or a message shown, keeps the window open with no answer.
    if (!takeTypedPath())
        return;
    AcceptInput in;
    in.openList = listLines(m_forOpen);
    in.selectedFiles = selectedFiles();
    in.folder = currentFolder();
    in.saveMode = SaveMode;
    in.nameBox = m_nameBox->text();
    in.defaultExt = DefaultExt;
    // Accept computes the answer from the gathered state. The open list and the name box are
    // refreshed from it before close, so that mayClose checks the final name.
    const AcceptResult out = Accept(in);
    m_forOpen->clear();
    addLines(m_forOpen, out.openList);
    m_nameBox->setText(out.nameBox);
    ResultList = out.resultList;
    ResultName = out.resultName;
    // OK is set before close. If closeEvent refuses the close, it sets OK back to false and the
    // window stays open.
    OK = true;
    close();
}

void TOknorForm::CloseBtnClick()
{
    OK = false;
    // Both are cleared before closing, so CheckClose gets the same SaveMode as an open window.
    SaveMode = false;
    close();
}

void TOknorForm::reject()
{
    // Escape takes this path instead of QDialog::reject, which would end the dialog without
    // closeEvent. closeEvent and finish therefore still run, and the filters are written.
    CloseBtnClick();
}

// Keys in the lists: what a click does, without Enter reaching the window's default button.
bool TOknorForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    const bool press = event->type() == QEvent::KeyPress;
    if (watched == m_filters) {
        // In the filter list, Enter applies the row on its press. Any other key applies it only
        // when the current row differs from the applied one. For example, Down's press reaches
        // this filter before the list moves, so nothing happens; its release sees the new row and
        // applies it.
        if (enter ? press : m_filters->currentRow() != m_appliedFilter)
            selectFilter(m_filters->currentRow());
        // Enter is swallowed on both press and release, so the default button never sees it.
        return enter;
    }
    if (watched == m_favs && enter) {
        if (press)
            favouriteClicked(m_favs->currentRow());
        return true;
    }
    if (watched == m_dirTree && enter) {
        if (press && m_dirTree->currentItem())
            m_dirTree->currentItem()->setExpanded(!m_dirTree->currentItem()->isExpanded());
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

bool TOknorForm::mayClose()
{
    // CheckClose is given the mode, the name box text, and whether the result names a file that
    // already exists.
    switch (CheckClose(SaveMode, m_nameBox->text(), !ResultName.isEmpty() && fileExists(ResultName))) {
    case CloseCheck::Allow:
        return true;
    case CloseCheck::RefuseEmptyName:
        m_prompts->showMessage(this, QStringLiteral("Nie podałeś nazwy dokumentu!"));
        return false;
    case CloseCheck::AskOverwrite:
        return m_prompts->confirm(this, QStringLiteral("Plik o tej nazwie już istnieje. Czy mimo to mam kontynuować?"),
                                  QStringLiteral("Potwierdzenie zapisania do istniejącego pliku"));
    }
    // Answers true for any value the cases above do not list.
    return true;
}

// Every close writes the filters; a failed write is reported and the answer stays as it was.
void TOknorForm::finish()
{
    // Writes the filters even after a cancel. The result code depends only on OK.
    writeList(FiltersFile(m_hostDir), listLines(m_filters));
    done(OK ? QDialog::Accepted : QDialog::Rejected);
}

void TOknorForm::closeEvent(QCloseEvent *event)
{
    if (!mayClose()) {
        // OK is reset so that a later close through another path is not taken as accepted.
        OK = false; // a refused close is no acceptance
        event->ignore();
        return;
    }
    finish();
    event->accept();
}

} // namespace zolvi::oknor
