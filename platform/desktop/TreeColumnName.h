#pragma once
// The column header of a tree that hides it. A screen reader reads a hidden header all the same (the
// toolkit's own text for it is the column's number); the header reads the tree's name instead, a name
// kept out of sight and out of the column's width, so a narrow tree does not scroll sideways for it.
class QTreeWidget;

namespace zolvi {

// The header of `tree`'s column reads the tree's accessible name (set it first).
void NameTreeColumn(QTreeWidget *tree);

} // namespace zolvi
