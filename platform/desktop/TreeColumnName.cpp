#include "platform/desktop/TreeColumnName.h"

#include <QTreeWidget>

namespace zolvi {

void NameTreeColumn(QTreeWidget *tree)
{
    QTreeWidgetItem *header = tree->headerItem();
    header->setText(0, QString()); // a text of its own would size the column
    header->setData(0, Qt::AccessibleTextRole, tree->accessibleName());
}

} // namespace zolvi
