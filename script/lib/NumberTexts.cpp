/*
 * Turns doubles into the number texts of SysUtils. toDecimal first rounds the value into a Decimal
 * of significant digits. scientific or fixedText then lays those digits out with the separators of
 * formatSettings, and withSign puts the minus back. floatToText picks the layout by format and
 * falls back to the general layout when a fixed value has more whole digits than the precision
 * allows. Non-finite values become NAN, INF or -INF, except in currencyToText, which raises
 * EInvalidOp instead. The routine table binds these functions to script names, together with
 * StrToInt64Def and StrToBoolDef.
 */
#include "script/lib/NumberTexts.h"

#include "script/FormatSettings.h"
#include "script/lib/MemberTable.h"
#include "script/ScriptErrors.h"
#include "script/ScriptFormat.h"
#include "script/SystemRoutines.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace zolvi {

namespace {

constexpr int I = stInteger, T = stText, B = stBoolean, D = stDouble;
constexpr int kMaxDigits = 18; // what the 80-bit value carries
constexpr int kNoLimit = 9999;

// value = 0.digits * 10^exponent; no digits for zero.
struct Decimal
{
    QString digits;
    int exponent = 0;
    bool negative = false;
};

// The value to at most `precision` significant digits and `decimals` decimals, rounded half away from
// zero from its 18-digit form.
Decimal toDecimal(double value, int precision, int decimals)
{
    Decimal d;
    // The sign is taken before the zero test, but withSign prints no minus for a Decimal without
    // digits, so -0 is written as 0.
    d.negative = std::signbit(value);
    if (value == 0)
        return d;
    char buf[64];
    // For 1234.5 the buffer holds "1.23450000000000000e+03": the first digit and the 17 digits
    // after the point become "123450000000000000", and the exponent text after the 'e' gives 3 + 1
    // = 4, that is 0.12345 × 10^4.
    std::snprintf(buf, sizeof buf, "%.*e", kMaxDigits - 1, std::fabs(value));
    QString digits = QString::fromLatin1(buf, 1) + QString::fromLatin1(buf + 2, kMaxDigits - 1);
    int exponent = std::atoi(buf + kMaxDigits + 2) + 1;
    // keep counts the digits left after rounding. For 1234.5 with 2 decimals, keep is 4 + 2 = 6. A
    // negative keep means the value lies wholly below the last decimal kept, so it becomes zero.
    const int keep = std::min<int>(precision, std::min(kNoLimit, exponent + decimals));
    if (keep < 0)
        return d;
    if (keep < kMaxDigits) {
        const bool up = digits[keep] >= u'5';
        digits.truncate(keep);
        int i = keep - 1;
        if (up) {
            for (; i >= 0 && digits[i] == u'9'; --i)
                digits[i] = u'0';
            if (i >= 0) {
                digits[i] = QChar(digits[i].unicode() + 1);
            } else {
                // With keep 0 the digit string is empty and only the carry remains: 0.006 with 2
                // decimals has exponent -2, rounds up to "1" with exponent -1, and so reads 0.01.
                // For 9.99 at two digits, "99" carries to "100" with exponent 2, which is 10.
                digits.prepend(u'1'); // the zeros after it go below
                ++exponent;
            }
        }
    }
    while (digits.endsWith(u'0'))
        digits.chop(1);
    if (digits.isEmpty())
        return d;
    d.digits = digits;
    d.exponent = exponent;
    return d;
}

// The sign is "-" for negative exponents and "+" only when plus is set. For example, e = 5 with 2
// digits and plus gives "E+05".
QString exponentText(int e, int minDigits, bool plus)
{
    QString s = QString::number(std::abs(e)).rightJustified(minDigits, u'0');
    return QStringLiteral("E") + (e < 0 ? QStringLiteral("-") : plus ? QStringLiteral("+") : QString()) + s;
}

QString scientific(const Decimal &d, int width, int expDigits, bool plus, QChar separator)
{
    // width pads the mantissa with zeros, so ffExponent shows exactly `precision` digits. With
    // width 0 a single digit has no separator: 1e20 in general form becomes "1E20".
    const QString digits = d.digits.leftJustified(width, u'0');
    QString s = digits.left(1);
    if (digits.size() > 1)
        s += separator + digits.mid(1);
    return s + exponentText(d.digits.isEmpty() ? 0 : d.exponent - 1, expDigits, plus);
}

QString grouped(const QString &whole)
{
    QString s = whole;
    // Separators go in every three digits from the right; k > 0 keeps one from going before the
    // first digit, so "1234567" becomes 1, 234 and 567 joined by separators.
    for (qsizetype k = s.size() - 3; k > 0; k -= 3)
        s.insert(k, formatSettings().thousandSeparator());
    return s;
}

// The digits as a fixed-point text with `decimals` decimals (-1: as many as there are).
QString fixedText(const Decimal &d, int decimals, bool group, QChar separator)
{
    const int ex = d.digits.isEmpty() ? 0 : d.exponent;
    // Whole digits missing below the exponent are padded with zeros ("12" with exponent 4 is
    // 1200). A value below 1 gets the whole part "0" and leading fraction zeros: "5" with exponent
    // -1 is 0.05.
    QString whole = ex <= 0 ? QStringLiteral("0") : d.digits.left(ex).leftJustified(ex, u'0');
    QString frac = ex < 0 ? QString(-ex, u'0') + d.digits : d.digits.mid(ex);
    if (decimals >= 0)
        frac = frac.leftJustified(decimals, u'0');
    if (group)
        whole = grouped(whole);
    return frac.isEmpty() ? whole : whole + separator + frac;
}

QString withSign(const Decimal &d, const QString &text)
{
    return d.negative && !d.digits.isEmpty() ? QStringLiteral("-") + text : text;
}

QString generalText(double value, int precision, int expDigits)
{
    const Decimal d = toDecimal(value, precision, kNoLimit);
    if (d.digits.isEmpty())
        return QStringLiteral("0");
    // Fixed form is used down to exponent -3: 0.0001 is written as "0.0001", while 0.00001 becomes
    // "1E-5".
    if (d.exponent > precision || d.exponent < -3)
        return withSign(d, scientific(d, 0, expDigits, false, formatSettings().decimalSeparator()));
    return withSign(d, fixedText(d, -1, false, formatSettings().decimalSeparator()));
}

QString nonFiniteText(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
}

bool textToBool(const QString &text, bool &value)
{
    const QString s = text.trimmed();
    double d;
    if (s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        value = true;
    else if (s.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        value = false;
    else if (parseScriptFloat(s, d))
        value = d != 0;
    else
        return false;
    return true;
}

const ScriptFunctionRow kNumberRoutines[] = {
    {"FloatToStrF", 4, {D, I, I, I}, T, [](ScriptValue &v, ScriptArgs &a) {
         const qint64 format = a[1].toInt();
         // The format is checked before the cast, because TFloatFormat has only the values
         // ffGeneral to ffCurrency.
         if (format < ffGeneral || format > ffCurrency)
             scriptError(QStringLiteral("Range check error"), "ERangeError");
         v = floatToText(a[0].toDouble(), TFloatFormat(format), intArg(a, 2), intArg(a, 3));
     }},
    {"CurrToStr", 1, {D}, T, [](ScriptValue &v, ScriptArgs &a) { v = currencyToText(a[0].toDouble()); }},
    {"StrToInt64Def", 2, {T, 0}, I, [](ScriptValue &v, ScriptArgs &a) {
         qint64 n;
         v = textToInteger(textArg(a, 0), true, n) ? n : a[1].toInt();
     }},
    {"StrToBoolDef", 2, {T, B}, B, [](ScriptValue &v, ScriptArgs &a) {
         bool b;
         v = textToBool(textArg(a, 0), b) ? b : a[1].toBool();
     }},
    {"ffGeneral", 0, {0}, I, [](ScriptValue &v, ScriptArgs &) { v = int(ffGeneral); }},
    {"ffExponent", 0, {0}, I, [](ScriptValue &v, ScriptArgs &) { v = int(ffExponent); }},
    {"ffFixed", 0, {0}, I, [](ScriptValue &v, ScriptArgs &) { v = int(ffFixed); }},
    {"ffNumber", 0, {0}, I, [](ScriptValue &v, ScriptArgs &) { v = int(ffNumber); }},
    {"ffCurrency", 0, {0}, I, [](ScriptValue &v, ScriptArgs &) { v = int(ffCurrency); }},
};

} // namespace

QString floatToText(double value, TFloatFormat format, int precision, int digits)
{
    if (!std::isfinite(value))
        return nonFiniteText(value);
    precision = std::clamp(precision, 1, kMaxDigits);
    switch (format) {
    case ffGeneral:
        return generalText(value, precision, std::clamp(digits, 0, 4));
    case ffExponent: {
        const Decimal d = toDecimal(value, precision, kNoLimit);
        return withSign(d, scientific(d, precision, std::clamp(digits, 0, 4), true, formatSettings().decimalSeparator()));
    }
    default:
        break;
    }
    digits = std::clamp(digits, 0, kMaxDigits);
    const Decimal d = toDecimal(value, precision, digits);
    // For example, 123456 with precision 3 as ffFixed has exponent 6, so it is written as
    // "1.23E5".
    if (d.exponent > precision) // more whole digits than the precision holds
        return generalText(value, precision, 0);
    // Only ffNumber and ffCurrency group the thousands.
    const QString number = withSign(d, fixedText(d, digits, format != ffFixed, formatSettings().decimalSeparator()));
    if (format == ffCurrency)
        return number + u' ' + formatSettings().text("currencystring");
    return number;
}

QString currencyToText(double value)
{
    if (!std::isfinite(value) || std::fabs(value) >= 922337203685477.5808)
        scriptError(QStringLiteral("Invalid floating point operation"), "EInvalidOp");
    // Rounds to four decimals and then drops trailing zeros, through decimals -1: 2.5 gives "2.5"
    // and 1.23456 gives "1.2346".
    const Decimal d = toDecimal(value, kMaxDigits, 4);
    return withSign(d, fixedText(d, -1, false, formatSettings().decimalSeparator()));
}

QString fixedPointText(double value, int decimals, QChar separator)
{
    if (!std::isfinite(value))
        return nonFiniteText(value);
    decimals = std::clamp(decimals, 0, kMaxDigits);
    // Eighteen significant digits caps how many digits are written before decimal zeros take over.
    const Decimal d = toDecimal(value, kMaxDigits, decimals);
    return withSign(d, fixedText(d, decimals, false, separator));
}

QString exponentPointText(double value, int decimals, int expDigits, QChar separator)
{
    if (!std::isfinite(value))
        return nonFiniteText(value);
    decimals = std::clamp(decimals, 0, kMaxDigits - 1);
    // The mantissa always has decimals + 1 digits: 1234.5 with 2 decimals and 3 exponent digits
    // gives "1.23E+003".
    const Decimal d = toDecimal(value, decimals + 1, kNoLimit);
    return withSign(d, scientific(d, decimals + 1, expDigits, true, separator));
}

void RegisterNumberTexts(HostRegistry &adapter)
{
    RegisterFunctionTable(adapter, QStringLiteral("SysUtils"), kNumberRoutines);
}

} // namespace zolvi
