/*
 * Translates text between the Windows and ISO Polish code pages byte by byte, using 256-entry
 * tables built once on first use. Win2IsoTable and Iso2WinTable are the identity except for the
 * letters in kMovedLetters. Win2IsoPageTable also turns each byte that would not keep its
 * character into '?'. The QString overloads encode to CP1250, translate the bytes and decode as
 * CP1250.
 */
#include "app/program/CodePage.h"
#include "platform/text/Cp1250.h"

namespace zolvi {

namespace {

struct Pair { std::uint8_t win, iso; };
// Ą ą Ś ś Ź ź: the only letters placed differently by the two code pages.
constexpr Pair kMovedLetters[] = {{0xA5, 0xA1}, {0xB9, 0xB1}, {0x8C, 0xA6},
                                  {0x9C, 0xB6}, {0x8F, 0xAC}, {0x9F, 0xBC}};

ByteTable makeTable(bool winToIso)
{
    // Every byte maps to itself first. The reverse table rewrites only the ISO positions, so the
    // Windows positions of the moved letters still map to themselves.
    ByteTable t{};
    for (int b = 0; b < 256; ++b)
        t[b] = std::uint8_t(b);
    for (const Pair &p : kMovedLetters) {
        if (winToIso)
            t[p.win] = p.iso;
        else
            t[p.iso] = p.win;
    }
    return t;
}

// ISO-8859-2 from A0 to FF; below A0 every byte is the character of its code.
constexpr char16_t kIsoHigh[96] = {
    0x00A0, 0x0104, 0x02D8, 0x0141, 0x00A4, 0x013D, 0x015A, 0x00A7, 0x00A8, 0x0160, 0x015E, 0x0164,
    0x0179, 0x00AD, 0x017D, 0x017B, 0x00B0, 0x0105, 0x02DB, 0x0142, 0x00B4, 0x013E, 0x015B, 0x02C7,
    0x00B8, 0x0161, 0x015F, 0x0165, 0x017A, 0x02DD, 0x017E, 0x017C, 0x0154, 0x00C1, 0x00C2, 0x0102,
    0x00C4, 0x0139, 0x0106, 0x00C7, 0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7, 0x0158, 0x016E, 0x00DA, 0x0170,
    0x00DC, 0x00DD, 0x0162, 0x00DF, 0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F, 0x0111, 0x0144, 0x0148, 0x00F3,
    0x00F4, 0x0151, 0x00F6, 0x00F7, 0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

char16_t isoCharacter(std::uint8_t b)
{
    // Bytes below A0 map to the code point of the same value; from A0 on, the byte minus A0
    // indexes the 96 entries, so every byte has a character.
    return b < 0xA0 ? char16_t(b) : kIsoHigh[b - 0xA0];
}

} // namespace

const ByteTable &Win2IsoPageTable()
{
    static const ByteTable table = [] {
        ByteTable t = makeTable(true);
        // A byte is kept only when the ISO character at its translated position equals the CP1250
        // character of the original byte.
        for (int b = 0; b < 256; ++b)
            if (isoCharacter(t[b]) != Cp1250::toUnicode(std::uint8_t(b)))
                t[b] = '?';
        return t;
    }();
    return table;
}

const ByteTable &Win2IsoTable()
{
    static const ByteTable table = makeTable(true);
    return table;
}

const ByteTable &Iso2WinTable()
{
    static const ByteTable table = makeTable(false);
    return table;
}

QByteArray TranslateBytes(const QByteArray &text, const ByteTable &table)
{
    QByteArray out(text.size(), Qt::Uninitialized);
    const auto *src = reinterpret_cast<const std::uint8_t *>(text.constData());
    auto *dst = reinterpret_cast<std::uint8_t *>(out.data());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i)
        dst[i] = table[src[i]];
    return out;
}

QByteArray ConvertWin2Iso(const QByteArray &text) { return TranslateBytes(text, Win2IsoTable()); }
QByteArray ConvertIso2Win(const QByteArray &text) { return TranslateBytes(text, Iso2WinTable()); }

QString ConvertWin2Iso(const QString &text)
{
    return Cp1250::decode(ConvertWin2Iso(Cp1250::encode(text)));
}

QString ConvertIso2Win(const QString &text)
{
    return Cp1250::decode(ConvertIso2Win(Cp1250::encode(text)));
}

} // namespace zolvi
