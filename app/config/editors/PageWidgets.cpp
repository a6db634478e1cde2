/*
 * Shared helpers for the menu and toolbar tree pages: turning a tree item into its path of child
 * indexes and back, saving and restoring which groups are open, and a tree widget that hands
 * drops, Ctrl+arrow steps and its popup to the page. Open state is read with OpenGroupsOf as a
 * tree shaped like the view, and given back with OpenGroupsAgain once the items exist again,
 * matched by position and not by name. PageTree never moves items itself; its signals leave it to
 * the owning page to change the model and rebuild the view.
 */
#include "app/config/editors/PageWidgets.h"

#include "app/plugins/DialogLibraries.h"
#include "app/toolpages/ItemViewAccess.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QStyleOptionViewItem>
#include <QTreeWidgetItemIterator>
#include <algorithm>

namespace zolvi {

void FillIconChooser(QComboBox *box, const QList<QIcon> &icons)
{
    box->clear();
    // Item 0 is the "no icon" choice, so a combo index is always the icon number plus one: icon 2
    // sits at index 3.
    box->addItem(QStringLiteral("Bez ikony"));
    for (int i = 0; i < icons.size(); ++i)
        box->addItem(icons[i], QStringLiteral("Ikona %1").arg(i)); // i: the icon's number in the menu files
}

void AddLabeledRow(QFormLayout *form, const QString &label, QWidget *field)
{
    auto *l = new QLabel(label);
    l->setBuddy(field);
    // The accessible name drops the mnemonic marker, so "&Tekst" is read out as "Tekst".
    field->setAccessibleName(QString(label).remove(QLatin1Char('&')));
    form->addRow(l, field);
}

TreePath ItemPath(const QTreeWidgetItem *item)
{
    TreePath path;
    // Walks from the item up to the root and puts each index in front, so the path reads from the
    // top level down. The third child of the second top-level item gives {1, 2}, and a null item
    // gives an empty path.
    for (; item; item = item->parent()) {
        const int index = item->parent() ? item->parent()->indexOfChild(const_cast<QTreeWidgetItem *>(item))
                                         : item->treeWidget()->indexOfTopLevelItem(const_cast<QTreeWidgetItem *>(item));
        path.insert(path.begin(), index);
    }
    return path;
}

QTreeWidgetItem *ItemAt(QTreeWidget *tree, const TreePath &path)
{
    QTreeWidgetItem *item = nullptr;
    // Each index goes one level down. An index past the end gives null at once, and an empty path
    // also gives null.
    for (size_t i = 0; i < path.size(); ++i) {
        item = i == 0 ? tree->topLevelItem(path[0]) : item->child(path[i]);
        if (!item)
            return nullptr;
    }
    return item;
}

namespace {

std::vector<OpenGroups> openGroupsBelow(const QTreeWidgetItem *parent)
{
    std::vector<OpenGroups> groups;
    for (int i = 0; i < parent->childCount(); ++i) {
        const QTreeWidgetItem *item = parent->child(i);
        // Every child is recorded in order, closed ones too, so an open group inside a closed
        // group keeps its state.
        groups.push_back({item->isExpanded(), openGroupsBelow(item)});
    }
    return groups;
}

void openAgainBelow(QTreeWidgetItem *parent, const std::vector<OpenGroups> &groups)
{
    // Saved states are matched by position; items beyond the saved list are left as they are.
    for (int i = 0; i < parent->childCount() && size_t(i) < groups.size(); ++i) {
        QTreeWidgetItem *item = parent->child(i);
        openAgainBelow(item, groups[size_t(i)].children);
        // The children are restored first. A group is opened only when it still has children, so a
        // saved open state on an item that is now empty is dropped.
        if (groups[size_t(i)].open && item->childCount() > 0)
            item->setExpanded(true);
    }
}

} // namespace

std::vector<OpenGroups> OpenGroupsOf(const QTreeWidget *tree)
{
    return openGroupsBelow(tree->invisibleRootItem());
}

void OpenGroupsAgain(QTreeWidget *tree, const std::vector<OpenGroups> &groups)
{
    openAgainBelow(tree->invisibleRootItem(), groups);
}

QTreeWidgetItem *SelectedItem(const QTreeWidget *tree)
{
    QTreeWidgetItem *item = tree->currentItem();
    // The tree can have a current item that is not selected; that case counts as nothing selected.
    return item && item->isSelected() ? item : nullptr;
}

QString ChooseFileRelative(const QString &baseFolder, const QString &filter, const QString &title,
                           const QString &programDir)
{
    QString files;
    if (!CallLoadFile(baseFolder, -1, filter, false, title, files))
        return {};
    // The chosen names come back separated by CRLF, and only the first one is used. A cancelled
    // dialog or an empty name gives an empty string.
    const QString chosen = files.section(QStringLiteral("\r\n"), 0, 0);
    return chosen.isEmpty() ? QString() : ProgramRelativePath(chosen, programDir);
}

PageTree::PageTree(const char *popupObjectName, const QString &popupName, QWidget *parent)
    : QTreeWidget(parent), m_popup(new QMenu(this))
{
    m_popup->setObjectName(QLatin1String(popupObjectName));
    m_popup->setAccessibleName(popupName);
    setHeaderHidden(true);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::InternalMove);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setContextMenuPolicy(Qt::DefaultContextMenu);
    openPopupFromKeyboard(this);
    scrollSideways(this);
}

