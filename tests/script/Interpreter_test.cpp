// Small scripts with their expected result, trace output or exact error text and line.
#include "support/script/ScriptFixture.h"
#include "platform/text/StringList.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace zolvi;
using namespace zolvi::test;

namespace {

// One row of a table-driven script test: the source to run and what to compare afterwards. Each of
// result, output and error is skipped when nullptr, and line is compared only when error is set.
struct Case
{
    // Shown through SCOPED_TRACE on every failure of the row, since all rows of a table share one
    // test body.
    const char *name;
    // Passed to Interpreter::run unchanged, so its "\n" breaks decide the line numbers that error
    // rows expect.
    const char *source;
    // describe() gives a type tag and a text, as in "Int:42", "Str:ab" or "Bool:True", or a bare
    // "Null" or "Empty".
    const char *result; // describe() of the result; nullptr: not checked
    // An empty string, unlike nullptr, requires that nothing was traced. Parse-error rows use it
    // to prove that no statement ran before the error.
    const char *output; // trace lines joined with "|"; nullptr: not checked
    // When set, the run must throw a ScriptError with exactly this text. When nullptr, any thrown
    // error fails the row.
    const char *error;  // exact message; nullptr: the run succeeds
    // The line the ScriptError reports, counted from 1 in the source. Rows that expect success put
    // 0 here, and it is not read.
    int line;           // error line
};

// Gives each test a fresh Interpreter whose host callback answers the root names "Program" and
// "Current". Table rows go through check() and single tests through expectError(); many tests
// replace onGetValue with their own lambda, and then these two names are no longer answered.
class ScriptTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        registerTestHost();
        // trace() is reached through a free function rather than the fixture, so it is emptied
        // here to keep an earlier test's Trace lines out of this test's output comparison.
        trace().clear();
        // Routines that start a run of their own, such as NestedRun and the RunAndReport
        // registered below, reach the interpreter through nestedInterpreter(). Pointing it at ip
        // makes such runs share this test's interpreter.
        nestedInterpreter() = &ip;
        // Asked for names the script does not declare. Returning true claims the name and its
        // value; returning false leaves it unresolved, which the "Undeclared Identifier 'Missing'"
        // row relies on.
        ip.onGetValue = [this](const QString &name, ScriptArgs &args, ScriptValue &value) {
            // Compared without case, like the language's identifiers. An empty args.self means the
            // name was used bare and not as a member of an object.
            if (name.compare(QLatin1String("Program"), Qt::CaseInsensitive) == 0 && args.self.isEmpty()) {
                value = QStringLiteral("the program");
                return true;
            }
            if (name.compare(QLatin1String("Current"), Qt::CaseInsensitive) == 0 && args.self.isEmpty()) {
                // While the fixture's current is null, Current gives the script's nil; otherwise
                // it gives that object wrapped as a QObject.
                value = current ? ScriptValue::fromQObject(current) : ScriptValue::nil();
                return true;
            }
            return false;
        };
    }

    // Runs one row and compares the error, the result and the trace, in that order. Any mismatch
    // is recorded and the remaining checks still run.
    void check(const Case &c)
    {
        SCOPED_TRACE(c.name);
        // Cleared again so that the output compares only what this run traced, even when check is
        // called more than once in one test.
        trace().clear();
        ScriptValue result;
        QString error;
        // Stays -1 when nothing is thrown. For a success row that fails, the message streamed by
        // the success check shows the line the error came from.
        int line = -1;
        try {
            // run throws ScriptError for parse errors and run-time errors alike. On a throw,
            // result keeps its default value.
            result = ip.run(QString::fromUtf8(c.source));
        } catch (const ScriptError &e) {
            error = e.message();
            line = e.line();
        }
        // Besides the thrown error, the interpreter must keep the same message and line in
        // lastError and lastErrorLine. A host routine that catches the error itself reads those
        // values, as a test below does.
        if (c.error) {
            EXPECT_EQ(error, QString::fromUtf8(c.error));
            EXPECT_EQ(line, c.line);
            EXPECT_EQ(ip.lastError(), error);
            EXPECT_EQ(ip.lastErrorLine(), line);
        } else {
            EXPECT_EQ(error, QString()) << "line " << line;
        }
        // Also checked on error rows that set it, where the result is the default ScriptValue left
        // by the throw.
        if (c.result) {
            EXPECT_EQ(describe(result), QString::fromUtf8(c.result));
        }
        if (c.output) {
            EXPECT_EQ(trace().join(u'|'), QString::fromUtf8(c.output));
        }
    }

    // Runs a source that must fail with the message (and line, and unit when given).
    void expectError(const QString &source, const QString &message, int line = -1, const QString &unit = QString())
    {
        // A run that returns normally is recorded as a failure, so the message checks below only
        // ever see a thrown error.
        try {
            ip.run(source);
            ADD_FAILURE() << "no error: " << qPrintable(source);
        } catch (const ScriptError &e) {
            EXPECT_EQ(e.message(), message);
            // The default of -1 leaves the line unchecked, for errors whose place in a chain of
            // nested runs is not fixed.
            if (line >= 0) {
                EXPECT_EQ(e.line(), line);
            }
            // Only given for errors raised inside a used unit, such as "Bad" below.
            if (!unit.isEmpty()) {
                EXPECT_EQ(e.unit(), unit);
            }
        }
    }

    // gtest constructs a new fixture for every test, so no interpreter state carries from one test
    // to the next.
    Interpreter ip;
    // Not owned by the fixture. The test that sets it creates the object and deletes it through
    // its own host callback.
    TThing *current = nullptr;
};

