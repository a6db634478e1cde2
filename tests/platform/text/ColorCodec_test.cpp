/*
 * Checks how TColor values convert to and from text and to and from QColor. Named colors
 * round-trip through their names, and any other value is written as "$" with eight hex digits.
 * Reading also accepts any case of a name, decimal numbers and "0x" numbers, and bad text throws
 * EConvertError. toQColor takes a palette, which supplies the system colors.
 */
#include <gtest/gtest.h>

#include "support/QtPrinters.h"

#include "platform/text/ColorCodec.h"
#include "platform/errors/Errors.h"

#include <QGuiApplication>

using namespace zolvi;

TEST(ColorCodec, NamesAndNumbersBothWays)
{
    // Each pair is checked both ways; -1 is written as "$FFFFFFFF" and reads back as -1.
    const struct { TColor color; const char *text; } cases[] = {
        {clBlack, "clBlack"},       {clMaroon, "clMaroon"},     {clGreen, "clGreen"},
        {clOlive, "clOlive"},       {clNavy, "clNavy"},         {clPurple, "clPurple"},
        {clTeal, "clTeal"},         {clGray, "clGray"},         {clSilver, "clSilver"},
        {clRed, "clRed"},           {clLime, "clLime"},         {clYellow, "clYellow"},
        {clBlue, "clBlue"},         {clFuchsia, "clFuchsia"},   {clAqua, "clAqua"},
        {clWhite, "clWhite"},       {clMoneyGreen, "clMoneyGreen"}, {clSkyBlue, "clSkyBlue"},
        {clCream, "clCream"},       {clMedGray, "clMedGray"},   {clNone, "clNone"},
        {clDefault, "clDefault"},   {clWindow, "clWindow"},     {clWindowText, "clWindowText"},
        {clBtnFace, "clBtnFace"},   {clHighlight, "clHighlight"}, {clHighlightText, "clHighlightText"},
        {clInfoBk, "clInfoBk"},     {clMenuBar, "clMenuBar"},   {cl3DDkShadow, "cl3DDkShadow"},
        {0x00123456, "$00123456"},  {0x00ABCDEF, "$00ABCDEF"},  {TColor(0x80000019), "$80000019"},
        {-1, "$FFFFFFFF"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(ColorToString(c.color), QString::fromLatin1(c.text)) << c.text;
        EXPECT_EQ(StringToColor(QString::fromLatin1(c.text)), c.color) << c.text;
    }
    EXPECT_EQ(TColor(0xFF000000u | 5u) & 0xFF, 5);
    // System colors have the top bit set: clWindow is 0x80000005.
    EXPECT_EQ(clWindow, TColor(0x80000005));
    EXPECT_EQ(clBtnFace, TColor(0x8000000F));
    EXPECT_EQ(clNone, 0x1FFFFFFF);
    EXPECT_EQ(clDefault, 0x20000000);
}

TEST(ColorCodec, ReadingAcceptsAnyCaseAndPlainNumbers)
{
    const struct { const char *text; TColor color; } cases[] = {
        {"CLRED", clRed}, {"clwindowtext", clWindowText}, {"255", clRed}, {"$FF0000", clBlue}, {"0xFF00", clLime},
        {"-2147483643", clWindow},
    };
    for (const auto &c : cases)
        EXPECT_EQ(StringToColor(c.text), c.color) << c.text;
    for (const char *bad : {"", "clRose", "$GG", "12px"}) {
        try {
            StringToColor(bad);
            FAIL() << bad;
        } catch (const EConvertError &e) {
            // Every bad text, an unknown name included, gives the same integer message.
            EXPECT_EQ(e.message(), QStringLiteral("'%1' is not a valid integer value").arg(bad));
        }
    }
    TColor c = 42;
    // On an unknown name, IdentToColor answers false and leaves c unchanged.
    EXPECT_FALSE(IdentToColor("clLtGray2", c));
    EXPECT_EQ(c, 42);
    EXPECT_TRUE(colorNames().contains("clMoneyGreen"));
}

TEST(ColorCodec, QColorAtTheEdge)
{
    QPalette pal;
    // Each role gets a distinct color, so the cases show which palette role each system color
    // reads from the Active group.
    pal.setColor(QPalette::Active, QPalette::Base, QColor(1, 2, 3));
    pal.setColor(QPalette::Active, QPalette::Text, QColor(4, 5, 6));
    pal.setColor(QPalette::Active, QPalette::Button, QColor(7, 8, 9));
    pal.setColor(QPalette::Active, QPalette::Highlight, QColor(10, 11, 12));
    pal.setColor(QPalette::Active, QPalette::ToolTipBase, QColor(13, 14, 15));
    const struct { TColor color; QColor qt; } cases[] = {
        {0x00336699, QColor(0x99, 0x66, 0x33)}, // BGR
        {clRed, QColor(255, 0, 0)},
        {clBlue, QColor(0, 0, 255)},
        {clWindow, QColor(1, 2, 3)},
        {clWindowText, QColor(4, 5, 6)},
        {clBtnFace, QColor(7, 8, 9)},
        {clHighlight, QColor(10, 11, 12)},
        {clInfoBk, QColor(13, 14, 15)},
        {clNone, QColor()},
        {clDefault, QColor()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(toQColor(c.color, pal), c.qt) << ColorToString(c.color).toStdString();
    EXPECT_EQ(fromQColor(QColor(0x99, 0x66, 0x33)), 0x00336699);
    // An invalid QColor maps to clNone, so clDefault, which also gives an invalid QColor, comes
    // back as clNone.
    EXPECT_EQ(fromQColor(QColor()), clNone);
}
