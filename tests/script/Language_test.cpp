// Tables of scripts with their exact output (WriteLn lines joined with "|") or error text and line, the values
// being what the language's rules give.
#include "support/script/ScriptFixture.h"

using namespace zolvi;
using namespace zolvi::test;

namespace {

// One script together with what running it must produce. The tables fill the five fields in
// declaration order, and each table is a static array that lives for the whole run, so the
// pointers handed to the tests stay valid.
struct Case
{
    // Also becomes the gtest test name after caseName maps it, and it appears in every failure
    // message through SCOPED_TRACE.
    const char *name;
    // UTF-8 text of a complete program, through its final "end.". It is converted with
    // QString::fromUtf8, so non-ASCII letters reach the interpreter as Unicode characters.
    const char *source;
    // Empty when the script writes nothing. It is compared even when an error is expected, so text
    // written before the failing statement must be listed too, as in "built" followed by the
    // nesting error.
    const char *output; // WriteLn lines joined with "|"
    // Compared with the whole of ScriptError::message(), not with a prefix.
    const char *error;  // exact message; nullptr: the run succeeds
    // Counted from 1 within source. It is checked only when error is set; the success rows put 0
    // here and that value is never read.
    int line;           // error line
};

// Value-parameterised fixture whose parameter points at one Case row. Every table below is
// instantiated against the single Runs test, so one body checks all scripts.
class Language : public ::testing::TestWithParam<const Case *>
{
protected:
    // gtest builds a new fixture object for each test, so ip and written start empty for every
    // case and no script state leaks into the next.
    void SetUp() override
    {
        registerTestHost();
        // Every text the interpreter writes is appended in order. Write pieces join with no
        // separator, and WriteLn adds a line end that check turns into "|".
        ip.onWrite = [this](const QString &text) { written += text; };
    }
    // Runs the current case and compares output, error text and, for failing cases, the error
    // line.
    void check();
    // Interpreter under test; a new one for every case.
    Interpreter ip;
    // Raw output, including the line ends the interpreter emitted.
    QString written;
};

// Runs the script once and then checks all three expectations from the same run. Output is
// compared before the error, so a wrong error still reports the written text.
void Language::check()
{
    const Case &c = *GetParam();
    // All cases share one TEST_P body, so this trace is what tells a reader which row failed.
    SCOPED_TRACE(c.name);
    // Stays empty when the run succeeds, which matches the "" expected for rows whose error is
    // nullptr.
    QString error;
    // -1 never equals a real line, so a case expecting an error that never comes fails the line
    // check as well as the message check.
    int line = -1;
    // Only ScriptError is caught here; any other exception leaves check and gtest reports the test
    // as failed by an uncaught exception.
    try {
        // Compile and run happen in this one call. A case with output "" and an error can
        // therefore show that the error arose before any statement ran, as with WriteLn('start')
        // ahead of P(G) in the open array rows.
        ip.run(QString::fromUtf8(c.source));
    } catch (const ScriptError &e) {
        error = e.message();
        line = e.line();
    }
    // Works on a copy so the normalisation below leaves written as collected.
    QString out = written;
    // Line ends are made uniform first, so the next two steps see one character per line end.
    out.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    // Only one final line end is dropped. For example "a\n\n" becomes "a\n" and then "a|", so a
    // trailing empty WriteLn stays visible.
    if (out.endsWith(u'\n'))
        out.chop(1);
    // For example "1\n10\n" becomes "1|10". A "|" the script writes itself looks the same, which
    // the Val rows use with Write(..., '|').
    out.replace(u'\n', u'|');
    // An empty output field expects no text at all.
    EXPECT_EQ(out, QString::fromUtf8(c.output));
    // Mapping a nullptr error to "" makes any unexpected ScriptError fail here with its message
    // shown.
    EXPECT_EQ(error, QString::fromUtf8(c.error ? c.error : ""));
    // The line is meaningful only when the run was meant to fail.
    if (c.error) {
        EXPECT_EQ(line, c.line);
    }
}

// The single test body; the INSTANTIATE_TEST_SUITE_P lines below supply one instance per table
// row.
TEST_P(Language, Runs) { check(); }

// gtest accepts only letters, digits and underscores in parameter names, so every other character
// of the case name, spaces included, becomes '_'. Names within one table must still differ after
// this mapping.
std::string caseName(const ::testing::TestParamInfo<const Case *> &info)
{
    std::string n;
    // The cast to unsigned char keeps bytes of UTF-8 letters, which are negative as plain char,
    // inside the range std::isalnum accepts. Such bytes are replaced as well.
    for (const char *p = info.param->name; *p; ++p)
        n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    // For example "Integer wraps at 32 bits, Int64 is wider" becomes
    // "Integer_wraps_at_32_bits__Int64_is_wider".
    return n;
}

// Collects a pointer to each row from begin up to end, so tests refer to the static rows
// themselves and not to copies.
std::vector<const Case *> all(const Case *begin, const Case *end)
{
    std::vector<const Case *> v;
    // Order is kept, so the test indices follow the table order.
    for (const Case *c = begin; c != end; ++c)
        v.push_back(c);
    // ValuesIn takes its values from this vector when the suite is registered; the pointers inside
    // still point into the static tables.
    return v;
}
// Expands to two arguments of INSTANTIATE_TEST_SUITE_P: the generator over every row of the table,
// and caseName for naming the tests.
#define CASES(table) ::testing::ValuesIn(all(std::begin(table), std::end(table))), caseName

#define RECORD_TYPES "type\n TPoint = record\n  X, Y: Integer;\n  Name: string;\n end;\n TLine = record A, B: TPoint; end;\n"

// Record value rules. Assignment, storing into arrays and value parameters copy; var parameters
// and with reach the original. Example: after B := A, SetLength(B, 3) gives B its own records
// while C := A alone shares them, so C[1].X := 20 shows in A[1] and the row prints "1 20 10 2 23",
// with the two lengths 2 and 3 written side by side. In the moving element row, Grow enlarges d to
// 50000 while x still names d[0].X, so 7 + 50000 = 50007.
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
    {"a copy of an array of records copies the records",
     "type R = record N: string; end;\nvar A, B: array of R;\nbegin SetLength(A, 2); A[0].N := 'a'; B := Copy(A); B[0].N := 'b'; WriteLn(A[0].N); end.",
     "a", nullptr, 0},
    {"SetLength gives a shared array of records its own records; assignment alone shares",
     RECORD_TYPES "var A, B, C: array of TPoint;\nbegin SetLength(A, 2); A[0].X := 1; A[1].X := 2; B := A; SetLength(B, 3); B[0].X := 10;\n"
                  "C := A; C[1].X := 20; WriteLn(A[0].X, ' ', A[1].X, ' ', B[0].X, ' ', B[1].X, ' ', Length(A), Length(B)); end.",
     "1 20 10 2 23", nullptr, 0},
    {"records holding a static array, copied by a function that returns Copy",
     "type R = record T: array[1..2] of Integer; end; TRs = array of R;\nvar A, B: TRs;\n"
     "function Dup(const X: TRs): TRs; begin Result := Copy(X); end;\n"
     "begin SetLength(A, 1); A[0].T[1] := 1; B := Dup(A); B[0].T[1] := 5; WriteLn(A[0].T[1], B[0].T[1]);\n"
     "B := Copy(A, 0, 1); B[0].T[1] := 6; WriteLn(A[0].T[1], B[0].T[1]); end.",
     "15|16", nullptr, 0},
    {"a copy of an array of arrays shares the inner arrays, one of static arrays copies them",
     "var AA, BB: array of array of Integer; S, T: array of array[0..1] of Integer;\n"
     "begin SetLength(AA, 2, 2); BB := Copy(AA); BB[0][0] := 7; BB := AA; SetLength(BB, 3); BB[1][1] := 9; WriteLn(AA[0][0], AA[1][1]);\n"
     "SetLength(S, 1); T := Copy(S); T[0][1] := 3; WriteLn(S[0][1], T[0][1]); end.",
     "79|03", nullptr, 0},
    {"missing field", RECORD_TYPES "var p: TPoint;\nbegin\n WriteLn(p.Z);\nend.", "", "Undeclared Identifier 'Z'", 9},
    {"missing field assigned", RECORD_TYPES "var p: TPoint;\nbegin\n p.Z := 1;\nend.", "", "Undeclared Identifier 'Z'", 9},
    {"records of different types", RECORD_TYPES "var p: TPoint; l: TLine;\nbegin\n p := l;\nend.", "", "Incompatible types", 9},
    {"duplicate field", "type R = record a: Integer; A: string; end;\nbegin end.", "", "Identifier redeclared: 'A'", 1},
    {"variant parts are refused", "type R = record case Integer of 0: (a: Integer); end;\nbegin end.", "",
     "Variant records are not supported", 1},
};
// The Records instances of the shared Runs test.
INSTANTIATE_TEST_SUITE_P(Records, Language, CASES(kRecords));

