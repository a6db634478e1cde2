// Small scripts against the project object: its 30 members, their argument checks and results.
#include "support/project/ProjectFixture.h"
#include "support/ScriptValueText.h"

#include "automation/scripting/ScriptAdapters.h"
#include "platform/text/StringList.h"
#include "script/HostRegistry.h"
#include "script/Interpreter.h"

#include <QFile>

using namespace zolvi;
using zolvi::test::describe;

namespace {

// Runs each script of kCases through an Interpreter whose only root, Project, is bound to the
// fixture's project, and compares describe() of the result, or the error text, with the expected
// string. SetUp chains to ProjectFixture, registers the adapters, then installs onGetValue, and
// Members calls TearDown and SetUp before every row so each script starts from a fresh project.
// Expected texts beginning with "!" are matched as a prefix of the error message, others exactly.
// Two further tests check a list assignment from the C++ side, and that New writes its file and
// refills the host's list once.
class ProjectScript : public test::ProjectFixture
{
protected:
    void SetUp() override
    {
        // The base fixture runs first so that project exists before any script can ask for it.
        ProjectFixture::SetUp();
        // Adapters are registered before any script runs; the root below only hands out the
        // object, and scripts then look up its members by name.
        RegisterAllAdapters();
        // Answers only a bare Project name, in any case; another name, or Project reached through
        // another object (args.self set), returns false and is left to the interpreter.
        interpreter.onGetValue = [this](const QString &name, ScriptArgs &args, ScriptValue &value) {
            if (name.compare(QLatin1String("Project"), Qt::CaseInsensitive) != 0 || !args.self.isEmpty())
                return false;
            // The value borrows the project rather than owning it, and carries the class TProject
            // and the project's alive token.
            value = ScriptValue::fromBorrowed(project.get(), ClassRef::of<TProject>(), project->aliveToken());
            return true;
        };
    }
    // describe() of the result, or "!" + the error's message.
    QString run(const QString &source)
    {
        // ScriptError is turned into text so a table row can expect it; any other exception
        // propagates and fails the test.
        try {
            return describe(interpreter.run(source));
        } catch (const ScriptError &e) {
            return QStringLiteral("!") + e.message();
        }
    }

