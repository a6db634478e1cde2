// Tables of scripts with their exact output (WriteLn lines joined with "|") or error text and line, the values
// being what the compiled language gives.
#include "ScriptFixture.h"

using namespace zolvi;
using namespace zolvi::test;

namespace {

// One table row: a script, the output its WriteLn calls must give, and either no error or the
// exact error message with the line it is reported on.
struct Case
{
    // Shown in failure traces and turned into the test's name by caseName.
    const char *name;
    const char *source;
    const char *output; // WriteLn lines joined with "|"
    const char *error;  // exact message; nullptr: the run succeeds
    int line;           // error line
};

// Runs the Case each instantiation passes; a subclass can register host routines before this
// SetUp.
class Language : public ::testing::TestWithParam<const Case *>
{
protected:
    void SetUp() override
    {
        registerTestHost();
        // Gathers all the text the script writes, across every WriteLn, for check to compare once
        // the run has ended.
        ip.onWrite = [this](const QString &text) { written += text; };
    }
    void check();
    Interpreter ip;
    QString written;
};

void Language::check()
{
    const Case &c = *GetParam();
    SCOPED_TRACE(c.name);
    QString error;
    // Stays -1 when the run succeeds; it is compared only for rows that expect an error.
    int line = -1;
    try {
        ip.run(QString::fromUtf8(c.source));
    } catch (const ScriptError &e) {
        error = e.message();
        line = e.line();
    }
    QString out = written;
    // CRLF becomes LF, the last break is dropped and the rest become bars, so writing 1, a break,
    // 10, a break gives 1|10 with no trailing bar.
    out.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    if (out.endsWith(u'\n'))
        out.chop(1);
    out.replace(u'\n', u'|');
    EXPECT_EQ(out, QString::fromUtf8(c.output));
    // A null error means success is expected, so any raised message fails this comparison against
    // the empty string.
    EXPECT_EQ(error, QString::fromUtf8(c.error ? c.error : ""));
    if (c.error) {
        EXPECT_EQ(line, c.line);
    }
}

TEST_P(Language, Runs) { check(); }

// Google Test allows only letters, digits and underscores in parameter names, so every other
// character becomes an underscore: var and value parameters turns into var_and_value_parameters.
std::string caseName(const ::testing::TestParamInfo<const Case *> &info)
{
    std::string n;
    for (const char *p = info.param->name; *p; ++p)
        n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return n;
}

// Collects a pointer to each row of a table, so ValuesIn hands the fixture the rows themselves
// rather than copies.
std::vector<const Case *> all(const Case *begin, const Case *end)
{
    std::vector<const Case *> v;
    for (const Case *c = begin; c != end; ++c)
        v.push_back(c);
    return v;
}
// Expands to the generator and the naming function, the two trailing arguments
// INSTANTIATE_TEST_SUITE_P takes.
#define CASES(table) ::testing::ValuesIn(all(std::begin(table), std::end(table))), caseName

#define RECORD_TYPES "type\n TPoint = record\n  X, Y: Integer;\n  Name: string;\n end;\n TLine = record A, B: TPoint; end;\n"

// The row on a field of an array element that moves grows d to 50000 elements while x refers to
// d[0].X, and expects 7 + 50000 = 50007, so the write through x must reach the element after
// SetLength has resized d.
const Case kRecords[] = {
    {"fields start at their type's initial value", RECORD_TYPES "var p: TPoint;\nbegin WriteLn(p.X); WriteLn('[' + p.Name + ']'); end.",
     "0|[]", nullptr, 0},
    {"assignment copies", RECORD_TYPES "var p, q: TPoint;\nbegin p.X := 1; q := p; q.X := 10; WriteLn(p.X); WriteLn(q.X); end.",
     "1|10", nullptr, 0},
    {"arrays of records copy on store",
     RECORD_TYPES "var p: TPoint; a: array[0..2] of TPoint;\nbegin p.X := 1; a[1] := p; p.X := 5; a[1].Y := 7;\n"
                  "WriteLn(a[1].X); WriteLn(a[1].Y); WriteLn(p.Y); end.",
     "1|7|0", nullptr, 0},
    {"dynamic arrays of records", RECORD_TYPES "var d: array of TPoint;\nbegin SetLength(d, 2); d[1].X := 4; WriteLn(d[1].X + d[0].X); end.",
     "4", nullptr, 0},
    {"var and value parameters",
     RECORD_TYPES "var p: TPoint; a: array[0..1] of TPoint;\n"
                  "procedure Shift(var pt: TPoint; dx: Integer); begin pt.X := pt.X + dx; end;\n"
                  "function Sum(pt: TPoint): Integer; begin pt.Y := 1000; Result := pt.X + pt.Y; end;\n"
                  "begin p.X := 1; Shift(p, 3); WriteLn(p.X); WriteLn(Sum(p)); WriteLn(p.Y); Shift(a[1], 6); WriteLn(a[1].X); end.",
     "4|1004|0|6", nullptr, 0},
    {"var parameter on a field of an array element that moves",
     RECORD_TYPES "var d: array of TPoint;\nprocedure Grow(var x: Integer); begin SetLength(d, 50000); x := 7; end;\n"
                  "begin SetLength(d, 1); Grow(d[0].X); WriteLn(d[0].X + Length(d)); end.",
     "50007", nullptr, 0},
    {"nested records and record results",
     RECORD_TYPES "var l: TLine;\nfunction Make(x, y: Integer): TPoint; begin Result.X := x; Result.Y := y; end;\n"
                  "begin l.A.X := 3; l.B := Make(8, 9); WriteLn(l.A.X + l.B.Y); end.",
     "12", nullptr, 0},
    {"with writes the record's fields", RECORD_TYPES "var p: TPoint;\nbegin with p do begin X := 100; Inc(Y); Name := 'w'; end;\n"
                                                    "WriteLn(IntToStr(p.X) + ',' + IntToStr(p.Y) + p.Name); end.",
     "100,1w", nullptr, 0},
    {"fields convert to their types", RECORD_TYPES "var p: TPoint;\nbegin p.X := '12'; p.Name := 3; WriteLn(p.X + 1); WriteLn(p.Name + 'x'); end.",
     "13|3x", nullptr, 0},
    {"inline record type", "var r: record a: Integer; s: string; end;\nbegin r.a := 2; r.s := 'k'; WriteLn(r.s + IntToStr(r.a)); end.",
     "k2", nullptr, 0},
    {"missing field", RECORD_TYPES "var p: TPoint;\nbegin\n WriteLn(p.Z);\nend.", "", "Undeclared Identifier 'Z'", 9},
    {"missing field assigned", RECORD_TYPES "var p: TPoint;\nbegin\n p.Z := 1;\nend.", "", "Undeclared Identifier 'Z'", 9},
    {"records of different types", RECORD_TYPES "var p: TPoint; l: TLine;\nbegin\n p := l;\nend.", "", "Incompatible types", 9},
    {"duplicate field", "type R = record a: Integer; A: string; end;\nbegin end.", "", "Identifier redeclared: 'A'", 1},
    {"variant parts are refused", "type R = record case Integer of 0: (a: Integer); end;\nbegin end.", "",
     "Variant records are not supported", 1},
};
INSTANTIATE_TEST_SUITE_P(Records, Language, CASES(kRecords));

const Case kSets[] = {
    {"set of Char with Include, Exclude and in",
     "type TChars = set of Char;\nvar s: TChars;\nbegin s := ['a'..'c']; Include(s, 'x'); Exclude(s, 'b');\n"
     "if 'b' in s then WriteLn('b'); if 'x' in s then WriteLn('x'); if 'a' in s then WriteLn('a'); end.",
     "x|a", nullptr, 0},
    {"union, difference, intersection",
     "var s: set of Char;\nbegin s := ['a'..'c'] + ['z'] - ['a']; s := s * ['b', 'z', 'q'];\n"
     "if 'b' in s then WriteLn('b'); if 'c' in s then WriteLn('c'); if 'z' in s then WriteLn('z'); end.",
     "b|z", nullptr, 0},
    {"set of an enumeration",
     "type TDay = (Mon, Tue, Wed); TDays = set of TDay;\nvar d: TDays;\nbegin d := [Mon, Wed]; Exclude(d, Mon); Include(d, Tue);\n"
     "if Mon in d then WriteLn('Mon'); if Tue in d then WriteLn('Tue'); if Wed in d then WriteLn('Wed'); if d = [Tue, Wed] then WriteLn('='); end.",
     "Tue|Wed|=", nullptr, 0},
    {"element out of the set's range", "var s: set of 0..9;\nbegin\n Include(s, 12);\nend.", "", "Range check error", 3},
    {"set assigned out of range", "var s: set of 0..9;\nbegin\n s := [1, 300];\nend.", "", "Range check error", 3},
    {"set of a type that is no ordinal", "var s: set of string;\nbegin end.", "", "Ordinal type required", 1},
};
INSTANTIATE_TEST_SUITE_P(Sets, Language, CASES(kSets));

// Typecasts keep the low bits: Byte(300) is 300 - 256 = 44, Word(70000) is 70000 - 65536 = 4464,
// ShortInt(200) is 200 - 256 = -56, SmallInt(40000) is 40000 - 65536 = -25536. Integer wraps at 32
// bits: 100000 * 100000 = 10000000000, less 2 * 4294967296, is 1410065408, and Twice(1500000000)
// is 3000000000 - 4294967296 = -1294967296.
const Case kOrdinals[] = {
    {"enumerations with Ord, Succ, Pred, High and Low",
     "type TColour = (cRed, cGreen, cBlue);\nvar c: TColour;\nbegin c := cGreen; WriteLn(Ord(c)); WriteLn(Ord(Succ(c))); WriteLn(Ord(Pred(c)));\n"
     "WriteLn(Ord(High(TColour))); WriteLn(Ord(Low(TColour))); end.",
     "1|2|0|2|0", nullptr, 0},
    {"typecasts", "begin WriteLn(Integer('A')); WriteLn(Char(65)); WriteLn(Byte(300)); WriteLn(Byte(-1)); WriteLn(Word(70000));\n"
                  "WriteLn(ShortInt(200)); WriteLn(Integer($FFFFFFFF)); WriteLn(Cardinal(-1)); WriteLn(SmallInt(40000)); WriteLn(Ord(Boolean(1))); end.",
     "65|A|44|255|4464|-56|-1|4294967295|-25536|1", nullptr, 0},
    {"typecasts of Char variables", "var c: Char; b: Byte;\nbegin c := '0'; b := Byte(c); WriteLn(b); WriteLn(Integer(c) + 1); WriteLn(Char(b + 1)); end.",
     "48|49|1", nullptr, 0},
    {"typecast of a longer text", "begin\n WriteLn(Integer('AB'));\nend.", "", "Invalid typecast", 2},
    {"Inc, Dec, Succ and Pred on Char",
     "var c: Char;\nbegin c := 'a'; Inc(c); WriteLn(c); Inc(c, 2); WriteLn(c); Dec(c); WriteLn(c); WriteLn(Succ('x')); WriteLn(Pred('b')); end.",
     "b|d|c|y|a", nullptr, 0},
    {"High and Low of the integer types",
     "begin WriteLn(High(Integer)); WriteLn(Low(Integer)); WriteLn(High(Int64)); WriteLn(Low(Int64)); WriteLn(High(Byte));\n"
     "WriteLn(High(Word)); WriteLn(High(Cardinal)); WriteLn(Low(ShortInt)); WriteLn(High(SmallInt)); WriteLn(Ord(High(Char))); WriteLn(Ord(High(Boolean))); end.",
     "2147483647|-2147483648|9223372036854775807|-9223372036854775808|255|65535|4294967295|-128|32767|255|1", nullptr, 0},
    {"Integer wraps at 32 bits, Int64 is wider",
     "var i: Integer; k: Int64; b: Byte; w: Word;\nbegin i := High(Integer); Inc(i); WriteLn(i); i := 2147483647; i := i + 1; WriteLn(i);\n"
     "i := 100000; i := i * i; WriteLn(i); k := High(Integer); k := k + 1; WriteLn(k); b := 255; Inc(b); WriteLn(b); w := 0; Dec(w); WriteLn(w); end.",
     "-2147483648|-2147483648|1410065408|2147483648|0|65535", nullptr, 0},
    {"Integer parameters and results wrap",
     "function Twice(n: Integer): Integer; begin Result := n * 2; end;\nbegin WriteLn(Twice(1500000000)); end.", "-1294967296", nullptr, 0},
    {"High of a variable and of an array type", "type TA = array[2..7] of Integer;\nvar s: string;\nbegin s := 'abc'; WriteLn(High(s)); WriteLn(High(TA)); WriteLn(Low(TA)); end.",
     "3|7|2", nullptr, 0},
    {"High and Low of ordinal variables",
     "type TC = (a, b, c);\nvar x: TC; i: Integer; w: Byte;\nbegin WriteLn(Ord(High(x))); WriteLn(Low(i)); WriteLn(High(w)); end.",
     "2|-2147483648|255", nullptr, 0},
    {"constants of built-in functions and constants", "const C = Ord('A') + High(Byte); S = Chr(66) + 'x'; Y = mrYes;\nbegin WriteLn(C); WriteLn(S); WriteLn(Y); end.",
     "320|Bx|6", nullptr, 0},
};
INSTANTIATE_TEST_SUITE_P(Ordinals, Language, CASES(kOrdinals));

// The rows check the choice by argument type and count, and give the exact messages for no match,
// two equal matches, a missing overload directive and a repeated parameter list; each error line
// is that of the call or of the second declaration.
const Case kOverloads[] = {
    {"resolved by the parameters' types",
     "function F(a: Integer): string; overload; begin Result := 'int'; end;\nfunction F(a: string): string; overload; begin Result := 'str'; end;\n"
     "function F(a, b: Integer): string; overload; begin Result := 'two'; end;\nvar i: Integer;\n"
     "begin WriteLn(F(1)); WriteLn(F('x')); WriteLn(F(1, 2)); WriteLn(F(i)); end.",
     "int|str|two|int", nullptr, 0},
    {"Double parameter takes an integer argument",
     "function G(a: Double): string; overload; begin Result := 'dbl'; end;\nfunction G(a: string): string; overload; begin Result := 'str'; end;\n"
     "begin WriteLn(G(3)); end.",
     "dbl", nullptr, 0},
    {"called before its declaration",
     "procedure Main; forward;\nfunction F(a: Integer): string; overload; begin Result := 'int'; end;\n"
     "function F(a: Boolean): string; overload; begin Result := 'bool'; end;\nprocedure Main; begin WriteLn(F(True)); end;\nbegin Main; end.",
     "bool", nullptr, 0},
    {"no version fits",
     "function F(a: Integer): string; overload; begin Result := 'int'; end;\nfunction F(a: Boolean): string; overload; begin Result := 'b'; end;\n"
     "begin\n WriteLn(F('x'));\nend.",
     "", "There is no overloaded version of 'F' that can be called with these arguments", 4},
    {"two versions fit equally",
     "procedure P(a: Double); overload; begin end;\nprocedure P(a: Int64); overload; begin end;\nvar v: Variant;\nbegin\n P(v);\nend.",
     "", "Ambiguous overloaded call to 'P'", 5},
    {"without the overload directive",
     "procedure P(a: Integer); begin end;\nprocedure P(a: string); begin end;\nbegin end.", "",
     "Overloaded procedure 'P' must be marked with the \"overload\" directive", 2},
    {"the same parameters twice",
     "procedure P(a: Integer); overload; begin end;\nprocedure P(b: Integer); overload; begin end;\nbegin end.", "",
     "Identifier redeclared: 'P'", 2},
};
INSTANTIATE_TEST_SUITE_P(Overloads, Language, CASES(kOverloads));

// What used to be undefined behaviour or a crash: the compiled language's wrapped result or an error.
const Case kEdges[] = {
    {"Abs, negation, Sqr and Succ on the 64-bit edges",
     "var i: Int64;\nbegin WriteLn(Abs($8000000000000000)); i := Low(Int64); i := -i; WriteLn(i); WriteLn(Sqr(4000000000));\n"
     "WriteLn(Succ(High(Int64))); WriteLn(Pred(Low(Int64))); WriteLn(-(-9223372036854775807 - 1)); end.",
     "-9223372036854775808|-9223372036854775808|-2446744073709551616|-9223372036854775808|9223372036854775807|-9223372036854775808", nullptr, 0},
    {"Inc and Dec on the 64-bit edges",
     "var i: Int64; v: Variant;\nbegin i := 0; Dec(i, $8000000000000000); WriteLn(i); v := '9223372036854775807'; Inc(v); WriteLn(v);\n"
     "i := High(Int64); Inc(i, High(Int64)); WriteLn(i); end.",
     "-9223372036854775808|-9223372036854775808|-2", nullptr, 0},
    {"for loop up to the last Int64", "var i, n: Int64;\nbegin n := 0; for i := High(Int64) - 2 to High(Int64) do Inc(n); WriteLn(n); end.", "3", nullptr, 0},
    {"division edges", "var i: Int64;\nbegin i := Low(Int64); WriteLn(i div -1); WriteLn(i mod -1); end.", "-9223372036854775808|0", nullptr, 0},
    {"constant from a variable", "var g: Integer;\nconst C = g;\nbegin end.", "", "Constant expression expected", 2},
    {"constant from a function", "function F: Integer; begin Result := 1; end;\nconst C = F;\nbegin end.", "", "Constant expression expected", 2},
    {"array bound from a variable", "var g: Integer;\n a: array[0..g] of Integer;\nbegin end.", "", "Constant expression expected", 2},
    {"values nested a million deep", "var a: Variant; i: Integer;\nbegin\n for i := 1 to 1000000 do\n  a := [a];\nend.", "", "Value nesting is too deep", 4},
    {"values nested deep through aliases are freed and compared without a crash",
     "var r1, r2, cur: Variant; i: Integer;\nbegin r1 := [0]; r2 := [0];\n cur := r1; for i := 1 to 100000 do begin cur[0] := [0]; cur := cur[0]; end;\n"
     " cur := r2; for i := 1 to 100000 do begin cur[0] := [0]; cur := cur[0]; end;\n WriteLn('built');\n if r1 = r2 then WriteLn('equal');\nend.",
     "built", "Value nesting is too deep", 6},
    {"an array stored into itself is copied",
     "var a: array of Variant;\nbegin SetLength(a, 1); a[0] := a; a[0] := a; WriteLn(Length(a[0][0])); if a[0] = a[0] then WriteLn('same'); end.",
     "1|same", nullptr, 0},
};
// The Edges rows wrap at 64 bits: Sqr(4000000000) is 16000000000000000000 - 18446744073709551616 =
// -2446744073709551616, and Inc(i, High(Int64)) on High(Int64) gives 2^64 - 2, which wraps to -2.
INSTANTIATE_TEST_SUITE_P(Edges, Language, CASES(kEdges));

// A record type the host registers, filled by a host routine through a var parameter.
void registerHostRecord()
{
    // A function-local static initialised by a lambda, so the record type and FillRec are
    // registered only once however many SetUp calls reach this.
    static const bool once = [] {
        // Static so that FillRec's captureless lambda can reach the registered type; the record
        // has Name as text, Size as integer and When as a date.
        static RecordTypeRef type = GlobalScriptAdapter().RegisterScriptRecord(
            QStringLiteral("TestUnit"), QStringLiteral("THostRec"), {{"Name", stText}, {"Size", stInteger}, {"When", stDate}});
        // FillRec takes two arguments, the first of any type passed by var and the second text,
        // and returns a Boolean.
        GlobalScriptAdapter().RegisterScriptFunction(
            QStringLiteral("TestUnit"), QStringLiteral("FillRec"),
            [](ScriptValue &v, ScriptArgs &a) {
                // Builds a new record rather than editing the argument; the field is looked up as
                // name in lower case, and the row expecting abc42 depends on that reaching Name.
                ScriptValue rec = ScriptValue::record(type);
                *rec.field(QStringLiteral("name")) = a[1];
                *rec.field(QStringLiteral("Size")) = ScriptValue(qint64(42));
                // Storing into the var argument hands the record back to the script's variable r;
                // When is left unset.
                a[0] = rec;
                // True makes the script's if take its branch and print Name followed by Size.
                v = true;
            },
            2, {stAny + stVar, stText}, stBoolean);
        return true;
    }();
    (void)once;
}

const Case kHostRecords[] = {
    {"a host record filled through a var parameter",
     "var r: THostRec;\nbegin WriteLn(r.Size); if FillRec(r, 'abc') then WriteLn(r.Name + IntToStr(r.Size)); end.",
     "0|abc42", nullptr, 0},
    {"a host record's fields are typed", "var r: THostRec;\nbegin r.Size := '7'; WriteLn(r.Size + 1); end.", "8", nullptr, 0},
    {"a host record's missing field", "var r: THostRec;\nbegin\n r.Missing := 1;\nend.", "", "Undeclared Identifier 'Missing'", 3},
};

// The same check as Language, run only once the host record type and FillRec exist.
class HostRecords : public Language
{
protected:
    void SetUp() override
    {
        registerHostRecord();
        // The host record is registered first, then the base setup routes WriteLn output into
        // written.
        Language::SetUp();
    }
};
TEST_P(HostRecords, Runs) { check(); }
// Shares the Records prefix with the Language rows; the fixture name keeps the generated test
// names apart.
INSTANTIATE_TEST_SUITE_P(Records, HostRecords, CASES(kHostRecords));

} // namespace
