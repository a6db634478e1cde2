/*
 * Parses and writes the numbers, dates and Format-style texts of scripts. Numbers are read as
 * ASCII decimal or as $ or 0x hexadecimal. They are written with '.' first, then given the
 * DecimalSeparator and ThousandSeparator of formatSettings(), which also supplies the date and
 * time separators, month and day names and the stored date, time and currency formats. Date-times
 * are doubles: whole days counted from kEpoch plus the elapsed fraction of the day, turned into
 * QDate and QTime through toQDateTime. Conversion failures raise scriptError with the class
 * EConvertError, while the parse functions report failure by returning false.
 */
#include "script/ScriptFormat.h"
#include "script/ScriptErrors.h"
#include "script/ScriptValue.h"
#include "script/Ast.h"
#include "script/FormatSettings.h"
#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QStringList>
#include <cmath>

namespace zolvi {

namespace {
// Day 0 of script date-times; for example 1900-01-01 is 2 and noon of that day is 2.5.
const QDate kEpoch(1899, 12, 30);
}

// Accepts one optional sign followed by $hex, 0x hex or ASCII decimal digits, with surrounding
// whitespace; false on anything else or on a number too large for 64 bits.
bool parseScriptInt(const QString &text, qint64 &value)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    bool ok = false;
    int i = 0;
    bool neg = false;
    if (t[0] == u'-' || t[0] == u'+') {
        neg = t[0] == u'-';
        i = 1;
    }
    if (i < t.size() && t[i] == u'$') {
        // Hex digits are read as unsigned 64 bits and wrapped into qint64, so $FFFFFFFFFFFFFFFF
        // gives -1 and -$10 gives 0 - 16 = -16.
        const quint64 u = QStringView(t).mid(i + 1).toULongLong(&ok, 16);
        value = qint64(neg ? 0 - u : u); // $8000000000000000 is Low(Int64) either way
    } else if (i + 1 < t.size() && t[i] == u'0' && (t[i + 1] == u'x' || t[i + 1] == u'X')) {
        const quint64 u = QStringView(t).mid(i + 2).toULongLong(&ok, 16);
        value = qint64(neg ? 0 - u : u);
    } else {
        // QChar::isDigit also accepts digits of other scripts, hence the ASCII check; it also
        // rejects a second sign or inner spaces before toLongLong sees them.
        for (int k = i; k < t.size(); ++k)
            if (!t[k].isDigit() || t[k].unicode() > 127)
                return false;
        // The text still holds its sign here; toLongLong clears ok when the value is outside the
        // qint64 range.
        value = t.toLongLong(&ok, 10);
    }
    return ok;
}

bool parseScriptFloat(const QString &text, double &value)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    qint64 iv;
    // Integers, hex included, take this path, so "$FF" reads as 255.
    if (parseScriptInt(t, iv)) {
        value = double(iv);
        return true;
    }
    for (QChar c : t)
        if (!(c.isDigit() || c == u'.' || c == u'e' || c == u'E' || c == u'+' || c == u'-') || c.unicode() > 127)
            return false;
    bool ok = false;
    value = t.toDouble(&ok);
    return ok;
}