// Sets over Char, enumerations and subranges, with Include, Exclude, in, comparison and the
// operators +, - and *. Example: ['a'..'c'] + ['z'] - ['a'] leaves b, c and z, and * ['b', 'z',
// 'q'] keeps b and z, so the output is "b|z". The single element row also checks that Format's
// bracketed argument list still reads as a list, giving "a-b". Elements outside the base range,
// such as 12 or 300 in 0..9, fail with a range check on the line that stores them.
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
    {"set constructors of single elements with +, - and *",
     "const Sep = [' ', ',', '.'];\nvar s: set of Char; c: Char;\nbegin s := ['a'] + ['b']; WriteLn('a' in s, 'b' in s, 'c' in s);\n"
     "WriteLn(['a'] * ['x'] = [], ' ', ['a', 'b'] - ['a'] = ['b'], ' ', 3 in [1] + [3]); c := '-'; WriteLn(c in Sep + ['-'], ' ', c in ['-'] - Sep);\n"
     "c := 'x'; WriteLn(c in Sep + ['-'], ' ', Sep * [',', ';'] = [','], ' ', Sep + Sep = Sep); WriteLn(Format('%s-%s', ['a', 'b'])); end.",
     "TrueTrueFalse|True True True|True True|False True True|a-b", nullptr, 0},
    {"element out of the set's range", "var s: set of 0..9;\nbegin\n Include(s, 12);\nend.", "", "Range check error", 3},
    {"set assigned out of range", "var s: set of 0..9;\nbegin\n s := [1, 300];\nend.", "", "Range check error", 3},
    {"set of a type that is no ordinal", "var s: set of string;\nbegin end.", "", "Ordinal type required", 1},
};
// The Sets instances.
INSTANTIATE_TEST_SUITE_P(Sets, Language, CASES(kSets));

// Ordinal functions, typecasts and fixed-width wrapping. Typecasts keep the low bits: Byte(300) is
// 300 - 256 = 44, Word(70000) is 70000 - 65536 = 4464, ShortInt(200) is -56 and SmallInt(40000) is
// -25536. Integer arithmetic wraps at 32 bits, so 100000 * 100000 = 10000000000 - 2 * 4294967296 =
// 1410065408, and Twice(1500000000) gives 3000000000 - 4294967296 = -1294967296. Constant
// expressions may call built-ins: Ord('A') + High(Byte) = 65 + 255 = 320.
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
// The Ordinals instances.
INSTANTIATE_TEST_SUITE_P(Ordinals, Language, CASES(kOrdinals));

// Overload resolution by the static type of each argument expression, plus the declaration errors.
// In "integers of different sizes" the literal 5000000000, k + 1 and Round(1.5) pick Int64, while
// n * 2, Length and Integer(k) pick Integer, giving "iIbiIIiiiI". A Byte argument prefers Int64
// over Double, and only n / 2 picks Double. A Variant argument fits Double and Int64 equally,
// which is ambiguous. Lookup uses the routines visible where the call is written: inside A, the
// nested F declared later is not yet visible.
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
    {"chosen by the type of every argument expression",
     "function F(a: Integer): string; overload; begin Result := 'i'; end;\nfunction F(a: string): string; overload; begin Result := 's'; end;\n"
     "function Twice(n: Integer): Integer; begin Result := 2 * n; end;\nfunction Name(n: Integer): string; begin Result := 'x'; end;\n"
     "var n: Integer; s: string; a: array of string;\n"
     "begin n := 1; s := 'ab'; SetLength(a, 1);\n"
     " WriteLn(F(n + 1) + F(s + 'x') + F(Length(s)) + F(-n) + F(Twice(n)) + F(Name(n)) + F(s[1]) + F(a[0]) + F(n div 2 * 3)\n"
     "  + F(Copy(s, 1, 1)) + F(Ord(s[1])) + F(UpperCase(s) + IntToStr(n)) + F(Round(2.5)) + F(NoValue) + F(Chr(65))); end.",
     "isiiisssisisiss", nullptr, 0},
    {"computed reals, Booleans and texts choose among other overloads",
     "function G(a: Double): string; overload; begin Result := 'd'; end;\nfunction G(a: Boolean): string; overload; begin Result := 'b'; end;\n"
     "function G(a: Char): string; overload; begin Result := 'c'; end;\nvar n: Integer;\n"
     "begin n := 3; WriteLn(G(n / 2) + G(n > 2) + G(not (n = 3)) + G(Sqrt(n)) + G(n * 1.5) + G(Chr(n + 64)) + G(Abs(n))); end.",
     "dbbddcd", nullptr, 0},
    {"no version fits an argument expression",
     "function F(a: Boolean): string; overload; begin Result := 'b'; end;\nfunction F(a: string): string; overload; begin Result := 's'; end;\n"
     "var s: string;\nbegin\n WriteLn(F(Length(s)));\nend.",
     "", "There is no overloaded version of 'F' that can be called with these arguments", 5},
    {"the overloads seen where the call is written, not a routine of the name declared after it",
     "function F(a: Integer): string; overload; begin Result := 'i'; end;\nfunction F(a: string): string; overload; begin Result := 's'; end;\n"
     "procedure Outer;\n  procedure A; begin WriteLn(F(Length('xy') + 1)); end;\n  function F(a: Integer): string; begin Result := 'nested'; end;\n"
     "begin A; WriteLn(F(1)); end;\nbegin Outer; end.",
     "i|nested", nullptr, 0},
    {"routines whose result takes the type of their arguments",
     "type TA = array of Integer;\nfunction F(a: TA): string; overload; begin Result := 'a'; end;\n"
     "function F(a: string): string; overload; begin Result := 's'; end;\nfunction F(a: Integer): string; overload; begin Result := 'i'; end;\n"
     "var x: TA; s: string;\nbegin SetLength(x, 3); s := 'abc'; WriteLn(F(Copy(x, 0, 2)) + F(Copy(s, 2, 1)) + F(Length(Copy(x, 1, 1)))); end.",
     "asi", nullptr, 0},
    {"names inside a with statement: the record's fields first",
     "type R = record x: Integer; s: string; end;\nfunction F(a: Integer): string; overload; begin Result := 'i'; end;\n"
     "function F(a: string): string; overload; begin Result := 's'; end;\nvar r: R; x: string; n: Integer;\n"
     "begin with r do begin x := 1; s := 'ab'; WriteLn(F(x) + F(s) + F(Length(s)) + F(x + 1) + F(s + 'c') + F(n) + F(Copy(s, 1, 1))); end; end.",
     "isiisis", nullptr, 0},
    {"integers of different sizes are different overloads",
     "function F(a: Integer): string; overload; begin Result := 'i'; end;\nfunction F(a: Int64): string; overload; begin Result := 'I'; end;\n"
     "function F(a: Byte): string; overload; begin Result := 'b'; end;\nvar n: Integer; k: Int64; b: Byte;\n"
     "begin WriteLn(F(n) + F(k) + F(b) + F(5) + F(5000000000) + F(k + 1) + F(n * 2) + F(Length('ab')) + F(Integer(k)) + F(Round(1.5))); end.",
     "iIbiIIiiiI", nullptr, 0},
    {"a smaller integer goes to a wider integer before a real",
     "function F(a: Int64): string; overload; begin Result := 'I'; end;\nfunction F(a: Double): string; overload; begin Result := 'd'; end;\n"
     "var n: Integer; b: Byte;\nbegin WriteLn(F(5) + F(n) + F(b + 1) + F(Length('ab')) + F(b) + F(n / 2)); end.",
     "IIIIId", nullptr, 0},
};
// The Overloads instances.
INSTANTIATE_TEST_SUITE_P(Overloads, Language, CASES(kOverloads));

