// Scripts reach the program object through its registrations: arguments in order, var parameters
// written back, argument counts checked.
#include "support/program/FakeProgramHost.h"

#include "app/program/EventLog.h"
#include "app/clipboard/MegaClip.h"
#include "app/program/Program.h"
#include "automation/scripting/ScriptAdapters.h"
#include "platform/desktop/MessageService.h"
#include "platform/files/PathLayer.h"
#include "script/HostRegistry.h"
#include "script/Interpreter.h"
#include "script/ScriptErrors.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zolvi::test {
namespace {

// Each test runs scripts in the fake host's interpreter. There the name Program resolves to the
// fixture's TProgram, which is built on that same host, and the host records what the program asks
// of it.
class ProgramScript : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ensureApplication();
        RegisterAllAdapters();
        ASSERT_TRUE(m_dir.isValid());
        // The Data/Log folder under the temporary program directory gives LogEvent a place to
        // write the event log checked at the end.
        QDir(m_dir.path()).mkpath(QStringLiteral("Data/Log"));
        setProgramDir(m_dir.path() + u'/');
        setMessageService(&messages);
        // Ten empty clipboard slots are set up for the clipboard members to read and write.
        ClipSlots() = QStringList(10);
        // This is the value that SpecialString('$', 'html_version') hands back as "5".
        host.texts[QStringLiteral("cbHTMLTagsDir")] = QStringLiteral("5");
        host.script->onGetValue = [this](const QString &name, ScriptArgs &args, ScriptValue &value) {
            // Only a bare Program, in any case and with nothing before it, is answered. Every
            // other name returns false and is left unhandled here.
            if (name.compare(QLatin1String("Program"), Qt::CaseInsensitive) != 0 || !args.self.isEmpty())
                return false;
            // program is a fixture member, so it outlives every run that reaches it.
            value = ScriptValue::fromBorrowed(&program, ClassRef::of<TProgram>());
            return true;
        };
    }
    void TearDown() override
    {
        setMessageService(nullptr);
        setProgramDir(QString());
    }
    // The script's output, or "error: " + the message of the error that ended it.
    QString run(const QString &body)
    {
        host.output.clear();
        try {
            // The body is wrapped in a program that declares s and h, so cases can pass them as
            // var arguments.
            host.script->run(QStringLiteral("var s: string; h: Integer;\nbegin\n") + body +
                             QStringLiteral("\nend."));
        } catch (const ScriptError &e) {
            // A ScriptError that ends the run becomes the returned string in place of any output.
            return QStringLiteral("error: ") + e.message();
        }
        return host.output;
    }

    QTemporaryDir m_dir;
    FakeMessageService messages;
    FakeProgramHost host;
    // program is declared after host because it is constructed from it.
    TProgram program{host};
};

TEST_F(ProgramScript, MembersCallTheProgramObject)
{
    struct Case
    {
        const char *body, *output, *calls;
    };
    // Each case holds a script body, its written output and the host calls it triggers, joined by
    // '|'. A failed SpecialInteger or SpecialString leaves its var argument unchanged. SetHintText
    // returns 0 for 'text' and -1 for 'rtf', and only the 'text' call reaches the host. Reading
    // clip slot 7, past the count, writes nothing.
    const Case cases[] = {
        {"Write(Program.GetPath)", "/opt/Zolvi/", ""},
        {"Write(Program.GetVersion / 8)", "0.5", ""},
        {"Write(Program.GetWebAdress)", "https://zolvi.example/", ""},
        {"h := 1; Write(Program.SpecialInteger('$', 'Application_Handle', h), h)", "True777", ""},
        {"h := 1; Write(Program.SpecialInteger('$', 'nic', h), h)", "False1", ""},
        {"s := 'x'; Write(Program.SpecialString('$', 'html_version', s), s)", "True5", ""},
        {"s := 'x'; Write(Program.SpecialString('GetDirDlg', '', s), s)", "Falsex", ""},
        {"Write(Program.SetHintText('text', 'a'), Program.SetHintText('rtf', 'a'))", "0-1",
         "text:HintMemo|page:HintBook:Hint"},
        {"Program.SetElementFocus('project')", "", "page:MainTabs:tbProjekt"},
        {"Program.ExecuteAction('plik_zapisz')", "", "action:1"},
        {"Program.SetClipBoardCount(2); Program.SetClipText(1, 'b'); Write(Program.GetClipboardCount, Program.GetClipText(1))",
         "2b", ""},
        {"Write(Program.GetClipText(7))", "", ""},
        // An integer, not a Boolean.
        {"Write(Program.CallDLL('$Wtyczki\\brak.zpl', 'Run') + 1)", "1", ""},
        {"Program.LogEvent('Skrypt', 'script', 'z', 'info', 7)", "", ""},
    };
    for (const Case &c : cases) {
        // The calls are cleared before each case, so only that case's calls are compared.
        host.calls.clear();
        EXPECT_EQ(run(QString::fromUtf8(c.body)), QString::fromUtf8(c.output)) << c.body;
        EXPECT_EQ(host.calls.join(u'|'), QString::fromUtf8(c.calls)) << c.body;
    }
    // The event log is read as CP1250 and must hold the source and source type passed to LogEvent.
    EXPECT_TRUE(readTextCp1250(EventLogPath()).contains(QStringLiteral("source=\"Skrypt\" sourcetype=\"script\"")));
}

TEST_F(ProgramScript, WrongCallsEndTheScript)
{
    // One call has no argument where one is needed, and one has too few arguments. Each of these
    // three must end the run with a ScriptError, as must the ExecuteScript call.
    const char *failing[] = {
        "Write(Program.GetClipText)",
        "Program.SetHintText('text')",
        "Program.ExecuteScript('var', '', '')",
    };
    for (const char *body : failing)
        EXPECT_TRUE(run(QString::fromUtf8(body)).startsWith(QStringLiteral("error: "))) << body;
}

} // namespace
} // namespace zolvi::test