const Case kProgramForms[] = {
    {"block with Result", "var x: Integer;\nbegin\n  x := 2;\n  Result := x * 21;\nend.", "Int:42", "", nullptr, 0},
    {"block ends with semicolon", "begin Result := 'a'; end;", "Str:a", nullptr, nullptr, 0},
    {"Result starts as Null", "begin Trace('x'); end.", "Null", "x", nullptr, 0},
    {"bare expression", "True", "Bool:True", nullptr, nullptr, 0},
    {"bare arithmetic", "1 + 2 * 3", "Int:7", nullptr, nullptr, 0},
    {"program form", "program P;\nvar s: string;\nbegin\n  s := 'ok';\n  Result := s;\nend.", "Str:ok", nullptr, nullptr, 0},
    {"unit with function main", "unit U;\ninterface\nimplementation\nfunction main: Integer;\nbegin\n  Result := 5;\nend;\nend.",
     "Int:5", nullptr, nullptr, 0},
    {"unit with procedure main", "unit U;\nprocedure main;\nbegin\n  Trace('m');\nend;\nend.", "Null", "m", nullptr, 0},
    {"unit with an initialisation block", "unit U;begin Trace('i');\nend.", "Null", "i", nullptr, 0},
    {"unit without main", "unit U;\nprocedure other;\nbegin\nend;\nend.", nullptr, nullptr, "Function 'main' undefined", 1},
    {"the editor's unit template", "Unit Unit1;\n\n\n\n//Uses ;\nprocedure main; //główna procedura\nbegin\n\n\n\nend;\nend.",
     "Null", nullptr, nullptr, 0},
    {"the editor's standard template and first text", "{Tutaj możesz wpisywać skrypty}\n//var str1:string; int1:integer;\n//int1:integer;\nbegin\n\n\n\nend;",
     "Null", nullptr, nullptr, 0},
    {"Program is a root object", "begin Result := Program; end.", "Str:the program", nullptr, nullptr, 0},
    {"program as a later identifier", "program x; begin Result := program; end.", "Str:the program", nullptr, nullptr, 0},
};

const Case kLexis[] = {
    {"comments of three kinds", "begin { a } (* b *) // c\n Result := 1; end.", "Int:1", nullptr, nullptr, 0},
    {"quotes and character codes", "begin Result := 'it''s' + #13#10 + #$41 + 'B'#67; end.", "Str:it's\r\nABC", nullptr, nullptr, 0},
    {"hex integers and reals", "begin Result := $FF + 1.5e1; end.", "Double:270", nullptr, nullptr, 0},
    {"identifiers and keywords ignore case", "VAR Abc: INTEGER; BEGIN abc := 3; RESULT := ABC; END.", "Int:3", nullptr, nullptr, 0},
    {"text after the final end. is not read", "begin Result := 1; end.\nnotes: 'unterminated", "Int:1", nullptr, nullptr, 0},
    {"unterminated string", "begin\n Result := 'abc;\nend.", nullptr, nullptr, "Unterminated string", 2},
};

// Worked rows: P gets x as a value parameter, so x stays 1, while b = 10 + (1 + 1) = 12. The array
// sum is a[3,1] = 30, a[2,0] = 2, Low = 1 and High = 3, giving 36. M[2,1]*10 + M[1,0] = 41. After
// Grow resizes d to 50000 elements, the write through x still lands in d[0], giving 7 + 50000.
const Case kDeclarations[] = {
    {"constants", "const N = 10; S = 'x' + 'y';\nbegin Result := S + IntToStr(N * 2); end.", "Str:xy20", nullptr, nullptr, 0},
    {"var, const and value parameters",
     "procedure P(a: Integer; var b: Integer; const c: string);\nbegin a := a + 1; b := b + a; Trace(c); end;\n"
     "var x, y: Integer;\nbegin x := 1; y := 10; P(x, y, 'c'); Result := IntToStr(x) + ',' + IntToStr(y); end.",
     "Str:1,12", "c", nullptr, 0},
    {"function result by name and by Result",
     "function A(n: Integer): Integer; begin A := n * 2; end;\nfunction B(n: Integer): Integer; begin Result := A(n) + 1; end;\n"
     "begin Result := B(4); end.", "Int:9", nullptr, nullptr, 0},
    {"nested routine sees outer locals",
     "function Outer(n: Integer): Integer;\nvar acc: Integer;\n  procedure AddIt(k: Integer);\n  begin acc := acc + k; end;\n"
     "begin acc := 0; AddIt(n); AddIt(n); Result := acc; end;\nbegin Result := Outer(5); end.", "Int:10", nullptr, nullptr, 0},
    {"forward declarations for mutual recursion",
     "function IsOdd(n: Integer): Boolean; forward;\nfunction IsEven(n: Integer): Boolean;\nbegin if n = 0 then Result := True else Result := IsOdd(n - 1); end;\n"
     "function IsOdd(n: Integer): Boolean;\nbegin if n = 0 then Result := False else Result := IsEven(n - 1); end;\nbegin Result := IsEven(10); end.",
     "Bool:True", nullptr, nullptr, 0},
    {"unsatisfied forward declaration", "procedure P; forward;\nbegin\n P;\nend.", nullptr, nullptr,
     "Unsatisfied forward or external declaration: 'P'", 3},
    {"call without parentheses", "function Five: Integer; begin Result := 5; end;\nbegin Result := Five + Five(); end.",
     "Int:10", nullptr, nullptr, 0},
    {"static arrays of two dimensions",
     "var a: array[1..3, 0..1] of Integer; i: Integer;\nbegin for i := 1 to 3 do begin a[i, 0] := i; a[i][1] := i * 10; end;\n"
     "Result := a[3, 1] + a[2, 0] + Low(a) + High(a); end.", "Int:36", nullptr, nullptr, 0},
    {"typed array constants", "const M: array[1..2, 0..1] of Integer = ((1, 2), (3, 4));\nN: array[0..1] of string = ('a', 'b');\n"
     "D: array[0..1] of Double = (1, 2);\n"
     "begin Result := IntToStr(M[2, 1] * 10 + M[1, 0]) + N[1] + IntToStr(VarType(D[0])); end.", "Str:41b5", nullptr, nullptr, 0},
    {"array constant of the wrong length", "const N: array[0..2] of Integer = (1, 2);\nbegin end.", nullptr, nullptr,
     "Number of elements differs from declaration", 1},
    {"dynamic arrays", "var d: array of string; i: Integer;\nbegin SetLength(d, 3); for i := 0 to High(d) do d[i] := IntToStr(i);\n"
     "Result := IntToStr(Length(d)) + d[0] + d[2]; end.", "Str:302", nullptr, nullptr, 0},
    {"array index out of range", "var a: array[1..2] of Integer;\nbegin\n a[3] := 1;\nend.", nullptr, nullptr, "Range check error", 3},
    {"typed variables convert on assignment", "var s: string; i: Integer; b: Boolean;\nbegin s := 12; i := '34'; b := 1; "
     "Result := s + IntToStr(i) + BoolToStr(b, True); end.", "Str:1234True", nullptr, nullptr, 0},
    {"class declarations are refused", "type\n TFoo = class\n end;\nbegin end.", nullptr, nullptr, "Class declarations are not supported", 2},
    {"external routines are refused", "function F: Integer; external 'x.dll';\nbegin end.", nullptr, nullptr,
     "External routines are not supported", 1},
    {"var parameter on an array element that moves",
     "var d: array of Integer;\nprocedure Grow(var x: Integer); begin SetLength(d, 50000); x := 7; end;\n"
     "begin SetLength(d, 1); Grow(d[0]); Result := d[0] + Length(d); end.", "Int:50007", nullptr, nullptr, 0},
    {"string element read and write", "var s: string;\nbegin s := 'abc'; s[2] := 'X'; Result := s + s[1]; end.", "Str:aXca", nullptr, nullptr, 0},
};

