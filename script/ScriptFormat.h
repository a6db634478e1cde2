#pragma once
// Number and date texts of the run-time library. The routines' texts follow the format variables
// (FormatSettings.h); formatFloat and parseScriptFloat are the variants' locale-independent forms.
#include <QString>
#include <vector>

namespace zolvi {

class ScriptValue;

bool parseScriptInt(const QString &text, qint64 &value);     // decimal or $hex, surrounding blanks allowed
bool parseScriptFloat(const QString &text, double &value);   // '.' as decimal separator
QString formatFloat(double value);                           // 15 significant digits, '.'
QString floatToStr(double value);                            // FloatToStr: the same with DecimalSeparator
bool strToFloat(const QString &text, double &value);         // StrToFloat: DecimalSeparator as the point
QString formatFloatPattern(const QString &format, double value); // FormatFloat
QString formatDateTimeDefault(double dateTime);              // ShortDateFormat LongTimeFormat (parts left out)
QString formatDateTime(const QString &format, double dateTime);
QString formatScript(const QString &format, const std::vector<ScriptValue> &args); // Format
double encodeDate(int year, int month, int day);             // "Invalid date" on failure
double encodeTime(int hour, int min, int sec, int msec);
void decodeDate(double dateTime, int &year, int &month, int &day);
void decodeTime(double dateTime, int &hour, int &min, int &sec, int &msec);
double nowDateTime();
bool parseDateTime(const QString &text, double &value);      // date in ShortDateFormat's order[ time], or a time

} // namespace zolvi
