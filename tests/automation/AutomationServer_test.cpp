// The server over a real session bus (run under dbus-run-session), driven by the client library
// and by raw bus messages, with a fake object model behind it.
#include "support/automation/FakeModel.h"
#include "automation/Edytor.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QCoreApplication>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

#include <limits>

using namespace zolvi::automation;
using zolvi::test::FakeDocument;
using zolvi::test::FakeModel;
using zolvi::test::ThreadedServer;

namespace {

// forceBus sends calls over D-Bus even though the server runs in this process; the first test
// checks this through isLocal().
ClientOptions overBus()
{
    ClientOptions o;
    o.forceBus = true;
    return o;
}

// Returns once the server's thread has finished what it was handling (a release answers before the
// object is gone) and then the work that left queued (a deferred quit).
void settle(ThreadedServer &server)
{
    server.run([](AutomationServer &) { QCoreApplication::processEvents(); });
}

class AutomationBus : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Every test gets a fresh server thread in Normal mode and a single client object created
        // through kProgId.
        server = std::make_unique<ThreadedServer>(model, StartMode::Normal);
        client = std::make_unique<Edytor>(QString::fromLatin1(kProgId), overBus());
    }
    void TearDown() override
    {
        // The client goes first, so its release still reaches a running server.
        client.reset();
        server.reset();
    }
    void openDocument(const QString &text)
    {
        // The document is replaced on the server's thread, so the change does not race calls the
        // server is handling.
        server->run([&](AutomationServer &) {
            model.doc = std::make_unique<FakeDocument>();
            model.doc->text = text;
        });
    }
    QDBusMessage raw(const QString &method, const QVariantList &args)
    {
        // A raw message skips the client library's name matching and argument conversion, so the
        // test sees what the server itself does with it. It is addressed to this client's object
        // path.
        QDBusMessage msg = QDBusMessage::createMethodCall(QString::fromLatin1(kServiceName), client->objectPath(),
                                                          QString::fromLatin1(kInterfaceName), method);
        msg.setArguments(args);
        return QDBusConnection::sessionBus().call(msg);
    }

    FakeModel model;
    std::unique_ptr<ThreadedServer> server;
    std::unique_ptr<Edytor> client;
};

} // namespace

