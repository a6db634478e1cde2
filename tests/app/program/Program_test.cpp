// The program object over a recording host: special requests, scripts, hint texts, actions, clip
// slots, focus, launches and the event log.
#include "support/program/FakeProgramHost.h"

#include "app/program/EventLog.h"
#include "app/clipboard/MegaClip.h"
#include "app/plugins/PluginHost.h"
#include "app/program/Program.h"
#include "platform/desktop/Desktop.h"
#include "platform/errors/Errors.h"
#include "platform/desktop/MessageService.h"
#include "platform/files/PathLayer.h"
#include "script/Interpreter.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <climits>

namespace zolvi::test {
namespace {

// Every test gets a temporary program folder with Data/Log for the event log, fake message and
// desktop services, ten empty clip slots, an empty plug-in function registry and host lists for
// tags, parameters and the HTML version.
class ProgramObject : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ensureApplication();
        ASSERT_TRUE(m_dir.isValid());
        // The Data/Log folder must exist before anything is logged, since the log file is read
        // from EventLogPath below it.
        QDir(m_dir.path()).mkpath(QStringLiteral("Data/Log"));
        setProgramDir(m_dir.path() + u'/');
        setMessageService(&messages);
        setDesktop(&launcher);
        // QStringList(10) holds ten empty strings, which is why the clip count starts at 10.
        ClipSlots() = QStringList(10);
        // The function registry is cleared here and in TearDown so registrations made by one test
        // cannot change the answers of another.
        pluginFunctions().clear();
        host.lists[QStringLiteral("HTML_Tags")] = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("br")};
        host.lists[QStringLiteral("HTML_Params")] = {QStringLiteral("href")};
        host.texts[QStringLiteral("cbHTMLTagsDir")] = QStringLiteral("4.01");
    }
    void TearDown() override
    {
        pluginFunctions().clear();
        setDesktop(nullptr);
        setMessageService(nullptr);
        setProgramDir(QString());
    }
    QString programFolder() const { return m_dir.path() + u'/'; }
    // The event log is read as CP1250 text.
    QString log() const { return readTextCp1250(EventLogPath()); }

    QTemporaryDir m_dir;
    FakeMessageService messages;
    FakeDesktop launcher;
    FakeProgramHost host;
    // Declared after host, so host is already built when the program takes a reference to it.
    TProgram program{host};
};

TEST_F(ProgramObject, SpecialStringAnswersTheEditorsOwnRequests)
{
    struct Case
    {
        const char *func, *request, *in, *out;
        bool answer;
        const char *calls;
    };
    // The function must be exactly "$" (a trailing space refuses), while the request is matched
    // without case. A list request answers each item followed by "\r\n", and an empty list answers
    // an empty string. "application_handle" is integer only, so the text form refuses it and
    // leaves the value alone; the preview requests leave the value as given and are checked
    // through the host calls they record.
    const Case cases[] = {
        {"$", "html_tags", "old", "a\r\nb\r\nbr\r\n", true, ""},
        {"$", "HTML_Params", "old", "href\r\n", true, ""},
        {"$", "html_values", "old", "", true, ""},
        {"$", "Html_Version", "", "4.01", true, ""},
        {"$", "previewexternalfile_simple", "/t/a.html", "/t/a.html", true, "file:HintHTML:/t/a.html|page:HintBook:HTML"},
        {"$", "PreviewExternalFile_IE", "/t/a.html", "/t/a.html", true, "page:MainTabs:Page_IEView|navigate:/t/a.html"},
        {"$", "application_handle", "kept", "kept", false, ""},
        {"$", "", "kept", "kept", false, ""},
        {"Unregistered", "html_tags", "kept", "kept", false, ""},
        {"$ ", "html_tags", "kept", "kept", false, ""},
    };
    for (const Case &c : cases) {
        // Calls are cleared per case so the joined record holds only this case's calls.
        host.calls.clear();
        QString value = QString::fromUtf8(c.in);
        EXPECT_EQ(program.SpecialString(QString::fromUtf8(c.func), QString::fromUtf8(c.request), value), c.answer)
            << c.func << c.request;
        EXPECT_EQ(value, QString::fromUtf8(c.out)) << c.request;
        EXPECT_EQ(host.calls.join(u'|'), QString::fromUtf8(c.calls)) << c.request;
    }
}

