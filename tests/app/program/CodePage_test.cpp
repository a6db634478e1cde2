/*
 * Checks the byte converters between windows-1250 and ISO-8859-2 and their QString wrappers. A
 * sweep over all 256 byte values pins the exact mapping in both directions. A case table covers
 * empty input, embedded zeros, unchanged text and a byte that does not survive a round trip. The
 * text tests show the wrappers encode, convert and decode.
 */
#include "app/program/CodePage.h"

#include <gtest/gtest.h>
#include <map>

using namespace zolvi;

namespace {

// Builds a byte array with one char per integer, so cases can hold high bytes and zeros without
// escape strings.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray b;
    for (int v : values)
        b.append(char(v));
    return b;
}

// Holds every byte value once, at the index equal to its value, so converted output can be checked
// position by position.
QByteArray allBytes()
{
    QByteArray b(256, '\0');
    for (int i = 0; i < 256; ++i)
        b[i] = char(i);
    return b;
}

TEST(CodePage, TablesMoveExactlySixLettersEachWay)
{
    // These six byte values are the only ones that change; every other byte must come back as
    // itself in both directions.
    const std::map<int, int> win2iso{{0xA5, 0xA1}, {0xB9, 0xB1}, {0x8C, 0xA6},
                                     {0x9C, 0xB6}, {0x8F, 0xAC}, {0x9F, 0xBC}};
    const QByteArray toIso = ConvertWin2Iso(allBytes());
    const QByteArray toWin = ConvertIso2Win(allBytes());
    ASSERT_EQ(toIso.size(), 256);
    ASSERT_EQ(toWin.size(), 256);
    std::map<int, int> iso2win;
    // Inverts the pairs so the ISO-to-Windows direction is checked against the same six values,
    // e.g. 0xA1 back to 0xA5.
    for (auto [w, i] : win2iso)
        iso2win[i] = w;
    for (int b = 0; b < 256; ++b) {
        EXPECT_EQ(quint8(toIso[b]), win2iso.count(b) ? win2iso.at(b) : b) << "win->iso " << b;
        EXPECT_EQ(quint8(toWin[b]), iso2win.count(b) ? iso2win.at(b) : b) << "iso->win " << b;
    }
}

TEST(CodePage, EdgeCases)
{
    struct Case { QByteArray in; QByteArray (*convert)(const QByteArray &); QByteArray out; };
    const QByteArray polishSame = "\xb3\xf3\xea\xe6\xf1\xbf\xa3\xd3\xca\xc6\xd1\xaf"; // łóęćńż ŁÓĘĆŃŻ
    // 0xA1 is not a key of the Windows-to-ISO table, so it passes unchanged; the zero bytes show
    // conversion does not stop at a zero; the shared letters stay the same both ways.
    const Case cases[] = {
        {QByteArray(), ConvertWin2Iso, QByteArray()},
        {QByteArray(), ConvertIso2Win, QByteArray()},
        {bytes({0xA5, 0xB9, 0x8C, 0x9C, 0x8F, 0x9F}), ConvertWin2Iso, bytes({0xA1, 0xB1, 0xA6, 0xB6, 0xAC, 0xBC})},
        {bytes({0xA1, 0xB1, 0xA6, 0xB6, 0xAC, 0xBC}), ConvertIso2Win, bytes({0xA5, 0xB9, 0x8C, 0x9C, 0x8F, 0x9F})},
        {bytes({0xA1}), ConvertWin2Iso, bytes({0xA1})},
        {bytes({'a', 0, 0xA5, 0}), ConvertWin2Iso, bytes({'a', 0, 0xA1, 0})},
        {"plain <html> text", ConvertWin2Iso, "plain <html> text"},
        {polishSame, ConvertWin2Iso, polishSame},
        {polishSame, ConvertIso2Win, polishSame},
    };
    // Failing input is printed in hex because it may hold unprintable bytes.
    for (const Case &c : cases)
        EXPECT_EQ(c.convert(c.in), c.out) << c.in.toHex().toStdString();
    // A caron (A1 in windows-1250) does not survive the round trip: it comes back as Ą.
    EXPECT_EQ(ConvertIso2Win(ConvertWin2Iso(bytes({0xA1}))), bytes({0xA5}));
}

TEST(CodePage, TextWrappersGoThroughTheCodec)
{
    const QString polish = QString::fromUtf8("Zażółć gęślą jaźń ĄŚŹ <b>&amp;</b>");
    EXPECT_EQ(ConvertIso2Win(ConvertWin2Iso(polish)), polish);
    // Ą (A5) becomes A1, which windows-1250 reads as a caron.
    EXPECT_EQ(ConvertWin2Iso(QString::fromUtf8("Ą")), QString(QChar(0x02C7)));
    // The caron is encoded to A1, mapped to A5 and decoded as Ą, so the wrapper uses windows-1250
    // on both ends.
    EXPECT_EQ(ConvertIso2Win(QString(QChar(0x02C7))), QString::fromUtf8("Ą"));
}

} // namespace
