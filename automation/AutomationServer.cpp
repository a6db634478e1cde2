/*
 * Serves the editor's object model on the session bus, and also to clients inside this process
 * through LocalServer. BusObject receives each method call on /Edytor and its subpaths. It checks
 * the interface, the caller's user and the object path, handles CreateInstance and Release itself,
 * verifies the member's signature and passes the rest to callMember. Member calls run at once when
 * nothing is queued and the model is ready. Otherwise they wait in m_pending with delayed replies
 * until a 50 ms timer finds the model ready. Objects live in m_objects by id, with their owner's
 * bus name. One service watcher serves both the caller-permission cache and the release of a
 * departed client's objects.
 */
#include "automation/AutomationServer.h"
#include "automation/AutomationError.h"
#include "automation/BusText.h"
#include "automation/Dispatcher.h"
#include "automation/ServiceFile.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusServiceWatcher>
#include <QDBusVirtualObject>
#include <QMessageBox>
#include <QTimer>
#include <unistd.h>

namespace zolvi::automation {

namespace {

// Set by the latest constructor and cleared by a destructor only while it still points at that
// instance.
AutomationServer *g_server = nullptr;

// Ids are appended to this prefix. handleMessage strips it again to get the id back.
const QString kPathPrefix = QString::fromLatin1(kObjectPath) + u'/';

QString objectPath(quint32 id)
{
    return kPathPrefix + QString::number(id);
}

// No is the default button, so pressing Enter does not confirm closing. Plain text keeps the
// message from being read as rich text.
bool askWithMessageBox(const QString &caption, const QString &text)
{
    QMessageBox box(QMessageBox::Warning, caption, text, QMessageBox::Yes | QMessageBox::No);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

} // namespace

// The D-Bus side: every message to /Edytor and below.
class AutomationServer::BusObject : public QDBusVirtualObject
{
public:
    explicit BusObject(AutomationServer &server) : m_server(server) {}

    QString introspect(const QString &) const override { return introspectionXml(); }

    // Returning false leaves the message unanswered here; true means a reply, possibly an error,
    // has been sent. A call with an empty interface is accepted, and only calls naming another
    // interface are declined.
    bool handleMessage(const QDBusMessage &msg, const QDBusConnection &bus) override
    {
        if (msg.type() != QDBusMessage::MethodCallMessage)
            return false;
        QDBusConnection conn(bus);
        const QString iface = msg.interface();
        if (!iface.isEmpty() && iface != QLatin1String(kInterfaceName))
            return false;
        // The caller check comes before the path check, so a refused caller gets AccessDenied
        // whether or not the path exists.
        if (!m_server.callerAllowed(conn, msg.service())) {
            reply(conn, msg.createErrorReply(QDBusError::AccessDenied, QStringLiteral("Access denied")));
            return true;
        }
        const QString path = msg.path();
        quint32 id = 0;
        // For the root path, id stays 0; ids start at 1, so 0 never names an object. Example:
        // "/Edytor/7" gives mid "7", toUInt 7, which must be a key of m_objects. "/Edytor/x" or an
        // id already released answers UnknownObject.
        if (path != QLatin1String(kObjectPath)) {
            bool ok = path.startsWith(kPathPrefix);
            id = ok ? path.mid(kPathPrefix.size()).toUInt(&ok) : 0;
            if (!ok || !m_server.m_objects.contains(id)) {
                reply(conn, msg.createErrorReply(QDBusError::UnknownObject,
                                                 QStringLiteral("No such object: %1").arg(path)));
                return true;
            }
        }
        const QString name = msg.member();
        // Member names are matched case-insensitively. CreateInstance works on the root and on any
        // live object, and the new object belongs to the caller's unique name.
        if (name.compare(QLatin1String("CreateInstance"), Qt::CaseInsensitive) == 0) {
            const quint32 newId = m_server.addObject(msg.service());
            reply(conn, msg.createReply(QVariant::fromValue(QDBusObjectPath(objectPath(newId)))));
            return true;
        }
        if (name.compare(QLatin1String("Release"), Qt::CaseInsensitive) == 0) {
            // The root path has id 0 and cannot be released.
            if (id == 0) {
                reply(conn, msg.createErrorReply(QDBusError::InvalidArgs,
                                                 QStringLiteral("Not an object of CreateInstance: %1").arg(path)));
                return true;
            }
            // Only the connection that created an object may end it.
            if (m_server.m_objects.value(id).owner != msg.service()) {
                reply(conn, msg.createErrorReply(QDBusError::AccessDenied,
                                                 QStringLiteral("Not an object of this client: %1").arg(path)));
                return true;
            }
            // The reply is queued before removeObject, which may schedule the program's end when
            // this was the last foreign object.
            reply(conn, msg.createReply());
            m_server.removeObject(id);
            return true;
        }
        const MemberInfo *member = findDBusMember(name);
        if (!member) {
            reply(conn, msg.createErrorReply(QDBusError::UnknownMethod, QStringLiteral("Unknown member: %1").arg(name)));
            return true;
        }
        // The signature must match exactly. A member taking "is" called with "s" gets the
        // type-mismatch error naming both.
        if (msg.signature() != QLatin1String(member->inSignature)) {
            reply(conn, msg.createErrorReply(QString::fromLatin1(kErrorTypeMismatch),
                                             QStringLiteral("Type mismatch: %1 takes (%2), not (%3)")
                                                 .arg(QLatin1String(member->dbusName),
                                                      QLatin1String(member->inSignature), msg.signature())));
            return true;
        }
        m_server.callMember(msg, conn, *member);
        return true;
    }

private:
    static void reply(QDBusConnection &conn, const QDBusMessage &answer) { conn.send(answer); }

