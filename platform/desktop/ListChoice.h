#pragma once
// A list whose chosen line fills a page answers the keyboard as it answers the mouse: the arrow keys,
// Home, End, Page Up and Down, a typed letter and Space choose a line as a click does, and Enter or
// Return on the chosen line acts as a double click. The chosen line is the current line while it is
// selected.
#include <functional>

class QListWidget;
class QListWidgetItem;

namespace zolvi {

struct ListChoice
{
    // A line became the chosen one, or a click fell on the line already chosen. A click that makes
    // a line the chosen one runs this once; a line the program makes current without selecting it
    // (the first line when the list takes the focus) is not chosen.
    std::function<void(QListWidgetItem *item)> choose;
    // Enter or Return on the chosen line, and a double click on a line; unset: the keys go on to
    // the window (a dialog's default button).
    std::function<void(QListWidgetItem *item)> activate;
};

// `list` runs `choice` from now on; the handlers live as long as the list.
void FollowListChoice(QListWidget *list, ListChoice choice);

// The chosen line: the current line while it is selected; null without one.
QListWidgetItem *ChosenLine(const QListWidget *list);

} // namespace zolvi
