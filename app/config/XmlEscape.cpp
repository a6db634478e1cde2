/*
 * Converts values to and from the escaped form of the XML-like files, working on UTF-16 text.
 * Escaping replaces characters with named entities or numeric references depending on the context.
 * Unescaping decodes named and numeric references and copies any other "&" as written.
 */
#include "app/config/XmlEscape.h"

#include "platform/Cp1250.h"

namespace zolvi {

namespace {

struct NamedEntity
{
    char16_t ch;
    QLatin1StringView name; // without "&" and ";"
};

const NamedEntity kNamed[] = {
    {u'&', QLatin1StringView("amp")},   {u'<', QLatin1StringView("lt")},    {u'>', QLatin1StringView("gt")},
    {u'"', QLatin1StringView("quot")},  {u'\'', QLatin1StringView("apos")},
};

// Characters written as references inside an attribute value besides the named ones: "=" would pass
// for a key to the readers, line breaks would split the tag.
constexpr QStringView kAttributeNumeric = u"=\r\n\t";

// In Text only "&", "<" and ">" take names; in Attribute all five entries of kNamed do.
bool isNamed(char16_t ch, XmlContext context)
{
    if (context == XmlContext::Text)
        return ch == u'&' || ch == u'<' || ch == u'>';
    return true;
}

// Zero means no character: an empty run, more than eight digits, any non-digit or a failed
// conversion all give 0, which isScalar then rejects.
char32_t parseNumber(QStringView digits, int base)
{
    if (digits.isEmpty() || digits.size() > 8)
        return 0;
    for (const QChar d : digits)
        if (!(d.isDigit() || (base == 16 && QStringView(u"abcdefABCDEF").contains(d))))
            return 0;
    bool ok = false;
    const uint value = digits.toUInt(&ok, base);
    return ok ? char32_t(value) : 0;
}

// Excludes 0, values above U+10FFFF and the surrogate range, so a reference can never produce any
// of them.
bool isScalar(char32_t cp)
{
    return cp > 0 && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
}

} // namespace

QString XmlEscaped(QStringView text, XmlContext context)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t ch = text[i].unicode();
        const NamedEntity *named = nullptr;
        for (const NamedEntity &e : kNamed)
            if (e.ch == ch && isNamed(ch, context))
                named = &e;
        if (named) {
            out += QLatin1Char('&') + named->name + QLatin1Char(';');
            continue;
        }
        char32_t cp = ch;
        // A valid surrogate pair is joined into one code point and both units are consumed; a lone
        // surrogate stays a single unit.
        if (QChar::isHighSurrogate(ch) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode()))
            cp = QChar::surrogateToUcs4(ch, text[++i].unicode());
        // A code point beyond U+FFFF always takes a number, so a pair becomes one reference:
        // U+1F600 is written as "&#128512;".
        const bool numeric = (context == XmlContext::Attribute && kAttributeNumeric.contains(QChar(ch)))
                             || cp > 0xFFFF || Cp1250::fromUnicode(char16_t(cp)) < 0;
        if (numeric)
            out += QStringLiteral("&#%1;").arg(uint(cp));
        else
            out += QChar(ch);
    }
    return out;
}

QString XmlUnescaped(QStringView text)
{
    if (!text.contains(u'&'))
        return text.toString();
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // The ";" is looked for in the whole rest of the text; if it is missing or more than 12
        // characters after the "&", the "&" is copied and scanning goes on from the next
        // character.
        const qsizetype end = c == u'&' ? text.indexOf(u';', i + 1) : -1;
        if (end < 0 || end - i > 12) {
            out += c;
            continue;
        }
        const QStringView name = text.sliced(i + 1, end - i - 1);
        char32_t cp = 0;
        if (name.startsWith(u"#x") || name.startsWith(u"#X"))
            cp = parseNumber(name.sliced(2), 16);
        else if (name.startsWith(u'#'))
            cp = parseNumber(name.sliced(1), 10);
        else
            for (const NamedEntity &e : kNamed)
                if (name == e.name)
                    cp = e.ch;
        // An unknown name or an unusable number leaves cp at 0 or out of range: the "&" is copied
        // and the characters after it are read again as ordinary text.
        if (!isScalar(cp)) {
            out += c;
            continue;
        }
        if (QChar::requiresSurrogates(cp)) {
            out += QChar(QChar::highSurrogate(cp));
            out += QChar(QChar::lowSurrogate(cp));
        } else {
            out += QChar(char16_t(cp));
        }
        // Jumps to the ";" so the loop's increment resumes after it; "&amp;" at i consumes five
        // characters.
        i = end;
    }
    return out;
}

} // namespace zolvi
