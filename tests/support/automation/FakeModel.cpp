/*
 * Implements the fake document and program members that do more than record a name, and a server
 * run on a thread of its own. FakeProgram reads its FakeModel's registered list, so
 * registerFunction decides which names SpecialInteger and SpecialString answer. ThreadedServer
 * reaches its context object and server only through blocking queued calls, so every step runs on
 * the worker thread while the caller waits.
 */
#include "support/automation/FakeModel.h"

#include "platform/errors/Errors.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QMetaObject>

namespace zolvi::test {

int FakeDocument::Close()
{
    note("Close");
    if (closeResult == 99)
        throw listIndexError(99);
    return closeResult;
}

void FakeDocument::SetSelectedText(const QString &t)
{
    note("SetSelectedText");
    // Replaces the span [selStart, selEnd) with t and leaves the selection over the new text: with
    // "abcdef", selStart 1, selEnd 3 and t "XYZW", text becomes "aXYZWdef" and selEnd 5.
    text.replace(selStart, selEnd - selStart, t);
    selEnd = selStart + int(t.size());
    isModified = true;
}

int FakeModel::registerFunction(const QString &, const QString &, const QString &func, const QString &)
{
    if (registered.contains(func))
        return 1;
    registered << func;
    return 0;
}

int FakeModel::removeFunction(const QString &name, const QString &type)
{
    if (type != QLatin1String("string") && type != QLatin1String("integer"))
        return -3;
    return registered.removeOne(name) ? 0 : -2;
}

bool FakeProgram::SpecialInteger(const QString &funcName, const QString &text, int &value)
{
    if (m_model.registered.contains(funcName)) {
        value *= 2;
        return true;
    }
    // The text comparison ignores case, so "Application_Handle" also answers 4242, but funcName
    // must be exactly "$".
    if (funcName == QLatin1String("$") && text.toLower() == QLatin1String("application_handle")) {
        value = 4242;
        return true;
    }
    return false;
}

bool FakeProgram::SpecialString(const QString &funcName, const QString &, QString &value)
{
    // "$" never answers here, even when registered; a registered name gets "!" appended to
    // whatever value already holds.
    if (funcName == QLatin1String("$") || !m_model.registered.contains(funcName))
        return false;
    value += u'!';
    return true;
}

void FakeProgram::ExecuteScript(const QString &from, const QString &lang, const QString &source)
{
    ran << QStringLiteral("ExecuteScript:") + from + u':' + lang + u':' + source;
}

int FakeProgram::SetHintText(const QString &format, const QString &text)
{
    ran << QStringLiteral("SetHintText:") + format + u':' + text;
    return format.toUpper() == QLatin1String("TEXT") ? 0 : -1;
}

bool FakeProgram::ExecuteAction(const QString &name)
{
    // Matching ignores case, but ran records the name as stored, so ExecuteAction("plik_zapisz")
    // records "ExecuteAction:Plik_Zapisz".
    for (const QString &a : std::as_const(actions)) {
        if (a.compare(name, Qt::CaseInsensitive) == 0) {
            ran << QStringLiteral("ExecuteAction:") + a;
            return true;
        }
    }
    return false;
}

void FakeProgram::BringToFront()
{
    ++m_model.broughtToFront;
}

void FakeProgram::LogEvent(const QString &source, const QString &sourceType, const QString &msg,
                           const QString &msgType, int priority)
{
    ran << QStringLiteral("LogEvent:%1:%2:%3:%4:%5").arg(source, sourceType, msg, msgType).arg(priority);
}

ThreadedServer::ThreadedServer(automation::ObjectModel &model, automation::StartMode mode)
{
    ensureApplication();
    m_thread.start();
    m_context = new QObject;
    m_context->moveToThread(&m_thread);
    // BlockingQueuedConnection makes the constructor wait until the server is published, so the
    // lambda's by-reference captures of model and mode stay valid.
    QMetaObject::invokeMethod(
        m_context,
        [&] {
            static int serial = 0;
            const QString name = QStringLiteral("test-server-%1").arg(++serial);
            QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, name);
            m_server = new automation::AutomationServer(model, mode);
            m_server->setQuitHandler([this] { ++quits; });
            QString error;
            if (!m_server->publish(bus, &error))
                qFatal("server: %s", qPrintable(error));
            // Calls in this process go over the bus in these tests.
            automation::setLocalServer(nullptr);
        },
        Qt::BlockingQueuedConnection);
}

ThreadedServer::~ThreadedServer()
{
    // Deletion is queued to the worker thread and waited for before quit, since a blocking queued
    // call to a thread whose event loop has stopped would never return.
    QMetaObject::invokeMethod(
        m_context,
        [&] {
            delete m_server;
            delete m_context;
        },
        Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
}

void ThreadedServer::run(const std::function<void(automation::AutomationServer &)> &fn)
{
    // The caller blocks until fn has run, so fn may capture locals by reference, as objectCount
    // does with n.
    QMetaObject::invokeMethod(m_context, [&] { fn(*m_server); }, Qt::BlockingQueuedConnection);
}

int ThreadedServer::objectCount()
{
    int n = 0;
    run([&](automation::AutomationServer &s) { n = s.objectCount(); });
    return n;
}

void ensureApplication()
{
    static int argc = 1;
    static char name[] = "zolvi-test";
    static char *argv[] = {name, nullptr};
    // argc and argv are static because the application object keeps using them for its whole life.
    if (!QCoreApplication::instance())
        new QCoreApplication(argc, argv);
}

} // namespace zolvi::test