TEST_F(AutomationBus, CallsByNameWithoutRegardToCase)
{
    EXPECT_FALSE(client->isLocal());
    client->call(QStringLiteral("program_bringtofront"));
    client->call(QStringLiteral("PROGRAM_BRINGTOFRONT"));
    // Both spellings reach the same member, so the count is 2.
    EXPECT_EQ(model.broughtToFront, 2);
    // The server itself takes a D-Bus name in any case too.
    EXPECT_EQ(raw(QStringLiteral("program_BringToFront"), {}).type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(model.broughtToFront, 3);
}

TEST_F(AutomationBus, WithoutCurrentDocument)
{
    // args are passed by reference; after is what they must hold once the call returns, which here
    // is what was passed in. Members that need a document answer -1, IsCurrent answers 0, and a
    // put member gives no value.
    struct Case { const char *name; QVariantList args; QVariant result; QVariantList after; };
    const Case cases[] = {
        {"IsCurrent", {}, 0, {}},
        {"Current_Kind", {}, -1, {}},
        {"Current_Modified", {}, -1, {}},
        {"Current_GetText", {QStringLiteral("as passed")}, -1, {QStringLiteral("as passed")}},
        {"Current_FName", {QStringLiteral("x.html")}, -1, {QStringLiteral("x.html")}},
        {"Current_KeyIsUp", {}, -1, {}},
        {"Current_SetSelEnd", {2}, -1, {2}},
        {"put_Current_Modified", {1}, QVariant(), {1}},
    };
    for (const Case &c : cases) {
        QVariantList args = c.args;
        EXPECT_EQ(client->call(QString::fromLatin1(c.name), args), c.result) << c.name;
        EXPECT_EQ(args, c.after) << c.name;
    }
}

TEST_F(AutomationBus, CurrentDocumentMembers)
{
    openDocument(QStringLiteral("abcdef"));
    EXPECT_EQ(client->IsCurrent(), 1);
    QString text = QStringLiteral("old");
    // The text comes back through the out argument, and the call answers 0.
    EXPECT_EQ(client->Current_GetText(text), 0);
    EXPECT_EQ(text, QStringLiteral("abcdef"));
    // SetSelEnd answers 0 when the end read back (1-based) is the offset written.
    EXPECT_EQ(client->Current_SetSelEnd(2), 0);
    // Offsets are written 0-based and read back 1-based: writing 2 reads back 3.
    EXPECT_EQ(client->Current_GetSelEnd(), 3);
    // 50 lies past the six-character text, so the end read back differs from the offset and the
    // call answers -1.
    EXPECT_EQ(client->Current_SetSelEnd(50), -1);
    EXPECT_EQ(client->Current_SetSelStart(1), 0);
    EXPECT_EQ(client->Current_SetSelEnd(3), 0);
    // Start offset 1 and end offset 3 select "bc" in "abcdef"; replacing that with "XY" gives
    // "aXYdef".
    EXPECT_EQ(client->Current_SetSelectedText(QStringLiteral("XY")), 0);
    EXPECT_EQ(client->Current_GetText(text), 0);
    EXPECT_EQ(text, QStringLiteral("aXYdef"));
    // Status results pass through; others answer 0.
    EXPECT_EQ(client->Current_Save(), -3);
    EXPECT_EQ(client->Current_SaveAs(), -2);
    EXPECT_EQ(client->Current_Copy(), 0);
    EXPECT_EQ(client->Current_Kind(), 1);
    EXPECT_EQ(client->Current_KeyIsUp(), 0);
    QString name;
    EXPECT_EQ(client->Current_FName(name), 0);
    // An unsaved document reports its default name through the out argument.
    EXPECT_EQ(name, QStringLiteral("nowy dokument"));
}

// Positions at the ends of the integer range reach the document as positions outside the text; the
// answer of Current_SetSelEnd is worked out without overflow.
TEST_F(AutomationBus, SelectionMembersTakeTheWholeIntegerRange)
{
    openDocument(QStringLiteral("abcdef"));
    // With the six-character text, negative offsets land at the start (read 1) and offsets past 6
    // land at the end (read 7).
    constexpr int Min = std::numeric_limits<int>::min(), Max = std::numeric_limits<int>::max();
    struct Case
    {
        int offset;
        int answer;   // of Current_SetSelEnd
        int read;     // the 1-based position read back
    };
    // SetSelEnd answers 0 only where the position read back, less 1, equals the offset: 0 reads 1
    // and 6 reads 7. 7 also reads 7, and 7 - 1 is not 7, so it answers -1. Min and Max check that
    // this comparison does not overflow.
    const Case cases[] = {{Min, -1, 1}, {Min + 1, -1, 1}, {-1, -1, 1},     {0, 0, 1},
                          {6, 0, 7},    {7, -1, 7},       {Max - 1, -1, 7}, {Max, -1, 7}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.offset);
        EXPECT_EQ(client->Current_SetSelEnd(c.offset), c.answer);
        EXPECT_EQ(client->Current_GetSelEnd(), c.read);
        // SetSelStart answers 0 even when the offset was moved into the text, unlike SetSelEnd.
        EXPECT_EQ(client->Current_SetSelStart(c.offset), 0);
        EXPECT_EQ(client->Current_GetSelStart(), c.read);
    }
}

TEST_F(AutomationBus, ModifiedPutTakesAnyNonZeroAsTrue)
{
    openDocument(QStringLiteral("x"));
    struct Case { int value; int expected; };
    // 0 comes after each non-zero value, so every case must both set and clear the flag; 2 and -1
    // both read back as 1.
    for (const Case c : {Case{2, 1}, Case{0, 0}, Case{-1, 1}, Case{0, 0}, Case{1, 1}}) {
        client->put_Current_Modified(c.value);
        EXPECT_EQ(client->Current_Modified(), c.expected) << c.value;
    }
}

TEST_F(AutomationBus, FailuresComeBackWithTheServersMessage)
{
    openDocument(QStringLiteral("x"));
    // The close result is set on the server's thread; the expected message carries it as "(99)".
    server->run([&](AutomationServer &) { model.doc->closeResult = 99; });
    struct Case { const char *name; QVariantList args; const char *error; const char *message; };
    const Case cases[] = {
        {"Current_Close", {}, kErrorUnexpected, "List index out of bounds (99)"},
        {"Documents_Count", {}, kErrorUnexpected, "The documents object does not exist"},
        {"UI_GetText", {QStringLiteral("a"), QStringLiteral("b")}, kErrorUnexpected, "The user-dialog object does not exist"},
    };
    for (const Case &c : cases) {
        try {
            client->call(QString::fromLatin1(c.name), c.args);
            // Reached only when the call returns instead of throwing.
            ADD_FAILURE() << c.name << " did not fail";
        } catch (const AutomationError &e) {
            EXPECT_EQ(e.name(), QLatin1String(c.error)) << c.name;
            EXPECT_EQ(e.message(), QLatin1String(c.message)) << c.name;
        }
    }
}

