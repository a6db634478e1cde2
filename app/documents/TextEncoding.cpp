/*
 * Works out which encoding a file's bytes are kept in on disk, and turns text back into bytes in
 * that encoding. A UTF-16 or UTF-32 byte-order mark from kWide decides first. Otherwise Utf8Check,
 * fed one piece or the whole file, chooses between UTF-8 and windows-1250. For pages, the charset
 * named in the first <meta> of the head (scanDeclaration, classify) may override that choice
 * through withDeclaration. EncodeText, DiskTable and DiskCharsetName read the resulting
 * TextEncoding to write the file, so detection and writing agree on the same rules.
 */
#include "app/documents/TextEncoding.h"

#include "app/program/CodePage.h"
#include "platform/text/Cp1250.h"

#include <QStringEncoder>

#include <cstdint>
#include <cstring>

namespace zolvi {

namespace {

// A page declares its charset in its head: the start of the file is enough.
constexpr qsizetype kDeclarationScan = PageCharsetScan;

// Only lower-case letters are accepted because every caller lowers the text first; a name ends at
// the first other character, so `utf-8"` yields "utf-8".
bool isNameChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.' || c == ':';
}

// Names must match exactly: an unlisted one such as "koi8-r" is Other, which withDeclaration
// records but which leaves the detected charset alone.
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
    // The search resumes five bytes on, past this "<meta"; a tag with no '>' runs to the end of
    // the scanned head.
    for (qsizetype meta = lower.indexOf("<meta"); meta >= 0; meta = lower.indexOf("<meta", meta + 5)) {
        qsizetype end = lower.indexOf('>', meta);
        if (end < 0)
            end = lower.size();
        const QByteArrayView tag = QByteArrayView(lower).sliced(meta, end - meta);
        // Only the span of this tag is searched, so `content="text/html; charset=iso-8859-2"` and
        // `charset = "UTF-8"` both work: spaces, '=', then spaces and quotes are skipped before
        // the name.
        for (qsizetype at = tag.indexOf("charset"); at >= 0; at = tag.indexOf("charset", at + 7)) {
            qsizetype p = at + 7;
            while (p < tag.size() && tag[p] == ' ')
                ++p;
            // A "charset" not followed by '=' is passed over, and the search goes on within the
            // same tag.
            if (p >= tag.size() || tag[p] != '=')
                continue;
            ++p;
            while (p < tag.size() && (tag[p] == ' ' || tag[p] == '"' || tag[p] == '\''))
                ++p;
            const qsizetype from = p;
            while (p < tag.size() && isNameChar(tag[p]))
                ++p;
            // An empty name, as in charset="", yields nothing here and the search moves on.
            if (p > from)
                return classify(tag.sliced(from, p - from).toByteArray());
        }
    }
    return DeclaredCharset::None;
}

// The encodings known by their byte-order mark; UTF-32 LE first, as its mark starts with UTF-16 LE's.
const struct Wide
{
    Charset charset;
    QByteArrayView mark;
    // Used for the QStringEncoder in EncodeText and returned by WideEncoding.
    QStringConverter::Encoding qt;
    const char *name;
} kWide[] = {
    {Charset::Utf32LE, QByteArrayView("\xFF\xFE\0\0", 4), QStringConverter::Utf32LE, "UTF-32LE"},
    {Charset::Utf32BE, QByteArrayView("\0\0\xFE\xFF", 4), QStringConverter::Utf32BE, "UTF-32BE"},
    {Charset::Utf16LE, QByteArrayView("\xFF\xFE", 2), QStringConverter::Utf16LE, "UTF-16LE"},
    {Charset::Utf16BE, QByteArrayView("\xFE\xFF", 2), QStringConverter::Utf16BE, "UTF-16BE"},
};

// Cp1250 and Utf8 have no entry, so nullptr is what IsWide and the writers use to tell the narrow
// encodings apart.
const Wide *wideOf(Charset charset)
{
    for (const Wide &w : kWide)
        if (w.charset == charset)
            return &w;
    return nullptr;
}

} // namespace

// The first match in table order wins, so FF FE 00 00 is taken as UTF-32LE before FF FE can match;
// with no mark the default {Cp1250, 0} comes back.
WideMark WideMarkOf(QByteArrayView bytes)
{
    for (const Wide &w : kWide)
        if (bytes.startsWith(w.mark))
            return {w.charset, w.mark.size()};
    return {};
}

