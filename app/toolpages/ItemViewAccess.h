#pragma once
// What the narrow list and tree views of the side panels need for keyboard and screen-reader users:
// their popup from the context-menu key and Shift+F10, the full text of a cut line as its tool tip,
// and trees that scroll sideways instead of cutting long names.

#include <functional>

class QAbstractItemView;
class QPoint;
class QTreeView;

namespace zolvi {

// The context-menu key and Shift+F10 open the view's popup (custom or actions) at its current item,
// as a right click there would; with `open`, that is called with the point in the viewport instead.
void openPopupFromKeyboard(QAbstractItemView *view, std::function<void(const QPoint &)> open = {});

// A line's tool tip is its full text (or the tool tip it has of its own).
void showFullTextAsToolTip(QAbstractItemView *view);

// Columns as wide as their content, so that a long name scrolls sideways; also shows full texts as tool tips.
void scrollSideways(QTreeView *view);

} // namespace zolvi
