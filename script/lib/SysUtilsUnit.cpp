/*
 * Implements routines of SysUtils, StrUtils and DateUtils as registration tables, and registers
 * TSearchRec as a script class. A folder search keeps its state in a TSearchRec held by the script
 * variable. findFirst splits the path into folder and mask and lists the matching entries into
 * pending. takeNext, used by FindFirst and FindNext, pops entries until one passes ExcludeAttr,
 * and FindClose drops what is left. Date values are doubles counting days from kEpoch with the
 * time of day as the fraction. File dates are the packed integers built by fileDateOf and read
 * back by fileDateToDateTime.
 */
#include "script/lib/SysUtilsUnit.h"

#include "script/lib/MemberTable.h"
#include "script/ScriptErrors.h"
#include "script/ScriptFormat.h"
#include "script/SystemRoutines.h"
#include "platform/files/PathLayer.h"

#include <QDateTime>
#include <QDir>
#include <QTimeZone>

#include <algorithm>
#include <cmath>

namespace zolvi {

namespace {

constexpr int I = stInteger, T = stText, B = stBoolean, D = stDouble, Dt = stDate, V = stVar;
// Day 0 of date values: 1899-12-31 at noon is 1.5.
const QDate kEpoch(1899, 12, 30);

// Results of FindFirst and FindNext as the system gives them.
constexpr int kFound = 0, kFileNotFound = 2, kPathNotFound = 3, kNoMoreFiles = 18;

double dateTimeValue(const QDateTime &local)
{
    // For example, 1900-01-01 at 06:00 gives 2 + 0.25 = 2.25.
    return double(kEpoch.daysTo(local.date())) + local.time().msecsSinceStartOfDay() / 86400000.0;
}

int attributesOf(const QFileInfo &fi)
{
    // A folder that is not writable and has a hidden name gets faDirectory | faHidden | faReadOnly
    // = 19. faSysFile and faVolumeID are never set here.
    int attr = fi.isDir() ? faDirectory : faArchive;
    if (isHiddenName(fi.fileName()))
        attr |= faHidden;
    if (!fi.isWritable())
        attr |= faReadOnly;
    return attr;
}

bool isSeparator(QChar c) { return c == u'\\' || c == u'/'; }

// Moves the next entry of the search into its fields; false when none is left.
bool takeNext(TSearchRec &rec)
{
    while (!rec.pending.isEmpty()) {
        const QFileInfo fi = rec.pending.takeFirst();
        const int attr = attributesOf(fi);
        // An entry with any excluded bit is dropped for good, not kept for later calls.
        if (attr & rec.ExcludeAttr)
            continue;
        rec.Name = fi.fileName();
        // Time goes through fileDateOf, so it is 0 for a change outside 1980 to 2107.
        rec.Size = fi.isDir() ? 0 : fi.size();
        rec.Attr = attr;
        rec.Time = fileDateOf(fi.lastModified());
        return true;
    }
    return false;
}

TSearchRec &searchOf(const ScriptValue &v)
{
    TSearchRec *rec = v.toObject<TSearchRec>();
    if (!rec)
        ScriptArgs::throwNil();
    return *rec;
}

void findFirst(ScriptValue &result, ScriptArgs &a)
{
    const QString path = textArg(a, 0);
    int sep = -1;
    // Scans from the end and stops at the last separator, either kind.
    for (int i = int(path.size()) - 1; i >= 0 && sep < 0; --i)
        if (isSeparator(path[i]))
            sep = i;
    // "C:\a\*.txt" gives folder "C:\a" and mask "*.txt"; "\x" keeps the root "\" as its folder; a
    // path with no separator searches ".".
    const QString dir = sep < 0 ? QStringLiteral(".") : (sep == 0 ? path.left(1) : path.left(sep));
    const QString mask = path.mid(sep + 1);
    // A record already held by the variable is reused; otherwise a new one is made and owned by
    // the variable. Either way it is reset, so an unfinished search is dropped.
    TSearchRec *rec = a[2].handle() && a[2].handle()->pointer() ? a[2].toObject<TSearchRec>() : nullptr;
    if (!rec) {
        auto owned = std::make_unique<TSearchRec>();
        rec = owned.get();
        a[2] = ScriptValue::fromOwned(std::move(owned));
    }
    *rec = TSearchRec();
    // Of the four special bits, those not asked for are excluded: faAnyFile excludes none, while 0
    // excludes 30, leaving plain files only. faReadOnly and faArchive are never excluded.
    rec->ExcludeAttr = ~intArg(a, 1) & (faHidden | faSysFile | faVolumeID | faDirectory);
    if (!directoryExists(dir)) {
        result = kPathNotFound;
        return;
    }
    rec->pending = listEntries(dir, ListFileEntries | ListDirs | ListHidden, mask);
    // kFileNotFound also covers a folder whose entries were all excluded.
    result = takeNext(*rec) ? kFound : kFileNotFound;
}

const ScriptMemberRow kSearchRecMembers[] = {
    {"Name", false, 0, {0}, T, [](ScriptValue &v, ScriptArgs &a) { v = a.object<TSearchRec>()->Name; }},
    {"Size", false, 0, {0}, I, [](ScriptValue &v, ScriptArgs &a) { v = a.object<TSearchRec>()->Size; }},
    {"Attr", false, 0, {0}, I, [](ScriptValue &v, ScriptArgs &a) { v = a.object<TSearchRec>()->Attr; }},
    {"Time", false, 0, {0}, I, [](ScriptValue &v, ScriptArgs &a) { v = a.object<TSearchRec>()->Time; }},
    {"ExcludeAttr", false, 0, {0}, I, [](ScriptValue &v, ScriptArgs &a) { v = a.object<TSearchRec>()->ExcludeAttr; }},
};

QString reversed(const QString &s)
{
    QString r = s;
    std::reverse(r.begin(), r.end());
    return r;
}

// The text to look for is the first argument here, but the second argument in containsText.
bool startsWith(ScriptArgs &a, Qt::CaseSensitivity cs) { return textArg(a, 1).startsWith(textArg(a, 0), cs); }
bool endsWith(ScriptArgs &a, Qt::CaseSensitivity cs) { return textArg(a, 1).endsWith(textArg(a, 0), cs); }
bool containsText(ScriptArgs &a, Qt::CaseSensitivity cs) { return textArg(a, 0).contains(textArg(a, 1), cs); }
QString replaced(ScriptArgs &a, Qt::CaseSensitivity cs)
{
    QString s = textArg(a, 0);
    const QString from = textArg(a, 1);
    // An empty search text returns the text unchanged.
    return from.isEmpty() ? s : s.replace(from, textArg(a, 2), cs);
}

int daysInMonth(int year, int month) { return QDate(year, month, 1).daysInMonth(); }

// The date moved by whole months, the day kept where the month has it, the time kept.
double incMonth(double dt, qint64 months)
{
    int y, m, d;
    decodeDate(dt, y, m, d);
    // Months are counted from year 0. 2024-01-31 plus one month gives February, and the day is cut
    // to 29. Minus one month from January 2024 gives December 2023.
    const qint64 total = qint64(y) * 12 + (m - 1) + months;
    y = int(total / 12);
    m = int(total % 12) + 1;
    d = std::min(d, daysInMonth(y, m));
    // The time is kept as a positive fraction and put on the side of the day's sign, so day -1
    // with time 0.25 gives -1.25.
    const double time = std::fabs(dt - std::trunc(dt));
    const double day = encodeDate(y, m, d);
    return day + (day < 0 ? -time : time);
}

double dateArg(ScriptArgs &a, int i) { return a[i].toDouble(); }
int datePart(ScriptArgs &a, int part)
{
    int y, m, d;
    decodeDate(dateArg(a, 0), y, m, d);
    // part 0 gives the year, 1 the month and 2 the day; timePart likewise gives hours, minutes and
    // seconds, dropping milliseconds.
    return part == 0 ? y : part == 1 ? m : d;
}
int timePart(ScriptArgs &a, int part)
{
    int h, mi, s, ms;
    decodeTime(dateArg(a, 0), h, mi, s, ms);
    return part == 0 ? h : part == 1 ? mi : s;
}

constexpr double kMsPerDay = 86400000.0;

const ScriptFunctionRow kSysUtils[] = {
    {"FindFirst", 3, {T, I, V}, I, findFirst},
    {"FindNext", 1, {V}, I, [](ScriptValue &v, ScriptArgs &a) { v = takeNext(searchOf(a[0])) ? kFound : kNoMoreFiles; }},
    {"FindClose", 1, {V}, 0, [](ScriptValue &, ScriptArgs &a) {
         // A variable without a record is ignored. Only the pending entries go; the last entry's
         // fields stay readable.
         if (TSearchRec *rec = a[0].toObject<TSearchRec>())
             rec->pending.clear();
     }},
    {"faReadOnly", 0, {0}, I, [](ScriptValue &v, ScriptArgs &) { v = int(faReadOnly); }},
    {"faHidden", 0, {0}, I, [](ScriptValue &v, ScriptArgs &) { v = int(faHidden); }},
    {"faSysFile", 0, {0}, I, [](ScriptValue &v, ScriptArgs &) { v = int(faSysFile); }},
    {"faVolumeID", 0, {0}, I, [](ScriptValue &v, ScriptArgs &) { v = int(faVolumeID); }},
    {"faDirectory", 0, {0}, I, [](ScriptValue &v, ScriptArgs &) { v = int(faDirectory); }},
    {"faArchive", 0, {0}, I, [](ScriptValue &v, ScriptArgs &) { v = int(faArchive); }},
    {"faAnyFile", 0, {0}, I, [](ScriptValue &v, ScriptArgs &) { v = int(faAnyFile); }},
    {"FileAge", 1, {T}, I, [](ScriptValue &v, ScriptArgs &a) {
         const QString path = textArg(a, 0);
         // -1 when the file is missing.
         v = fileExists(path) ? fileDateOf(QFileInfo(nativePath(path)).lastModified()) : -1;
     }},
    {"FileDateToDateTime", 1, {I}, Dt, [](ScriptValue &v, ScriptArgs &a) { v = ScriptValue::date(fileDateToDateTime(intArg(a, 0))); }},
    {"DateTimeToFileDate", 1, {Dt}, I, [](ScriptValue &v, ScriptArgs &a) {
         int y, m, d, h, mi, s, ms;
         decodeDate(dateArg(a, 0), y, m, d);
         decodeTime(dateArg(a, 0), h, mi, s, ms);
         // Milliseconds are dropped here and odd seconds in fileDateOf. Years outside 1980 to 2107
         // give 0.
         v = fileDateOf(QDateTime(QDate(y, m, d), QTime(h, mi, s)));
     }},
    {"RemoveDir", 1, {T}, B, [](ScriptValue &v, ScriptArgs &a) {
         const QString path = textArg(a, 0);
         // False when the folder is missing or QDir::rmdir fails, as it does for a folder that is
         // not empty.
         v = directoryExists(path) && QDir().rmdir(nativePath(path));
     }},
    {"ExpandFileName", 1, {T}, T, [](ScriptValue &v, ScriptArgs &a) {
         const QString path = textArg(a, 0);
         // Empty input stays empty instead of naming the current folder; cleanPath removes "." and
         // ".." parts.
         v = path.isEmpty() ? QString() : QDir::cleanPath(QFileInfo(nativePath(path)).absoluteFilePath());
     }},
    {"GetEnvironmentVariable", 1, {T}, T, [](ScriptValue &v, ScriptArgs &a) {
         v = qEnvironmentVariable(textArg(a, 0).toLocal8Bit().constData());
     }},
    {"TryStrToInt", 2, {T, I + V}, B, [](ScriptValue &v, ScriptArgs &a) {
         qint64 n = 0;
         const bool ok = textToInteger(textArg(a, 0), false, n);
         // The var parameter is written only on success; otherwise it keeps its old value.
         if (ok)
             a[1] = n;
         v = ok;
     }},
    {"TryStrToFloat", 2, {T, D + V}, B, [](ScriptValue &v, ScriptArgs &a) {
         double d = 0;
         const bool ok = strToFloat(textArg(a, 0), d);
         if (ok)
             a[1] = d;
         v = ok;
     }},
    {"IncMonth", -1, {Dt, I}, Dt, [](ScriptValue &v, ScriptArgs &a) {
         checkArgCount(a, 1, 2);
         // The month count defaults to 1.
         v = ScriptValue::date(incMonth(dateArg(a, 0), a.count() > 1 ? a[1].toInt() : 1));
     }},
    {"IsLeapYear", 1, {I}, B, [](ScriptValue &v, ScriptArgs &a) { v = QDate::isLeapYear(intArg(a, 0)); }},
    {"FileGetAttr", 1, {T}, I, [](ScriptValue &v, ScriptArgs &a) {
         const QString path = textArg(a, 0);
         // -1 when nothing exists at the path.
         v = pathExists(path) ? attributesOf(QFileInfo(nativePath(path))) : -1;
     }},
    {"SetCurrentDir", 1, {T}, B, [](ScriptValue &v, ScriptArgs &a) {
         const QString path = textArg(a, 0);
         v = directoryExists(path) && QDir::setCurrent(nativePath(path));
     }},
    // "C:" of "C:\a\b", "\\server\share" of a network path, nothing otherwise.
    {"ExtractFileDrive", 1, {T}, T, [](ScriptValue &v, ScriptArgs &a) {
         const QString path = textArg(a, 0);
         if (path.size() >= 2 && path[1] == u':') {
             v = path.left(2);
         } else if (path.size() >= 2 && isSeparator(path[0]) && isSeparator(path[1])) {
             qsizetype end = 2, parts = 0;
             // ++parts runs only at a separator: "\\srv\share\dir" passes the separator after
             // "srv" (parts 1) and stops at the one after "share", giving "\\srv\share".
             while (end < path.size() && (!isSeparator(path[end]) || ++parts < 2))
                 ++end;
             v = path.left(end);
         } else {
             v = QString();
         }
     }},
    {"PathDelim", 0, {0}, T, [](ScriptValue &v, ScriptArgs &) { v = QStringLiteral("\\"); }},
};

const ScriptFunctionRow kStrUtils[] = {
    {"LeftStr", 2, {T, I}, T, [](ScriptValue &v, ScriptArgs &a) { v = textArg(a, 0).left(std::max(0, intArg(a, 1))); }},
    {"RightStr", 2, {T, I}, T, [](ScriptValue &v, ScriptArgs &a) { v = textArg(a, 0).right(std::max(0, intArg(a, 1))); }},
    {"MidStr", 3, {T, I, I}, T, [](ScriptValue &v, ScriptArgs &a) {
         const QString s = textArg(a, 0);
         // Positions start at 1, and a start below 1 counts as 1: MidStr of "abcdef" from 0 for 2
         // gives "ab".
         const int from = std::max(1, intArg(a, 1)), n = intArg(a, 2);
         v = n <= 0 || from > s.size() ? QString() : s.mid(from - 1, n);
     }},
    {"ReverseString", 1, {T}, T, [](ScriptValue &v, ScriptArgs &a) { v = reversed(textArg(a, 0)); }},
    {"DupeString", 2, {T, I}, T, [](ScriptValue &v, ScriptArgs &a) {
         const QString s = textArg(a, 0);
         const qint64 n = a[1].toInt();
         // Results longer than 10,000,000 characters raise ERangeError before anything is built.
         if (n > 0 && s.size() * n > 10000000)
             scriptError(QStringLiteral("Range check error"), "ERangeError");
         v = n <= 0 ? QString() : s.repeated(qsizetype(n));
     }},
    {"AnsiStartsStr", 2, {T, T}, B, [](ScriptValue &v, ScriptArgs &a) { v = startsWith(a, Qt::CaseSensitive); }},
    {"AnsiStartsText", 2, {T, T}, B, [](ScriptValue &v, ScriptArgs &a) { v = startsWith(a, Qt::CaseInsensitive); }},
    {"AnsiEndsStr", 2, {T, T}, B, [](ScriptValue &v, ScriptArgs &a) { v = endsWith(a, Qt::CaseSensitive); }},
    {"AnsiEndsText", 2, {T, T}, B, [](ScriptValue &v, ScriptArgs &a) { v = endsWith(a, Qt::CaseInsensitive); }},
    {"AnsiContainsStr", 2, {T, T}, B, [](ScriptValue &v, ScriptArgs &a) { v = containsText(a, Qt::CaseSensitive); }},
    {"AnsiContainsText", 2, {T, T}, B, [](ScriptValue &v, ScriptArgs &a) { v = containsText(a, Qt::CaseInsensitive); }},
    {"AnsiReplaceStr", 3, {T, T, T}, T, [](ScriptValue &v, ScriptArgs &a) { v = replaced(a, Qt::CaseSensitive); }},
    {"AnsiReplaceText", 3, {T, T, T}, T, [](ScriptValue &v, ScriptArgs &a) { v = replaced(a, Qt::CaseInsensitive); }},
    {"IfThen", -1, {B, T, T}, T, [](ScriptValue &v, ScriptArgs &a) {
         checkArgCount(a, 2, 3);
         // Without a third argument a false condition gives empty text.
         v = a[0].toBool() ? a[1] : (a.count() > 2 ? a[2] : ScriptValue(QString()));
     }},
};

const ScriptFunctionRow kDateUtils[] = {
    {"IncDay", -1, {Dt, I}, Dt, [](ScriptValue &v, ScriptArgs &a) {
         checkArgCount(a, 1, 2);
         v = ScriptValue::date(dateArg(a, 0) + double(a.count() > 1 ? a[1].toInt() : 1));
     }},
    {"IncYear", -1, {Dt, I}, Dt, [](ScriptValue &v, ScriptArgs &a) {
         checkArgCount(a, 1, 2);
         // Counted as 12 months, so February 29 moves to February 28 in a year that is not a leap
         // year.
         v = ScriptValue::date(incMonth(dateArg(a, 0), 12 * (a.count() > 1 ? a[1].toInt() : 1)));
     }},
    {"IncHour", -1, {Dt, I}, Dt, [](ScriptValue &v, ScriptArgs &a) {
         checkArgCount(a, 1, 2);
         // Hours and minutes are added as fractions of a day.
         v = ScriptValue::date(dateArg(a, 0) + double(a.count() > 1 ? a[1].toInt() : 1) / 24.0);
     }},
    {"IncMinute", -1, {Dt, I}, Dt, [](ScriptValue &v, ScriptArgs &a) {
         checkArgCount(a, 1, 2);
         v = ScriptValue::date(dateArg(a, 0) + double(a.count() > 1 ? a[1].toInt() : 1) / 1440.0);
     }},
    // Whole days between two moments, a part day not counted.
    {"DaysBetween", 2, {Dt, Dt}, I, [](ScriptValue &v, ScriptArgs &a) {
         // The difference is absolute, so the order of the arguments does not matter. Half a
         // millisecond is added before truncating, so a difference of whole days stored a hair
         // short is not cut to the day before.
         v = qint64(std::trunc(std::fabs(dateArg(a, 0) - dateArg(a, 1)) + 0.5 / kMsPerDay));
     }},
    {"YearOf", 1, {Dt}, I, [](ScriptValue &v, ScriptArgs &a) { v = datePart(a, 0); }},
    {"MonthOf", 1, {Dt}, I, [](ScriptValue &v, ScriptArgs &a) { v = datePart(a, 1); }},
    {"DayOf", 1, {Dt}, I, [](ScriptValue &v, ScriptArgs &a) { v = datePart(a, 2); }},
    {"HourOf", 1, {Dt}, I, [](ScriptValue &v, ScriptArgs &a) { v = timePart(a, 0); }},
    {"MinuteOf", 1, {Dt}, I, [](ScriptValue &v, ScriptArgs &a) { v = timePart(a, 1); }},
    {"SecondOf", 1, {Dt}, I, [](ScriptValue &v, ScriptArgs &a) { v = timePart(a, 2); }},
    // 1 = Monday ... 7 = Sunday.
    {"DayOfTheWeek", 1, {Dt}, I, [](ScriptValue &v, ScriptArgs &a) {
         const qint64 d = qint64(std::floor(dateArg(a, 0)));
         // Day 0 is a Saturday: (0 + 5) % 7 + 1 = 6. The second % 7 and floor keep days before
         // kEpoch in range.
         v = qint64(((d + 5) % 7 + 7) % 7 + 1);
     }},
    {"DaysInAMonth", 2, {I, I}, I, [](ScriptValue &v, ScriptArgs &a) {
         const int m = intArg(a, 1);
         // The month is checked before daysInMonth builds a QDate from it.
         if (m < 1 || m > 12)
             scriptError(QStringLiteral("Invalid argument to date encode"), "EConvertError");
         v = daysInMonth(intArg(a, 0), m);
     }},
    {"EncodeDateTime", 7, {I, I, I, I, I, I, I}, Dt, [](ScriptValue &v, ScriptArgs &a) {
         v = ScriptValue::date(encodeDate(intArg(a, 0), intArg(a, 1), intArg(a, 2))
                               + encodeTime(intArg(a, 3), intArg(a, 4), intArg(a, 5), intArg(a, 6)));
     }},
};

} // namespace

int fileDateOf(const QDateTime &local)
{
    const QDate d = local.date();
    const QTime t = local.time();
    if (d.year() < 1980 || d.year() > 2107)
        return 0;
    // Bits from 25 hold the years since 1980, 21 to 24 the month, 16 to 20 the day, 11 to 15 the
    // hour, 5 to 10 the minute, and 0 to 4 the seconds halved. For example, 1980-01-01 00:00:00
    // gives 2162688.
    return ((d.year() - 1980) << 25) | (d.month() << 21) | (d.day() << 16) | (t.hour() << 11)
           | (t.minute() << 5) | (t.second() / 2);
}

double fileDateToDateTime(int fileDate)
{
    // Unsigned, so the top field shifts without the sign; the value 0 decodes to month 0, an
    // invalid date, and raises EConvertError.
    const unsigned f = unsigned(fileDate);
    const QDate d(int(f >> 25) + 1980, int((f >> 21) & 15), int((f >> 16) & 31));
    const QTime t(int((f >> 11) & 31), int((f >> 5) & 63), int((f & 31) * 2));
    if (!d.isValid() || !t.isValid())
        scriptError(QStringLiteral("Invalid argument to date encode"), "EConvertError");
    return dateTimeValue(QDateTime(d, t));
}

void RegisterSysUtilsUnit(HostRegistry &adapter)
{
    // TSearchRec and the SysUtils routines share the unit SysUtils; the other two tables go under
    // their own units.
    RegisterMemberTable(adapter, QStringLiteral("SysUtils"), ClassRef::of<TSearchRec>(), QStringLiteral("TSearchRec"),
                        kSearchRecMembers);
    RegisterFunctionTable(adapter, QStringLiteral("SysUtils"), kSysUtils);
    RegisterFunctionTable(adapter, QStringLiteral("StrUtils"), kStrUtils);
    RegisterFunctionTable(adapter, QStringLiteral("DateUtils"), kDateUtils);
}

} // namespace zolvi