// Declarations and labels a compiler refuses, and their near neighbours it takes.
const Case kRedeclarations[] = {
    {"a case label twice", "var n: Integer;\nbegin\n case n of\n  1, 2: WriteLn('a');\n  0..1: WriteLn('b');\n end;\nend.", "",
     "Duplicate case label", 5},
    {"character ranges that meet", "var c: Char;\nbegin\n case c of\n  'a'..'f': ;\n  'x', 'f'..'h': ;\n end;\nend.", "",
     "Duplicate case label", 5},
    {"labels from constant expressions", "const A = 1;\nvar n: Integer;\nbegin\n case n of\n  A + 1: ;\n  Ord('a'), 2: ;\n end;\nend.", "",
     "Duplicate case label", 6},
    {"labels side by side", "var n: Integer;\nbegin n := 4;\n case n of\n  1..3: WriteLn('a');\n  4, 5..6: WriteLn('b');\n  -1, 0: ;\n end;\nend.",
     "b", nullptr, 0},
    {"two parameters of one name", "procedure P(a: Integer; b, A: string);\nbegin end;\nbegin end.", "",
     "Identifier redeclared: 'A'", 1},
    {"a local named like a parameter", "function F(n: Integer): Integer;\nvar\n  k: Integer;\n  N: string;\nbegin Result := 0; end;\nbegin end.",
     "", "Identifier redeclared: 'N'", 4},
    {"a local named like its function", "function Count: Integer;\nvar\n  count: Integer;\nbegin count := 2; end;\nbegin WriteLn(Count); end.", "",
     "Identifier redeclared: 'count'", 3},
    {"a local named like its procedure", "procedure Count;\nvar count: Integer;\nbegin count := 2; WriteLn(count); end;\nbegin Count; end.", "2", nullptr, 0},
    {"a global declared twice", "var a: Integer;\n  b: string;\nvar A: string;\nbegin end.", "", "Identifier redeclared: 'A'", 3},
    {"a global named like a constant", "const Max = 3;\nvar\n  Max: Integer;\nbegin end.", "", "Identifier redeclared: 'Max'", 3},
    {"one name in two routines and handlers",
     "var n: Integer;\nprocedure P(n: Integer); var k: Integer; begin k := n; end;\nfunction F(k: Integer): Integer; var n: Integer; begin n := k; Result := n; end;\n"
     "begin\n try Abort; except on E: EAbort do WriteLn(1); end;\n try Abort; except on E: Exception do WriteLn(F(2)); end;\nend.",
     "1|2", nullptr, 0},
};
// The Redeclarations instances. Names compare without regard to case, so 'a' and 'A' clash, and
// each error points at the second declaration or label. Labels clash when values overlap: 1, 2 and
// 0..1 share 1, and A + 1 equals the later 2. A function's local cannot take the function's name,
// a procedure's local can, which is why that row prints 2.
INSTANTIATE_TEST_SUITE_P(Redeclarations, Language, CASES(kRedeclarations));

// What used to be undefined behaviour or a crash: the wrapped result the integer rules give, or an error.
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
    {"a var dynamic array given a static array from 1 and replaced leaves the static array as it was",
     "type TArr = array of Integer;\nvar G: array[1..2] of Integer;\nprocedure P(var x: TArr); begin x[0] := 4; x := nil; end;\n"
     "procedure Q(var x: TArr); begin x := 5; end;\nbegin G[1] := 3; P(G); Q(G); WriteLn(G[1], G[2]); end.",
     "30", nullptr, 0},
};
// The Edges instances.
INSTANTIATE_TEST_SUITE_P(Edges, Language, CASES(kEdges));

// Integer work takes short paths: values that are no integers, operands a call changes, wraps on store and the
// places of errors inside calls and loops must come out as on the general path.
const Case kIntegerPaths[] = {
    {"a variant text in integer arithmetic", "var v: Variant; i: Integer;\nbegin v := '5'; i := v + 1; WriteLn(i); end.", "6", nullptr, 0},
    {"a function result that is no integer", "function H: Variant; begin Result := 'ab'; end;\nbegin WriteLn(H + 'c'); end.", "abc", nullptr, 0},
    {"a real compared with an integer", "var d: Double;\nbegin d := 1.5; if d < 2 then WriteLn('y'); end.", "y", nullptr, 0},
    {"the left operand is read before the right one runs",
     "var x: Integer;\nfunction F: Integer; begin x := 10; Result := 1; end;\nbegin x := 1; WriteLn(x + F); WriteLn(x); end.", "2|10", nullptr, 0},
    {"an index that resizes its array",
     "var a: array of Integer;\nfunction G: Integer; begin SetLength(a, 5); Result := 4; end;\nbegin SetLength(a, 1); a[G] := 7; WriteLn(a[4]); end.",
     "7", nullptr, 0},
    {"stores wrap to the declared type",
     "var b: Byte; i: Integer; c: Cardinal; w: Word;\nfunction Twice(x: Integer): Integer; begin Twice := x * 2; end;\n"
     "begin i := 2147483647; i := i + 1; b := 255; b := b + 1; c := 4294967295; c := c + 1; w := Twice(40000);\n"
     "WriteLn(i, ' ', b, ' ', c, ' ', w, ' ', Twice(1073741824)); end.",
     "-2147483648 0 0 14464 -2147483648", nullptr, 0},
    {"a var parameter", "procedure Inc2(var x: Integer); begin x := x + 2; end;\nvar k: Integer;\nbegin k := 1; Inc2(k); WriteLn(k); end.", "3", nullptr, 0},
    {"Break and Continue in loop blocks",
     "var i, s: Integer;\nbegin s := 0;\n for i := 1 to 10 do begin if i = 4 then Break; s := s + i; end;\n"
     " i := 0; while i < 10 do begin i := i + 1; if i mod 2 = 0 then Continue; s := s + 100; end;\n WriteLn(s);\nend.",
     "506", nullptr, 0},
    {"static array elements and their range",
     "var a: array[1..3] of Integer; i, s: Integer;\nbegin\n for i := 1 to 3 do a[i] := i * 10;\n s := 0;\n"
     " for i := 3 downto 1 do s := s + a[i] div i;\n WriteLn(s, ' ', a[i + 1]);\n a[0] := 1;\nend.",
     "30 20", "Range check error", 7},
    {"a dynamic Boolean array out of range", "var a: array of Boolean; i: Integer;\nbegin\n SetLength(a, 3);\n i := 3;\n a[i] := True;\nend.",
     "", "Range check error", 5},
    {"an error in a routine of one statement", "function F(n: Integer): Integer;\nbegin\n Result := 10 div n;\nend;\nbegin\n WriteLn(F(0));\nend.",
     "", "Division by zero", 3},
    {"an error in a loop's statement on a line of its own",
     "var i, z: Integer;\nbegin\n z := 0;\n for i := 1 to 2 do\n  if i = 2 then\n   WriteLn(10 div z);\nend.", "", "Division by zero", 6},
    {"an error in a loop written on one line",
     "var i, z: Integer;\nbegin\n z := 0;\n for i := 1 to 2 do if i = 2 then WriteLn(10 div z);\nend.", "", "Division by zero", 4},
    {"endless recursion", "function F(n: Integer): Integer;\nbegin\n Result := F(n + 1);\nend;\nbegin\n F(0);\nend.", "",
     "Stack overflow", 3},
};
// The IntegerPaths instances.
INSTANTIATE_TEST_SUITE_P(IntegerPaths, Language, CASES(kIntegerPaths));

// Integer operators, characters of the system code page, subsets and the conversions of the run-time
// library, each with the answer the language's rules give on a Polish desktop (NB is its no-break thousand
// separator).
#define NB "\u00a0"
// Builds a 256-entry table and runs it over '123456789' using only Integer, leaving the result in
// crc. The body is left open: the case using it appends its own WriteLn and the closing "end.". It
// depends on shr being a logical 32-bit shift for negative Integers and on $FFFFFFFF stored into
// an Integer.
#define CRC32 "var t: array[0..255] of Integer; crc, n, j: Integer; s: string;\nbegin\n" \
    " for n := 0 to 255 do begin crc := n; for j := 1 to 8 do if (crc and 1) <> 0 then crc := (crc shr 1) xor $EDB88320 else crc := crc shr 1; t[n] := crc; end;\n" \
    " crc := $FFFFFFFF; s := '123456789';\n for n := 1 to Length(s) do crc := (crc shr 8) xor t[(crc xor Ord(s[n])) and $FF];\n" \
    " crc := crc xor $FFFFFFFF;\n"

