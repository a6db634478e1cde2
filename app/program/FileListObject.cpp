/*
 * Lets scripts drive the file panel. Folder moves go through the panel's setDirectory, paths come
 * from the tree's QFileSystemModel, and the list view holds the mask, the view style and the
 * selection. makeFolder shows a modal name dialog, so it takes a weak token from AliveToken
 * beforehand to detect that this object was destroyed while the dialog ran.
 */
#include "app/program/FileListObject.h"

#include "app/plugins/DialogLibraries.h"
#include "app/documents/DocumentKinds.h"
#include "app/mainwindow/FilePanel.h"
#include "app/program/TypedName.h"
#include "platform/errors/Errors.h"
#include "platform/files/PathLayer.h"

#include <QDir>
#include <QFileSystemModel>
#include <QSet>
#include <QTreeView>

namespace zolvi {

namespace {

QFileSystemModel &treeModel(const TFilePanel &panel)
{
    // DirTree's model must be a QFileSystemModel, because the static_cast does not check it.
    return *static_cast<QFileSystemModel *>(panel.DirTree->model());
}

} // namespace

void TMyFileList::SetDir(const QString &dir)
{
    const QString path = nativePath(dir);
    if (!directoryExists(path))
        throw EInOutError(QStringLiteral("Nie ma takiego katalogu: ") + dir);
    m_panel.setDirectory(path);
}

QString TMyFileList::GetDir() const
{
    const QModelIndex i = m_panel.DirTree->currentIndex();
    // The tree's current index wins. Without one, the panel's own directory is used.
    QString dir = i.isValid() ? treeModel(m_panel).filePath(i) : m_panel.directory();
    if (!dir.isEmpty() && !dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    return dir;
}

void TMyFileList::NewDir()
{
    makeFolder(QStringLiteral("Nowy katalog"), false);
}

void TMyFileList::NewSubDir()
{
    makeFolder(QStringLiteral("Nowy podkatalog"), true);
}

void TMyFileList::makeFolder(const QString &caption, bool inside)
{
    QString name = caption;
    // The token must be taken before the dialog opens. Once it has expired, m_panel may already be
    // gone, so the method throws before touching it.
    const std::weak_ptr<void> alive = aliveToken();
    const bool typed = CallUIGetText(caption, name);
    // The dialog's event loop may have let a granted close free this object.
    if (alive.expired())
        throw Error(QStringLiteral("Object has been freed"));
    if (!typed || !AcceptTypedName(name))
        return;
    QFileSystemModel &model = treeModel(m_panel);
    const QModelIndex selected = m_panel.DirTree->currentIndex();
    // When inside is false, the new folder goes under the selected node's parent, making it a
    // sibling of the selected folder.
    const QModelIndex parent = inside ? selected : selected.parent();
    if (!parent.isValid())
        throw Error(QStringLiteral("Nie można utworzyć katalogu: wybrany węzeł nie ma katalogu nadrzędnego"));
    const QString parentPath = model.filePath(parent);
    // If mkdir fails, for example because the name exists or rights are lacking, the method
    // returns without a message.
    if (!QDir(parentPath).mkdir(name))
        return;
    m_panel.DirTree->expand(parent);
    m_panel.setDirectory(QDir(parentPath).filePath(name));
}

void TMyFileList::Refresh()
{
    m_panel.DirTree->viewport()->update();
}

void TMyFileList::SetFilter(int type, const QString &filter)
{
    // ExtensionLists is indexed only after IsValidKind accepts type.
    if (type == -1)
        m_panel.FileList->setMask(filter);
    else if (IsValidKind(type))
        m_panel.FileList->setMask(ExtensionLists[size_t(type)]);
}

QString TMyFileList::GetFilter() const
{
    return m_panel.FileList->mask();
}

void TMyFileList::SetViewStyle(int style)
{
    if (style >= TFileListView::vsIcon && style <= TFileListView::vsReport)
        m_panel.FileList->setViewStyle(style);
}

int TMyFileList::GetSelCount() const
{
    return int(m_panel.FileList->selectedFiles().size());
}

QString TMyFileList::GetSelected() const
{
    const TFileListView &list = *m_panel.FileList;
    const QStringList chosen = list.selectedFiles();
    const QSet<QString> selected(chosen.begin(), chosen.end());
    const QString dir = GetDir();
    QString result;
    // Walking fileNames keeps list order. selectedFiles holds full paths (the list's directory
    // plus the name), so membership is tested on that form. Each result line is built from
    // GetDir(), the tree's folder, instead.
    for (const QString &name : list.fileNames())
        if (selected.contains(list.directory() + name))
            result += dir + name + QLatin1String("\r\n");
    return result;
}

} // namespace zolvi
