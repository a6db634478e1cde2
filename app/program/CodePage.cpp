#include "app/program/CodePage.h"
#include "platform/Cp1250.h"

namespace zolvi {

namespace {

struct Pair { std::uint8_t win, iso; };
// Ą ą Ś ś Ź ź: the only letters placed differently by the two code pages.
constexpr Pair kMovedLetters[] = {{0xA5, 0xA1}, {0xB9, 0xB1}, {0x8C, 0xA6},
                                  {0x9C, 0xB6}, {0x8F, 0xAC}, {0x9F, 0xBC}};

ByteTable makeTable(bool winToIso)
{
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

} // namespace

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