// Shift and bitwise rules, hexadecimal text and set inclusion. Integer -16 shr 2 is (4294967296 -
// 16) / 4 = 1073741820, while Int64 -16 shr 2 is (2^64 - 16) / 4 = 4611686018427387900. Integer i
// shl 32 is expected to leave -16 unchanged. Cardinal $FFFFFFFF shl 4 stays within 32 bits as
// 4294967280, and (-16 and $FF) shr 1 is 240 / 2 = 120. IntToHex of Int64 -1 gives 16 digits even
// when 8 are asked for.
const Case kIntegerOperators[] = {
    {"shifts work on 32 bits for Integer and on 64 for Int64",
     "var i: Integer; k: Int64; c: Cardinal;\nbegin i := -16; WriteLn(i shr 2); WriteLn(-16 shr 2); WriteLn(1 shl 31); WriteLn(i shl 32);\n"
     "k := -16; WriteLn(k shr 2); k := 1; WriteLn(k shl 32); c := $FFFFFFFF; WriteLn(c shr 4); WriteLn(c shl 4); WriteLn((i and $FF) shr 1); end.",
     "1073741820|1073741820|-2147483648|-16|4611686018427387900|4294967296|268435455|4294967280|120", nullptr, 0},
    {"a table-driven CRC-32 written with Integer", CRC32 " WriteLn(IntToHex(crc, 8));\nend.", "CBF43926", nullptr, 0},
    {"IntToHex of Integer and Int64 values",
     "var k: Int64;\nbegin k := -1; WriteLn(IntToHex(-1, 8)); WriteLn(IntToHex(k, 8)); WriteLn(IntToHex(255, 4)); WriteLn(Format('%x', [-1])); end.",
     "FFFFFFFF|FFFFFFFFFFFFFFFF|00FF|FFFFFFFF", nullptr, 0},
    {"subsets and supersets",
     "var s, t: set of Byte;\nbegin s := [1, 2]; t := [1..5]; WriteLn([1, 2] <= [1, 2, 3]); WriteLn([1, 4] <= [1, 2, 3]); WriteLn([1, 2, 3] >= [2]);\n"
     "WriteLn(s <= t); WriteLn(t <= s); WriteLn(t >= s); WriteLn(s >= []); end.",
     "True|False|True|True|False|True|True", nullptr, 0},
};
// The IntegerOperators instances.
INSTANTIATE_TEST_SUITE_P(IntegerOperators, Language, CASES(kIntegerOperators));

// Char values are windows-1250 codes: the rows expect Ord('ś') = 156 and Ord('ą') = 185. A
// character the code page lacks keeps a larger Ord, 1078 for 'ж', but cannot join a set of Char.
// Texts compare by these codes, and Inc of #255 wraps to 0. The for loop from 'ą' to 'ż' makes
// seven passes. The ASCII routines leave Polish letters as they are, while the Ansi ones change
// their case.
const Case kCodePageCharacters[] = {
    {"Ord and Chr are windows-1250 values",
     "begin WriteLn(Ord('ś')); WriteLn(Ord('ą')); WriteLn(Chr(185)); WriteLn(Chr($A1)); WriteLn(Ord(#156)); WriteLn(Ord('€')); WriteLn(Ord('ж')); end.",
     "156|185|ą|ˇ|156|128|1078", nullptr, 0},
    {"sets of Char hold Polish letters",
     "var s: set of Char;\nbegin s := ['ą', 'ś'..'ź', 'a']; Include(s, 'Ł'); WriteLn('ź' in s); WriteLn('ą' in s); WriteLn('z' in s); WriteLn('Ł' in s);\n"
     "WriteLn('ж' in s); end.",
     "True|True|False|True|False", nullptr, 0},
    {"a character windows-1250 lacks stays out of a set", "var s: set of Char;\nbegin\n s := ['a', 'ж'];\nend.", "", "Range check error", 3},
    {"texts compare by windows-1250 values",
     "begin WriteLn('ś' < 'ó'); WriteLn('ą' > 'z'); WriteLn('Łódź' < 'Ł'); WriteLn('ab' < 'aą'); end.", "True|True|False|True", nullptr, 0},
    {"case on Polish letters",
     "var c: Char; s: string; i: Integer;\nbegin s := 'ząłŻ€'; for i := 1 to Length(s) do begin c := s[i];\n"
     " case c of 'a'..'z': WriteLn('ascii'); 'ą', 'ę': WriteLn('nosowa'); 'Ł'..'ł': WriteLn('od Ł do ł'); else WriteLn('inna'); end; end; end.",
     "ascii|nosowa|od Ł do ł|od Ł do ł|inna", nullptr, 0},
    {"Succ, Pred, Inc and for loops over Polish letters",
     "var c: Char; n: Integer;\nbegin WriteLn(Ord(Succ('ą'))); WriteLn(Ord(Pred('ś'))); c := 'ł'; Inc(c); WriteLn(Ord(c)); c := #255; Inc(c); WriteLn(Ord(c));\n"
     "n := 0; for c := 'ą' to 'ż' do Inc(n); WriteLn(n); end.",
     "186|155|180|0|7", nullptr, 0},
    {"ASCII routines leave Polish letters, the Ansi ones handle them",
     "begin WriteLn(UpperCase('ąb')); WriteLn(AnsiUpperCase('ąb')); WriteLn(LowerCase('ĄB')); WriteLn(UpCase('ą'));\n"
     "WriteLn(SameText('Zażółć', 'ZAżółć')); WriteLn(SameText('ą', 'Ą')); WriteLn(CompareText('a', 'B')); WriteLn(CompareStr('ą', 'b'));\n"
     "WriteLn(AnsiCompareText('ą', 'Ą')); WriteLn(AnsiCompareText('ą', 'b')); WriteLn(AnsiCompareText('b', 'Ą')); end.",
     "ąB|ĄB|Ąb|ą|True|False|-1|87|0|-1|1", nullptr, 0},
};
// The CodePage instances.
INSTANTIATE_TEST_SUITE_P(CodePage, Language, CASES(kCodePageCharacters));

// Conversions under the desktop's comma decimal separator and no-break thousand separator.
// StrToInt keeps Integer's range, so '$FFFFFFFF' reads as -1 and '2147483648' fails with the text
// quoted in the message, while StrToIntDef gives its default for '3000000000'. Blanks are accepted
// only before the digits. Scripts may reassign the format variables and later calls follow them.
// Very large SetLength requests fail with "Out of memory" on their own line, after the
// 20000000-character text has succeeded.
const Case kConversions[] = {
    {"StrToInt takes Integer's range, StrToInt64 Int64's",
     "begin WriteLn(StrToInt('2147483647')); WriteLn(StrToInt('-2147483648')); WriteLn(StrToInt('$FFFFFFFF')); WriteLn(StrToIntDef('3000000000', -1));\n"
     "WriteLn(StrToInt64('3000000000')); WriteLn(StrToInt64('-9223372036854775808'));\n StrToInt('2147483648');\nend.",
     "2147483647|-2147483648|-1|-1|3000000000|-9223372036854775808", "'2147483648' is not a valid integer value", 3},
    {"blanks before the digits only, as Val reads them",
     "begin WriteLn(StrToInt(' 12')); WriteLn(StrToIntDef('12 ', -1)); WriteLn(StrToIntDef(#9'12'#13#10, -1)); WriteLn(StrToInt64(' 7'));\n"
     " StrToInt64('12 ');\nend.",
     "12|-1|-1|7", "'12 ' is not a valid integer value", 2},
    {"float texts",
     "begin WriteLn(FloatToStr(0.00001)); WriteLn(FloatToStr(0.000001)); WriteLn(FloatToStr(1e15)); WriteLn(FloatToStr(123456789012345));\n"
     "WriteLn(FloatToStr(-1.5e-7)); WriteLn(Format('%e', [1234.5])); WriteLn(Format('%.3e', [-0.000123])); WriteLn(Format('%g|%g', [0.5, 1e-6]));\n"
     "WriteLn(Format('%.2f|%n|%m', [2.345, 1234567.0, -1234.5])); end.",
     "0,00001|1E-6|1E15|123456789012345|-1,5E-7|1,23450000000000E+003|-1,23E-004|0,5|1E-6|2,35|1" NB "234" NB "567,00|-1" NB "234,50 zł",
     nullptr, 0},
    {"FormatFloat sections, exponents and groups",
     "begin WriteLn(FormatFloat('0;(0);zero', 5)); WriteLn(FormatFloat('0;(0);zero', -5)); WriteLn(FormatFloat('0;(0);zero', 0));\n"
     "WriteLn(FormatFloat('0.00E+00', 1234.5)); WriteLn(FormatFloat('0.0E-0', 0.00125)); WriteLn(FormatFloat('#,##0.00', 1234567.891));\n"
     "WriteLn(FormatFloat('0.0#', 2.5)); WriteLn(FormatFloat('\"Suma: \"0.00 \"zł\"', 3)); WriteLn(FormatFloat('#.##', 0)); end.",
     "5|(5)|zero|1,23E+03|1,3E-3|1" NB "234" NB "567,89|2,5|Suma: 3,00 zł|", nullptr, 0},
    {"FormatFloat texts between the digits",
     "begin WriteLn(FormatFloat('0\"-\"00', 123)); WriteLn(FormatFloat('00\"-\"00', 12345)); WriteLn(FormatFloat('0\"-\"00', -123)); end.",
     "1-23|123-45|-1-23", nullptr, 0},
    {"number and date texts follow the Polish desktop",
     "var d: TDateTime;\nbegin d := EncodeDate(2026, 12, 14) + EncodeTime(9, 5, 0, 0); WriteLn(FormatDateTime('mmmm dddd', d)); WriteLn(FormatDateTime('ddd d mmm', d));\n"
     "WriteLn(DateToStr(d)); WriteLn(TimeToStr(d)); WriteLn(DateTimeToStr(d)); WriteLn(FormatDateTime('c|dd/mm/yy t', d)); WriteLn(StrToDate('2026-12-14') = Int(d));\n"
     "WriteLn(StrToFloat('2,5') * 2); WriteLn(DecimalSeparator + CurrencyString + ShortDateFormat + LongMonthNames[1] + ShortDayNames[4]); end.",
     "grudzień poniedziałek|Pn 14 gru|2026-12-14|09:05:00|2026-12-14 09:05:00|2026-12-14 09:05:00|14-12-26 09:05|True|5|,złyyyy-mm-ddstyczeńŚr",
     nullptr, 0},
    {"a script changes the format variables",
     "begin DecimalSeparator := '.'; ThousandSeparator := ','; ShortDateFormat := 'dd/mm/yyyy'; DateSeparator := '.'; LongMonthNames[12] := 'grudnia'; CurrencyString := 'PLN';\n"
     "WriteLn(FloatToStr(2.5)); WriteLn(StrToFloat('1.5')); WriteLn(Format('%n', [1234.5])); WriteLn(DateToStr(EncodeDate(2026, 12, 14)));\n"
     "WriteLn(FormatDateTime('d mmmm', EncodeDate(2026, 12, 14))); WriteLn(Format('%m', [2.0])); WriteLn(FloatToStr(StrToDate('14.12.2026'))); end.",
     "2.5|1.5|1,234.50|14.12.2026|14 grudnia|2.00 PLN|46370", nullptr, 0},
    {"SetLength and StringOfChar beyond ten million",
     "var s: string; a: array of Byte;\nbegin SetLength(s, 20000000); WriteLn(Length(s)); s := StringOfChar('x', 12000000); WriteLn(Length(s));\n"
     " SetLength(a, 300000000);\nend.",
     "20000000|12000000", "Out of memory", 3},
    {"StringOfChar beyond the bound", "begin\n WriteLn(Length(StringOfChar('x', 1000000000)));\nend.", "", "Out of memory", 2},
};
// The Conversions instances.
INSTANTIATE_TEST_SUITE_P(Conversions, Language, CASES(kConversions));

