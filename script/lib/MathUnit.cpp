/*
 * Provides the Math unit functions as a table of rows, like the other units. Domain errors are
 * raised as script errors of classes EInvalidOp, EZeroDivide and ERangeError instead of producing
 * NaN or infinity. Ceil and Floor go through integerOf, which keeps results within the 32-bit
 * Integer range. Whole powers come from intPower, which squares in long double; RoundTo uses it
 * for its power of ten.
 */
#include "script/lib/MathUnit.h"

#include "script/lib/MemberTable.h"
#include "script/ScriptErrors.h"

#include <cmath>
#include <limits>

namespace zolvi {

namespace {

// Short aliases for the script type codes used in the rows.
constexpr int I = stInteger, B = stBoolean, D = stDouble;

[[noreturn]] void invalidOp() { scriptError(QStringLiteral("Invalid floating point operation"), "EInvalidOp"); }
[[noreturn]] void zeroDivide() { scriptError(QStringLiteral("Floating point division by zero"), "EZeroDivide"); }

double realArg(ScriptArgs &a, int i) { return a[i].toDouble(); }

// A whole number that fits an Integer.
ScriptValue integerOf(double d)
{
    // NaN and the infinities fail isfinite. Ceil(2147483647.5) is 2147483648, which is above the
    // qint32 maximum and raises EInvalidOp.
    if (!std::isfinite(d) || d < std::numeric_limits<qint32>::min() || d > std::numeric_limits<qint32>::max())
        invalidOp();
    // The value is already whole after ceil or floor, so the cast drops nothing.
    return qint64(d);
}

double logarithm(double x, double (*log)(double))
{
    // The logarithm of zero is raised as a division by zero, while negative numbers and NaN are
    // invalid operations; positive infinity passes.
    if (x == 0)
        zeroDivide();
    if (x < 0 || std::isnan(x))
        invalidOp();
    return log(x);
}

double inverseTrig(double x, double (*f)(double))
{
    // Written in negated form so NaN fails as well.
    if (!(x >= -1 && x <= 1))
        invalidOp();
    return f(x);
}

// Base to a whole power by repeated multiplication, as the 80-bit arithmetic does it.
long double intPower(long double base, qint64 exponent)
{
    // Zero to a negative power would divide by zero at the final reciprocal.
    if (base == 0 && exponent < 0)
        zeroDivide();
    long double result = 1, factor = base;
    // Uses binary exponentiation on the absolute exponent, computed in unsigned arithmetic so the
    // smallest qint64 does not overflow. For exponent 5 (binary 101), the result is base times
    // base^4.
    for (quint64 n = exponent < 0 ? 0 - quint64(exponent) : quint64(exponent); n; n >>= 1) {
        if (n & 1)
            result *= factor;
        factor *= factor;
    }
    // A negative exponent takes the reciprocal of the positive power, so intPower(2, -3) gives
    // 1/8.
    return exponent < 0 ? 1 / result : result;
}

bool bothIntegers(const ScriptValue &a, const ScriptValue &b)
{
    return a.kind() == ScriptValue::Int && b.kind() == ScriptValue::Int;
}

const ScriptFunctionRow kMath[] = {
    {"Ceil", 1, {D}, I, [](ScriptValue &v, ScriptArgs &a) { v = integerOf(std::ceil(realArg(a, 0))); }},
    {"Floor", 1, {D}, I, [](ScriptValue &v, ScriptArgs &a) { v = integerOf(std::floor(realArg(a, 0))); }},
    {"IntPower", 2, {D, I}, D, [](ScriptValue &v, ScriptArgs &a) { v = double(intPower(realArg(a, 0), a[1].toInt())); }},
    {"Log10", 1, {D}, D, [](ScriptValue &v, ScriptArgs &a) { v = logarithm(realArg(a, 0), std::log10); }},
    {"Log2", 1, {D}, D, [](ScriptValue &v, ScriptArgs &a) { v = logarithm(realArg(a, 0), std::log2); }},
    {"Tan", 1, {D}, D, [](ScriptValue &v, ScriptArgs &a) { v = std::tan(realArg(a, 0)); }},
    {"ArcSin", 1, {D}, D, [](ScriptValue &v, ScriptArgs &a) { v = inverseTrig(realArg(a, 0), std::asin); }},
    {"ArcCos", 1, {D}, D, [](ScriptValue &v, ScriptArgs &a) { v = inverseTrig(realArg(a, 0), std::acos); }},
    {"Sign", 1, {0}, I, [](ScriptValue &v, ScriptArgs &a) {
         const double x = realArg(a, 0);
         // Works on the value as a double, so an Integer argument gives the same sign.
         v = x < 0 ? -1 : x > 0 ? 1 : 0;
     }},
    {"InRange", 3, {0, 0, 0}, B, [](ScriptValue &v, ScriptArgs &a) {
         // Both bounds are inclusive and use ScriptValue::compare, so Integers and reals can be
         // mixed.
         v = ScriptValue::compare(a[0], a[1]) >= 0 && ScriptValue::compare(a[0], a[2]) <= 0;
     }},
    // The value moved into [Min, Max]: an Integer when all three are.
    {"EnsureRange", 3, {0, 0, 0}, 0, [](ScriptValue &v, ScriptArgs &a) {
         // The result keeps the Integer kind only when all three arguments are Integers; otherwise
         // it becomes a Double.
         const bool whole = bothIntegers(a[0], a[1]) && a[2].kind() == ScriptValue::Int;
         // The value is raised to Min first and then lowered to Max, so when Min is greater than
         // Max the result is Max.
         ScriptValue r = ScriptValue::compare(a[0], a[1]) < 0 ? a[1] : a[0];
         if (ScriptValue::compare(r, a[2]) > 0)
             r = a[2];
         v = whole ? r : ScriptValue(r.toDouble());
     }},
    // Rounded to 10^Digit, halves to the even neighbour: RoundTo(1234567, 3) = 1235000, RoundTo(1.234, -2) = 1.23.
    {"RoundTo", 2, {D, I}, D, [](ScriptValue &v, ScriptArgs &a) {
         const qint64 digit = a[1].toInt();
         // Limits Digit to ±37 before building the power of ten.
         if (digit < -37 || digit > 37)
             scriptError(QStringLiteral("Range check error"), "ERangeError");
         const long double factor = intPower(10, digit);
         // Divides in long double and rounds with nearbyint in the default rounding mode, so
         // RoundTo(2500, 3) gives 2.5, then 2, then 2000.
         v = double(std::nearbyint(realArg(a, 0) / factor) * factor);
     }},
};

} // namespace

void RegisterMathUnit(HostRegistry &adapter)
{
    // Publishes the table under the unit name Math.
    RegisterFunctionTable(adapter, QStringLiteral("Math"), kMath);
}

} // namespace zolvi
