#include "app/plugins/CommandDispatch.h"

#include "app/mainwindow/Actions.h"
#include "app/program/EventLog.h"
#include "app/program/PathMacros.h"
#include "app/plugins/PlugRec.h"
#include "platform/files/PathLayer.h"

#include <QAction>
#include <QFileInfo>
#include <QObject>
#include <QPointer>

namespace zolvi {

namespace {

// Menu items and windowed controls keep the action index in their help context; toolbar buttons
// look the action up by name at every click.
bool usesActionCache(const QObject *sender)
{
    if (isToolbarButton(sender))
        return false;
    return qobject_cast<const QAction *>(sender) || sender->isWidgetType();
}

void runAction(const CommandServices &services, QObject *senderObject, const QString &name)
{
    // An action may free the menu item or button that started it.
    const QPointer<QObject> sender = senderObject;
    TActionList *actions = services.actions;
    if (!actions)
        return;
    const bool cached = usesActionCache(sender);
    if (cached && helpContext(sender) >= 0) {
        actions->execute(helpContext(sender));
        return;
    }
    // The walk does not stop at a match; a name that no action has does nothing.
    for (int i = 0; i < actions->count(); ++i) {
        if (actions->at(i)->objectName() != name)
            continue;
        if (cached && sender)
            setHelpContext(sender, i);
        actions->execute(i);
    }
}

void runExec(const CommandServices &services, const QString &data)
{
    const QString path = FormatPath(data);
    if (!fileExists(path)) {
        if (services.showMessage)
            services.showMessage(QStringLiteral("Nie mogę znaleźć pliku: ") + path);
        return;
    }
    const QString native = nativePath(path);
    if (services.openWithDesktop)
        services.openWithDesktop(native, QFileInfo(native).absolutePath());
}

} // namespace

void RunMenuCommand(const CommandServices &services, QObject *sender)
{
    const PlugRec *rec = plugRec(sender);
    if (!rec)
        return;
    // Copies: the command may rebuild the menus and free the sender's record.
    const QString typ = rec->typ;
    const QString data = rec->data;
    LogEvent(QStringLiteral("Zolvi"), QStringLiteral("program"),
             QStringLiteral("RunIt:Type:") + typ + QStringLiteral(":Data:") + data, QStringLiteral("info"), 7);

    if (typ == QLatin1String("action")) {
        runAction(services, sender, data);
    } else if (typ == QLatin1String("script")) {
        if (services.runScriptFile)
            services.runScriptFile(FormatPath(data));
    } else if (typ == QLatin1String("dll")) {
        if (services.runPlugin)
            services.runPlugin(data);
    } else if (typ == QLatin1String("exec")) {
        runExec(services, data);
    }
}

} // namespace zolvi
