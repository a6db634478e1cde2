/*
 * Helpers that let a test act on a modal dialog while the dialog's own exec loop runs: a 20 ms
 * timer polls for the active modal widget and hands it to the action once it is visible.
 */
#include "support/dialogs/DialogDriver.h"

#include <QKeyEvent>
#include <QTimer>

namespace testing_dialogs {

QApplication &app()
{
    static int argc = 1;
    static char name[] = "zolvi-tests";
    static char *argv[] = {name, nullptr};
    // Reuses an application made elsewhere, otherwise creates one that lives for the whole
    // program.
    static QApplication *instance = qApp ? static_cast<QApplication *>(qApp) : new QApplication(argc, argv);
    return *instance;
}

void whenModalShows(std::function<void(QWidget *dialog)> act)
{
    app();
    auto *timer = new QTimer;
    timer->setInterval(20);
    // The timer stops and schedules its own deletion before act runs, so act runs only once even
    // if it opens another dialog.
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        QWidget *dialog = QApplication::activeModalWidget();
        if (!dialog || !dialog->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        act(dialog);
    });
    timer->start();
}

QAbstractButton *button(QWidget *dialog, const QString &text)
{
    for (auto *b : dialog->findChildren<QAbstractButton *>())
        if (b->text().remove(QLatin1Char('&')) == text)
            return b;
    return nullptr;
}

void click(QWidget *dialog, const QString &text)
{
    if (auto *b = button(dialog, text))
        b->click();
}

void keyUp(QWidget *target, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
}

} // namespace testing_dialogs
