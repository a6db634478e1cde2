// The snippets tree: preview, insertion and the folder and file commands of its popup.
#include "app/toolpages/Snippets.h"

#include "app/program/ConsoleRunner.h"
#include "app/plugins/DialogLibraries.h"
#include "app/documents/DocumentKinds.h"
#include "app/program/PathMacros.h"
#include "app/program/TypedName.h"
#include "app/documents/TextFile.h"
#include "app/config/DirListing.h"
#include "platform/desktop/MessageService.h"
#include "platform/files/PathLayer.h"

#include <QPointer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace zolvi {

namespace {

// The root of every snippet path (see SnippetNodePath). It still holds a macro and a trailing
// separator, so RefreshSnippets expands it with FormatPath, and NewSnippetFolder also drops the
// separator with chopped(1) before adding its own.
const QString kSnippetFolder = QStringLiteral("$Zasoby\\");

// The folder part of a "\" separated path (up to its last separator, without it).
QString folderOf(const QString &path)
{
    // Cuts at whichever separator comes last, so mixed paths work: "a\b/c" has "\" at 1 and "/" at
    // 3, so it cuts at 3 and gives "a\b". A path with neither separator gives the empty string.
    const qsizetype cut = qMax(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    return cut < 0 ? QString() : path.left(cut);
}

QTreeWidgetItem *makeNode(const QString &name, TreeNodeKind kind)
{
    // Folder nodes show their name in upper case and keep the name as typed under RealNameRole.
    // File nodes show the name unchanged.
    auto *node = new QTreeWidgetItem(QStringList(kind == FolderNode ? name.toUpper() : name));
    if (kind == FolderNode)
        node->setData(0, RealNameRole, name);
    // IsSnippetFolder and the image delegate read the kind back from StateIndexRole.
    node->setData(0, StateIndexRole, int(kind));
    return node;
}

// The questions run an event loop in which the tree may be filled anew: the node asked about must
// still be one of the tree's (nullptr stands for no selection).
bool stillInTree(const QPointer<QTreeWidget> &tree, const QTreeWidgetItem *node)
{
    if (!tree)
        return false;
    if (!node)
        return true;
    // Walks every node, top level and nested, so each check costs one pass over the whole tree.
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if (*it == node)
            return true;
    return false;
}

// Puts node right behind `after` (as its last sibling) or at the tree's end when after is top level.
void addAsLastSibling(QTreeWidget *tree, QTreeWidgetItem *sibling, QTreeWidgetItem *node)
{
    // With no sibling, or a top-level one, the node goes to the end of the top level. Otherwise it
    // becomes the last child of the sibling's parent, not the item directly after the sibling.
    if (QTreeWidgetItem *parent = sibling ? sibling->parent() : nullptr)
        parent->addChild(node);
    else
        tree->addTopLevelItem(node);
}

// Detaches the node without deleting it. A child leaves its parent, a top-level node leaves its
// tree, and a node in neither stays as it is. The caller then owns the node and must put it back.
void takeNode(QTreeWidgetItem *node)
{
    if (QTreeWidgetItem *parent = node->parent())
        parent->removeChild(node);
    else if (QTreeWidget *tree = node->treeWidget())
        tree->takeTopLevelItem(tree->indexOfTopLevelItem(node));
}

} // namespace

SnippetQuestions DefaultSnippetQuestions()
{
    // Wraps the user-dialog calls in a SnippetQuestions, so the commands can be given other
    // question functions.
    return {[](const QString &caption, QString &text) { return CallUIGetText(caption, text); },
            [](const QString &q, const QString &b1, const QString &b2) { return CallUIGetBoolean(q, b1, b2); }};
}

QString SnippetNodePath(const QTreeWidgetItem *node)
{
    return TreeNodePath(kSnippetFolder, node, 0);
}

bool IsSnippetFolder(const QTreeWidgetItem *node)
{
    return node && TreeNodeStateIndex(node) == FolderNode;
}

int SnippetNodeImage(int stateIndex, const QString &text)
{
    // A folder gives 0. A file whose extension kind is 1 gives 2, so file images start at 1 and 0
    // stays the folder's.
    return stateIndex == FolderNode ? 0 : GetKindByExt(text) + 1;
}

void RefreshSnippets(QTreeWidget *tree)
{
    // clear() deletes the old nodes, so any node pointer held from before a refresh is invalid
    // afterwards.
    tree->clear();
    FillDirectoryTree(FormatPath(kSnippetFolder), QStringLiteral("*.*;"), tree, nullptr, true);
}

QString ReadSnippet(const QTreeWidgetItem *node)
{
    return readTextCp1250(SnippetNodePath(node));
}

bool InsertSnippet(const QTreeWidgetItem *node, TTextFile *doc)
{
    // Folders and missing nodes are refused before any file is read.
    if (!node || IsSnippetFolder(node) || !doc)
        return false;
    const QString text = ReadSnippet(node);
    // The selection is replaced by itself plus the snippet, so the old selected text stays and the
    // snippet follows it.
    doc->SetSelectedText(doc->GetSelectedText() + text);
    return true;
}

void PreviewSnippet(const QTreeWidgetItem *node, const std::function<void(const QString &path)> &showHtmlFile,
                    const std::function<void(const QString &text)> &showText)
{
    if (!node || IsSnippetFolder(node))
        return;
    // Kind 1 is handed over as a path, so the viewer loads the file itself. Every other kind is
    // read here and handed over as text.
    if (GetKindByExt(node->text(0)) == 1)
        showHtmlFile(SnippetNodePath(node));
    else
        showText(ReadSnippet(node));
}

QTreeWidgetItem *NewSnippetFolder(QTreeWidget *tree, QTreeWidgetItem *selected, const SnippetQuestions &ask)
{
    QString name = QStringLiteral("Nowy katalog");
    const QPointer<QTreeWidget> guard = tree;
    // A cancelled dialog ends the command with nothing made. After the dialog the selection is
    // checked again, because the tree may have been refilled while it was open.
    if (!ask.getText(QStringLiteral("Podaj nazwę katalogu:"), name) || !stillInTree(guard, selected))
        return nullptr;
    if (!AcceptTypedName(name))
        return nullptr;
    // With a selection, the new folder goes into the folder holding the selected node. Without
    // one, it goes straight under the root, whose trailing separator is cut so the join below adds
    // exactly one.
    const QString base = selected ? folderOf(SnippetNodePath(selected)) : FormatPath(kSnippetFolder).chopped(1);
    const QString path = base + QLatin1Char('\\') + name;
    // An existing name is refused rather than reused, and a failed makePath adds no node. So a
    // node is added only after its folder is made on disk.
    if (pathExists(path) || !makePath(path))
        return nullptr;
    QTreeWidgetItem *node = makeNode(name, FolderNode);
    addAsLastSibling(tree, selected, node);
    return node;
}

QTreeWidgetItem *NewSnippetSubfolder(QTreeWidgetItem *selected, const SnippetQuestions &ask)
{
    // Only a folder node can take a subfolder. A file node or no selection returns nullptr before
    // anything is asked.
    if (!IsSnippetFolder(selected))
        return nullptr;
    QString name = QStringLiteral("Nowy podkatalog");
    const QPointer<QTreeWidget> tree = selected->treeWidget();
    if (!ask.getText(QStringLiteral("Podaj nazwę katalogu:"), name) || !stillInTree(tree, selected))
        return nullptr;
    if (!AcceptTypedName(name))
        return nullptr;
    // Unlike NewSnippetFolder, the base is the selected folder's own path, so the new folder goes
    // inside it.
    const QString path = SnippetNodePath(selected) + QLatin1Char('\\') + name;
    if (pathExists(path) || !makePath(path))
        return nullptr;
    QTreeWidgetItem *node = makeNode(name, FolderNode);
    selected->addChild(node);
    return node;
}

QTreeWidgetItem *NewSnippetFile(QTreeWidgetItem *selected, const SnippetQuestions &ask)
{
    // A selected node is needed to decide where the file goes.
    if (!selected)
        return nullptr;
    QString name;
    const QPointer<QTreeWidget> tree = selected->treeWidget();
    if (!ask.getText(QStringLiteral("Podaj nazwę nowego snippetu"), name) || !stillInTree(tree, selected)
        || !AcceptTypedName(name))
        return nullptr;
    const bool intoFolder = IsSnippetFolder(selected);
    // A selected folder takes the file inside itself. A selected file places it beside itself, in
    // its own folder.
    const QString folder = intoFolder ? SnippetNodePath(selected) : folderOf(SnippetNodePath(selected));
    const QString path = folder + QLatin1Char('\\') + name;
    QTreeWidgetItem *existing = nullptr;
    if (fileExists(path)) {
        // An existing snippet is emptied only when the user says so; its node stays the only one.
        if (!ask.getBoolean(QStringLiteral("Snippet \"%1\" już istnieje. Zastąpić go pustym plikiem?").arg(name),
                            QStringLiteral("Tak"), QStringLiteral("Nie"))
            || !stillInTree(tree, selected))
            return nullptr;
        QTreeWidgetItem *parent = intoFolder ? selected : selected->parent();
        // Only the node list the new file would join is searched: the parent's children, or the
        // top level when there is no parent. Paths are compared in native form.
        const int count = parent ? parent->childCount() : tree->topLevelItemCount();
        for (int i = 0; i < count && !existing; ++i) {
            QTreeWidgetItem *n = parent ? parent->child(i) : tree->topLevelItem(i);
            if (!IsSnippetFolder(n) && nativePath(SnippetNodePath(n)) == nativePath(path))
                existing = n;
        }
    }
    // Both cases end in an empty file: a new one is created, or the confirmed existing one is
    // emptied.
    writeFileBytes(path, QByteArray());
    if (existing)
        return existing;
    QTreeWidgetItem *node = makeNode(name, FileNode);
    if (intoFolder)
        selected->addChild(node);
    else
        addAsLastSibling(selected->treeWidget(), selected, node);
    return node;
}

bool DeleteSnippet(QTreeWidgetItem *selected, const SnippetQuestions &ask)
{
    if (!selected)
        return false;
    const QPointer<QTreeWidget> tree = selected->treeWidget();
    // Confirm first, then check the node again, because the question's event loop may have
    // refilled the tree.
    if (!ask.getBoolean(QStringLiteral("Czy na pewno usunąć ten snippet?"), QStringLiteral("Tak"), QStringLiteral("Nie"))
        || !stillInTree(tree, selected))
        return false;
    // The path is read while the node and its ancestors still exist, because they are needed to
    // build it.
    const QString path = SnippetNodePath(selected);
    if (IsSnippetFolder(selected))
        DeleteDirectory(path + QLatin1Char('\\')); // a folder that cannot be removed throws: the node stays
    else
        removeTree(path); // a file that cannot be deleted is not reported
    // Deleting a QTreeWidgetItem removes it from its tree and deletes its children too.
    delete selected;
    return true;
}

bool MoveSnippet(QTreeWidget *tree, QTreeWidgetItem *dragged, QTreeWidgetItem *target)
{
    if (!dragged || !target)
        return false;
    const bool draggedFolder = IsSnippetFolder(dragged);
    const bool ontoFolder = IsSnippetFolder(target);
    const QString source = SnippetNodePath(dragged);
    const QString targetPath = SnippetNodePath(target);
    // Dropping onto a folder moves the node into that folder. Dropping onto a file moves it into
    // that file's folder, keeping the dragged name. For example, "x.txt" dropped on a node whose
    // path ends in "\a\b.htm" gets a new path ending in "\a\x.txt".
    const QString newPath =
        (ontoFolder ? targetPath : folderOf(targetPath)) + QLatin1Char('\\') + TreeNodeName(dragged);
    // A folder never moves into itself or below itself.
    const bool intoItself = draggedFolder && (target == dragged || [&] {
                                // Climbs from the target's parent to the top. A folder dropped
                                // onto its own descendant is found on this chain.
                                for (auto *n = target->parent(); n; n = n->parent())
                                    if (n == dragged)
                                        return true;
                                return false;
                            }());
    // The disk comes first: the tree changes only after the rename succeeds, so on failure both
    // stay as they were. A move into itself shows the same message.
    if (intoItself || !renameNoReplace(source, newPath)) {
        messageService().showMessage(QStringLiteral("Błąd. Nie mogę skopiować::") + source + QStringLiteral(" ->") +
                                     newPath);
        return false;
    }
    // The node is detached before it is reinserted, because an item cannot have two parents.
    takeNode(dragged);
    if (ontoFolder) {
        // A moved folder goes first among its new siblings. A moved file goes last.
        if (draggedFolder)
            target->insertChild(0, dragged);
        else
            target->addChild(dragged);
    } else {
        QTreeWidgetItem *parent = target->parent();
        if (draggedFolder) {
            if (parent)
                parent->insertChild(0, dragged);
            else
                tree->insertTopLevelItem(0, dragged);
        } else {
            addAsLastSibling(tree, target, dragged);
        }
    }
    return true;
}

} // namespace zolvi
