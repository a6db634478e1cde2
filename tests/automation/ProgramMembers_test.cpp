// The Program_* members over a real session bus, with the fake object model's program object.
#include "support/automation/FakeModel.h"
#include "automation/AutomationError.h"
#include "automation/Edytor.h"

#include <gtest/gtest.h>

using namespace zolvi::automation;
using zolvi::test::FakeModel;
using zolvi::test::ThreadedServer;

namespace {

// forceBus makes the client go over the session bus even though the server lives in this process.
class ProgramMembers : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ClientOptions o;
        o.forceBus = true;
        server = std::make_unique<ThreadedServer>(model, StartMode::Normal);
        client = std::make_unique<Edytor>(QString::fromLatin1(kProgId), o);
    }
    void TearDown() override
    {
        // The client is destroyed before the server it talks to.
        client.reset();
        server.reset();
    }
    // Reads the fake program's record of calls through server->run, the same route used to change
    // the model at 581.
    QStringList ran()
    {
        QStringList r;
        server->run([&](AutomationServer &) { r = model.prog.ran; });
        return r;
    }

    FakeModel model;
    std::unique_ptr<ThreadedServer> server;
    std::unique_ptr<Edytor> client;
};

TEST_F(ProgramMembers, FixedFactsOfTheProgram)
{
    EXPECT_EQ(client->Program_GetPath(), QStringLiteral("/opt/Zolvi/"));
    EXPECT_EQ(client->Program_GetVersion(), 4.0);
    EXPECT_EQ(client->Program_GetWebAdress(), QStringLiteral("https://zolvi.example/"));
}

// Three slots (the fake's start): indexes 0..2 are read and written, others refused.
TEST_F(ProgramMembers, ClipSlotsRefuseIndexesOutsideTheCount)
{
    EXPECT_EQ(client->Program_GetClipBoardCount(), 3);
    struct Case
    {
        int index;
        int setAnswer;
        const char *read;
    };
    // Writing then reading slot 2 and slot 0 gives "dwa". Indexes 3 and -1 answer -1 on write, and
    // the read replaces the in-out "przed" with an empty text.
    const Case cases[] = {{2, 0, "dwa"}, {0, 0, "dwa"}, {3, -1, ""}, {-1, -1, ""}};
    for (const Case &c : cases) {
        EXPECT_EQ(client->Program_SetClipText(c.index, QStringLiteral("dwa")), c.setAnswer) << c.index;
        QString text = QStringLiteral("przed");
        client->Program_GetClipText(c.index, text);
        EXPECT_EQ(text, QString::fromLatin1(c.read)) << c.index;
    }
    // Once the count is 0, even index 0 is refused.
    client->Program_SetClipBoardCount(0);
    EXPECT_EQ(client->Program_GetClipBoardCount(), 0);
    EXPECT_EQ(client->Program_SetClipText(0, QStringLiteral("x")), -1);
}

TEST_F(ProgramMembers, ExecuteActionAnswersMinusOneForAnUnknownName)
{
    // The lower-case name is accepted and recorded as Plik_Zapisz. The unknown name answers -1 and
    // leaves no record.
    EXPECT_EQ(client->Program_ExecuteAction(QStringLiteral("plik_zapisz")), 0);
    EXPECT_EQ(client->Program_ExecuteAction(QStringLiteral("Plik_Zapisz_Wszystko")), -1);
    EXPECT_EQ(ran(), QStringList{QStringLiteral("ExecuteAction:Plik_Zapisz")});
}

TEST_F(ProgramMembers, ForwardedMembersPassTheirArgumentsInOrder)
{
    QString description = QStringLiteral("opis");
    EXPECT_EQ(client->Program_ExecuteScript(QStringLiteral("var"), QStringLiteral("Pascal"), QStringLiteral("begin end."),
                                            description),
              0);
    // The in-out description comes back unchanged.
    EXPECT_EQ(description, QStringLiteral("opis"));
    EXPECT_EQ(client->Program_SetHintText(QStringLiteral("text"), QStringLiteral("podpowiedź")), 0);
    // The "rtf" kind answers -1 but is still recorded as forwarded.
    EXPECT_EQ(client->Program_SetHintText(QStringLiteral("rtf"), QStringLiteral("x")), -1);
    client->Program_SetElementFocus(QStringLiteral("project"));
    client->Program_LogEvent(QStringLiteral("Wtyczka"), QStringLiteral("plugin"), QStringLiteral("start"),
                             QStringLiteral("info"), 7);
    client->Program_BringToFront();
    // BringToFront is counted on the model itself and so does not appear in ran().
    EXPECT_EQ(model.broughtToFront, 1);
    EXPECT_EQ(ran(), (QStringList{QStringLiteral("ExecuteScript:var:Pascal:begin end."),
                                  QStringLiteral("SetHintText:text:podpowiedź"), QStringLiteral("SetHintText:rtf:x"),
                                  QStringLiteral("SetElementFocus:project"),
                                  QStringLiteral("LogEvent:Wtyczka:plugin:start:info:7")}));
}

TEST_F(ProgramMembers, WithoutAProgramObjectEveryMemberFails)
{
    server->run([&](AutomationServer &) { model.hasProgram = false; });
    try {
        client->Program_GetVersion();
        FAIL() << "no error";
    } catch (const AutomationError &e) {
        EXPECT_EQ(e.name(), QString::fromLatin1(kErrorUnexpected));
    }
    int value = 1;
    EXPECT_THROW(client->Program_SpecialInteger(QStringLiteral("$"), QStringLiteral("application_handle"), value),
                 AutomationError);
    // The failed call leaves the in-out value as it was.
    EXPECT_EQ(value, 1);
}

} // namespace
