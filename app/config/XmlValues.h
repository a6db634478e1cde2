#pragma once
// Values in the XML-like files the program writes (projects, menus, toolbars): one escaping routine
// for every value written and one decoding routine and one by-name lookup for every value read.
#include <QString>
#include <QStringList>

namespace zolvi {

enum class XmlPlace {
    Attribute, // inside a double-quoted attribute value
    Text,      // between two tags; line breaks stay as they are
};

// `value` as written into a file: "&", "<", ">", "\"" and "'" as their entities, a character that
// windows-1250 has no code for as a numeric character reference, and in an attribute also every
// control character (line breaks, tabs), so the value reads back exactly.
QString XmlEscaped(const QString &value, XmlPlace place = XmlPlace::Attribute);

// The text as it was before XmlEscaped: the five entities and decimal or hexadecimal character
// references decoded (a reference to NUL is not: no value holds one). Any other "&" stays as it is, so
// files written without entities read as before.
QString XmlUnescaped(const QString &text);

// The key of a raw tag parameter (`caption="Plik"` gives caption): the text before its first "=",
// or the empty string when it has none.
QString ParamKey(const QString &param);

// The decoded value of a raw tag parameter (`caption="a&amp;b"` gives a&b).
QString ParamText(const QString &param);

// Calls `apply(keyIndex, decodedValue)` for each parameter whose key equals one of `keys` (with case).
template<typename Apply>
void ApplyParamsByName(const QStringList &params, const QStringList &keys, Apply apply)
{
    for (const QString &p : params) {
        const qsizetype k = keys.indexOf(ParamKey(p));
        if (k >= 0)
            apply(int(k), ParamText(p));
    }
}

} // namespace zolvi
