/*
 * Keeps an INI file as a list of text lines, reloaded when the file's size or modification time
 * differ, and edits those lines so every other line, comment and order survives. Each write
 * reloads, edits m_lines and calls save(), which writes at once or, inside BeginUpdate/EndUpdate,
 * only sets m_dirty for the outermost EndUpdate to write. While dirty, reloading is skipped so the
 * unwritten edits stay the content. Bytes are read as windows-1250 unless they start with a UTF-8
 * byte-order mark, and written as windows-1250 when every character fits, else as UTF-8 with the
 * mark.
 */
#include "platform/files/IniFile.h"

#include "platform/text/Cp1250.h"
#include "platform/errors/Errors.h"
#include "platform/files/PathLayer.h"
#include "platform/text/StringList.h"

#include <QFileInfo>

namespace zolvi {

namespace {

// "[name]" (leading blanks allowed; text after "]" ignored): the name, else a null string.
QString sectionName(const QString &line)
{
    const QString t = line.trimmed();
    if (!t.startsWith(QLatin1Char('[')))
        return QString();
    const int close = t.indexOf(QLatin1Char(']'));
    // For "[ Main ] x", close is 7, mid(1, 6) is " Main ", trimmed to "Main"; "[Main" with no "]"
    // also gives "Main".
    return (close < 0 ? t.mid(1) : t.mid(1, close - 1)).trimmed();
}

bool isSectionLine(const QString &line)
{
    // A line starting with "[" is a header even without "]", so it also ends the section before
    // it.
    return line.trimmed().startsWith(QLatin1Char('['));
}

bool isComment(const QString &line)
{
    return line.trimmed().startsWith(QLatin1Char(';'));
}

// "key=value": the trimmed key, or a null string for a line that holds none.
QString keyOf(const QString &line)
{
    if (isComment(line) || isSectionLine(line))
        return QString();
    // The first "=" splits: "a=b=c" has key "a" and value "b=c".
    const int eq = line.indexOf(QLatin1Char('='));
    if (eq < 0)
        return QString();
    const QString key = line.left(eq).trimmed();
    // A line like "=x" holds no key.
    return key.isEmpty() ? QString() : key;
}

// What a value in double quotes holds besides its text: the line breaks and "&" it was written with.
const std::pair<QLatin1StringView, QLatin1StringView> kQuotedEscapes[] = {
    {QLatin1StringView("&"), QLatin1StringView("&amp;")},
    {QLatin1StringView("\r"), QLatin1StringView("&#13;")},
    {QLatin1StringView("\n"), QLatin1StringView("&#10;")},
};

QString valueOf(const QString &line)
{
    // Trimming comes before the quote check, so blanks outside the quotes go too.
    QString v = line.mid(line.indexOf(QLatin1Char('=')) + 1).trimmed();
    // A value in matching quotes loses them; in double quotes its escapes are decoded.
    if (v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front()) {
        // Single quotes are only removed; escapes are decoded only inside double quotes.
        const bool escaped = v.front() == u'"';
        v = v.mid(1, v.size() - 2);
        if (escaped && v.contains(u'&')) {
            QString out;
            for (qsizetype i = 0; i < v.size(); ++i) {
                bool hit = false;
                for (const auto &[ch, escape] : kQuotedEscapes) {
                    // For "a&#10;b", at i = 1 "&#10;" matches, a line feed is added and i moves on
                    // by 4, so the loop's ++i lands on "b".
                    if (QStringView(v).sliced(i).startsWith(escape)) {
                        out += ch;
                        i += escape.size() - 1;
                        hit = true;
                        break;
                    }
                }
                // An "&" that starts no known escape is kept as written.
                if (!hit)
                    out += v.at(i);
            }
            v = out;
        }
    }
    return v;
}

// A value as written: in double quotes, with "&" and line breaks escaped, when reading it plainly
// would trim it, unquote it or end it at a line break.
QString storedValue(QString value)
{
    // A value that already looks quoted must be quoted again, or reading it back would strip its
    // quotes.
    const bool quoted =
        value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front();
    if (!quoted && value == value.trimmed() && !value.contains(u'\r') && !value.contains(u'\n'))
        return value;
    // "&" comes first in the table, so the "&" of the escapes added after it is not escaped again.
    for (const auto &[ch, escape] : kQuotedEscapes)
        value.replace(ch, escape);
    return QLatin1Char('"') + value + QLatin1Char('"');
}

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QStringList splitLines(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c != u'\r' && c != u'\n')
            continue;
        // A CR, an LF or a CR LF pair each end one line; the pair counts once.
        lines.append(text.mid(start, i - start));
        if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
    // A last line with no break is kept; a trailing break adds no empty line.
    if (start < n)
        lines.append(text.mid(start));
    return lines;
}

} // namespace

