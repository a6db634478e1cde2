/*
 * Builds the about dialog: a painted picture (a diagonal gradient, faint rows of code-like text
 * and the program's name) above a centered version label. Esc is swallowed on press and closes the
 * dialog on release, and a mouse release on the picture closes it through the dialog's event
 * filter on that label.
 */
#include "app/mainwindow/AboutBox.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

namespace zolvi {

// The picture is painted for any requested size, and the name's pixel size is a quarter of the
// height: 30 px for the about box's 120-px picture.
QPixmap programPicture(const QSize &size)
{
    QPixmap pm(size);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, size.width(), size.height());
    g.setColorAt(0, QColor(0x10, 0x24, 0x4a));
    g.setColorAt(1, QColor(0x1f, 0x6f, 0x8b));
    p.fillRect(pm.rect(), g);
    p.setPen(QColor(255, 255, 255, 40));
    // The faint text rows start at y 12 and are 14 px apart, so a 120-px picture gets eight rows
    // (12 to 110).
    for (int y = 12; y < size.height(); y += 14)
        p.drawText(10, y, QStringLiteral("<html> <body> begin end; { } </p>"));
    QFont f = p.font();
    f.setPixelSize(size.height() / 4);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(pm.rect(), Qt::AlignCenter, QStringLiteral("Zolvi"));
    return pm;
}

TAboutBox::TAboutBox(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("Informacje  programie:"));
    setModal(true);
    auto *layout = new QVBoxLayout(this);
    auto *picture = new QLabel;
    picture->setObjectName(QStringLiteral("ProgramIcon"));
    picture->setPixmap(programPicture(QSize(280, 120)));
    // The dialog watches the picture's events so that a click on it closes the dialog (see
    // eventFilter).
    picture->installEventFilter(this);
    layout->addWidget(picture);
    auto *version = new QLabel(QStringLiteral("Zolvi 4.0 (kwiecień 2001)"));
    version->setObjectName(QStringLiteral("Version"));
    version->setAlignment(Qt::AlignCenter);
    layout->addWidget(version);
}

void TAboutBox::keyPressEvent(QKeyEvent *event)
{
    // Esc closes on release, not on press.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TAboutBox::keyReleaseEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        accept();
        return;
    }
    QDialog::keyReleaseEvent(event);
}

bool TAboutBox::eventFilter(QObject *watched, QEvent *event)
{
    // This filter is installed only on the picture label, so any button released there accepts the
    // dialog and the event is consumed.
    if (event->type() == QEvent::MouseButtonRelease) {
        accept();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace zolvi