const Case kStatements[] = {
    {"if else", "begin if 1 > 2 then Result := 'a' else if 2 > 1 then Result := 'b' else Result := 'c'; end.", "Str:b", nullptr, nullptr, 0},
    {"while, repeat, for downto",
     "var i, s: Integer;\nbegin i := 0; s := 0; while i < 5 do begin i := i + 1; s := s + i; end;\n"
     "repeat i := i - 1 until i = 0;\nfor i := 3 downto 1 do s := s * 10 + i; Result := s; end.", "Int:15321", nullptr, nullptr, 0},
    {"case with lists, ranges and else",
     "function K(n: Integer): string;\nbegin case n of 1, 2: Result := 'low'; 3..5: Result := 'mid'; else Result := 'high'; end; end;\n"
     "begin Result := K(2) + K(4) + K(9); end.", "Str:lowmidhigh", nullptr, nullptr, 0},
    {"case on strings", "begin case 'b' of 'a': Result := 1; 'b': Result := 2; end; end.", "Int:2", nullptr, nullptr, 0},
    {"for over characters", "var c: Char; s: string;\nbegin for c := 'a' to 'e' do s := s + c; for c := 'c' downto 'a' do s := s + c; Result := s; end.",
     "Str:abcdecba", nullptr, nullptr, 0},
    {"with over an object",
     "var n: Integer;\nbegin n := 2;\nwith TStringList.Create do\n try Add('a'); Add(IntToStr(n)); Text := Text + 'c'; Result := IntToStr(Count) + Strings[1];\n finally Free; end; end.",
     "Str:32", nullptr, nullptr, 0},
    {"break and continue", "var i, s: Integer;\nbegin s := 0; for i := 1 to 10 do begin if i mod 2 = 0 then continue; "
     "if i > 7 then break; s := s + i; end; Result := s; end.", "Int:16", nullptr, nullptr, 0},
    {"exit leaves the routine", "function F: Integer; begin Result := 1; Exit; Result := 2; end;\nbegin Result := F; end.",
     "Int:1", nullptr, nullptr, 0},
    {"try except with on E: Class",
     "begin try StrToInt('x'); except on E: EConvertError do Result := E.ClassName + ': ' + E.Message; end; end.",
     "Str:EConvertError: 'x' is not a valid integer value", nullptr, nullptr, 0},
    {"except picks the first matching handler",
     "var x: Integer;\nbegin x := 0; try x := 1 div x; except on E: EConvertError do Result := 'conv'; on E: Exception do Result := E.Message; end; end.",
     "Str:Division by zero", nullptr, nullptr, 0},
    {"except else", "begin try raise EAbort.Create('a'); except on E: EConvertError do Result := 1; else Result := 2; end; end.",
     "Int:2", nullptr, nullptr, 0},
    {"plain except handler", "begin try raise Exception.Create('boom'); except Result := 'caught'; end; end.", "Str:caught", nullptr, nullptr, 0},
    {"unmatched handler lets the error pass", "begin\n try\n  raise Exception.Create('boom');\n except on E: EConvertError do Trace('no');\n end;\nend.",
     nullptr, "", "boom", 3},
    {"bare raise in a handler keeps the place", "begin\n try\n  raise EConvertError.Create('inner');\n except\n  Trace('seen');\n  raise;\n end;\nend.",
     nullptr, "seen", "inner", 3},
    {"try finally runs on error", "begin\n try\n  Trace('body');\n  raise Exception.Create('x');\n finally\n  Trace('finally');\n end;\nend.",
     nullptr, "body|finally", "x", 4},
    {"try finally runs on exit", "procedure P; begin try Exit; finally Trace('f'); end; Trace('after'); end;\nbegin P; end.",
     nullptr, "f", nullptr, 0},
    {"host errors are catchable by class", "begin try HostFail; except on E: EListError do Result := E.Message; end; end.",
     "Str:List index out of bounds (7)", nullptr, nullptr, 0},
};