namespace {

// The general format: fixed while the value is at least 0.00001 and has at most `precision` integer
// digits, else d.dddE[-]x; trailing zeros dropped. '.' as the point.
QString generalFloat(double v, int precision)
{
    // Without this, zero would fail the 0.00001 test below and come out as 0E0.
    if (v == 0)
        return QStringLiteral("0");
    // The exponent is taken after rounding to precision significant digits, so 999999999999999.9
    // at precision 15 rounds to 1.00000000000000e+15 and is written as 1E15.
    const QString sci = QString::number(v, 'e', precision - 1);
    const int e = int(sci.indexOf(u'e'));
    const int exponent = sci.mid(e + 1).toInt();
    auto stripZeros = [](QString t) {
        if (t.contains(u'.')) {
            while (t.endsWith(u'0'))
                t.chop(1);
            if (t.endsWith(u'.'))
                t.chop(1);
        }
        return t;
    };
    // Fixed form keeps precision significant digits: 123.456 at precision 15 becomes
    // 123.456000000000 (12 decimals), then 123.456 after stripping.
    if (std::fabs(v) >= 0.00001 && exponent < precision)
        return stripZeros(QString::number(v, 'f', std::max(0, precision - 1 - exponent)));
    // For 0.000001 this gives 1E-6; the exponent has no plus sign and no leading zeros.
    return stripZeros(sci.left(e)) + u'E' + QString::number(exponent);
}

// A '.'-pointed number text with DecimalSeparator as its point and, when asked, its integer digits
// grouped by threes with ThousandSeparator.
QString localNumber(const QString &t, bool group = false)
{
    const FormatSettings &fs = formatSettings();
    const int point = int(t.indexOf(u'.'));
    QString intPart = point < 0 ? t : t.left(point);
    const QChar sep = fs.thousandSeparator();
    // A null ThousandSeparator turns grouping off. Insertion runs from the right and stops before
    // a leading minus: -1234567.5 with ',' groups to -1,234,567 and then gets its point and 5
    // back.
    if (group && !sep.isNull()) {
        const int start = intPart.startsWith(u'-') ? 1 : 0;
        for (int k = int(intPart.size()) - 3; k > start; k -= 3)
            intPart.insert(k, sep);
    }
    return point < 0 ? intPart : intPart + fs.decimalSeparator() + t.mid(point + 1);
}

} // namespace

QString formatFloat(double v)
{
    // Non-finite values get NAN, INF or -INF; the rest get 15 significant digits in the general
    // form with '.' as the point.
    if (std::isnan(v))
        return QStringLiteral("NAN");
    if (std::isinf(v))
        return v > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    return generalFloat(v, 15);
}

// formatFloat with the point changed to DecimalSeparator; no grouping is added.
QString floatToStr(double v) { return localNumber(formatFloat(v)); }

bool strToFloat(const QString &text, double &value)
{
    QString t = text.trimmed();
    const QChar sep = formatSettings().decimalSeparator();
    // Under a separator other than '.', a '.' in the text makes it invalid, so with ',' as
    // separator "1.5" fails and "1,5" reads as 1.5.
    if (sep != u'.') {
        if (t.contains(u'.'))
            return false;
        t.replace(sep, u'.');
    }
    return parseScriptFloat(t, value);
}

// Where the quoted text opening at `i` ends (its closing quote, or the end); -1 when no quote opens there.
static int quoteEnd(const QString &t, int i)
{
    if (t[i] != u'"' && t[i] != u'\'')
        return -1;
    // An unclosed quote runs to the end of the text; callers set their index to the returned
    // position so their loop steps past it.
    const int k = int(t.indexOf(t[i], i + 1));
    return k < 0 ? int(t.size()) : k;
}

// True when a text other than placeholders, point and grouping stands between the digits of sec[from, to).
static bool hasInnerLiteral(const QString &sec, int from, int to)
{
    // Quoted text counts as well, since quote characters are not among the four accepted; 000-0000
    // and 0"x"0 both give true.
    for (int i = from; i < to; ++i)
        if (sec[i] != u'0' && sec[i] != u'#' && sec[i] != u'.' && sec[i] != u',')
            return true;
    return false;
}

