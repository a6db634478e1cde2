/*
 * Turns any exception into a message box. exceptionMessage picks the text, and
 * ShowCurrentException rethrows the exception in flight to sort it by type. guardedCall and
 * TApplication::notify catch everything and pass it to ShowCurrentException.
 */
#include "app/mainwindow/ErrorHandler.h"

#include "app/mainwindow/Localization.h"
#include "platform/errors/Errors.h"
#include "platform/desktop/FieldTabKeys.h"
#include "platform/desktop/MessageService.h"

namespace zolvi {

QString exceptionMessage(const std::exception &e)
{
    if (const auto *err = dynamic_cast<const Error *>(&e))
        return err->message();
    return QString::fromUtf8(e.what());
}

void ShowCurrentException()
{
    try {
        // Rethrows the exception being handled. Outside a catch block there is none, and
        // std::terminate follows.
        throw;
    } catch (const std::exception &e) {
        messageService().showMessage(exceptionMessage(e));
    } catch (...) {
        messageService().showMessage(QStringLiteral("Nieznany wyjątek"));
    }
}

bool guardedCall(const std::function<void()> &f)
{
    try {
        f();
        return true;
    } catch (...) {
        ShowCurrentException();
        return false;
    }
}

TApplication::TApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    SetUpApplicationLanguage(*this);
    LeaveMultiLineFieldsWithCtrlTab(*this);
}

bool TApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ShowCurrentException();
        // The event counts as unhandled, and the event loop goes on.
        return false;
    }
}

} // namespace zolvi
