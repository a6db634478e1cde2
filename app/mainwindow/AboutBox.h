#pragma once
// The about box: a modal dialog made for one showing; a click on its picture or a released Esc closes it.
#include <QDialog>

namespace zolvi {

class TAboutBox : public QDialog
{
    Q_OBJECT
public:
    explicit TAboutBox(QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// The program's picture (splash window and about box).
QPixmap programPicture(const QSize &size);

} // namespace zolvi
