/*
 * Makes a list report its chosen line once per change, whether the mouse or the keyboard moved it.
 * ChoiceFollower is owned by the list and listens to current-item and selection changes, clicks
 * and double clicks. It also filters key presses on the list and presses on its viewport.
 * m_reported remembers the last line handed to choose, so a change signal and the click behind it
 * run choose only once, and Enter on the chosen line runs activate.
 */
#include "platform/desktop/ListChoice.h"

#include <QEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QPersistentModelIndex>

namespace zolvi {

namespace {

class ChoiceFollower : public QObject
{
public:
    // Parented to the list, so the follower and the handlers it holds are deleted with it.
    ChoiceFollower(QListWidget *list, ListChoice choice)
        : QObject(list), m_list(list), m_listObject(list), m_viewport(list->viewport()), m_choice(std::move(choice))
    {
        connect(list, &QListWidget::currentItemChanged, this, [this] { choiceMayHaveChanged(); });
        connect(list, &QListWidget::itemSelectionChanged, this, [this] { choiceMayHaveChanged(); });
        connect(list, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) { clicked(item); });
        if (m_choice.activate)
            connect(list, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *item) { m_choice.activate(item); });
        list->installEventFilter(this);
        list->viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Only compares the watched object: the list may be half destroyed when its last events come.
        const QEvent::Type type = event->type();
        // Presses arrive before the signals they cause. Resyncing m_reported here keeps a line the
        // program chose quietly from being reported again, and clears m_choseSincePress before the
        // press's own selection change sets it.
        const bool press = (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) && watched == m_viewport;
        const bool key = type == QEvent::KeyPress && watched == m_listObject;
        // A line the program chose while the list was quiet is the one the user goes on from.
        if (press || key) {
            const QListWidgetItem *chosen = ChosenLine(m_list);
            m_reported = chosen ? QPersistentModelIndex(m_list->indexFromItem(chosen)) : QPersistentModelIndex();
        }
        if (press)
            m_choseSincePress = false;
        else if (key && m_choice.activate) {
            const auto *key = static_cast<QKeyEvent *>(event);
            const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
            // Plain Enter only, the keypad's counted alike; consuming it keeps it from a dialog's
            // default button, while without a chosen line the key goes on.
            if (enter && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
                if (QListWidgetItem *item = ChosenLine(m_list)) {
                    m_choice.activate(item);
                    return true;
                }
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void choiceMayHaveChanged()
    {
        QListWidgetItem *item = ChosenLine(m_list);
        if (!item)
            return;
        const QPersistentModelIndex index(m_list->indexFromItem(item));
        // Both signals fire for one change: whichever comes first with the line selected reports
        // it, and the other finds the same index and stops.
        if (index == m_reported)
            return;
        m_reported = index;
        m_choseSincePress = true;
        if (m_choice.choose)
            m_choice.choose(item);
    }

    void clicked(QListWidgetItem *item)
    {
        // The press of this click chose the line already: once is enough.
        const bool choseByThisClick = m_choseSincePress && m_list->indexFromItem(item) == m_reported;
        m_choseSincePress = false;
        if (item && item->isSelected() && !choseByThisClick && m_choice.choose)
            m_choice.choose(item);
    }

    QListWidget *m_list;
    QObject *m_listObject; // compared only
    QObject *m_viewport;   // compared only
    ListChoice m_choice;
    // Persistent, so it follows its row when lines are inserted or removed above it.
    QPersistentModelIndex m_reported;
    bool m_choseSincePress = false;
};

} // namespace

void FollowListChoice(QListWidget *list, ListChoice choice)
{
    new ChoiceFollower(list, std::move(choice));
}

QListWidgetItem *ChosenLine(const QListWidget *list)
{
    QListWidgetItem *item = list->currentItem();
    return item && item->isSelected() ? item : nullptr;
}

} // namespace zolvi