int strToIntDef(const QString &text, int def)
{
    // E.g. "-$10": negative, base 16, v = 16, giving -16.
    const QString t = text.trimmed();
    int i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+'))
        negative = t[i++] == u'-';
    int base = 10;
    if (i < t.size() && t[i] == u'$') {
        base = 16;
        ++i;
    } else if (i + 1 < t.size() && t[i] == u'0' && (t[i + 1] == u'x' || t[i + 1] == u'X')) {
        base = 16;
        i += 2;
    }
    if (i >= t.size())
        return def;
    bool ok = false;
    const qulonglong v = t.mid(i).toULongLong(&ok, base);
    // A second sign after the prefix, as in "$-1" or "--5", gives def.
    if (!ok || t.mid(i).startsWith(u'-') || t.mid(i).startsWith(u'+'))
        return def;
    if (base == 16) {
        // Hexadecimal reads the 32 bits as they are ("$FFFFFFFF" is -1).
        if (v > 0xFFFFFFFFull)
            return def;
        // Negation wraps as the 32 bits do: "-$80000000" stays the minimum.
        return int(negative ? 0u - quint32(v) : quint32(v));
    }
    // Decimal range is -2147483648 to 2147483647: "2147483648" gives def, "-2147483648" fits.
    if (negative ? v > 2147483648ull : v > 2147483647ull)
        return def;
    // Negating through qint64 keeps -2147483648 from overflowing int.
    return negative ? int(-qint64(v)) : int(v);
}

IniFile::IniFile(const QString &fileName) : m_fileName(fileName)
{
}

IniFile::~IniFile()
{
    if (!m_dirty)
        return;
    try {
        writeLines();
    } catch (const Error &) {
        // Nowhere to report from a destructor; EndUpdate or UpdateFile would have.
    }
}

void IniFile::EndUpdate()
{
    // An EndUpdate without a matching BeginUpdate does nothing; only the one that brings the count
    // to zero writes.
    if (m_updateCount > 0 && --m_updateCount == 0 && m_dirty)
        writeLines();
}

QByteArray IniFile::EndUpdateAsBytes()
{
    // Reloading first lets a clean object answer with what is on disk; unwritten edits stay, since
    // reload skips while dirty.
    reloadIfChanged();
    const QByteArray content = bytes();
    m_updateCount = 0;
    m_dirty = false;
    // The next access rereads the file, so the edits returned here are not kept in memory.
    m_loaded = false;
    return content;
}

QByteArray IniFile::bytes() const
{
    QString text;
    // Every line gets CR LF, the last one too.
    for (const QString &l : m_lines) {
        text += l;
        text += QLatin1String("\r\n");
    }
    if (Cp1250::canEncode(text))
        return Cp1250::encode(text);
    // The byte-order mark is what reloadIfChanged looks for to read the file back as UTF-8.
    return QByteArrayLiteral("\xEF\xBB\xBF") + text.toUtf8();
}

