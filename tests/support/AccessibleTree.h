#pragma once
// What a screen reader finds in a window: every visible control that can take the focus, with the
// name the accessibility tree gives it. A list, tree, table, combo box or editor counts as one
// control (its rows are its content, not controls of their own).
#include <QAccessible>
#include <QMap>
#include <QStringList>
#include <QWidget>

namespace zolvi::test {

struct AccessibleControl
{
    QString name;     // the accessible name, "&" markers already stripped by Qt
    QString describe; // role number and object name, to find it in a failure
};

inline void collectAccessible(QAccessibleInterface *node, QList<AccessibleControl> &out, int depth = 0)
{
    if (!node || !node->isValid() || depth > 64)
        return;
    const QAccessible::State state = node->state();
    if (state.invisible || state.offscreen)
        return;
    const QAccessible::Role role = node->role();
    const bool whole = role == QAccessible::List || role == QAccessible::Table || role == QAccessible::Tree
                       || role == QAccessible::ComboBox || role == QAccessible::EditableText
                       || role == QAccessible::Document;
    if (state.focusable) {
        QObject *object = node->object();
        out.append({node->text(QAccessible::Name).trimmed(),
                    QStringLiteral("role %1 %2").arg(int(role)).arg(object ? object->objectName() : QString())});
    }
    if (whole)
        return;
    for (int i = 0; i < node->childCount(); ++i)
        collectAccessible(node->child(i), out, depth + 1);
}

inline QList<AccessibleControl> AccessibleControls(QWidget *window)
{
    QList<AccessibleControl> out;
    collectAccessible(QAccessible::queryAccessibleInterface(window), out);
    return out;
}

// The faults a screen-reader user meets in a shown window: controls without a name, and names
// that two controls share. Empty when there is none.
inline QStringList AccessibilityFaults(QWidget *window)
{
    QStringList faults;
    QMap<QString, QString> seen;
    for (const AccessibleControl &c : AccessibleControls(window)) {
        if (c.name.isEmpty()) {
            faults.append(QStringLiteral("no name: ") + c.describe);
            continue;
        }
        const QString key = c.name.toCaseFolded();
        if (seen.contains(key))
            faults.append(QStringLiteral("same name \"%1\": %2 and %3").arg(c.name, seen.value(key), c.describe));
        else
            seen.insert(key, c.describe);
    }
    return faults;
}

} // namespace zolvi::test