TEST_F(ProgramObject, SpecialIntegerAnswersTheApplicationHandle)
{
    struct Case
    {
        const char *func, *request;
        qint32 in, out;
        bool answer;
    };
    // The request matches without case, and 777 is what the program reports for this host; any
    // refusal, including an unknown or empty function name, leaves the value at its input of 5.
    const Case cases[] = {
        {"$", "APPLICATION_HANDLE", 5, 777, true},
        {"$", "application_handle", 5, 777, true},
        {"$", "html_tags", 5, 5, false},
        {"Unregistered", "application_handle", 5, 5, false},
        {"", "application_handle", 5, 5, false},
    };
    for (const Case &c : cases) {
        qint32 value = c.in;
        EXPECT_EQ(program.SpecialInteger(QString::fromUtf8(c.func), QString::fromUtf8(c.request), value), c.answer)
            << c.func << c.request;
        EXPECT_EQ(value, c.out) << c.func << c.request;
    }
}

// The integer form asks the registry before "$", the text form after it; a registered function's
// library failure leaves as an exception.
TEST_F(ProgramObject, RegisteredFunctionsComeBeforeOrAfterTheEditor)
{
    // The library does not exist, so any call that reaches a function registered from it fails to
    // load.
    const QString missing = programFolder() + QStringLiteral("Wtyczki/missing.zpl");
    // A function registered as "integer" under the name "$" is reached by the integer form before
    // the built-in "$" answers, so that call throws; the text form answers "$" itself first, so
    // html_version still comes back.
    ASSERT_EQ(pluginFunctions().registerFunction(QStringLiteral("integer"), missing, QStringLiteral("$")), 0);
    ASSERT_EQ(pluginFunctions().registerFunction(QStringLiteral("string"), missing, QStringLiteral("GetPicture")), 0);

    qint32 handle = 5;
    EXPECT_THROW(program.SpecialInteger(QStringLiteral("$"), QStringLiteral("application_handle"), handle), EDLLLoadError);
    QString version;
    EXPECT_TRUE(program.SpecialString(QStringLiteral("$"), QStringLiteral("html_version"), version));
    EXPECT_EQ(version, QStringLiteral("4.01"));

    QString picture = QStringLiteral("kept");
    // "getpicture" reaches the function registered as "GetPicture", so function names are matched
    // without case.
    EXPECT_THROW(program.SpecialString(QStringLiteral("getpicture"), {}, picture), EDLLLoadError);
    qint32 number = 3; // registered as a text function: the integer form refuses it without a call
    EXPECT_FALSE(program.SpecialInteger(QStringLiteral("GetPicture"), {}, number));
    EXPECT_EQ(number, 3);
}

TEST_F(ProgramObject, ExecuteScriptRunsTextFileOrTheHeldProgram)
{
    writeTextCp1250(programFolder() + QStringLiteral("skrypt.scr"), QStringLiteral("begin Write('plik ąę') end."));
    struct Case
    {
        const char *from, *lang, *source, *output;
    };
    // "var" runs the given source when the language is empty or exactly "Pascal"; "pascal" and
    // "JScript" run nothing. "file" reads a CP1250 file whose "$" prefix is expanded to the
    // program folder. Any other value of from, including "VAR" and empty, runs the script the host
    // already holds.
    const Case cases[] = {
        {"var", "", "begin Write('tekst') end.", "tekst"},
        {"var", "Pascal", "begin Write('tekst') end.", "tekst"},
        {"var", "pascal", "begin Write('tekst') end.", ""},
        {"var", "JScript", "begin Write('tekst') end.", ""},
        {"file", "", "$skrypt.scr", "plik ąę"},
        {"VAR", "", "begin Write('tekst') end.", "trzymany"},
        {"", "", "", "trzymany"},
    };
    for (const Case &c : cases) {
        // The held script is reset before each case so the "trzymany" output proves the held
        // program, not an earlier source, was run.
        host.script->setSource(QStringLiteral("begin Write('trzymany') end."));
        host.output.clear();
        program.ExecuteScript(QString::fromUtf8(c.from), QString::fromUtf8(c.lang), QString::fromUtf8(c.source));
        EXPECT_EQ(host.output, QString::fromUtf8(c.output)) << c.from << '/' << c.lang;
    }
    // None of these cases, including the refused languages, shows a message.
    EXPECT_TRUE(messages.shown.isEmpty());
}

