#pragma once
// A colour swatch of the configuration dialog: shows a configured colour and, when clicked, offers
// the colour chooser preset with it.
#include "platform/text/ColorCodec.h"

#include <QPushButton>

namespace zolvi {

class ColorSwatch : public QPushButton
{
    Q_OBJECT
public:
    explicit ColorSwatch(const QString &objectName, QWidget *parent = nullptr);

    TColor color() const { return m_color; }
    void setColor(TColor color); // shows it; emits nothing

    // Opens the colour chooser; on confirmation takes the colour and emits colorChosen.
    void chooseColor();

signals:
    void colorChosen(zolvi::TColor color);

private:
    TColor m_color = clBlack;
};

} // namespace zolvi