// Worked rows: 10 div 3 mod 2 is 1, so the total is 2 + 12 - 1 = 13. Short-circuiting skips T('b')
// and T('d'), giving the trace "a|c". The bitwise results are 8, 15, 5 and -1, and 1024 + 16 =
// 1040. A parse error traces nothing, because the whole source is parsed first. An undeclared
// identifier is only found at run time, after Trace('a') has run.
const Case kExpressions[] = {
    {"precedence", "begin Result := 2 + 3 * 4 - 10 div 3 mod 2; end.", "Int:13", nullptr, nullptr, 0},
    {"relational below additive", "begin Result := 1 + 1 = 2; end.", "Bool:True", nullptr, nullptr, 0},
    {"and/or short-circuit on Booleans",
     "function T(s: string; v: Boolean): Boolean; begin Trace(s); Result := v; end;\n"
     "begin Result := (T('a', False) and T('b', True)) or (T('c', True) or T('d', True)); end.", "Bool:True", "a|c", nullptr, 0},
    {"and/or/xor/not bitwise on integers", "begin Result := IntToStr(12 and 10) + ',' + IntToStr(12 or 3) + ',' + IntToStr(6 xor 3) + ',' + IntToStr(not 0); end.",
     "Str:8,15,5,-1", nullptr, nullptr, 0},
    {"shl shr", "begin Result := (1 shl 10) + (256 shr 4); end.", "Int:1040", nullptr, nullptr, 0},
    {"in with sets and ranges", "var c: string;\nbegin c := 'k'; Result := (c in ['a'..'z']) and (3 in [1, 3, 5]) and not (4 in [1..3]); end.",
     "Bool:True", nullptr, nullptr, 0},
    {"Format with an open array", "begin Result := Format('%s=%d (%.2f) %5s|%-3d|%x', ['a', 42, 3.14159, 'r', 7, 255]); end.",
     "Str:a=42 (3,14)     r|7  |FF", nullptr, nullptr, 0},
    {"Format of the smallest Int64", "begin Result := Format('%d|%d', [$8000000000000000, -5]); end.",
     "Str:-9223372036854775808|-5", nullptr, nullptr, 0},
    {"real division gives a double", "begin Result := 7 / 2; end.", "Double:3.5", nullptr, nullptr, 0},
    {"division by zero", "var x: Integer;\nbegin\n x := 0;\n Result := 5 div x;\nend.", nullptr, nullptr, "Division by zero", 4},
    {"missing operator", "begin\n Result := 1\n Result := 2;\nend.", nullptr, nullptr, "Missing operator or semicolon", 3},
    {"expected but found", "begin\n Result := (1 + 2;\nend.", nullptr, nullptr, "')' expected but ';' found", 2},
    {"parse error before any statement runs", "begin\n Trace('ran');\n Result := ;\nend.", nullptr, "",
     "Expression expected but ';' found", 3},
    {"undeclared identifier", "begin\n Trace('a');\n Result := Missing + 1;\nend.", nullptr, "a", "Undeclared Identifier 'Missing'", 3},
    {"type mismatch", "var L: TStringList;\nbegin\n L := TStringList.Create;\n Result := L + 1;\nend.", nullptr, nullptr, "Type mismatch", 4},
};

const Case kConversions[] = {
    {"numeric text adds as a number", "begin Result := '5' + 3; end.", "Int:8", nullptr, nullptr, 0},
    {"texts concatenate", "begin Result := '5' + '3'; end.", "Str:53", nullptr, nullptr, 0},
    {"text that is no number", "begin\n Result := 'abc' + 1;\nend.", nullptr, nullptr, "Invalid variant type conversion", 2},
    {"Boolean true is -1 as a number", "var i: Integer;\nbegin i := True; Result := i; end.", "Int:-1", nullptr, nullptr, 0},
    {"double to integer rounds half to even", "var i, j: Integer;\nbegin i := 2.5; j := 3.5; Result := IntToStr(i) + IntToStr(j); end.",
     "Str:24", nullptr, nullptr, 0},
    {"Null in arithmetic stays Null", "begin Result := Null + 1; end.", "Null", nullptr, nullptr, 0},
    {"StrToInt error", "begin\n Result := StrToInt('12x');\nend.", nullptr, nullptr, "'12x' is not a valid integer value", 2},
    {"StrToIntDef and hex texts", "begin Result := StrToIntDef('zz', 7) + StrToInt('$10'); end.", "Int:23", nullptr, nullptr, 0},
    {"FloatToStr with the desktop's decimal comma", "begin Result := FloatToStr(1234.5) + ' ' + FloatToStr(1/3) + ' ' + FloatToStr(1e20); end.",
     "Str:1234,5 0,333333333333333 1E20", nullptr, nullptr, 0},
    {"dates in the desktop's formats",
     "var d: TDateTime;\nbegin d := EncodeDate(2024, 3, 7) + EncodeTime(9, 5, 1, 0);\n"
     "Result := DateToStr(d) + '|' + FormatDateTime('dd/mm/yyyy hh:nn:ss', d) + '|' + DateTimeToStr(d); end.",
     "Str:2024-03-07|07-03-2024 09:05:01|2024-03-07 09:05:01", nullptr, nullptr, 0},
    {"string routines",
     "var s: string;\nbegin s := '  Hello World  '; s := Trim(s); Delete(s, 1, 6); Insert('big ', s, 1);\n"
     "Result := s + '|' + Copy('abcdef', 2, 3) + '|' + IntToStr(Pos('cd', 'abcdef')) + '|' + UpperCase('ąb') + AnsiUpperCase('ąb') + '|' +\n"
     "StringReplace('aXbXc', 'x', '-', [rfReplaceAll, rfIgnoreCase]); end.",
     "Str:big World|bcd|3|ąBĄB|a-b-c", nullptr, nullptr, 0},
    {"Pos of nothing, Copy from before the start", "begin Result := IntToStr(Pos('', 'abc')) + Copy('abc', 0, 2) + Copy('abc', 3, 9); end.",
     "Str:0abc", nullptr, nullptr, 0},
    {"path routines", "begin Result := ExtractFileName('C:\\dir\\a.txt') + '|' + ExtractFilePath('d/e/f.pas') + '|' + ExtractFileExt('x.tar.gz') + '|' + ChangeFileExt('a\\b.htm', '.html'); end.",
     "Str:a.txt|d/e/|.gz|a\\b.html", nullptr, nullptr, 0},
};

