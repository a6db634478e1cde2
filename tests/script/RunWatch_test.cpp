// A run asks its watch by time, however long its steps take (a Sleep, a slow host call), and a stop ends
// it at once: no statement of the script runs after it, neither an except handler nor a finally block,
// and the objects the script made are freed as after any other error.
#include "support/HangGuard.h"
#include "support/script/ScriptFixture.h"

#include <QPointer>
#include <QThread>

using namespace zolvi;
using namespace zolvi::test;

namespace {

const QString kStopped = QString::fromUtf8("Skrypt przerwany przez użytkownika");

// Answers a stop from its stopAt-th asking on (0: never), or once "Przerwij" was pressed.
class FakeWatch : public RunWatch
{
public:
    void started() override {}
    bool stopRequested() override
    {
        ++asked;
        return pressed || (stopAt > 0 && asked >= stopAt);
    }
    void ended() override {}

    int stopAt = 1;
    int asked = 0;
    bool pressed = false;
};

FakeWatch *g_watch = nullptr;
int g_slowCalls = 0;

void registerWatchHost()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    HostRegistry &r = GlobalScriptAdapter();
    const QString unit = QStringLiteral("watchunit");
    // A host call that takes a while and waits for nothing the watch knows of.
    r.RegisterScriptFunction(unit, QStringLiteral("Slow"), [](ScriptValue &, ScriptArgs &) {
        ++g_slowCalls;
        QThread::msleep(1);
    }, 0, {0}, 0);
    // "Przerwij" pressed while a host call runs, as the window of a console program takes it.
    r.RegisterScriptFunction(unit, QStringLiteral("PressStop"), [](ScriptValue &, ScriptArgs &) {
        g_watch->pressed = true;
        RunWatch::askNow();
    }, 0, {0}, 0);
}

class RunWatchTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        registerTestHost();
        registerWatchHost();
        trace().clear();
        g_watch = &watch;
        g_slowCalls = 0;
        ip.setRunWatch(&watch);
        ip.onGetValue = [this](const QString &name, ScriptArgs &args, ScriptValue &value) {
            if (name.compare(QLatin1String("Keep"), Qt::CaseInsensitive) != 0)
                return false;
            kept = args[0].toQObject();
            value = ScriptValue::null();
            return true;
        };
    }
    // The run's error message (empty when it ends without one).
    QString run(const char *source)
    {
        const HangGuard guard(std::chrono::seconds(30), std::string("The run of ") + source);
        try {
            ip.run(QString::fromUtf8(source));
        } catch (const ScriptError &e) {
            return e.message();
        }
        return QString();
    }

    FakeWatch watch;
    Interpreter ip;
    QPointer<QObject> kept;
};

TEST_F(RunWatchTest, AStopEndsTheRunBeforeAnyFurtherStatement)
{
    struct Case
    {
        const char *what;
        const char *source;
        bool pressedInHostCall; // else the watch answers the stop when first asked
    };
    const Case cases[] = {
        {"an except handler", "begin\n try\n  while True do ;\n except\n  Trace('except');\n end;\n Trace('after');\nend.", false},
        {"an on-handler", "begin\n try\n  while True do ;\n except\n  on E: Exception do Trace(E.Message);\n end;\nend.", false},
        {"a finally block, the object made freed by the run",
         "var t: Variant;\nbegin\n t := TThing.Create('a');\n Keep(t);\n try\n  while True do ;\n finally\n  Trace('finally');\n  t.Free;\n end;\nend.",
         false},
        {"a routine's handler around Sleep",
         "procedure P;\nbegin\n try\n  Sleep(5);\n except\n  Trace('except');\n end;\nend;\nbegin\n while True do P;\nend.", false},
        {"the statement after a host call", "begin\n PressStop;\n Trace('after');\nend.", true},
        {"a handler around a host call", "begin\n try\n  PressStop;\n  Trace('body');\n except\n  Trace('except');\n end;\nend.", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        trace().clear();
        watch.asked = 0;
        watch.pressed = false;
        watch.stopAt = c.pressedInHostCall ? 0 : 1;
        EXPECT_EQ(run(c.source), kStopped);
        EXPECT_EQ(trace(), QStringList());
        EXPECT_TRUE(kept.isNull());
    }
}

// Sleep asks between its slices; slow steps and slow host calls ask by time, not every few thousand steps.
TEST_F(RunWatchTest, TheWatchIsAskedHoweverLongAStepTakes)
{
    EXPECT_EQ(run("begin\n while True do Sleep(60000);\nend."), kStopped);
    EXPECT_EQ(run("begin\n while True do Slow;\nend."), kStopped);
    EXPECT_LT(g_slowCalls, 1000);
    // Slow rounds of the script's own: asked only every few thousand rounds, the loop would end first.
    EXPECT_EQ(run("var i: Integer; s, t: string;\nbegin\n s := StringOfChar('a', 1000000);\n"
                  " for i := 1 to 3000 do t := UpperCase(s);\n Trace('po pętli');\nend."),
              kStopped);
    EXPECT_EQ(trace(), QStringList());
}

// The steps a run makes are counted exactly while the watch is asked in between.
TEST_F(RunWatchTest, TheStepLimitHoldsWhileTheWatchIsAsked)
{
    watch.stopAt = 0;
    ip.setStepLimit(200); // the run itself is one step
    EXPECT_EQ(run("var i: Integer;\nbegin\n for i := 1 to 199 do Slow;\nend."), QString());
    EXPECT_EQ(run("var i: Integer;\nbegin\n for i := 1 to 200 do Slow;\nend."), QStringLiteral("Step limit reached"));
    EXPECT_GT(watch.asked, 0);
}

} // namespace
