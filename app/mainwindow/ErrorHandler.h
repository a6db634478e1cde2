#pragma once
// The application's default error handler: no exception leaves an event handler; its message is
// shown in a message box instead.
#include <QApplication>
#include <QString>
#include <exception>
#include <functional>

namespace zolvi {

// The text of an exception as the user sees it (zolvi::Error's message, else what()).
QString exceptionMessage(const std::exception &e);

// Shows the message of the exception being handled (call inside a catch block only).
void ShowCurrentException();

// Runs `f`; an exception it raises is shown by the default handler and goes no further.
// Answers false when `f` raised.
bool guardedCall(const std::function<void()> &f);

// The program's application object: Qt's texts in Polish, Ctrl+Tab out of every multi-line field, and
// no exception leaves an event handler.
class TApplication : public QApplication
{
    Q_OBJECT
public:
    TApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};

} // namespace zolvi
