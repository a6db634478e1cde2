#pragma once
// A configuration INI file read key by key in the type each key needs. A value that is not of that type
// gives the key's default and is noted, with its section and key, for the user: a damaged value never
// stops a load.
#include "platform/files/IniFile.h"

#include <QString>
#include <QStringList>

namespace zolvi {

class TypedIni
{
public:
    explicit TypedIni(const QString &path);

    QString text(const QString &section, const QString &key, const QString &def) const;
    int integer(const QString &section, const QString &key, int def);
    bool boolean(const QString &section, const QString &key, bool def);
    // A colour as written ("clGray", "$00BBGGRR", a number).
    QString color(const QString &section, const QString &key, const QString &def);

    // One line a value that could not be used ("sekcja [GUTTER], klucz „color”: ...").
    QStringList faults;

private:
    // The value of `key` when `parse` takes it; an empty or missing value gives `def` silently, one that
    // `parse` refuses gives `def` and a line in `faults`.
    template<typename T, typename Parse>
    T checked(const QString &section, const QString &key, const T &def, const QString &defText, const char *what,
              Parse parse);

    IniFile m_ini;
};

// The message about the values of a file (its path as the user reads it) that could not be used.
QString UnusableValuesMessage(const QString &shownFile, const QStringList &faults);

} // namespace zolvi