// The number `t` ('.'-pointed) written into the placeholders of sec[from, to) with the texts between them
// where they stand: the first integer placeholder takes the digits beyond the others, an integer placeholder
// left without a digit writes nothing, and so does a decimal one. No grouping.
static QString placeDigits(const QString &sec, int from, int to, const QString &t)
{
    const int point = int(t.indexOf(u'.'));
    const QString ip = point < 0 ? t : t.left(point), dp = point < 0 ? QString() : t.mid(point + 1);
    int places = 0;
    // Counts the integer placeholders before the first point, skipping quoted text, so each
    // placeholder can tell how many digits remain for the ones after it.
    for (int i = from; i < to && sec[i] != u'.'; ++i) {
        if (const int k = quoteEnd(sec, i); k >= 0)
            i = k;
        else if (sec[i] == u'0' || sec[i] == u'#')
            ++places;
    }
    QString out;
    int slot = 0, used = 0, decimal = 0;
    bool afterPoint = false;
    for (int i = from; i < to; ++i) {
        const QChar ch = sec[i];
        if (const int k = quoteEnd(sec, i); k >= 0) {
            out += sec.mid(i + 1, k - i - 1);
            i = k;
        } else if (ch == u'.' && !afterPoint) {
            // Only the first point switches to decimals; a later '.' falls through and is written
            // as a literal.
            afterPoint = true;
            // The separator is written only when decimal digits follow it.
            if (!dp.isEmpty())
                out += formatSettings().decimalSeparator();
        } else if (ch == u'0' || ch == u'#') {
            if (afterPoint) {
                if (decimal < dp.size())
                    out += dp[decimal++];
            } else {
                // Each later placeholder keeps one digit and the first takes the surplus: 12345
                // into 0#-00 writes 12, 3, 4 and 5, giving 123-45.
                const int want = int(ip.size()) - used - (places - slot - 1); // digits this placeholder writes
                if (want > 0) {
                    out += ip.mid(used, want);
                    used += want;
                }
                ++slot;
            }
        } else if (ch != u',') {
            // Any other character is written as it stands; commas are dropped because this path
            // does no grouping.
            out += ch;
        }
    }
    return out;
}

