/*
 * Shows the generator's prompts through the abi input and message boxes. It also runs window
 * actions so that a failure ends as an error box over the window instead of escaping the handler.
 */
#include "addons/formgen/FormPrompts.h"

#include "addons/abi/AddonBoxes.h"
#include "platform/errors/Errors.h"

#include <QApplication>

namespace zolvi::tessan {

namespace {

// Error boxes take the application's display name as their caption and the critical icon;
// information boxes take the given caption.
class QtPrompts : public FormPrompts
{
public:
    bool inputQuery(QWidget *parent, const QString &caption, const QString &prompt, QString &value) override
    {
        return abi::inputBox(parent, caption, prompt, value);
    }
    void showError(QWidget *parent, const QString &text) override
    {
        abi::messageBox(parent, QApplication::applicationDisplayName(), text, QMessageBox::Critical);
    }
    void information(QWidget *parent, const QString &caption, const QString &text) override
    {
        abi::messageBox(parent, caption, text, QMessageBox::Information);
    }
};

} // namespace

std::unique_ptr<FormPrompts> makeQtPrompts()
{
    return std::make_unique<QtPrompts>();
}

void runGuarded(FormPrompts &prompts, QWidget *parent, const std::function<void()> &action)
{
    try {
        action();
    } catch (const Error &e) {
        prompts.showError(parent, e.message());
    } catch (const std::exception &e) {
        prompts.showError(parent, QString::fromUtf8(e.what()));
    }
}

} // namespace zolvi::tessan
