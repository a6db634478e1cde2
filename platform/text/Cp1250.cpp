/*
 * Converts between windows-1250 bytes and UTF-16 text through two tables built at compile time
 * from kHigh: kForward maps each byte to its character, and kReverse maps each character code up
 * to kMaxMapped back to its byte. decode and toUnicode index kForward directly; encode,
 * fromUnicode, canEncode and orderCode go through kReverse, where a stored 0 means "no byte"
 * except for U+0000. compare orders texts by orderCode, so strings sort by byte value rather than
 * by Unicode code.
 */
#include "platform/text/Cp1250.h"

#include <algorithm>

#include <array>

namespace zolvi {

namespace {

// Bytes 80..FF. The five bytes the code page leaves unassigned (81 83 88 90 98) map to the C1
// control with the same number, so every byte has a character and back.
constexpr char16_t kHigh[128] = {
    /* 80 */ 0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021,
    /* 88 */ 0x0088, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,
    /* 90 */ 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    /* 98 */ 0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,
    /* A0 */ 0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,
    /* A8 */ 0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,
    /* B0 */ 0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,
    /* B8 */ 0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,
    /* C0 */ 0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,
    /* C8 */ 0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,
    /* D0 */ 0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,
    /* D8 */ 0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,
    /* E0 */ 0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    /* E8 */ 0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,
    /* F0 */ 0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,
    /* F8 */ 0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

// Reverse indexes its array by every kHigh entry, so this must be at least the largest of them;
// any code above it is known to have no byte without reading a table.
constexpr char16_t kMaxMapped = 0x2122;

// All 256 bytes, so decoding needs no branch.
struct Forward
{
    std::array<char16_t, 256> ch{};
    // Bytes below 0x80 map to the same code; the rest come from kHigh in order, byte 0x80 + b from
    // kHigh[b], so every slot is filled.
    constexpr Forward()
    {
        for (int b = 0; b < 0x80; ++b)
            ch[b] = char16_t(b);
        for (int b = 0; b < 128; ++b)
            ch[0x80 + b] = kHigh[b];
    }
};

constexpr Forward kForward;

struct Reverse
{
    // One slot per code 0..kMaxMapped; slots that no byte writes stay 0, which lookup and encode
    // read as "no byte".
    std::array<unsigned char, kMaxMapped + 1> byte{};
    constexpr Reverse()
    {
        for (int b = 0; b < 0x80; ++b)
            byte[b] = static_cast<unsigned char>(b);
        for (int b = 0; b < 128; ++b)
            byte[kHigh[b]] = static_cast<unsigned char>(0x80 + b);
    }
};

constexpr Reverse kReverse;

// 0 doubles as "no code": only U+0000 maps to byte 0.
inline int lookup(char16_t c)
{
    // Checked first: indexing kReverse beyond kMaxMapped would read past its end.
    if (c > kMaxMapped)
        return -1;
    const unsigned char b = kReverse.byte[c];
    return (b == 0 && c != 0) ? -1 : b;
}

} // namespace

char16_t Cp1250::toUnicode(unsigned char byte)
{
    return kForward.ch[byte];
}

int Cp1250::fromUnicode(char16_t ch)
{
    return lookup(ch);
}

qint64 Cp1250::orderCode(char16_t ch)
{
    // ASCII needs no table: every code below 0x80 is its own byte.
    if (ch < 0x80)
        return ch;
    const int b = lookup(ch);
    if (b >= 0)
        return b;
    // A code c in 0x80..0xFF without a byte orders at 0x10000 + c, after every other character; a
    // code of 0x100 or more without a byte keeps its own value, which is already above every byte.
    return ch < 0x100 ? kNoByteLatin1 + ch : qint64(ch);
}

int Cp1250::compare(QStringView a, QStringView b, Qt::CaseSensitivity cs)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        QChar x = a[i], y = b[i];
        if (x == y)
            continue;
        // Lowered only after the plain test fails, so equal characters skip the case mapping;
        // after lowering they may still give equal codes, and the loop goes on.
        if (cs == Qt::CaseInsensitive) {
            x = x.toLower();
            y = y.toLower();
        }
        const qint64 cx = orderCode(x.unicode()), cy = orderCode(y.unicode());
        if (cx != cy)
            return cx < cy ? -1 : 1;
    }
    // All shared characters are equal, so the shorter text comes first: "ab" before "abc".
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

QString Cp1250::decode(const QByteArray &bytes)
{
    return decode(bytes.constData(), bytes.size());
}

QString Cp1250::decode(const char *data, qsizetype size)
{
    // One output unit per input byte, so the text is sized once and filled through its raw buffer.
    QString text(size, Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(text.data());
    const auto *in = reinterpret_cast<const unsigned char *>(data);
    for (qsizetype i = 0; i < size; ++i)
        out[i] = kForward.ch[in[i]];
    return text;
}

QByteArray Cp1250::encode(QStringView text, bool *lossy)
{
    const qsizetype n = text.size();
    // Each input unit yields at most one byte, so n bytes is an upper bound; a surrogate pair
    // shrinks to one "?" and truncate trims the rest.
    QByteArray bytes(n, Qt::Uninitialized);
    char *out = bytes.data();
    const char16_t *in = text.utf16();
    qsizetype o = 0;
    bool lost = false;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = in[i];
        if (c <= kMaxMapped) {
            const unsigned char b = kReverse.byte[c];
            // A 0 slot is a byte only for U+0000; any other character with a 0 slot falls through
            // to "?".
            if (b != 0 || c == 0) {
                out[o++] = char(b);
                continue;
            }
        }
        lost = true;
        out[o++] = '?';
        // A character outside the basic plane becomes a single "?".
        if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(in[i + 1]))
            ++i;
    }
    bytes.truncate(o);
    // lossy is optional; when given it is always written, false for a fully encoded text.
    if (lossy)
        *lossy = lost;
    return bytes;
}

bool Cp1250::canEncode(QStringView text)
{
    // Codes below 0x80 are their own bytes and skip the lookup; a surrogate lies above kMaxMapped,
    // so any text outside the basic plane fails here.
    for (const QChar c : text)
        if (c.unicode() >= 0x80 && lookup(c.unicode()) < 0)
            return false;
    return true;
}

} // namespace zolvi
