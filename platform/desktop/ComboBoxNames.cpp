/*
 * Replaces Qt's accessibility interface for combo boxes with one that reports the current text as
 * the value, exposes the list and an editable box's line edit as children, and toggles the popup.
 * The factory stays installed while any ComboBoxNames lives. One built with a window limits the
 * factory to that window's boxes; one built with null applies it everywhere and is counted in
 * g_everywhere. nameWindowsComboBoxes discards interfaces made earlier, so the next query goes
 * through the factory.
 */
#include "platform/desktop/ComboBoxNames.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLineEdit>
#include <QList>

namespace zolvi {

namespace {

// Each copy of this code (the program's, a library's) keeps its own.
int g_everywhere = 0;
// Holds one entry per live ComboBoxNames built with a window; the same window may appear more than
// once.
QList<const QWidget *> g_windows;

class AccessibleComboBox : public QAccessibleWidget
{
public:
    explicit AccessibleComboBox(QComboBox *box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

    QComboBox *box() const { return static_cast<QComboBox *>(widget()); }

    // Value gives the current text.
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return box()->currentText();
        return QAccessibleWidget::text(t); // Name: the name given to it, else its label's text
    }

    // The list that drops down, then an editable box's line edit.
    int childCount() const override { return box()->lineEdit() ? 2 : 1; }

    // The line edit gets the box's name as its accessible name when it has none, so it is
    // announced under the box's name.
    QAccessibleInterface *child(int index) const override
    {
        if (index == 0)
            return QAccessible::queryAccessibleInterface(box()->view());
        QLineEdit *edit = box()->lineEdit();
        if (index != 1 || !edit)
            return nullptr;
        if (edit->accessibleName().isEmpty())
            edit->setAccessibleName(text(QAccessible::Name));
        return QAccessible::queryAccessibleInterface(edit);
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (!child)
            return -1;
        if (child->object() == box()->view())
            return 0;
        return box()->lineEdit() && child->object() == box()->lineEdit() ? 1 : -1;
    }

    // Expanded and collapsed follow whether the popup list is visible.
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        s.expanded = box()->view()->isVisible();
        s.collapsed = !s.expanded;
        s.editable = box()->isEditable();
        s.hasPopup = true;
        return s;
    }

    QStringList actionNames() const override
    {
        return QStringList{showMenuAction()} + QAccessibleWidget::actionNames();
    }

    // Both show-menu and press toggle the popup.
    void doAction(const QString &actionName) override
    {
        if (actionName == showMenuAction() || actionName == pressAction())
            box()->view()->isVisible() ? box()->hidePopup() : box()->showPopup();
        else
            QAccessibleWidget::doAction(actionName);
    }
};

// Returning null leaves the object to Qt's other factories.
QAccessibleInterface *comboBoxFactory(const QString &className, QObject *object)
{
    if (className != QLatin1String("QComboBox") || !object || !object->isWidgetType())
        return nullptr;
    auto *box = static_cast<QComboBox *>(object);
    if (g_everywhere == 0 && !g_windows.contains(box->window()))
        return nullptr;
    return new AccessibleComboBox(box);
}

} // namespace

ComboBoxNames::ComboBoxNames(const QWidget *window) : m_window(window)
{
    if (m_window)
        g_windows.append(m_window);
    else
        ++g_everywhere;
    QAccessible::installFactory(comboBoxFactory);
}

ComboBoxNames::~ComboBoxNames()
{
    if (m_window)
        g_windows.removeOne(m_window);
    else
        --g_everywhere;
    // The factory is removed only when no window entry and no everywhere count remains.
    if (g_everywhere == 0 && g_windows.isEmpty())
        QAccessible::removeFactory(comboBoxFactory);
}

void ComboBoxNames::nameWindowsComboBoxes()
{
    if (!m_window)
        return;
    for (QComboBox *box : m_window->findChildren<QComboBox *>()) {
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(box);
        if (iface && !dynamic_cast<AccessibleComboBox *>(iface))
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface)); // asked again, it is ours
    }
}

// Returns an empty string when the box has no accessibility interface.
QString ComboBoxName(const QComboBox *box)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(const_cast<QComboBox *>(box));
    return iface ? iface->text(QAccessible::Name) : QString();
}

} // namespace zolvi
