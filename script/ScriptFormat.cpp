#include "script/ScriptFormat.h"
#include "script/ScriptErrors.h"
#include "script/ScriptValue.h"
#include <QDate>
#include <QDateTime>
#include <cmath>

namespace zolvi {

namespace {
const QDate kEpoch(1899, 12, 30);
const char *const kShortDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
const char *const kLongDays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
const char *const kShortMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char *const kLongMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};
}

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
        const quint64 u = QStringView(t).mid(i + 1).toULongLong(&ok, 16);
        value = neg ? -qint64(u) : qint64(u);
    } else if (i + 1 < t.size() && t[i] == u'0' && (t[i + 1] == u'x' || t[i + 1] == u'X')) {
        const quint64 u = QStringView(t).mid(i + 2).toULongLong(&ok, 16);
        value = neg ? -qint64(u) : qint64(u);
    } else {
        for (int k = i; k < t.size(); ++k)
            if (!t[k].isDigit() || t[k].unicode() > 127)
                return false;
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

QString formatFloat(double v)
{
    if (std::isnan(v))
        return QStringLiteral("NAN");
    if (std::isinf(v))
        return v > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    if (v == 0)
        return QStringLiteral("0");
    QString s = QString::number(v, 'g', 15);
    const int e = s.indexOf(u'e');
    if (e >= 0) {
        // Delphi style exponent: 1E20, 1.5E-7
        QString mant = s.left(e);
        QString exp = s.mid(e + 1);
        bool neg = exp.startsWith(u'-');
        exp.remove(0, (exp.startsWith(u'-') || exp.startsWith(u'+')) ? 1 : 0);
        while (exp.size() > 1 && exp.startsWith(u'0'))
            exp.remove(0, 1);
        s = mant + u'E' + (neg ? QStringLiteral("-") : QString()) + exp;
    }
    return s;
}

static QDateTime toQDateTime(double dt)
{
    if (!std::isfinite(dt) || std::fabs(dt) > 3000000.0) // beyond the years 1..9999
        scriptError(QStringLiteral("Invalid date"), "EConvertError");
    const double days = std::floor(dt);
    double frac = std::fabs(dt - days);
    qint64 ms = qint64(std::llround(frac * 86400000.0));
    QDate d = kEpoch.addDays(qint64(days));
    if (ms >= 86400000) {
        ms -= 86400000;
        d = d.addDays(1);
    }
    return QDateTime(d, QTime::fromMSecsSinceStartOfDay(int(ms)));
}

void decodeDate(double dt, int &y, int &m, int &d)
{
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
    const QDate date(y, m, d);
    if (!date.isValid())
        scriptError(QStringLiteral("Invalid argument to date encode"), "EConvertError");
    return double(kEpoch.daysTo(date));
}

double encodeTime(int h, int mi, int s, int ms)
{
    if (h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59 || ms < 0 || ms > 999)
        scriptError(QStringLiteral("Invalid argument to time encode"), "EConvertError");
    return (h * 3600000.0 + mi * 60000.0 + s * 1000.0 + ms) / 86400000.0;
}

double nowDateTime()
{
    const QDateTime now = QDateTime::currentDateTime();
    return double(kEpoch.daysTo(now.date())) + now.time().msecsSinceStartOfDay() / 86400000.0;
}

QString formatDateTimeDefault(double dt)
{
    const double days = std::floor(dt);
    const bool hasTime = dt != days;
    if (days == 0 && hasTime)
        return formatDateTime(QStringLiteral("hh:nn:ss"), dt);
    if (!hasTime)
        return formatDateTime(QStringLiteral("yyyy.mm.dd"), dt);
    return formatDateTime(QStringLiteral("yyyy.mm.dd hh:nn:ss"), dt);
}

QString formatDateTime(const QString &fmt, double dt)
{
    const QDateTime qdt = toQDateTime(dt);
    const QDate d = qdt.date();
    const QTime t = qdt.time();
    QString out;
    const int n = fmt.size();
    bool lastWasHour = false;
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
            } else if (k == 3) {
                out += QLatin1String(kShortMonths[d.month() - 1]);
            } else {
                out += QLatin1String(kLongMonths[d.month() - 1]);
            }
            i += k;
            lastWasHour = false;
            continue;
        } else if (lc == u'd') {
            const int k = count(i, u'd');
            if (k == 1)
                out += QString::number(d.day());
            else if (k == 2)
                out += pad(d.day(), 2);
            else if (k == 3)
                out += QLatin1String(kShortDays[d.dayOfWeek() % 7]);
            else if (k == 4)
                out += QLatin1String(kLongDays[d.dayOfWeek() % 7]);
            else if (k == 5)
                out += formatDateTime(QStringLiteral("yyyy.mm.dd"), dt);
            else
                out += formatDateTime(QStringLiteral("dddd, d mmmm yyyy"), dt);
            i += k;
        } else if (lc == u'h') {
            const int k = count(i, u'h');
            out += k == 1 ? QString::number(t.hour()) : pad(t.hour(), 2);
            i += k;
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
            out += formatDateTimeDefault(dt);
            ++i;
        } else if (c == u'/') {
            out += u'.';
            ++i;
        } else {
            out += c;
            ++i;
            if (c == u':' || c == u' ')
                continue; // "hh:mm" still means minutes
        }
        lastWasHour = false;
    }
    return out;
}

