/*
 * Keeps the per-thread table of format variables that scripts read and assign. Each entry pairs a
 * lower-case lookup name, a display name and a ScriptValue, seeded by polishDesktop.
 * formatSettings gives one table per thread, created on first use, and resetFormatSettings puts
 * the seed values back. The accessors find entries by linear search and return fallbacks when a
 * value is empty or missing.
 */
#include "script/FormatSettings.h"

namespace zolvi {

namespace {

// Builds a static text array whose low bound is 1, so the script sees ShortMonthNames[1] as the
// first name. Items are appended in list order.
ScriptValue names(std::initializer_list<const char *> list)
{
    auto *a = new ScriptArray;
    ScriptValue v = ScriptValue::array(a);
    a->low = 1;
    a->isStatic = true;
    a->elementType = stText;
    for (const char *n : list)
        a->items.push_back(ScriptValue(QString::fromUtf8(n)));
    return v;
}

std::vector<FormatSettings::Entry> polishDesktop()
{
    // The thousand separator is a no-break space, not an ordinary space.
    const QString nbsp(QChar(0x00A0));
    return {
        {"decimalseparator", "DecimalSeparator", ScriptValue(QStringLiteral(","))},
        {"thousandseparator", "ThousandSeparator", ScriptValue(nbsp)},
        {"currencystring", "CurrencyString", ScriptValue(QStringLiteral("zł"))},
        {"currencyformat", "CurrencyFormat", ScriptValue(qint64(3))},
        {"negcurrformat", "NegCurrFormat", ScriptValue(qint64(8))},
        {"currencydecimals", "CurrencyDecimals", ScriptValue(qint64(2))},
        {"dateseparator", "DateSeparator", ScriptValue(QStringLiteral("-"))},
        {"timeseparator", "TimeSeparator", ScriptValue(QStringLiteral(":"))},
        {"listseparator", "ListSeparator", ScriptValue(QStringLiteral(";"))},
        {"shortdateformat", "ShortDateFormat", ScriptValue(QStringLiteral("yyyy-mm-dd"))},
        {"longdateformat", "LongDateFormat", ScriptValue(QStringLiteral("d mmmm yyyy"))},
        {"shorttimeformat", "ShortTimeFormat", ScriptValue(QStringLiteral("hh:nn"))},
        {"longtimeformat", "LongTimeFormat", ScriptValue(QStringLiteral("hh:nn:ss"))},
        {"timeamstring", "TimeAMString", ScriptValue(QString())},
        {"timepmstring", "TimePMString", ScriptValue(QString())},
        {"twodigityearcenturywindow", "TwoDigitYearCenturyWindow", ScriptValue(qint64(50))},
        {"shortmonthnames", "ShortMonthNames",
         names({"sty", "lut", "mar", "kwi", "maj", "cze", "lip", "sie", "wrz", "paź", "lis", "gru"})},
        {"longmonthnames", "LongMonthNames",
         names({"styczeń", "luty", "marzec", "kwiecień", "maj", "czerwiec", "lipiec", "sierpień", "wrzesień",
                "październik", "listopad", "grudzień"})},
        {"shortdaynames", "ShortDayNames", names({"N", "Pn", "Wt", "Śr", "Cz", "Pt", "So"})},
        {"longdaynames", "LongDayNames",
         names({"niedziela", "poniedziałek", "wtorek", "środa", "czwartek", "piątek", "sobota"})},
    };
}

// Only the first character counts, and an empty text gives the fallback. If a script sets
// DecimalSeparator to '', decimalSeparator() returns '.'.
QChar firstOr(const QString &s, QChar fallback) { return s.isEmpty() ? fallback : s[0]; }

} // namespace

// Returns a pointer into entries that holds only until resetFormatSettings replaces the vector; an
// unknown name gives nullptr.
ScriptValue *FormatSettings::variable(const QString &lowerName)
{
    for (Entry &e : entries)
        if (lowerName == QLatin1String(e.lower))
            return &e.value;
    return nullptr;
}

// The value is converted with toString, and an unknown name gives an empty text, which the
// separator accessors turn into their fallbacks.
QString FormatSettings::text(const char *lowerName) const
{
    for (const Entry &e : entries)
        if (qstrcmp(e.lower, lowerName) == 0)
            return e.value.toString();
    return QString();
}

QChar FormatSettings::decimalSeparator() const { return firstOr(text("decimalseparator"), u'.'); }
// There is no fallback character: an empty ThousandSeparator gives a null QChar.
QChar FormatSettings::thousandSeparator() const { return firstOr(text("thousandseparator"), QChar()); }
QChar FormatSettings::dateSeparator() const { return firstOr(text("dateseparator"), u'-'); }
QChar FormatSettings::timeSeparator() const { return firstOr(text("timeseparator"), u':'); }

// Items are indexed from 0 here, whatever the array's low bound. An out-of-range index, a
// non-array value or an unknown name gives an empty text.
static QString nameAt(const FormatSettings &s, const char *lower, int i)
{
    for (const auto &e : s.entries)
        if (qstrcmp(e.lower, lower) == 0) {
            const ScriptArray *a = e.value.arrayData();
            if (a && i >= 0 && size_t(i) < a->items.size())
                return a->items[size_t(i)].toString();
        }
    return QString();
}

QString FormatSettings::monthName(int month, bool longName) const
{
    // Months 1..12 map to items 0..11, so month 3 with longName false gives the third short name.
    return nameAt(*this, longName ? "longmonthnames" : "shortmonthnames", month - 1);
}

QString FormatSettings::dayName(int dayOfWeek, bool longName) const
{
    // dayOfWeek 1 is Sunday, the first item of both day lists.
    return nameAt(*this, longName ? "longdaynames" : "shortdaynames", dayOfWeek - 1);
}

FormatSettings &formatSettings()
{
    // Because it is thread_local, each thread starts from its own copy of the seed values, and a
    // script's changes stay on its thread.
    static thread_local FormatSettings settings{polishDesktop()};
    return settings;
}

// This replaces the whole vector, so pointers from variable() no longer hold; FormatVariableExpr
// keeps an index for that reason.
void resetFormatSettings() { formatSettings().entries = polishDesktop(); }

} // namespace zolvi
