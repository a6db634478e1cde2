// The standard units of scripts: SysUtils with StrUtils and DateUtils, Classes, IniFiles.
#include "ScriptCases.h"

#include <QDir>

using namespace zolvi;

namespace {

using StandardUnits = test::ScriptCases;
using test::Case;

// FindFirst returns 2 when nothing matches and 3 for a missing folder, and FindNext returns 18
// after the single c.* match. A file date packs 2020-05-17 13:45:31 into 1353805231. The high word
// is (2020-1980)<<9 | 5<<5 | 17 = 20657 and the low word is 13<<11 | 45<<5 | 31 div 2 = 28079, so
// unpacking gives :30. X/Y/z finds x\y\z because paths ignore case and take either separator. A
// second DeleteFile fails, RemoveDir of x fails while y\z is inside it, and ExtractFileExt finds
// no extension when the only dot is in a folder name.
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
    {"environment variables",
     "begin Result := GetEnvironmentVariable('ZOLVI_TEST_VAR') + '|' + GetEnvironmentVariable('ZOLVI_NO_SUCH_VAR'); end.",
     "Str:zażółć|"},
};

TEST_F(StandardUnits, FoldersAndFiles)
{
    // a.txt with 3 bytes and an empty B.txt give the sizes the search case reads back. The capital
    // B shows that names come in order without regard to case.
    write(QStringLiteral("a.txt"), "abc");
    write(QStringLiteral("B.txt"), "");
    write(QStringLiteral("c.log"), "x");
    ASSERT_TRUE(QDir(folder()).mkpath(QStringLiteral("sub")));
    // .ukryty begins with a dot and counts as hidden. The hidden-file case therefore sees 1 file
    // in sub without faHidden and 2 with it.
    write(QStringLiteral("sub/.ukryty"), "");
    write(QStringLiteral("sub/jawny"), "");
    // Set in this process with local 8-bit bytes before the cases run. The script reads it back as
    // zażółć, and a variable that is not set as empty text.
    qputenv("ZOLVI_TEST_VAR", QStringLiteral("zażółć").toLocal8Bit());
    check(kFolderCases);
}

// LeftStr and RightStr clip to the string, so LeftStr('ab', 5) is ab, and a negative count or a
// start past the end yields empty text. StringReplace on aAbA: both flags give xxbx; no flags
// change only the first exact a, giving xAbA; rfReplaceAll alone on A gives axbx; rfIgnoreCase
// alone replaces the first match of either case, the leading a, giving xAbA again. StrToIntDef
// reads $1F as hex 31. TryStrToInt accepts a leading blank and leaves n at 12 when 1e3 fails.
// Floats use a comma, so 1,25 * 2 prints 2,5 and a point is refused.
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

// IncMonth clamps the day to the month's length. Jan 31 2024 plus one month is Feb 29, a leap
// year; Mar 31 2024 minus 13 months is Feb 28 2023; with no count it adds one month and keeps
// 06:30. 2026-12-14 is a Monday, so DayOfWeek gives 2 and DayOfTheWeek 1; the Sunday before gives
// 1 and 7. Jan 1 to Feb 29 23:59:58 spans 59 whole days. IncYear of Feb 29 falls to Feb 28 2025.
// EncodeDate refuses Feb 29 2023.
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

// A handler written as on E: EConvertError catches only that class, so the EAbort passes on to the
// outer Exception handler, which reports its class name. CreateFmt fills %s and %d as Format does.
// A failed StrToInt raises EConvertError, and an index past the end of a TStringList raises
// EStringListError naming the index. An exception that no handler catches ends the script, and its
// formatted message, Błąd 7, is what the run reports.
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

// DelimitedText splits a;b c;"d;e"; at the delimiter and at the blank into a, b, c, d;e and an
// empty last item after the trailing ';', 5 in all; the quotes keep d;e whole. On output, items
// holding a blank or the delimiter are quoted with QuoteChar. A sorted list with dupIgnore
// compares without case, so B is dropped as a copy of b. Find('bb') fails and sets i to 2, where
// bb would go. Values splits at the first '=', so k2=v=2 gives v=2. A line without '=' has an
// empty name, and assigning Values['k3'] appends a fourth line.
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

// TList trace: after Insert(0, 'x') the list is x, a, b, 7, so Count is 4 and IndexOf(b) is 2.
// Remove(a) returns its index 1, then -1. Count is then 3, l[2] is 7 and First is x. Exchange(0,
// 2) gives 7, b, x, and Move(0, 1) gives b, 7, x, hence 1 and x. Write('abcdef', 4) stores abcd;
// Seek(-3, soFromEnd) moves to 1, and Read gets bcd and returns 3. Text is streamed one byte per
// character: zażółć, CR LF and gęś make 11 bytes, and SaveToStream adds a final line break for 13.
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

// The record case writes 1+4+1+8+15 = 29 bytes, the record counting as the sum of its fields'
// sizes with no padding. Reading the byte at position 1 gives 254, the low byte of -2 stored
// little-endian. CopyFrom with count 0 copies all of a from its start, even though a sits at its
// end after the write, so b holds xyz.
TEST_F(StandardUnits, ListAndStreams)
{
    check(kListAndStreamCases);
}

// Section and key names match without regard to case, and so does the file name: a.ini is written
// and read back as A.INI. ReadInteger falls back to its default, -1, when the stored text is not a
// number, and ReadString falls back to dom for a missing key. ReadFloat shows 1,5 with the comma
// separator. After DeleteKey removes x, y stays in A; EraseSection drops B, so SectionExists gives
// False for B and True for A.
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

// Besides the round trips, these cases check that TIniFile.Create on a folder and
// ReadSections(nil) stop the script with an error.
TEST_F(StandardUnits, IniFiles)
{
    check(kIniCases);
}

} // namespace