// Binding of host routines and classes. A host routine's argument count is checked when it is
// called, so Trace('a') has already run. A script routine's count is checked before the run
// starts, so nothing is traced. A class reference accepts only a constructor of its exact class,
// and any other member is refused with the class named. Bump(3) and Bump(4) leave Counter at 7.
const Case kBinding[] = {
    {"host function by type code", "begin Result := Twice('21'); end.", "Int:42", nullptr, nullptr, 0},
    {"argument that does not convert", "begin\n Result := Twice('x');\nend.", nullptr, nullptr, "Invalid variant type conversion", 2},
    {"too many actual parameters", "begin\n Trace('a');\n Result := Twice(1, 2);\nend.", nullptr, "a", "Too many actual parameters", 3},
    {"not enough parameters", "begin\n Result := Twice;\nend.", nullptr, nullptr, "Not enough parameters", 2},
    {"script routine argument count is checked before the run", "procedure P(a: Integer); begin end;\nbegin\n Trace('never');\n P(1, 2);\nend.",
     nullptr, "", "Too many actual parameters", 4},
    {"var parameter copied back into a variable", "var s: string;\nbegin s := 'old'; SetTo(s, 'new'); Result := s; end.", "Str:set:new", nullptr, nullptr, 0},
    {"var parameter into an array element", "var a: array[0..1] of Integer;\nbegin a[1] := 5; AddTo(a[1], 2); Result := a[1]; end.", "Int:7", nullptr, nullptr, 0},
    {"constant given for a var parameter receives nothing", "begin Result := SetTo('const', 'x'); end.", "Bool:True", nullptr, nullptr, 0},
    {"member that sets no value", "begin Result := NoValue; end.", "Empty", nullptr, nullptr, 0},
    {"names ignore case", "begin Result := tWiCe(2) + TWICE(1); end.", "Int:6", nullptr, nullptr, 0},
    {"constructor on the class, derived registration first",
     "var t: TThing;\nbegin t := TThing.Create('x'); t.Bump(3); t.Bump(4); t.NAME := t.name + 'y';\n"
     "Result := t.Kind + ',' + t.Name + ',' + IntToStr(t.Counter) + ',' + t.ClassName; t.Free; end.",
     "Str:thing,xy,7,TThing", nullptr, nullptr, 0},
    {"member argument counts", "var t: TThing;\nbegin\n t := TThing.Create('x');\n t.Bump(1, 2);\nend.", nullptr, nullptr,
     "Too many actual parameters", 4},
    {"member without its argument", "var t: TThing;\nbegin\n t := TThing.Create('x');\n t.Bump;\nend.", nullptr, nullptr,
     "Not enough parameters", 4},
    {"a constructor called on an object reaches the same registration",
     "var t, u: Variant;\nbegin t := TThing.Create('a'); u := t.Create('b'); Result := t.Name + u.Name; end.", "Str:ab", nullptr, nullptr, 0},
    {"other members on a class reference are an error", "begin\n Result := TThing.Name;\nend.", nullptr, nullptr,
     "'Name' needs an object, not the class TThing", 2},
    {"constructors only on the exact class", "begin\n Result := TBaseThing.Create('x');\nend.", nullptr, nullptr,
     "'Create' needs an object, not the class TBaseThing", 2},
    {"class typecast", "var L: TStringList;\nbegin\n L := TStringList.Create;\n Result := TThing.NameOf(L);\nend.", nullptr, nullptr,
     "'NameOf' needs an object, not the class TThing", 4},
    {"object argument of another class", "var L, t: Variant;\nbegin\n L := TStringList.Create;\n t := TThing.Create('a');\n Result := t.NameOf(L);\nend.",
     nullptr, nullptr, "Invalid class typecast", 5},
    {"is and as", "var t: Variant;\nbegin t := TThing.Create('a'); Result := (t is TBaseThing) and not (t is TStringList) and (TBaseThing(t).Name = 'a'); end.",
     "Bool:True", nullptr, nullptr, 0},
    {"nil object", "var o: TObject;\nbegin\n o.Free;\n Result := o.ClassName;\nend.", nullptr, nullptr, "Object reference is nil", 4},
    {"string list through the platform list",
     "var L: TStringList;\nbegin L := TStringList.Create; L.Add('b'); L.Add('a'); L.Values['k'] := 'v'; L[0] := 'B';\n"
     "L.Sorted := True; Result := L.Text + IntToStr(L.Count) + L.Values['k'] + L.Strings[1]; L.Free; end.",
     "Str:a\r\nB\r\nk=v\r\n3vB", nullptr, nullptr, 0},
    {"host class derived from the string list", "var L: THostList;\nbegin L := THostList.Create; L.Add('x'); L.Add('y');\n"
     "Result := IntToStr(L.Extra) + L[1] + BoolToStr(L is TStrings, True); end.", "Str:5yTrue", nullptr, nullptr, 0},
    {"string list index error", "var L: TStringList;\nbegin\n L := TStringList.Create;\n Result := L[5];\nend.", nullptr, nullptr,
     "List index out of bounds (5)", 4},
    {"freed script object", "var L: TStringList;\nbegin\n L := TStringList.Create;\n L.Free;\n L.Add('x');\nend.", nullptr, nullptr,
     "Object has been freed", 5},
};

