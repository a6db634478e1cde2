/*
 * Edits the toolbar tree in m_nodes, addressing each node by a path of one index (a top-level
 * node) or two (a button of a toolbar). Every edit first checks its path through node, isToolbar
 * or isButton, and answers false or an empty path when it does not apply. Top-level nodes may be
 * toolbars or buttons, and only a toolbar takes new buttons. The page redraws from the path each
 * edit answers.
 */
#include "app/config/editors/ToolbarEditor.h"

namespace zolvi {

ToolbarTreeNode *ToolbarEditor::node(const TreePath &path)
{
    // An empty path, a path deeper than two, or an index out of range gives null; e.g. {1, 0} is
    // the first button of the second top-level node.
    if (path.empty() || path.size() > 2 || path[0] < 0 || size_t(path[0]) >= m_nodes.size())
        return nullptr;
    ToolbarTreeNode *top = &m_nodes[size_t(path[0])];
    if (path.size() == 1)
        return top;
    if (path[1] < 0 || size_t(path[1]) >= top->children.size())
        return nullptr;
    return &top->children[size_t(path[1])];
}

bool ToolbarEditor::isToolbar(const TreePath &path)
{
    const ToolbarTreeNode *n = node(path);
    return n && path.size() == 1 && n->isToolbar;
}

bool ToolbarEditor::isButton(const TreePath &path)
{
    const ToolbarTreeNode *n = node(path);
    // True for a top-level button and for any child without the toolbar flag.
    return n && !n->isToolbar;
}

TreePath ToolbarEditor::addToolbar()
{
    ToolbarTreeNode bar;
    bar.isToolbar = true;
    bar.text = QStringLiteral("Pasek narzędziowy");
    bar.toolbar.caption = bar.text;
    bar.toolbar.place = QStringLiteral("top");
    bar.toolbar.docs = QStringLiteral("ALL");
    m_nodes.push_back(std::move(bar));
    return {int(m_nodes.size()) - 1};
}

bool ToolbarEditor::removeToolbar(const TreePath &selected)
{
    if (!isToolbar(selected))
        return false;
    m_nodes.erase(m_nodes.begin() + selected[0]);
    return true;
}

TreePath ToolbarEditor::addButton(const TreePath &selected)
{
    // Only the first index counts, so a toolbar or any of its buttons adds to that toolbar; a
    // selected top-level button adds nothing.
    if (selected.empty() || !isToolbar({selected[0]}))
        return {};
    ToolbarTreeNode button;
    button.text = QStringLiteral("Przycisk");
    button.imageIndex = -1;
    button.button.hint = button.text;
    button.button.bitmap = -1;
    button.button.typ = QStringLiteral("action");
    button.button.docs = QStringLiteral("ALL");
    std::vector<ToolbarTreeNode> &buttons = m_nodes[size_t(selected[0])].children;
    buttons.push_back(std::move(button));
    return {selected[0], int(buttons.size()) - 1};
}

bool ToolbarEditor::removeButton(const TreePath &selected)
{
    if (!isButton(selected))
        return false;
    // A one-index path is a top-level button, erased from the top level; otherwise the button is
    // erased from its toolbar's children.
    if (selected.size() == 1)
        m_nodes.erase(m_nodes.begin() + selected[0]);
    else
        m_nodes[size_t(selected[0])].children.erase(m_nodes[size_t(selected[0])].children.begin() + selected[1]);
    return true;
}

TreePath ToolbarEditor::drop(const TreePath &source, const TreePath &target)
{
    // Only buttons of a toolbar move; dropping a toolbar does nothing.
    if (source.size() != 2 || !node(source) || !node(target) || source == target)
        return {};
    const int toolbar = target[0];
    if (!isToolbar({toolbar}))
        return {};
    // Two buttons of one toolbar swap places. Any other target sends the button to the end of the
    // target's toolbar, e.g. source {0, 1} dropped on toolbar {0} becomes the last button of
    // toolbar 0.
    if (target.size() == 2 && target[0] == source[0]) {
        std::swap(*node(source), *node(target));
        return target;
    }
    std::vector<ToolbarTreeNode> &from = m_nodes[size_t(source[0])].children;
    ToolbarTreeNode moved = std::move(from[size_t(source[1])]);
    from.erase(from.begin() + source[1]);
    std::vector<ToolbarTreeNode> &to = m_nodes[size_t(toolbar)].children;
    to.push_back(std::move(moved));
    return {toolbar, int(to.size()) - 1};
}

TreePath ToolbarEditor::move(const TreePath &path, TreeStep step)
{
    if (path.size() != 2 || !isToolbar({path[0]}) || !node(path)
        || (step != TreeStep::Up && step != TreeStep::Down))
        return {};
    const int count = int(m_nodes[size_t(path[0])].children.size());
    const int to = step == TreeStep::Up ? path[1] - 1 : path[1] + 1;
    if (to >= 0 && to < count)
        return TreeMove(m_nodes, path, step);
    // Over the edge of its toolbar into the next toolbar that way.
    const int way = step == TreeStep::Up ? -1 : 1;
    int bar = path[0] + way;
    // Top-level buttons between toolbars are skipped; with no toolbar that way, the button stays
    // where it is.
    while (bar >= 0 && size_t(bar) < m_nodes.size() && !isToolbar({bar}))
        bar += way;
    if (bar < 0 || size_t(bar) >= m_nodes.size())
        return {};
    std::vector<ToolbarTreeNode> &from = m_nodes[size_t(path[0])].children;
    ToolbarTreeNode moved = std::move(from[size_t(path[1])]);
    from.erase(from.begin() + path[1]);
    std::vector<ToolbarTreeNode> &buttons = m_nodes[size_t(bar)].children;
    // Going up, the button becomes the last of the toolbar above; going down, the first of the one
    // below.
    const int index = step == TreeStep::Up ? int(buttons.size()) : 0;
    buttons.insert(buttons.begin() + index, std::move(moved));
    return {bar, index};
}

} // namespace zolvi
