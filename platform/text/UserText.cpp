/*
 * Turns the system's English file-failure messages into Polish sentences and shows paths in native
 * form. userText runs each Frame's pattern over the message in table order and replaces every
 * match with the sentence polishSentence builds. A reason inside such a sentence goes through
 * polishReason, which looks the English text up in englishReasons to reach an errno and then that
 * errno's Polish entry in kReasons. failureReason prefers a file device's own recognised error
 * text, then a given errno, then the device's error kind. A last pass, nativeSeparatorsInPaths,
 * rewrites separators in the whole result while keeping the \xHH escapes that legibleBytes writes.
 */
#include "platform/text/UserText.h"

#include <QDir>
#include <QFileDevice>
#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstring>
#include <locale.h>

namespace zolvi {

namespace {

// Polish reasons keyed by errno. failureReason takes the first entry with a matching value, and
// englishReasons builds its reverse lookup from the same entries, so an errno added here becomes
// both writable and recognisable.
const struct
{
    int err;
    const char *reason;
} kReasons[] = {
    {ENOSPC, "brak miejsca na dysku"},
    {EDQUOT, "przekroczony przydział miejsca na dysku"},
    {EACCES, "brak uprawnień"},
    {EPERM, "brak uprawnień"},
    {EROFS, "system plików jest tylko do odczytu"},
    {ENOENT, "plik lub katalog nie istnieje"},
    {ENOTDIR, "część ścieżki nie jest katalogiem"},
    {EISDIR, "to jest katalog"},
    {EEXIST, "plik już istnieje"},
    {ENAMETOOLONG, "nazwa jest za długa"},
    {EMFILE, "za dużo otwartych plików"},
    {ENFILE, "za dużo otwartych plików"},
    {EIO, "błąd odczytu lub zapisu urządzenia"},
    {EFBIG, "plik jest za duży"},
    {ELOOP, "za dużo dowiązań symbolicznych w ścieżce"},
    {EBUSY, "plik jest zajęty"},
    {ETXTBSY, "plik jest używany"},
    {ENOTEMPTY, "katalog nie jest pusty"},
    {EXDEV, "nie można przenieść pliku na inny dysk"},
    {ENOMEM, "brak pamięci"},
    {EINVAL, "niepoprawna nazwa lub operacja"},
};

// The English texts of the same errors (the C library's and Qt's), for reasons already written.
const QHash<QString, int> &englishReasons()
{
    // Built once, on first use, as a function-local static. Its keys are case-folded texts, so
    // every lookup must case-fold too, as reasonError does.
    static const QHash<QString, int> table = [] {
        QHash<QString, int> t;
        // The C locale gives the English wording whatever the process locale is. If newlocale
        // fails, only the current-locale texts and the literal entries below are registered.
        const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(0));
        for (const auto &r : kReasons) {
            if (c)
                t.insert(QString::fromLocal8Bit(strerror_l(r.err, c)).toCaseFolded(), r.err);
            // Qt words the reasons of its file devices in the user's language.
            t.insert(QString::fromLocal8Bit(strerror(r.err)).toCaseFolded(), r.err);
        }
        // The locale is freed only when it was created; the texts already inserted were converted
        // to QString, so they do not depend on it.
        if (c)
            freelocale(c);
        // Fixed English texts, already case-folded, so these common reasons are recognised
        // whatever strerror produced. QHash::insert replaces an existing key, so for these four
        // texts these values win over the loop's.
        t.insert(QStringLiteral("no space left on device"), ENOSPC);
        t.insert(QStringLiteral("permission denied"), EACCES);
        t.insert(QStringLiteral("no such file or directory"), ENOENT);
        t.insert(QStringLiteral("too many open files"), EMFILE);
        return t;
    }();
    return table;
}

// The errno value a reason's text names; 0 when it names none of the table's.
int reasonError(const QString &reason)
{
    // Trailing spaces and full stops are dropped first, so "Permission denied." and " permission
    // denied " find the same key. Empty or unknown text yields 0.
    QString r = reason.trimmed();
    while (r.endsWith(QLatin1Char('.')))
        r.chop(1);
    return englishReasons().value(r.toCaseFolded(), 0);
}

// One English message shape and its Polish sentence. With reason set, group 2 is appended as a
// reason; otherwise group 2 fills %2 as a path. The empty "()" groups give every pattern a group 2
// to read.
struct Frame
{
    QRegularExpression pattern; // group 1: a path (or a number); group 2: the reason or a second path
    const char *polish;         // %1: the path; the reason follows after ": " when there is one
    bool reason;
    // False only for the list-index frame, whose group 1 is a number and must not go through
    // shownPath.
    bool firstIsPath = true;
};

const QList<Frame> &frames()
{
    static const QList<Frame> list = [] {
        const auto re = [](const char *p) { return QRegularExpression(QString::fromUtf8(p)); };
        return QList<Frame>{
            {re("Cannot open file \"([^\"]*)\"\\.? ?([^\\n]*)"), "Nie mogę otworzyć pliku „%1”", true},
            {re("Cannot read file \"([^\"]*)\"\\.? ?([^\\n]*)"), "Nie mogę odczytać pliku „%1”", true},
            {re("Cannot create file \"([^\"]*)\"\\.? ?([^\\n]*)"), "Nie mogę utworzyć pliku „%1”", true},
            {re("Cannot write file \"([^\"]*)\"\\.? ?([^\\n]*)"), "Nie mogę zapisać pliku „%1”", true},
            {re("Cannot delete file \"([^\"]*)\"\\.?()"), "Nie mogę usunąć pliku „%1”", false},
            {re("Cannot create folder \"([^\"]*)\":? ?([^\\n]*)"), "Nie mogę utworzyć katalogu „%1”", true},
            {re("Cannot rename \"([^\"]*)\" to \"([^\"]*)\""), "Nie mogę zmienić nazwy „%1” na „%2”", false},
            {re("Unable to write to ([^\\n]*)()"), "Nie mogę zapisać pliku „%1”", false},
            {re("List index out of bounds \\((-?\\d+)\\)()"), "Na liście nie ma pozycji o numerze %1", false, false},
        };
    }();
    return list;
}

// Example: "Cannot open file \"/tmp/a\". Permission denied" gives group 1 "/tmp/a" and group 2
// "Permission denied", so the sentence gets the shown path, then ": " and the Polish EACCES
// reason, then a full stop.
QString polishSentence(const Frame &f, const QRegularExpressionMatch &m)
{
    QString text = QString::fromUtf8(f.polish);
    text.replace(QLatin1String("%1"), f.firstIsPath ? shownPath(m.captured(1)) : m.captured(1));
    if (!f.reason)
        text.replace(QLatin1String("%2"), shownPath(m.captured(2)));
    else if (!m.captured(2).trimmed().isEmpty())
        text += QStringLiteral(": ") + polishReason(m.captured(2));
    // polishReason strips a reason's own trailing full stops, so a sentence with a reason ends in
    // exactly one.
    return text + QLatin1Char('.');
}

// A path shown natively, except for the stray bytes of a name written "\xHH" (legibleBytes): their
// backslash is part of the name as the user reads it, not a separator.
QString shownPathKeepingEscapes(const QString &path)
{
    // Matches only uppercase hex, as legibleBytes writes it; a lower-case "\xff" is ordinary text,
    // and its backslash becomes a separator.
    static const QRegularExpression escape(QStringLiteral("\\\\x[0-9A-F]{2}"));
    QString out;
    qsizetype from = 0;
    // Text between escapes goes through shownPath and each escape is copied as it is; on Unix
    // "/d\sub\xC3x" becomes "/d/sub" + "\xC3" + "x".
    for (QRegularExpressionMatchIterator it = escape.globalMatch(path); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += shownPath(path.mid(from, m.capturedStart() - from)) + m.captured();
        from = m.capturedEnd();
    }
    return out + shownPath(path.mid(from));
}

// Backslashes of absolute paths and of paths in the program's folder ("/…" or "$Name…" after a space,
// quote, colon or the line's start, up to the next quote or the line's end) become "/".
QString nativeSeparatorsInPaths(const QString &text)
{
    // Group 1 is the character before the path, or nothing at a line's start. Group 2 starts with
    // "/" or "$" and a word character and runs, spaces included, to the next straight or closing
    // quote or the line's end.
    static const QRegularExpression path(QStringLiteral("(^|[\\s\"'„:(])((?:/|\\$\\w)[^\"”\\n]*)"),
                                         QRegularExpression::MultilineOption);
    QString out = text;
    QRegularExpressionMatchIterator it = path.globalMatch(text);
    QList<QRegularExpressionMatch> matches;
    while (it.hasNext())
        matches.append(it.next());
    // Matches are replaced from the last one back, so the offsets of earlier matches, taken from
    // the unchanged text, still point at the right places.
    for (auto m = matches.crbegin(); m != matches.crend(); ++m)
        out.replace(m->capturedStart(2), m->capturedLength(2), shownPathKeepingEscapes(m->captured(2)));
    return out;
}

} // namespace

