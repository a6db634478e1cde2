#pragma once
// The toolbar file (data\config\XML\toolbars.xml): the reader that rebuilds the main window's
// configured toolbars and their branch of the add-ons tree, and the dialog's tree reader and writer.
#include <QIcon>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QObject;
class QToolBar;
class QTreeWidgetItem;

namespace zolvi {

// What the toolbar reader needs from the main window.
struct ToolbarTarget
{
    QTreeWidgetItem *root = nullptr;                 // ToolbarsRoot of the add-ons tree
    std::function<QIcon(int)> icon;                  // menu icon by index
    std::function<QIcon(int)> treeIcon;              // add-ons tree image by index
    std::function<void(QObject *)> run;              // the dispatcher
    // Creates an empty toolbar owned by the window, docked by place.
    std::function<QToolBar *(const QString &place, int row, const QString &caption, int left, int top)> create;
    // Takes an old toolbar out of its dock and frees it later; without it the toolbar is hidden and freed later.
    std::function<void(QToolBar *)> discard;
};

// The object a node of the add-ons tree stands for (a toolbar or a button), or nullptr.
QObject *toolbarNodeObject(const QTreeWidgetItem *node);
// Toolbars made by plug-ins and scripts carry the tag -1 and survive a reload of the file.
int toolbarTag(const QObject *toolbar);
void setToolbarTag(QObject *toolbar, int tag);

// Rebuilds the configured toolbars. A button before the first toolbar is skipped. The file is read
// whole first: one that cannot be read, is not whole or holds a bad value throws and leaves the
// toolbars. Old toolbars are hidden at once and deleted later, so a button's own command may reload them.
void LoadToolbarsFromXML(const QString &fileName, const ToolbarTarget &target);
// The same from the text of a toolbar file; `fileName` names it in messages.
void LoadToolbarsFromText(const QString &text, const QString &fileName, const ToolbarTarget &target);
// Whether a load has built the configured toolbars under `root` at least once.
bool ToolbarsLoaded(const QTreeWidgetItem *root);

struct kfToolbarRec
{
    QString place;
    int row = 0;
    QString caption;
    int left = 0;
    int top = 0;
    QString docs;   // not stored in the file
    int spare = 0;
};

struct kfButtonRec
{
    int bitmap = 0;
    QString hint;
    QString typ;
    QString data;
    QString docs;   // not stored in the file
};

// A node of the dialog's toolbar tree: a toolbar (top level) or a button (below it).
struct ToolbarTreeNode
{
    bool isToolbar = false;
    QString text;
    int imageIndex = -1;
    kfToolbarRec toolbar;
    kfButtonRec button;
    std::vector<ToolbarTreeNode> children;
};

// The dialog's reader; a button before the first toolbar becomes a top-level node. Throws as
// LoadToolbarsFromXML does.
std::vector<ToolbarTreeNode> LoadToolbarsToTree(const QString &fileName);
std::vector<ToolbarTreeNode> ToolbarTreeFromText(const QString &text, const QString &fileName);
// The lines SaveToolbarsFromTree writes; no header, no "</GROUP>" after the last toolbar.
QStringList ToolbarTreeLines(const std::vector<ToolbarTreeNode> &nodes);
void SaveToolbarsFromTree(const std::vector<ToolbarTreeNode> &nodes, const QString &fileName);

} // namespace zolvi
