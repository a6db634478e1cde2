#include "app/documents/TextEncoding.h"

#include "app/program/CodePage.h"
#include "platform/Cp1250.h"

#include <cstdint>
#include <cstring>

namespace zolvi {

namespace {

// A page declares its charset in its head: the start of the file is enough.
constexpr qsizetype kDeclarationScan = PageCharsetScan;

bool isNameChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.' || c == ':';
}

DeclaredCharset classify(const QByteArray &name)
{
    static const struct
    {
        const char *name;
        DeclaredCharset charset;
    } known[] = {
        {"utf-8", DeclaredCharset::Utf8},          {"utf8", DeclaredCharset::Utf8},
        {"windows-1250", DeclaredCharset::Cp1250}, {"cp1250", DeclaredCharset::Cp1250},
        {"x-cp1250", DeclaredCharset::Cp1250},     {"iso-8859-2", DeclaredCharset::Iso88592},
        {"iso8859-2", DeclaredCharset::Iso88592},  {"iso_8859-2", DeclaredCharset::Iso88592},
        {"latin2", DeclaredCharset::Iso88592},     {"l2", DeclaredCharset::Iso88592},
    };
    for (const auto &k : known)
        if (name == k.name)
            return k.charset;
    return DeclaredCharset::Other;
}

// The charset named in the first <meta> tag that names one; the text is lower-case ASCII-compatible.
DeclaredCharset scanDeclaration(const QByteArray &lower)
{
    for (qsizetype meta = lower.indexOf("<meta"); meta >= 0; meta = lower.indexOf("<meta", meta + 5)) {
        qsizetype end = lower.indexOf('>', meta);
        if (end < 0)
            end = lower.size();
        const QByteArrayView tag = QByteArrayView(lower).sliced(meta, end - meta);
        for (qsizetype at = tag.indexOf("charset"); at >= 0; at = tag.indexOf("charset", at + 7)) {
            qsizetype p = at + 7;
            while (p < tag.size() && tag[p] == ' ')
                ++p;
            if (p >= tag.size() || tag[p] != '=')
                continue;
            ++p;
            while (p < tag.size() && (tag[p] == ' ' || tag[p] == '"' || tag[p] == '\''))
                ++p;
            const qsizetype from = p;
            while (p < tag.size() && isNameChar(tag[p]))
                ++p;
            if (p > from)
                return classify(tag.sliced(from, p - from).toByteArray());
        }
    }
    return DeclaredCharset::None;
}

} // namespace

DeclaredCharset PageCharset(QByteArrayView bytes)
{
    return scanDeclaration(bytes.first(std::min(bytes.size(), kDeclarationScan)).toByteArray().toLower());
}

DeclaredCharset PageCharset(QStringView text)
{
    return scanDeclaration(text.first(std::min(text.size(), kDeclarationScan)).toLatin1().toLower());
}

bool IsValidUtf8(QByteArrayView bytes, bool *hasNonAscii)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const auto *const end = p + bytes.size();
    bool nonAscii = false;
    while (p != end) {
        // ASCII eight bytes at a time.
        std::uint64_t word;
        while (end - p >= 8 && (std::memcpy(&word, p, 8), (word & 0x8080808080808080ull) == 0))
            p += 8;
        if (p == end)
            break;
        const unsigned char b = *p;
        if (b < 0x80) {
            ++p;
            continue;
        }
        nonAscii = true;
        int more;
        char32_t cp;
        if (b >= 0xC2 && b <= 0xDF) {
            more = 1;
            cp = b & 0x1F;
        } else if (b >= 0xE0 && b <= 0xEF) {
            more = 2;
            cp = b & 0x0F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            more = 3;
            cp = b & 0x07;
        } else {
            return false;
        }
        if (end - p <= more)
            return false;
        for (int i = 1; i <= more; ++i) {
            if ((p[i] & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (p[i] & 0x3F);
        }
        static const char32_t smallest[] = {0, 0x80, 0x800, 0x10000};
        if (cp < smallest[more] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        p += more + 1;
    }
    if (hasNonAscii)
        *hasNonAscii = nonAscii;
    return true;
}

namespace {

// A page's declaration decides the charset, unless the file carries a byte-order mark.
TextEncoding withDeclaration(TextEncoding e, DeclaredCharset declared, bool validUtf8)
{
    e.declared = declared;
    if (e.bom)
        return e;
    if (declared == DeclaredCharset::Utf8 && validUtf8)
        e.charset = Charset::Utf8;
    else if (declared == DeclaredCharset::Cp1250)
        e.charset = Charset::Cp1250;
    return e;
}

} // namespace

TextEncoding DetectEncoding(QByteArrayView bytes, bool html)
{
    TextEncoding e;
    bool nonAscii = false;
    const bool valid = IsValidUtf8(bytes, &nonAscii);
    if (bytes.startsWith(Utf8Bom)) {
        e.charset = Charset::Utf8;
        e.bom = true;
    } else if (valid && nonAscii) {
        e.charset = Charset::Utf8;
    }
    return html ? withDeclaration(e, PageCharset(bytes), valid) : e;
}

TextEncoding EncodingForText(const TextEncoding &read, QStringView text, bool html)
{
    if (!html)
        return read;
    const DeclaredCharset now = PageCharset(text);
    // Text in the editor can always be written as UTF-8.
    return now == read.declared ? read : withDeclaration(read, now, true);
}

bool ConvertsLetters(const TextEncoding &encoding, bool convertLetters)
{
    return convertLetters && encoding.charset == Charset::Cp1250
           && (encoding.declared == DeclaredCharset::None || encoding.declared == DeclaredCharset::Iso88592);
}

qsizetype BomLength(QByteArrayView bytes, const TextEncoding &encoding)
{
    return encoding.charset == Charset::Utf8 && bytes.startsWith(Utf8Bom) ? Utf8Bom.size() : 0;
}

QByteArray EncodeText(QStringView text, const TextEncoding &encoding, bool convertLetters, bool *lossy)
{
    if (lossy)
        *lossy = false;
    if (encoding.charset == Charset::Utf8)
        return (encoding.bom ? Utf8Bom.toByteArray() : QByteArray()) + text.toUtf8();
    QByteArray bytes = Cp1250::encode(text, lossy);
    return ConvertsLetters(encoding, convertLetters) ? ConvertWin2Iso(bytes) : bytes;
}

} // namespace zolvi