bool IsWide(Charset charset)
{
    return wideOf(charset) != nullptr;
}

QStringConverter::Encoding WideEncoding(Charset charset)
{
    const Wide *w = wideOf(charset);
    return w ? w->qt : QStringConverter::Utf8;
}

DeclaredCharset PageCharset(QByteArrayView bytes)
{
    return scanDeclaration(bytes.first(std::min(bytes.size(), kDeclarationScan)).toByteArray().toLower());
}

// toLatin1 turns characters beyond Latin-1 into '?', which isNameChar rejects; ASCII charset names
// pass through unchanged.
DeclaredCharset PageCharset(QStringView text)
{
    return scanDeclaration(text.first(std::min(text.size(), kDeclarationScan)).toLatin1().toLower());
}

// C0, C1, F5..FF and the continuation bytes 80..BF give 0, so a sequence cannot start with them.
int Utf8SequenceLength(unsigned char lead)
{
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

bool Utf8ValueFits(char32_t cp, int length)
{
    // Indexed by length 2..4: E0 80 80 decodes to 0, below 0x800, and is refused as overlong.
    static const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    return cp >= smallest[length] && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
}

namespace {

// A whole sequence of `length` bytes: continuation bytes, no overlong form, surrogate or value past U+10FFFF.
bool wellFormed(const unsigned char *s, int length)
{
    // For E2 82 AC: Utf8LeadBits(3) is 0x0F, giving 0x02, then 0x82, then 0x20AC, which fits a
    // three-byte sequence.
    char32_t cp = s[0] & Utf8LeadBits(length);
    for (int i = 1; i < length; ++i) {
        if ((s[i] & 0xC0) != 0x80)
            return false;
        cp = (cp << 6) | (s[i] & 0x3F);
    }
    return Utf8ValueFits(cp, length);
}

} // namespace

bool Utf8Check::add(QByteArrayView piece)
{
    const auto *p = reinterpret_cast<const unsigned char *>(piece.data());
    const auto *const end = p + piece.size();
    // Once the check has failed, every later piece is refused without being read.
    if (!m_valid)
        return false;
    // Completes a sequence split across pieces, for example E2 at the end of one piece and 82 AC
    // at the start of the next; if this piece is still too short, the bytes stay held and the
    // answer is true.
    if (m_held > 0) {
        const int length = Utf8SequenceLength(m_sequence[0]);
        while (m_held < length && p != end)
            m_sequence[m_held++] = *p++;
        if (m_held < length)
            return true;
        m_held = 0;
        if (!wellFormed(m_sequence, length))
            return m_valid = false;
    }
    while (p != end) {
        // ASCII eight bytes at a time.
        std::uint64_t word;
        // memcpy reads eight bytes without an aligned load; the mask tests the high bit of each of
        // them.
        while (end - p >= 8 && (std::memcpy(&word, p, 8), (word & 0x8080808080808080ull) == 0))
            p += 8;
        if (p == end)
            break;
        if (*p < 0x80) {
            ++p;
            continue;
        }
        m_nonAscii = true;
        const int length = Utf8SequenceLength(*p);
        if (length == 0)
            return m_valid = false;
        // At most three bytes are held, since a sequence is no longer than four; valid() stays
        // false while any are held.
        if (end - p < length) {
            // The rest comes with the next piece.
            m_held = int(end - p);
            std::memcpy(m_sequence, p, size_t(m_held));
            break;
        }
        if (!wellFormed(p, length))
            return m_valid = false;
        p += length;
    }
    return true;
}

bool IsValidUtf8(QByteArrayView bytes, bool *hasNonAscii)
{
    Utf8Check check;
    // A sequence cut off at the end makes add succeed but valid fail, so the answer is false and
    // *hasNonAscii is left untouched.
    if (!check.add(bytes) || !check.valid())
        return false;
    if (hasNonAscii)
        *hasNonAscii = check.nonAscii();
    return true;
}

namespace {

// A page's declaration decides the charset, unless the file carries a byte-order mark.
TextEncoding withDeclaration(TextEncoding e, DeclaredCharset declared, bool validUtf8)
{
    // The declaration is recorded even when a byte-order mark keeps the charset.
    e.declared = declared;
    if (e.bom)
        return e;
    // A UTF-8 declaration applies only to bytes that are valid UTF-8; otherwise the file stays
    // windows-1250, so every byte is kept.
    if (declared == DeclaredCharset::Utf8 && validUtf8)
        e.charset = Charset::Utf8;
    else if (declared == DeclaredCharset::Cp1250)
        e.charset = Charset::Cp1250;
    return e;
}

} // namespace

TextEncoding DetectEncoding(QByteArrayView bytes, bool html)
{
    // A wide mark settles the encoding at once: no UTF-8 check and no declaration scan are done.
    if (const WideMark mark = WideMarkOf(bytes); mark.length > 0)
        return TextEncoding{mark.charset, true, DeclaredCharset::None};
    bool nonAscii = false;
    const bool valid = IsValidUtf8(bytes, &nonAscii);
    return EncodingOf(bytes.startsWith(Utf8Bom), valid, nonAscii, html,
                      html ? PageCharset(bytes) : DeclaredCharset::None);
}

TextEncoding EncodingOf(bool bom, bool validUtf8, bool nonAscii, bool html, DeclaredCharset declared)
{
    TextEncoding e;
    // A UTF-8 mark on bytes that are not valid UTF-8 leaves the default, windows-1250 with bom
    // false; pure ASCII without a mark is windows-1250 too.
    if (bom && validUtf8) {
        e.charset = Charset::Utf8;
        e.bom = true;
    } else if (validUtf8 && nonAscii) {
        e.charset = Charset::Utf8;
    }
    return html ? withDeclaration(e, declared, validUtf8) : e;
}

TextEncoding EncodingForText(const TextEncoding &read, QStringView text, bool html)
{
    if (!html)
        return read;
    // Text in the editor counts as valid UTF-8, so a page that now declares UTF-8 is written in it
    // even if it was read as windows-1250. A removed declaration changes only the declared field.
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
    if (const Wide *w = wideOf(encoding.charset))
        return bytes.startsWith(w->mark) ? w->mark.size() : 0;
    return encoding.charset == Charset::Utf8 && bytes.startsWith(Utf8Bom) ? Utf8Bom.size() : 0;
}

QByteArray EncodeText(QStringView text, const TextEncoding &encoding, bool convertLetters, bool *lossy)
{
    if (lossy)
        *lossy = false;
    // The mark is always written for wide encodings, whatever the bom field says.
    if (const Wide *w = wideOf(encoding.charset)) {
        QStringEncoder encoder(w->qt);
        return w->mark.toByteArray() + QByteArray(encoder.encode(text));
    }
    if (encoding.charset == Charset::Utf8)
        return (encoding.bom ? Utf8Bom.toByteArray() : QByteArray()) + text.toUtf8();
    QByteArray bytes = Cp1250::encode(text, lossy);
    // lossy may already be set by Cp1250::encode; the table can only add to it, when it turns a
    // byte other than '?' into '?'.
    if (const ByteTable *table = DiskTable(encoding, convertLetters)) {
        for (char &b : bytes) {
            const auto to = (*table)[std::uint8_t(b)];
            if (lossy && to == '?' && b != '?')
                *lossy = true;
            b = char(to);
        }
    }
    return bytes;
}

bool WritesIso88592(const TextEncoding &encoding, bool convertLetters)
{
    return ConvertsLetters(encoding, convertLetters) && encoding.declared == DeclaredCharset::Iso88592;
}

const ByteTable *DiskTable(const TextEncoding &encoding, bool convertLetters)
{
    // WritesIso88592 implies ConvertsLetters. So a page declaring ISO-8859-2 goes through
    // Win2IsoPageTable, and one declaring nothing goes through Win2IsoTable.
    if (WritesIso88592(encoding, convertLetters))
        return &Win2IsoPageTable();
    return ConvertsLetters(encoding, convertLetters) ? &Win2IsoTable() : nullptr;
}

QString DiskCharsetName(const TextEncoding &encoding, bool convertLetters)
{
    if (encoding.charset == Charset::Utf8)
        return QStringLiteral("UTF-8");
    if (const Wide *w = wideOf(encoding.charset))
        return QString::fromLatin1(w->name);
    // A page converted through Win2IsoTable without declaring ISO-8859-2 is still named
    // windows-1250.
    return WritesIso88592(encoding, convertLetters) ? QStringLiteral("ISO-8859-2") : QStringLiteral("windows-1250");
}

} // namespace zolvi