TEST_F(ProgramObject, ScriptErrorsAreShownAndLoggedAMissingFileIsNot)
{
    const QString source = QStringLiteral("begin\n  raise Exception.Create('boom');\nend.");
    program.ExecuteScript(QStringLiteral("var"), {}, source);
    ASSERT_EQ(messages.shown.size(), 1);
    // The shown text combines the interpreter's own last error with the line number.
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Wystąpił błąd w skrypcie.\r\nBłąd:") + host.script->lastError() +
                                          QStringLiteral("\r\nLinia nr.:2"));
    EXPECT_TRUE(host.script->lastError().contains(QStringLiteral("boom")));
    // The error is also logged as an info event with source OLE and priority 3.
    EXPECT_TRUE(log().contains(QStringLiteral("source=\"OLE\" sourcetype=\"program\" msgtype=\"info\" priority=\"3\">Error in script")));
    // The logged entry carries from, language and source joined by colons; the language here is
    // empty.
    EXPECT_TRUE(log().contains(QStringLiteral(":var::") + source));

    // A missing script file is not caught: it leaves as EFileError, and no second message is
    // shown.
    EXPECT_THROW(program.ExecuteScript(QStringLiteral("file"), {}, QStringLiteral("$brak.scr")), EFileError);
    EXPECT_EQ(messages.shown.size(), 1);
}

TEST_F(ProgramObject, SetHintTextKnowsTwoFormats)
{
    struct Case
    {
        const char *format;
        int answer;
        const char *calls;
    };
    // Only "text" and "simplehtml", in any case, are known; any other format answers -1 before
    // touching the host.
    const Case cases[] = {
        {"TEXT", 0, "text:HintMemo|page:HintBook:Hint"},
        {"text", 0, "text:HintMemo|page:HintBook:Hint"},
        {"simplehtml", 0, "html:HintHTML|page:HintBook:HTML"},
        {"SimpleHTML", 0, "html:HintHTML|page:HintBook:HTML"},
        {"HTML", -1, ""},
        {"", -1, ""},
    };
    for (const Case &c : cases) {
        host.calls.clear();
        EXPECT_EQ(program.SetHintText(QString::fromUtf8(c.format), QStringLiteral("<b>x</b>")), c.answer) << c.format;
        EXPECT_EQ(host.calls.join(u'|'), QString::fromUtf8(c.calls)) << c.format;
    }
}

TEST_F(ProgramObject, ExecuteActionRunsTheFirstActionOfThatName)
{
    struct Case
    {
        const char *name;
        bool found;
        const char *calls;
    };
    // HasAction and ExecuteAction agree on every name; names compare without case, but a space in
    // place of the underscore or an extra trailing underscore finds nothing. The number in the
    // recorded call is the action's index in the host's list.
    const Case cases[] = {
        {"plik_zapisz", true, "action:1"},
        {"PLIK_NOWY", true, "action:0"},
        {"Plik Zapisz", false, ""},
        {"Plik_Zapisz_", false, ""},
        {"", false, ""},
    };
    for (const Case &c : cases) {
        host.calls.clear();
        EXPECT_EQ(program.HasAction(QString::fromUtf8(c.name)), c.found) << c.name;
        EXPECT_EQ(program.ExecuteAction(QString::fromUtf8(c.name)), c.found) << c.name;
        EXPECT_EQ(host.calls.join(u'|'), QString::fromUtf8(c.calls)) << c.name;
    }
    // Only the letters a-z compare without case.
    host.actions = {QStringLiteral("Akcja_ą")};
    EXPECT_FALSE(program.ExecuteAction(QStringLiteral("AKCJA_Ą")));
}

TEST_F(ProgramObject, ClipSlotsGrowAndShrinkKeepingTheirTexts)
{
    EXPECT_EQ(program.GetClipboardCount(), 10);
    for (int i = 0; i < 10; ++i)
        program.SetClipText(i, QString::number(i));
    // Growing keeps the existing texts and adds empty slots.
    program.SetClipBoardCount(12);
    EXPECT_EQ(program.GetClipboardCount(), 12);
    EXPECT_EQ(program.GetClipText(9), QStringLiteral("9"));
    EXPECT_EQ(program.GetClipText(10), QString());
    EXPECT_EQ(program.GetClipText(11), QString());

    // Shrinking drops the slots past the new count and keeps the rest.
    program.SetClipBoardCount(5);
    EXPECT_EQ(program.GetClipboardCount(), 5);
    EXPECT_EQ(program.GetClipText(4), QStringLiteral("4"));
    // Outside the slots: read as empty, not written.
    program.SetClipText(5, QStringLiteral("x"));
    program.SetClipText(-1, QStringLiteral("x"));
    EXPECT_EQ(program.GetClipText(5), QString());
    EXPECT_EQ(program.GetClipText(-1), QString());
    // The writes outside the range did not add slots.
    EXPECT_EQ(ClipSlots().size(), 5);

    // A negative count is clamped to zero.
    program.SetClipBoardCount(-3);
    EXPECT_EQ(program.GetClipboardCount(), 0);

    // The count is capped: a huge one must not exhaust memory.
    program.SetClipBoardCount(INT_MAX);
    EXPECT_EQ(program.GetClipboardCount(), TProgram::MaxClipSlots);
}

