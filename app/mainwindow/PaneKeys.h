#pragma once
// F6 and Shift+F6: the focus goes from pane to pane of a window (the document, the tool panel), forward
// and back, round and round.
#include <QList>

#include <functional>

class QWidget;

namespace zolvi {

struct Pane
{
    QWidget *area = nullptr;    // the focus anywhere in it counts as the pane's
    QWidget *target = nullptr;  // where the focus goes; none: the pane is passed over
};

// The keys act while `window` is active; `panes` gives the panes in their order at each press.
void InstallPaneKeys(QWidget *window, std::function<QList<Pane>()> panes);

// The focus moves from the pane that holds it to the next one that can take it (step 1) or the previous
// one (step -1); from outside every pane to the first (or last).
void FocusNextPane(const QList<Pane> &panes, int step);

// Where the focus goes in a page: the widget that last had it there, or the page's first widget that
// takes the focus by Tab; none when there is none.
QWidget *FocusTargetIn(QWidget *page);

} // namespace zolvi
