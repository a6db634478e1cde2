#pragma once
// The page "Czcionki": the editor font with a preview, and the syntax colours of the fourteen
// languages, edited live on the main window's highlighters.
#include <QString>
#include <QWidget>

#include <functional>

class QCheckBox;
class QFontComboBox;
class QListWidget;
class QSpinBox;
class QsciScintilla;

namespace zolvi {

class ColorSwatch;
class KonfigModel;
class THighlighter;
struct HighlighterAttribute;

class TCzcionkiPage : public QWidget
{
public:
    explicit TCzcionkiPage(KonfigModel &model);

    QFontComboBox *edFontName = nullptr;
    QSpinBox *edFontSize = nullptr;
    QsciScintilla *KFEd1 = nullptr;
    QListWidget *LangBox1 = nullptr;
    QListWidget *AttribsBox = nullptr;
    QCheckBox *faBold = nullptr;
    QCheckBox *faItalic = nullptr;
    QCheckBox *faUnder = nullptr;
    QCheckBox *faStrike = nullptr;
    ColorSwatch *clFont = nullptr;
    ColorSwatch *clBack = nullptr;

    void LangBox1Click();
    void AttribsBoxClick();

    // The highlighter whose attributes are listed and the attribute the controls show; nullptr when
    // none is chosen.
    THighlighter *language() const;
    HighlighterAttribute *attribute() const;

private:
    void setAttributeControlsEnabled(bool enabled);
    void fontChanged();
    // A change of the chosen attribute: the preview and every open document show it at once.
    void editAttribute(const std::function<void(HighlighterAttribute &)> &edit);
    void recolourPreview();

    KonfigModel &m_model;
    QString m_language;   // the highlighter's name; empty before one is chosen
    int m_attribute = -1; // its attribute's row
};

QWidget *makeCzcionkiPage(KonfigModel &model);

} // namespace zolvi
