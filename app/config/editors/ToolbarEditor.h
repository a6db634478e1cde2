#pragma once
// The toolbar page's model: the two-level tree of toolbars and their buttons read from toolbars.xml,
// its edits and drag rules; written back by OK.
#include "app/config/ToolbarFiles.h"
#include "app/config/editors/MenuEditor.h"

#include <vector>

namespace zolvi {

class ToolbarEditor
{
public:
    std::vector<ToolbarTreeNode> &nodes() { return m_nodes; }
    const std::vector<ToolbarTreeNode> &nodes() const { return m_nodes; }
    ToolbarTreeNode *node(const TreePath &path);
    // A toolbar node (top level and a toolbar record); a button before the first toolbar is not one.
    bool isToolbar(const TreePath &path);
    bool isButton(const TreePath &path);

    // Throws EFileError when the file cannot be read.
    void load(const QString &file) { m_nodes = LoadToolbarsToTree(file); }
    void save(const QString &file) const { SaveToolbarsFromTree(m_nodes, file); }

    // "Dodaj pasek": a new toolbar at the end of the top level.
    TreePath addToolbar();
    // "Usuń pasek": the selected toolbar with its buttons.
    bool removeToolbar(const TreePath &selected);
    // "Dodaj przycisk": a new button at the end of the selected toolbar or of the selected button's one.
    TreePath addButton(const TreePath &selected);
    // "Usuń przycisk".
    bool removeButton(const TreePath &selected);
    // Drops button `source` on `target`; answers its new path (empty when nothing changed).
    TreePath drop(const TreePath &source, const TreePath &target);
    // Moves button `path` one place up or down by keyboard (TreeStep::Up, Down): within its toolbar, from
    // its first place to the end of the toolbar above, from its last to the start of the toolbar below.
    // Toolbars stay where they are, as when dragged. Answers its new path (empty when it cannot go).
    TreePath move(const TreePath &path, TreeStep step);

private:
    std::vector<ToolbarTreeNode> m_nodes;
};

} // namespace zolvi