// The parameter is a pointer into one of the static tables, so rows are never copied and check()
// reads them in place.
class ScriptTable : public ScriptTest, public ::testing::WithParamInterface<const Case *>
{
};

// Each row becomes its own test, named by its index within its instantiation. The row's name
// reaches failures through SCOPED_TRACE.
TEST_P(ScriptTable, Runs) { check(*GetParam()); }

// Collects a pointer to each row from begin up to, but not including, end, because ValuesIn takes
// a container of parameter values.
std::vector<const Case *> all(const Case *begin, const Case *end)
{
    std::vector<const Case *> v;
    for (const Case *c = begin; c != end; ++c)
        v.push_back(c);
    return v;
}
// std::begin and std::end take each table's length from its declaration, so adding a row needs no
// count to be updated.
#define CASES(table) ::testing::ValuesIn(all(std::begin(table), std::end(table)))

// Each table gets its own prefix, so a failure reads as, for example, Binding/ScriptTable.Runs/3.
INSTANTIATE_TEST_SUITE_P(ProgramForms, ScriptTable, CASES(kProgramForms));
INSTANTIATE_TEST_SUITE_P(Lexis, ScriptTable, CASES(kLexis));
INSTANTIATE_TEST_SUITE_P(Declarations, ScriptTable, CASES(kDeclarations));
INSTANTIATE_TEST_SUITE_P(Statements, ScriptTable, CASES(kStatements));
INSTANTIATE_TEST_SUITE_P(Expressions, ScriptTable, CASES(kExpressions));
INSTANTIATE_TEST_SUITE_P(Conversions, ScriptTable, CASES(kConversions));
INSTANTIATE_TEST_SUITE_P(Binding, ScriptTable, CASES(kBinding));

// ---- host objects ----

TEST_F(ScriptTest, ClosedHostObjectIsAScriptError)
{
    // Owned by the test, not the interpreter. The CloseIt callback below deletes it partway
    // through a run.
    auto *doc = new TThing;
    current = doc;
    // A TThing built without a name reads "base" here.
    EXPECT_EQ(describe(ip.run(QStringLiteral("begin Result := Current.Name; end."))), QStringLiteral("Str:base"));
    // Free on a host-owned object does nothing.
    ip.run(QStringLiteral("begin Current.Free; end."));
    // Kind still answers after Current.Free, so that Free left the host object alive.
    EXPECT_EQ(describe(ip.run(QStringLiteral("var c: Variant;\nbegin c := Current;\nResult := c.Kind; end."))), QStringLiteral("Str:thing"));
    // The script keeps a reference while the host closes the object.
    ip.onGetValue = [doc](const QString &name, ScriptArgs &args, ScriptValue &value) {
        if (name == QLatin1String("CloseIt") && args.self.isEmpty()) {
            delete doc;
            return true;
        }
        if (name == QLatin1String("Current")) {
            value = ScriptValue::fromQObject(doc);
            return true;
        }
        return false;
    };
    // Current is answered by the new lambda, because this assignment replaced the fixture's
    // lambda.
    expectError(QStringLiteral("var c: Variant;\nbegin\n c := Current;\n CloseIt;\n Result := c.Name;\nend."), QStringLiteral("Object has been freed"), 5);
}

TEST_F(ScriptTest, ScriptObjectsAreFreedAtTheEndOfTheRun)
{
    // A QPointer turns null once its QObject is destroyed, so it shows whether the TThing made by
    // the script outlived the run.
    QPointer<QObject> made;
    ip.onGetValue = [&made](const QString &name, ScriptArgs &args, ScriptValue &value) {
        if (name == QLatin1String("Keep")) {
            // args[0] is the object the script passed to Keep. The host takes a pointer to it
            // without taking ownership.
            made = args[0].toQObject();
            value = true;
            return true;
        }
        return false;
    };
    ip.run(QStringLiteral("var t: Variant;\nbegin t := TThing.Create('a'); Keep(t); end."));
    // Null after run returns, so an object created by the script is destroyed at the end of the
    // run even though the host held a pointer to it.
    EXPECT_TRUE(made.isNull());
}

TEST_F(ScriptTest, UnknownMembersGoToTheHostWithTheObject)
{
    auto *form = new TOther;
    // The unique_ptr frees the form when the test ends. The interpreter only borrows it through
    // fromQObject.
    std::unique_ptr<TOther> owner(form);
    QString shown;
    ip.onGetValue = [&](const QString &name, ScriptArgs &args, ScriptValue &value) {
        if (name == QLatin1String("MainForm1")) {
            value = ScriptValue::fromQObject(form);
            return true;
        }
        // ShowMessage is not a member the object answers, so the interpreter passes the name to
        // the host with args.self set to that object. Checking args.self confirms the call came
        // from MainForm1.
        if (name.compare(QLatin1String("showmessage"), Qt::CaseInsensitive) == 0 && args.self.toQObject() == form) {
            shown = args[0].toString();
            value = ScriptValue::null();
            return true;
        }
        return false;
    };
    ip.run(QStringLiteral("begin MainForm1.ShowMessage(42); end."));
    // The argument 42 reaches the host as the text "42".
    EXPECT_EQ(shown, QStringLiteral("42"));
}