QString formatFloatPattern(const QString &format, double v)
{
    // Non-finite values ignore the pattern and print as NAN, INF or -INF.
    if (!std::isfinite(v))
        return formatFloat(v);
    // Sections: positive;negative;zero. Quoted texts are literal.
    QStringList sections{QString()};
    // Splits at semicolons outside quotes, keeping the quotes in each section so the later scans
    // still skip them.
    for (int i = 0; i < format.size(); ++i) {
        const QChar ch = format[i];
        if (const int k = quoteEnd(format, i); k >= 0) {
            sections.last() += format.mid(i, k - i + 1);
            i = k;
        } else if (ch == u';') {
            sections.append(QString());
        } else {
            sections.last() += ch;
        }
    }
    QString sec = sections[0];
    bool minus = v < 0;
    // An empty negative or zero section falls back to the first one. A given negative section is
    // written for the magnitude without a minus, and the zero section is used only when v is
    // exactly 0.
    if (v < 0 && sections.size() > 1 && !sections[1].isEmpty()) {
        sec = sections[1];
        minus = false;
    } else if (v == 0 && sections.size() > 2 && !sections[2].isEmpty()) {
        sec = sections[2];
    }
    // The placeholders' span, the point, the grouping and the exponent.
    int first = -1, last = -1, point = -1, intZeros = 0, decimals = 0, optional = 0, expDigits = 0;
    bool thousands = false, expPlus = false;
    int expAt = -1;
    // One scan records the span from the first placeholder or point to the last placeholder, comma
    // or exponent digit. intZeros counts '0' before the point, decimals counts every placeholder
    // after it, and optional counts the '#' run ending the decimals (a later '0' resets it), so
    // 0.0## has decimals 3 and optional 2.
    for (int i = 0; i < sec.size(); ++i) {
        const QChar ch = sec[i];
        if (const int k = quoteEnd(sec, i); k >= 0) {
            i = k;
            continue;
        }
        // The scan ends one character after E+ or E-, so everything past the exponent's zeros
        // becomes the suffix.
        if (expAt >= 0)
            break;
        if (ch == u'0' || ch == u'#') {
            if (first < 0)
                first = i;
            last = i;
            if (point < 0 && ch == u'0')
                ++intZeros;
            if (point >= 0) {
                ++decimals;
                optional = ch == u'#' ? optional + 1 : 0;
            }
        } else if (ch == u'.' && point < 0) {
            point = i;
            if (first < 0)
                first = i;
            last = i;
        } else if (ch == u',') {
            // A comma before any placeholder still turns grouping on but is left in the prefix
            // text.
            thousands = true;
            if (first >= 0)
                last = i;
        } else if ((ch == u'E' || ch == u'e') && i + 1 < sec.size() && (sec[i + 1] == u'+' || sec[i + 1] == u'-')) {
            // E or e counts as an exponent only when a sign follows; E+ shows the sign of positive
            // exponents, and the zeros after the sign set the minimum exponent digits.
            expAt = i;
            expPlus = sec[i + 1] == u'+';
            int k = i + 2;
            while (k < sec.size() && sec[k] == u'0')
                ++k;
            expDigits = k - i - 2;
            last = k - 1;
        }
    }
    auto literal = [](const QString &t) {
        QString out;
        for (int i = 0; i < t.size(); ++i) {
            if (const int k = quoteEnd(t, i); k >= 0) {
                out += t.mid(i + 1, k - i - 1);
                i = k;
            } else {
                out += t[i];
            }
        }
        return out;
    };
    if (first < 0) // no placeholder: the section is the text
        return (minus ? QStringLiteral("-") : QString()) + literal(sec);
    const QString prefix = literal(sec.left(first));
    const QString suffix = literal(sec.mid(last + 1));
    double a = std::fabs(v);
    QString exponentText;
    // Example: 12345 with 0.00E+00 has one integer digit and two decimals, so sci is 1.23e+04,
    // digits 123, exponent 4, a becomes 1.23 and exponentText E+04; with 00.0E+0 the same value
    // gives 12.3 and E+3.
    if (expAt >= 0) {
        // The digits rounded in decimal: d.ddde±x moved to intDigits places before the point (no power of
        // ten, which runs out of range at the smallest numbers).
        const int intDigits = std::max(1, intZeros);
        int exponent = 0;
        if (a != 0) {
            const QString sci = QString::number(a, 'e', std::min(intDigits - 1 + decimals, 40));
            const qsizetype e = sci.indexOf(u'e');
            QString digits = sci.left(e);
            digits.remove(u'.');
            exponent = sci.mid(e + 1).toInt() - (intDigits - 1);
            digits = digits.leftJustified(intDigits, u'0');
            a = (digits.left(intDigits) + u'.' + digits.mid(intDigits)).toDouble();
        }
        QString digits = QString::number(std::abs(exponent)).rightJustified(std::max(1, expDigits), u'0');
        exponentText = sec.mid(expAt, 1) + (exponent < 0 ? QStringLiteral("-") : (expPlus ? QStringLiteral("+") : QString())) + digits;
    }
    // The value, scaled for an exponent or not, is rounded to the pattern's decimals here.
    QString out = QString::number(a, 'f', decimals);
    // Only the optional trailing places may lose zeros: 1.5 with 0.0## gives 1.500 and then 1.5,
    // while 2 gives 2.0 because the '0' place stays.
    if (optional > 0) {
        int trim = 0;
        while (trim < optional && out.endsWith(u'0')) {
            out.chop(1);
            ++trim;
        }
        if (out.endsWith(u'.'))
            out.chop(1);
    }
    int intLen = int(out.indexOf(u'.'));
    if (intLen < 0)
        intLen = int(out.size());
    // Without a '0' before the point, a leading zero is dropped, so 0.5 with #.00 writes .50.
    if (intZeros == 0 && out.startsWith(QStringLiteral("0"))) {
        out.remove(0, 1);
        --intLen;
    }
    // Integer '0' places pad on the left: 5 with 000 becomes 005.
    while (intLen < intZeros) {
        out.prepend(u'0');
        ++intLen;
    }
    const int digitsEnd = expAt >= 0 ? expAt : last + 1;
    // Patterns with literals between their digits go through placeDigits, which ignores grouping;
    // the rest are localized, and grouped when a comma appeared.
    out = (hasInnerLiteral(sec, first, digitsEnd) ? placeDigits(sec, first, digitsEnd, out) : localNumber(out, thousands))
        + exponentText;
    // The minus is added only when a digit from 1 to 9 appears in the written number or exponent,
    // so -0.001 with 0.00 gives 0.00.
    if (minus && out.contains(QRegularExpression(QStringLiteral("[1-9]"))))
        out.prepend(u'-');
    return prefix + out + suffix;
}

