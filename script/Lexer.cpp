/*
 * Turns Pascal script text into a vector of Tokens that always ends with a Tok::End token, each
 * token carrying the line it starts on. Blanks and the three comment styles are skipped,
 * identifiers are matched case-insensitively against a keyword table built once, and numbers,
 * strings and symbols are scanned one token per loop round. tokenize stops reading at the first
 * "end." so anything after it is ignored. Every lexical error throws ScriptError with the current
 * line and the unit name, and tokName / tokenText render tokens for messages.
 */
#include "script/Lexer.h"
#include "script/CharCode.h"
#include "script/ScriptErrors.h"
#include <QHash>
#include <cstring>

namespace zolvi {

namespace {
// The names are lower case because lookup uses the token's lowered text.
struct Keyword { const char *name; Tok tok; };
const Keyword kKeywords[] = {
    {"and", Tok::KwAnd}, {"array", Tok::KwArray}, {"begin", Tok::KwBegin}, {"case", Tok::KwCase},
    {"class", Tok::KwClass}, {"const", Tok::KwConst}, {"div", Tok::KwDiv}, {"do", Tok::KwDo},
    {"downto", Tok::KwDownto}, {"else", Tok::KwElse}, {"end", Tok::KwEnd}, {"except", Tok::KwExcept},
    {"external", Tok::KwExternal}, {"finally", Tok::KwFinally}, {"for", Tok::KwFor},
    {"function", Tok::KwFunction}, {"if", Tok::KwIf}, {"implementation", Tok::KwImplementation},
    {"in", Tok::KwIn}, {"interface", Tok::KwInterface}, {"mod", Tok::KwMod}, {"nil", Tok::KwNil},
    {"not", Tok::KwNot}, {"of", Tok::KwOf}, {"on", Tok::KwOn}, {"or", Tok::KwOr},
    {"procedure", Tok::KwProcedure}, {"raise", Tok::KwRaise}, {"record", Tok::KwRecord},
    {"repeat", Tok::KwRepeat}, {"shl", Tok::KwShl}, {"shr", Tok::KwShr}, {"then", Tok::KwThen},
    {"to", Tok::KwTo}, {"try", Tok::KwTry}, {"type", Tok::KwType}, {"until", Tok::KwUntil},
    {"uses", Tok::KwUses}, {"var", Tok::KwVar}, {"while", Tok::KwWhile}, {"xor", Tok::KwXor},
    {"initialization", Tok::KwInitialization}, {"finalization", Tok::KwFinalization},
    {"with", Tok::KwWith}, {"as", Tok::KwAs}, {"is", Tok::KwIs},
    // "program", "unit", "forward", "out" are keywords only where the parser expects them
};

// Built on the first call through a function-local static and shared by every later call.
const QHash<QString, Tok> &keywordTable()
{
    static const QHash<QString, Tok> table = [] {
        QHash<QString, Tok> t;
        for (const Keyword &k : kKeywords)
            t.insert(QString::fromLatin1(k.name), k.tok);
        return t;
    }();
    return table;
}

struct Symbol
{
    const char *text;
    Tok tok;
};
// Scanning takes the first entry that matches, so the two-character symbols must come before their
// one-character prefixes. For example, "<=" is checked before "<", and ".." before ".", so "1..2"
// does not yield two Dot tokens.
const Symbol kSymbols[] = {
    {"<>", Tok::Ne},     {"<=", Tok::Le},       {">=", Tok::Ge},       {"..", Tok::DotDot}, {":=", Tok::Assign},
    {"+", Tok::Plus},    {"-", Tok::Minus},     {"*", Tok::Star},      {"/", Tok::Slash},   {"=", Tok::Eq},
    {"<", Tok::Lt},      {">", Tok::Gt},        {"(", Tok::LParen},    {")", Tok::RParen},  {"[", Tok::LBracket},
    {"]", Tok::RBracket}, {".", Tok::Dot},      {",", Tok::Comma},     {";", Tok::Semi},    {":", Tok::Colon},
    {"^", Tok::Caret},   {"@", Tok::At},
};

// Indexed by int(Tok), so the first values of Tok must be declared in exactly this order, from End
// through At.
const char *const kSymbolNames[] = {"end of file", "identifier", "integer constant", "real constant",
                                    "string constant", "'+'", "'-'", "'*'", "'/'", "'='", "'<>'", "'<'",
                                    "'<='", "'>'", "'>='", "'('", "')'", "'['", "']'", "'.'", "'..'", "','",
                                    "';'", "':'", "':='", "'^'", "'@'"};
} // namespace

// Tokens past the symbol names are looked up among the keywords and shown upper case in quotes
// (KwBegin gives 'BEGIN'). Anything in neither table gives "?".
QString tokName(Tok t)
{
    const int i = int(t);
    if (i < int(sizeof(kSymbolNames) / sizeof(*kSymbolNames)))
        return QString::fromLatin1(kSymbolNames[i]);
    for (const Keyword &k : kKeywords)
        if (k.tok == t)
            return QStringLiteral("'%1'").arg(QString::fromLatin1(k.name).toUpper());
    return QStringLiteral("?");
}

// A string constant is named by its kind, not its contents.
QString tokenText(const Token &t)
{
    switch (t.type) {
    case Tok::Ident: return QStringLiteral("'%1'").arg(t.text);
    case Tok::Int: return QStringLiteral("'%1'").arg(t.text);
    case Tok::Real: return QStringLiteral("'%1'").arg(t.text);
    case Tok::Str: return QStringLiteral("string constant");
    default: return tokName(t.type);
    }
}

std::vector<Token> tokenize(const QString &src, const QString &unitName)
{
    if (src.size() > kMaxScriptSource)
        throw ScriptError(QStringLiteral("Script source is too long: %1 characters, at most %2").arg(src.size()).arg(kMaxScriptSource),
                          1, unitName);
    std::vector<Token> out;
    // The capacity is a guess of one token per four characters, plus a few.
    out.reserve(size_t(src.size() / 4 + 8));
    const QChar *s = src.constData();
    const int n = int(src.size());
    int i = 0, line = 1;
    // fail reports the current value of line. The comment branches reset line to the comment's
    // start first, so an unterminated comment is reported where it opened.
    auto fail = [&](const QString &msg) { throw ScriptError(msg, line, unitName); };
    auto isIdStart = [](QChar c) { return c.isLetter() || c == u'_'; };
    auto isIdChar = [](QChar c) { return c.isLetterOrNumber() || c == u'_'; };
    while (true) {
        // blanks and comments
        while (i < n) {
            const QChar c = s[i];
            if (c == u'\n') {
                ++line;
                ++i;
            } else if (c.isSpace()) {
                ++i;
            } else if (c == u'{') {
                const int start = line;
                ++i;
                while (i < n && s[i] != u'}') {
                    if (s[i] == u'\n')
                        ++line;
                    ++i;
                }
                if (i >= n) {
                    line = start;
                    fail(QStringLiteral("Unterminated comment"));
                }
                ++i;
            } else if (c == u'(' && i + 1 < n && s[i + 1] == u'*') {
                const int start = line;
                i += 2;
                while (i < n && !(s[i] == u'*' && i + 1 < n && s[i + 1] == u')')) {
                    if (s[i] == u'\n')
                        ++line;
                    ++i;
                }
                if (i >= n) {
                    line = start;
                    fail(QStringLiteral("Unterminated comment"));
                }
                i += 2;
            } else if (c == u'/' && i + 1 < n && s[i + 1] == u'/') {
                while (i < n && s[i] != u'\n')
                    ++i;
            } else {
                break;
            }
        }
        Token t;
        t.line = line;
        // Reached after trailing blanks or comments. The End token carries the last line number.
        if (i >= n) {
            t.type = Tok::End;
            out.push_back(std::move(t));
            return out;
        }
        const QChar c = s[i];
        // The original spelling is kept in text, and keywords are found through lower. For
        // example, "BeGin" becomes KwBegin.
        if (isIdStart(c)) {
            const int start = i;
            while (i < n && isIdChar(s[i]))
                ++i;
            t.text = QString(s + start, i - start);
            t.lower = t.text.toLower();
            auto it = keywordTable().constFind(t.lower);
            t.type = it == keywordTable().constEnd() ? Tok::Ident : it.value();
        } else if (c.isDigit() || (c == u'$' && i + 1 < n && isxdigit(s[i + 1].toLatin1()))) {
            const int start = i;
            if (c == u'$') {
                ++i;
                while (i < n && s[i].unicode() < 128 && isxdigit(s[i].toLatin1()))
                    ++i;
                bool ok = false;
                // The value is parsed as unsigned and then cast, so $FFFFFFFFFFFFFFFF becomes -1.
                // Seventeen or more significant digits fail.
                t.i = qint64(QStringView(s + start + 1, i - start - 1).toULongLong(&ok, 16));
                if (!ok)
                    fail(QStringLiteral("Integer constant too large"));
                t.type = Tok::Int;
            } else {
                while (i < n && s[i].isDigit())
                    ++i;
                bool real = false;
                // A fraction is taken only when a digit follows the dot. So "1..5" lexes as Int 1,
                // DotDot, Int 5, not as a real.
                if (i + 1 < n && s[i] == u'.' && s[i + 1].isDigit()) {
                    real = true;
                    ++i;
                    while (i < n && s[i].isDigit())
                        ++i;
                }
                // The exponent is taken only when digits follow the optional sign. Otherwise i
                // stays put, so "2e" yields Int 2 followed by identifier "e".
                if (i < n && (s[i] == u'e' || s[i] == u'E')) {
                    int k = i + 1;
                    if (k < n && (s[k] == u'+' || s[k] == u'-'))
                        ++k;
                    if (k < n && s[k].isDigit()) {
                        real = true;
                        i = k;
                        while (i < n && s[i].isDigit())
                            ++i;
                    }
                }
                const QString txt(s + start, i - start);
                bool ok = false;
                if (real) {
                    t.type = Tok::Real;
                    t.d = txt.toDouble(&ok);
                } else {
                    t.type = Tok::Int;
                    // A decimal integer too large for qint64 falls back to a Real. For example,
                    // 9223372036854775808 becomes 9.223372036854775808e18.
                    t.i = txt.toLongLong(&ok);
                    if (!ok) {
                        t.type = Tok::Real;
                        t.d = txt.toDouble(&ok);
                    }
                }
                if (!ok)
                    fail(QStringLiteral("Invalid number '%1'").arg(txt));
            }
            // For both hex and decimal constants, text keeps the constant exactly as written.
            t.text = QString(s + start, i - start);
        } else if (c == u'\'' || c == u'#') {
            // string: pieces of '..' and #n joined
            t.type = Tok::Str;
            while (i < n && (s[i] == u'\'' || s[i] == u'#')) {
                if (s[i] == u'\'') {
                    ++i;
                    while (true) {
                        if (i >= n || s[i] == u'\n')
                            fail(QStringLiteral("Unterminated string"));
                        if (s[i] == u'\'') {
                            if (i + 1 < n && s[i + 1] == u'\'') {
                                t.text += u'\'';
                                i += 2;
                                continue;
                            }
                            ++i;
                            break;
                        }
                        t.text += s[i++];
                    }
                } else {
                    ++i;
                    // Digits after '#' are read as decimal, or as hex after "#$". Reading stops
                    // once the code passes 0x1FFFF, which keeps it from growing without bound. A
                    // '#' with no digits, or a code that codeChar rejects, raises "Invalid
                    // character constant".
                    qint64 code = 0;
                    bool any = false;
                    if (i < n && s[i] == u'$') {
                        ++i;
                        while (i < n && s[i].unicode() < 128 && isxdigit(s[i].toLatin1())) {
                            code = code * 16 + QString(s[i]).toInt(nullptr, 16);
                            any = true;
                            ++i;
                            if (code > 0x1FFFF)
                                break;
                        }
                    } else {
                        while (i < n && s[i].isDigit() && s[i].unicode() < 128) {
                            code = code * 10 + (s[i].unicode() - '0');
                            any = true;
                            ++i;
                            if (code > 0x1FFFF)
                                break;
                        }
                    }
                    QChar ch;
                    if (!any || !codeChar(code, ch))
                        fail(QStringLiteral("Invalid character constant"));
                    t.text += ch;
                }
            }
        } else {
            // symbols, the two-character ones first
            bool found = false;
            // This is reached only for characters that start no identifier, number or string. A
            // character matching no symbol is an error.
            for (const Symbol &sym : kSymbols) {
                const int len = int(std::strlen(sym.text));
                if (i + len <= n && QStringView(s + i, len) == QLatin1String(sym.text)) {
                    t.type = sym.tok;
                    i += len;
                    found = true;
                    break;
                }
            }
            if (!found)
                fail(QStringLiteral("Illegal character in input file: '%1'").arg(c));
        }
        // The test looks at the previous token before this one is pushed. Only a Dot directly
        // after END ends the source, and the End token is appended at once.
        const bool finalDot = t.type == Tok::Dot && !out.empty() && out.back().type == Tok::KwEnd;
        out.push_back(std::move(t));
        if (finalDot) { // "end." ends the source: what follows is not read
            Token e;
            e.line = line;
            out.push_back(std::move(e));
            return out;
        }
    }
}

} // namespace zolvi
