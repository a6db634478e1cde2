#include "script/SystemRoutines.h"

#include "script/lib/NumberTexts.h"
#include "script/ScriptErrors.h"

#include <algorithm>
#include <limits>

namespace zolvi {

namespace {

using V = ScriptValue;
using C = BuiltinCall;

constexpr qint64 kMaxFieldWidth = 4096;
constexpr int kExponentDigits = 4;
constexpr qint64 kDefaultRealWidth = 23;
constexpr qint64 kRealFixedChars = 9; // sign place, first digit, point, E, exponent sign and digits

bool isReal(const V &v) { return v.kind() == V::Double || v.kind() == V::Date; }

QString realText(double value, qint64 width, std::optional<qint64> decimals)
{
    if (decimals && *decimals >= 0)
        return fixedPointText(value, int(std::min<qint64>(*decimals, 64)), u'.');
    const qint64 places = std::max<qint64>(1, (width < 0 ? kDefaultRealWidth : width) - kRealFixedChars);
    const QString s = exponentPointText(value, int(std::min<qint64>(places, 64)), kExponentDigits, u'.');
    return s.startsWith(u'-') || s.startsWith(u'I') || s.startsWith(u'N') ? s : u' ' + s;
}

int digitOf(QChar ch, int base)
{
    const char16_t u = ch.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (base == 16 && u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (base == 16 && u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

// Val's reading of an integer: blanks, a sign, decimal digits or $/0x and hex digits. The 1-based place
// of the first character that does not fit, or 0.
int readInteger(const QString &s, qint64 low, qint64 high, qint64 &value)
{
    qsizetype i = 0;
    while (i < s.size() && s[i] == u' ')
        ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == u'-' || s[i] == u'+'))
        negative = s[i++] == u'-';
    int base = 10;
    if (i < s.size() && (s[i] == u'$' || s[i] == u'x' || s[i] == u'X')) {
        base = 16;
        ++i;
    } else if (i + 1 < s.size() && s[i] == u'0' && (s[i + 1] == u'x' || s[i + 1] == u'X')) {
        base = 16;
        i += 2;
    }
    // Hex digits of a signed type fill its unsigned range.
    const quint64 limit = base == 16 && low < 0 ? quint64(high) * 2 + 1 : (negative ? 0 - quint64(low) : quint64(high));
    quint64 n = 0;
    const qsizetype first = i;
    for (; i < s.size(); ++i) {
        const int d = digitOf(s[i], base);
        if (d < 0 || quint64(d) > limit || n > (limit - quint64(d)) / quint64(base))
            break;
        n = n * quint64(base) + quint64(d);
    }
    if (i < s.size() || i == first)
        return int(std::min<qsizetype>(i + 1, std::numeric_limits<int>::max()));
    value = qint64(negative ? 0 - n : n);
    return 0;
}

// Val's reading of a real: blanks, a sign, digits with an optional point and exponent ('.' only).
int readReal(const QString &s, double &value)
{
    qsizetype i = 0;
    while (i < s.size() && s[i] == u' ')
        ++i;
    const qsizetype start = i;
    auto digits = [&s, &i] {
        const qsizetype from = i;
        while (i < s.size() && s[i] >= u'0' && s[i] <= u'9')
            ++i;
        return i - from;
    };
    if (i < s.size() && (s[i] == u'-' || s[i] == u'+'))
        ++i;
    qsizetype mantissa = digits();
    if (i < s.size() && s[i] == u'.') {
        ++i;
        mantissa += digits();
    }
    if (mantissa == 0)
        return int(std::min<qsizetype>(i + 1, std::numeric_limits<int>::max()));
    if (i < s.size() && (s[i] == u'e' || s[i] == u'E')) {
        ++i;
        if (i < s.size() && (s[i] == u'-' || s[i] == u'+'))
            ++i;
        if (digits() == 0)
            return int(std::min<qsizetype>(i + 1, std::numeric_limits<int>::max()));
    }
    if (i < s.size())
        return int(std::min<qsizetype>(i + 1, std::numeric_limits<int>::max()));
    value = s.mid(start).toDouble();
    return 0;
}

// Val(S, V, Code): V gets the number (0 when S holds none), Code the place of the first wrong character.
V fVal(C &c)
{
    const QString s = c.args[0].toString();
    V &target = c.place(1);
    const TypeDesc *t = (*c.exprs)[1]->placeType();
    const bool real = t ? (t->base == TypeDesc::Double || t->base == TypeDesc::Date) : isReal(target);
    int code;
    if (real) {
        double d = 0;
        code = readReal(s, d);
        target = V(code ? 0.0 : d);
    } else {
        // The variable's range (Int64's for an untyped one): a number beyond it is a wrong character.
        V low = std::numeric_limits<qint64>::min(), high = std::numeric_limits<qint64>::max();
        if (t && t->base == TypeDesc::Int)
            ordinalBounds(*t, low, high);
        qint64 n = 0;
        code = readInteger(s, low.toInt(), high.toInt(), n);
        target = V(code ? 0 : (t && t->base == TypeDesc::Int ? t->wrap(n) : n));
    }
    c.place(2) = qint64(code);
    return V();
}

V fStr(C &c)
{
    const V &v = c.args[0];
    if (dynamic_cast<FieldWidthExpr *>((*c.exprs)[0]))
        c.place(1) = v;
    else if (v.kind() == V::Int || isReal(v))
        c.place(1) = fieldText(v, -1, std::nullopt);
    else
        V::throwConversion();
    return V();
}

V fConcat(C &c)
{
    QString s;
    for (int i = 0; i < c.count; ++i)
        s += c.args[i].toString();
    return s;
}

// Abort: the silent exception, which ends a run without a message when nothing handles it.
V fAbort(C &) { scriptError(QString::fromLatin1(kAbortMessage), "EAbort"); }

// SizeOf of a variable: its declared type's bytes; an untyped one's by its value.
V fSizeOf(C &c)
{
    if (const TypeDesc *t = (*c.exprs)[0]->placeType())
        return byteSize(t);
    const V &v = c.args[0];
    if (const ScriptRecordType *rt = v.recordType()) {
        qint64 n = 0;
        for (const auto &f : rt->fields)
            n += byteSize(f.type.get());
        return n;
    }
    return qint64(v.kind() == V::Bool ? 1 : 8);
}

V fHi(C &c) { return (c.args[0].toInt() >> 8) & 0xFF; }
V fLo(C &c) { return c.args[0].toInt() & 0xFF; }

const Builtin kSystemBuiltins[] = {
    // name, min, max, var mask, function, pure
    {"val", 3, 3, 6, fVal, false},
    {"str", 2, 2, 2, fStr, false},
    {"concat", 1, -1, 0, fConcat, true},
    {"hi", 1, 1, 0, fHi, true},
    {"lo", 1, 1, 0, fLo, true},
    {"abort", 0, 0, 0, fAbort, false},
    {"sizeof", 1, 1, 0, fSizeOf, true},
};

} // namespace

std::span<const Builtin> systemBuiltins() { return kSystemBuiltins; }

bool textToInteger(const QString &s, bool wide, qint64 &value)
{
    qint64 n = 0;
    if (wide ? readInteger(s, std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max(), n)
             : readInteger(s, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max(), n))
        return false;
    value = wide ? n : qint32(quint32(quint64(n)));
    return true;
}

int scalarByteSize(const TypeDesc &t)
{
    switch (t.base) {
    case TypeDesc::Int: {
        static const int widths[] = {8, 4, 4, 2, 2, 1, 1}; // by TypeDesc::Width
        return widths[t.width];
    }
    case TypeDesc::Double:
    case TypeDesc::Date: return 8;
    case TypeDesc::Bool: return 1;
    case TypeDesc::Str: return t.isChar ? 1 : -1;
    default: return -1;
    }
}

qint64 byteSize(const TypeDesc *t)
{
    if (!t)
        return 8;
    if (const int n = scalarByteSize(*t); n >= 0)
        return n;
    switch (t->base) {
    case TypeDesc::StaticArray: return (t->high - t->low + 1) * byteSize(t->element.get());
    case TypeDesc::Record: {
        qint64 n = 0;
        for (const auto &f : t->record->fields)
            n += byteSize(f.type.get());
        return n;
    }
    case TypeDesc::Set: return 32;
    default: return 8; // texts, objects, dynamic arrays and variants are held by reference
    }
}

QString fieldText(const ScriptValue &value, qint64 width, std::optional<qint64> decimals)
{
    QString s;
    if (value.kind() == V::Int)
        s = QString::number(value.rawInt());
    else if (isReal(value))
        s = realText(value.toDouble(), width, decimals);
    else
        s = value.toString();
    return s.rightJustified(qsizetype(std::clamp<qint64>(width, 0, kMaxFieldWidth)), u' ');
}

ScriptValue FieldWidthExpr::eval(Ctx &c)
{
    const ScriptValue v = value->eval(c);
    const qint64 w = width->eval(c).toInt();
    if (decimals)
        return fieldText(v, w, decimals->eval(c).toInt());
    return fieldText(v, w, std::nullopt);
}

} // namespace zolvi