TEST_F(ScriptTest, BorrowedObjectsFollowTheirOwner)
{
    // The list's life is tied to this shared_ptr. Resetting it later makes the script treat the
    // list as gone, although the list itself is a local.
    auto owner = std::make_shared<int>(0);
    StringList list;
    list.Add(QStringLiteral("one"));
    ip.onGetValue = [&](const QString &name, ScriptArgs &, ScriptValue &value) {
        if (name == QLatin1String("HostList")) {
            // The list is handed to the script as a StringList and is never owned by it. owner
            // decides how long the script may use it.
            value = ScriptValue::fromBorrowed(&list, ClassRef::of<StringList>(), owner);
            return true;
        }
        return false;
    };
    // Free on a host-owned list does nothing; its members work.
    EXPECT_EQ(describe(ip.run(QStringLiteral("var L: TStrings;\nbegin L := HostList; L.Add('two'); L.Free; Result := L.Count; end."))),
              QStringLiteral("Int:2"));
    ip.onGetValue = [&](const QString &name, ScriptArgs &, ScriptValue &value) {
        if (name == QLatin1String("HostList")) {
            value = ScriptValue::fromBorrowed(&list, ClassRef::of<StringList>(), owner);
            return true;
        }
        if (name == QLatin1String("DropOwner")) {
            // This drops the last reference to owner while the script's L still refers to the
            // list.
            owner.reset();
            return true;
        }
        return false;
    };
    expectError(QStringLiteral("var L: TStrings;\nbegin\n L := HostList;\n DropOwner;\n Result := L.Count;\nend."),
                QStringLiteral("Object has been freed"), 5);
    // The list keeps both items, so the interpreter never destroyed the borrowed object.
    EXPECT_EQ(list.Count(), 2);
}

TEST_F(ScriptTest, ParametersAndOutput)
{
    QString out;
    ip.onWrite = [&out](const QString &text) { out += text; };
    // The first entry is ParamStr(0), so two parameters follow and ParamCount is 2.
    ip.setParams({QStringLiteral("/prog/zolvi"), QStringLiteral("a.html"), QStringLiteral("b.css")});
    // Write prints "2:" without a newline, and each WriteLn adds "\n". Both go through onWrite.
    ip.run(QStringLiteral("var i: Integer;\nbegin Write(ParamCount, ':'); for i := 0 to ParamCount do WriteLn(ParamStr(i)); end."));
    EXPECT_EQ(out, QStringLiteral("2:/prog/zolvi\na.html\nb.css\n"));
}

// ---- dialogs ----

TEST_F(ScriptTest, DialogRoutinesGoThroughTheMessageService)
{
    // Answers are taken from the queues in call order. MessageDlg gets mrYes, InputBox gets
    // "typed", and InputQuery finds the queue empty, so it is cancelled.
    FakeMessageService fake;
    fake.answers.enqueue(mrYes);
    // All dialog routines of this run go to the fake instead of real windows.
    ip.setMessageService(&fake);
    fake.inputs.enqueue(QStringLiteral("typed"));
    const ScriptValue r = ip.run(QStringLiteral(
        "var s: string;\nbegin ShowMessage('hi'); s := 'v';\n"
        "if MessageDlg('sure?', mtConfirmation, [mbYes, mbNo], 0) = mrYes then Result := InputBox('c', 'p', 'd');\n"
        "if not InputQuery('x', 'y', s) then Result := Result + s; end."));
    // InputBox answered, InputQuery cancelled (empty queue) leaves the variable.
    EXPECT_EQ(describe(r), QStringLiteral("Str:typedv"));
    // Four dialogs in call order: ShowMessage at 0, MessageDlg at 1, InputBox at 2 and InputQuery
    // at 3.
    ASSERT_EQ(fake.shown.size(), 4);
    EXPECT_EQ(fake.shown[2].caption, QStringLiteral("c"));
    EXPECT_EQ(fake.shown[2].text, QStringLiteral("p"));
    // Only ShowMessage is checked as plain.
    EXPECT_TRUE(fake.shown[0].plain);
    EXPECT_EQ(fake.shown[1].text, QStringLiteral("sure?"));
    EXPECT_EQ(fake.shown[1].type, mtConfirmation);
    // The set [mbYes, mbNo] written in the script compares equal to mbYesNo.
    EXPECT_EQ(fake.shown[1].buttons, mbYesNo);
}

// ---- units ----

