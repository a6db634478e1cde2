/*
 * Fills tree widgets and CR LF lists of names from folder listings, and sorts a tree view on every
 * level. fileNames is the one file filter: ListFiles joins its result, and FillDirectoryTree
 * (whole depth at once) and FillDirectoryLevel with ReadDirectoryNode (one level per expansion)
 * turn its names into file nodes placed after the subfolder nodes that forEachSubfolder inserts at
 * the front. A folder node keeps its disk name, its kind mark and, while it is unread, its path in
 * item data roles, which TreeNodeName, TreeNodeStateIndex and ReadDirectoryNode read back.
 * THETreeView sorts by taking each node's children out and adding them back in order, then
 * restores expansion, the current item and the selection.
 */
#include "app/config/DirListing.h"
#include "platform/errors/Errors.h"
#include "platform/files/PathLayer.h"
#include "platform/text/StringList.h"

#include <QDir>
#include <QFile>
#include <algorithm>

namespace zolvi {

namespace {

// joinLines appends this after every name, the last one included, so an empty folder gives an
// empty string.
const QLatin1String kCrLf("\r\n");

// folder + name, adding the separator the folder is written with when it has none.
QString childPath(const QString &folder, const QString &name)
{
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('\\')) || folder.endsWith(QLatin1Char('/')))
        return folder + name;
    // A folder holding any backslash is joined with one, else with a slash: C:\a and b give
    // C:\a\b, /tmp and b give /tmp/b.
    const QChar sep = folder.contains(QLatin1Char('\\')) ? QLatin1Char('\\') : QLatin1Char('/');
    return folder + sep + name;
}

QStringList fileNames(const QString &folder, const QString &filter, bool withExtension)
{
    // Case is ignored on both sides: the filter is lowered here and each extension below. A bare
    // "*.*" gets the trailing ";" so both spellings select every file.
    QString lowFilter = filter.toLower();
    if (lowFilter == QLatin1String("*.*"))
        lowFilter = QStringLiteral("*.*;");
    const bool all = lowFilter == QLatin1String("*.*;");
    QStringList names;
    // Hidden files are included here, while subfolder listings pass no hidden flag.
    for (const QFileInfo &fi : listEntries(folder, ListFileEntries | ListHidden)) {
        QString name = fi.fileName();
        if (!all) {
            // The extension runs from the last dot and includes it: "Page.Index.HTM" gives ".htm",
            // which "*.html;*.htm;" contains. A name without a dot is kept only when every file is
            // selected.
            const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
            if (dot < 0 || !lowFilter.contains(name.mid(dot).toLower()))
                continue;
        }
        if (!withExtension) {
            // Cut at the first dot, so "a.tar.gz" gives "a" and ".profile" gives an empty name.
            const qsizetype dot = name.indexOf(QLatin1Char('.'));
            if (dot >= 0)
                name.truncate(dot);
        }
        names.append(name);
    }
    return names;
}

QString joinLines(const QStringList &names)
{
    QString result;
    for (const QString &n : names)
        result += n + kCrLf;
    return result;
}

// Files go behind what the node already holds, last listed name first.
void addFileNodes(QTreeWidget *tree, QTreeWidgetItem *parent, const QStringList &files, bool markKinds)
{
    // Walking the list from its end adds the files in reverse listing order, after the children
    // the parent already has.
    for (auto it = files.crbegin(); it != files.crend(); ++it) {
        auto *item = new QTreeWidgetItem(QStringList(*it));
        // Unmarked nodes get no StateIndexRole value, which TreeNodeStateIndex reports as -1.
        if (markKinds)
            item->setData(0, StateIndexRole, int(FileNode));
        if (parent)
            parent->addChild(item);
        else
            tree->addTopLevelItem(item);
    }
}

// Calls `visit` with a new node for each subfolder of folder (hidden ones and links left out: a walk
// never leaves the tree), each inserted as the first child of parent, and the subfolder's path.
void forEachSubfolder(const QString &folder, QTreeWidget *tree, QTreeWidgetItem *parent, bool markKinds,
                      const std::function<void(QTreeWidgetItem *, const QString &)> &visit)
{
    for (const QFileInfo &fi : listEntries(folder, ListDirs)) {
        // Folder links are skipped, so a recursive walk cannot loop or leave the starting folder.
        if (fi.isSymLink())
            continue;
        const QString name = fi.fileName();
        // The shown text is upper-cased, so the name as on disk is kept in RealNameRole for
        // TreeNodeName to rebuild paths.
        auto *node = new QTreeWidgetItem(QStringList(name.toUpper()));
        node->setData(0, RealNameRole, name);
        if (markKinds)
            node->setData(0, StateIndexRole, int(FolderNode));
        // Inserting at index 0 puts each subfolder before the previous one: subfolders end up in
        // reverse listing order and ahead of files appended later.
        if (parent)
            parent->insertChild(0, node);
        else
            tree->insertTopLevelItem(0, node);
        // visit runs right after insertion, so it can already add children to the new node.
        visit(node, childPath(folder, name));
    }
}

} // namespace

