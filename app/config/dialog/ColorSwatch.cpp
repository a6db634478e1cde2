/*
 * Shows a colour as the button's fill; a click runs chooseColor, which presets the chooser with
 * the held colour and, on confirmation, stores it through setColor and emits colorChosen.
 */
#include "app/config/dialog/ColorSwatch.h"

#include "app/plugins/DialogLibraries.h"

#include <QPointer>

namespace zolvi {

ColorSwatch::ColorSwatch(const QString &objectName, QWidget *parent) : QPushButton(parent)
{
    setObjectName(objectName);
    setFixedSize(48, 22);
    connect(this, &QPushButton::clicked, this, [this] { chooseColor(); });
    setColor(m_color);
}

void ColorSwatch::setColor(TColor color)
{
    m_color = color;
    const QColor shown = toQColor(color, palette());
    // A colour that toQColor cannot show comes back invalid and gets a dashed border instead of a
    // fill.
    setStyleSheet(shown.isValid()
                      ? QStringLiteral("QPushButton { background-color: %1; border: 1px solid black; }").arg(shown.name())
                      : QStringLiteral("QPushButton { border: 1px dashed black; }"));
    setToolTip(ColorToString(color));
}

void ColorSwatch::chooseColor()
{
    // If the swatch is deleted while SelectColor runs, the guard returns before its members are
    // touched.
    QPointer<ColorSwatch> self(this);
    QColor chosen = toQColor(m_color, palette());
    if (!SelectColor(accessibleName(), chosen) || !self)
        return;
    setColor(fromQColor(chosen));
    emit colorChosen(m_color);
}

} // namespace zolvi
