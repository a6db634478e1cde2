#include "addons/picture/PicPrompts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

namespace zolvi::lumbra {

namespace {

class QtPrompts : public PicPrompts
{
public:
    void showMessage(QWidget *parent, const QString &text) override
    {
        show(parent, QApplication::applicationDisplayName(), text, QMessageBox::NoIcon);
    }
    void information(QWidget *parent, const QString &caption, const QString &text) override
    {
        show(parent, caption, text, QMessageBox::Information);
    }

private:
    static void show(QWidget *parent, const QString &caption, const QString &text, QMessageBox::Icon icon)
    {
        QMessageBox box(icon, caption, text, QMessageBox::Ok, parent);
        box.button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
        box.exec();
    }
};

} // namespace

std::unique_ptr<PicPrompts> makeQtPrompts()
{
    return std::make_unique<QtPrompts>();
}

} // namespace zolvi::lumbra