static QDateTime toQDateTime(double dt)
{
    if (!std::isfinite(dt) || std::fabs(dt) > 3000000.0) // beyond the years 1..9999
        scriptError(QStringLiteral("Invalid date"), "EConvertError");
    // The fraction is measured up from the floor, so a negative value reads forward within its
    // day: -1.25 gives floor -2 and fraction 0.75, that is 1899-12-28 18:00.
    const double days = std::floor(dt);
    double frac = std::fabs(dt - days);
    qint64 ms = qint64(std::llround(frac * 86400000.0));
    QDate d = kEpoch.addDays(qint64(days));
    // Rounding to milliseconds can reach a whole day, as for a fraction of 0.9999999999, which
    // then becomes midnight of the next day.
    if (ms >= 86400000) {
        ms -= 86400000;
        d = d.addDays(1);
    }
    return QDateTime(d, QTime::fromMSecsSinceStartOfDay(int(ms)));
}

void decodeDate(double dt, int &y, int &m, int &d)
{
    // Non-finite or out-of-range values raise EConvertError through toQDateTime, here and in
    // decodeTime.
    const QDate date = toQDateTime(dt).date();
    y = date.year();
    m = date.month();
    d = date.day();
}

void decodeTime(double dt, int &h, int &mi, int &s, int &ms)
{
    const QTime t = toQDateTime(dt).time();
    h = t.hour();
    mi = t.minute();
    s = t.second();
    ms = t.msec();
}

double encodeDate(int y, int m, int d)
{
    // QDate rejects days such as 31 February and month 0; encodeDate(1900, 1, 1) returns 2.
    const QDate date(y, m, d);
    if (!date.isValid())
        scriptError(QStringLiteral("Invalid argument to date encode"), "EConvertError");
    return double(kEpoch.daysTo(date));
}

double encodeTime(int h, int mi, int s, int ms)
{
    if (h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59 || ms < 0 || ms > 999)
        scriptError(QStringLiteral("Invalid argument to time encode"), "EConvertError");
    // The result is a fraction of a day: 12:00:00.000 gives 43200000 / 86400000 = 0.5.
    return (h * 3600000.0 + mi * 60000.0 + s * 1000.0 + ms) / 86400000.0;
}

double nowDateTime()
{
    const QDateTime now = QDateTime::currentDateTime();
    // Local time, with the day count and the fraction built as encodeDate and encodeTime build
    // theirs.
    return double(kEpoch.daysTo(now.date())) + now.time().msecsSinceStartOfDay() / 86400000.0;
}

QString formatDateTimeDefault(double dt)
{
    const double days = std::floor(dt);
    const bool hasTime = dt != days;
    const FormatSettings &fs = formatSettings();
    // A value with a time on the epoch day itself prints only the time; a whole number, 0
    // included, prints only the short date; anything else prints both.
    if (days == 0 && hasTime)
        return formatDateTime(fs.text("longtimeformat"), dt);
    if (!hasTime)
        return formatDateTime(fs.text("shortdateformat"), dt);
    return formatDateTime(fs.text("shortdateformat") + u' ' + fs.text("longtimeformat"), dt);
}

