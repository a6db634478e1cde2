// Small scripts against the tag parser classes, the code-page functions and the console runner.
#include "support/script/ScriptCases.h"

#include <QDir>
#include <QFile>

#include <vector>

using namespace zolvi;

namespace {

using ScriptLibraries = test::ScriptCases;
using test::Case;

// Each case pairs a script with its expected result, written as a type tag and the value, or as !
// and the error message. Params is zero-based, so index 1 is the second parameter, alt="x y",
// whose quoted blank does not split it. The last two cases show that a freed tag, and the list
// taken from it earlier, both fail on later use.
const Case kTagCases[] = {
    {"Text parses a name and two parameters",
     "var t: TTag; begin t := TTag.Create; t.Text := 'img src=\"a.png\" alt=\"x y\"'; "
     "Result := t.Name + '|' + IntToStr(t.Params.Count) + '|' + t.Params[1]; t.Free; end.",
     "Str:IMG|2|alt=\"x y\""},
    {"Name is set as given and read upper-cased",
     "var t: TTag; begin t := ttag.create; t.Text := 'a href=x'; t.Name := 'link'; Result := t.Text + '|' + t.Name; end.",
     "Str:link href=x|LINK"},
    {"Params is the tag's own list",
     "var t: TTag; begin t := TTag.Create; t.Name := 'a'; t.Params.Add('k=v'); Result := t.Text; end.", "Str:a k=v"},
    {"a freed tag", "var t: TTag; begin t := TTag.Create; t.Free; Result := t.Name; end.", "!Object has been freed"},
    {"the list of a freed tag",
     "var t: TTag; L: TStrings; begin t := TTag.Create; L := t.Params; t.Free; Result := L.Count; end.",
     "!Object has been freed"},
};

TEST_F(ScriptLibraries, Tag)
{
    check(kTagCases);
}

// BoolToStr without its second argument gives -1 for True and 0 for False, so -1A-1Bx0<a>x<b>
// reads: tag A found, tag B found, x lies between them, no third tag, text unchanged. Edits made
// through p.Tag, TextBetween, RemoveTag and InsertTag are written back into p.Text. InsertTag puts
// the new tag before the current one, which stays B, and the text still holds it after the script
// frees t. A file saved and loaded again ends with CR LF.
const Case kParserCases[] = {
    {"no tag after Create", "var p: THtmlParser; begin p := THtmlParser.Create; Result := Assigned(p.Tag); end.", "Bool:False"},
    {"Text and NextTag",
     "var p: THtmlParser; begin p := THtmlParser.Create; p.Text := '<a>x<b>'; "
     "Result := BoolToStr(p.NextTag) + p.Tag.Name + BoolToStr(p.NextTag) + p.Tag.Name + p.TextBetween + BoolToStr(p.NextTag) + p.Text; end.",
     "Str:-1A-1Bx0<a>x<b>"},
    {"no tag after GotoBeginning",
     "var p: THtmlParser; begin p := THtmlParser.Create; p.Text := '<a>'; p.NextTag; p.GotoBeginning; Result := Assigned(p.Tag); end.",
     "Bool:False"},
    {"GotoEnd and PrevTag",
     "var p: THtmlParser; begin p := THtmlParser.Create; p.Text := 't<a>x<b>tail'; p.GotoEnd; "
     "Result := BoolToStr(p.PrevTag) + p.Tag.Name + p.TextBetween; end.",
     "Str:-1Btail"},
    {"renaming the current tag rewrites the text",
     "var p: THtmlParser; begin p := THtmlParser.Create; p.Text := '<a x=1>b'; p.NextTag; p.Tag.Name := 'item'; Result := p.Text; end.",
     "Str:<item x=1>b"},
    {"the current tag's parameters rewrite the text",
     "var p: THtmlParser; begin p := THtmlParser.Create; p.Text := '<a x=1>b'; p.NextTag; p.Tag.Params.Add('y=2'); Result := p.Text; end.",
     "Str:<a x=1 y=2>b"},
    {"TextBetween is replaced",
     "var p: THtmlParser; begin p := THtmlParser.Create; p.Text := '<a>x<b>'; p.NextTag; p.NextTag; p.TextBetween := '!'; Result := p.Text; end.",
     "Str:<a>!<b>"},
    {"RemoveTag",
     "var p: THtmlParser; begin p := THtmlParser.Create; p.Text := '<a><b>'; p.NextTag; p.RemoveTag; Result := p.Text; end.", "Str:<b>"},
    {"InsertText", "var p: THtmlParser; begin p := THtmlParser.Create; p.Text := 'abc'; p.GotoEnd; p.InsertText('X'); Result := p.Text; end.",
     "Str:abXc"},
    {"InsertTag of a script's tag",
     "var p: THtmlParser; t: TTag; begin p := THtmlParser.Create; t := TTag.Create; t.Text := 'new k=\"v\"'; "
     "p.Text := 'x<b>'; p.NextTag; p.InsertTag(t); t.Free; Result := p.Text + p.Tag.Name; end.",
     "Str:x<new k=\"v\"><b>B"},
    {"InsertTag of the parser's own tag",
     "var p: THtmlParser; begin p := THtmlParser.Create; p.Text := '<i>'; p.NextTag; p.InsertTag(p.Tag); Result := p.Text; end.",
     "Str:<i><i>"},
    {"InsertTag needs a tag",
     "var p: THtmlParser; L: TStringList; begin p := THtmlParser.Create; L := TStringList.Create; p.InsertTag(L); end.",
     "!Invalid class typecast"},
    {"InsertTag of nil", "var p: THtmlParser; begin p := THtmlParser.Create; p.InsertTag(nil); end.", "!Object reference is nil"},
    {"SaveToFile and LoadFromFile",
     "var p, q: THtmlParser; begin p := THtmlParser.Create; p.Text := '<p>zażółć</p>'; p.SaveToFile('%1s.html'); "
     "q := THtmlParser.Create; q.LoadFromFile('%1s.html'); q.NextTag; Result := q.Tag.Name + '|' + q.Text; end.",
     "Str:P|<p>zażółć</p>\r\n"},
    {"LoadFromFile of a missing file", "var p: THtmlParser; begin p := THtmlParser.Create; p.LoadFromFile('%1brak.html'); end.", "!"},
    {"the tag of a freed parser",
     "var p: THtmlParser; t: TTag; begin p := THtmlParser.Create; p.Text := '<a>'; p.NextTag; t := p.Tag; p.Free; Result := t.Name; end.",
     "!Object has been freed"},
    {"too many arguments", "var p: THtmlParser; begin p := THtmlParser.Create; p.NextTag(1); end.", "!Too many actual parameters"},
};

TEST_F(ScriptLibraries, Parser)
{
    check(kParserCases);
}

// Each call is used as a value, and the result Empty shows that none of these routines returns
// one.
TEST_F(ScriptLibraries, CallsWithoutAValue)
{
    // SaveToFile comes before LoadFromFile in this list, so v.txt has been written by the time the
    // load reads it.
    for (const char *call : {"GotoBeginning", "GotoEnd", "RemoveTag", "InsertText('x')", "InsertTag(TTag.Create)",
                             "SaveToFile('%1v.txt')", "LoadFromFile('%1v.txt')"}) {
        // All seven calls share one loop, so the trace names the call whose check failed.
        SCOPED_TRACE(call);
        // The parser has a current tag before the call, so RemoveTag and InsertTag have one to act
        // on.
        const QByteArray script = "var p: THtmlParser; begin p := THtmlParser.Create; p.Text := '<a>'; p.NextTag; Result := p." +
                                  QByteArray(call) + "; end.";
        EXPECT_EQ(run(script.constData()), QStringLiteral("Empty"));
    }
}

// Win2Iso and Iso2Win undo each other, so the round trip returns ASCII and the Polish letters of
// both cases unchanged.
const Case kCodePageCases[] = {
    {"Win2Iso moves the six letters", "ConvertWin2Iso('ąśź')", "Str:±¶Ľ"},
    {"Iso2Win moves them back", "ConvertIso2Win('±¶Ľ')", "Str:ąśź"},
    {"round trip of ASCII and Polish letters",
     "ConvertIso2Win(ConvertWin2Iso('Zażółć gęślą jaźń ĄĆĘŁŃÓŚŹŻ 09'))", "Str:Zażółć gęślą jaźń ĄĆĘŁŃÓŚŹŻ 09"},
    {"argument count", "ConvertWin2Iso", "!Not enough parameters"},
};

TEST_F(ScriptLibraries, CodePages)
{
    check(kCodePageCases);
}

// In the first case run.sh gets $1 = a and $2 = b c, because the quotes keep b c together, and it
// runs in %1sub. Its lines are raz, a|b c, the sub folder printed by pwd and the final empty line,
// and its exit code 3 is the result. The second case keeps przed and adds four lines, giving 5.
const Case kConsoleCases[] = {
    // The final flush adds a last empty line.
    {"output lines reach the list and the exit code is given",
     "var L: TStringList; begin L := TStringList.Create; Result := IntToStr(ExecConsoleApp('%1run.sh', 'a \"b c\"', L, '%1sub')) + '|' + L.Text; L.Free; end.",
     "Str:3|raz\r\na|b c\r\n%1sub\r\n\r\n"},
    {"the list is appended to",
     "var L: TStringList; begin L := TStringList.Create; L.Add('przed'); ExecConsoleApp('%1run.sh', '', L, '%1'); Result := L.Count; end.",
     "Int:5"},
    {"nil list", "ExecConsoleApp('%1run.sh', '', nil, '%1')", "!Object reference is nil"},
    {"a list of another class", "ExecConsoleApp('%1run.sh', '', TTag.Create, '%1')", "!Invalid class typecast"},
    {"unsupported extension", "var L: TStringList; begin L := TStringList.Create; ExecConsoleApp('%1plik.txt', '', L, '%1'); end.",
     "!%1plik.txt has invalid file extension"},
    {"missing batch file", "var L: TStringList; begin L := TStringList.Create; ExecConsoleApp('%1brak.sh', '', L, '%1'); end.",
     "!Could not find file %1brak.sh"},
    {"argument count", "ExecConsoleApp('a.sh', '', nil)", "!Not enough parameters"},
};

TEST_F(ScriptLibraries, ConsoleRunner)
{
    // run.sh echoes a fixed line, then its first two arguments joined by |, then the working
    // folder, and exits with 3.
    write(QStringLiteral("run.sh"), "echo raz\necho \"$1|$2\"\npwd\nexit 3\n");
    // plik.txt exists, so its case fails on the extension and not on a missing file.
    write(QStringLiteral("plik.txt"), "x");
    // sub is the working folder of the first console case.
    ASSERT_TRUE(QDir(folder()).mkdir(QStringLiteral("sub")));
    // The expected texts contain %1 for the test folder, so the cases are copied and %1 in each
    // expected string is replaced by folder().
    std::vector<Case> cases(std::begin(kConsoleCases), std::end(kConsoleCases));
    // texts owns the bytes that each rewritten expected pointer refers to, and it lives until
    // check returns. The reserve keeps the vector from reallocating while those pointers are
    // taken.
    std::vector<QByteArray> texts;
    texts.reserve(cases.size());
    for (Case &c : cases)
        c.expected = texts.emplace_back(QString::fromUtf8(c.expected).replace(QLatin1String("%1"), folder()).toUtf8()).constData();
    check(cases);
}

} // namespace