class UnitTest : public ScriptTest
{
protected:
    void SetUp() override
    {
        ScriptTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        // Each unit the interpreter asks for increments asked. The source is loaded from the
        // test's temporary folder by file name.
        ip.onGetUnitSource = [this](const QString &name, QString &source) {
            ++asked;
            return Interpreter::loadUnitFile(dir.path(), name, source);
        };
    }
    void write(const QString &name, const QByteArray &text)
    {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    QTemporaryDir dir;
    int asked = 0;
};

TEST_F(UnitTest, UsedUnitsAreFoundWithoutRegardToCaseAndLoadedOnce)
{
    // The interface declares K, Twice2 and a unit variable Calls, which the main program reads
    // directly after the uses clause.
    write(QStringLiteral("MyTools.scr"), "unit MyTools;\ninterface\nconst K = 4;\n"
                                         "function Twice2(n: Integer): Integer;\nvar Calls: Integer;\nimplementation\n"
                                         "function Twice2(n: Integer): Integer;\nbegin Calls := Calls + 1; Result := n * 2; end;\nend.");
    // Second uses mytools in lower case, so the match with the file MyTools.scr ignores case.
    write(QStringLiteral("Second.scr"), "unit Second;\nuses mytools;\nfunction Quad(n: Integer): Integer;\nbegin Result := Twice2(Twice2(n)); end;\nend.");
    // Worked: K is 4, so Quad(4) = Twice2(Twice2(4)) = 16. Calls is 2 after the two calls, giving
    // 18.
    const ScriptValue r = ip.run(QStringLiteral("uses SysUtils, MYTOOLS, second, testunit;\nbegin Result := Quad(K) + Calls; end."));
    EXPECT_EQ(describe(r), QStringLiteral("Int:18"));
    // Only MyTools and Second reach the callback, once each. SysUtils and testunit are not asked
    // for, and Second's own use of mytools does not load it again.
    EXPECT_EQ(asked, 2);
}

TEST_F(UnitTest, MissingUnitAndCycles)
{
    write(QStringLiteral("a.scr"), "unit A;\nuses B;\nfunction FA: Integer; begin Result := 1; end;\nend.");
    write(QStringLiteral("b.scr"), "unit B;\nuses A;\nfunction FB: Integer; begin Result := FA + 1; end;\nend.");
    // A and B use each other, and the run still resolves FB = FA + 1 = 2.
    EXPECT_EQ(describe(ip.run(QStringLiteral("uses A;\nbegin Result := FB; end."))), QStringLiteral("Int:2"));
    expectError(QStringLiteral("var x: Integer;\nuses Nowhere;\nbegin end."), QStringLiteral("Unit 'Nowhere' not found"), 2);
}

TEST_F(UnitTest, ParseErrorInAUnitStopsTheRunBeforeAnyStatement)
{
    write(QStringLiteral("bad.scr"), "unit Bad;\nprocedure P;\nbegin\n  x := ;\nend;\nend.");
    expectError(QStringLiteral("uses Bad;\nbegin Trace('ran'); end."), QStringLiteral("Expression expected but ';' found"), 4, QStringLiteral("Bad"));
    // Empty, because the unit failed to parse before any statement of the main program ran.
    EXPECT_TRUE(trace().isEmpty());
}

// ---- nesting, depth ----

TEST_F(ScriptTest, NestedRunsOwnTheirState)
{
    // The nested run declares its own x := 40 and returns 41, while the outer x stays 1, giving
    // 42.
    const ScriptValue r = ip.run(QStringLiteral(
        "var x: Integer;\nbegin x := 1;\nResult := NestedRun('var x: Integer; begin x := 40; Result := x + 1; end.') + x; end."));
    EXPECT_EQ(describe(r), QStringLiteral("Int:42"));
    // The interpreter keeps the last program text.
    EXPECT_TRUE(ip.source().contains(QStringLiteral("x := 40")));
}

TEST_F(ScriptTest, DepthLimitGivesStackOverflow)
{
    expectError(QStringLiteral("function F(n: Integer): Integer;\nbegin\n  Result := F(n + 1);\nend;\nbegin Result := F(0); end."),
                QStringLiteral("Stack overflow"), 3);
    // Runs that start runs share the limit.
    ip.onGetValue = [](const QString &name, ScriptArgs &, ScriptValue &value) {
        // Again returns source that calls NestedRun(Again) once more, so each nested run starts
        // another one until the shared limit stops the chain.
        if (name == QLatin1String("Again")) {
            value = QStringLiteral("begin Result := NestedRun(Again); end.");
            return true;
        }
        return false;
    };
    // No line is given, so the line is not checked.
    expectError(QStringLiteral("begin Result := NestedRun(Again); end."), QStringLiteral("Stack overflow"));
    // The interpreter is usable afterwards.
    EXPECT_EQ(describe(ip.run(QStringLiteral("1"))), QStringLiteral("Int:1"));
}

TEST_F(ScriptTest, OverflowOfRunsThatCatchTheirErrorsReportsTheCallingLine)
{
    // A host routine that runs a script and shows its error itself, as the editor's script command does.
    static std::vector<int> reportedLines;
    reportedLines.clear();
    // Registers RunAndReport with one text argument. It runs its argument as a nested run and
    // catches that run's error itself.
    GlobalScriptAdapter().RegisterScriptFunction(QStringLiteral("TestUnit"), QStringLiteral("RunAndReport"),
                                                 [](ScriptValue &, ScriptArgs &a) {
                                                     try {
                                                         nestedInterpreter()->run(a[0].toString());
                                                     } catch (const ScriptError &) {
                                                         // The error's line is read from lastErrorLine, the
                                                         // same value check() compares for rows.
                                                         reportedLines.push_back(nestedInterpreter()->lastErrorLine());
                                                     }
                                                 },
                                                 1, {stText}, 0);
    ip.onGetValue = [](const QString &name, ScriptArgs &, ScriptValue &value) {
        if (name != QLatin1String("Again"))
            return false;
        value = QStringLiteral("begin\n  RunAndReport(Again);\nend.");
        return true;
    };
    ip.run(QStringLiteral("begin\n  RunAndReport(Again);\nend."));
    // Exactly one line is recorded. The routine that catches the overflow returns normally, so the
    // runs around it finish without an error.
    ASSERT_EQ(reportedLines.size(), 1u);
    // 2 is the line of the RunAndReport call in the calling script.
    EXPECT_EQ(reportedLines[0], 2);
}

// ---- end-script rule ----

TEST(EndScriptResult, OnlyTrueMinusOneAndItsTextGrant)
{
    const struct
    {
        ScriptValue v;
        bool grants;
    } cases[] = {
        {ScriptValue(true), true},         {ScriptValue(qint64(-1)), true}, {ScriptValue(QStringLiteral("-1")), true},
        {ScriptValue(false), false},       {ScriptValue::null(), false},    {ScriptValue(), false},
        {ScriptValue(qint64(1)), false},   {ScriptValue(QStringLiteral("True")), false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Interpreter::isTrueResult(c.v), c.grants) << qPrintable(describe(c.v));
}

TEST_F(ScriptTest, EndScriptForms)
{
    // A bare True counts as a true result, the same as Result := True in a block.
    EXPECT_TRUE(Interpreter::isTrueResult(ip.run(QStringLiteral("True"))));
    EXPECT_TRUE(Interpreter::isTrueResult(ip.run(QStringLiteral("begin Result := True; end."))));
    // A block that never assigns Result leaves Null, which is not granted.
    EXPECT_FALSE(Interpreter::isTrueResult(ip.run(QStringLiteral("begin end."))));
    // A unit whose main is a procedure also gives Null, so it is refused.
    EXPECT_FALSE(Interpreter::isTrueResult(ip.run(QStringLiteral("unit E; procedure main; begin end; end."))));
}

} // namespace