bool parseDateTime(const QString &text, double &value)
{
    const QString t = text.trimmed();
    static const char *const formats[] = {"yyyy.MM.dd HH:mm:ss", "yyyy.MM.dd H:mm:ss", "yyyy.MM.dd HH:mm",
                                          "yyyy.M.d", "yyyy.MM.dd", "yyyy-MM-dd", "yyyy-MM-dd HH:mm:ss"};
    for (const char *f : formats) {
        const QDateTime q = QDateTime::fromString(t, QLatin1String(f));
        if (q.isValid()) {
            value = double(kEpoch.daysTo(q.date())) + q.time().msecsSinceStartOfDay() / 86400000.0;
            return true;
        }
    }
    for (const char *f : {"HH:mm:ss", "H:mm:ss", "HH:mm", "H:mm"}) {
        const QTime q = QTime::fromString(t, QLatin1String(f));
        if (q.isValid()) {
            value = q.msecsSinceStartOfDay() / 86400000.0;
            return true;
        }
    }
    return false;
}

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
                prec = fmt.mid(start, i - start).toInt();
            }
        }
        Q_UNUSED(num);
        if (i >= n || next >= args.size())
            formatError();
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
            if (prec > 0)
                piece = piece.rightJustified(prec, u'0');
            if (v < 0)
                piece.prepend(u'-');
            break;
        }
        case 'x':
            if (a.kind() != ScriptValue::Int)
                formatError();
            piece = QString::number(quint64(a.toInt()), 16).toUpper();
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
            if (type == u'f')
                piece = QString::number(v, 'f', prec < 0 ? 2 : prec);
            else if (type == u'e')
                piece = QString::number(v, 'E', prec < 0 ? 15 - 1 : prec - 1);
            else if (type == u'g')
                piece = prec < 0 ? formatFloat(v) : QString::number(v, 'g', prec);
            else {
                piece = QString::number(std::fabs(v), 'f', prec < 0 ? 2 : prec);
                const int dot = piece.indexOf(u'.');
                int intEnd = dot < 0 ? piece.size() : dot;
                for (int k = intEnd - 3; k > 0; k -= 3)
                    piece.insert(k, u' ');
                if (v < 0)
                    piece.prepend(u'-');
                if (type == u'm')
                    piece += QStringLiteral(" z\u0142");
            }
            break;
        }
        case 's':
            if (a.kind() == ScriptValue::Object || a.kind() == ScriptValue::Array)
                formatError();
            piece = a.toString();
            if (prec >= 0)
                piece.truncate(prec);
            break;
        case 'p':
            piece = QString::number(quint64(a.toInt()), 16).toUpper().rightJustified(8, u'0');
            break;
        default:
            formatError();
        }
        if (width > piece.size())
            piece = left ? piece.leftJustified(width) : piece.rightJustified(width);
        out += piece;
    }
    return out;
}

} // namespace zolvi
