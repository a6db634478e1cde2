#include "app/mainwindow/StatusPanel.h"
#include "platform/text/PlainText.h"

#include <QEvent>
#include <QResizeEvent>

namespace zolvi {

StatusPanel::StatusPanel(const QString &text, int minimumWidth, QWidget *parent)
    : QWidget(parent), m_label(new QLabel(text, this))
{
    plainLabel(m_label)->setFrameShape(QFrame::StyledPanel); // status texts are shown as written
    if (minimumWidth > 0)
        setMinimumWidth(minimumWidth);
    setSizePolicy(m_label->sizePolicy());
    m_hint = m_label->sizeHint();
}

bool StatusPanel::event(QEvent *e)
{
    // The label asks for a new layout after every change of its text or font; the status bar takes
    // it only when the label's wanted size changed.
    if (e->type() == QEvent::LayoutRequest) {
        const QSize hint = m_label->sizeHint();
        if (hint != m_hint) {
            m_hint = hint;
            updateGeometry();
        }
        return true;
    }
    return QWidget::event(e);
}

void StatusPanel::resizeEvent(QResizeEvent *e)
{
    m_label->setGeometry(QRect(QPoint(0, 0), e->size()));
    QWidget::resizeEvent(e);
}

} // namespace zolvi