// The file's native name is looked for again only when it is not there: finding it may list folders,
// and reads come many in a row.
QFileInfo IniFile::nativeInfo() const
{
    QFileInfo fi(m_nativeName);
    // The native name is looked up again only when none is cached or the cached one no longer
    // exists.
    if (m_nativeName.isEmpty() || !fi.exists()) {
        m_nativeName = nativePath(m_fileName);
        fi = QFileInfo(m_nativeName);
    }
    return fi;
}

void IniFile::reloadIfChanged() const
{
    if (m_dirty)
        return; // our own unwritten changes are the content
    const QFileInfo fi = nativeInfo();
    // -1 and a null time stand for a missing file, matching the initial m_size, so a file still
    // missing is not reloaded again.
    const qint64 size = fi.exists() ? fi.size() : -1;
    const QDateTime stamp = fi.exists() ? fi.lastModified() : QDateTime();
    // Only size and modification time are compared: a change that keeps both goes unseen.
    if (m_loaded && size == m_size && stamp == m_stamp)
        return;
    m_lines.clear();
    QByteArray bytes;
    // A failed read leaves no lines, so the file then reads as empty.
    if (size >= 0 && tryReadFile(m_fileName, bytes))
        m_lines = splitLines(bytes.startsWith("\xEF\xBB\xBF") ? QString::fromUtf8(bytes.sliced(3))
                                                             : Cp1250::decode(bytes));
    m_size = size;
    m_stamp = stamp;
    m_loaded = true;
}

void IniFile::save()
{
    if (m_updateCount > 0)
        m_dirty = true;
    else
        writeLines();
}

void IniFile::writeLines()
{
    QString error;
    // One rewrite per key: replaced atomically, not flushed to the disk each time. A failure names
    // the file by its real path, and the reason.
    if (!tryWriteFile(m_fileName, bytes(), &error, false)) {
        // The edits in memory are dropped on failure; the next access rereads the file.
        m_loaded = false; // the file on disk holds the truth
        m_dirty = false;
        throw EIniFileException(error);
    }
    // Size and time are taken after our own write so it is not seen as a change and reread.
    const QFileInfo fi = nativeInfo();
    m_size = fi.size();
    m_stamp = fi.lastModified();
    m_dirty = false;
}

int IniFile::findSection(const QString &section) const
{
    // The first section of a name wins; keys in later sections of the same name are never found by
    // the readers.
    for (int i = 0; i < m_lines.size(); ++i)
        if (isSectionLine(m_lines[i]) && sameName(sectionName(m_lines[i]), section))
            return i;
    return -1;
}

int IniFile::sectionEnd(int headerLine) const
{
    int i = headerLine + 1;
    // A section runs to the next header line or to the end of the file.
    while (i < m_lines.size() && !isSectionLine(m_lines[i]))
        ++i;
    return i;
}

int IniFile::findKey(int headerLine, const QString &ident) const
{
    const int end = sectionEnd(headerLine);
    for (int i = headerLine + 1; i < end; ++i) {
        const QString key = keyOf(m_lines[i]);
        if (!key.isNull() && sameName(key, ident))
            return i;
    }
    return -1;
}

QString IniFile::ReadString(const QString &section, const QString &ident, const QString &def) const
{
    reloadIfChanged();
    const int s = findSection(section);
    const int k = s < 0 ? -1 : findKey(s, ident);
    return k < 0 ? def : valueOf(m_lines[k]);
}

int IniFile::ReadInteger(const QString &section, const QString &ident, int def) const
{
    const QString v = ReadString(section, ident, QString());
    // An empty value gives def, as does one strToIntDef rejects.
    return v.isEmpty() ? def : strToIntDef(v, def);
}

bool IniFile::ReadBool(const QString &section, const QString &ident, bool def) const
{
    // def travels as 1 or 0, so a value that is no integer falls back to it; any other integer is
    // true.
    return ReadInteger(section, ident, def ? 1 : 0) != 0;
}

