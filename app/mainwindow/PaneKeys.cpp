/*
 * Moves the keyboard focus around a window's panes with F6 and Shift+F6. InstallPaneKeys makes two
 * shortcuts that call FocusNextPane with step 1 or -1, asking for the pane list afresh at each
 * press. FocusNextPane finds the pane whose area holds the focus and tries the following ones,
 * wrapping round and skipping hidden or disabled targets; FocusTargetIn picks a page's target.
 */
#include "app/mainwindow/PaneKeys.h"

#include <QApplication>
#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

namespace zolvi {

namespace {

bool takesFocus(const QWidget *w)
{
    return w && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus);
}

} // namespace

void InstallPaneKeys(QWidget *window, std::function<QList<Pane>()> panes)
{
    const std::pair<QKeySequence, int> keys[] = {{QKeySequence(Qt::Key_F6), 1},
                                                 {QKeySequence(Qt::SHIFT | Qt::Key_F6), -1}};
    for (const auto &[key, step] : keys) {
        auto *shortcut = new QShortcut(key, window);
        QObject::connect(shortcut, &QShortcut::activated, window,
                         [panes, step = step] { FocusNextPane(panes(), step); });
    }
}

void FocusNextPane(const QList<Pane> &panes, int step)
{
    const QWidget *focused = QApplication::focusWidget();
    const qsizetype n = panes.size();
    qsizetype at = -1;
    for (qsizetype i = 0; i < n && at < 0; ++i) {
        const QWidget *area = panes[i].area;
        if (focused && area && (area == focused || area->isAncestorOf(focused)))
            at = i;
    }
    for (qsizetype k = 1; k <= n; ++k) {
        // The double modulo keeps step -1 in range: with n 3 and at 0, k 1 gives ((0-1)%3+3)%3 =
        // 2. From outside every pane, forward tries 0,1,2 and back tries 2,1,0.
        const qsizetype i = at < 0 ? (step > 0 ? k - 1 : n - k) : ((at + step * k) % n + n) % n;
        QWidget *target = panes[i].target;
        if (target && target->isVisible() && target->isEnabled()) {
            target->setFocus(Qt::ShortcutFocusReason);
            return;
        }
    }
}

QWidget *FocusTargetIn(QWidget *page)
{
    if (!page)
        return nullptr;
    if (QWidget *last = page->focusWidget(); last && last != page && takesFocus(last))
        return last;
    for (QWidget *w = page->nextInFocusChain(); w && w != page; w = w->nextInFocusChain()) {
        if (page->isAncestorOf(w) && takesFocus(w))
            return w;
    }
    return nullptr;
}

} // namespace zolvi