QString shownPath(const QString &systemPath)
{
    QString path = systemPath;
    // Backslashes become "/" first, then Qt turns every "/" into the platform separator: "a\b/c"
    // gives "a/b/c" on Unix and "a\b\c" on Windows.
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QDir::toNativeSeparators(path);
}

QString quotedPiece(QString text)
{
    // Cut at the first line break or at 60 characters, whichever comes first, then marked with
    // "…". A 100-character line gives 60 characters plus "…", and "ab\ncd" gives "ab…". Trimming
    // first drops leading blank lines.
    constexpr qsizetype kLongest = 60;
    text = text.trimmed();
    const qsizetype lineEnd = text.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
    if (lineEnd >= 0 || text.size() > kLongest)
        text = text.left(std::min(lineEnd >= 0 ? lineEnd : text.size(), kLongest)) + QString::fromUtf8("…");
    return text;
}

QString legibleBytes(QByteArrayView bytes, bool *utf8)
{
    QString shown;
    bool whole = true;
    for (qsizetype i = 0; i < bytes.size();) {
        // The one character that starts here: the shortest piece that decodes back to itself.
        QString character;
        // Tries lengths 1 to 4 and keeps the first that round-trips through UTF-8 unchanged. A
        // lone lead byte or an invalid sequence decodes to a replacement character that re-encodes
        // differently, so it fails the check.
        for (qsizetype n = 1; n <= 4 && i + n <= bytes.size() && character.isEmpty(); ++n) {
            const QByteArrayView piece = bytes.sliced(i, n);
            if (const QString c = QString::fromUtf8(piece); c.toUtf8() == piece)
                character = c;
        }
        // No length decoded, so this single byte is written as "\x" and two uppercase hex digits
        // (a lone 0xE9 becomes "\xE9"), and decoding resumes at the next byte.
        if (character.isEmpty()) {
            character = QStringLiteral("\\x") + QString::number(uchar(bytes[i]), 16).toUpper().rightJustified(2, u'0');
            whole = false;
            i += 1;
        } else {
            // The character round-tripped, so its encoded length equals the piece length the inner
            // loop found.
            i += character.toUtf8().size();
        }
        shown += character;
    }
    // False as soon as one byte needed an escape; an empty input counts as UTF-8.
    if (utf8)
        *utf8 = whole;
    return shown;
}