// A record type the host registers, filled by a host routine through a var parameter.
void registerHostRecord()
{
    // The function-local static runs the lambda once per process. Each HostRecords test calls
    // registerHostRecord again, and this keeps the record type and FillRec from being registered
    // twice.
    static const bool once = [] {
        // Static so the routine's lambda below can use the type without capturing it. It has three
        // typed fields; When is never set and keeps its initial value.
        static RecordTypeRef type = GlobalScriptAdapter().RegisterScriptRecord(
            QStringLiteral("TestUnit"), QStringLiteral("THostRec"), {{"Name", stText}, {"Size", stInteger}, {"When", stDate}});
        // FillRec takes two arguments: a var argument of any type and a text. It returns a
        // Boolean.
        GlobalScriptAdapter().RegisterScriptFunction(
            QStringLiteral("TestUnit"), QStringLiteral("FillRec"),
            [](ScriptValue &v, ScriptArgs &a) {
                // A fresh record of the registered type. Its fields start at their initial values
                // before two of them are set below.
                ScriptValue rec = ScriptValue::record(type);
                *rec.field(QStringLiteral("name")) = a[1];
                *rec.field(QStringLiteral("Size")) = ScriptValue(qint64(42));
                // Storing into a[0] is what reaches the script's variable, through the var flag in
                // the argument types.
                a[0] = rec;
                // The true result lets the script's if branch run and print the filled fields.
                v = true;
            },
            2, {stAny + stVar, stText}, stBoolean);
        // Only the side effects matter; the bool exists so the registration can run inside a
        // static initialiser.
        return true;
    }();
    (void)once;
}

// Val, Str, Write widths, Copy and typecasts to an enumeration. When the text does not fit, Val
// sets the code to the place of the first wrong character: '12x' gives 3, '' gives 1, '1 ' gives
// 2, and '2147483648' gives 10 because the last digit overflows. A value outside the target
// variable's range fails the same way, as '300' into Byte gives code 3 and leaves 0. Hi($1234) is
// $12 = 18, Lo is $34 = 52, and Lo(-1) is 255. Copy past the end of an array is clipped, so
// Copy(a, 4, 100) has length 1 and Copy(a, 9, 2) length 0.
const Case kSystemRoutines[] = {
    {"Val of integers: the number, or the place of the first wrong character",
     "var n, c: Integer;\nprocedure V(const t: string); begin Val(t, n, c); if c = 0 then WriteLn(n) else WriteLn('kod ', c); end;\n"
     "begin V('123'); V('  -45'); V('$FF'); V('12x'); V(''); V('-'); V('1 '); V('2147483648'); V('-2147483648'); end.",
     "123|-45|255|kod 3|kod 1|kod 2|kod 2|kod 10|-2147483648", nullptr, 0},
    {"Val into Int64 and Byte variables",
     "var k: Int64; b: Byte; c: Integer;\nbegin Val('9000000000', k, c); WriteLn(k, ' ', c); Val('300', b, c); WriteLn(b, ' ', c); end.",
     "9000000000 0|0 3", nullptr, 0},
    {"Val reads within the variable's range",
     "var b: Byte; s: ShortInt; w: Word; i, c: Integer;\n"
     "begin Val('255', b, c); Write(b, ' ', c, '|'); Val('-1', b, c); Write(c, '|'); Val('$FF', b, c); Write(b, ' ', c, '|');\n"
     "Val('$100', b, c); Write(c, '|'); Val('-128', s, c); Write(s, ' ', c, '|'); Val('128', s, c); Write(c, '|');\n"
     "Val('65535', w, c); Write(w, ' ', c, '|'); Val('$FFFFFFFF', i, c); WriteLn(i, ' ', c); end.",
     "255 0|2|255 0|4|-128 0|3|65535 0|-1 0", nullptr, 0},
    {"Val of reals takes '.' only",
     "var d: Double; c: Integer;\nbegin Val('1.5e3', d, c); WriteLn(Ord(d = 1500), ' ', c); Val('-0.25', d, c); WriteLn(Ord(d = -0.25), ' ', c);\n"
     "Val('2,5', d, c); WriteLn(c); Val('abc', d, c); WriteLn(c); end.",
     "1 0|1 0|2|1", nullptr, 0},
    {"Val needs a variable", "var c: Integer;\nbegin\n Val('1', 5, c);\nend.", "", "Variable required", 3},
    {"Str with and without widths",
     "var s: string;\nbegin Str(42, s); WriteLn('[', s, ']'); Str(42:6, s); WriteLn('[', s, ']'); Str(-7:1, s); WriteLn('[', s, ']');\n"
     "Str(3.14159:8:2, s); WriteLn('[', s, ']'); Str(2.5:0:0, s); WriteLn('[', s, ']'); Str(-0.125:0:2, s); WriteLn('[', s, ']'); end.",
     "[42]|[    42]|[-7]|[    3.14]|[3]|[-0.13]", nullptr, 0},
    {"Str of reals without decimals is scientific",
     "var s: string;\nbegin Str(1.5, s); WriteLn('[', s, ']'); Str(-1.5:10, s); WriteLn('[', s, ']'); Str(0.0:12, s); WriteLn('[', s, ']'); end.",
     "[ 1.50000000000000E+0000]|[-1.5E+0000]|[ 0.000E+0000]", nullptr, 0},
    {"Write and WriteLn take widths", "begin WriteLn(1.5:8:3, '|', 7:4, '|', 'ab':3); end.", "   1.500|   7| ab", nullptr, 0},
    {"Concat, Hi, Lo, MaxLongInt",
     "begin WriteLn(Concat('Zol', 'v', 'i')); WriteLn(Hi($1234), ' ', Lo($1234), ' ', Lo(-1)); WriteLn(MaxLongInt); end.",
     "Zolvi|18 52 255|2147483647", nullptr, 0},
    {"Copy of a dynamic array is a new array",
     "var a, b: array of Integer; i: Integer;\nbegin SetLength(a, 5); for i := 0 to 4 do a[i] := i * 10;\n"
     "b := Copy(a, 1, 3); b[0] := 99; WriteLn(Length(b), ' ', b[0], ' ', b[2], ' ', a[1]);\n"
     "b := Copy(a); WriteLn(Length(b)); b := Copy(a, 3); WriteLn(Length(b), ' ', b[0]); b := Copy(a, 4, 100); WriteLn(Length(b));\n"
     "b := Copy(a, 9, 2); WriteLn(Length(b)); end.",
     "3 99 30 10|5|2 30|1|0", nullptr, 0},
    {"Copy of a text needs the index", "begin\n WriteLn(Copy('abc'));\nend.", "", "Not enough parameters", 2},
    {"a typecast to an enumeration",
     "type TDzien = (pon, wto, sro, czw, pia, sob, nie);\nvar d: TDzien;\nbegin d := TDzien(5); WriteLn(Ord(d)); WriteLn(Ord(d = sob));\n"
     "case TDzien(2) of sro: WriteLn('środa'); else WriteLn('inny'); end; WriteLn(Ord(Succ(TDzien(0)))); end.",
     "5|1|środa|1", nullptr, 0},
    {"a typecast takes one value", "type TDzien = (pon, wto);\nbegin\n WriteLn(Ord(TDzien(1, 2)));\nend.", "",
     "Too many actual parameters", 3},
};
// The SystemRoutines instances.
INSTANTIATE_TEST_SUITE_P(SystemRoutines, Language, CASES(kSystemRoutines));

