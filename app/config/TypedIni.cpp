/*
 * Reads typed values from an INI file through IniFile, passing each to a parser and adding one
 * line to faults for each value the parser refuses. It also builds the message that lists those
 * lines for the user.
 */
#include "app/config/TypedIni.h"

#include "platform/errors/Errors.h"
#include "platform/text/ColorCodec.h"
#include "platform/text/UserText.h"

namespace zolvi {

namespace {

// Parses twice with different defaults: a real number gives the same result both times, a
// non-number gives 0 and then -1. "12" gives 12 twice; "abc" gives 0 and -1, so false.
bool isInteger(const QString &v, int &n)
{
    // Any other default would do: a text that is no number gives back the default asked for.
    n = strToIntDef(v, 0);
    return n == strToIntDef(v, -1);
}

} // namespace

TypedIni::TypedIni(const QString &path) : m_ini(path) {}

QString TypedIni::text(const QString &section, const QString &key, const QString &def) const
{
    return m_ini.ReadString(section, key, def);
}

int TypedIni::integer(const QString &section, const QString &key, int def)
{
    return checked(section, key, def, QString::number(def), "nie jest liczbą całkowitą",
                   [](const QString &v, int &n) { return isInteger(v, n); });
}

bool TypedIni::boolean(const QString &section, const QString &key, bool def)
{
    return checked(section, key, def, def ? QStringLiteral("1") : QStringLiteral("0"),
                   "nie jest liczbą (1 włącza, 0 wyłącza)", [](const QString &v, bool &b) {
                       int n = 0;
                       if (!isInteger(v, n))
                           return false;
                       // Any non-zero integer is true: "2" reads as true.
                       b = n != 0;
                       return true;
                   });
}

QString TypedIni::color(const QString &section, const QString &key, const QString &def)
{
    return checked(section, key, def, def, "nie jest nazwą koloru (np. clGray) ani liczbą",
                   [](const QString &v, QString &c) {
                       try {
                           // Only checks that StringToColor accepts the text; the colour is kept
                           // as written, not converted.
                           StringToColor(v);
                       } catch (const Error &) {
                           return false;
                       }
                       c = v;
                       return true;
                   });
}

template<typename T, typename Parse>
T TypedIni::checked(const QString &section, const QString &key, const T &def, const QString &defText,
                    const char *what, Parse parse)
{
    const QString v = m_ini.ReadString(section, key, QString());
    T value = def;
    // parse runs only on a non-empty value; a missing key and an empty value both keep def with no
    // fault.
    if (v.isEmpty() || parse(v, value))
        return value;
    // The value shortened: the message must fit on the screen, whatever the file holds.
    faults << QString::fromUtf8("sekcja [%1], klucz „%2”: „%3” %4 (użyto „%5”)")
                  .arg(section, key, quotedPiece(v), QString::fromUtf8(what), defText);
    // Returns def rather than value, because a parser may have written into value before refusing,
    // as isInteger does.
    return def;
}

QString UnusableValuesMessage(const QString &shownFile, const QStringList &faults)
{
    // With no faults the caller gets an empty string, not a bare heading.
    if (faults.isEmpty())
        return QString();
    return QString::fromUtf8("W pliku „%1” są wartości, których program nie może użyć, więc użył domyślnych:\n")
               .arg(shownFile) +
           faults.join(QLatin1Char('\n'));
}

} // namespace zolvi
