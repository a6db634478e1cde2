#pragma once
// Locale-independent number and date texts of the run-time library.
#include <QString>
#include <vector>

namespace zolvi {

class ScriptValue;

bool parseScriptInt(const QString &text, qint64 &value);     // decimal or $hex, surrounding blanks allowed
bool parseScriptFloat(const QString &text, double &value);   // '.' as decimal separator
QString formatFloat(double value);                           // FloatToStr: 15 significant digits
QString formatDateTimeDefault(double dateTime);              // "yyyy.mm.dd hh:nn:ss" (parts left out when 0)
QString formatDateTime(const QString &format, double dateTime);
QString formatScript(const QString &format, const std::vector<ScriptValue> &args); // Format
double encodeDate(int year, int month, int day);             // "Invalid date" on failure
double encodeTime(int hour, int min, int sec, int msec);
void decodeDate(double dateTime, int &year, int &month, int &day);
void decodeTime(double dateTime, int &hour, int &min, int &sec, int &msec);
double nowDateTime();
bool parseDateTime(const QString &text, double &value);      // "yyyy.mm.dd[ hh:nn[:ss]]" or "hh:nn[:ss]"

} // namespace zolvi