// Arrays indexed by ordinal types: enumerations, Boolean, Char (its windows-1250 value) and their ranges; an
// open array parameter counts from 0 whatever array it is given.
#define KOLORY "type TKolor = (kCzerwony, kZielony, kNiebieski);\n"

const Case kOrdinalIndexes[] = {
    {"an enumeration, Boolean and Char as indexes",
     KOLORY "var Ile: array[TKolor] of Integer; Flaga: array[Boolean] of string; L: array[Char] of Integer; k: TKolor; s: string; i: Integer;\n"
     "begin Ile[kZielony] := 2; Inc(Ile[kNiebieski], 3); for k := Low(TKolor) to High(TKolor) do Write(Ile[k], ' '); WriteLn;\n"
     "Flaga[True] := 'tak'; Flaga[2 > 3] := 'nie'; WriteLn(Flaga[1 < 2], Flaga[False]);\n"
     "s := 'zażółć gęślą jaźń'; for i := 1 to Length(s) do Inc(L[s[i]]); WriteLn(L['ą'], L['ź'], L['a'], L[' ']); end.",
     "0 2 3 |taknie|1122", nullptr, 0},
    {"a Char index is the character's windows-1250 value",
     "var L: array[Char] of Integer; c: Char;\nbegin L['ą'] := 5; L[#255] := 6; c := 'ś'; L[c] := 7;\n"
     "WriteLn(L[Chr(185)], ' ', L['˙'], ' ', L[#156], ' ', Ord(Low(L)), ' ', Ord(High(L)), ' ', Length(L)); end.",
     "5 6 7 0 255 256", nullptr, 0},
    {"ranges of characters, #0..#255 and two dimensions",
     "var A: array['a'..'z'] of Integer; B: array[#0..#255] of Byte; T: array[Boolean, 'x'..'z'] of Char;\n"
     "begin A['c'] := 7; B['A'] := 65; B[#200] := 1; T[True, 'y'] := 'Q';\n"
     "WriteLn(A['c'], ' ', Low(A), High(A), ' ', Length(A), ' ', B[#65] + B['Č'], ' ', T[True]['y'], ' ', Length(T[False])); end.",
     "7 az 26 66 Q 3", nullptr, 0},
    {"index types declared as types, copied and passed",
     KOLORY "type TLicznik = array[TKolor] of Integer; TZnaki = array['0'..'9'] of Boolean;\n"
     "var a, b: TLicznik; z: TZnaki;\nprocedure Dodaj(var t: TLicznik; k: TKolor); begin Inc(t[k]); end;\n"
     "begin Dodaj(a, kNiebieski); b := a; Dodaj(b, kNiebieski); z['7'] := True;\n"
     "WriteLn(a[kNiebieski], b[kNiebieski], ' ', Ord(High(TLicznik)), Ord(Low(TLicznik)), ' ', z['7'], z['0'], ' ', High(TZnaki)); end.",
     "12 20 TrueFalse 9", nullptr, 0},
    {"typed constants indexed by an enumeration and by Boolean",
     KOLORY "const Nazwy: array[TKolor] of string = ('czerwony', 'zielony', 'niebieski');\n"
     " TakNie: array[Boolean] of string = ('Nie', 'Tak');\n Cyfry: array['a'..'c'] of Integer = (1, 2, 3);\n"
     "var k: TKolor;\nbegin for k := kCzerwony to kNiebieski do Write(Nazwy[k], ' '); WriteLn(TakNie[Length(Nazwy) = 3], TakNie[False], Cyfry['b']); end.",
     "czerwony zielony niebieski TakNie2", nullptr, 0},
    {"a static array from 1 passed to an open array counts from 0 inside",
     "var Stat: array[1..3] of Integer;\nfunction F(const A: array of Integer): Integer; begin Result := A[0]; end;\n"
     "begin Stat[1] := 10; WriteLn(F(Stat)); end.",
     "10", nullptr, 0},
    {"value, const and var open arrays of static arrays with other low bounds",
     "var Stat: array[1..5] of Integer; Names: array[1..3] of string; L: array['a'..'c'] of Integer; i: Integer;\n"
     "function Sum(A: array of Integer): Integer; var k: Integer; begin Result := 0; for k := 0 to High(A) do Result := Result + A[k]; A[0] := 0; end;\n"
     "function Join(const A: array of string): string; var k: Integer; begin Result := IntToStr(Low(A)) + IntToStr(High(A)) + IntToStr(Length(A));\n"
     " for k := Low(A) to High(A) do Result := Result + A[k]; end;\n"
     "procedure Twice(var A: array of Integer); var k: Integer; begin for k := 0 to High(A) do A[k] := A[k] * 2; end;\n"
     "procedure Both(var A, B: array of Integer); begin A[0] := 1; B[1] := 2; end;\n"
     "begin for i := 1 to 5 do Stat[i] := i; WriteLn(Sum(Stat), ' ', Stat[1]); Names[1] := 'a'; Names[3] := 'c'; WriteLn(Join(Names));\n"
     "Twice(Stat); WriteLn(Stat[1], ' ', Stat[5]); L['a'] := 4; Twice(L); WriteLn(L['a'], ' ', Sum(L), ' ', Low(L), High(L));\n"
     "Both(Stat, Stat); WriteLn(Stat[1], Stat[2]); end.",
     "15 1|023ac|2 10|8 8 ac|12", nullptr, 0},
    {"a var open array of records writes the caller's elements",
     RECORD_TYPES "var T: array[2..3] of TPoint; P: TPoint;\n"
                  "procedure Mark(var A: array of TPoint; const Q: TPoint); begin A[0].X := 5; A[1] := Q; A[1].Y := 7; end;\n"
                  "begin P.X := 9; Mark(T, P); WriteLn(T[2].X, ' ', T[3].X, ' ', T[3].Y, ' ', P.Y); end.",
     "5 9 7 0", nullptr, 0},
    {"an open array's last element is Length - 1",
     "var Stat: array[1..3] of Integer;\nprocedure P(var A: array of Integer);\nbegin\n A[2] := 1;\n A[3] := 1;\nend;\nbegin\n P(Stat);\nend.",
     "", "Range check error", 5},
    {"an enumeration value out of the index range", KOLORY "var A: array[kZielony..kNiebieski] of Integer;\nbegin\n A[kNiebieski] := 1;\n A[kCzerwony] := 2;\nend.",
     "", "Range check error", 5},
    {"a character windows-1250 lacks is out of range", "var L: array[Char] of Integer;\nbegin\n L['ж'] := 1;\nend.", "",
     "Range check error", 3},
    {"a character outside its range", "var A: array['a'..'z'] of Integer;\nbegin\n A['A'] := 1;\nend.", "", "Range check error", 3},
    {"an index type that is no ordinal", "var A: array[string] of Integer;\nbegin end.", "", "Ordinal type required", 1},
    {"an index type of too many values", "var A: array[Int64] of Byte;\nbegin end.", "", "Invalid array bounds", 1},
    {"a range of a character and a number", "var A: array['a'..9] of Integer;\nbegin end.", "", "Incompatible types", 1},
};
// The OrdinalIndexes instances.
INSTANTIATE_TEST_SUITE_P(OrdinalIndexes, Language, CASES(kOrdinalIndexes));

// Open array parameters: a value one is the routine's own copy, a var one the caller's array itself, a const one
// is read only; none is assigned as a whole or resized. nil is the empty dynamic array.
#define OPEN_VAR_P "var G: array[1..3] of Integer;\nprocedure P(var a: array of Integer);\nbegin\n"

