// Every prefix of a long script ends in a result or a script error: never a crash or a hang.
#include "support/script/ScriptFixture.h"

using namespace zolvi;
using namespace zolvi::test;

namespace {

// The whole script's result is checked first: total sums Fact of the odd i only, 1 + 6 + 120 =
// 127; s takes Names[0], [1], [2] in turn until it has six characters, giving abcabc; grid[3, 2]
// is 3 / 2; Describe(7) takes the VarType 3 branch; v ends as the EConvertError message from
// StrToInt('qabcabc').
const char *const kLongScript = R"(program Long;
{ a script that touches most of the language }
uses SysUtils, Classes;
const
  Limit = 5;
  Names: array[0..2] of string = ('a', 'b', 'c');
type
  TColour = (cRed, cGreen, cBlue);
var
  i, j, total: Integer;
  s: string;
  d: array of Integer;
  grid: array[1..3, 1..3] of Double;
  L: TStringList;
  v: Variant;

function Fact(n: Integer): Integer;
begin
  if n <= 1 then Result := 1 else Result := n * Fact(n - 1);
end;

procedure Swap(var a, b: Integer);
var t: Integer;
begin
  t := a; a := b; b := t;
end;

function Describe(x: Variant): string;
begin
  case VarType(x) of
    3: Result := 'int ' + IntToStr(x);
    256: Result := 'text ' + x;
  else
    Result := 'other';
  end;
end;

begin
  total := 0;
  for i := 1 to Limit do
  begin
    if i mod 2 = 0 then continue;
    total := total + Fact(i);
  end;
  i := 1; j := 2;
  Swap(i, j);
  SetLength(d, 4);
  for i := Low(d) to High(d) do d[i] := i * i;
  for i := 1 to 3 do
    for j := 1 to 3 do
      grid[i, j] := i / j;
  s := '';
  repeat
    s := s + Names[Length(s) mod 3];
  until Length(s) >= 6;
  L := TStringList.Create;
  try
    L.Add(s);
    L.Values['k'] := Format('%d-%s', [total, Describe(v)]);
    while L.Count < 4 do L.Add(IntToStr(L.Count));
    try
      v := StrToInt('q' + L[0]);
    except
      on E: EConvertError do v := E.Message;
    end;
  finally
    L.Free;
  end;
  if (cBlue = 2) and ([1, 2] <> []) then
    Result := IntToStr(total) + '|' + s + '|' + FloatToStr(grid[3, 2]) + '|' + Describe(7) + '|' + v
  else
    Result := 'no';
end.
)";

TEST(ScriptRobustness, EveryPrefixEndsInAResultOrAnError)
{
    registerTestHost();
    const QString full = QString::fromUtf8(kLongScript);
    {
        // A separate interpreter for the whole script, so this run shares no state with the prefix
        // runs below.
        Interpreter ip;
        EXPECT_EQ(describe(ip.run(full)),
                  QStringLiteral("Str:127|abcabc|1,5|int 7|'qabcabc' is not a valid integer value"));
    }
    int results = 0, errors = 0;
    // n stops one short of the size, so each proper prefix, from the empty source up, is run once
    // and the whole script is not run again.
    for (int n = 0; n < full.size(); ++n) {
        // A new interpreter per prefix keeps one failed run's state from reaching the next.
        Interpreter ip;
        try {
            ip.run(full.left(n));
            ++results;
        } catch (const ScriptError &e) {
            ++errors;
            // Even a prefix that cuts a token or a quoted string in half must give a non-empty
            // message and a line that is not negative.
            EXPECT_FALSE(e.message().isEmpty()) << n;
            EXPECT_GE(e.line(), 0) << n;
        }
    }
    // Each prefix counts once, as a result or as an error; any other exception type would end the
    // test instead of being counted.
    EXPECT_EQ(results + errors, int(full.size()));
    // At least one prefix must fail, so the checks on errors above are actually exercised.
    EXPECT_GT(errors, 0);
}

// Deep nesting in the source is an error, not a crashed parser.
TEST(ScriptRobustness, DeepNestingIsAnError)
{
    // One interpreter serves both runs, so it must still run after its first ScriptError.
    Interpreter ip;
    // Five thousand parentheses around a single 1 make an expression nested 5000 deep.
    const QString deep = QString(5000, u'(') + u'1' + QString(5000, u')');
    EXPECT_THROW(ip.run(deep), ScriptError);
    QString blocks;
    // Three thousand opening begins with no end; the test asks only that this ends in a
    // ScriptError, whichever check raises it.
    for (int i = 0; i < 3000; ++i)
        blocks += QStringLiteral("begin ");
    EXPECT_THROW(ip.run(blocks), ScriptError);
}

