/*
 * Shows the chooser's messages as real message boxes through abi::messageBox over the given
 * parent. showMessage uses the application's display name as the caption and shows no icon;
 * information takes the caller's caption and shows the information icon.
 */
#include "addons/picture/PicPrompts.h"

#include "addons/abi/AddonBoxes.h"

#include <QApplication>

namespace zolvi::lumbra {

namespace {

class QtPrompts : public PicPrompts
{
public:
    void showMessage(QWidget *parent, const QString &text) override
    {
        abi::messageBox(parent, QApplication::applicationDisplayName(), text, QMessageBox::NoIcon);
    }
    void information(QWidget *parent, const QString &caption, const QString &text) override
    {
        abi::messageBox(parent, caption, text, QMessageBox::Information);
    }
};

} // namespace

std::unique_ptr<PicPrompts> makeQtPrompts()
{
    return std::make_unique<QtPrompts>();
}

} // namespace zolvi::lumbra
