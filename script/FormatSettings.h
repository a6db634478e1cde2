#pragma once
// The format variables of number and date texts (DecimalSeparator, ShortDateFormat, LongMonthNames...):
// a Polish desktop's values at the start of every top-level run; scripts may change them for the run.
#include "script/ScriptValue.h"

namespace zolvi {

struct FormatSettings
{
    ScriptValue *variable(const QString &lowerName); // nullptr: no such variable
    QChar decimalSeparator() const;
    QChar thousandSeparator() const;
    QChar dateSeparator() const;
    QChar timeSeparator() const;
    QString text(const char *lowerName) const;
    QString monthName(int month, bool longName) const; // 1..12
    QString dayName(int dayOfWeek, bool longName) const; // 1 = Sunday

    struct Entry
    {
        const char *lower;
        const char *name;
        ScriptValue value;
    };
    std::vector<Entry> entries;
};

// The settings of the runs on this thread.
FormatSettings &formatSettings();
// Back to the Polish desktop's values.
void resetFormatSettings();

} // namespace zolvi
