/*
 * A second escaping scheme for the same files, working on QString with XmlPlace. All five named
 * entities are always written, and control characters and characters windows-1250 cannot hold
 * become numeric references. The reader decodes entities and references found within a short
 * window and copies everything else as written. ParamKey and ParamText split a raw parameter into
 * its key and its unescaped value.
 */
#include "app/config/XmlValues.h"

#include "app/config/MenuFiles.h"
#include "platform/text/Cp1250.h"

namespace zolvi {

namespace {

struct Entity
{
    char16_t ch;
    QLatin1String name; // between "&" and ";"
};
// Used both ways: entityOf for writing, and the name match in XmlUnescaped for reading.
const Entity kEntities[] = {
    {u'&', QLatin1String("amp")},   {u'<', QLatin1String("lt")},   {u'>', QLatin1String("gt")},
    {u'"', QLatin1String("quot")},  {u'\'', QLatin1String("apos")},
};

const Entity *entityOf(QChar c)
{
    for (const Entity &e : kEntities)
        if (e.ch == c.unicode())
            return &e;
    return nullptr;
}

// The only control characters left literal, and only in XmlPlace::Text.
bool keptInText(QChar c)
{
    return c == u'\r' || c == u'\n' || c == u'\t';
}

// The character of a reference's digits ("65", "x41"), or the empty string when they name none.
QString referencedChar(QStringView digits)
{
    const bool hex = digits.startsWith(u'x') || digits.startsWith(u'X');
    if (hex)
        digits = digits.sliced(1);
    // At most eight digits keeps the value within uint for toUInt: eight hex digits reach at most
    // 0xFFFFFFFF.
    if (digits.isEmpty() || digits.size() > 8)
        return QString();
    for (const QChar d : digits) {
        const char16_t u = d.unicode();
        const bool hexLetter = (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F');
        if (!(u >= u'0' && u <= u'9') && !(hex && hexLetter))
            return QString();
    }
    const uint code = digits.toUInt(nullptr, hex ? 16 : 10);
    // No NUL in a value.
    if (code == 0 || code > 0x10FFFF)
        return QString();
    // A lone surrogate was written by its own code: it reads back as that code unit.
    if (code < 0x10000)
        return QString(QChar(char16_t(code)));
    const char32_t wide = code;
    return QString::fromUcs4(&wide, 1);
}

} // namespace

QString XmlEscaped(const QString &value, XmlPlace place)
{
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (const Entity *e = entityOf(c)) {
            out += QLatin1Char('&') + e->name + QLatin1Char(';');
            continue;
        }
        // A tab in an attribute becomes "&#9;" but stays literal in Text; any other character
        // below 0x20 is written by number in both places.
        const bool control = c.unicode() < 0x20 && !(place == XmlPlace::Text && keptInText(c));
        if (!control && Cp1250::fromUnicode(c.unicode()) >= 0) {
            out += c;
            continue;
        }
        char32_t code = c.unicode();
        // A valid pair is combined so the reference carries the full code point; a lone surrogate
        // is written by its own code, which referencedChar reads back as that unit.
        if (c.isHighSurrogate() && i + 1 < value.size() && value.at(i + 1).isLowSurrogate())
            code = QChar::surrogateToUcs4(c, value.at(++i));
        out += QStringLiteral("&#%1;").arg(uint(code));
    }
    return out;
}

QString XmlUnescaped(const QString &text)
{
    if (!text.contains(u'&'))
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The ";" is looked for within the longest name only, so a long run of "&" costs its length.
        qsizetype end = -1;
        if (text.at(i) == u'&') {
            // The slice holds at most the next ten characters, so a name is at most nine long: for
            // "&amp;", ";" is found at 3, giving end = i + 4.
            const qsizetype within = QStringView(text).sliced(i + 1, std::min<qsizetype>(10, text.size() - i - 1)).indexOf(u';');
            end = within < 0 ? -1 : i + 1 + within;
        }
        // end > i + 1 rules out "&;", whose name would be empty.
        if (end > i + 1) {
            const QStringView name = QStringView(text).sliced(i + 1, end - i - 1);
            QString decoded;
            if (name.startsWith(u'#')) {
                decoded = referencedChar(name.sliced(1));
            } else {
                for (const Entity &e : kEntities)
                    if (name == e.name)
                        decoded = QChar(e.ch);
            }
            // A name that decodes to nothing keeps the "&" and continues from the next character,
            // so the rest is copied as written.
            if (!decoded.isEmpty()) {
                out += decoded;
                i = end;
                continue;
            }
        }
        out += text.at(i);
    }
    return out;
}

QString ParamKey(const QString &param)
{
    const qsizetype eq = param.indexOf(u'=');
    // The text before the first "=": "caption=Plik" gives "caption", and a parameter with no "="
    // gives an empty key.
    return eq < 0 ? QString() : param.first(eq);
}

QString ParamText(const QString &param)
{
    // The references in the raw value that GetParamValue returns are decoded here.
    return XmlUnescaped(GetParamValue(param));
}

} // namespace zolvi