QString TreeNodeName(const QTreeWidgetItem *node)
{
    const QVariant real = node->data(0, RealNameRole);
    // File nodes have no RealNameRole, and their text is their disk name unchanged.
    return real.isValid() ? real.toString() : node->text(0);
}

int TreeNodeStateIndex(const QTreeWidgetItem *node)
{
    const QVariant v = node->data(0, StateIndexRole);
    return v.isValid() ? v.toInt() : -1;
}

QString ListFiles(const QString &folder, const QString &filter, bool withExtension)
{
    return joinLines(fileNames(folder, filter, withExtension));
}

QString ListSubdirectories(const QString &folder)
{
    QStringList names;
    // Links are skipped as in forEachSubfolder, without building nodes.
    for (const QFileInfo &fi : listEntries(folder, ListDirs)) {
        if (!fi.isSymLink())
            names.append(fi.fileName());
    }
    return joinLines(names);
}

QString ReadTextFile(const QString &fileName)
{
    StringList lines;
    lines.LoadFromFile(fileName);
    return lines.Text();
}

bool FillDirectoryTree(const QString &folder, const QString &filter, QTreeWidget *tree,
                       QTreeWidgetItem *parentNode, bool markKinds)
{
    // The earlier update state is restored rather than set to true, so a caller that already
    // switched updates off keeps them off.
    const bool updates = tree->updatesEnabled();
    tree->setUpdatesEnabled(false);
    AddDirectoryLevel(folder, tree, parentNode, markKinds);
    // Only this folder's files go through filter; deeper levels list every file.
    addFileNodes(tree, parentNode, fileNames(folder, filter, true), markKinds);
    tree->setUpdatesEnabled(updates);
    return true;
}

void AddDirectoryLevel(const QString &folder, QTreeWidget *tree, QTreeWidgetItem *parent, bool markKinds)
{
    forEachSubfolder(folder, tree, parent, markKinds, [&](QTreeWidgetItem *node, const QString &sub) {
        // A subfolder's files are appended before its own subfolders are added, and those are
        // inserted at index 0, so inside every folder node subfolders come before files. The
        // recursion reads the full depth before returning.
        addFileNodes(tree, node, fileNames(sub, QStringLiteral("*.*"), true), markKinds);
        AddDirectoryLevel(sub, tree, node, markKinds);
    });
}

void FillDirectoryLevel(const QString &folder, const QString &filter, QTreeWidget *tree,
                        QTreeWidgetItem *parentNode, bool markKinds)
{
    const bool updates = tree->updatesEnabled();
    tree->setUpdatesEnabled(false);
    // Subfolders get no children yet: the path stored in UnreadFolderRole is what
    // ReadDirectoryNode reads later, and ShowIndicator draws the expand mark while the node is
    // still childless.
    forEachSubfolder(folder, tree, parentNode, markKinds, [](QTreeWidgetItem *node, const QString &sub) {
        node->setData(0, UnreadFolderRole, sub);
        node->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    });
    addFileNodes(tree, parentNode, fileNames(folder, filter, true), markKinds);
    tree->setUpdatesEnabled(updates);
}

bool ReadDirectoryNode(QTreeWidget *tree, QTreeWidgetItem *node)
{
    // A null node, a file node or a folder that was already read has no UnreadFolderRole and gives
    // false.
    const QVariant folder = node ? node->data(0, UnreadFolderRole) : QVariant();
    if (!folder.isValid())
        return false;
    // The role is cleared before reading, so a second call for the same node returns false and
    // adds nothing twice.
    node->setData(0, UnreadFolderRole, QVariant());
    // After reading, a folder that turned out to be empty loses its expand mark.
    node->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
    // The new level is marked when this node carries a mark, so the tree keeps the choice it was
    // first filled with.
    FillDirectoryLevel(folder.toString(), QStringLiteral("*.*"), tree, node, TreeNodeStateIndex(node) >= 0);
    return true;
}

