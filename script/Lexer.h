#pragma once
// Splits a Pascal source into tokens: case-insensitive identifiers and keywords, {} (* *) // comments,
// '..' strings with '' and #13 / #$0D characters (adjacent pieces join), decimal and $hex integers, reals.
#include <QString>
#include <vector>

namespace zolvi {

enum class Tok : quint8 {
    End, Ident, Int, Real, Str,
    // symbols
    Plus, Minus, Star, Slash, Eq, Ne, Lt, Le, Gt, Ge, LParen, RParen, LBracket, RBracket,
    Dot, DotDot, Comma, Semi, Colon, Assign, Caret, At,
    // keywords
    KwAnd, KwArray, KwBegin, KwCase, KwClass, KwConst, KwDiv, KwDo, KwDownto, KwElse, KwEnd, KwExcept,
    KwExternal, KwFinally, KwFor, KwFunction, KwIf, KwImplementation, KwIn, KwInterface, KwMod, KwNil,
    KwNot, KwOf, KwOn, KwOr, KwProcedure, KwProgram, KwRaise, KwRecord, KwRepeat, KwShl, KwShr, KwThen,
    KwTo, KwTry, KwType, KwUnit, KwUntil, KwUses, KwVar, KwWhile, KwXor, KwInitialization, KwFinalization,
    KwForward, KwOut, KwWith, KwAs, KwIs,
};

// Most characters of one script or unit source a run accepts.
constexpr qsizetype kMaxScriptSource = 2 * 1024 * 1024;

struct Token
{
    Tok type = Tok::End;
    int line = 1;
    QString text;   // identifier as written / string value
    QString lower;  // identifier in lower case
    qint64 i = 0;
    double d = 0;
};

// Tokenizes the whole source; lexical errors raise ScriptError with the line.
std::vector<Token> tokenize(const QString &source, const QString &unitName);
QString tokenText(const Token &t); // how an error message names a token
QString tokName(Tok t);

} // namespace zolvi