    AutomationServer &m_server;
};

// Registering as the local server lets in-process clients reach the same objects and model as bus
// clients.
AutomationServer::AutomationServer(ObjectModel &model, StartMode mode, QObject *parent)
    : QObject(parent), m_model(model), m_mode(mode), m_ask(askWithMessageBox),
      m_quit([] { QCoreApplication::exit(0); })
{
    g_server = this;
    setLocalServer(this);
}

// An empty m_connectionName means publish never registered the object, so there is nothing to
// unregister. UnregisterTree also drops the subpaths.
AutomationServer::~AutomationServer()
{
    if (!m_connectionName.isEmpty()) {
        QDBusConnection bus(m_connectionName);
        bus.unregisterObject(QString::fromLatin1(kObjectPath), QDBusConnection::UnregisterTree);
        bus.unregisterService(QString::fromLatin1(kServiceName));
    }
    if (localServer() == this)
        setLocalServer(nullptr);
    if (g_server == this)
        g_server = nullptr;
}

AutomationServer *AutomationServer::instance()
{
    return g_server;
}

// Steps run in order: connection, object, watcher, then the well-known name last. A name failure
// leaves the object registered, and m_connectionName lets the destructor undo it.
bool AutomationServer::publish(const QDBusConnection &bus, QString *error)
{
    QDBusConnection conn(bus);
    if (!conn.isConnected()) {
        if (error)
            *error = QStringLiteral("No session bus: %1").arg(conn.lastError().message());
        return false;
    }
    m_busObject = std::make_unique<BusObject>(*this);
    if (!conn.registerVirtualObject(QString::fromLatin1(kObjectPath), m_busObject.get(), QDBusConnection::SubPath)) {
        if (error)
            *error = QStringLiteral("Cannot register %1").arg(QLatin1String(kObjectPath));
        return false;
    }
    m_connectionName = conn.name();
    allowLargeMessages(conn);
    m_watcher = new QDBusServiceWatcher(this);
    m_watcher->setConnection(conn);
    m_watcher->setWatchMode(QDBusServiceWatcher::WatchForUnregistration);
    // ownerLeft runs whenever a watched unique name disappears from the bus.
    connect(m_watcher, &QDBusServiceWatcher::serviceUnregistered, this, &AutomationServer::ownerLeft);
    if (!conn.registerService(QString::fromLatin1(kServiceName))) {
        if (error)
            *error = QStringLiteral("Cannot own the name %1: %2")
                         .arg(QLatin1String(kServiceName), conn.lastError().message());
        return false;
    }
    return true;
}

// setDelayedReply keeps Qt from sending an automatic empty reply when handleMessage returns. The
// connection is stored by name and rebuilt in runPending.
void AutomationServer::callMember(const QDBusMessage &msg, const QDBusConnection &bus, const MemberInfo &member)
{
    if (m_pending.isEmpty() && m_model.ready()) {
        runMember(msg, bus, member);
        return;
    }
    // Keep the order of the calls: everything waits behind the first one that waits.
    msg.setDelayedReply(true);
    m_pending.append(Pending{msg, bus.name(), &member});
    if (!m_pendingTimer) {
        m_pendingTimer = new QTimer(this);
        m_pendingTimer->setInterval(50);
        connect(m_pendingTimer, &QTimer::timeout, this, &AutomationServer::runPending);
    }
    // Every queued call restarts the 50 ms interval.
    m_pendingTimer->start();
}

// Once the model is ready, the whole queue is drained in arrival order in one pass, without
// checking readiness again between calls.
void AutomationServer::runPending()
{
    if (!m_model.ready())
        return;
    m_pendingTimer->stop();
    while (!m_pending.isEmpty()) {
        const Pending p = m_pending.takeFirst();
        runMember(p.msg, QDBusConnection(p.connection), *p.member);
    }
}

// dispatch may change `args` in place. The reply holds the in-out arguments in parameter order,
// then the return value. Example: (in i, inout s) with a return gives [s', result]. A text holding
// NUL makes refuseUnsendableText throw, so the client gets an error reply instead of a cut text.
void AutomationServer::runMember(const QDBusMessage &msg, QDBusConnection bus, const MemberInfo &member)
{
    QVariantList args = msg.arguments();
    try {
        const QVariant result = dispatch(m_model, member, args);
        QVariantList out;
        for (int k = 0; k < member.argCount(); ++k) {
            if (member.params[k].dir == Dir::InOut)
                out << args.at(k);
        }
        if (member.hasRetVal())
            out << result;
        refuseUnsendableText(out);
        bus.send(msg.createReply(out));
    } catch (const AutomationError &e) {
        bus.send(msg.createErrorReply(e.name(), e.message()));
    }
}

quint32 AutomationServer::addObject(const QString &owner)
{
    // Ids only grow, so an id released earlier is not handed out again by the next calls.
    const quint32 id = m_nextId++;
    m_objects.insert(id, Object{owner});
    // In-process objects have an empty owner and are not watched.
    if (!owner.isEmpty() && m_watcher && !m_watcher->watchedServices().contains(owner))
        m_watcher->addWatchedService(owner);
    return id;
}

// Returns false for an id not held, such as one already released.
bool AutomationServer::removeObject(quint32 id)
{
    const auto it = m_objects.constFind(id);
    if (it == m_objects.constEnd())
        return false;
    const bool foreign = !it->owner.isEmpty();
    m_objects.erase(it);
    // A copy started by the bus serves its clients only: it ends with their last object, unless the
    // user has work in it or has used it; it then goes on as a copy the user started.
    if (foreign && m_mode == StartMode::Automation && foreignObjectCount() == 0) {
        // The quit is deferred to the event loop, so it runs after the current message handling
        // has returned.
        if (m_model.userKeepsCopy())
            m_mode = StartMode::Normal;
        else
            QTimer::singleShot(0, this, [this] { m_quit(); });
    }
    return true;
}

// The cached permission verdict is forgotten. Ids are collected first because removeObject erases
// from m_objects, which would break iteration over it.
void AutomationServer::ownerLeft(const QString &owner)
{
    m_allowedSenders.remove(owner);
    if (m_watcher)
        m_watcher->removeWatchedService(owner);
    QList<quint32> ids;
    for (auto it = m_objects.cbegin(); it != m_objects.cend(); ++it) {
        if (it->owner == owner)
            ids << it.key();
    }
    for (quint32 id : ids)
        removeObject(id);
}

// Counts only objects created over the bus, which are those with a non-empty owner.
int AutomationServer::foreignObjectCount() const
{
    int n = 0;
    for (const Object &o : m_objects)
        n += o.owner.isEmpty() ? 0 : 1;
    return n;
}

// The verdict is cached per sender. The first call asks the bus for the sender's user id, and only
// this process's own user is allowed; a failed lookup refuses. The sender is watched so its entry
// is dropped when it leaves.
bool AutomationServer::callerAllowed(const QDBusConnection &bus, const QString &sender)
{
    const auto it = m_allowedSenders.constFind(sender);
    if (it != m_allowedSenders.constEnd())
        return *it;
    const QDBusReply<uint> uid = bus.interface()->serviceUid(sender);
    const bool allowed = uid.isValid() && uid.value() == uint(::getuid());
    m_allowedSenders.insert(sender, allowed);
    if (m_watcher && !m_watcher->watchedServices().contains(sender))
        m_watcher->addWatchedService(sender);
    return allowed;
}

// An empty owner means the object neither keeps a bus-started copy alive nor ends it on release.
quint32 AutomationServer::createObject()
{
    return addObject(QString());
}

void AutomationServer::releaseObject(quint32 id)
{
    removeObject(id);
}

// In-process calls go straight to dispatch, with no queue and no NUL check; an AutomationError
// reaches the caller.
QVariant AutomationServer::invoke(const MemberInfo &member, QVariantList &args)
{
    return dispatch(m_model, member, args);
}

// Both in-process and bus objects count.
bool AutomationServer::confirmClose()
{
    if (m_objects.isEmpty())
        return true;
    return m_ask(QStringLiteral("COM Server Warning"),
                 QStringLiteral("There are still active COM objects in this application.  One or more clients may "
                                "have references to these objects, so manually closing this application may cause "
                                "those client application(s) to fail.\r\n\r\nAre you sure you want to close this "
                                "application?"));
}

// UnregServer answers 0 after removing the file. RegServer answers 1 when writing fails, else 0.
// Any other mode answers -1 even when writing or publishing failed, with only a warning. The
// server is a child of the application object.
int startAutomationServer(StartMode mode, ObjectModel &model)
{
    if (mode == StartMode::UnregServer) {
        removeServiceFile();
        return 0;
    }
    QString error;
    if (!writeServiceFile(QCoreApplication::applicationFilePath(), &error)) {
        if (mode == StartMode::RegServer) {
            qCritical("%s", qPrintable(error));
            return 1;
        }
        qWarning("%s", qPrintable(error));
    }
    if (mode == StartMode::RegServer)
        return 0;
    auto *server = new AutomationServer(model, mode, QCoreApplication::instance());
    if (!server->publish(QDBusConnection::sessionBus(), &error))
        qWarning("%s", qPrintable(error));
    return -1;
}

} // namespace zolvi::automation