TEST_F(AutomationBus, WrongArgumentTypesAreRefusedBeforeAnythingRuns)
{
    // A raw message of the wrong signature.
    const QDBusMessage reply = raw(QStringLiteral("MakeNewDoc"), {QStringLiteral("one"), QStringLiteral("two")});
    EXPECT_EQ(reply.type(), QDBusMessage::ErrorMessage);
    EXPECT_EQ(reply.errorName(), QLatin1String(kErrorTypeMismatch));
    // A by-name call whose text is no number.
    EXPECT_THROW(client->call(QStringLiteral("MakeNewDoc"), {QStringLiteral("abc"), QStringLiteral("a.html")}),
                 AutomationError);
    EXPECT_THROW(client->call(QStringLiteral("MakeNewDoc"), {1}), AutomationError);
    EXPECT_TRUE(model.opened.isEmpty());
    // A number written as text is converted as a late-bound call would.
    client->call(QStringLiteral("MakeNewDoc"), {QStringLiteral("-1"), QStringLiteral("a.html")});
    // The model records each opened document as "kind:name".
    EXPECT_EQ(model.opened, QStringList{QStringLiteral("-1:a.html")});
}

TEST_F(AutomationBus, ValuesCrossTheBusWholeOrNotAtAll)
{
    // A late-bound true is -1, as in every automation client.
    client->call(QStringLiteral("MakeNewDoc"), {true, QStringLiteral("a.html")});
    EXPECT_EQ(model.opened, QStringList{QStringLiteral("-1:a.html")});

    // A bus string cannot hold a NUL character: the text is refused, never cut short, either way.
    openDocument(QStringLiteral("ab") + QChar(0) + QStringLiteral("cd"));
    QString text;
    EXPECT_THROW(client->Current_GetText(text), AutomationError);
    EXPECT_THROW(client->Current_SetText(QStringLiteral("x") + QChar(0) + QStringLiteral("y")), AutomationError);
    // Five characters is the original "abcd" plus NUL, so the refused SetText changed nothing.
    server->run([&](AutomationServer &) { EXPECT_EQ(model.doc->text.size(), 5); });
}

TEST_F(AutomationBus, OnlyTheCreatorReleasesAnObject)
{
    // gdbus uses its own bus connection, not the one that created the object, so its Release is
    // refused with AccessDenied.
    QProcess gdbus;
    gdbus.start(QStringLiteral("gdbus"), {QStringLiteral("call"), QStringLiteral("--session"), QStringLiteral("--dest"),
                                          QString::fromLatin1(kServiceName), QStringLiteral("--object-path"),
                                          client->objectPath(), QStringLiteral("--method"),
                                          QStringLiteral("Zolvi.IEdytor.Release")});
    // The 30-second limit makes a hung gdbus fail the test instead of blocking it.
    ASSERT_TRUE(gdbus.waitForFinished(30000));
    EXPECT_NE(gdbus.exitCode(), 0);
    EXPECT_TRUE(gdbus.readAllStandardError().contains("AccessDenied"));
    // The object survived: it still exists and the client can still call it; IsCurrent answers 0
    // because no document is open.
    EXPECT_EQ(server->objectCount(), 1);
    EXPECT_EQ(client->IsCurrent(), 0);
}

