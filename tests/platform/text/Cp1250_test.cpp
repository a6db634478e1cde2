/*
 * Checks the windows-1250 codec both ways: decode turns bytes into a QString, and encode turns it
 * back while setting a lossy flag. It also checks the one-character lookups toUnicode and
 * fromUnicode. The round trip feeds all 256 byte values and demands 256 distinct characters, so
 * bytes with no letter, such as 0x81 and 0x98, must still decode to code points of their own. Text
 * the codec cannot hold encodes as one '?' per character and reports lossy, and fromUnicode
 * answers -1 for a character with no byte.
 */
#include <gtest/gtest.h>

#include "support/QtPrinters.h"

#include "platform/text/Cp1250.h"

#include <QSet>

using zolvi::Cp1250;

TEST(Cp1250, EveryByteSurvivesDecodeAndEncode)
{
    // All 256 byte values in order, so byte b sits at index b and the decoded text must keep
    // exactly one character per byte.
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QString text = Cp1250::decode(all);
    ASSERT_EQ(text.size(), 256);
    // 256 distinct characters proves decode is one-to-one; two bytes sharing a character would
    // leave encode unable to restore both of them.
    QSet<QChar> distinct(text.begin(), text.end());
    EXPECT_EQ(distinct.size(), 256);
    // Starts true so the check below sees encode clear the flag, not merely leave it untouched.
    bool lossy = true;
    EXPECT_EQ(Cp1250::encode(text, &lossy), all);
    EXPECT_FALSE(lossy);
    for (int b = 0; b < 256; ++b)
        EXPECT_EQ(Cp1250::fromUnicode(Cp1250::toUnicode(uchar(b))), b) << b;
}

TEST(Cp1250, Table)
{
    // Each byte is checked in both directions against its character; 0x81, 0x83, 0x88, 0x90 and
    // 0x98 have no letter and pass through as the control character of the same number, and 0xA0
    // is the no-break space.
    const struct { unsigned char byte; char16_t ch; } cases[] = {
        {0x41, u'A'},   {0x80, u'€'},    {0x81, 0x0081}, {0x83, 0x0083}, {0x88, 0x0088}, {0x90, 0x0090},
        {0x98, 0x0098}, {0x8C, u'Ś'},    {0x9C, u'ś'},   {0x8F, u'Ź'},   {0x9F, u'ź'},   {0xA5, u'Ą'},
        {0xB9, u'ą'},   {0xA3, u'Ł'},    {0xB3, u'ł'},   {0xAF, u'Ż'},   {0xBF, u'ż'},   {0xC6, u'Ć'},
        {0xE6, u'ć'},   {0xCA, u'Ę'},    {0xEA, u'ę'},   {0xD1, u'Ń'},   {0xF1, u'ń'},   {0xD3, u'Ó'},
        {0xF3, u'ó'},   {0x84, u'„'},    {0x94, u'”'},   {0x96, u'–'},   {0x99, u'™'},   {0xA0, 0x00A0},
        {0xFF, u'˙'},   {0x8A, u'Š'},    {0xDF, u'ß'},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(Cp1250::toUnicode(c.byte), c.ch) << int(c.byte);
        EXPECT_EQ(Cp1250::fromUnicode(c.ch), int(c.byte)) << int(c.byte);
    }
}

TEST(Cp1250, UnmappableCharactersBecomeQuestionMarks)
{
    const struct { QString text; QByteArray bytes; bool lossy; } cases[] = {
        {QStringLiteral("Zażółć gęślą jaźń"), QByteArray("Za\xBF\xF3\xB3\xE6 g\xEA\x9Cl\xB9 ja\x9F\xF1"), false},
        {QStringLiteral("a\u0416b"), QByteArray("a?b"), true},          // Cyrillic
        {QStringLiteral("x\U0001F600y"), QByteArray("x?y"), true},      // outside the basic plane: one "?"
        {QStringLiteral("\u00C0"), QByteArray("?"), true},               // À is not in windows-1250
        {QString(), QByteArray(), false},
    };
    for (const auto &c : cases) {
        // Preset to the opposite of the expected answer, so an encode that never writes the flag
        // fails.
        bool lossy = !c.lossy;
        EXPECT_EQ(Cp1250::encode(c.text, &lossy), c.bytes) << c.text.toStdString();
        EXPECT_EQ(lossy, c.lossy) << c.text.toStdString();
        EXPECT_EQ(Cp1250::canEncode(c.text), !c.lossy);
    }
    // 0x0416 is the Cyrillic letter from the second case; 0xFFFF has no byte either, and both give
    // -1 rather than a '?' byte.
    EXPECT_EQ(Cp1250::fromUnicode(0x0416), -1);
    EXPECT_EQ(Cp1250::fromUnicode(0xFFFF), -1);
}