QString formatDateTime(const QString &fmt, double dt)
{
    const QDateTime qdt = toQDateTime(dt);
    const QDate d = qdt.date();
    const QTime t = qdt.time();
    QString out;
    const int n = fmt.size();
    // lastWasHour makes an m or mm right after an hour write minutes instead of the month; every
    // branch that does not continue clears it at the end of the loop.
    bool lastWasHour = false;
    // Gives the length of the run of one letter starting at i, in either case.
    auto count = [&](int i, QChar c) {
        int k = i;
        while (k < n && fmt[k].toLower() == c)
            ++k;
        return k - i;
    };
    auto pad = [](int v, int w) { return QString::number(v).rightJustified(w, u'0'); };
    for (int i = 0; i < n;) {
        const QChar c = fmt[i];
        const QChar lc = c.toLower();
        // Quoted text is copied without its quotes; an unclosed quote takes the rest of the
        // format.
        if (c == u'"' || c == u'\'') {
            int k = fmt.indexOf(c, i + 1);
            if (k < 0)
                k = n;
            out += fmt.mid(i + 1, k - i - 1);
            i = k + 1;
            continue;
        }
        if (lc == u'y') {
            const int k = count(i, u'y');
            // y and yy write the year modulo 100 in two digits, and three or more y write four:
            // 2024 gives 24 or 2024.
            out += k <= 2 ? pad(d.year() % 100, 2) : pad(d.year(), 4);
            i += k;
        } else if (lc == u'm') {
            const int k = count(i, u'm');
            if (lastWasHour && k <= 2) {
                out += k == 1 ? QString::number(t.minute()) : pad(t.minute(), 2);
            } else if (k == 1) {
                out += QString::number(d.month());
            } else if (k == 2) {
                out += pad(d.month(), 2);
            } else {
                // mmm writes the short month name and four or more m the long one.
                out += formatSettings().monthName(d.month(), k > 3);
            }
            i += k;
            lastWasHour = false;
            continue;
        } else if (lc == u'd') {
            // d and dd write the day. ddd and dddd write the short and long day names, with Qt's
            // Monday 1 to Sunday 7 moved by % 7 + 1 to Sunday 1 to Saturday 7. ddddd writes the
            // short date and six or more d the long date, each formatted through this function.
            const int k = count(i, u'd');
            if (k == 1)
                out += QString::number(d.day());
            else if (k == 2)
                out += pad(d.day(), 2);
            else if (k == 3 || k == 4)
                out += formatSettings().dayName(d.dayOfWeek() % 7 + 1, k == 4);
            else if (k == 5)
                out += formatDateTime(formatSettings().text("shortdateformat"), dt);
            else
                out += formatDateTime(formatSettings().text("longdateformat"), dt);
            i += k;
        } else if (lc == u'h') {
            const int k = count(i, u'h');
            out += k == 1 ? QString::number(t.hour()) : pad(t.hour(), 2);
            i += k;
            // The continue keeps the flag set for the next item.
            lastWasHour = true;
            continue;
        } else if (lc == u'n') {
            const int k = count(i, u'n');
            out += k == 1 ? QString::number(t.minute()) : pad(t.minute(), 2);
            i += k;
        } else if (lc == u's') {
            const int k = count(i, u's');
            out += k == 1 ? QString::number(t.second()) : pad(t.second(), 2);
            i += k;
        } else if (lc == u'z') {
            const int k = count(i, u'z');
            out += k == 1 ? QString::number(t.msec()) : pad(t.msec(), 3);
            i += k;
        } else if (lc == u'c' && count(i, u'c') == 1) {
            // Only a single c writes the default date and time.
            out += formatDateTimeDefault(dt);
            ++i;
        } else if (lc == u't') {
            // t writes the short time and tt the long time; at most two letters are consumed per
            // step.
            const int k = std::min(count(i, u't'), 2);
            out += formatDateTime(formatSettings().text(k == 1 ? "shorttimeformat" : "longtimeformat"), dt);
            i += k;
        } else if (c == u'/') {
            out += formatSettings().dateSeparator();
            ++i;
        } else if (c == u':') {
            out += formatSettings().timeSeparator();
            ++i;
            continue; // "hh:mm" still means minutes
        } else {
            out += c;
            ++i;
            // A literal space keeps the hour flag as well, so h m writes the minute.
            if (c == u':' || c == u' ')
                continue; // "hh:mm" still means minutes
        }
        lastWasHour = false;
    }
    return out;
}

