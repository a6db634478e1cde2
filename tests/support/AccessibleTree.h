#pragma once
// Walks the accessibility tree of a window as a screen reader sees it and reports the controls it cannot
// name: a focusable control without a name, and two controls of one window under the same name.
//
//     EXPECT_EQ(test::UnnamedControls(window), QStringList());
//     EXPECT_EQ(test::SameNamedControls(window), QStringList());
//
//     EXPECT_EQ(test::LabelsWithoutMnemonic(window), QStringList());
//     EXPECT_EQ(test::SameMnemonics(window), QStringList());
//
//     EXPECT_EQ(test::UnreadableNames(window), QStringList());
//
// A combo box whose name is only its value counts as unnamed; an editable one's line edit is a control of
// its own. Only what the window shows counts (a hidden page or tab is left out with everything on it; the window
// itself need not be on screen); the items of a list, tree or menu are the view's content, not controls
// of the window.
#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAccessibleInterface>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <algorithm>
#include <functional>

namespace zolvi::test {

// One control as the walk meets it.
struct AccessibleControl
{
    QString name;  // what a screen reader announces (a tab bar: its current tab)
    QString path;  // object names from the window down, for the report
    QWidget *widget = nullptr;
    QAccessible::Role role = QAccessible::NoRole;
    bool focusable = false; // takes the keyboard focus (and is enabled)
};

namespace accessible_detail {

inline QString pathOf(const QWidget *w, const QWidget *window)
{
    QStringList parts;
    for (const QObject *o = w; o && o != window; o = o->parent()) {
        QString part = o->objectName();
        if (part.isEmpty())
            part = QString::fromLatin1(o->metaObject()->className());
        parts.prepend(part);
    }
    return parts.join(QLatin1Char('/'));
}

// Roles a user acts on even when the widget takes no keyboard focus (a toolbar's buttons).
inline bool isActingRole(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::PushButton:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::SpinBox:
    case QAccessible::Slider:
    case QAccessible::List:
    case QAccessible::Tree:
    case QAccessible::Table:
    case QAccessible::PageTabList:
        return true;
    default:
        return false;
    }
}

inline void walk(QAccessibleInterface *iface, const QWidget *window, QList<AccessibleControl> &out, int depth)
{
    if (!iface || !iface->isValid() || depth > 64)
        return;
    const QAccessible::State state = iface->state();
    auto *widget = qobject_cast<QWidget *>(iface->object());
    // Items of views and menus carry no widget of their own (or a view's): they are content. The line
    // edit of a spin box is read as part of it; an editable combo box's is a control of its own.
    const bool ownWidget = widget && QAccessible::queryAccessibleInterface(widget) == iface;
    if (ownWidget && qobject_cast<QLineEdit *>(widget) && qobject_cast<QAbstractSpinBox *>(widget->parent()))
        return;
    if (ownWidget && widget != window) {
        if (!widget->isVisibleTo(const_cast<QWidget *>(window)))
            return;
        const QAccessible::Role role = iface->role();
        const bool focusable = state.focusable && widget->focusPolicy() != Qt::NoFocus && widget->isEnabled();
        QString name = iface->text(QAccessible::Name).trimmed();
        // A combo box announced by its value alone has no name.
        if (role == QAccessible::ComboBox && name == iface->text(QAccessible::Value).trimmed()
            && widget->accessibleName().trimmed() != name)
            name.clear();
        if (focusable || isActingRole(role))
            out.append({name, pathOf(widget, window), widget, role, focusable});
    }
    if (!ownWidget && widget != nullptr && depth > 0)
        return;
    for (int i = 0; i < iface->childCount(); ++i)
        walk(iface->child(i), window, out, depth + 1);
}

} // namespace accessible_detail

// The controls of `window` (a top-level window or any widget), in the tree's order.
inline QList<AccessibleControl> AccessibleControls(QWidget *window)
{
    QList<AccessibleControl> out;
    accessible_detail::walk(QAccessible::queryAccessibleInterface(window), window, out, 0);
    return out;
}

// The paths of the focusable controls that have no name.
inline QStringList UnnamedControls(QWidget *window)
{
    QStringList missing;
    for (const AccessibleControl &c : AccessibleControls(window))
        if (c.focusable && c.name.isEmpty())
            missing << c.path;
    return missing;
}

// "name: path, path" for every name that more than one control of the window carries. A tab bar is left
// out: it is announced by its current tab, which is the caption of what the tab shows; so is an editable
// combo box's line edit, which carries the box's name.
inline QStringList SameNamedControls(QWidget *window)
{
    QMap<QString, QStringList> byName;
    for (const AccessibleControl &c : AccessibleControls(window))
        if (!c.name.isEmpty() && c.role != QAccessible::PageTabList && !qobject_cast<QComboBox *>(c.widget->parent()))
            byName[c.name] << c.path;
    QStringList twice;
    for (auto it = byName.cbegin(); it != byName.cend(); ++it)
        if (it.value().size() > 1)
            twice << it.key() + QStringLiteral(": ") + it.value().join(QStringLiteral(", "));
    return twice;
}

