#pragma once
// Controls of the configuration pages bound to a value of the dialog's model.
#include <QPushButton>
#include <QString>

class QCheckBox;
class QLabel;
class QWidget;

namespace zolvi {

// A check box showing `value` and writing every change back into it.
QCheckBox *boundCheckBox(const char *objectName, const char *caption, bool &value, QWidget *parent = nullptr);

// A push button whose long caption wraps onto several lines to fit the page.
class WrapButton : public QPushButton
{
public:
    explicit WrapButton(const QString &caption, QWidget *parent = nullptr);
    QString caption() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

private:
    QLabel *m_label;
};

} // namespace zolvi