// Flat chains of any length run in a loop; every other kind of depth is an error before the run.
TEST(ScriptRobustness, LongChainsRunAndDeepShapesAreErrors)
{
    registerTestHost();
    auto repeat = [](const char *piece, int n) {
        QString s;
        for (int i = 0; i < n; ++i)
            s += QString::fromUtf8(piece);
        return s;
    };
    constexpr int n = 100000;
    struct Chain
    {
        QString source;
        const char *result;
    };
    // Each chain keeps its operators side by side at one level. Worked: 1 followed by 99999 copies
    // of + 1 sums to 100000, and ab appended 100000 times has length 200000.
    const Chain chains[] = {
        {QStringLiteral("1") + repeat(" + 1", n - 1), "Int:100000"},
        {QStringLiteral("2") + repeat(" * 1 div 1 - 0", n), "Int:2"},
        {QStringLiteral("True") + repeat(" and True", n) + repeat(" or False", n), "Bool:True"},
        {QStringLiteral("Length('a'") + repeat(" + 'a'", n - 1) + u')', "Int:100000"},
        {QStringLiteral("var s: string;\nbegin s := ''; s := s") + repeat(" + 'ab'", n) + QStringLiteral("; Result := Length(s); end."),
         "Int:200000"},
        {QStringLiteral("1 = 1") + repeat(" = True", n), "Bool:True"},
    };
    for (const Chain &c : chains) {
        Interpreter ip;
        EXPECT_EQ(describe(ip.run(c.source)), QString::fromUtf8(c.result)) << qPrintable(c.source.left(60));
    }
    struct Deep
    {
        QString source;
        const char *error;
    };
    // Each shape nests once per repeat: an access or index on the previous one, a prefix operator
    // on what follows, a procedure header opening another, an array type of an array type; each
    // must give its exact message.
    const Deep deep[] = {
        {QStringLiteral("var a: Variant;\nbegin Result := a") + repeat(".b", n) + QStringLiteral("; end."), "Expression nesting is too deep"},
        {QStringLiteral("var a: Variant;\nbegin Result := a") + repeat("[0]", n) + QStringLiteral("; end."), "Expression nesting is too deep"},
        {repeat("not ", n) + u'1', "Expression nesting is too deep"},
        {repeat("-", n) + u'1', "Expression nesting is too deep"},
        {repeat("procedure P; ", n) + QStringLiteral("begin end."), "Declaration nesting is too deep"},
        {QStringLiteral("var a: ") + repeat("array of ", n) + QStringLiteral("Integer;\nbegin end."), "Declaration nesting is too deep"},
    };
    for (const Deep &d : deep) {
        Interpreter ip;
        try {
            ip.run(d.source);
            ADD_FAILURE() << "no error: " << qPrintable(d.source.left(60));
        } catch (const ScriptError &e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(d.error)) << qPrintable(d.source.left(60));
        }
    }
}

// A step limit ends endless loops and recursion with an error.
TEST(ScriptRobustness, StepLimitEndsTheRun)
{
    const char *const endless[] = {
        "begin while True do ; end.",
        "begin repeat until False; end.",
        "var i: Int64;\nbegin for i := 0 to High(Int64) do ; end.",
        "procedure P; begin P; end;\nbegin P; end.",
    };
    for (const char *source : endless) {
        Interpreter ip;
        ip.setStepLimit(1000);
        // The depth limit is set far above the step limit, so the recursive P is stopped by steps
        // and all four sources give the same message.
        ip.setMaxDepth(100000);
        try {
            ip.run(QString::fromUtf8(source));
            ADD_FAILURE() << "no error: " << source;
        } catch (const ScriptError &e) {
            EXPECT_EQ(e.message(), QStringLiteral("Step limit reached")) << source;
        }
    }
    // A loop of 999 rounds under the same limit of 1000 must finish and return 999.
    Interpreter ip;
    ip.setStepLimit(1000);
    EXPECT_EQ(describe(ip.run(QStringLiteral("var i, n: Integer;\nbegin for i := 1 to 999 do Inc(n); Result := n; end."))),
              QStringLiteral("Int:999"));
}

} // namespace
