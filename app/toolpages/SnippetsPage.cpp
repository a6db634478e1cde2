// Views of the snippets and word-list pages: signals to the model's commands.
#include "app/toolpages/SnippetsPage.h"

#include "app/toolpages/ItemViewAccess.h"
#include "app/documents/DocumentKinds.h"
#include "app/mainwindow/ErrorHandler.h"
#include "app/mainwindow/MainForm.h"
#include "app/program/Program.h"
#include "app/toolpages/Snippets.h"
#include "app/toolpages/WordLists.h"
#include "app/config/DirListing.h"

#include <QComboBox>
#include <QDropEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace zolvi {

namespace {

// A chooser that fills itself from "$Listy\" each time it drops down.
class WordListChooser : public QComboBox
{
public:
    // The list is rebuilt on every drop-down, so lists added to or removed from the folder show up
    // without a separate refresh. guardedCall wraps the refill, and the popup opens after it.
    void showPopup() override
    {
        guardedCall([this] {
            clear();
            addItems(WordListChoices());
        });
        QComboBox::showPopup();
    }
};

// Key up previews (tvZasobyKeyUp); a drop moves the selected node onto the node under the pointer
// (tvZasobyDragOver, tvZasobyDragDrop) instead of the view's own move.
class SnippetsTreeEvents : public QObject
{
public:
    // The filter is parented to the tree, so it is destroyed with the tree.
    SnippetsTreeEvents(QTreeWidget *tree, std::function<void()> preview)
        : QObject(tree), m_tree(tree), m_viewport(tree->viewport()), m_preview(std::move(preview))
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        // Any key release on the tree previews the current node. Returning false lets the tree
        // still handle the key, so arrow keys move first and the preview follows.
        if (watched == m_tree && e->type() == QEvent::KeyRelease) {
            guardedCall(m_preview);
            return false;
        }
        // The viewport is kept: while the tree is being destroyed it is no scroll area any more.
        if (watched != m_viewport)
            return false;
        // Only drags that start in this tree, with a current node and a node under the pointer,
        // are accepted. Returning true keeps the view's own drag-move handling out.
        if (e->type() == QEvent::DragMove) {
            auto *move = static_cast<QDragMoveEvent *>(e);
            if (move->source() == m_tree && m_tree->currentItem() && m_tree->itemAt(move->position().toPoint()))
                move->acceptProposedAction();
            else
                move->ignore();
            return true;
        }
        if (e->type() == QEvent::Drop) {
            auto *drop = static_cast<QDropEvent *>(e);
            QTreeWidgetItem *target = m_tree->itemAt(drop->position().toPoint());
            QTreeWidgetItem *dragged = m_tree->currentItem();
            // The current item is taken as the dragged node, since a drag in this tree starts from
            // it.
            if (drop->source() == m_tree && dragged && target)
                guardedCall([&] { MoveSnippet(m_tree, dragged, target); });
            // The drop is accepted but reported as IgnoreAction. The view then does not remove the
            // dragged item as it would after an internal move, because MoveSnippet has already
            // placed it.
            drop->setDropAction(Qt::IgnoreAction);
            drop->accept();
            return true;
        }
        return false;
    }

private:
    QTreeWidget *m_tree;
    QObject *m_viewport;
    std::function<void()> m_preview;
};

// Icons of the snippet nodes from the kind images, whenever a node is drawn.
class SnippetImages : public QStyledItemDelegate
{
public:
    SnippetImages(QList<QIcon> images, QObject *parent) : QStyledItemDelegate(parent), m_images(std::move(images)) {}

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        // The base fills text and state first; only the icon is replaced afterwards.
        QStyledItemDelegate::initStyleOption(option, index);
        const QVariant state = index.data(StateIndexRole);
        // A node without a state mark gets -1, which is not the folder state, so it is imaged by
        // its extension.
        const int image = SnippetNodeImage(state.isValid() ? state.toInt() : -1, index.data().toString());
        // The window's image 0 is a plain file: folders take the style's folder icon.
        const QIcon icon = image == 0 && option->widget ? option->widget->style()->standardIcon(QStyle::SP_DirIcon)
                                                        : m_images.value(image);
        // QList::value gives a null icon for an index out of range. The decoration is then left as
        // the base set it.
        if (!icon.isNull()) {
            option->icon = icon;
            option->features |= QStyleOptionViewItem::HasDecoration;
        }
    }

private:
    QList<QIcon> m_images;
};

QWidget *pageOf(QWidget *content, const QString &refreshName, const std::function<void()> &refresh)
{
    // The content goes in a margin-free column, with a refresh button below it only when a refresh
    // function is given.
    auto *page = new QWidget;
    auto *lay = new QVBoxLayout(page);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(content);
    if (refresh) {
        auto *bar = new QPushButton(QString::fromUtf8("Odśwież"));
        bar->setObjectName(refreshName);
        QObject::connect(bar, &QPushButton::clicked, bar, [refresh] { guardedCall(refresh); });
        lay->addWidget(bar);
    }
    return page;
}

} // namespace

