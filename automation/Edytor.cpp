/*
 * Implements the automation client object, which reaches the editor either through the LocalServer
 * set inside the editor's own process or over the D-Bus session bus. The constructor picks the
 * path once, storing a local object id or else the bus connection name and object path. Every call
 * then runs name, resolveCall, invoke; invoke converts the arguments to the declared types before
 * choosing a path. Over the bus the reply carries the inout values in order and then the retval,
 * which invokeOverBus copies back. The destructor releases the object by the path it was made on.
 */
#include "automation/Edytor.h"
#include "automation/BusText.h"
#include "automation/LocalServer.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDeadlineTimer>
#include <QThread>
#include <climits>

namespace zolvi::automation {

namespace {

// Process-wide and null outside the editor. The constructor, invoke and the destructor's queued
// release all read it, so clearing it makes later local calls throw instead of reaching the
// server.
LocalServer *g_localServer = nullptr;

// libdbus reads INT_MAX as "no timeout".
constexpr int kNoTimeout = INT_MAX;

// The bus error name and message are kept, so a server-side error reaches the caller under its own
// name.
AutomationError replyError(const QDBusMessage &reply)
{
    return AutomationError(reply.errorName(), reply.errorMessage());
}

// A type outside these cases maps to UnknownType, which no argument matches or converts to, so
// convertArguments refuses it.
QMetaType::Type metaTypeOf(Type t)
{
    switch (t) {
    case Type::I4: return QMetaType::Int;
    case Type::BSTR: return QMetaType::QString;
    case Type::R8: return QMetaType::Double;
    }
    return QMetaType::UnknownType;
}

// The argument conversion of a late-bound call: each value to its declared type, or a refusal.
void convertArguments(const MemberInfo &m, QVariantList &args)
{
    // The count must match exactly: a member with 2 parameters called with 3 values is refused
    // with "expected 2 arguments, got 3".
    if (args.size() != m.argCount())
        throw AutomationError(QString::fromLatin1(kErrorTypeMismatch),
                              QStringLiteral("%1: expected %2 arguments, got %3")
                                  .arg(QLatin1String(m.name)).arg(m.argCount()).arg(args.size()));
    // Entries are replaced one by one, so on a refusal the earlier arguments are already
    // converted.
    for (int k = 0; k < args.size(); ++k) {
        const QMetaType want(metaTypeOf(m.params[k].type));
        QVariant v = args.at(k);
        if (v.metaType() == want)
            continue;
        // A late-bound true is the automation world's -1.
        if (v.typeId() == QMetaType::Bool && want.id() == QMetaType::Int)
            v = v.toBool() ? -1 : 0;
        bool ok = v.metaType() == want || (v.canConvert(want) && v.convert(want));
        // The check reads the original argument, because v already holds the converted value: " 42
        // " passes after trimming, while "4x" is refused.
        if (ok && want.id() == QMetaType::Int && args.at(k).typeId() == QMetaType::QString) {
            // "abc" converts to 0 silently; only a number written as text is one
            args.at(k).toString().trimmed().toInt(&ok);
        }
        if (!ok)
            throw AutomationError(QString::fromLatin1(kErrorTypeMismatch),
                                  QStringLiteral("Type mismatch: argument %1 (%2) of %3")
                                      .arg(k + 1).arg(QLatin1String(m.params[k].name), QLatin1String(m.name)));
        args[k] = v;
    }
}

// Calls inside the editor's process run on the user-interface thread only. Another thread (one a
// plug-in started) is refused at once: the user-interface thread may be waiting for that thread inside
// the plug-in's routine, and a call handed over to it would wait for ever.
bool onUiThread()
{
    // With no application object, every thread counts as the user-interface thread.
    const QCoreApplication *app = QCoreApplication::instance();
    return !app || QThread::currentThread() == app->thread();
}

void refuseOtherThread(const char *what)
{
    if (!onUiThread())
        throw AutomationError(QString::fromLatin1(kErrorUnexpected),
                              QStringLiteral("%1: wywołanie z innego wątku niż wątek, w którym program wywołał "
                                             "wtyczkę, jest odrzucane")
                                  .arg(QLatin1String(what)));
}

QVariant invokeLocal(LocalServer *server, const MemberInfo &m, QVariantList &args)
{
    // The refusal comes before any copying or server call, so nothing runs.
    refuseOtherThread(m.name);
    // The editor keeps no text of the caller's memory: a text literal of a library that is unloaded
    // later would leave it reading memory that is gone.
    for (QVariant &v : args)
        if (v.typeId() == QMetaType::QString) {
            const QString s = v.toString();
            // The string is rebuilt from its characters, so it owns its own copy instead of
            // sharing the caller's data.
            v = QString(s.constData(), s.size());
        }
    return server->invoke(m, args);
}

} // namespace

void setLocalServer(LocalServer *server)
{
    g_localServer = server;
}

LocalServer *localServer()
{
    return g_localServer;
}

// The comparison ignores case, so "zolvi.edytor" is accepted.
Edytor::Edytor(const QString &progId, ClientOptions options)
{
    if (progId.compare(QLatin1String(kProgId), Qt::CaseInsensitive) != 0)
        throw AutomationError(QString::fromLatin1(kErrorUnexpected),
                              QStringLiteral("Nieznany obiekt automatyzacji: %1").arg(progId));
    // The local path opens no bus connection, so m_path and m_connectionName stay empty.
    if (g_localServer && !options.forceBus) {
        refuseOtherThread("CreateInstance");
        m_local = true;
        m_localId = g_localServer->createObject();
        return;
    }
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        throw AutomationError(QString::fromLatin1(kErrorUnexpected),
                              QStringLiteral("Brak połączenia z magistralą sesji D-Bus: %1")
                                  .arg(bus.lastError().message()));
    m_connectionName = bus.name();
    // A value of 0 or below becomes INT_MAX.
    m_replyTimeout = options.replyTimeoutMs > 0 ? options.replyTimeoutMs : kNoTimeout;
    allowLargeMessages(bus);
    const QString service = QString::fromLatin1(kServiceName);
    // With auto-start, the CreateInstance call itself may launch the editor. Without it, the name
    // is polled every 50 ms until the deadline; waitForNameMs 0 makes one check, then throws if
    // the name is absent.
    if (!options.autoStart) {
        const QDeadlineTimer deadline(options.waitForNameMs);
        while (!bus.interface()->isServiceRegistered(service).value()) {
            if (deadline.hasExpired())
                throw AutomationError(QString::fromLatin1(kErrorUnexpected),
                                      QStringLiteral("Program Zolvi nie odpowiada na magistrali sesji (%1).")
                                          .arg(service));
            // The poll blocks the calling thread.
            QThread::msleep(50);
        }
    }
    QDBusMessage msg = QDBusMessage::createMethodCall(service, QString::fromLatin1(kObjectPath),
                                                      QString::fromLatin1(kInterfaceName),
                                                      QStringLiteral("CreateInstance"));
    msg.setAutoStartService(options.autoStart);
    // QDBus::Block waits for the reply without processing events.
    const QDBusMessage reply = bus.call(msg, QDBus::Block, m_replyTimeout);
    if (reply.type() == QDBusMessage::ErrorMessage)
        throw replyError(reply);
    if (reply.arguments().isEmpty())
        throw AutomationError(QString::fromLatin1(kErrorUnexpected), QStringLiteral("CreateInstance: empty reply"));
    // The first reply argument is the object path, used by every later call and by Release.
    m_path = reply.arguments().first().value<QDBusObjectPath>().path();
}

Edytor::~Edytor()
{
    if (m_local) {
        // The release is queued to the application object's thread; g_localServer is checked again
        // when it runs, since the server may be gone by then.
        if (!onUiThread()) { // released where it was made
            QMetaObject::invokeMethod(QCoreApplication::instance(), [id = m_localId] {
                if (g_localServer)
                    g_localServer->releaseObject(id);
            }, Qt::QueuedConnection);
            return;
        }
        if (g_localServer)
            g_localServer->releaseObject(m_localId);
        return;
    }
    // The connection is found by the name saved at construction. The Release reply is not
    // examined, so the destructor never throws from it.
    QDBusConnection bus(m_connectionName);
    if (m_path.isEmpty() || !bus.isConnected())
        return;
    QDBusMessage msg = QDBusMessage::createMethodCall(QString::fromLatin1(kServiceName), m_path,
                                                      QString::fromLatin1(kInterfaceName),
                                                      QStringLiteral("Release"));
    // Auto-start is off so that releasing an object never launches the editor.
    msg.setAutoStartService(false);
    bus.call(msg, QDBus::Block, m_replyTimeout);
}

QVariant Edytor::call(const QString &name, QVariantList &args)
{
    // An unresolved name is reported under the standard D-Bus UnknownMethod error name.
    const MemberInfo *m = resolveCall(name, int(args.size()));
    if (!m)
        throw AutomationError(QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"),
                              QStringLiteral("Unknown name: %1").arg(name));
    return invoke(*m, args);
}

QVariant Edytor::call(const QString &name, const QVariantList &args)
{
    // Inout values are written back into the copy only, and then dropped.
    QVariantList copy = args;
    return call(name, copy);
}

QVariant Edytor::invoke(const MemberInfo &member, QVariantList &args)
{
    // Conversion comes before either path, so a mismatch is refused before any call is sent.
    convertArguments(member, args);
    if (m_local) {
        if (!g_localServer)
            throw AutomationError(QString::fromLatin1(kErrorUnexpected), QStringLiteral("Serwer automatyzacji zakończył pracę."));
        return invokeLocal(g_localServer, member, args);
    }
    return invokeOverBus(member, args);
}

QVariant Edytor::invokeOverBus(const MemberInfo &member, QVariantList &args)
{
    QDBusMessage msg = QDBusMessage::createMethodCall(QString::fromLatin1(kServiceName), m_path,
                                                      QString::fromLatin1(kInterfaceName),
                                                      QString::fromLatin1(member.dbusName));
    refuseUnsendableText(args);
    msg.setArguments(args);
    msg.setAutoStartService(false);
    const QDBusMessage reply = QDBusConnection(m_connectionName).call(msg, QDBus::Block, m_replyTimeout);
    if (reply.type() == QDBusMessage::ErrorMessage)
        throw replyError(reply);
    // For a member with in a, inout b, inout c and a retval, the reply [b', c', r] sets args[1] =
    // b' and args[2] = c' and answers r. A shorter reply leaves the remaining arguments untouched
    // and gives an invalid retval.
    const QVariantList out = reply.arguments();
    int next = 0;
    for (int k = 0; k < member.argCount(); ++k) {
        if (member.params[k].dir == Dir::InOut && next < out.size())
            args[k] = out.at(next++);
    }
    return member.hasRetVal() && next < out.size() ? out.at(next) : QVariant();
}

#include "IEdytorClientMethods.inc"

} // namespace zolvi::automation
