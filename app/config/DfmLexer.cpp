/*
 * Styles Delphi form text for QScintilla. styleRuns splits a byte range into runs of comment,
 * string, number, keyword, identifier, symbol and Default (whitespace) styles, merging
 * neighbouring runs of the same style. styleText then applies those runs from the range's start.
 * The only state carried between calls is whether a "{ }" comment is still open, recovered from
 * the style of the character just before the range.
 */
#include "app/config/DfmLexer.h"

#include <Qsci/qsciscintilla.h>

#include <cctype>

namespace zolvi {

namespace {

bool isIdentStart(unsigned char c)
{
    // Bytes from 0x80 up count as letters, so a UTF-8 encoded name stays one identifier.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c >= 0x80;
}

bool isIdentChar(unsigned char c)
{
    // The dot is allowed inside a word, so "Form1.Caption" becomes a single identifier run.
    return isIdentStart(c) || (c >= '0' && c <= '9') || c == '.';
}

bool isKeyword(const QByteArray &word)
{
    static const QList<QByteArray> words = {"object", "inherited", "inline", "end", "item", "true", "false"};
    // Keywords match regardless of case: "Object" and "END" are keywords too.
    return words.contains(word.toLower());
}

} // namespace

TDfmLexer::TDfmLexer(QObject *parent) : QsciLexerCustom(parent) {}

QString TDfmLexer::description(int style) const
{
    switch (style) {
    case Default: return QStringLiteral("Default");
    case Comment: return QStringLiteral("Comment");
    case Identifier: return QStringLiteral("Identifier");
    case Keyword: return QStringLiteral("Keyword");
    case Number: return QStringLiteral("Number");
    case String: return QStringLiteral("String");
    case Symbol: return QStringLiteral("Symbol");
    }
    return QString();
}

QList<QPair<int, int>> TDfmLexer::styleRuns(const QByteArray &text, bool &inComment)
{
    QList<QPair<int, int>> runs;
    const int n = int(text.size());
    auto at = [&](int i) { return static_cast<unsigned char>(text.at(i)); };
    int i = 0;
    while (i < n) {
        const int begin = i;
        int style = Default;
        const unsigned char c = at(i);
        // A comment left open by earlier text continues from position 0 without needing a "{".
        if (inComment || c == '{') {
            style = Comment;
            while (i < n && at(i) != '}')
                ++i;
            // The comment stays open when the text ends before "}": "{ a" leaves inComment true
            // for the next range.
            inComment = i >= n;
            if (i < n)
                ++i;
        } else if (c == '\'' || c == '#') {
            style = String;
            // Quoted pieces and #codes chain into one string run: 'a'#13#10'b' gives a single run
            // of 12 bytes.
            while (i < n && (at(i) == '\'' || at(i) == '#')) {
                if (at(i) == '#') {
                    ++i;
                    while (i < n && ((at(i) >= '0' && at(i) <= '9') || at(i) == '$'))
                        ++i;
                } else {
                    ++i;
                    // An unclosed quote ends at the line break, so it does not swallow the
                    // following lines.
                    while (i < n && at(i) != '\'' && at(i) != '\n' && at(i) != '\r')
                        ++i;
                    if (i < n && at(i) == '\'')
                        ++i;
                }
            }
        } else if ((c >= '0' && c <= '9') || c == '$' ||
                   (c == '-' && i + 1 < n && at(i + 1) >= '0' && at(i + 1) <= '9')) {
            style = Number;
            ++i;
            // isalnum lets hexadecimal letters and exponent letters continue the number.
            while (i < n && (isalnum(at(i)) || at(i) == '.'))
                ++i;
        } else if (isIdentStart(c)) {
            while (i < n && isIdentChar(at(i)))
                ++i;
            style = isKeyword(text.mid(begin, i - begin)) ? Keyword : Identifier;
        } else if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            while (i < n && (at(i) == ' ' || at(i) == '\t' || at(i) == '\r' || at(i) == '\n'))
                ++i;
        } else {
            style = Symbol;
            ++i;
        }
        // Neighbouring runs of the same style merge: "=(" makes one Symbol run of length 2.
        if (!runs.isEmpty() && runs.last().second == style)
            runs.last().first += i - begin;
        else
            runs.append({i - begin, style});
    }
    return runs;
}

void TDfmLexer::styleText(int start, int end)
{
    QsciScintilla *ed = editor();
    if (!ed || end <= start)
        return;
    // Whether the text before `start` left a "{ }" comment open: the style of the previous character.
    bool inComment = false;
    if (start > 0) {
        const long prevStyle = ed->SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, start - 1);
        const long prevChar = ed->SendScintilla(QsciScintillaBase::SCI_GETCHARAT, start - 1);
        // The range starts inside a comment when the previous character is styled Comment and is
        // not the closing "}".
        inComment = prevStyle == Comment && prevChar != '}';
    }
    const QByteArray text = ed->bytes(start, end);
    startStyling(start);
    // startStyling must come before the setStyling calls, and the runs are applied in order from
    // `start`.
    for (const auto &run : styleRuns(text.left(end - start), inComment))
        setStyling(run.first, run.second);
}

} // namespace zolvi
