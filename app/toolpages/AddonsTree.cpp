// The add-ons tree: running buttons, user scripts and plug-ins, showing and hiding toolbars.
#include "app/toolpages/AddonsTree.h"

#include "app/program/PathMacros.h"
#include "app/plugins/PluginHost.h"
#include "app/program/Program.h"
#include "app/config/DirListing.h"
#include "app/config/ToolbarFiles.h"
#include "platform/desktop/MessageService.h"

#include <QAction>
#include <QTreeWidget>
#include <QWidget>
#include <exception>

namespace zolvi {

namespace {

constexpr int kImageRole = Qt::UserRole + 1; // the image index the toolbar loader gives its nodes

// Counts ancestors: a top-level node is 0 and its children are 1.
int nodeLevel(const QTreeWidgetItem *node)
{
    int level = 0;
    for (auto *n = node->parent(); n; n = n->parent())
        ++level;
    return level;
}

// The plug-in file is the node's text under "$Wtyczki\", expanded by FormatPath.
QString pluginFile(const QTreeWidgetItem *node)
{
    return FormatPath(QStringLiteral("$Wtyczki\\") + node->text(0));
}

} // namespace

QTreeWidgetItem *AddonsTopNode(QTreeWidgetItem *node)
{
    // A null node stays null.
    while (node && node->parent())
        node = node->parent();
    return node;
}

QString UserScriptPath(const QTreeWidgetItem *node)
{
    return TreeNodePath(QStringLiteral("$Pascript\\"), node, 1);
}

bool AddonsTreeDblClick(const AddonsRoots &roots, QTreeWidgetItem *selected, TProgram &program)
{
    // Top-level nodes, and a missing selection, never run anything.
    if (!selected || !selected->parent())
        return false;
    QTreeWidgetItem *top = AddonsTopNode(selected);
    if (top == roots.toolbars && selected->data(0, kImageRole).toInt() == ButtonImage &&
        selected->data(0, kImageRole).isValid()) {
        // The object behind a button node must be a QAction; anything else runs nothing.
        auto *button = qobject_cast<QAction *>(toolbarNodeObject(selected));
        if (!button)
            return false;
        button->trigger();
        return true;
    }
    // Below the scripts root only file nodes run.
    if (top == roots.scripts && TreeNodeStateIndex(selected) == FileNode) {
        program.ExecuteScript(QStringLiteral("file"), QString(), UserScriptPath(selected));
        return true;
    }
    return false;
}

bool RunPluginNode(const QTreeWidgetItem *node)
{
    // A null node runs nothing; otherwise the result of CallPluginFunction is returned.
    return node && CallPluginFunction(pluginFile(node), QStringLiteral("Run"));
}

void PluginNodeInfo(const QTreeWidgetItem *node, TProgram &program)
{
    if (!node)
        return;
    try {
        program.CallDLL(pluginFile(node), QStringLiteral("Info"));
    } catch (const std::exception &e) {
        messageService().showMessage(QStringLiteral("RunPlugin:") + QString::fromUtf8(e.what()));
    }
}

bool ToggleToolbarNode(const AddonsRoots &roots, QTreeWidgetItem *node)
{
    // Only nodes below the toolbars root on level 1 or 2 toggle.
    if (!node || AddonsTopNode(node) != roots.toolbars || nodeLevel(node) < 1 || nodeLevel(node) > 2)
        return false;
    QObject *object = toolbarNodeObject(node);
    if (auto *bar = qobject_cast<QWidget *>(object)) {
        // A toolbar widget is shown when hidden and hidden when shown.
        bar->setVisible(bar->isHidden());
        return true;
    }
    if (auto *button = qobject_cast<QAction *>(object)) {
        // An action flips its own visible flag.
        button->setVisible(!button->isVisible());
        return true;
    }
    return false;
}

void ReloadUserScripts(QTreeWidget *tree, QTreeWidgetItem *scriptsRoot)
{
    // The old children are deleted before the refill, so a reload does not duplicate them.
    // scriptsRoot must not be null.
    qDeleteAll(scriptsRoot->takeChildren());
    FillDirectoryTree(FormatPath(QStringLiteral("$Pascript\\")), QStringLiteral("*.*;"), tree, scriptsRoot, true);
}

int AddonsPopupFor(const AddonsRoots &roots, QTreeWidgetItem *selected)
{
    // The roots themselves, and every node below the scripts root, get no popup.
    if (!selected || !selected->parent())
        return 0;
    QTreeWidgetItem *top = AddonsTopNode(selected);
    if (top == roots.plugins)
        return 1;
    if (top == roots.toolbars)
        return 2;
    return 0;
}

} // namespace zolvi
