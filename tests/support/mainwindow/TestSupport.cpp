/*
 * Helpers for the main-window tests: a global application environment, a wait for window
 * activation, reading the event log, and driving the configuration dialog through its action.
 */
#include "support/mainwindow/TestSupport.h"

#include "app/config/dialog/KonfigForm.h"
#include "app/mainwindow/Actions.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

#include "app/program/EventLog.h"
#include "platform/text/Cp1250.h"

#include <QFile>
#include <QRegularExpression>

namespace zolvi::test {

namespace {

[[maybe_unused]] ::testing::Environment *const env =
    ::testing::AddGlobalTestEnvironment(new AppEnvironment("mainwindow_test"));

} // namespace

void ShowActive(QWidget &window)
{
    window.show();
    window.activateWindow();
    // Waiting for activation matters because simulated keys go to the active window only.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

QStringList logLines()
{
    QFile f(nativePath(EventLogPath()));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // The log is Windows-1250 with CR LF line ends; a final CR LF leaves one empty last item,
    // which is dropped.
    QStringList lines = Cp1250::decode(f.readAll()).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QStringList logMessages()
{
    // Captures the text between the event tags: a line `<event a="1">Saved</event>` gives "Saved";
    // lines that do not match are skipped.
    static const QRegularExpression re(QStringLiteral("^<event [^>]*>(.*)</event>$"));
    QStringList msgs;
    for (const QString &line : logLines()) {
        const auto m = re.match(line);
        if (m.hasMatch())
            msgs << m.captured(1);
    }
    return msgs;
}

bool RunKonfiguracja(TMainForm1 &form, const std::function<void(TKonfigForm &)> &inside)
{
    bool shown = false;
    // The single-shot timer runs only once an event loop turns, which here is the configuration
    // dialog's modal loop, so the lambda sees the dialog while it is open; closing it ends that
    // loop so execute returns.
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<TKonfigForm *>(QApplication::activeModalWidget());
        shown = dialog != nullptr;
        if (dialog)
            inside(*dialog);
        if (QWidget *still = QApplication::activeModalWidget())
            still->close();
    });
    form.alAkcje->execute(form.alAkcje->indexOf(QStringLiteral("Program_Konfiguruj")));
    return shown;
}

} // namespace zolvi::test