int PageTree::wholeNamesWidth() const
{
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    int names = 0;
    // The iterator visits every item, including those inside closed groups, so the width does not
    // change when a group is opened.
    for (QTreeWidgetItemIterator it(const_cast<PageTree *>(this)); *it; ++it) {
        // Depth is the number of ancestors, plus one step when the root is decorated. A child of a
        // top-level item in a decorated tree is indented by 2 * indentation().
        int depth = rootIsDecorated() ? 1 : 0;
        for (const QTreeWidgetItem *up = (*it)->parent(); up; up = up->parent())
            ++depth;
        const QModelIndex index = indexFromItem(*it);
        names = std::max(names, depth * indentation() + itemDelegateForIndex(index)->sizeHint(option, index).width());
    }
    // The frame on both sides and a vertical scroll bar's width are added, so names stay whole
    // when the scroll bar appears.
    return names + 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
}

void PageTree::dropEvent(QDropEvent *event)
{
    QTreeWidgetItem *source = currentItem();
    // A drop on empty space has no target, and then nothing is emitted.
    QTreeWidgetItem *target = itemAt(event->position().toPoint());
    // The page moves the records itself; Qt's own move is never run.
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
    if (source && target)
        emit dropped(source, target);
}

void PageTree::addPopupCommand(const QString &caption, const std::function<void()> &run)
{
    m_popup->addAction(caption, this, run);
}

void PageTree::contextMenuEvent(QContextMenuEvent *event)
{
    m_popup->popup(event->globalPos());
    event->accept();
}

void PageTree::keyPressEvent(QKeyEvent *event)
{
    static const std::pair<int, TreeStep> steps[] = {{Qt::Key_Up, TreeStep::Up},
                                                     {Qt::Key_Down, TreeStep::Down},
                                                     {Qt::Key_Right, TreeStep::IntoGroupAbove},
                                                     {Qt::Key_Left, TreeStep::OutOfGroup}};
    // The keypad flag is masked out so Ctrl with a keypad arrow also counts. Any other extra
    // modifier, such as Shift, falls through to the normal handling.
    if ((event->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier) {
        for (const auto &[key, step] : steps) {
            if (event->key() == key) {
                event->accept();
                emit stepRequested(step);
                return;
            }
        }
    }
    // Plain arrows and every other key keep the tree's normal navigation.
    QTreeWidget::keyPressEvent(event);
}

void PageTree::keyReleaseEvent(QKeyEvent *event)
{
    QTreeWidget::keyReleaseEvent(event);
    // Emitted after the base handling, so the current item already reflects the key.
    emit keyReleased();
}

} // namespace zolvi
