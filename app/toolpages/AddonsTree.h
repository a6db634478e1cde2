#pragma once
// The add-ons tree "Dodatki": toolbars with their buttons, plug-ins and the user scripts of "$Pascript\".
#include <QString>

class QTreeWidget;
class QTreeWidgetItem;

namespace zolvi {

class TProgram;

// The three fixed top-level nodes of PluginsTree.
struct AddonsRoots
{
    QTreeWidgetItem *toolbars = nullptr;
    QTreeWidgetItem *plugins = nullptr;
    QTreeWidgetItem *scripts = nullptr;
};

enum AddonsImage : int { ScriptImage = 0, PluginImage = 1, ButtonImage = 2, ToolbarImage = 3 };

// The node's top-level ancestor (the node itself on the top level).
QTreeWidgetItem *AddonsTopNode(QTreeWidgetItem *node);
// The user-script file of a script node: TreeNodePath("$Pascript\", node, 1).
QString UserScriptPath(const QTreeWidgetItem *node);

// Double-click: a button node (image 2) below the toolbars clicks its button; a script file below
// the scripts runs through Program.ExecuteScript("file", "", path). Answers whether anything ran.
bool AddonsTreeDblClick(const AddonsRoots &roots, QTreeWidgetItem *selected, TProgram &program);
// "Uruchom": the export "Run" of FormatPath("$Wtyczki\" + node text).
bool RunPluginNode(const QTreeWidgetItem *node);
// "Informacje": "Info" through Program.CallDLL; an exception shows "RunPlugin:" + its message.
void PluginNodeInfo(const QTreeWidgetItem *node, TProgram &program);
// "Pokaż/Schowaj": toggles the toolbar (level 1) or button (level 2) of a node below the toolbars.
bool ToggleToolbarNode(const AddonsRoots &roots, QTreeWidgetItem *node);
// "Odśwież": the scripts' children again from "$Pascript\".
void ReloadUserScripts(QTreeWidget *tree, QTreeWidgetItem *scriptsRoot);

// Which popup a right click shows for the selected node: 0 none, 1 pm_Plugins, 2 pm_ToolBars.
int AddonsPopupFor(const AddonsRoots &roots, QTreeWidgetItem *selected);

} // namespace zolvi
