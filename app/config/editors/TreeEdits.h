#pragma once
// Edits of a tree held as nested lists (each node's `children`), its nodes found by path. The menu
// page's model moves its entries by these rules (a drop, a move by keyboard), and the page moves the
// open state of its view's groups by the same rules, so the groups a user opened stay open after an edit.
#include <algorithm>
#include <vector>

namespace zolvi {

// A node of a tree, as the child indexes from the top level down.
using TreePath = std::vector<int>;

// The list that holds the node at `path` (for an empty path the top level), or null.
template<class Node>
std::vector<Node> *TreeSiblings(std::vector<Node> &top, const TreePath &path)
{
    std::vector<Node> *list = &top;
    for (size_t i = 0; i + 1 < path.size(); ++i) {
        if (path[i] < 0 || size_t(path[i]) >= list->size())
            return nullptr;
        list = &(*list)[size_t(path[i])].children;
    }
    return list;
}

template<class Node>
Node *TreeNode(std::vector<Node> &top, const TreePath &path)
{
    if (path.empty())
        return nullptr;
    std::vector<Node> *list = TreeSiblings(top, path);
    if (!list || path.back() < 0 || size_t(path.back()) >= list->size())
        return nullptr;
    return &(*list)[size_t(path.back())];
}

// Removes the node with its sub-nodes; false when there is none at `path`.
template<class Node>
bool TreeRemove(std::vector<Node> &top, const TreePath &path)
{
    if (!TreeNode(top, path))
        return false;
    std::vector<Node> *list = TreeSiblings(top, path);
    list->erase(list->begin() + path.back());
    return true;
}

// Drops `source` on `target`: two entries without sub-entries of one list swap places; otherwise the
// source goes to the end of the target's sub-entries when it has some, else to the end of the
// target's own list. Answers the source's new path, empty when nothing changed (no such nodes, a
// drop on itself or into its own sub-entries).
template<class Node>
TreePath TreeDrop(std::vector<Node> &top, const TreePath &source, const TreePath &target)
{
    Node *s = TreeNode(top, source);
    Node *t = TreeNode(top, target);
    if (!s || !t)
        return {};
    if (target.size() >= source.size() && std::equal(source.begin(), source.end(), target.begin()))
        return {};
    const bool sameParent = source.size() == target.size()
                            && std::equal(source.begin(), source.end() - 1, target.begin());
    if (sameParent && s->children.empty() && t->children.empty()) {
        std::swap(*s, *t);
        return target;
    }
    TreePath container = target;
    if (t->children.empty())
        container.pop_back();
    Node moved = std::move(*s);
    std::vector<Node> *from = TreeSiblings(top, source);
    from->erase(from->begin() + source.back());
    // Removing the source shifts the later nodes of its list, the container's path among them.
    const size_t level = source.size() - 1;
    if (container.size() > level && std::equal(source.begin(), source.begin() + long(level), container.begin())
        && container[level] > source.back())
        --container[level];
    std::vector<Node> *to = &top;
    for (int i : container)
        to = &(*to)[size_t(i)].children;
    to->push_back(std::move(moved));
    container.push_back(int(to->size()) - 1);
    return container;
}

// A move of one node by keyboard: one place up or down in its list, into the group just above it
// (as that group's last sub-node) or out of its group (right after the group).
enum class TreeStep { Up, Down, IntoGroupAbove, OutOfGroup };

// Moves the node at `path` one step, its sub-nodes with it. Answers its new path, empty when it cannot go
// that way (no such node, the first or last of its list, no group just above it, already at the top).
template<class Node>
TreePath TreeMove(std::vector<Node> &top, const TreePath &path, TreeStep step)
{
    std::vector<Node> *list = TreeSiblings(top, path);
    if (!TreeNode(top, path))
        return {};
    const int at = path.back();
    TreePath moved = path;
    switch (step) {
    case TreeStep::Up:
    case TreeStep::Down: {
        const int to = step == TreeStep::Up ? at - 1 : at + 1;
        if (to < 0 || size_t(to) >= list->size())
            return {};
        std::swap((*list)[size_t(at)], (*list)[size_t(to)]);
        moved.back() = to;
        return moved;
    }
    case TreeStep::IntoGroupAbove: {
        if (at == 0 || (*list)[size_t(at) - 1].children.empty())
            return {};
        Node node = std::move((*list)[size_t(at)]);
        list->erase(list->begin() + at);
        std::vector<Node> &group = (*list)[size_t(at) - 1].children;
        group.push_back(std::move(node));
        moved.back() = at - 1;
        moved.push_back(int(group.size()) - 1);
        return moved;
    }
    case TreeStep::OutOfGroup: {
        if (path.size() < 2)
            return {};
        moved.pop_back();
        std::vector<Node> *outer = TreeSiblings(top, moved);
        Node node = std::move((*list)[size_t(at)]);
        list->erase(list->begin() + at);
        outer->insert(outer->begin() + moved.back() + 1, std::move(node));
        ++moved.back();
        return moved;
    }
    }
    return {};
}

} // namespace zolvi