// The captions of the shown labels that name a field but give no key to reach it.
inline QStringList LabelsWithoutMnemonic(QWidget *window)
{
    QStringList missing;
    for (const QLabel *label : window->findChildren<QLabel *>())
        if (label->buddy() && label->isVisibleTo(window) && QKeySequence::mnemonic(label->text()).isEmpty())
            missing << label->text();
    return missing;
}

// "key: caption, caption" for every Alt key that more than one shown label, button or menu bar entry of
// the window takes.
inline QStringList SameMnemonics(QWidget *window)
{
    QMap<QString, QStringList> byKey;
    auto note = [&](const QString &caption) {
        const QKeySequence key = QKeySequence::mnemonic(caption);
        if (!key.isEmpty())
            byKey[key.toString()] << caption;
    };
    for (const QLabel *label : window->findChildren<QLabel *>())
        if (label->buddy() && label->isVisibleTo(window))
            note(label->text());
    for (const QAbstractButton *button : window->findChildren<QAbstractButton *>())
        if (button->isVisibleTo(window))
            note(button->text());
    for (const QMenuBar *bar : window->findChildren<QMenuBar *>())
        for (const QAction *entry : bar->actions())
            if (entry->isVisible())
                note(entry->text());
    QStringList twice;
    for (auto it = byKey.cbegin(); it != byKey.cend(); ++it)
        if (it.value().size() > 1)
            twice << it.key() + QStringLiteral(": ") + it.value().join(QStringLiteral(", "));
    return twice;
}

// One name a screen reader reads: of a control, or of what a control holds (a view's line or column, a
// combo box's choice).
struct SpokenName
{
    QString path;
    QString name;
    bool control = false;
};

// Every name a screen reader reads in `window`: its shown controls and what they hold, the column headers
// of views (also those hidden from sight, which a screen reader still reads), the first lines of each view
// and the choices of combo boxes.
inline QList<SpokenName> SpokenNames(QWidget *window)
{
    constexpr int kViewLines = 40;
    QList<SpokenName> names;
    const std::function<void(QAccessibleInterface *, const QString &, int, bool)> walk =
        [&](QAccessibleInterface *iface, const QString &path, int depth, bool choices) {
            if (!iface || !iface->isValid() || depth > 64)
                return;
            auto *widget = qobject_cast<QWidget *>(iface->object());
            const bool ownWidget = widget && QAccessible::queryAccessibleInterface(widget) == iface;
            // A combo box's list is read while hidden: its lines are the box's choices.
            if (ownWidget && widget != window && !choices && !widget->isVisibleTo(window))
                return;
            QString here = path;
            if (ownWidget && widget != window)
                here = accessible_detail::pathOf(widget, window);
            const QString name = iface->text(QAccessible::Name).trimmed();
            if (!name.isEmpty())
                names.append({here, name, ownWidget});
            const int count = iface->childCount();
            const bool view = iface->role() == QAccessible::Tree || iface->role() == QAccessible::Table
                              || iface->role() == QAccessible::List;
            for (int i = 0; i < count && (!view || i < kViewLines); ++i)
                walk(iface->child(i), here, depth + 1, iface->role() == QAccessible::ComboBox);
        };
    walk(QAccessible::queryAccessibleInterface(window), QString(), 0, false);
    return names;
}

// The names of SpokenNames that tell a Polish user nothing ("path: name"): a bare number, a control's name
// without a letter ("[*.?]"), and the toolkit's English names of windows, buttons and menu entries.
// `fromFiles` are names the user's files give (a tag scheme "5"), read as they are.
inline QStringList UnreadableNames(QWidget *window, const QStringList &fromFiles = {})
{
    static const QStringList english = {
        QStringLiteral("Stop"),    QStringLiteral("Offscreen"),        QStringLiteral("Back"),
        QStringLiteral("Forward"), QStringLiteral("Reload"),           QStringLiteral("Save page"),
        QStringLiteral("View page source"), QStringLiteral("Name"),    QStringLiteral("Cancel"),
    };
    QStringList unreadable;
    for (const SpokenName &n : SpokenNames(window)) {
        bool number = false;
        n.name.toLongLong(&number);
        const bool letters = std::any_of(n.name.cbegin(), n.name.cend(), [](QChar c) { return c.isLetter(); });
        if (fromFiles.contains(n.name))
            continue;
        if (number || (n.control && !letters) || english.contains(n.name))
            unreadable << n.path + QStringLiteral(": ") + n.name;
    }
    return unreadable;
}

} // namespace zolvi::test