bool parseDateTime(const QString &text, double &value)
{
    // The date's numbers in ShortDateFormat's order, separated by DateSeparator; then a time.
    const FormatSettings &fs = formatSettings();
    QString t = text.trimmed();
    double date = 0;
    bool haveDate = false;
    const QChar dsep = fs.dateSeparator(), tsep = fs.timeSeparator();
    QString datePart = t, timePart;
    // The first space splits date from time; a text with a time separator but no date separator is
    // taken as a time alone.
    if (const int sp = int(t.indexOf(u' ')); sp >= 0) {
        datePart = t.left(sp);
        timePart = t.mid(sp + 1).trimmed();
    } else if (t.contains(tsep) && !t.contains(dsep)) {
        datePart.clear();
        timePart = t;
    }
    auto number = [](const QString &p, int &out) {
        // Each field must be one to four ASCII digits.
        bool ok = !p.isEmpty() && p.size() <= 4;
        for (QChar ch : p)
            ok = ok && ch.unicode() < 128 && ch.isDigit();
        out = ok ? p.toInt() : 0;
        return ok;
    };
    if (!datePart.isEmpty()) {
        const QStringList parts = datePart.split(dsep);
        QString order; // 'y', 'm', 'd' in ShortDateFormat's order
        // The first y, m and d in ShortDateFormat give the field order, falling back to ymd when
        // fewer than three distinct letters appear; d/m/y gives dmy.
        for (QChar ch : fs.text("shortdateformat").toLower())
            if ((ch == u'y' || ch == u'm' || ch == u'd') && !order.contains(ch))
                order += ch;
        if (order.size() != 3)
            order = QStringLiteral("ymd");
        int y = QDate::currentDate().year(), m = 0, d = 0;
        // Two fields mean the year is left out and the current year is used.
        if (parts.size() == 2)
            order.remove(u'y');
        if (parts.size() != order.size())
            return false;
        for (int i = 0; i < parts.size(); ++i) {
            int n;
            if (!number(parts[i], n))
                return false;
            // Years of one or two digits pivot at 50: 49 reads as 2049 and 50 as 1950.
            if (order[i] == u'y')
                y = parts[i].size() <= 2 ? (n < 50 ? 2000 + n : 1900 + n) : n;
            else if (order[i] == u'm')
                m = n;
            else
                d = n;
        }
        const QDate q(y, m, d);
        // QDate rejects impossible dates such as 30 February or month 0.
        if (!q.isValid())
            return false;
        date = double(kEpoch.daysTo(q));
        haveDate = true;
    }
    double time = 0;
    if (!timePart.isEmpty()) {
        const QStringList parts = timePart.split(tsep);
        // The time is h:m or h:m:s.
        if (parts.size() < 2 || parts.size() > 3)
            return false;
        int h, mi, sec = 0;
        if (!number(parts[0], h) || !number(parts[1], mi) || (parts.size() == 3 && !number(parts[2], sec)))
            return false;
        if (h > 23 || mi > 59 || sec > 59)
            return false;
        // A time alone leaves the date at 0, so with ':' as separator 18:00 parses to 0.75.
        time = (h * 3600.0 + mi * 60.0 + sec) / 86400.0;
    } else if (!haveDate) {
        // An empty text, having neither part, fails here.
        return false;
    }
    value = date + time;
    return true;
}

