#pragma once
// Folder routines that fill lists and trees from the disk, and a tree view sorted on every level.
// Lists of names are one string, every name followed by CR LF.
#include <QString>
#include <QTreeWidget>
#include <functional>

namespace zolvi {

// Item data (column 0) of the nodes made by FillDirectoryTree.
enum TreeNodeRole : int {
    RealNameRole = Qt::UserRole + 100,  // the folder's name as on disk (the text is upper-cased)
    StateIndexRole = Qt::UserRole + 101, // 0 folder, 1 file, when kinds are marked
    UnreadFolderRole = Qt::UserRole + 102 // the folder of a node whose content is still to be read
};

enum TreeNodeKind : int { FolderNode = 0, FileNode = 1 };

// The node's name as a path component: its real name when it has one, else its text.
QString TreeNodeName(const QTreeWidgetItem *node);
// The kind mark of a node, or -1 when it has none.
int TreeNodeStateIndex(const QTreeWidgetItem *node);

// Files of folder whose extension occurs in filter ("*.html;*.htm;"; "*.*" lists every file);
// without extension: names cut at their first ".".
QString ListFiles(const QString &folder, const QString &filter, bool withExtension);
// Subfolders of folder, hidden ones and links left out.
QString ListSubdirectories(const QString &folder);
// The file's lines, each followed by CR LF; a missing file throws EFileError.
QString ReadTextFile(const QString &fileName);

// Adds folder's subtree under parentNode (top level when null): subfolders first (upper-cased
// names), then the folder's files matching filter. Always true.
bool FillDirectoryTree(const QString &folder, const QString &filter, QTreeWidget *tree,
                       QTreeWidgetItem *parentNode, bool markKinds);
void AddDirectoryLevel(const QString &folder, QTreeWidget *tree, QTreeWidgetItem *parent, bool markKinds);

// The same nodes as FillDirectoryTree, one level at a time: the folder's subfolders and files go
// under parentNode now, and each subfolder's node reads its own content when ReadDirectoryNode is
// called for it (when it is expanded), so a large subtree costs nothing until it is opened.
void FillDirectoryLevel(const QString &folder, const QString &filter, QTreeWidget *tree,
                        QTreeWidgetItem *parentNode, bool markKinds);
// Reads the content of a folder node made by FillDirectoryLevel, the first time only; false when
// there was nothing left to read.
bool ReadDirectoryNode(QTreeWidget *tree, QTreeWidgetItem *node);

// Deletes folder with everything in it, never following links. What cannot be removed is passed over;
// when the folder stays, EInOutError names it, the first entry that stayed and the reason.
void DeleteDirectoryTree(const QString &folder);

// A tree view whose sorting covers every level.
class THETreeView : public QTreeWidget
{
    Q_OBJECT
public:
    enum TSortType { stNone, stText, stData, stBoth };
    // Negative, zero or positive, like a string comparison.
    using CompareFunc = std::function<int(QTreeWidgetItem *, QTreeWidgetItem *, qintptr data)>;
    using CompareHandler = std::function<int(QTreeWidgetItem *, QTreeWidgetItem *)>;

    explicit THETreeView(QWidget *parent = nullptr);

    TSortType SortType() const { return m_sortType; }
    void SetSortType(TSortType type);

    // The tree's own comparison of two nodes (OnCompare).
    CompareHandler OnCompare;

    bool AlphaSort();
    bool CustomSort(const CompareFunc &compare, qintptr data);

    static int CompareNodeTexts(QTreeWidgetItem *a, QTreeWidgetItem *b);

private:
    int defaultCompare(QTreeWidgetItem *a, QTreeWidgetItem *b) const;

    TSortType m_sortType = stNone;
};

} // namespace zolvi
