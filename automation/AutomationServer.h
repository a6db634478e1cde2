#pragma once
// The editor's automation server: "Zolvi.Edytor" on the session bus, object "/Edytor", interface
// "Zolvi.IEdytor", generated from IEdytor.def; and the same server for clients inside the
// editor's own process (plug-ins), called directly on the UI thread.
//
// Objects: CreateInstance on /Edytor answers a new path /Edytor/<n>, whose Release ends it; a
// client leaving the bus has its objects released. Every member can be called on /Edytor and on
// any live object. A copy started by the bus (-Embedding) quits when the last object created by
// another process is released, unless the user has work in it or has used it: then it runs on as
// a copy the user started.
#include "automation/LocalServer.h"
#include "automation/ObjectModel.h"
#include "automation/StartMode.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QHash>
#include <QList>
#include <QObject>
#include <functional>
#include <memory>

class QDBusServiceWatcher;
class QTimer;

namespace zolvi::automation {

class AutomationServer : public QObject, public LocalServer
{
    Q_OBJECT
public:
    AutomationServer(ObjectModel &model, StartMode mode, QObject *parent = nullptr);
    ~AutomationServer() override;

    // The running server of this process, or nullptr.
    static AutomationServer *instance();

    // Serves the object on the connection and takes the name "Zolvi.Edytor"; false with `error`.
    bool publish(const QDBusConnection &bus, QString *error = nullptr);

    // LocalServer: the calls of clients inside this process.
    quint32 createObject() override;
    void releaseObject(quint32 id) override;
    QVariant invoke(const MemberInfo &member, QVariantList &args) override;

    StartMode mode() const { return m_mode; }
    int objectCount() const { return int(m_objects.size()); }
    int foreignObjectCount() const;

    // The closing question when objects still live; true when the program may end. Call it
    // before anything is freed. Without live objects nothing is asked.
    bool confirmClose();

    // The question's dialog (caption, text, answer Yes); a default asks with a warning box.
    void setQuestion(std::function<bool(const QString &, const QString &)> ask) { m_ask = std::move(ask); }
    // What ending the program means; default: leave the application's event loop.
    void setQuitHandler(std::function<void()> quit) { m_quit = std::move(quit); }

private:
    class BusObject;
    friend class BusObject;

    struct Object
    {
        QString owner; // unique bus name of the creating client; empty inside this process
    };

    // A member call from the bus: run now, or queued until the object model is ready.
    void callMember(const QDBusMessage &msg, const QDBusConnection &bus, const MemberInfo &member);
    void runMember(const QDBusMessage &msg, QDBusConnection bus, const MemberInfo &member);
    void runPending();
    quint32 addObject(const QString &owner);
    bool removeObject(quint32 id);
    void ownerLeft(const QString &owner);
    bool callerAllowed(const QDBusConnection &bus, const QString &sender);

    ObjectModel &m_model;
    StartMode m_mode;
    quint32 m_nextId = 1;
    QHash<quint32, Object> m_objects;
    QHash<QString, bool> m_allowedSenders;
    struct Pending
    {
        QDBusMessage msg;
        QString connection;
        const MemberInfo *member;
    };
    QList<Pending> m_pending;
    QTimer *m_pendingTimer = nullptr;
    std::unique_ptr<BusObject> m_busObject;
    QDBusServiceWatcher *m_watcher = nullptr;
    QString m_connectionName;
    std::function<bool(const QString &, const QString &)> m_ask;
    std::function<void()> m_quit;
};

// The whole start of the server for the editor's main(), after the application object exists
// and before the main window: registers the activation file (fatal only in the register mode),
// acts on -RegServer / -UnregServer and otherwise serves `model` on the session bus.
// Answers the exit code when the start mode ends the program, or -1 to go on.
int startAutomationServer(StartMode mode, ObjectModel &model);

} // namespace zolvi::automation
