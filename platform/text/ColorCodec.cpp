/*
 * Converts colour values to and from settings text and QColor. Text goes through the name table
 * first, matched without regard to case on reading, with the first matching name used on writing.
 * Other values are written as "$" and eight hex digits and read with strToIntDef. toQColor treats
 * a value with its top bit set as a system colour, whose low byte picks a palette role from
 * kSystemRoles. Any other value holds red in its lowest byte, then green, then blue, and
 * fromQColor packs them back the same way.
 */
#include "platform/text/ColorCodec.h"

#include "platform/errors/Errors.h"
#include "platform/files/IniFile.h"

#include <QGuiApplication>

namespace zolvi {

namespace {

struct ColorName
{
    TColor color;
    const char *name;
};

// Colour names as settings files store them; the first name of a value is the one written.
const ColorName kColorNames[] = {
    {clBlack, "clBlack"},
    {clMaroon, "clMaroon"},
    {clGreen, "clGreen"},
    {clOlive, "clOlive"},
    {clNavy, "clNavy"},
    {clPurple, "clPurple"},
    {clTeal, "clTeal"},
    {clGray, "clGray"},
    {clSilver, "clSilver"},
    {clRed, "clRed"},
    {clLime, "clLime"},
    {clYellow, "clYellow"},
    {clBlue, "clBlue"},
    {clFuchsia, "clFuchsia"},
    {clAqua, "clAqua"},
    {clWhite, "clWhite"},
    {clMoneyGreen, "clMoneyGreen"},
    {clSkyBlue, "clSkyBlue"},
    {clCream, "clCream"},
    {clMedGray, "clMedGray"},
    {clActiveBorder, "clActiveBorder"},
    {clActiveCaption, "clActiveCaption"},
    {clAppWorkSpace, "clAppWorkSpace"},
    {clBackground, "clBackground"},
    {clBtnFace, "clBtnFace"},
    {clBtnHighlight, "clBtnHighlight"},
    {clBtnShadow, "clBtnShadow"},
    {clBtnText, "clBtnText"},
    {clCaptionText, "clCaptionText"},
    {clDefault, "clDefault"},
    {clGradientActiveCaption, "clGradientActiveCaption"},
    {clGradientInactiveCaption, "clGradientInactiveCaption"},
    {clGrayText, "clGrayText"},
    {clHighlight, "clHighlight"},
    {clHighlightText, "clHighlightText"},
    {clHotLight, "clHotLight"},
    {clInactiveBorder, "clInactiveBorder"},
    {clInactiveCaption, "clInactiveCaption"},
    {clInactiveCaptionText, "clInactiveCaptionText"},
    {clInfoBk, "clInfoBk"},
    {clInfoText, "clInfoText"},
    {clMenu, "clMenu"},
    {clMenuBar, "clMenuBar"},
    {clMenuHighlight, "clMenuHighlight"},
    {clMenuText, "clMenuText"},
    {clNone, "clNone"},
    {clScrollBar, "clScrollBar"},
    {cl3DDkShadow, "cl3DDkShadow"},
    {cl3DLight, "cl3DLight"},
    {clWindow, "clWindow"},
    {clWindowFrame, "clWindowFrame"},
    {clWindowText, "clWindowText"},
};

struct SystemRole
{
    // Matched against the low byte of a colour whose top bit is set.
    int index;
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

// The palette role standing in for each system colour.
const SystemRole kSystemRoles[] = {
    {0, QPalette::Active, QPalette::Button},               // scroll bar
    {1, QPalette::Active, QPalette::Window},               // desktop background
    {2, QPalette::Active, QPalette::Highlight},            // active caption
    {3, QPalette::Inactive, QPalette::Window},             // inactive caption
    {4, QPalette::Active, QPalette::Window},               // menu
    {5, QPalette::Active, QPalette::Base},                 // window
    {6, QPalette::Active, QPalette::Shadow},               // window frame
    {7, QPalette::Active, QPalette::WindowText},           // menu text
    {8, QPalette::Active, QPalette::Text},                 // window text
    {9, QPalette::Active, QPalette::HighlightedText},      // caption text
    {10, QPalette::Active, QPalette::Window},              // active border
    {11, QPalette::Inactive, QPalette::Window},            // inactive border
    {12, QPalette::Active, QPalette::Mid},                 // application workspace
    {13, QPalette::Active, QPalette::Highlight},           // highlight
    {14, QPalette::Active, QPalette::HighlightedText},     // highlight text
    {15, QPalette::Active, QPalette::Button},              // button face
    {16, QPalette::Active, QPalette::Dark},                // button shadow
    {17, QPalette::Disabled, QPalette::Text},              // grey text
    {18, QPalette::Active, QPalette::ButtonText},          // button text
    {19, QPalette::Inactive, QPalette::WindowText},        // inactive caption text
    {20, QPalette::Active, QPalette::Light},               // button highlight
    {21, QPalette::Active, QPalette::Shadow},              // 3D dark shadow
    {22, QPalette::Active, QPalette::Midlight},            // 3D light
    {23, QPalette::Active, QPalette::ToolTipText},         // info text
    {24, QPalette::Active, QPalette::ToolTipBase},         // info background
    {26, QPalette::Active, QPalette::Link},                // hot light
    {27, QPalette::Active, QPalette::Highlight},           // gradient active caption
    {28, QPalette::Inactive, QPalette::Window},            // gradient inactive caption
    {29, QPalette::Active, QPalette::Highlight},           // menu highlight
    {30, QPalette::Active, QPalette::Window},              // menu bar
};

} // namespace

bool ColorToIdent(TColor color, QString &ident)
{
    // A linear scan; the first entry with the value gives its name.
    for (const ColorName &c : kColorNames) {
        if (c.color == color) {
            ident = QString::fromLatin1(c.name);
            return true;
        }
    }
    return false;
}

bool IdentToColor(const QString &ident, TColor &color)
{
    for (const ColorName &c : kColorNames) {
        // Matched without regard to case, so "CLRED" reads as clRed.
        if (ident.compare(QLatin1String(c.name), Qt::CaseInsensitive) == 0) {
            color = c.color;
            return true;
        }
    }
    return false;
}

QString ColorToString(TColor color)
{
    QString ident;
    if (ColorToIdent(color, ident))
        return ident;
    // A value with no name is written in hex, for example 0x00FF8000 as "$00FF8000".
    return QStringLiteral("$%1").arg(quint32(color), 8, 16, QLatin1Char('0')).toUpper();
}

TColor StringToColor(const QString &text)
{
    TColor color;
    if (IdentToColor(text, color))
        return color;
    // No valid default can tell a failure apart: check both readings.
    const int a = strToIntDef(text, 0), b = strToIntDef(text, 1);
    if (a != b)
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return a;
}

QStringList colorNames()
{
    QStringList names;
    for (const ColorName &c : kColorNames)
        names.append(QString::fromLatin1(c.name));
    return names;
}

QColor toQColor(TColor color, const QPalette &palette)
{
    // Both give an invalid QColor, which fromQColor turns back into clNone.
    if (color == clNone || color == clDefault)
        return QColor();
    if (quint32(color) & 0x80000000u) {
        // Only the low byte picks the role; an index with no entry, such as 25, falls back to the
        // active window colour.
        const int index = int(quint32(color) & 0xFF);
        for (const SystemRole &r : kSystemRoles)
            if (r.index == index)
                return palette.color(r.group, r.role);
        return palette.color(QPalette::Active, QPalette::Window);
    }
    const quint32 v = quint32(color);
    // For example, 0x000080FF gives red 255, green 128 and blue 0.
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

QColor toQColor(TColor color)
{
    return toQColor(color, QGuiApplication::palette());
}

TColor fromQColor(const QColor &color)
{
    // An invalid colour becomes clNone.
    if (!color.isValid())
        return clNone;
    // toRgb lets colours given in other models be packed, and alpha is dropped.
    const QColor rgb = color.toRgb();
    return TColor(quint32(rgb.red()) | (quint32(rgb.green()) << 8) | (quint32(rgb.blue()) << 16));
}

} // namespace zolvi
