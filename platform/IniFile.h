#pragma once
// INI files with the Windows profile-file rules: sections and keys compared without case, the first
// of duplicates wins, values trimmed (and unquoted), writes update the file in place keeping every
// other line, comment and order; windows-1250, CR LF. Every write goes to disk at once.
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace zolvi {

class StringList;

class IniFile
{
public:
    explicit IniFile(const QString &fileName); // a system path; a missing file reads as empty
    const QString &FileName() const { return m_fileName; }

    QString ReadString(const QString &section, const QString &ident, const QString &def) const;
    int ReadInteger(const QString &section, const QString &ident, int def) const;
    bool ReadBool(const QString &section, const QString &ident, bool def) const; // integer <> 0
    // Writes throw EIniFileException ("Unable to write to %s") when the file cannot be written.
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
    void UpdateFile(); // every write is already on disk

private:
    void reloadIfChanged() const;
    void save();
    int findSection(const QString &section) const;           // line of "[section]" or -1
    int sectionEnd(int headerLine) const;                    // line after the section's last line
    int findKey(int headerLine, const QString &ident) const; // line of the key or -1

    QString m_fileName;
    mutable QStringList m_lines;
    mutable QDateTime m_stamp;
    mutable qint64 m_size = -1;
    mutable bool m_loaded = false;
};

// Delphi StrToIntDef: optional sign, decimal or "$"/"0x" hexadecimal; anything else gives def.
int strToIntDef(const QString &text, int def);

} // namespace zolvi