void IniFile::WriteString(const QString &section, const QString &ident, const QString &value)
{
    reloadIfChanged();
    const QString line = ident + QLatin1Char('=') + storedValue(value);
    const int s = findSection(section);
    if (s < 0) {
        // A new section follows a blank line unless the file is empty or already ends with one.
        if (!m_lines.isEmpty() && !m_lines.last().trimmed().isEmpty())
            m_lines.append(QString());
        m_lines.append(QLatin1Char('[') + section + QLatin1Char(']'));
        m_lines.append(line);
    } else if (const int k = findKey(s, ident); k >= 0) {
        // An unchanged line calls no save, so writing the same value leaves the file untouched.
        if (m_lines[k] == line)
            return; // already so on disk
        m_lines[k] = line;
    } else {
        // After the section's last non-blank line.
        int at = sectionEnd(s);
        // For "[a]", "x=1", "", "[b]", sectionEnd is 3 and at steps back to 2, so the key goes
        // before the blank line.
        while (at > s + 1 && m_lines[at - 1].trimmed().isEmpty())
            --at;
        m_lines.insert(at, line);
    }
    save();
}

void IniFile::WriteInteger(const QString &section, const QString &ident, int value)
{
    WriteString(section, ident, QString::number(value));
}

void IniFile::WriteBool(const QString &section, const QString &ident, bool value)
{
    WriteString(section, ident, value ? QStringLiteral("1") : QStringLiteral("0"));
}

QStringList IniFile::ReadSection(const QString &section) const
{
    reloadIfChanged();
    QStringList keys;
    const int s = findSection(section);
    if (s < 0)
        return keys;
    const int end = sectionEnd(s);
    for (int i = s + 1; i < end; ++i) {
        const QString key = keyOf(m_lines[i]);
        if (!key.isNull())
            keys.append(key);
    }
    return keys;
}

QStringList IniFile::ReadSections() const
{
    reloadIfChanged();
    QStringList sections;
    for (const QString &l : m_lines) {
        if (!isSectionLine(l))
            continue;
        const QString name = sectionName(l);
        bool seen = false;
        for (const QString &s : sections)
            seen = seen || sameName(s, name);
        if (!seen)
            sections.append(name);
    }
    return sections;
}

QStringList IniFile::ReadSectionValues(const QString &section) const
{
    QStringList values;
    for (const QString &key : ReadSection(section))
        values.append(key + QLatin1Char('=') + ReadString(section, key, QString()));
    return values;
}

void IniFile::ReadSection(const QString &section, StringList &strings) const
{
    strings.Assign(ReadSection(section));
}

void IniFile::ReadSections(StringList &strings) const
{
    strings.Assign(ReadSections());
}

void IniFile::ReadSectionValues(const QString &section, StringList &strings) const
{
    strings.Assign(ReadSectionValues(section));
}

void IniFile::EraseSection(const QString &section)
{
    reloadIfChanged();
    bool changed = false;
    // Every section of that name goes, comments and all; the search restarts because erasing
    // shifts the line numbers.
    for (int s = findSection(section); s >= 0; s = findSection(section)) {
        m_lines.erase(m_lines.begin() + s, m_lines.begin() + sectionEnd(s));
        changed = true;
    }
    if (changed)
        save();
}

void IniFile::DeleteKey(const QString &section, const QString &ident)
{
    reloadIfChanged();
    const int s = findSection(section);
    const int k = s < 0 ? -1 : findKey(s, ident);
    if (k < 0)
        return;
    // Only the first matching key goes; a later duplicate in that section then becomes the one
    // read.
    m_lines.removeAt(k);
    save();
}

// A section without keys counts as missing.
bool IniFile::SectionExists(const QString &section) const
{
    return !ReadSection(section).isEmpty();
}

bool IniFile::ValueExists(const QString &section, const QString &ident) const
{
    reloadIfChanged();
    const int s = findSection(section);
    // True also for a key with an empty value.
    return s >= 0 && findKey(s, ident) >= 0;
}

void IniFile::UpdateFile()
{
    if (m_dirty)
        writeLines();
    else
        reloadIfChanged(); // pick up changes made by others
}

} // namespace zolvi
