#pragma once
// The views of the "Snippety" and "Listy" tool pages over the main window's snippets tree and the
// word-list model.
#include <QIcon>
#include <QList>

class QAbstractItemDelegate;
class QObject;
class QWidget;

namespace zolvi {

class TMainForm1;

// The snippets tree (form.tvZasoby) with its popup pm_Resources and the bar "Odśwież".
QWidget *BuildSnippetsPage(TMainForm1 &form);
// The chooser cbListy and the list lbListy.
QWidget *BuildWordListsPage(TMainForm1 &form);
// The snippets tree's node images for any tree filled with kind marks: folders, files by kind.
QAbstractItemDelegate *NewNodeImages(const QList<QIcon> &images, QObject *parent);

} // namespace zolvi