const Case kOpenArrays[] = {
    {"a value open array is the routine's own copy",
     RECORD_TYPES "type TRow = array of Integer;\nvar D: array of Integer; S: array of string; R: array of TPoint; M: array of TRow;\n"
     "function Suma(A: array of Integer): Integer; var k: Integer;\n"
     "begin Result := 0; for k := 0 to High(A) do begin Result := Result + A[k]; A[k] := 0; end; end;\n"
     "function Join(A: array of string): string; begin A[0] := A[0] + '!'; Result := A[0] + A[1]; end;\n"
     "function MoveX(A: array of TPoint): Integer; begin A[0].X := A[0].X + 5; Result := A[0].X; end;\n"
     "begin SetLength(D, 2); D[0] := 1; D[1] := 2; WriteLn(Suma(D), ' ', Suma(D), ' ', D[1]);\n"
     "SetLength(S, 2); S[0] := 'a'; S[1] := 'b'; WriteLn(Join(S), ' ', Join(S), ' ', S[0]);\n"
     "SetLength(R, 1); WriteLn(MoveX(R), ' ', MoveX(R), ' ', R[0].X);\n"
     "SetLength(M, 2, 2); M[1][0] := 4; WriteLn(Suma(M[1]), ' ', Suma(M[1]), ' ', M[1][0], ' ', Suma([1, 2, 3])); end.",
     "3 3 2|a!b a!b a|5 5 0|4 4 4 6", nullptr, 0},
    {"a var open array is the caller's array: writes by name and through it both land",
     "var G: array[1..3] of Integer; L: array['a'..'c'] of Integer;\n"
     "procedure P(var a: array of Integer);\n"
     " procedure Inner; begin a[2] := a[2] + 100; end;\n"
     "begin G[1] := 5; a[1] := 7; Write(G[2], ' '); Inc(a[2]); Inner; Write(Low(a), High(a), ' '); end;\n"
     "procedure Q(var a: array of Integer); begin L['a'] := 3; a[1] := 4; P(a); end;\n"
     "begin P(G); WriteLn(G[1], ' ', G[2], ' ', G[3]); Q(L); WriteLn(L['a'], ' ', L['b'], ' ', L['c']); end.",
     "7 02 5 7 101|7 02 3 7 101", nullptr, 0},
    {"a const open array is the caller's array: what the routine writes by name shows through it",
     "var G: array[1..3] of Integer; L: array['a'..'c'] of Integer;\n"
     "function Sum(const a: array of Integer): Integer; var k: Integer;\n"
     "begin G[1] := G[1] + 5; L['a'] := L['a'] + 5; Result := 0; for k := Low(a) to High(a) do Result := Result + a[k]; end;\n"
     "begin G[2] := 1; L['c'] := 2; WriteLn(Sum(L)); WriteLn(Sum(G)); end.",
     "7|11", nullptr, 0},
    {"a var open array on an element: the element replaced by name stays replaced, its array shrunk is no error",
     "type TRow = array[1..3] of Integer; TArr = array of Integer;\n"
     "var S: array[1..2] of TRow; Row: TRow; M: array of TArr; N: TArr;\n"
     "procedure P(var a: array of Integer); begin a[1] := 7; S[2] := Row; end;\n"
     "procedure Q(var a: array of Integer); begin a[0] := 7; M[1] := N; end;\n"
     "procedure Shrink(var a: array of Integer); begin SetLength(M, 0); a[0] := 4; end;\n"
     "begin Row[1] := 1; Row[2] := 1; Row[3] := 1; P(S[2]); WriteLn(S[2][1], S[2][2], S[2][3]);\n"
     "SetLength(M, 2, 2); SetLength(N, 1); Q(M[1]); WriteLn(Length(M[1]), M[1][0]); Shrink(M[1]); WriteLn(Length(M)); end.",
     "111|10|0", nullptr, 0},
    {"nil is the empty dynamic array",
     "type TArr = array of Integer;\nvar A: TArr; M: array of TArr;\n"
     "function Len(const X: array of Integer): Integer; begin Result := Length(X); end;\n"
     "function Cnt(X: TArr): Integer; begin Result := Length(X); end;\n"
     "function None: TArr; begin Result := nil; end;\n"
     "begin SetLength(A, 2); WriteLn(A = nil, ' ', A <> nil, ' ', nil = A); A := nil; WriteLn(Length(A), ' ', A = nil, ' ', High(A));\n"
     "SetLength(A, 1); A[0] := 8; WriteLn(A[0], ' ', Len(nil), Cnt(nil), Length(None), ' ', None = nil);\n"
     "SetLength(M, 2, 3); M[1] := nil; WriteLn(Length(M[0]), Length(M[1])); end.",
     "False True False|0 True -1|8 000 True|30", nullptr, 0},
    {"a var open array assigned nil, given a static array from 1", OPEN_VAR_P " a := nil;\nend;\nbegin\n WriteLn('start');\n P(G);\nend.",
     "", "An open array parameter cannot be assigned to", 4},
    {"a value open array assigned a dynamic array",
     "var B: array of Integer;\nprocedure P(a: array of Integer);\nbegin\n a := B;\nend;\nbegin\n P(B);\nend.", "",
     "An open array parameter cannot be assigned to", 4},
    {"a Char-indexed array's open array assigned in a nested routine",
     "var L: array[Char] of Integer;\nprocedure P(var a: array of Integer);\n procedure Q;\n begin\n  a := nil;\n end;\nbegin\n Q;\nend;\nbegin\n P(L);\nend.",
     "", "An open array parameter cannot be assigned to", 5},
    {"an open array resized", OPEN_VAR_P " SetLength(a, 10);\nend;\nbegin\n P(G);\nend.", "", "An open array parameter cannot be resized", 4},
    {"a const open array resized", "procedure P(const a: array of Integer);\nbegin\n SetLength(a, 0);\nend;\nbegin\nend.", "",
     "An open array parameter cannot be resized", 3},
    {"an open array passed to a var dynamic array", "type TArr = array of Integer;\nprocedure Q(var x: TArr); begin x := nil; end;\n"
     "procedure P(a: array of Integer);\nbegin\n Q(a);\nend;\nbegin\nend.", "", "Types of actual and formal var parameters must be identical", 5},
    {"an element of a const open array written", "procedure P(const a: array of Integer);\nbegin\n a[0] := 1;\nend;\nbegin\nend.", "",
     "A const open array parameter cannot be written to", 3},
    {"a field of a const open array's record written",
     RECORD_TYPES "procedure P(const a: array of TPoint);\nbegin\n a[0].X := 1;\nend;\nbegin\nend.", "",
     "A const open array parameter cannot be written to", 9},
    {"a field of a const open array's record written inside with",
     RECORD_TYPES "procedure P(const a: array of TPoint);\nbegin\n with a[0] do\n  X := 1;\nend;\nbegin\nend.", "",
     "A const open array parameter cannot be written to", 10},
    {"what a dynamic array in a const open array holds can be written",
     "type TArr = array of Integer; TRec = record L: TArr; end;\nvar S: array of TArr; R: array of TRec;\n"
     "procedure P(const a: array of TArr; const b: array of TRec);\n"
     "begin a[0][0] := 3; b[0].L[0] := 4; with b[0] do L[1] := 5; end;\n"
     "begin SetLength(S, 1, 1); SetLength(R, 1); SetLength(R[0].L, 2); P(S, R); WriteLn(S[0][0], R[0].L[0], R[0].L[1]); end.",
     "345", nullptr, 0},
    {"a dynamic array in a const open array resized",
     "type TArr = array of Integer;\nprocedure P(const a: array of TArr);\nbegin\n SetLength(a[0], 2);\nend;\nbegin\nend.", "",
     "A const open array parameter cannot be written to", 4},
    {"an element of a const open array incremented", "procedure P(const a: array of Integer);\nbegin\n Inc(a[0]);\nend;\nbegin\nend.", "",
     "A const open array parameter cannot be written to", 3},
    {"a const open array passed on as var", "procedure Q(var b: array of Integer); begin end;\n"
     "procedure P(const a: array of Integer);\nbegin\n Q(a);\nend;\nbegin\nend.", "", "A const open array parameter cannot be written to", 4},
};
// The OpenArrays instances.
INSTANTIATE_TEST_SUITE_P(OpenArrays, Language, CASES(kOpenArrays));