void DeleteDirectoryTree(const QString &folder)
{
    // The refusal check comes before any removal, so a refused folder is left whole.
    if (isDeleteRefused(folder))
        throw EInOutError(QStringLiteral("Nie mogę usunąć folderu: %1").arg(folder));
    // Everything that can go goes; one sentence names the first thing that stayed and why.
    QString first;
    // removeTree fills first with the entry that stayed; the folder appears in the message with
    // the platform's separators.
    if (!removeTree(folder, &first))
        throw EInOutError(QStringLiteral("Katalog „%1” nie został usunięty w całości: nie mogę usunąć %2.")
                              .arg(nativePath(folder), first));
}

// ---------------------------------------------------------------------------------------------

THETreeView::THETreeView(QWidget *parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
}

void THETreeView::SetSortType(TSortType type)
{
    // Setting the same type again does not sort again.
    if (type == m_sortType)
        return;
    m_sortType = type;
    // stNone keeps the current order, and stData sorts only when OnCompare is set; below the top
    // level AlphaSort then uses OnCompare.
    if (type == stText || type == stBoth || (type == stData && OnCompare))
        AlphaSort();
}

bool THETreeView::AlphaSort()
{
    // With no function, top-level nodes go by text and deeper levels go by defaultCompare.
    return CustomSort(nullptr, 0);
}

int THETreeView::CompareNodeTexts(QTreeWidgetItem *a, QTreeWidgetItem *b)
{
    // The order follows the current locale, not character codes.
    return QString::localeAwareCompare(a->text(0), b->text(0));
}

int THETreeView::defaultCompare(QTreeWidgetItem *a, QTreeWidgetItem *b) const
{
    // OnCompare, when set, takes the place of text comparison for nested nodes.
    return OnCompare ? OnCompare(a, b) : CompareNodeTexts(a, b);
}

bool THETreeView::CustomSort(const CompareFunc &compare, qintptr data)
{
    // Taking children out of the view loses its expansion and selection state: keep them.
    QList<QTreeWidgetItem *> expanded;
    // The iterator visits every node, collapsed ones included.
    for (QTreeWidgetItemIterator it(this); *it; ++it) {
        if ((*it)->isExpanded())
            expanded.append(*it);
    }
    QTreeWidgetItem *current = currentItem();
    const QList<QTreeWidgetItem *> selected = selectedItems();

    auto sortChildren = [](QTreeWidgetItem *parent, const auto &less) {
        // takeChildren detaches all children at once and addChildren adds them back in the new
        // order; stable_sort keeps nodes that compare equal in their former order.
        QList<QTreeWidgetItem *> children = parent->takeChildren();
        std::stable_sort(children.begin(), children.end(), less);
        parent->addChildren(children);
    };
    if (compare) {
        // The three-way result of compare becomes the strict less-than that stable_sort needs;
        // data is passed unchanged on every call.
        auto less = [&](QTreeWidgetItem *a, QTreeWidgetItem *b) { return compare(a, b, data) < 0; };
        sortChildren(invisibleRootItem(), less);
    } else {
        // Without a function the top level is ordered by text, even when OnCompare is set.
        sortChildren(invisibleRootItem(),
                     [](QTreeWidgetItem *a, QTreeWidgetItem *b) { return CompareNodeTexts(a, b) < 0; });
    }
    // Every node in tree order: its children are sorted before they are visited.
    QList<QTreeWidgetItem *> stack;
    // Top-level nodes are pushed last first, so the first is popped first and the walk is
    // pre-order.
    for (int i = topLevelItemCount() - 1; i >= 0; --i)
        stack.append(topLevelItem(i));
    while (!stack.isEmpty()) {
        QTreeWidgetItem *node = stack.takeLast();
        if (node->childCount() > 0) {
            if (compare)
                sortChildren(node, [&](QTreeWidgetItem *a, QTreeWidgetItem *b) { return compare(a, b, data) < 0; });
            else
                sortChildren(node, [this](QTreeWidgetItem *a, QTreeWidgetItem *b) { return defaultCompare(a, b) < 0; });
        }
        // Children are pushed in reverse after their sort, so they are popped in sorted order.
        for (int i = node->childCount() - 1; i >= 0; --i)
            stack.append(node->child(i));
    }

    // The item pointers survive take and add, so the states saved before the sort can be put back
    // on the same nodes.
    for (QTreeWidgetItem *item : expanded)
        item->setExpanded(true);
    if (current)
        setCurrentItem(current);
    for (QTreeWidgetItem *item : selected)
        item->setSelected(true);
    return true;
}

} // namespace zolvi