QWidget *BuildSnippetsPage(TMainForm1 &form)
{
    QTreeWidget *tree = form.tvZasoby;
    TMainForm1 *f = &form;
    // HTML snippets are passed by path to the program's external preview; any other snippet
    // becomes the hint panel's text. Both steps do nothing when the form has no Program.
    auto preview = [f, tree] {
        PreviewSnippet(
            tree->currentItem(),
            [f](const QString &path) {
                QString value = path;
                if (f->Program)
                    f->Program->SpecialString(QStringLiteral("$"), QStringLiteral("previewexternalfile_simple"), value);
            },
            [f](const QString &text) {
                if (f->Program)
                    f->Program->SetHintText(QStringLiteral("TEXT"), text);
            });
    };
    // Inserts into the current document. InsertSnippet returns false and does nothing when there
    // is none.
    auto insert = [f, tree] { InsertSnippet(tree->currentItem(), f->current()); };
    QObject::connect(tree, &QTreeWidget::itemClicked, tree, [preview] { guardedCall(preview); });
    QObject::connect(tree, &QTreeWidget::itemDoubleClicked, tree, [insert] { guardedCall(insert); });
    // Names cannot be edited in place; nodes change only through the popup's disk commands and
    // drag and drop.
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree->setDragEnabled(true);
    tree->setAcceptDrops(true);
    // InternalMove lets drags start. The viewport filter below then replaces the view's own move
    // with MoveSnippet.
    tree->setDragDropMode(QAbstractItemView::InternalMove);
    tree->setItemDelegate(NewNodeImages(form.ilTypes, tree));
    auto *events = new SnippetsTreeEvents(tree, preview);
    tree->installEventFilter(events);
    // Both need the filter: key releases reach the tree, while drag events reach its viewport.
    tree->viewport()->installEventFilter(events);

    auto *menu = new QMenu(tree);
    menu->setObjectName(QStringLiteral("pm_Resources"));
    const SnippetQuestions ask = DefaultSnippetQuestions();
    // Each command reads the current item when it runs, so it acts on the node the right-click
    // selected. Every lambda keeps its own copy of the questions.
    const std::pair<const char *, std::function<void()>> items[] = {
        {"Wstaw zawartość", insert},
        {"Nowy katalog", [tree, ask] { NewSnippetFolder(tree, tree->currentItem(), ask); }},
        {"Nowy podkatalog", [tree, ask] { NewSnippetSubfolder(tree->currentItem(), ask); }},
        {"Nowy snippet", [tree, ask] { NewSnippetFile(tree->currentItem(), ask); }},
        {"Edytuj snippet",
         [tree] {
             if (tree->currentItem())
                 MakeNewDoc(-1, SnippetNodePath(tree->currentItem()));
         }},
        {"Usuń", [tree, ask] { DeleteSnippet(tree->currentItem(), ask); }},
    };
    for (const auto &[caption, run] : items) {
        // The array is local, so each action's lambda takes its own copy of the function.
        auto fn = run;
        menu->addAction(QString::fromUtf8(caption), tree, [fn] { guardedCall(fn); });
    }
    tree->setContextMenuPolicy(Qt::CustomContextMenu);
    openPopupFromKeyboard(tree);
    scrollSideways(tree);
    // Right-clicking a node selects it first, so the commands apply to it. On empty space the
    // previous selection stays.
    QObject::connect(tree, &QWidget::customContextMenuRequested, tree, [tree, menu](const QPoint &pos) {
        if (QTreeWidgetItem *node = tree->itemAt(pos))
            tree->setCurrentItem(node);
        menu->popup(tree->viewport()->mapToGlobal(pos));
    });
    return pageOf(tree, QStringLiteral("Panel11"), [tree] { RefreshSnippets(tree); });
}

QAbstractItemDelegate *NewNodeImages(const QList<QIcon> &images, QObject *parent)
{
    return new SnippetImages(images, parent);
}

QWidget *BuildWordListsPage(TMainForm1 &form)
{
    auto *chooser = new WordListChooser;
    chooser->setObjectName(QStringLiteral("cbListy"));
    chooser->setAccessibleName(QString::fromUtf8("Lista słów"));
    auto *list = new QListWidget;
    list->setObjectName(QStringLiteral("lbListy"));
    list->setAccessibleName(QString::fromUtf8("Słowa z listy"));
    list->setMouseTracking(true);
    // The list is replaced only when ChooseWordList succeeds, so a cancelled or failed choice
    // keeps the old words.
    QObject::connect(chooser, &QComboBox::activated, list, [chooser, list](int index) {
        guardedCall([&] {
            QStringList lines;
            if (ChooseWordList(index, chooser->itemText(index), PickWordListFile, lines)) {
                list->clear();
                list->addItems(lines);
            }
        });
    });
    // With mouse tracking on, the current row follows the pointer without a button held. Moving
    // onto empty space clears it.
    QObject::connect(list, &QListWidget::itemEntered, list, [list](QListWidgetItem *item) { list->setCurrentItem(item); });
    QObject::connect(list, &QListWidget::viewportEntered, list, [list] { list->setCurrentItem(nullptr); });
    TMainForm1 *f = &form;
    // Clicking a word inserts its text into the current document.
    QObject::connect(list, &QListWidget::itemClicked, list, [f](QListWidgetItem *item) {
        guardedCall([&] { InsertWordListLine(f->current(), item->text()); });
    });
    auto *page = new QWidget;
    auto *lay = new QVBoxLayout(page);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(chooser);
    lay->addWidget(list);
    return page;
}

} // namespace zolvi
