#pragma once
// INI files with the Windows profile-file rules: sections and keys compared without case, the first
// of duplicates wins, values trimmed (and unquoted), writes update the file in place keeping every
// other line, comment and order; windows-1250, CR LF. Every write goes to disk at once, except
// between BeginUpdate and EndUpdate, which write the file once at the end. A value reads back as it
// was written: one that trimming or unquoting would change is written in double quotes, and a file
// holding a character windows-1250 lacks is written as UTF-8 after a byte-order mark (read so too).
#include <QDateTime>
#include <QFileInfo>
#include <QString>
#include <QStringList>

namespace zolvi {

class StringList;

class IniFile
{
public:
    explicit IniFile(const QString &fileName); // a system path; a missing file reads as empty
    ~IniFile();                                 // writes what an unclosed update holds (errors lost)
    IniFile(const IniFile &) = delete;
    IniFile &operator=(const IniFile &) = delete;
    const QString &FileName() const { return m_fileName; }

    QString ReadString(const QString &section, const QString &ident, const QString &def) const;
    int ReadInteger(const QString &section, const QString &ident, int def) const;
    bool ReadBool(const QString &section, const QString &ident, bool def) const; // integer <> 0
    // Writes throw EIniFileException ("Cannot write file \"%s\". %s": the real path and the reason)
    // when the file cannot be written.
    void WriteString(const QString &section, const QString &ident, const QString &value);
    void WriteInteger(const QString &section, const QString &ident, int value);
    void WriteBool(const QString &section, const QString &ident, bool value); // "1" / "0"

    QStringList ReadSection(const QString &section) const;       // key names as written
    QStringList ReadSections() const;                            // section names as written
    QStringList ReadSectionValues(const QString &section) const; // "key=value"
    void ReadSection(const QString &section, StringList &strings) const;
    void ReadSections(StringList &strings) const;
    void ReadSectionValues(const QString &section, StringList &strings) const;

    void EraseSection(const QString &section);
    void DeleteKey(const QString &section, const QString &ident);
    bool SectionExists(const QString &section) const; // true when the section has a key
    bool ValueExists(const QString &section, const QString &ident) const;
    void UpdateFile(); // writes what an open update holds; otherwise every write is already on disk

    // Many writes in a row: the file is written once, by the EndUpdate that closes the outermost
    // update (which throws as a write does).
    void BeginUpdate() { ++m_updateCount; }
    void EndUpdate();
    // Closes the outermost update without writing and answers the bytes the file would now hold; the
    // file is read again at the next access.
    QByteArray EndUpdateAsBytes();

private:
    void reloadIfChanged() const;
    QFileInfo nativeInfo() const;
    void save();       // now, or at the end of the open update
    void writeLines(); // throws EIniFileException
    QByteArray bytes() const;
    int findSection(const QString &section) const;           // line of "[section]" or -1
    int sectionEnd(int headerLine) const;                    // line after the section's last line
    int findKey(int headerLine, const QString &ident) const; // line of the key or -1

    QString m_fileName;
    mutable QString m_nativeName;   // m_fileName as found on disk
    mutable QStringList m_lines;
    mutable QDateTime m_stamp;
    mutable qint64 m_size = -1;
    mutable bool m_loaded = false;
    bool m_dirty = false; // changes not yet written (only inside an update)
    int m_updateCount = 0;
};

// StrToIntDef: optional sign, decimal or "$"/"0x" hexadecimal; anything else gives def.
int strToIntDef(const QString &text, int def);

} // namespace zolvi
