#include "app/mainwindow/SecondStart.h"
#include "app/mainwindow/StartArguments.h"

#include "automation/Edytor.h"
#include "platform/desktop/MessageService.h"
#include "platform/text/UserText.h"

#include <QApplication>
#include <QCoreApplication>
#include <QStringList>
#include <cstdio>
#include <memory>

namespace zolvi {

namespace {

// How long the running copy may take to appear on the bus (it may still be starting), and to answer
// each call once it is there.
constexpr int kWaitForRunningCopyMs = 5000;
constexpr int kAnswerMs = 5000;

// A failure of the bus itself (no answer in time, no copy on the bus), not the running copy's answer.
bool busFailure(const automation::AutomationError &e)
{
    return e.name().startsWith(QLatin1String("org.freedesktop.DBus.Error."));
}

QString busFailureReason(const automation::AutomationError &e)
{
    if (e.name() == QLatin1String("org.freedesktop.DBus.Error.NoReply")
        || e.name() == QLatin1String("org.freedesktop.DBus.Error.Timeout"))
        return QString::fromUtf8("nie odpowiedział w ciągu %1 s").arg(kAnswerMs / 1000);
    return e.message();
}

bool displayNamed()
{
    return qEnvironmentVariableIsSet("DISPLAY") || qEnvironmentVariableIsSet("WAYLAND_DISPLAY")
           || qEnvironmentVariableIsSet("QT_QPA_PLATFORM");
}

} // namespace

bool ShowsWindows(const QString &platformName, bool windowApplication)
{
    return windowApplication && platformName != QLatin1String("offscreen") && platformName != QLatin1String("minimal");
}

void ReportUnreachableCopy(const QStringList &files, const QString &reason, bool inWindow)
{
    std::fprintf(stderr, "zolvi: nie mogę przekazać plików działającej kopii programu: %s\n",
                 reason.toLocal8Bit().constData());
    if (!inWindow)
        return;
    QStringList shown;
    for (const QString &file : files)
        shown << shownPath(file);
    messageService().showMessage(
        QStringLiteral("Program już działa, ale nie odpowiada, więc nie mogę przekazać mu plików do otwarcia:\n")
        + shown.join(QLatin1Char('\n')));
}

void ReportRefusedFiles(const QStringList &refusals, bool inWindow)
{
    for (const QString &refusal : refusals)
        std::fprintf(stderr, "zolvi: nie otwarto pliku %s\n", refusal.toLocal8Bit().constData());
    if (inWindow)
        messageService().showMessage(QString::fromUtf8("Program nie otworzył plików:\n") + refusals.join(QLatin1Char('\n')));
}

int RunSecondStart(int argc, char **argv)
{
    const StartArguments arguments(argc, argv);
    const QStringList &files = arguments.files;
    // Each file on its own: one the running copy refuses (a folder, a file too large) is reported with
    // its reason and the others still open.
    QStringList refusals = arguments.refusals;
    if (files.isEmpty() && refusals.isEmpty())
        return 0;

    // The bus connection needs an application object, a window one when there is a screen to show
    // the failure on; Qt does not see our arguments.
    std::unique_ptr<QCoreApplication> app;
    static int appArgc = 1;
    static char appName[] = "zolvi";
    static char *appArgv[] = {appName, nullptr};
    if (!QCoreApplication::instance()) {
        if (displayNamed())
            app = std::make_unique<QApplication>(appArgc, appArgv);
        else
            app = std::make_unique<QCoreApplication>(appArgc, appArgv);
    }

    // Started from a desktop launcher there is no terminal: the user reads it in a window.
    const bool inWindow =
        ShowsWindows(QGuiApplication::platformName(), qobject_cast<QApplication *>(QCoreApplication::instance()));
    if (files.isEmpty()) {
        ReportRefusedFiles(refusals, inWindow);
        return 1;
    }
    qsizetype handed = 0;
    try {
        automation::ClientOptions options;
        options.autoStart = false;
        options.waitForNameMs = kWaitForRunningCopyMs;
        options.replyTimeoutMs = kAnswerMs;
        automation::Edytor editor(QString::fromLatin1(automation::kProgId), options);
        for (; handed < files.size(); ++handed) {
            try {
                editor.MakeNewDoc(-1, files[handed]);
            } catch (const automation::AutomationError &e) {
                if (busFailure(e))
                    throw;
                refusals << QString::fromUtf8("„%1”: %2").arg(shownPath(files[handed]), userText(e.message()));
            }
        }
        editor.Program_BringToFront();
    } catch (const automation::AutomationError &e) {
        // Only the files not handed over yet are lost (not so when only the bring to front failed).
        if (const QStringList left = files.mid(handed); !left.isEmpty()) {
            ReportUnreachableCopy(left, busFailureReason(e), inWindow);
            if (!refusals.isEmpty())
                ReportRefusedFiles(refusals, inWindow);
            return 1;
        }
    }
    if (refusals.isEmpty())
        return 0;
    ReportRefusedFiles(refusals, inWindow);
    return 1;
}

} // namespace zolvi
