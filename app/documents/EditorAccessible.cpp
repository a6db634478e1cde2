#include "app/documents/EditorAccessible.h"

#include "app/documents/EditorControl.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QList>
#include <QPointer>

#include <utility>

namespace zolvi {

namespace {

// The editors that got a plain accessible.
QList<QPointer<QObject>> &plainEditors()
{
    static QList<QPointer<QObject>> editors;
    return editors;
}

QAccessibleInterface *plainEditorAccessible(const QString &className, QObject *object)
{
    if (QAccessible::isActive() || !object || !object->isWidgetType()
        || className != QLatin1String(EditorControl::staticMetaObject.className()))
        return nullptr;
    plainEditors().removeAll(nullptr);
    plainEditors().append(object);
    return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::EditableText);
}

class ClientWatch : public QAccessible::ActivationObserver
{
public:
    void accessibilityActiveChanged(bool active) override
    {
        if (!active)
            return;
        const QList<QPointer<QObject>> editors = std::exchange(plainEditors(), {});
        for (const QPointer<QObject> &editor : editors) {
            if (!editor)
                continue;
            // Cached since the editor got it; the next query makes the library's text accessible.
            if (QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(editor))
                QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
        }
    }
};

} // namespace

void usePlainEditorAccessible()
{
    static ClientWatch watch;
    static const bool installed = [] {
        QAccessible::installFactory(plainEditorAccessible);
        QAccessible::installActivationObserver(&watch);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace zolvi
