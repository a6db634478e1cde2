// Scripts reach UI and FileList through their registrations: arguments in order, Boolean flags passed
// on as 1 or 0, var parameters written back, values given only where the member gives one. The user
// dialogs answer from the recording stub library; FileList drives a real file panel.
#include "support/filelist/StubDialogFixture.h"

#include "app/plugins/DialogLibraries.h"
#include "app/program/FileListObject.h"
#include "app/mainwindow/FilePanel.h"
#include "automation/scripting/ScriptAdapters.h"
#include "script/HostRegistry.h"
#include "script/Interpreter.h"
#include "script/ScriptErrors.h"

#include <QDir>
#include <QFile>

using namespace zolvi;

namespace {

// Fixture for scripts that reach the UI and FileList roots: SetUp builds a www folder with a sub
// folder and two empty files, a TFilePanel with a TMyFileList on it pointed at www, and an
// Interpreter whose Write output is collected. UserDialogMembers queues stub answers, runs a body,
// and compares both the script's output and the last call the stub recorded, while FileListMembers
// drives the real panel. run wraps each body in a begin...end. block that declares s, n and x, so
// bodies can pass them as var arguments.
class UiFileListScript : public StubDialogFixture
{
protected:
    void SetUp() override
    {
        StubDialogFixture::SetUp();
        RegisterAllAdapters();
        // programDir comes from StubDialogFixture; www gets no trailing separator, so the paths
        // below add "/".
        www = programDir + "www";
        ASSERT_TRUE(QDir().mkpath(www + "/sub"));
        for (const char *name : {"a.htm", "b.txt"}) {
            // Opening for writing is enough to create each empty file.
            QFile f(www + "/" + name);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        // files is built on panel, so panel must exist first and outlive it.
        panel = std::make_unique<TFilePanel>();
        files = std::make_unique<TMyFileList>(*panel);
        // Points the list at www, so GetDir answers www + "/" in FileListMembers.
        files->SetDir(www);
        script.onWrite = [this](const QString &text) { output += text; };
        script.onGetValue = [this](const QString &name, ScriptArgs &args, ScriptValue &value) {
            // Only roots are answered; a name reached through another object, or any name other
            // than UI or FileList in any case, is left to the interpreter.
            if (!args.self.isEmpty())
                return false;
            if (name.compare("UI", Qt::CaseInsensitive) == 0)
                value = ScriptValue::fromBorrowed(&ui, ClassRef::of<TUI>());
            else if (name.compare("FileList", Qt::CaseInsensitive) == 0)
                value = ScriptValue::fromBorrowed(files.get(), ClassRef::of<TMyFileList>());
            else
                return false;
            return true;
        };
    }
    void TearDown() override
    {
        // files is reset before panel because it was built on the panel, and both go before the
        // base fixture's TearDown.
        files.reset();
        panel.reset();
        StubDialogFixture::TearDown();
    }
    // The script's output, or "error: " + the message of the error that ended it.
    QString run(const QString &body)
    {
        // Output from an earlier run is dropped so each call returns only its own.
        output.clear();
        try {
            script.run("var s: string; n: Integer; x: Variant;\nbegin\n" + body + "\nend.");
        } catch (const ScriptError &e) {
            // An error replaces the output, so anything written before it is not returned.
            return "error: " + e.message();
        }
        return output;
    }

    QString www;
    TUI ui;
    std::unique_ptr<TFilePanel> panel;
    std::unique_ptr<TMyFileList> files;
    Interpreter script;
    QString output;
};

} // namespace

TEST_F(UiFileListScript, UserDialogMembers)
{
    // answer is queued for the stub, output is what the script writes, and record is the last call
    // the stub recorded: its name followed by the arguments as text.
    struct Case { const char *body; QStringList answer; const char *output; QStringList record; };
    // Boolean flags reach the stub as 1 or 0 and integers as decimal text; a var parameter is
    // recorded with its value before the call, and Write shows the value after it, e.g.
    // UIGetInteger records 7 and the script prints True5.
    const Case cases[] = {
        {"UI.UIShowText('Tytuł', 'Treść')", {"0"}, "", {"UIShowText", "Tytuł", "Treść"}},
        {"s := 'stary'; Write(UI.UIGetText('Podaj', s), s)", {"0", "0", "zmieniony"}, "Falsezmieniony",
         {"UIGetText", "Podaj", "stary"}},
        {"s := 'a'; Write(UI.UIGetLongText('Długi', s), s)", {"0", "1", "b"}, "Trueb", {"UIGetLongText", "Długi", "a"}},
        {"n := 7; Write(UI.UIGetInteger('Liczba', 1, 9, n), n)", {"0", "1", "5"}, "True5",
         {"UIGetInteger", "Liczba", "1", "9", "7"}},
        {"s := 'Courier'; Write(UI.UIGetFontName('Czcionka', s), s)", {"0", "1", "Arial"}, "TrueArial",
         {"UIGetFontName", "Czcionka", "Courier"}},
        {"Write(UI.UIGetBoolean('Czy?', 'Tak', 'Nie'))", {"0", "1"}, "True", {"UIGetBoolean", "Czy?", "Tak", "Nie"}},
        {"s := 'jeden'; Write(UI.UIGetChoosedValue('Wybierz', True, 'jeden'#13#10'dwa', s), s)", {"0", "1", "dwa"},
         "Truedwa", {"UIGetChoosedValue", "Wybierz", "1", "jeden\r\ndwa", "jeden"}},
        {"s := '10'; Write(UI.UIGetBoolTab('Zaznacz', False, 'A'#13#10'B', s), s)", {"0", "1", "01"}, "True01",
         {"UIGetBoolTab", "Zaznacz", "0", "A\r\nB", "10"}},
        {"s := ''; Write(UI.UILoadFile('/srv/', 2, '*.txt;', True, 'Otwórz', s), s)", {"1", "/srv/a.txt"},
         "True/srv/a.txt", {"LoadFile", "/srv/", "2", "*.txt;", "1", "Otwórz", ""}},
        {"s := 'x'; Write(UI.UISaveFile('/srv/', 0, '', 'x', '.txt', 'Zapisz', s), s)", {"0", "y"}, "Falsey",
         {"SaveFile", "/srv/", "0", "", "x", ".txt", "Zapisz", "x"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.body);
        // queue takes a list of answer sets; each case queues exactly one.
        queue({c.answer});
        EXPECT_EQ(run(QString::fromUtf8(c.body)), QString::fromUtf8(c.output));
        // value() at the last index yields an empty list instead of failing when nothing was
        // recorded.
        EXPECT_EQ(recorded().value(recorded().size() - 1), c.record);
    }
}

TEST_F(UiFileListScript, FileListMembers)
{
    // One answer set, used by NewSubDir; the folder it creates ends up named nowy, as the last row
    // shows.
    queue({{"0", "1", "nowy"}});
    struct Case { QString body; QString output; };
    // Rows share the file list: the filter from the second row and the folder from the last row
    // stay set afterwards.
    const Case cases[] = {
        {"Write(FileList.GetDir)", www + "/"},
        {"FileList.SetFilter(-1, '*.txt;'); Write(FileList.GetFilter, '|', FileList.GetSelCount)", "*.txt;|0"},
        {"FileList.SetViewStyle(3); FileList.Refresh; Write(FileList.GetSelected)", ""},
        {"FileList.SetDir('" + www + "/sub'); FileList.NewSubDir; Write(FileList.GetDir)", www + "/sub/nowy/"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(run(c.body), c.output) << c.body.toStdString();
    // SetViewStyle(3) shows on the panel as vsReport.
    EXPECT_EQ(panel->FileList->viewStyle(), TFileListView::vsReport);
    // The *.txt; mask is replaced and the list moved back to www so that b.txt can be shown and
    // selected.
    panel->FileList->setMask("*.*");
    files->SetDir(www);
    panel->FileList->selectFile("b.txt");
    // Write joins the count and the names with no separator, and GetSelected ends each name with
    // CR LF, giving 1 then the path of b.txt.
    EXPECT_EQ(run("Write(FileList.GetSelCount, FileList.GetSelected)"), "1" + www + "/b.txt\r\n");
}

TEST_F(UiFileListScript, MembersWithoutAValueGiveNone)
{
    // Answer sets for the bodies that consult the stub, used in queue order.
    queue({{"0"}, {"0", "0"}});
    // x starts at 5, so an empty output proves the assignment replaced it with no value rather
    // than leaving 5.
    for (const char *body : {"x := 5; x := UI.UIShowText('a', 'b'); Write(x)", "x := 5; x := FileList.SetDir('/'); Write(x)",
                             "x := 5; x := FileList.SetViewStyle(1); Write(x)", "x := 5; x := FileList.NewDir; Write(x)"})
        EXPECT_EQ(run(QString::fromUtf8(body)), "") << body;
}
