/*
 * Provides the text functions that scripts call through the SysUtils and StrUtils units. Each
 * table row pairs a script name with an argument count, argument and result type codes, and a
 * lambda. The lambda reads its arguments with textArg, intArg or the raw ScriptArgs and writes its
 * result into the value it is handed. Rows with count -1 take a variable number of arguments and
 * check it themselves with checkArgCount. The helpers in the anonymous namespace hold the work
 * shared by several rows, and wrapText is exported as well. RegisterTextRoutines has to run before
 * a script can call any of these names.
 */
#include "script/lib/TextRoutines.h"

#include "script/Ast.h"
#include "script/lib/MemberTable.h"

#include <algorithm>

namespace zolvi {

namespace {

// Short aliases for the type codes, so that each table row fits on one line.
constexpr int I = stInteger, T = stText, B = stBoolean;
// Used as the default break string of WrapText, as the pair that wrapText skips after a cut, as
// the result of sLineBreak, and as the line end for the tlbsCRLF style.
const QString kLineBreak = QStringLiteral("\r\n");
// The script constants tlbsLF and tlbsCRLF return these values (0 and 1). adjustedLineBreaks tests
// only for tlbsLF, so any other style number gives CRLF.
enum TTextLineBreakStyle : int { tlbsLF, tlbsCRLF };

// Qt's case-insensitive comparison; used by AnsiSameText and by wrapText to recognise a break
// string already in the line.
bool sameText(const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// The characters of a set of Char.
QString charsOf(const ScriptValue &set)
{
    // Bit i of the 256 becomes the character with code i, in ascending order. For example, a set
    // with bits 32 and 45 gives " -". An empty set gives an empty string.
    const std::bitset<256> bits = setBits(set);
    QString s;
    for (size_t i = 0; i < bits.size(); ++i)
        if (bits.test(i))
            s += QChar(char16_t(i));
    return s;
}

// The index of `text` in the array of texts, or -1.
int indexIn(ScriptArgs &a, Qt::CaseSensitivity cs)
{
    // When the second argument is not an array, the result is -1. Items are compared as strings,
    // and with duplicates the lowest index wins.
    const QString text = textArg(a, 0);
    if (const ScriptArray *values = a[1].arrayData())
        for (size_t i = 0; i < values->items.size(); ++i)
            if (values->items[i].toString().compare(text, cs) == 0)
                return int(i);
    return -1;
}

QString quoted(const QString &s, QChar quote)
{
    QString doubled = s;
    // Every quote inside is doubled before the text is wrapped. For example, it's quoted with '
    // gives 'it''s'.
    doubled.replace(quote, QString(2, quote));
    return quote + doubled + quote;
}

// The text between the quote that starts `s` and the one that ends it, doubled quotes made single.
QString dequoted(const QString &s, QChar quote)
{
    // Text that does not start with the quote character comes back unchanged.
    if (s.isEmpty() || s[0] != quote)
        return s;
    QString out;
    for (qsizetype i = 1; i < s.size(); ++i) {
        if (s[i] == quote) {
            // A doubled quote stands for one quote character, and the second of the pair is
            // skipped.
            if (i + 1 < s.size() && s[i + 1] == quote) {
                out += quote;
                ++i;
                continue;
            }
            // The first single quote ends the quoted part, and anything after it is dropped. For
            // example, 'a''b'c gives a'b.
            break;
        }
        out += s[i];
    }
    // When nothing was collected, as with '' or a lone quote, the input is returned as it was, not
    // as an empty text.
    return out.isEmpty() ? s : out;
}

QString adjustedLineBreaks(const QString &s, int style)
{
    // Any style other than tlbsLF writes CRLF.
    const QString lineEnd = style == tlbsLF ? QStringLiteral("\n") : kLineBreak;
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c != u'\r' && c != u'\n') {
            out += c;
            continue;
        }
        out += lineEnd;
        // CR, LF, CRLF and LFCR each count as one break. With the LF style, "a\r\n\nb" becomes
        // "a\n\nb": the first \r swallows its \n, and the second \n is a break of its own.
        const QChar pair = c == u'\r' ? u'\n' : u'\r';
        if (i + 1 < s.size() && s[i + 1] == pair)
            ++i;
    }
    return out;
}

QString midText(const QString &s, qint64 from, qint64 n)
{
    // Positions are 1-based, and any start below 1 is moved to 1. For example, midText("abcdef",
    // 0, 2) gives "ab".
    from = std::max<qint64>(1, from);
    // n is capped at the text's length before it is narrowed to qsizetype. A count of n <= 0, or a
    // start past the end, gives empty text. For example, midText("abc", 3, 5) gives "c".
    return n <= 0 || from > s.size() ? QString() : s.mid(qsizetype(from - 1), qsizetype(std::min<qint64>(n, s.size())));
}

const ScriptFunctionRow kSysUtilsTexts[] = {
    {"AnsiSameText", 2, {T, T}, B, [](ScriptValue &v, ScriptArgs &a) { v = sameText(textArg(a, 0), textArg(a, 1)); }},
    {"AnsiSameStr", 2, {T, T}, B, [](ScriptValue &v, ScriptArgs &a) { v = textArg(a, 0) == textArg(a, 1); }},
    {"AnsiQuotedStr", 2, {T, T}, T, [](ScriptValue &v, ScriptArgs &a) {
         // Only the first character of the second argument is the quote. An empty second argument
         // passes QChar().
         const QString q = textArg(a, 1);
         v = quoted(textArg(a, 0), q.isEmpty() ? QChar() : q[0]);
     }},
    {"AnsiDequotedStr", 2, {T, T}, T, [](ScriptValue &v, ScriptArgs &a) {
         const QString q = textArg(a, 1);
         // An empty quote argument returns the text untouched.
         v = q.isEmpty() ? textArg(a, 0) : dequoted(textArg(a, 0), q[0]);
     }},
    {"AdjustLineBreaks", -1, {T, I}, T, [](ScriptValue &v, ScriptArgs &a) {
         checkArgCount(a, 1, 2);
         // Called with one argument, the function uses CRLF.
         v = adjustedLineBreaks(textArg(a, 0), a.count() > 1 ? intArg(a, 1) : tlbsCRLF);
     }},
    {"tlbsLF", 0, {0}, I, [](ScriptValue &v, ScriptArgs &) { v = int(tlbsLF); }},
    {"tlbsCRLF", 0, {0}, I, [](ScriptValue &v, ScriptArgs &) { v = int(tlbsCRLF); }},
    // WrapText(Line[, MaxCol]) or WrapText(Line, BreakStr, BreakChars[, MaxCol]).
    {"WrapText", -1, {T, 0, 0, I}, T, [](ScriptValue &v, ScriptArgs &a) {
         // The argument count picks the form. With one or two arguments, breaks go in as CRLF at a
         // space, hyphen or tab. With three or four, the second argument is the break string and
         // the third is a set of break characters. MaxCol defaults to 45 in both forms.
         checkArgCount(a, 1, 4);
         if (a.count() <= 2) {
             v = wrapText(textArg(a, 0), kLineBreak, QStringLiteral(" -\t"), a.count() > 1 ? intArg(a, 1) : 45);
             return;
         }
         v = wrapText(textArg(a, 0), textArg(a, 1), charsOf(a[2]), a.count() > 3 ? intArg(a, 3) : 45);
     }},
    {"IsDelimiter", 3, {T, T, I}, B, [](ScriptValue &v, ScriptArgs &a) {
         const QString s = textArg(a, 1);
         const int i = intArg(a, 2);
         // The position is 1-based in the second argument, and outside 1..length the result is
         // false. For example, IsDelimiter(" ,", "a,b", 2) is true.
         v = i >= 1 && i <= s.size() && textArg(a, 0).contains(s[i - 1]);
     }},
    {"sLineBreak", 0, {0}, T, [](ScriptValue &v, ScriptArgs &) { v = kLineBreak; }},
};

const ScriptFunctionRow kStrUtilsTexts[] = {
    {"AnsiIndexStr", 2, {T, 0}, I, [](ScriptValue &v, ScriptArgs &a) { v = indexIn(a, Qt::CaseSensitive); }},
    {"AnsiIndexText", 2, {T, 0}, I, [](ScriptValue &v, ScriptArgs &a) { v = indexIn(a, Qt::CaseInsensitive); }},
    {"AnsiMatchStr", 2, {T, 0}, B, [](ScriptValue &v, ScriptArgs &a) { v = indexIn(a, Qt::CaseSensitive) >= 0; }},
    {"AnsiMatchText", 2, {T, 0}, B, [](ScriptValue &v, ScriptArgs &a) { v = indexIn(a, Qt::CaseInsensitive) >= 0; }},
    {"StuffString", 4, {T, I, I, T}, T, [](ScriptValue &v, ScriptArgs &a) {
         const QString s = textArg(a, 0);
         // Kept as qint64 so that start plus n below cannot overflow an int.
         const qint64 start = a[1].toInt(), n = a[2].toInt();
         // Keeps the first start-1 characters, inserts the new text, then resumes n characters
         // later; a negative n counts as 0. For example, StuffString("abcdef", 3, 2, "XY") gives
         // "ab" + "XY" + "ef" = "abXYef".
         v = midText(s, 1, start - 1) + textArg(a, 3) + midText(s, start + std::max<qint64>(0, n), s.size());
     }},
    {"AnsiLeftStr", 2, {T, I}, T, [](ScriptValue &v, ScriptArgs &a) { v = textArg(a, 0).left(std::max(0, intArg(a, 1))); }},
    {"AnsiRightStr", 2, {T, I}, T, [](ScriptValue &v, ScriptArgs &a) { v = textArg(a, 0).right(std::max(0, intArg(a, 1))); }},
    {"AnsiMidStr", 3, {T, I, I}, T, [](ScriptValue &v, ScriptArgs &a) { v = midText(textArg(a, 0), a[1].toInt(), a[2].toInt()); }},
};

} // namespace

