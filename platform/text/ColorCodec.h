#pragma once
// Colour values are 0x00BBGGRR numbers, system colours 0x80000000 + index, clNone and
// clDefault; their names; and the conversion to QColor at the widget edge.
#include <QColor>
#include <QPalette>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace zolvi {

using TColor = std::int32_t;

constexpr TColor clSystemColor = TColor(0x80000000u);
constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor clDefault = 0x20000000;
constexpr TColor clBlack = 0x000000, clMaroon = 0x000080, clGreen = 0x008000, clOlive = 0x008080,
                 clNavy = 0x800000, clPurple = 0x800080, clTeal = 0x808000, clGray = 0x808080,
                 clSilver = 0xC0C0C0, clRed = 0x0000FF, clLime = 0x00FF00, clYellow = 0x00FFFF,
                 clBlue = 0xFF0000, clFuchsia = 0xFF00FF, clAqua = 0xFFFF00, clWhite = 0xFFFFFF,
                 clMoneyGreen = 0xC0DCC0, clSkyBlue = 0xF0CAA6, clCream = 0xF0FBFF, clMedGray = 0xA4A0A0,
                 clLtGray = clSilver, clDkGray = clGray;
constexpr TColor systemColor(int index) { return TColor(0x80000000u | unsigned(index)); }
constexpr TColor clScrollBar = systemColor(0), clBackground = systemColor(1),
                 clActiveCaption = systemColor(2), clInactiveCaption = systemColor(3),
                 clMenu = systemColor(4), clWindow = systemColor(5), clWindowFrame = systemColor(6),
                 clMenuText = systemColor(7), clWindowText = systemColor(8), clCaptionText = systemColor(9),
                 clActiveBorder = systemColor(10), clInactiveBorder = systemColor(11),
                 clAppWorkSpace = systemColor(12), clHighlight = systemColor(13),
                 clHighlightText = systemColor(14), clBtnFace = systemColor(15), clBtnShadow = systemColor(16),
                 clGrayText = systemColor(17), clBtnText = systemColor(18),
                 clInactiveCaptionText = systemColor(19), clBtnHighlight = systemColor(20),
                 cl3DDkShadow = systemColor(21), cl3DLight = systemColor(22), clInfoText = systemColor(23),
                 clInfoBk = systemColor(24), clHotLight = systemColor(26),
                 clGradientActiveCaption = systemColor(27), clGradientInactiveCaption = systemColor(28),
                 clMenuHighlight = systemColor(29), clMenuBar = systemColor(30);

// The name of a named colour ("clRed"), else "$" + eight upper-case hex digits ("$00123456").
QString ColorToString(TColor color);
// A colour name (case ignored) or an integer ("$00BBGGRR", "0x...", decimal); throws EConvertError
// ("'%s' is not a valid integer value") for anything else.
TColor StringToColor(const QString &text);
bool IdentToColor(const QString &ident, TColor &color);
bool ColorToIdent(TColor color, QString &ident);
QStringList colorNames(); // every name, in table order

// At the widget edge: system colours come from the palette's roles; clNone and clDefault give an
// invalid QColor (the widget's own default).
QColor toQColor(TColor color, const QPalette &palette);
QColor toQColor(TColor color); // with the application's palette
TColor fromQColor(const QColor &color);

} // namespace zolvi
