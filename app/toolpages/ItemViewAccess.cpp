/*
 * Adds keyboard and screen-reader behaviour to item views by installing event filters that are
 * children of the view and so are deleted with it. One filter on the view turns the context-menu
 * key and Shift+F10 into a popup at the current item; another, on the viewport, answers tool-tip
 * requests with an item's own tool tip or its full display text. scrollSideways combines
 * content-sized columns with the tool-tip filter.
 */
#include "app/toolpages/ItemViewAccess.h"

#include "platform/text/PlainText.h"

#include <QAbstractItemView>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QToolTip>
#include <QTreeView>

#include <algorithm>
#include <utility>

namespace zolvi {

namespace {

// The point of the view's viewport where its popup opens: the current item, else the top-left corner.
QPoint popupPoint(QAbstractItemView *view)
{
    const QModelIndex current = view->currentIndex();
    if (current.isValid()) {
        view->scrollTo(current);
        const QRect r = view->visualRect(current);
        // Example: an item 200 pixels wide starting at 0 gives x = 24, and one 30 wide gives x =
        // 15, its middle; y is the row's centre. The scrollTo above keeps the point inside the
        // viewport.
        return QPoint(r.left() + std::min(r.width() / 2, 24), r.center().y());
    }
    return QPoint(4, 4);
}

class KeyboardPopup : public QObject
{
public:
    KeyboardPopup(QAbstractItemView *view, std::function<void(const QPoint &)> open)
        : QObject(view), m_view(view), m_open(std::move(open))
    {
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_view)
            return false;
        bool wanted = false;
        if (event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(event);
            wanted = key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier;
        } else if (event->type() == QEvent::ContextMenu) {
            // The context-menu key: the platform points at the mouse, the user means the current item.
            wanted = static_cast<QContextMenuEvent *>(event)->reason() == QContextMenuEvent::Keyboard;
        }
        if (!wanted)
            return false;
        QWidget *viewport = m_view->viewport();
        const QPoint at = popupPoint(m_view);
        if (m_open) {
            m_open(at);
            // A given callback takes over and the event is consumed.
            return true;
        }
        // Otherwise a Mouse-reason event goes to the viewport, where the view's own context-menu
        // handling runs as for a right click; this filter watches the view, not the viewport, so
        // it does not catch that event again.
        QContextMenuEvent popup(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
        QCoreApplication::sendEvent(viewport, &popup);
        return true;
    }

private:
    QAbstractItemView *m_view;
    std::function<void(const QPoint &)> m_open;
};

class FullTextTips : public QObject
{
public:
    explicit FullTextTips(QAbstractItemView *view) : QObject(view), m_view(view), m_viewport(view->viewport()) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The viewport's events come also while the view is being destroyed: compare before asking it.
        if (watched != m_viewport || event->type() != QEvent::ToolTip)
            return false;
        const auto *help = static_cast<QHelpEvent *>(event);
        const QModelIndex index = m_view->indexAt(help->pos());
        // A line's own tool tip is ready to show; its text is shown as written.
        QString tip = index.data(Qt::ToolTipRole).toString();
        // With no tool tip of its own, the display text is passed through plainToolTip.
        if (tip.isEmpty())
            tip = plainToolTip(index.data(Qt::DisplayRole).toString());
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), tip, m_view->viewport(), m_view->visualRect(index));
        // Tool-tip events on the viewport are always consumed, so the view's default tool tips
        // never show; the item's rect ties the tip to that item, so it hides when the mouse leaves
        // it.
        return true;
    }

private:
    QAbstractItemView *m_view;
    QObject *m_viewport;
};

} // namespace

void openPopupFromKeyboard(QAbstractItemView *view, std::function<void(const QPoint &)> open)
{
    view->installEventFilter(new KeyboardPopup(view, std::move(open)));
}

void showFullTextAsToolTip(QAbstractItemView *view)
{
    view->viewport()->installEventFilter(new FullTextTips(view));
}

void scrollSideways(QTreeView *view)
{
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    view->header()->setStretchLastSection(false);
    view->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    showFullTextAsToolTip(view);
}

} // namespace zolvi