    // One interpreter for the fixture; each call of SetUp installs onGetValue on it again.
    Interpreter interpreter;
};

// One table row: a label shown by SCOPED_TRACE, the script source as UTF-8, and the expected text.
struct Case
{
    const char *what;
    const char *script;
    const char *expected; // describe() of the result; "!" + the start of an error's message
};

// Each row is a single expression or a begin...end. block that sets Result. Worked examples: a
// first New answers 0 and a second New on the same path answers -2; "000w0" is Save 0, Close 0,
// Load 0, the reloaded web address w, then Remove 0.
const Case kCases[] = {
    {"closed at start", "Project.IsCurrent", "Bool:False"},
    {"getters answer empty without a project", "begin Project.SetName('n'); Result := Project.GetName; end.", "Str:"},
    {"Enabled opens nothing but IsCurrent follows it",
     "begin Project.Enabled := True; Result := Project.IsCurrent and Project.Enabled; end.", "Bool:True"},
    {"New answers its result code", "Project.New('$Projekty\\s.zpr')", "Int:0"},
    {"New over an existing file", "begin Project.New('$Projekty\\d.zpr'); Result := Project.New('$Projekty\\d.zpr'); end.",
     "Int:-2"},
    {"template facts after New", "begin Project.New('$Projekty\\t.zpr'); Result := Project.GetName + '|' + Project.GetVersion + '|' + Project.Getcomment; end.",
     "Str:nazwa projektu|1.0|Komentarz"},
    {"member names in any case", "begin Project.New('$Projekty\\c.zpr'); Result := Project.GETCOMMENT + project.getcomment; end.",
     "Str:KomentarzKomentarz"},
    {"setters give no value", "begin Project.New('$Projekty\\v.zpr'); Result := Project.SetAutor('a'); end.", "Empty"},
    {"setters mark the project", "begin Project.New('$Projekty\\m.zpr'); Project.SetVersion('2'); Result := Project.Modified; end.",
     "Bool:True"},
    {"Modified is written as assigned", "begin Project.Modified := True; Project.Modified := False; Result := Project.Modified; end.",
     "Bool:False"},
    {"dates are kept and given as text",
     "begin Project.Enabled := True; Project.SetLastModified('2024.05.06'); Result := Project.GetLastModified; end.",
     "Str:2024.05.06"},
    {"a date argument arrives as text",
     "begin Project.Enabled := True; Project.SetCreationDate(EncodeDate(2024, 5, 6)); Result := Project.GetCreationDate = DateToStr(EncodeDate(2024, 5, 6)); end.",
     "Bool:True"},
    {"the list itself is given", "begin Project.ExternalFiles.Add('x.txt'); Result := Project.ExternalFiles.Count; end.", "Int:1"},
    {"assigning a list copies its items",
     "var L: TStringList; begin L := TStringList.Create; L.Add('a'); L.Add('b'); Project.AutoOpenedFiles := L; L.Free; Result := Project.AutoOpenedFiles.Text; end.",
     "Str:a\r\nb\r\n"},
    {"Save without a project", "Project.Save", "Int:0"},
    {"Load of a missing file", "Project.Load('$Projekty\\brak.zpr')", "Int:-1"},
    {"Close answers 0", "Project.Close", "Int:0"},
    {"Remove without a file", "Project.Remove", "Int:-1"},
    {"Save, Close, Load and Remove",
     "begin Project.New('$Projekty\\r.zpr'); Project.SetWebAdress('w'); Result := IntToStr(Project.Save) + IntToStr(Project.Close) + IntToStr(Project.Load('$Projekty\\r.zpr')) + Project.GetWebAdress + IntToStr(Project.Remove); end.",
     "Str:000w0"},
    {"Remove after Close deletes nothing",
     "begin Project.New('$Projekty\\k.zpr'); Project.Close; Result := IntToStr(Project.Remove) + '|' + IntToStr(Project.Load('$Projekty\\k.zpr')); end.",
     "Str:-1|0"},
    {"too many arguments", "Project.GetName('x')", "!Too many actual parameters"},
    {"too few arguments", "Project.SetDir", "!Not enough parameters"},
};

TEST_F(ProjectScript, Members)
{
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.what);
        // TearDown then SetUp discards the previous row's project and state; the first row simply
        // gets a second setup on top of gtest's own.
        TearDown();
        SetUp();
        const QString expected = QString::fromUtf8(c.expected);
        const QString got = run(QString::fromUtf8(c.script));
        // An expected error is only the start of the message, so "!Too many actual parameters"
        // also matches any longer message that begins with it.
        if (expected.startsWith(QLatin1Char('!')))
            EXPECT_TRUE(got.startsWith(expected)) << got.toStdString();
        else
            EXPECT_EQ(got, expected);
    }
}

TEST_F(ProjectScript, ListWritesReachTheProjectAndSurviveTheScriptsList)
{
    // L.Clear after the assignment empties only the script's own list, so Result reads 0 while the
    // project keeps its copy.
    EXPECT_EQ(run(QStringLiteral("var L: TStringList; begin L := TStringList.Create; L.Text := 'x'#13#10'y'; "
                                 "Project.ExternalFiles := L; L.Clear; Result := L.Count; end.")),
              QStringLiteral("Int:0"));
    // The project's list kept both lines, each ended by CR LF.
    EXPECT_EQ(project->ExternalFiles()->Text(), QStringLiteral("x\r\ny\r\n"));
    // Assigning the list does not set Modified.
    EXPECT_FALSE(project->Modified);
    // Assigning nil is refused with a script error.
    EXPECT_TRUE(run(QStringLiteral("Project.ExternalFiles := nil")).startsWith(QLatin1Char('!')));
}

TEST_F(ProjectScript, NewWritesTheFile)
{
    ASSERT_EQ(run(QStringLiteral("Project.New('$Projekty\\n.zpr')")), QStringLiteral("Int:0"));
    // The $Projekty\n.zpr argument ends up as Projekty/n.zpr under the fixture's folder.
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("Projekty/n.zpr"))));
    // New refills the host's list exactly once.
    EXPECT_EQ(host->listRefills, 1);
}

} // namespace