QString failureReason(int err)
{
    // A known errno gives its table text. A value of 0 means the caller has no errno, and any
    // other unknown value is shown by number.
    for (const auto &r : kReasons)
        if (r.err == err)
            return QString::fromUtf8(r.reason);
    return err == 0 ? QStringLiteral("nieznana przyczyna") : QStringLiteral("błąd systemu nr %1").arg(err);
}

QString failureReason(const QFileDevice &file, int err)
{
    // Only a device error text that reasonError recognises counts as the device's own reason; an
    // unrecognised text falls through to err and then to the error kind.
    const int own = file.error() == QFileDevice::NoError ? 0 : reasonError(file.errorString());
    if (own != 0)
        return failureReason(own);
    if (err != 0)
        return failureReason(err);
    // Neither source named a known errno, so the reason comes from the device's error kind.
    // NoError and the kinds not listed give the unknown-reason text.
    switch (file.error()) {
    case QFileDevice::ResourceError: return QStringLiteral("brak miejsca na dysku lub innych zasobów systemu");
    case QFileDevice::PermissionsError: return failureReason(EACCES);
    case QFileDevice::WriteError: return QStringLiteral("nie udało się zapisać danych");
    case QFileDevice::ReadError: return QStringLiteral("nie udało się odczytać danych");
    case QFileDevice::OpenError: return QStringLiteral("nie udało się otworzyć pliku");
    case QFileDevice::RenameError: return QStringLiteral("nie udało się podmienić pliku");
    default: return failureReason(0);
    }
}

QString polishReason(const QString &reason)
{
    QString r = reason.trimmed();
    while (r.endsWith(QLatin1Char('.')))
        r.chop(1);
    // Empty text and the C library's "Unknown error" both become the Polish unknown-reason text
    // rather than an empty or English reason.
    if (r.isEmpty() || r.compare(QLatin1String("Unknown error"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("nieznana przyczyna");
    const int err = reasonError(r);
    // An unrecognised reason is kept in English, without its trailing spaces and full stops.
    return err == 0 ? r : failureReason(err);
}

QString userText(const QString &message)
{
    QString text = message;
    // After each replacement the search resumes just past the inserted sentence, so the new text
    // is not rescanned by the same pattern, and two "Cannot open file" parts in one message are
    // both rewritten.
    for (const Frame &f : frames()) {
        QRegularExpressionMatch m = f.pattern.match(text);
        while (m.hasMatch()) {
            const QString polish = polishSentence(f, m);
            text.replace(m.capturedStart(0), m.capturedLength(0), polish);
            m = f.pattern.match(text, m.capturedStart(0) + polish.size());
        }
    }
    // Separators are fixed after all frames have run, so paths inside the new sentences, which
    // follow „, are covered too.
    return nativeSeparatorsInPaths(text);
}

} // namespace zolvi