// Scans the line once and cuts it where a break character lies past maxCol, or right after a break
// string already in the text. For example, wrapText("aaa bbb", CRLF, " ", 4) gives "aaa " + CRLF +
// "bbb": the cut comes when col reaches 5, at the space (breakPos 4).
QString wrapText(const QString &line, const QString &breakStr, const QString &breakChars, int maxCol)
{
    // A single or double quote opens a run in which no break is taken, until the same quote
    // character closes it.
    const QString quotes = QStringLiteral("'\"");
    const qsizetype len = line.size();
    QString result;
    // All positions are 1-based. pos is the character being scanned, linePos the first character
    // of the current output line, breakPos the last usable break point (0 for none yet), and col
    // the column reached.
    qsizetype col = 1, pos = 1, linePos = 1, breakPos = 0;
    // A space means "outside quotes"; it is never a value in quotes, so quotes.contains(quote) is
    // false only outside quotes.
    QChar quote = u' ';
    bool existingBreak = false;
    // Maps a 1-based position onto QString's 0-based indexing.
    auto at = [&line](qsizetype p) { return line[p - 1]; };
    while (pos <= len) {
        const QChar c = at(pos);
        if (!breakStr.isEmpty() && c == breakStr[0]) {
            if (quote == u' ') {
                // The break string only counts when all of it matches (case-insensitively) from
                // here. pos then jumps to its last character, which becomes breakPos, so the cut
                // falls right after it. A first character that starts no full match is not tested
                // as a break character either.
                existingBreak = sameText(breakStr, line.mid(pos - 1, breakStr.size()));
                if (existingBreak) {
                    pos += breakStr.size() - 1;
                    breakPos = pos;
                }
            }
        } else if (breakChars.contains(c)) {
            // Break characters inside quotes are ignored.
            if (quote == u' ')
                breakPos = pos;
        } else if (quotes.contains(c)) {
            // Only the quote that opened the run closes it; the other quote kind inside it is
            // plain text.
            if (c == quote)
                quote = u' ';
            else if (quote == u' ')
                quote = c;
        }
        ++pos;
        ++col;
        // A width cut needs a break point after linePos. A line with no break character in it (or
        // only at its first position) runs on past maxCol until one turns up.
        if (!quotes.contains(quote) && (existingBreak || (col > maxCol && breakPos > linePos))) {
            // col restarts as the number of characters already scanned beyond the break.
            col = pos - breakPos;
            // The break character itself stays at the end of the emitted line.
            result += line.mid(linePos - 1, breakPos - linePos + 1);
            // Moves pos past any following break characters and CRLF pairs, so none of them
            // becomes the next break point and col does not count them. They are still emitted
            // with the next line, because linePos is set from breakPos, not pos. A cut right after
            // a closing quote skips nothing.
            if (!quotes.contains(c)) {
                while (pos <= len) {
                    if (breakChars.contains(at(pos)))
                        ++pos;
                    else if (line.mid(pos - 1, kLineBreak.size()) == kLineBreak)
                        pos += kLineBreak.size();
                    else
                        break;
                }
            }
            // breakStr is inserted only for width cuts, since an existing break is already in the
            // text, and only while more than one character remains to scan.
            if (!existingBreak && pos < len)
                result += breakStr;
            ++breakPos;
            // The next line starts right after the break character.
            linePos = breakPos;
            existingBreak = false;
        }
    }
    // Whatever follows the last cut is appended as it is; a line with no cut comes back whole.
    return result + line.mid(linePos - 1);
}

void RegisterTextRoutines(HostRegistry &adapter)
{
    // Each table is registered under its unit's name, which is the unit a script names to reach
    // these routines.
    RegisterFunctionTable(adapter, QStringLiteral("SysUtils"), kSysUtilsTexts);
    RegisterFunctionTable(adapter, QStringLiteral("StrUtils"), kStrUtilsTexts);
}

} // namespace zolvi