// Real division by zero raises EZeroDivide, and 0 / 0 raises EInvalidOp; both are EMathError. div
// and mod raise EDivByZero, which the EMathError handler does not catch, so the later handler
// prints its message. Unhandled, the message becomes the script error, and text written before it,
// such as "0.5", is kept.
const Case kRealDivision[] = {
    {"x / 0 is EZeroDivide, 0 / 0 EInvalidOp, both EMathError; div and mod stay EDivByZero",
     "var x, z: Double; i: Integer;\nbegin x := -2.5; z := 0; i := 0;\n"
     " try WriteLn(x / z); except on E: EMathError do WriteLn(E.ClassName, ': ', E.Message); end;\n"
     " try WriteLn(z / 0); except on E: EMathError do WriteLn(E.ClassName, ': ', E.Message); end;\n"
     " try WriteLn(7 / i); except on E: EZeroDivide do WriteLn('EZeroDivide'); end;\n"
     " try WriteLn(1 div i); except on E: EMathError do WriteLn('zle'); on E: EDivByZero do WriteLn(E.Message); end;\n"
     " try WriteLn(1 mod i); except on E: EIntError do WriteLn(E.ClassName); end;\nend.",
     "EZeroDivide: Floating point division by zero|EInvalidOp: Invalid floating point operation|EZeroDivide|Division by zero|EDivByZero",
     nullptr, 0},
    {"an unhandled division of a number by zero", "begin\n WriteLn(1 / 2);\n WriteLn(1 / 0);\nend.", "0.5",
     "Floating point division by zero", 3},
    {"an unhandled zero by zero", "var x: Double;\nbegin\n WriteLn(x / 0);\nend.", "", "Invalid floating point operation", 3},
};
// The RealDivision instances.
INSTANTIATE_TEST_SUITE_P(RealDivision, Language, CASES(kRealDivision));

#define PUNKT "type TPunkt = record X, Y: Integer; end;\n TOdcinek = record A, B: TPunkt; Nazwa: string; end;\n"

// Abort, SizeOf and typed record constants. Abort outside a handler ends the run with no error and
// no further output. SizeOf gives Integer 4, Byte 1, Word 2, Int64 8, Char 1, Boolean 1, Double 8
// and TPunkt 8. TOdcinek is 24, that is two TPunkt plus an 8-byte string, and an array[1..10] of
// Word is 20. Fields left out of a typed constant start at zero, so Q prints "05". Too few
// elements and unknown fields are errors.
const Case kMoreRoutines[] = {
    {"Abort ends the run silently", "procedure Dalej; begin Abort; WriteLn('nie'); end;\nbegin WriteLn('a');\n Dalej;\n WriteLn('b');\nend.",
     "a", nullptr, 0},
    {"Abort is an EAbort that handlers see and finally blocks follow",
     "begin try Abort; except on E: EAbort do WriteLn(E.ClassName, ': ', E.Message); end;\n"
     " try try raise EAbort.Create('cicho'); finally WriteLn('finally'); end; except on E: Exception do WriteLn(E.Message); end;\n"
     " try WriteLn('koniec'); Abort; finally WriteLn('sprzątanie'); end;\nend.",
     "EAbort: Operation aborted|finally|cicho|koniec|sprzątanie", nullptr, 0},
    {"SizeOf of types and variables",
     PUNKT "var i: Integer; k: Int64; b: Byte; c: Char; d: Double; s: string; p: TPunkt; o: TOdcinek; t: array[1..10] of Word; q: Boolean;\n"
     "begin WriteLn(SizeOf(Integer), SizeOf(Byte), SizeOf(Word), SizeOf(Int64), SizeOf(Char), SizeOf(Boolean), SizeOf(Double), ' ', SizeOf(TPunkt), ' ', SizeOf(TOdcinek));\n"
     "WriteLn(SizeOf(i), SizeOf(k), SizeOf(b), SizeOf(c), SizeOf(d), SizeOf(q), ' ', SizeOf(p), ' ', SizeOf(t), ' ', SizeOf(s), SizeOf(string), ' ', SizeOf(o)); end.",
     "4128118 8 24|481181 8 20 88 24", nullptr, 0},
    {"typed record constants and arrays of them",
     PUNKT "const P: TPunkt = (X: 1; Y: 2);\n Q: TPunkt = (Y: 5);\n Trasa: array[0..1] of TPunkt = ((X: 3; Y: 4), (X: 5; Y: 6));\n"
     " O: TOdcinek = (A: (X: 7; Y: 8); B: (X: 9); Nazwa: 'ab');\n"
     "var r: TPunkt;\nbegin r := P; r.X := 10; WriteLn(P.X, ' ', P.Y, ' ', Q.X, Q.Y, ' ', Trasa[1].X, Trasa[0].Y, ' ', O.A.Y, O.B.X, O.B.Y, O.Nazwa, ' ', r.X); end.",
     "1 2 05 54 890ab 10", nullptr, 0},
    {"a typed record constant with a field its type lacks", PUNKT "const P: TPunkt = (X: 1;\n Z: 2);\nbegin end.", "",
     "Undeclared Identifier 'Z'", 4},
    {"an array of records with one element too few", PUNKT "const T: array[1..3] of TPunkt = ((X: 1), (X: 2));\nbegin end.", "",
     "Number of elements differs from declaration", 3},
};
// The MoreRoutines instances.
INSTANTIATE_TEST_SUITE_P(MoreRoutines, Language, CASES(kMoreRoutines));

// The fixed library routines, with what used to be undefined behaviour (the sanitizer build stops at it).
const Case kLibraryEdges[] = {
    {"TStringList.Sort and Sorted follow the order of <",
     "var L: TStringList; i: Integer; s: string;\nbegin L := TStringList.Create;\n"
     " L.Add('ósmy'); L.Add('śmiech'); L.Add('ząb'); L.Add('zebra'); L.Add('źle'); L.Add('Ala'); L.Add('łąka');\n"
     " L.Sort; s := ''; for i := 0 to L.Count - 1 do s := s + L[i] + ' '; WriteLn(s);\n"
     " for i := 1 to L.Count - 1 do if not (L[i - 1] < L[i]) then WriteLn('nie po kolei: ', L[i]);\n"
     " L.Clear; L.Sorted := True; L.Add('żaba'); L.Add('Żuk'); L.Add('zebra'); L.Add('Ćma'); L.Add('ćwierć'); L.Add('cep');\n"
     " WriteLn(L.CommaText, ' ', L.IndexOf('ŻABA'), ' ', L.IndexOf('ćma')); L.Free; end.",
     "Ala zebra ząb śmiech źle łąka ósmy |cep,zebra,żaba,Żuk,Ćma,ćwierć 2 4", nullptr, 0},
    {"FormatFloat of the smallest numbers and of infinities in exponent forms",
     "var z: Double;\nbegin z := 0; WriteLn(FormatFloat('0.0E+0', 5e-324)); WriteLn(FormatFloat('0.00E+00', 2.2250738585072014e-308));\n"
     " WriteLn(FormatFloat('00.0E+0', 1.7976931348623157e308)); WriteLn(FormatFloat('0.0E+0', 9.96)); WriteLn(FormatFloat('0.0E+0', 0));\n"
     " WriteLn(FormatFloat('0.0E+0', 1e308 * 10)); WriteLn(FormatFloat('0.00E-00', -1e308 * 10)); WriteLn(FormatFloat('#,##0.0', 1e308 * 10)); end.",
     "4,9E-324|2,23E-308|18,0E+307|1,0E+1|0,0E+0|INF|-INF|INF", nullptr, 0},
    {"StrToInt64 of the lowest Int64 in hex", "begin WriteLn(StrToInt64('-$8000000000000000')); WriteLn(StrToInt64('$8000000000000000')); WriteLn(StrToInt64('-0x1')); end.",
     "-9223372036854775808|-9223372036854775808|-1", nullptr, 0},
};
// The LibraryEdges instances.
INSTANTIATE_TEST_SUITE_P(LibraryEdges, Language, CASES(kLibraryEdges));

// Host records: fields start at their initial values (Size 0), FillRec replaces the whole record
// through its var argument, fields convert on store as in script records ('7' + 1 gives 8), and
// unknown fields are undeclared. The expected "abc42" requires the host's lookup of "name" to find
// the field registered as Name.
const Case kHostRecords[] = {
    {"a host record filled through a var parameter",
     "var r: THostRec;\nbegin WriteLn(r.Size); if FillRec(r, 'abc') then WriteLn(r.Name + IntToStr(r.Size)); end.",
     "0|abc42", nullptr, 0},
    {"a host record's fields are typed", "var r: THostRec;\nbegin r.Size := '7'; WriteLn(r.Size + 1); end.", "8", nullptr, 0},
    {"a host record's missing field", "var r: THostRec;\nbegin\n r.Missing := 1;\nend.", "", "Undeclared Identifier 'Missing'", 3},
};

// Same check as Language, but it registers the host record type and FillRec before each test so
// the scripts can name THostRec.
class HostRecords : public Language
{
protected:
    // Registration comes first, then the base setup creates the write hook as in every other case.
    void SetUp() override
    {
        // Only the first call registers anything; later tests find the registration already done.
        registerHostRecord();
        Language::SetUp();
    }
};
// A separate test body is needed because TEST_P binds to one fixture class.
TEST_P(HostRecords, Runs) { check(); }
// "Records" is reused as the prefix, and the suite name HostRecords keeps these test names apart
// from the Language ones.
INSTANTIATE_TEST_SUITE_P(Records, HostRecords, CASES(kHostRecords));

} // namespace