TEST_F(ProgramObject, SetElementFocusShowsThePanelAndFocusesItsControl)
{
    struct Case
    {
        const char *element, *calls;
    };
    // Element names match without case; each panel switches MainTabs to Page_Edit, then a tool tab
    // or the HintBook page, then focuses its control. "current" only focuses the current document,
    // "project" only switches the main tab, and "PROJEKT" or an empty name does nothing.
    const Case cases[] = {
        {"current", "focusCurrent"},
        {"FILELIST", "page:MainTabs:Page_Edit|page:ToolTabs:Pliki|focus:DirTree"},
        {"OpenFiles", "page:MainTabs:Page_Edit|page:ToolTabs:Otwarte|focus:OpenFiles"},
        {"addons", "page:MainTabs:Page_Edit|page:ToolTabs:Dodatki|focus:PluginsTree"},
        {"snippets", "page:MainTabs:Page_Edit|page:ToolTabs:Snippety|focus:tvZasoby"},
        {"htmltags", "page:MainTabs:Page_Edit|page:ToolTabs:HTML|focus:HTML_Tags"},
        {"lists", "page:MainTabs:Page_Edit|page:ToolTabs:Listy|focus:lbListy"},
        {"search", "page:MainTabs:Page_Edit|page:ToolTabs:Znajdź|focus:tbFind_FindMemo"},
        {"ScriptEditor", "page:MainTabs:Page_Edit|page:HintBook:Script|focus:ScriptEd1"},
        {"project", "page:MainTabs:tbProjekt"},
        {"PROJEKT", ""},
        {"", ""},
    };
    for (const Case &c : cases) {
        host.calls.clear();
        program.SetElementFocus(QString::fromUtf8(c.element));
        EXPECT_EQ(host.calls.join(u'|'), QString::fromUtf8(c.calls)) << c.element;
    }
}

TEST_F(ProgramObject, ExecuteProgramExpandsPathsAndIgnoresTheResult)
{
    writeTextCp1250(programFolder() + QStringLiteral("notes.txt"), QStringLiteral("x"));
    // The launcher is set to fail, and the failure must show no message.
    launcher.succeed = false;
    // A "$" working folder expands to the program folder, and "$notes.txt" to the file inside it.
    program.ExecuteProgram(QStringLiteral("open"), QStringLiteral("$"), QStringLiteral("$notes.txt"), {}, false);
    ASSERT_EQ(launcher.launches.size(), 1);
    EXPECT_EQ(launcher.launches[0].target, programFolder() + QStringLiteral("notes.txt"));
    // Compared as QDir so a trailing slash on either side does not matter.
    EXPECT_EQ(QDir(launcher.launches[0].workingDir), QDir(programFolder()));
    EXPECT_TRUE(messages.shown.isEmpty());

    // Web addresses go to the desktop as they are.
    program.ExecuteProgram(QStringLiteral("open"), {}, QStringLiteral("https://zolvi.example/Pomoc"), {}, true);
    ASSERT_EQ(launcher.launches.size(), 2);
    EXPECT_EQ(launcher.launches[1].target, QStringLiteral("https://zolvi.example/Pomoc"));
}

TEST_F(ProgramObject, CallDllReportsAMissingLibrary)
{
    // A library that cannot be found returns false and shows exactly one message.
    EXPECT_FALSE(program.CallDLL(QStringLiteral("$Wtyczki\\brak.zpl"), QStringLiteral("Run")));
    EXPECT_EQ(messages.shown.size(), 1);
}

TEST_F(ProgramObject, LogEventAppendsOneEvent)
{
    // The event's source, source type, message type and priority become attributes, and its text
    // becomes the element's content.
    program.LogEvent(QStringLiteral("Skrypt"), QStringLiteral("script"), QStringLiteral("zdarzenie"),
                     QStringLiteral("warning"), 5);
    EXPECT_TRUE(log().contains(QStringLiteral(
        "source=\"Skrypt\" sourcetype=\"script\" msgtype=\"warning\" priority=\"5\">zdarzenie</event>")));
}

} // namespace
} // namespace zolvi::test
