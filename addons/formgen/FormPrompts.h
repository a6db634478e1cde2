#pragma once
// The generator's message boxes and input boxes (tests answer them without a screen).
#include <QString>
#include <functional>
#include <memory>

class QWidget;

namespace zolvi::tessan {

class FormPrompts
{
public:
    virtual ~FormPrompts() = default;
    // An input box: true on OK, with the typed text in `value` (which holds the initial text).
    virtual bool inputQuery(QWidget *parent, const QString &caption, const QString &prompt, QString &value) = 0;
    // A failure's message (the window's default error handling).
    virtual void showError(QWidget *parent, const QString &text) = 0;
    // A box with a caption, the information icon and "OK".
    virtual void information(QWidget *parent, const QString &caption, const QString &text) = 0;
};

// QInputDialog and QMessageBox over the given parent.
std::unique_ptr<FormPrompts> makeQtPrompts();

// Runs `action`; an error it raises is shown as a message over `parent` instead of leaving the handler.
void runGuarded(FormPrompts &prompts, QWidget *parent, const std::function<void()> &action);

} // namespace zolvi::tessan
