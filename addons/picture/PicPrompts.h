#pragma once
// The picture chooser's message boxes (tests answer them without a screen).
#include <QString>
#include <memory>

class QWidget;

namespace zolvi::lumbra {

class PicPrompts
{
public:
    virtual ~PicPrompts() = default;
    // A plain message box with one "OK".
    virtual void showMessage(QWidget *parent, const QString &text) = 0;
    // A message box with a caption and the information icon.
    virtual void information(QWidget *parent, const QString &caption, const QString &text) = 0;
};

// QMessageBox over the given parent.
std::unique_ptr<PicPrompts> makeQtPrompts();

} // namespace zolvi::lumbra
