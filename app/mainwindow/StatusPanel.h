#pragma once
// A panel of the status bar: a framed label in a holder of its own. A new text lays the status bar
// out again (and repaints it whole) only when the label's size hint changes, not on every caret move.
#include <QLabel>
#include <QSize>
#include <QWidget>

namespace zolvi {

class StatusPanel : public QWidget
{
public:
    // minimumWidth 0: no minimum.
    StatusPanel(const QString &text, int minimumWidth, QWidget *parent = nullptr);

    QLabel *label() const { return m_label; }
    QString text() const { return m_label->text(); }
    void setText(const QString &text) { m_label->setText(text); }

    QSize sizeHint() const override { return m_label->sizeHint(); }
    QSize minimumSizeHint() const override { return m_label->minimumSizeHint(); }

protected:
    bool event(QEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    QLabel *m_label;
    QSize m_hint;
};

} // namespace zolvi
