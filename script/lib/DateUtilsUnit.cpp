/*
 * Registers the DateUtils functions as one table of rows, each with a script name, an argument
 * count, argument and result type codes, and a lambda that writes its result into v. A date is a
 * double counting days, and its fraction is the time of day. Spans and exact comparisons go
 * through msOf, which rounds a moment to whole milliseconds and raises EConvertError for
 * magnitudes beyond kMaxDays. Calendar parts go through qdateOf, which decodes the day number with
 * decodeDate into a QDate, and dayValue turns a QDate back into a day number. Results that are
 * dates are wrapped with ScriptValue::date so the script sees a date and not a plain number.
 */
#include "script/lib/DateUtilsUnit.h"

#include "script/FormatSettings.h"
#include "script/lib/MemberTable.h"
#include "script/ScriptErrors.h"
#include "script/ScriptFormat.h"

#include <QDate>

#include <cmath>

namespace zolvi {

namespace {

// Short aliases for the script type codes used in the rows' argument and result columns.
constexpr int I = stInteger, B = stBoolean, Dt = stDate;
constexpr double kMsPerDay = 86400000.0;
// The week constant multiplies with 86400000LL so the product is computed in 64 bits.
constexpr qint64 kMsPerHour = 3600000, kMsPerMinute = 60000, kMsPerSecond = 1000, kMsPerWeek = 7 * 86400000LL;
constexpr double kApproxDaysPerMonth = 30.4375, kApproxDaysPerYear = 365.25;
// Bounds msOf: 3000000 days times 86400000 is about 2.6e14 milliseconds, far inside the qint64
// range.
constexpr double kMaxDays = 3000000.0;
// Added to a whole day number by the EndOfTheXxx rows, so the result still falls on that same day
// and msOf rounds it to the day's last millisecond.
constexpr double kLastMsOfDay = (kMsPerDay - 1) / kMsPerDay; // 23:59:59.999

// Reads the argument as its day-count double, fraction included.
double dateArg(ScriptArgs &a, int i) { return a[i].toDouble(); }
// The moment in milliseconds; "Invalid date" beyond the years 1..9999.
qint64 msOf(double dt)
{
    // The negated comparison also rejects NaN, since every comparison with NaN is false;
    // infinities fail as well.
    if (!(std::fabs(dt) <= kMaxDays))
        scriptError(QStringLiteral("Invalid date"), "EConvertError");
    // Rounds to the nearest millisecond, so 0.5 days gives 43200000.
    return std::llround(dt * kMsPerDay);
}
// The whole milliseconds between two moments.
qint64 spanMs(ScriptArgs &a) { return std::llabs(msOf(dateArg(a, 0)) - msOf(dateArg(a, 1))); }
// Uses floor, not truncation, so for moments before day zero the day is the one below: -0.25 gives
// -1.
double dayOf(double dt) { return std::floor(dt); }

// Splits the day number with decodeDate and builds a QDate from the parts; any time of day is
// dropped.
QDate qdateOf(double dt)
{
    int y, m, d;
    decodeDate(dt, y, m, d);
    return QDate(y, m, d);
}
// The reverse of qdateOf, giving a whole day number with no time part.
double dayValue(const QDate &d) { return encodeDate(d.year(), d.month(), d.day()); }

// Maps a difference to -1, 0 or 1 for the CompareXxx rows.
int sign(qint64 n) { return n < 0 ? -1 : n > 0 ? 1 : 0; }

// The number of the part steps from one moment to another, counting whole steps only.
void spanIn(ScriptValue &v, ScriptArgs &a, qint64 msPerStep) { v = spanMs(a) / msPerStep; }
// The span is converted to days, divided by a fixed length and truncated. For example, 45 days as
// months gives 45 / 30.4375 = 1.478, so the result is 1. The span is never negative, so truncating
// works the same as rounding down.
void approxSpanIn(ScriptValue &v, ScriptArgs &a, double daysPerStep)
{
    v = qint64(std::trunc(double(spanMs(a)) / kMsPerDay / daysPerStep));
}

// The optional step count of IncXxx(Date[, Count]).
qint64 stepCount(ScriptArgs &a)
{
    // The IncXxx rows declare -1 arguments, so the count is checked here instead: one or two
    // arguments, and without the second the step is 1.
    checkArgCount(a, 1, 2);
    return a.count() > 1 ? a[1].toInt() : 1;
}

// The row's argument count comes first, then the argument type codes and the result type code; 0
// in a type column means no fixed type.
const ScriptFunctionRow kDateUtils[] = {
    {"DaysInMonth", 1, {Dt}, I, [](ScriptValue &v, ScriptArgs &a) { v = qdateOf(dateArg(a, 0)).daysInMonth(); }},
    {"DaysInYear", 1, {Dt}, I, [](ScriptValue &v, ScriptArgs &a) { v = qdateOf(dateArg(a, 0)).daysInYear(); }},
    {"DaysInAYear", 1, {I}, I, [](ScriptValue &v, ScriptArgs &a) { v = QDate::isLeapYear(intArg(a, 0)) ? 366 : 365; }},
    {"HoursBetween", 2, {Dt, Dt}, I, [](ScriptValue &v, ScriptArgs &a) { spanIn(v, a, kMsPerHour); }},
    {"MinutesBetween", 2, {Dt, Dt}, I, [](ScriptValue &v, ScriptArgs &a) { spanIn(v, a, kMsPerMinute); }},
    {"SecondsBetween", 2, {Dt, Dt}, I, [](ScriptValue &v, ScriptArgs &a) { spanIn(v, a, kMsPerSecond); }},
    {"WeeksBetween", 2, {Dt, Dt}, I, [](ScriptValue &v, ScriptArgs &a) { spanIn(v, a, kMsPerWeek); }},
    // Months and years of 30.4375 and 365.25 days.
    {"MonthsBetween", 2, {Dt, Dt}, I, [](ScriptValue &v, ScriptArgs &a) { approxSpanIn(v, a, kApproxDaysPerMonth); }},
    {"YearsBetween", 2, {Dt, Dt}, I, [](ScriptValue &v, ScriptArgs &a) { approxSpanIn(v, a, kApproxDaysPerYear); }},
    {"IncWeek", -1, {Dt, I}, Dt, [](ScriptValue &v, ScriptArgs &a) {
         // A week is 7 whole days, and a negative count moves the date back.
         v = ScriptValue::date(dateArg(a, 0) + 7.0 * double(stepCount(a)));
     }},
    {"IncSecond", -1, {Dt, I}, Dt, [](ScriptValue &v, ScriptArgs &a) {
         // A second is 1/86400 of a day, so a count of 3600 adds 1/24.
         v = ScriptValue::date(dateArg(a, 0) + double(stepCount(a)) / 86400.0);
     }},
    {"DayOfTheYear", 1, {Dt}, I, [](ScriptValue &v, ScriptArgs &a) { v = qdateOf(dateArg(a, 0)).dayOfYear(); }},
    {"DayOfTheMonth", 1, {Dt}, I, [](ScriptValue &v, ScriptArgs &a) { v = qdateOf(dateArg(a, 0)).day(); }},
    {"MonthOfTheYear", 1, {Dt}, I, [](ScriptValue &v, ScriptArgs &a) { v = qdateOf(dateArg(a, 0)).month(); }},
    // The ISO 8601 week: weeks start on Monday, week 1 holds the year's first Thursday.
    {"WeekOfTheYear", 1, {Dt}, I, [](ScriptValue &v, ScriptArgs &a) { v = qdateOf(dateArg(a, 0)).weekNumber(); }},
    {"StartOfTheDay", 1, {Dt}, Dt, [](ScriptValue &v, ScriptArgs &a) { v = ScriptValue::date(dayOf(dateArg(a, 0))); }},
    {"EndOfTheDay", 1, {Dt}, Dt, [](ScriptValue &v, ScriptArgs &a) {
         // For 45000.7 this gives 45000 plus the last millisecond, which keeps the result on day
         // 45000.
         v = ScriptValue::date(dayOf(dateArg(a, 0)) + kLastMsOfDay);
     }},
    {"StartOfTheMonth", 1, {Dt}, Dt, [](ScriptValue &v, ScriptArgs &a) {
         // Goes through QDate so the first of the month is found by the calendar; the time of day
         // is dropped.
         const QDate d = qdateOf(dateArg(a, 0));
         v = ScriptValue::date(dayValue(QDate(d.year(), d.month(), 1)));
     }},
    {"EndOfTheMonth", 1, {Dt}, Dt, [](ScriptValue &v, ScriptArgs &a) {
         const QDate d = qdateOf(dateArg(a, 0));
         // The last day comes from daysInMonth, so February gives 28 or 29 depending on the year.
         v = ScriptValue::date(dayValue(QDate(d.year(), d.month(), d.daysInMonth())) + kLastMsOfDay);
     }},
    {"StartOfTheYear", 1, {Dt}, Dt, [](ScriptValue &v, ScriptArgs &a) {
         v = ScriptValue::date(dayValue(QDate(qdateOf(dateArg(a, 0)).year(), 1, 1)));
     }},
    {"EndOfTheYear", 1, {Dt}, Dt, [](ScriptValue &v, ScriptArgs &a) {
         v = ScriptValue::date(dayValue(QDate(qdateOf(dateArg(a, 0)).year(), 12, 31)) + kLastMsOfDay);
     }},
    {"IsSameDay", 2, {Dt, Dt}, B, [](ScriptValue &v, ScriptArgs &a) { v = dayOf(dateArg(a, 0)) == dayOf(dateArg(a, 1)); }},
    {"CompareDate", 2, {Dt, Dt}, I, [](ScriptValue &v, ScriptArgs &a) {
         // Both operands are whole day numbers, so their difference is whole and the cast loses
         // nothing; the time of day is ignored.
         v = sign(qint64(dayOf(dateArg(a, 0)) - dayOf(dateArg(a, 1))));
     }},
    {"CompareTime", 2, {Dt, Dt}, I, [](ScriptValue &v, ScriptArgs &a) {
         const double x = dateArg(a, 0), y = dateArg(a, 1);
         // Only the fractions are compared, each rounded to milliseconds, so two times less than
         // half a millisecond apart compare equal.
         v = sign(msOf(x - dayOf(x)) - msOf(y - dayOf(y)));
     }},
    {"CompareDateTime", 2, {Dt, Dt}, I, [](ScriptValue &v, ScriptArgs &a) {
         // Compares whole moments at millisecond precision rather than as raw doubles.
         v = sign(msOf(dateArg(a, 0)) - msOf(dateArg(a, 1)));
     }},
    {"Today", 0, {0}, Dt, [](ScriptValue &v, ScriptArgs &) { v = ScriptValue::date(dayOf(nowDateTime())); }},
    {"Yesterday", 0, {0}, Dt, [](ScriptValue &v, ScriptArgs &) { v = ScriptValue::date(dayOf(nowDateTime()) - 1); }},
    {"Tomorrow", 0, {0}, Dt, [](ScriptValue &v, ScriptArgs &) { v = ScriptValue::date(dayOf(nowDateTime()) + 1); }},
    {"IsToday", 1, {Dt}, B, [](ScriptValue &v, ScriptArgs &a) { v = dayOf(dateArg(a, 0)) == dayOf(nowDateTime()); }},
    {"DateOf", 1, {Dt}, Dt, [](ScriptValue &v, ScriptArgs &a) { v = ScriptValue::date(dayOf(dateArg(a, 0))); }},
    {"TimeOf", 1, {Dt}, Dt, [](ScriptValue &v, ScriptArgs &a) {
         const double dt = dateArg(a, 0);
         // Subtracting the floor leaves a fraction in [0, 1). For a negative date that fraction is
         // counted from the day below.
         v = ScriptValue::date(dt - dayOf(dt));
     }},
    {"RecodeYear", 2, {Dt, I}, Dt, [](ScriptValue &v, ScriptArgs &a) {
         const double dt = dateArg(a, 0);
         // Keeps the month, day and time of day and replaces only the year.
         const QDate d = qdateOf(dt);
         const int year = intArg(a, 1);
         const QDate recoded(year, d.month(), d.day());
         // Fails when the year is outside 1..9999 or the day does not exist in it, such as 29
         // February moved into a year that is not a leap year.
         if (year < 1 || year > 9999 || !recoded.isValid()) {
             int h, mi, s, ms;
             decodeTime(dt, h, mi, s, ms);
             const FormatSettings &f = formatSettings();
             // The message spells out the requested moment using the separators from
             // formatSettings.
             const QString text = QString::number(year) + f.dateSeparator() + QString::number(d.month()) + f.dateSeparator()
                                  + QString::number(d.day()) + u' ' + QString::number(h) + f.timeSeparator()
                                  + QString::number(mi) + f.timeSeparator() + QString::number(s) + f.decimalSeparator()
                                  + QString::number(ms);
             scriptError(QStringLiteral("'%1' is not a valid date and time").arg(text), "EConvertError");
         }
         // Adds the original time of day back onto the new day.
         v = ScriptValue::date(dayValue(recoded) + (dt - dayOf(dt)));
     }},
    {"IsValidDate", 3, {I, I, I}, B, [](ScriptValue &v, ScriptArgs &a) {
         const int y = intArg(a, 0);
         // The year is checked separately because QDate accepts years beyond 1..9999.
         v = y >= 1 && y <= 9999 && QDate::isValid(y, intArg(a, 1), intArg(a, 2));
     }},
};

} // namespace

void RegisterDateUtilsUnit(HostRegistry &adapter)
{
    // Publishes the table under the unit name DateUtils.
    RegisterFunctionTable(adapter, QStringLiteral("DateUtils"), kDateUtils);
}

} // namespace zolvi
