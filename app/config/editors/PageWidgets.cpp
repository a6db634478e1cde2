#include "app/config/editors/PageWidgets.h"

#include "app/plugins/DialogLibraries.h"
#include "app/toolpages/ItemViewAccess.h"

#include <QComboBox>
#include <QDropEvent>
#include <QFormLayout>
#include <QLabel>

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
