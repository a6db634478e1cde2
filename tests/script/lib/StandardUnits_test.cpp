// The standard units of scripts: SysUtils with StrUtils and DateUtils, Math, Classes, IniFiles.
#include "support/script/ScriptCases.h"

#include <QDir>

using namespace zolvi;

namespace {

using StandardUnits = test::ScriptCases;
using test::Case;

// The searches list a.txt before B.txt, so both matching and order ignore letter case. FindFirst
// gives 2 when nothing matches and 3 for a missing folder, and FindNext gives 18 after c.log, the
// only c.* file. The ForceDirectories case traces as: created, found under another case and other
// slashes, renamed, present, deleted, a second delete fails, RemoveDir of x fails because it still
// holds y, and RemoveDir of the empty z succeeds. DateTimeToFileDate keeps only even seconds, so
// 13:45:31 comes back as 13:45:30.
const Case kFolderCases[] = {
    {"FindFirst and FindNext walk the matching files in name order",
     "var sr: TSearchRec; s: string; begin s := ''; "
     "if FindFirst('%1*.txt', faAnyFile, sr) = 0 then repeat s := s + sr.Name + ':' + IntToStr(sr.Size) + ';'; "
     "until FindNext(sr) <> 0; FindClose(sr); Result := s; end.",
     "Str:a.txt:3;B.txt:0;"},
    {"folders come only with faDirectory, marked in Attr",
     "var sr: TSearchRec; s: string; begin s := ''; "
     "if FindFirst('%1*', 0, sr) = 0 then repeat s := s + sr.Name + ';' until FindNext(sr) <> 0; s := s + '|'; "
     "if FindFirst('%1*', faDirectory, sr) = 0 then repeat "
     "if sr.Attr and faDirectory <> 0 then s := s + '[' + sr.Name + ']' else s := s + sr.Name; "
     "until FindNext(sr) <> 0; Result := s; end.",
     "Str:a.txt;B.txt;c.log;|a.txtB.txtc.log[sub]"},
    {"hidden files only with faHidden",
     "var sr: TSearchRec; n, m: Integer; begin n := 0; m := 0; "
     "if FindFirst('%1sub\\*', 0, sr) = 0 then repeat Inc(n) until FindNext(sr) <> 0; "
     "if FindFirst('%1sub\\*', faHidden, sr) = 0 then repeat Inc(m) until FindNext(sr) <> 0; "
     "Result := IntToStr(n) + '/' + IntToStr(m); end.",
     "Str:1/2"},
    {"the codes for no match, a missing folder and the end of a search",
     "var sr: TSearchRec; begin Result := IntToStr(FindFirst('%1*.pas', faAnyFile, sr)) + ',' + "
     "IntToStr(FindFirst('%1brak\\*.*', faAnyFile, sr)) + ','; FindFirst('%1c.*', faAnyFile, sr); "
     "Result := Result + IntToStr(FindNext(sr)); end.",
     "Str:2,3,18"},
    {"FindNext without a search", "var sr: TSearchRec; begin FindNext(sr); end.", "!Object reference is nil"},
    {"FileAge of a missing file and of a fresh one",
     "begin Result := IntToStr(FileAge('%1brak.txt')) + ' ' + "
     "BoolToStr(Abs(FileDateToDateTime(FileAge('%1a.txt')) - Now) < 1/24, True); end.",
     "Str:-1 True"},
    {"packed file dates keep the time to two seconds",
     "var d: Integer; begin d := DateTimeToFileDate(EncodeDate(2020, 5, 17) + EncodeTime(13, 45, 31, 0)); "
     "Result := IntToStr(d) + ' ' + FormatDateTime('yyyy-mm-dd hh:nn:ss', FileDateToDateTime(d)); end.",
     "Str:1353805231 2020-05-17 13:45:30"},
    {"ForceDirectories, DirectoryExists, RenameFile, DeleteFile, RemoveDir",
     "begin Result := BoolToStr(ForceDirectories('%1x\\y\\z'), True) + BoolToStr(DirectoryExists('%1X/Y/z'), True) + "
     "BoolToStr(RenameFile('%1c.log', '%1x\\c.txt'), True) + BoolToStr(FileExists('%1x\\c.txt'), True) + "
     "BoolToStr(DeleteFile('%1x\\c.txt'), True) + BoolToStr(DeleteFile('%1x\\c.txt'), True) + "
     "BoolToStr(RemoveDir('%1x'), True) + BoolToStr(RemoveDir('%1x\\y\\z'), True); end.",
     "Str:TrueTrueTrueTrueTrueFalseFalseTrue"},
    {"the file name routines",
     "begin Result := ExtractFileName('C:\\a\\b.txt') + '|' + ExtractFilePath('C:\\a\\b.txt') + '|' + "
     "ExtractFileExt('C:\\a.d\\b') + '|' + ChangeFileExt('C:\\a\\b.txt', '.bak') + '|' + "
     "IncludeTrailingPathDelimiter('C:\\a') + '|' + IncludeTrailingPathDelimiter('C:\\a\\'); end.",
     "Str:b.txt|C:\\a\\||C:\\a\\b.bak|C:\\a\\|C:\\a\\"},
    {"FileGetAttr of a file, a folder and nothing",
     "begin Result := IntToStr(FileGetAttr('%1a.txt') and faDirectory) + IntToStr(FileGetAttr('%1sub') and faDirectory) + "
     "IntToStr(FileGetAttr('%1brak')); end.",
     "Str:016-1"},
    {"SetCurrentDir to a folder, and to none",
     "var old: string; begin old := GetCurrentDir; Result := BoolToStr(SetCurrentDir('%1sub'), True) + "
     "BoolToStr(FileExists('jawny'), True) + BoolToStr(SetCurrentDir('%1brak'), True); SetCurrentDir(old); end.",
     "Str:TrueTrueFalse"},
    {"RenameFile to a new letter case of the name renames the file, onto another file never",
     "var sr: TSearchRec; begin Result := BoolToStr(RenameFile('%1B.txt', '%1b.TXT'), True) + "
     "BoolToStr(RenameFile('%1b.txt', '%1A.txt'), True) + '|'; "
     "if FindFirst('%1*.txt', faAnyFile, sr) = 0 then repeat Result := Result + sr.Name + ';' until FindNext(sr) <> 0; "
     "Result := Result + BoolToStr(RenameFile('%1b.TXT', '%1B.txt'), True); end.",
     "Str:TrueFalse|a.txt;b.TXT;True"},
    {"environment variables",
     "begin Result := GetEnvironmentVariable('ZOLVI_TEST_VAR') + '|' + GetEnvironmentVariable('ZOLVI_NO_SUCH_VAR'); end.",
     "Str:zażółć|"},
};

TEST_F(StandardUnits, FoldersAndFiles)
{
    // a.txt has 3 bytes and B.txt none, the sizes that the first search reports. The capital B
    // shows that the search order ignores case.
    write(QStringLiteral("a.txt"), "abc");
    write(QStringLiteral("B.txt"), "");
    // c.log is the only file outside *.txt and the only match of c.*. A later case moves it into x
    // and deletes it.
    write(QStringLiteral("c.log"), "x");
    // sub is listed only by a search with faDirectory. It holds a dot-named file and a plain one:
    // a search without faHidden finds 1 of them, and a search with faHidden finds both.
    ASSERT_TRUE(QDir(folder()).mkpath(QStringLiteral("sub")));
    write(QStringLiteral("sub/.ukryty"), "");
    write(QStringLiteral("sub/jawny"), "");
    // The variable is set in the local 8-bit encoding, and the case expects zażółć back. A name
    // that is not set gives an empty string.
    qputenv("ZOLVI_TEST_VAR", QStringLiteral("zażółć").toLocal8Bit());
    // RenameFile of b.txt onto A.txt fails because a.txt already exists under another case, and
    // the last rename turns b.TXT back into B.txt. SetCurrentDir is reset to the old folder at the
    // end of its case, and FileExists('jawny') finds the file in sub by a relative name.
    check(kFolderCases);
}

// A count past the text gives what remains or nothing: LeftStr('ab', 5) is ab, while MidStr past
// the end and RightStr with -1 are empty. Without rfReplaceAll StringReplace changes only the
// first match, and without rfIgnoreCase only exact case, so 'A' to x over aAbA gives axbx.
// TryStrToInt accepts a leading space but not a tab or trailing blanks, and on failure it leaves n
// as it was, 12 or 5. The float cases expect a comma as the decimal separator, so '1.5' is
// refused.
const Case kStringCases[] = {
    {"LeftStr, RightStr and MidStr, also past the end",
     "begin Result := LeftStr('Zolvi', 3) + '|' + RightStr('Zolvi', 2) + '|' + LeftStr('ab', 5) + '|' + "
     "MidStr('Zolvi', 2, 3) + '|' + MidStr('Zolvi', 9, 2) + '|' + RightStr('ab', -1); end.",
     "Str:Zol|vi|ab|olv||"},
    {"ReverseString and DupeString", "begin Result := ReverseString('żółw') + '|' + DupeString('ab', 3) + '|' + DupeString('x', 0); end.",
     "Str:włóż|ababab|"},
    {"StringReplace with its flags",
     "begin Result := StringReplace('aAbA', 'a', 'x', [rfReplaceAll, rfIgnoreCase]) + '|' + "
     "StringReplace('aAbA', 'a', 'x', []) + '|' + StringReplace('aAbA', 'A', 'x', [rfReplaceAll]) + '|' + "
     "StringReplace('aAbA', 'A', 'x', [rfIgnoreCase]); end.",
     "Str:xxbx|xAbA|axbx|xAbA"},
    {"the Trim family and QuotedStr",
     "begin Result := '[' + Trim(#9' a b '#13#10) + '][' + TrimLeft('  a ') + '][' + TrimRight('  a ') + ']' + "
     "QuotedStr('it''s'); end.",
     "Str:[a b][a ][  a]'it''s'"},
    {"IntToHex, StrToIntDef, TryStrToInt",
     "var n: Integer; begin n := 0; Result := IntToHex(255, 4) + '|' + IntToStr(StrToIntDef('x', 7)) + '|' + "
     "IntToStr(StrToIntDef('$1F', 0)) + '|' + BoolToStr(TryStrToInt(' 12', n), True) + IntToStr(n) + '|' + "
     "BoolToStr(TryStrToInt('1e3', n), True) + IntToStr(n); end.",
     "Str:00FF|7|31|True12|False12"},
    {"TryStrToInt of blanks after the digits",
     "var n: Integer; begin n := 5; Result := BoolToStr(TryStrToInt('12'#10, n), True) + IntToStr(n) + "
     "BoolToStr(TryStrToInt(#9'3', n), True) + IntToStr(n); end.",
     "Str:False5False5"},
    {"StrToFloat and FloatToStr", "begin Result := FloatToStr(StrToFloat('1,25') * 2) + '|' + FloatToStr(1/3); end.",
     "Str:2,5|0,333333333333333"},
    {"StrToFloat of a point where the desktop has a comma", "begin StrToFloat('1.5'); end.", "!'1.5' is not a valid floating point value"},
    {"the Ansi tests of StrUtils",
     "begin Result := BoolToStr(AnsiStartsText('ZOL', 'Zolvi'), True) + BoolToStr(AnsiStartsStr('ZOL', 'Zolvi'), True) + "
     "BoolToStr(AnsiEndsText('VI', 'Zolvi'), True) + BoolToStr(AnsiContainsText('Zolvi', 'LV'), True) + "
     "AnsiReplaceText('aAa', 'a', 'b') + IfThen(False, 'x') + IfThen(True, 'y', 'z'); end.",
     "Str:TrueFalseTrueTruebbby"},
};

TEST_F(StandardUnits, Strings)
{
    check(kStringCases);
}

// AnsiDequotedStr returns the quoted part with its doubled quotes made single and drops the rest.
// WrapText breaks after the last blank within the width, never inside quotes, and keeps the CR LF
// already there; with no width or break given it uses 45 columns and CR LF. IsDelimiter past the
// end gives False and no error. ExtractFileDrive of \\server\share gives both parts, and of a
// relative path nothing. The Str forms of index and match tell case and the Text forms do not,
// Polish letters included; with no match the result is -1 or False.
const Case kTextRoutineCases[] = {
    {"AnsiSameText knows Polish letters", "AnsiSameText('ŻÓŁW', 'żółw')", "Bool:True"},
    {"AnsiSameStr tells the case", "AnsiSameStr('Zolvi', 'zolvi')", "Bool:False"},
    {"AnsiQuotedStr doubles the quote", "AnsiQuotedStr('it''s', '''') + AnsiQuotedStr('a\"b', '\"')", "Str:'it''s'\"a\"\"b\""},
    {"AnsiDequotedStr stops at the closing quote", "AnsiDequotedStr('\"a\"\"b\" reszta', '\"')", "Str:a\"b"},
    {"AnsiDequotedStr of an unquoted text", "AnsiDequotedStr('bez', '\"')", "Str:bez"},
    {"AdjustLineBreaks makes every kind of break CR LF",
     "AdjustLineBreaks('a'#10'b'#13'c'#10#13'd'#13#10'e') = 'a'#13#10'b'#13#10'c'#13#10'd'#13#10'e'", "Bool:True"},
    {"AdjustLineBreaks to LF", "AdjustLineBreaks('a'#13#10'b'#13'c', tlbsLF) = 'a'#10'b'#10'c'", "Bool:True"},
    {"WrapText breaks after the last blank that fits", "WrapText('aaa bbb ccc', '|', [' '], 5)", "Str:aaa |bbb |ccc"},
    {"WrapText keeps quoted parts whole", "WrapText('x ''a b c'' yyy zz', '|', [' '], 3)", "Str:x |'a b c' |yyy |zz"},
    {"WrapText keeps the breaks already there", "WrapText('aaa bbb'#13#10'cc dd', '|', [' '], 5) = 'aaa |bbb'#13#10'cc |dd'",
     "Bool:True"},
    {"WrapText with CR LF at 45 columns",
     "WrapText('Litwo ojczyzno moja ty jesteś jak zdrowie ile cię trzeba cenić') = "
     "'Litwo ojczyzno moja ty jesteś jak zdrowie '#13#10'ile cię trzeba cenić'",
     "Bool:True"},
    {"IsDelimiter inside and past the end",
     "BoolToStr(IsDelimiter('\\/', 'C:\\a', 3), True) + BoolToStr(IsDelimiter('\\/', 'C:\\a', 9), True)", "Str:TrueFalse"},
    {"sLineBreak and PathDelim", "(sLineBreak = #13#10) and (PathDelim = '\\')", "Bool:True"},
    {"ExtractFileDrive of a drive, a network path and a relative path",
     "ExtractFileDrive('C:\\a\\b') + '|' + ExtractFileDrive('\\\\serwer\\udział\\x') + '|' + ExtractFileDrive('a\\b')",
     "Str:C:|\\\\serwer\\udział|"},
    {"AnsiIndexStr", "IntToStr(AnsiIndexStr('b', ['a', 'b'])) + IntToStr(AnsiIndexStr('B', ['a', 'b']))", "Str:1-1"},
    {"AnsiIndexText knows Polish letters", "IntToStr(AnsiIndexText('Ż', ['a', 'ż']))", "Str:1"},
    {"AnsiMatchStr", "BoolToStr(AnsiMatchStr('c', ['a', 'b']), True) + BoolToStr(AnsiMatchStr('a', ['a']), True)",
     "Str:FalseTrue"},
    {"AnsiMatchText and AnsiMatchStr",
     "BoolToStr(AnsiMatchText('ŁÓDŹ', ['Kraków', 'łódź']), True) + BoolToStr(AnsiMatchStr('ŁÓDŹ', ['łódź']), True) + "
     "BoolToStr(AnsiMatchStr('Łódź', ['Kraków', 'Łódź']), True) + BoolToStr(AnsiMatchText('x', []), True)",
     "Str:TrueFalseTrueFalse"},
    {"StuffString replaces a part", "StuffString('abcdef', 2, 3, 'XY') + '|' + StuffString('ab', 5, 1, 'Z')", "Str:aXYef|abZ"},
    {"AnsiLeftStr, AnsiRightStr, AnsiMidStr",
     "AnsiLeftStr('żółw', 2) + '|' + AnsiRightStr('żółw', 2) + '|' + AnsiMidStr('żółw', 2, 2)", "Str:żó|łw|ół"},
};

TEST_F(StandardUnits, TextRoutines)
{
    // The cases of this table are single expressions and not programs ending in end.
    checkExpressions(kTextRoutineCases);
}

const Case kNumberTextCases[] = {
    {"ffFixed rounds halves away from zero", "FloatToStrF(1234.5678, ffFixed, 15, 2) + '|' + FloatToStrF(0.125, ffFixed, 15, 2)",
     "Str:1234,57|0,13"},
    {"ffFixed carries into a new digit", "FloatToStrF(999.996, ffFixed, 15, 2)", "Str:1000,00"},
    {"ffFixed rounds to the precision first", "FloatToStrF(1.23456789, ffFixed, 4, 6)", "Str:1,235000"},
    {"ffFixed of more whole digits than the precision", "FloatToStrF(1E20, ffFixed, 15, 2)", "Str:1E20"},
    {"ffNumber groups thousands", "FloatToStrF(-1234567.891, ffNumber, 15, 2)", "Str:-1\u00a0234\u00a0567,89"},
    {"ffExponent with a least exponent width",
     "FloatToStrF(1234.5678, ffExponent, 4, 2) + '|' + FloatToStrF(0.5, ffExponent, 3, 0)", "Str:1,235E+03|5,00E-1"},
    {"ffGeneral: fixed while it fits", "FloatToStrF(1 / 3, ffGeneral, 5, 0) + '|' + FloatToStrF(0.0001, ffGeneral, 15, 0)",
     "Str:0,33333|0,0001"},
    {"ffGeneral: scientific beyond", "FloatToStrF(1.5E20, ffGeneral, 15, 0) + '|' + FloatToStrF(0.00001, ffGeneral, 15, 2)",
     "Str:1,5E20|1E-05"},
    {"ffCurrency", "FloatToStrF(1234.5, ffCurrency, 15, 2)", "Str:1\u00a0234,50 zł"},
    {"FloatToStrF of no format", "FloatToStrF(1, 7, 15, 2)", "!Range check error"},
    {"CurrToStr keeps four decimals", "CurrToStr(2.71828) + '|' + CurrToStr(-0.5) + '|' + CurrToStr(3)", "Str:2,7183|-0,5|3"},
    {"StrToInt64Def takes 64 bits", "StrToInt64Def('9000000000', 0)", "Int:9000000000"},
    {"StrToInt64Def of no number", "StrToInt64Def('9x', -1)", "Int:-1"},
    {"StrToInt64Def of blanks after the digits", "StrToInt64Def('12 ', -1) + StrToInt64Def(' 3', -1)", "Int:2"},
    {"StrToBoolDef",
     "BoolToStr(StrToBoolDef('abc', True), True) + BoolToStr(StrToBoolDef('0', True), True) + "
     "BoolToStr(StrToBoolDef('TRUE', False), True)",
     "Str:TrueFalseTrue"},
};

TEST_F(StandardUnits, NumberTexts)
{
    checkExpressions(kNumberTextCases);
}

const Case kMathCases[] = {
    {"Ceil and Floor give Integers", "IntToStr(Ceil(1.2)) + IntToStr(Ceil(-1.2)) + IntToStr(Floor(-1.2)) + IntToStr(Floor(3.0))",
     "Str:2-1-23"},
    {"Ceil beyond Integer", "Ceil(1E10)", "!Invalid floating point operation"},
    {"IntPower", "(IntPower(2, 10) = 1024) and (IntPower(2, -2) = 0.25) and (IntPower(-3, 3) = -27)", "Bool:True"},
    {"IntPower of zero to a negative power", "IntPower(0, -1)", "!Floating point division by zero"},
    {"Log10 and Log2", "(Log10(1000) = 3) and (Log2(8) = 3)", "Bool:True"},
    {"Log10 of zero", "Log10(0)", "!Floating point division by zero"},
    {"Log2 of a negative number", "Log2(-1)", "!Invalid floating point operation"},
    {"Tan, ArcSin, ArcCos", "(Abs(Tan(Pi / 4) - 1) < 1E-15) and (ArcSin(1) = Pi / 2) and (ArcCos(1) = 0)", "Bool:True"},
    {"ArcSin beyond 1", "ArcSin(1.5)", "!Invalid floating point operation"},
    {"Sign of integers and reals", "IntToStr(Sign(-5)) + IntToStr(Sign(0)) + IntToStr(Sign(2.5))", "Str:-101"},
    {"InRange includes both ends",
     "BoolToStr(InRange(1, 1, 10), True) + BoolToStr(InRange(10, 1, 10), True) + BoolToStr(InRange(10.5, 1, 10), True)",
     "Str:TrueTrueFalse"},
    {"EnsureRange of integers",
     "IntToStr(EnsureRange(15, 1, 10)) + IntToStr(EnsureRange(-3, 1, 10)) + IntToStr(EnsureRange(4, 1, 10))", "Str:1014"},
    {"EnsureRange of reals", "EnsureRange(0.5, 1.5, 10) = 1.5", "Bool:True"},
    {"RoundTo to thousands and to hundredths", "(RoundTo(1234567, 3) = 1235000) and (RoundTo(1.234, -2) = 1.23)", "Bool:True"},
    {"RoundTo takes halves to even", "(RoundTo(2.5, 0) = 2) and (RoundTo(3.5, 0) = 4) and (RoundTo(-2.5, 0) = -2)", "Bool:True"},
};

TEST_F(StandardUnits, Math)
{
    checkExpressions(kMathCases);
}

// The Between routines drop any fraction in either order. From 14 Feb 00:00 to 15 Feb 13:30 is
// 37.5 hours, giving 37, and from 01:00 back to 00:00:30 is 59.5 minutes, giving 59. MonthsBetween
// divides the days by 30.4375: 1 Jan to 1 Mar 2024 is 60 days, or 1.97, giving 1. YearsBetween
// divides by 365.25, so 2020 with its 366 days counts as 1 year and 2021 with 365 days as 0.
// WeekOfTheYear puts 3 Jan 2021 in week 53 and 30 Dec 2024 in week 1.
const Case kDateUtilsCases[] = {
    {"DaysInMonth, DaysInYear, DaysInAYear",
     "IntToStr(DaysInMonth(EncodeDate(2024, 2, 10))) + ' ' + IntToStr(DaysInYear(EncodeDate(2023, 5, 1))) + ' ' + "
     "IntToStr(DaysInAYear(2024))",
     "Str:29 365 366"},
    {"HoursBetween, MinutesBetween, SecondsBetween count whole steps either way",
     "IntToStr(HoursBetween(EncodeDate(2024, 2, 14), EncodeDateTime(2024, 2, 15, 13, 30, 0, 0))) + ' ' + "
     "IntToStr(MinutesBetween(EncodeTime(1, 0, 0, 0), EncodeTime(0, 0, 30, 0))) + ' ' + "
     "IntToStr(SecondsBetween(EncodeTime(0, 0, 1, 0), 0))",
     "Str:37 59 1"},
    {"WeeksBetween", "WeeksBetween(EncodeDate(2024, 1, 1), EncodeDate(2024, 1, 14))", "Int:1"},
    {"MonthsBetween and YearsBetween count months of 30.4375 and years of 365.25 days",
     "IntToStr(MonthsBetween(EncodeDate(2024, 1, 1), EncodeDate(2024, 3, 1))) + ' ' + "
     "IntToStr(YearsBetween(EncodeDate(2020, 1, 1), EncodeDate(2021, 1, 1))) + ' ' + "
     "IntToStr(YearsBetween(EncodeDate(2021, 1, 1), EncodeDate(2022, 1, 1)))",
     "Str:1 1 0"},
    {"IncWeek and IncSecond",
     "FormatDateTime('yyyy-mm-dd', IncWeek(EncodeDate(2024, 2, 15), 2)) + ' ' + "
     "FormatDateTime('yyyy-mm-dd', IncWeek(EncodeDate(2024, 2, 15))) + ' ' + "
     "FormatDateTime('hh:nn:ss', IncSecond(EncodeTime(13, 30, 0, 0), 75)) + ' ' + "
     "FormatDateTime('hh:nn:ss', IncSecond(EncodeTime(13, 30, 0, 0)))",
     "Str:2024-02-29 2024-02-22 13:31:15 13:30:01"},
    {"DayOfTheYear, DayOfTheMonth, MonthOfTheYear",
     "IntToStr(DayOfTheYear(EncodeDate(2024, 12, 31))) + ' ' + IntToStr(DayOfTheMonth(EncodeDate(2024, 2, 15))) + ' ' + "
     "IntToStr(MonthOfTheYear(EncodeDate(2024, 2, 15)))",
     "Str:366 15 2"},
    {"WeekOfTheYear is the ISO week",
     "IntToStr(WeekOfTheYear(EncodeDate(2024, 2, 15))) + ' ' + IntToStr(WeekOfTheYear(EncodeDate(2021, 1, 3))) + ' ' + "
     "IntToStr(WeekOfTheYear(EncodeDate(2024, 12, 30)))",
     "Str:7 53 1"},
    {"starts and ends of the day, month and year",
     "FormatDateTime('yyyy-mm-dd hh:nn:ss.zzz', StartOfTheDay(EncodeDateTime(2024, 2, 15, 13, 30, 0, 0))) + '|' + "
     "FormatDateTime('yyyy-mm-dd hh:nn:ss.zzz', EndOfTheDay(EncodeDate(2024, 2, 15))) + '|' + "
     "FormatDateTime('yyyy-mm-dd hh:nn:ss.zzz', StartOfTheMonth(EncodeDateTime(2024, 2, 15, 13, 30, 0, 0))) + '|' + "
     "FormatDateTime('yyyy-mm-dd hh:nn:ss.zzz', EndOfTheMonth(EncodeDate(2024, 2, 15))) + '|' + "
     "FormatDateTime('yyyy-mm-dd hh:nn:ss.zzz', StartOfTheYear(EncodeDate(2024, 2, 15))) + '|' + "
     "FormatDateTime('yyyy-mm-dd hh:nn:ss.zzz', EndOfTheYear(EncodeDate(2024, 2, 15)))",
     "Str:2024-02-15 00:00:00.000|2024-02-15 23:59:59.999|2024-02-01 00:00:00.000|2024-02-29 23:59:59.999|"
     "2024-01-01 00:00:00.000|2024-12-31 23:59:59.999"},
    {"IsSameDay and the comparisons",
     "BoolToStr(IsSameDay(EncodeDateTime(2024, 2, 15, 23, 0, 0, 0), EncodeDate(2024, 2, 15)), True) + ' ' + "
     "IntToStr(CompareDate(EncodeDateTime(2024, 2, 15, 23, 0, 0, 0), EncodeDate(2024, 2, 15))) + "
     "IntToStr(CompareDate(EncodeDate(2024, 2, 14), EncodeDate(2024, 2, 15))) + ' ' + "
     "IntToStr(CompareTime(EncodeTime(10, 0, 0, 0), EncodeDate(2020, 1, 1) + EncodeTime(9, 0, 0, 0))) + ' ' + "
     "IntToStr(CompareDateTime(EncodeDate(2024, 2, 14), EncodeDate(2024, 2, 15))) + "
     "IntToStr(CompareDateTime(EncodeDate(2024, 2, 15), EncodeDate(2024, 2, 15)))",
     "Str:True 0-1 1 -10"},
    {"Today, Yesterday, Tomorrow, IsToday",
     "(Tomorrow - Today = 1) and (Today - Yesterday = 1) and (Today = Date) and IsToday(Now) and not IsToday(Yesterday)",
     "Bool:True"},
    {"DateOf and TimeOf",
     "FormatDateTime('yyyy-mm-dd hh:nn', DateOf(EncodeDateTime(2024, 2, 15, 13, 30, 0, 0))) + '|' + "
     "FormatDateTime('hh:nn', TimeOf(EncodeDateTime(2024, 2, 15, 13, 30, 0, 0))) + "
     "IntToStr(Trunc(TimeOf(EncodeDateTime(2024, 2, 15, 13, 30, 0, 0))))",
     "Str:2024-02-15 00:00|13:300"},
    {"RecodeYear keeps the rest",
     "FormatDateTime('yyyy-mm-dd hh:nn', RecodeYear(EncodeDateTime(2024, 2, 15, 13, 30, 0, 0), 2020))", "Str:2020-02-15 13:30"},
    {"RecodeYear to a year without the day", "RecodeYear(EncodeDate(2024, 2, 29), 2023)", "!'2023-2-29 "},
    {"the Between routines count in the years 1..9999", "IntToStr(YearsBetween(EncodeDate(2000, 1, 1), EncodeDate(2026, 6, 1))) + "
     "IntToStr(HoursBetween(0, 1)) + IntToStr(SecondsBetween(-693593, 2958465) div 86400)", "Str:26243652058"},
    {"the Between routines of a date beyond them", "SecondsBetween(0, 1e300)", "!Invalid date"},
    {"the Between routines of a date far below them", "MinutesBetween(-1e18, 0)", "!Invalid date"},
    {"IsValidDate",
     "BoolToStr(IsValidDate(2023, 2, 29), True) + BoolToStr(IsValidDate(2024, 2, 29), True) + "
     "BoolToStr(IsValidDate(0, 1, 1), True)",
     "Str:FalseTrueFalse"},
};

TEST_F(StandardUnits, DateUtils)
{
    // The range case joins three numbers: 26 years, 24 hours, and the day span 2958465 - (-693593)
    // = 3652058, which div 86400 turns back from seconds into days. Dates beyond that range, such
    // as 1e300 or -1e18, fail with Invalid date. CompareTime looks only at the time of day, so
    // 10:00 against 9:00 on another date gives 1.
    checkExpressions(kDateUtilsCases);
}

// IncMonth keeps the day number when the target month has it and otherwise takes the month's last
// day: 31 Jan 2024 plus 1 gives 29 Feb, and 31 Mar 2024 minus 13 gives 28 Feb 2023. With no count
// it adds one month and keeps the time. 14 Dec 2026 is a Monday, so DayOfWeek gives 2 and
// DayOfTheWeek 1, and the Sunday before gives 1 and 7; joined, these read 2117. DaysBetween counts
// whole days, so 23:59:58 on 29 Feb is 59 days after 1 Jan, and IncYear of 29 Feb lands on 28 Feb
// 2025.
const Case kDateCases[] = {
    {"IncMonth keeps the day where the month has it",
     "begin Result := FormatDateTime('yyyy-mm-dd', IncMonth(EncodeDate(2024, 1, 31), 1)) + '|' + "
     "FormatDateTime('yyyy-mm-dd', IncMonth(EncodeDate(2024, 3, 31), -13)) + '|' + "
     "FormatDateTime('yyyy-mm-dd hh:nn', IncMonth(EncodeDate(2024, 12, 15) + EncodeTime(6, 30, 0, 0))); end.",
     "Str:2024-02-29|2023-02-28|2025-01-15 06:30"},
    {"DecodeDate, DayOfWeek (Sunday 1) and DayOfTheWeek (Monday 1)",
     "var y, m, d: Word; begin DecodeDate(EncodeDate(2026, 12, 14), y, m, d); "
     "Result := IntToStr(y) + '/' + IntToStr(m) + '/' + IntToStr(d) + ' ' + IntToStr(DayOfWeek(EncodeDate(2026, 12, 14))) + "
     "IntToStr(DayOfTheWeek(EncodeDate(2026, 12, 14))) + IntToStr(DayOfWeek(EncodeDate(2026, 12, 13))) + "
     "IntToStr(DayOfTheWeek(EncodeDate(2026, 12, 13))); end.",
     "Str:2026/12/14 2117"},
    {"EncodeDate of no date", "begin EncodeDate(2023, 2, 29); end.", "!Invalid argument to date encode"},
    {"Now and Date", "begin Result := (Date <= Now) and (Now - Date < 1) and (Frac(Date) = 0); end.", "Bool:True"},
    {"FormatDateTime", "begin Result := FormatDateTime('dd.mm.yyyy hh:nn:ss', EncodeDate(2026, 1, 2) + EncodeTime(3, 4, 5, 0)); end.",
     "Str:02.01.2026 03:04:05"},
    {"DateUtils parts and spans",
     "var t: TDateTime; begin t := EncodeDateTime(2024, 2, 29, 23, 59, 58, 0); "
     "Result := IntToStr(YearOf(t)) + IntToStr(MonthOf(t)) + IntToStr(DayOf(t)) + ' ' + IntToStr(HourOf(t)) + ':' + "
     "IntToStr(MinuteOf(t)) + ':' + IntToStr(SecondOf(t)) + ' ' + IntToStr(DaysBetween(t, EncodeDate(2024, 1, 1))) + ' ' + "
     "FormatDateTime('yyyy-mm-dd', IncYear(t)) + ' ' + FormatDateTime('yyyy-mm-dd', IncDay(t, 2)) + ' ' + "
     "IntToStr(DaysInAMonth(2023, 2)) + BoolToStr(IsLeapYear(2000), True); end.",
     "Str:2024229 23:59:58 59 2025-02-28 2024-03-02 28True"},
    {"too many arguments of IncMonth", "begin IncMonth(Now, 1, 2); end.", "!Too many actual parameters"},
};

TEST_F(StandardUnits, Dates)
{
    check(kDateCases);
}

// The handler is chosen by the exception's class. The inner on E: EConvertError does not match
// EAbort, so it passes on to the outer on E: Exception. StrToInt raises EConvertError and a list
// index out of range raises EStringListError, each with its own message. An exception that no
// handler takes ends the script, and its message, formatted by CreateFmt, is the expected error.
const Case kExceptionCases[] = {
    {"CreateFmt formats the message; the handler sees the class",
     "begin try raise EConvertError.CreateFmt('Zła wartość %s: %d', ['x', 5]); "
     "except on E: EConvertError do Result := E.ClassName + '|' + E.Message; end; end.",
     "Str:EConvertError|Zła wartość x: 5"},
    {"a conversion raises EConvertError",
     "begin try StrToInt('abc'); except on E: Exception do Result := E.ClassName + '|' + E.Message; end; end.",
     "Str:EConvertError|'abc' is not a valid integer value"},
    {"a string list's errors are EStringListError",
     "var sl: TStringList; begin sl := TStringList.Create; try Result := sl[5]; "
     "except on E: EStringListError do Result := E.ClassName + '|' + E.Message; end; sl.Free; end.",
     "Str:EStringListError|List index out of bounds (5)"},
    {"an exception of another class passes a handler by",
     "begin try try raise EAbort.Create('a'); except on E: EConvertError do Result := 'zle'; end; "
     "except on E: Exception do Result := E.ClassName; end; end.",
     "Str:EAbort"},
    {"an unhandled exception ends the script with its message", "begin raise Exception.CreateFmt('Błąd %d', [7]); end.",
     "!Błąd 7"},
};

TEST_F(StandardUnits, Exceptions)
{
    check(kExceptionCases);
}

// DelimitedText splits at the delimiter and also at blanks outside quotes, so 'a;b c;"d;e";' gives
// a, b, c, d;e and an empty last item after the trailing delimiter, 5 in all. When the list is
// joined, items holding a blank or the delimiter are quoted with QuoteChar. A sorted list compares
// without case, so dupIgnore drops B as a copy of b, and Find of bb returns False with 2, the
// index where bb would go. Values splits at the first =, so k2=v=2 gives v=2. Assigning Values for
// a new key appends a line.
const Case kStringListCases[] = {
    {"DelimitedText splits at the delimiter and at blanks, quotes kept together",
     "var sl: TStringList; begin sl := TStringList.Create; sl.Delimiter := ';'; sl.DelimitedText := 'a;b c;\"d;e\";'; "
     "Result := IntToStr(sl.Count) + '|' + sl[2] + '|' + sl[3] + '|' + sl[4] + '|'; sl.Free; end.",
     "Str:5|c|d;e||"},
    {"DelimitedText quotes what needs it, with the list's QuoteChar",
     "var sl: TStringList; begin sl := TStringList.Create; sl.Add('x y'); sl.Add('z'); sl.Add('q|'); "
     "sl.Delimiter := '|'; Result := sl.DelimitedText; sl.QuoteChar := ''''; Result := Result + ' ' + sl.DelimitedText; end.",
     "Str:\"x y\"|z|\"q|\" 'x y'|z|'q|'"},
    {"Delimiter takes one character", "var sl: TStringList; begin sl := TStringList.Create; sl.Delimiter := ';;'; end.",
     "!Invalid variant type conversion"},
    {"CommaText both ways",
     "var sl: TStringList; begin sl := TStringList.Create; sl.CommaText := 'one,\"two, three\",four'; "
     "Result := IntToStr(sl.Count) + '|' + sl[1] + '|' + sl.CommaText; end.",
     "Str:3|two, three|one,\"two, three\",four"},
    {"a NUL in a comma text is an ordinary character",
     "var sl: TStringList; begin sl := TStringList.Create; sl.CommaText := 'a'#0'b'; "
     "Result := IntToStr(sl.Count) + '|' + IntToStr(Length(sl[0])); end.",
     "Str:1|3"},
    {"a sorted list ignores duplicates and finds by halves",
     "var sl: TStringList; i: Integer; begin sl := TStringList.Create; sl.Sorted := True; sl.Duplicates := dupIgnore; "
     "sl.Add('b'); sl.Add('a'); sl.Add('B'); sl.Add('c'); Result := sl.CommaText + '|' + BoolToStr(sl.Find('c', i), True) + IntToStr(i) + "
     "'|' + BoolToStr(sl.Find('bb', i), True) + IntToStr(i); end.",
     "Str:a,b,c|True2|False2"},
    {"dupError refuses a duplicate",
     "var sl: TStringList; begin sl := TStringList.Create; sl.Sorted := True; sl.Duplicates := dupError; sl.Add('a'); sl.Add('a'); end.",
     "!String list does not allow duplicates"},
    {"Sort of an unsorted list",
     "var sl: TStringList; begin sl := TStringList.Create; sl.CommaText := 'c,A,b'; sl.Sort; Result := sl.CommaText; end.",
     "Str:A,b,c"},
    {"Names, Values and ValueFromIndex",
     "var sl: TStringList; begin sl := TStringList.Create; sl.Add('k1=v1'); sl.Add('k2=v=2'); sl.Add('bez'); "
     "sl.Values['k3'] := 'v3'; Result := sl.Names[1] + '|' + sl.Values['K2'] + '|' + sl.ValueFromIndex[0] + '|' + "
     "sl.Names[2] + '|' + IntToStr(sl.Count) + '|' + IntToStr(sl.IndexOfName('k3')); end.",
     "Str:k2|v=2|v1||4|3"},
    {"Objects hold an object per line",
     "var sl, o: TStringList; begin sl := TStringList.Create; o := TStringList.Create; o.Add('w'); sl.Add('a'); "
     "sl.AddObject('b', o); Result := IntToStr(sl.IndexOfObject(o)) + TStringList(sl.Objects[1]).Strings[0] + "
     "BoolToStr(Assigned(sl.Objects[0]), True); sl.Objects[0] := o; Result := Result + IntToStr(sl.IndexOfObject(o)); end.",
     "Str:1wFalse0"},
    {"Objects past the end", "var sl: TStringList; begin sl := TStringList.Create; sl.Objects[0] := nil; end.",
     "!List index out of bounds (0)"},
};

TEST_F(StandardUnits, StringList)
{
    check(kStringListCases);
}

// In the TList case the list runs x,a,b,7. Remove(a) returns its index 1 and a second Remove
// returns -1, which leaves x,b,7. Exchange(0,2) and Move(0,1) then give b,7,x, so 7 is at index 1
// and Items[2] is x. In the TMemoryStream case Write takes only 4 of the 6 characters, and Seek 3
// back from the end leaves bcd to read. TNag is written and read as 15 bytes, 1+4+1+8+1, which
// makes 29 with the single values. The byte at position 1 is the low byte of -2, which is 254.
const Case kListAndStreamCases[] = {
    {"TList keeps objects and values in order",
     "var l: TList; a, b: TStringList; begin l := TList.Create; a := TStringList.Create; b := TStringList.Create; "
     "l.Add(a); l.Add(b); l.Add(7); l.Insert(0, 'x'); Result := IntToStr(l.Count) + IntToStr(l.IndexOf(b)) + "
     "IntToStr(l.Remove(a)) + IntToStr(l.Remove(a)) + IntToStr(l.Count) + IntToStr(l[2]) + l.First; "
     "l.Exchange(0, 2); l.Move(0, 1); Result := Result + IntToStr(l.IndexOf(7)) + l.Items[2]; l.Delete(0); l.Clear; "
     "Result := Result + IntToStr(l.Count); l.Free; end.",
     "Str:421-137x1x0"},
    {"TList index past the end", "var l: TList; begin l := TList.Create; l.Add(1); l[1]; end.", "!List index out of bounds (1)"},
    {"TMemoryStream writes, seeks, reads and saves",
     "var m: TMemoryStream; s: string; n: Integer; begin m := TMemoryStream.Create; m.Write('abcdef', 4); "
     "m.Seek(-3, soFromEnd); n := m.Read(s, 10); Result := IntToStr(m.Size) + IntToStr(n) + s; m.Position := 0; "
     "m.Read(s, 2); m.SaveToFile('%1m.bin'); m.Free; Result := Result + s; end.",
     "Str:43bcdab"},
    {"TFileStream reads what was saved; a string list loads and saves through streams",
     "var f: TFileStream; m: TMemoryStream; sl: TStringList; s: string; begin "
     "f := TFileStream.Create('%1t.txt', fmCreate); f.Write('zażółć'#13#10'gęś', 11); f.Free; "
     "f := TFileStream.Create('%1T.TXT', fmOpenRead or fmShareDenyNone); sl := TStringList.Create; sl.LoadFromStream(f); "
     "Result := IntToStr(f.Size) + IntToStr(sl.Count) + sl[1]; f.Position := 2; f.Read(s, 3); f.Free; "
     "m := TMemoryStream.Create; sl.SaveToStream(m); m.Position := 0; m.Read(s, 100); "
     "Result := Result + '|' + IntToStr(m.Size) + '|' + Copy(s, 1, 6); end.",
     "Str:112gęś|13|zażółć"},
    {"Read and Write take simple variables and records of them with their size",
     "type TNag = record Typ: Byte; Dl: Integer; Zn: Char; Waga: Double; Ok: Boolean; end; "
     "var m: TMemoryStream; b, b2: Byte; i, i2: Integer; c: Char; d: Double; r, r2: TNag; begin m := TMemoryStream.Create; "
     "b := 200; i := -2; c := 'ś'; d := 2.5; r.Typ := 7; r.Dl := 70000; r.Zn := 'ą'; r.Waga := -1.25; r.Ok := True; "
     "m.Write(b, 1); m.Write(i, 4); m.Write(c, 1); m.Write(d, 8); m.Write(r, 15); Result := IntToStr(m.Size) + '|'; "
     "m.Position := 0; m.Read(b2, 1); m.Read(i2, 4); c := 'x'; m.Read(c, 1); d := 0; m.Read(d, 8); m.Read(r2, 15); "
     "Result := Result + IntToStr(b2) + ' ' + IntToStr(i2) + ' ' + c + ' ' + FloatToStr(d) + ' ' + IntToStr(r2.Typ) + ' ' + "
     "IntToStr(r2.Dl) + ' ' + r2.Zn + ' ' + FloatToStr(r2.Waga) + ' ' + BoolToStr(r2.Ok, True); "
     "m.Position := 1; m.Read(b2, 1); Result := Result + '|' + IntToStr(b2); end.",
     "Str:29|200 -2 ś 2,5 7 70000 ą -1,25 True|254"},
    {"CopyFrom with count 0 copies a whole stream",
     "var a, b: TMemoryStream; s: string; begin a := TMemoryStream.Create; b := TMemoryStream.Create; a.Write('xyz', 3); "
     "b.CopyFrom(a, 0); b.Position := 1; b.Read(s, 5); Result := IntToStr(b.Size) + s; end.",
     "Str:3yz"},
    {"TFileStream of a missing file is EFOpenError",
     "var f: TFileStream; begin try f := TFileStream.Create('%1brak.bin', fmOpenRead); "
     "except on E: EFOpenError do Result := E.ClassName; end; end.",
     "Str:EFOpenError"},
    {"TFileStream of a folder", "var f: TFileStream; begin f := TFileStream.Create('%1', fmOpenRead); end.",
     "!Cannot open file"},
    {"TMemoryStream of a folder", "var m: TMemoryStream; begin m := TMemoryStream.Create; m.LoadFromFile('%1'); end.",
     "!Cannot open file"},
};

TEST_F(StandardUnits, ListAndStreams)
{
    // The file stream case writes 11 bytes, one for each character of zażółć, CR LF and gęś. It
    // then opens T.TXT for t.txt, so file names ignore case. SaveToStream adds a final CR LF,
    // giving 13. CopyFrom with count 0 copies all of a, even though a's position is at its end
    // after Write.
    check(kListAndStreamCases);
}

// Sections, keys and the file name all match without case: a.ini is written and A.INI is read.
// ReadInteger of a value that is not a number, wartość, returns the default -1. ReadSection fills
// the list with key names and ReadSectionValues with name=value lines. Through the same object,
// ValueExists and SectionExists see DeleteKey and EraseSection at once.
const Case kIniCases[] = {
    {"values written are read back in any case of section and key",
     "var ini: TIniFile; begin ini := TIniFile.Create('%1a.ini'); ini.WriteString('Sekcja', 'Klucz', 'wartość'); "
     "ini.WriteInteger('S', 'n', 42); ini.WriteBool('S', 'b', True); ini.WriteFloat('S', 'f', 1.5); ini.Free; "
     "ini := TIniFile.Create('%1A.INI'); Result := ini.ReadString('sekcja', 'KLUCZ', '') + '|' + "
     "IntToStr(ini.ReadInteger('s', 'N', 0)) + BoolToStr(ini.ReadBool('S', 'b', False), True) + "
     "FloatToStr(ini.ReadFloat('S', 'f', 0)) + '|' + ini.ReadString('S', 'brak', 'dom') + "
     "IntToStr(ini.ReadInteger('Sekcja', 'Klucz', -1)); ini.Free; end.",
     "Str:wartość|42True1,5|dom-1"},
    {"sections and keys listed, tested, deleted",
     "var ini: TIniFile; sl: TStringList; begin ini := TIniFile.Create('%1b.ini'); sl := TStringList.Create; "
     "ini.WriteString('A', 'x', '1'); ini.WriteString('A', 'y', '2'); ini.WriteString('B', 'z', '3'); "
     "ini.ReadSections(sl); Result := sl.CommaText; ini.ReadSection('A', sl); Result := Result + '|' + sl.CommaText; "
     "ini.ReadSectionValues('A', sl); Result := Result + '|' + sl.CommaText; ini.DeleteKey('A', 'x'); ini.EraseSection('B'); "
     "Result := Result + '|' + BoolToStr(ini.ValueExists('A', 'x'), True) + BoolToStr(ini.ValueExists('a', 'Y'), True) + "
     "BoolToStr(ini.SectionExists('B'), True) + BoolToStr(ini.SectionExists('A'), True); end.",
     "Str:A,B|x,y|x=1,y=2|FalseTrueFalseTrue"},
    {"a folder is no INI file", "var ini: TIniFile; begin ini := TIniFile.Create('%1'); end.", "!Cannot open file"},
    {"ReadSections needs a list", "var ini: TIniFile; begin ini := TIniFile.Create('%1c.ini'); ini.ReadSections(nil); end.",
     "!Object reference is nil"},
};

TEST_F(StandardUnits, IniFiles)
{
    check(kIniCases);
}

} // namespace