TEST_F(AutomationBus, CallsWaitInOrderUntilTheEditorIsBuilt)
{
    // While isReady is false the server holds incoming calls; asyncCall lets the test go on while
    // both are pending.
    model.isReady = false;
    auto call = [&](const QString &name) {
        QDBusMessage msg = QDBusMessage::createMethodCall(QString::fromLatin1(kServiceName), client->objectPath(),
                                                          QString::fromLatin1(kInterfaceName), QStringLiteral("MakeNewDoc"));
        msg.setArguments({-1, name});
        return QDBusConnection::sessionBus().asyncCall(msg, 60000);
    };
    QDBusPendingCall first = call(QStringLiteral("a.html"));
    QDBusPendingCall second = call(QStringLiteral("b.css"));
    // A call that never waits, on the same connection: once it is answered the server has both.
    EXPECT_EQ(raw(QStringLiteral("Nie_Ma_Takiego"), {}).errorName(),
              QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"));
    // Neither held call has reached the model yet.
    server->run([&](AutomationServer &) { EXPECT_TRUE(model.opened.isEmpty()); });
    EXPECT_FALSE(first.isFinished());
    // Once ready, the held calls must run in the order sent: a.html before b.css.
    model.isReady = true;
    first.waitForFinished();
    second.waitForFinished();
    EXPECT_FALSE(first.isError());
    EXPECT_FALSE(second.isError());
    server->run([&](AutomationServer &) {
        EXPECT_EQ(model.opened, (QStringList{QStringLiteral("-1:a.html"), QStringLiteral("-1:b.css")}));
    });
}

TEST_F(AutomationBus, PluginFunctionRegistry)
{
    const QString lib = QStringLiteral("/p/Lumbra.zpl");
    // Registering the same function again answers 1 instead of 0.
    EXPECT_EQ(client->Plugins_RegisterFunction(QStringLiteral("string"), lib, QStringLiteral("GetPicture"), {}), 0);
    EXPECT_EQ(client->Plugins_RegisterFunction(QStringLiteral("string"), lib, QStringLiteral("GetPicture"), {}), 1);
    // The type is matched case-sensitively, so "String" does not find the entry registered as
    // "string" and the call answers -3.
    EXPECT_EQ(client->Plugins_RemoveFunction(QStringLiteral("GetPicture"), QStringLiteral("String")), -3);
    EXPECT_EQ(client->Plugins_RemoveFunction(QStringLiteral("GetPicture"), QStringLiteral("string")), 0);
    // A second removal finds nothing and answers -2.
    EXPECT_EQ(client->Plugins_RemoveFunction(QStringLiteral("GetPicture"), QStringLiteral("string")), -2);
}

TEST_F(AutomationBus, SpecialFunctionsHandTheirValueBack)
{
    // Twice is registered so that the by-name cases below reach it.
    client->Plugins_RegisterFunction(QStringLiteral("integer"), QStringLiteral("/p/x.zpl"), QStringLiteral("Twice"), {});
    struct Case { const char *func; const char *text; int in; int out; int answer; };
    const Case cases[] = {
        {"$", "Application_Handle", 7, 4242, 1},
        {"$", "no_such_request", 7, 7, 0},
        {"Twice", "", 21, 42, 1},
        {"Unregistered", "", 5, 5, 0},
    };
    for (const Case &c : cases) {
        int value = c.in;
        EXPECT_EQ(client->Program_SpecialInteger(QString::fromLatin1(c.func), QString::fromLatin1(c.text), value), c.answer)
            << c.func;
        EXPECT_EQ(value, c.out) << c.func;
    }
    QString text = QStringLiteral("kept");
    // An unregistered function leaves the text as it was.
    EXPECT_EQ(client->Program_SpecialString(QStringLiteral("Unregistered"), {}, text), 0);
    EXPECT_EQ(text, QStringLiteral("kept"));
    EXPECT_EQ(client->Program_SpecialString(QStringLiteral("Twice"), {}, text), 1);
    EXPECT_EQ(text, QStringLiteral("kept!"));
}

TEST_F(AutomationBus, ObjectsLiveUntilReleasedOrTheirClientLeaves)
{
    // Only the fixture's client object exists.
    EXPECT_EQ(server->objectCount(), 1);
    {
        // A second client gets its own object, which it releases at the end of this scope.
        Edytor second(QString::fromLatin1(kProgId), overBus());
        EXPECT_NE(second.objectPath(), client->objectPath());
        EXPECT_EQ(server->objectCount(), 2);
    }
    EXPECT_EQ(server->objectCount(), 1);
    // A client process that ends without releasing: its objects go with it.
    QProcess gdbus;
    // gdbus asks the server at kObjectPath for a new object and exits without releasing it; the
    // server must drop the object once that connection is gone.
    gdbus.start(QStringLiteral("gdbus"), {QStringLiteral("call"), QStringLiteral("--session"), QStringLiteral("--dest"),
                                          QString::fromLatin1(kServiceName), QStringLiteral("--object-path"),
                                          QString::fromLatin1(kObjectPath), QStringLiteral("--method"),
                                          QStringLiteral("Zolvi.IEdytor.CreateInstance")});
    ASSERT_TRUE(gdbus.waitForFinished(30000));
    EXPECT_TRUE(gdbus.readAllStandardOutput().contains("/Edytor/"));
    // Waits up to 2 s (200 × 10 ms) for the server to notice the departed connection.
    for (int i = 0; i < 200 && server->objectCount() != 1; ++i)
        QThread::msleep(10);
    EXPECT_EQ(server->objectCount(), 1);
    // A released object is gone.
    const QString path = client->objectPath();
    // Destroying the client releases its object, after which the path is unknown to the bus.
    client.reset();
    QDBusMessage msg = QDBusMessage::createMethodCall(QString::fromLatin1(kServiceName), path,
                                                      QString::fromLatin1(kInterfaceName), QStringLiteral("IsCurrent"));
    EXPECT_EQ(QDBusConnection::sessionBus().call(msg).errorName(), QStringLiteral("org.freedesktop.DBus.Error.UnknownObject"));
    EXPECT_EQ(server->quits, 0); // a normal start survives every release
}

TEST(AutomationLifetime, BusStartedCopyEndsWithTheLastForeignObject)
{
    FakeModel model;
    ThreadedServer server(model, StartMode::Automation);
    // Objects made inside the editor (plug-ins at start-up) do not end it.
    server.run([](AutomationServer &s) { s.releaseObject(s.createObject()); });
    auto first = std::make_unique<Edytor>(QString::fromLatin1(kProgId), overBus());
    auto second = std::make_unique<Edytor>(QString::fromLatin1(kProgId), overBus());
    first.reset();
    // settle lets a deferred quit run, so a quits count of 0 here means none was queued.
    settle(server);
    EXPECT_EQ(server.quits, 0);
    second.reset();
    // The last foreign release should end the copy; this waits up to 2 s for the quit.
    for (int i = 0; i < 200 && server.quits == 0; ++i)
        QThread::msleep(10);
    EXPECT_EQ(server.quits, 1);
}

// A copy started by the bus that holds the user's work (or that the user has used) runs on after its
// last client's release, as a copy the user started.
TEST(AutomationLifetime, BusStartedCopyWithTheUsersWorkRunsOn)
{
    FakeModel model;
    ThreadedServer server(model, StartMode::Automation);
    auto client = std::make_unique<Edytor>(QString::fromLatin1(kProgId), overBus());
    // Set before the release, so the last release finds the user's work and changes the mode to
    // Normal instead of quitting.
    model.keepsCopy = true;
    client.reset();
    settle(server);
    EXPECT_EQ(server.quits, 0);
    StartMode mode = StartMode::Automation;
    server.run([&](AutomationServer &s) { mode = s.mode(); });
    EXPECT_EQ(mode, StartMode::Normal);
    // Later clients come and go as with any copy the user started.
    model.keepsCopy = false;
    // The temporary is created and released within one statement, so a later client's release does
    // not end the copy either.
    Edytor(QString::fromLatin1(kProgId), overBus());
    settle(server);
    EXPECT_EQ(server.quits, 0);
}

TEST(AutomationLifetime, ClosingQuestionOnlyWhileObjectsLive)
{
    FakeModel model;
    ThreadedServer server(model, StartMode::Normal);
    int asked = 0;
    bool answer = false;
    server.run([&](AutomationServer &s) {
        // The question is installed on the server's thread; the counter shows when confirmClose
        // asks it.
        s.setQuestion([&](const QString &caption, const QString &text) {
            ++asked;
            EXPECT_EQ(caption, QStringLiteral("COM Server Warning"));
            EXPECT_TRUE(text.startsWith(QStringLiteral("There are still active COM objects")));
            return answer;
        });
    });
    bool granted = false;
    // With no objects alive, closing is granted without asking.
    server.run([&](AutomationServer &s) { granted = s.confirmClose(); });
    EXPECT_TRUE(granted);
    EXPECT_EQ(asked, 0);
    // A live client object makes confirmClose ask; the answer decides, first false and then true,
    // so the question is asked twice.
    Edytor client(QString::fromLatin1(kProgId), overBus());
    server.run([&](AutomationServer &s) { granted = s.confirmClose(); });
    EXPECT_FALSE(granted);
    answer = true;
    server.run([&](AutomationServer &s) { granted = s.confirmClose(); });
    EXPECT_TRUE(granted);
    EXPECT_EQ(asked, 2);
}

TEST(AutomationClient, UnknownProgIdIsRefused)
{
    // A ProgID other than kProgId makes the client constructor throw.
    EXPECT_THROW(Edytor(QStringLiteral("Other.Thing")), AutomationError);
}