// Each % item reads [index:][-][width][.prec]type and consumes the argument at next; %% writes a
// percent sign.
QString formatScript(const QString &fmt, const std::vector<ScriptValue> &args)
{
    QString out;
    size_t next = 0;
    const int n = fmt.size();
    auto formatError = [] { scriptError(QStringLiteral("Format string is invalid or incompatible with argument"), "EConvertError"); };
    for (int i = 0; i < n; ++i) {
        const QChar c = fmt[i];
        if (c != u'%') {
            out += c;
            continue;
        }
        // A lone % at the end is a format error.
        if (++i >= n)
            formatError();
        if (fmt[i] == u'%') {
            out += u'%';
            continue;
        }
        // [index:] [-] [width] [.prec] type
        int start = i;
        int num = -1;
        while (i < n && fmt[i].isDigit())
            ++i;
        // Digits followed by a colon select the argument index, and later items continue from
        // there; without a colon the digits are read again as the width.
        if (i < n && fmt[i] == u':' && i > start) {
            next = size_t(fmt.mid(start, i - start).toInt());
            ++i;
        } else {
            i = start;
        }
        bool left = false;
        if (i < n && fmt[i] == u'-') {
            left = true;
            ++i;
        }
        int width = -1, prec = -1;
        start = i;
        // A * takes the width, or below it the precision, from the next argument, before the
        // value's own argument.
        if (i < n && fmt[i] == u'*') {
            if (next >= args.size())
                formatError();
            width = int(args[next++].toInt());
            ++i;
        } else {
            while (i < n && fmt[i].isDigit())
                ++i;
            if (i > start)
                width = fmt.mid(start, i - start).toInt();
        }
        if (i < n && fmt[i] == u'.') {
            ++i;
            start = i;
            if (i < n && fmt[i] == u'*') {
                if (next >= args.size())
                    formatError();
                prec = int(args[next++].toInt());
                ++i;
            } else {
                while (i < n && fmt[i].isDigit())
                    ++i;
                // A point with no digits gives precision 0.
                prec = fmt.mid(start, i - start).toInt();
            }
        }
        Q_UNUSED(num);
        if (i >= n || next >= args.size())
            formatError();
        // Width and precision are capped at 100000 and 100; -1 still means not given.
        width = std::min(width, 100000);
        prec = std::min(prec, 100);
        const ScriptValue &a = args[next++];
        const QChar type = fmt[i].toLower();
        QString piece;
        switch (type.unicode()) {
        case 'd':
        case 'u': {
            if (a.kind() != ScriptValue::Int && a.kind() != ScriptValue::Bool)
                formatError();
            const qint64 v = a.toInt();
            // the magnitude unsigned: the smallest Int64 has no positive counterpart
            piece = QString::number(v < 0 ? 0 - quint64(v) : quint64(v));
            // Zero padding goes under the minus: -5 with %.3d gives -005.
            if (prec > 0)
                piece = piece.rightJustified(prec, u'0');
            if (v < 0)
                piece.prepend(u'-');
            break;
        }
        case 'x':
            if (a.kind() != ScriptValue::Int)
                formatError();
            // Unless valueIntWidth reports 64, only the low 32 bits are written, so -1 gives
            // FFFFFFFF.
            piece = QString::number(valueIntWidth(a.toInt()) == 64 ? quint64(a.toInt()) : quint64(quint32(quint64(a.toInt()))), 16).toUpper();
            if (prec > 0)
                piece = piece.rightJustified(prec, u'0');
            break;
        case 'e':
        case 'f':
        case 'g':
        case 'n':
        case 'm': {
            if (!a.isNumber())
                formatError();
            const double v = a.toDouble();
            if (type == u'f') {
                piece = localNumber(QString::number(v, 'f', prec < 0 ? 2 : prec));
            } else if (type == u'e') {
                // d.ddd...E+ddd: the precision counts the digits, the exponent has at least three
                QString t = QString::number(v, 'E', std::max(0, (prec < 0 ? 15 : prec) - 1));
                const int e = int(t.indexOf(u'E'));
                const int exponent = t.mid(e + 1).toInt();
                // 1234.5 with %.3e gives 1.23E+03 from Qt and is written as 1.23E+003.
                piece = localNumber(t.left(e)) + QStringLiteral("E") + (exponent < 0 ? u'-' : u'+')
                    + QString::number(std::abs(exponent)).rightJustified(3, u'0');
            } else if (type == u'g') {
                piece = localNumber(generalFloat(v, prec <= 0 ? 15 : prec));
            } else {
                const FormatSettings &fs = formatSettings();
                // n and m write the magnitude grouped, with the sign put in front; m defaults to
                // the currencydecimals setting and appends the currencystring setting after a
                // space, while n defaults to 2.
                const int decimals = prec >= 0 ? prec : (type == u'm' ? fs.text("currencydecimals").toInt() : 2);
                piece = localNumber(QString::number(std::fabs(v), 'f', std::clamp(decimals, 0, 100)), true);
                if (type == u'm')
                    piece += u' ' + fs.text("currencystring");
                if (v < 0)
                    piece.prepend(u'-');
            }
            break;
        }
        case 's':
            if (a.kind() == ScriptValue::Object || a.kind() == ScriptValue::Array)
                formatError();
            piece = a.toString();
            // A precision cuts strings to that many characters.
            if (prec >= 0)
                piece.truncate(prec);
            break;
        case 'p':
            // p writes the value as at least eight upper-case hex digits.
            piece = QString::number(quint64(a.toInt()), 16).toUpper().rightJustified(8, u'0');
            break;
        default:
            formatError();
        }
        // Width pads with spaces, on the right when - was given.
        if (width > piece.size())
            piece = left ? piece.leftJustified(width) : piece.rightJustified(width);
        out += piece;
    }
    return out;
}

} // namespace zolvi
