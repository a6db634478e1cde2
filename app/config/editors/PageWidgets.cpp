#include "app/config/editors/PageWidgets.h"

#include "app/plugins/DialogLibraries.h"
#include "app/toolpages/ItemViewAccess.h"

#include <QComboBox>
#include <QDropEvent>
#include <QFormLayout>
#include <QLabel>
#include <QScrollBar>
#include <QStyleOptionViewItem>
#include <QTreeWidgetItemIterator>
#include <algorithm>

namespace zolvi {

void FillIconChooser(QComboBox *box, const QList<QIcon> &icons)
{
    box->clear();
    box->addItem(QStringLiteral("Bez ikony"));
    for (int i = 0; i < icons.size(); ++i)
        box->addItem(icons[i], QString::number(i));
}

void AddLabeledRow(QFormLayout *form, const QString &label, QWidget *field)
{
    auto *l = new QLabel(label);
    l->setBuddy(field);
    field->setAccessibleName(QString(label).remove(QLatin1Char('&')));
    form->addRow(l, field);
}

TreePath ItemPath(const QTreeWidgetItem *item)
{
    TreePath path;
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
        groups.push_back({item->isExpanded(), openGroupsBelow(item)});
    }
    return groups;
}

void openAgainBelow(QTreeWidgetItem *parent, const std::vector<OpenGroups> &groups)
{
    for (int i = 0; i < parent->childCount() && size_t(i) < groups.size(); ++i) {
        QTreeWidgetItem *item = parent->child(i);
        openAgainBelow(item, groups[size_t(i)].children);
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
    return item && item->isSelected() ? item : nullptr;
}

QString ChooseFileRelative(const QString &baseFolder, const QString &filter, const QString &title,
                           const QString &programDir)
{
    QString files;
    if (!CallLoadFile(baseFolder, -1, filter, false, title, files))
        return {};
    const QString chosen = files.section(QStringLiteral("\r\n"), 0, 0);
    return chosen.isEmpty() ? QString() : ProgramRelativePath(chosen, programDir);
}

PageTree::PageTree(QWidget *parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::InternalMove);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setContextMenuPolicy(Qt::ActionsContextMenu);
    openPopupFromKeyboard(this);
    scrollSideways(this);
}

int PageTree::wholeNamesWidth() const
{
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    int names = 0;
    for (QTreeWidgetItemIterator it(const_cast<PageTree *>(this)); *it; ++it) {
        int depth = rootIsDecorated() ? 1 : 0;
        for (const QTreeWidgetItem *up = (*it)->parent(); up; up = up->parent())
            ++depth;
        const QModelIndex index = indexFromItem(*it);
        names = std::max(names, depth * indentation() + itemDelegateForIndex(index)->sizeHint(option, index).width());
    }
    return names + 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
}

void PageTree::dropEvent(QDropEvent *event)
{
    QTreeWidgetItem *source = currentItem();
    QTreeWidgetItem *target = itemAt(event->position().toPoint());
    // The page moves the records itself; Qt's own move is never run.
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
    if (source && target)
        emit dropped(source, target);
}

void PageTree::keyReleaseEvent(QKeyEvent *event)
{
    QTreeWidget::keyReleaseEvent(event);
    emit keyReleased();
}

} // namespace zolvi
