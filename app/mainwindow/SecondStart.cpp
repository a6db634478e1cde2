#include "app/mainwindow/SecondStart.h"

#include "automation/Edytor.h"
#include "platform/desktop/MessageService.h"
#include "platform/text/UserText.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QStringList>
#include <cstdio>
#include <memory>

namespace zolvi {

namespace {

// How long the running copy may take to appear on the bus (it may still be starting).
constexpr int kWaitForRunningCopyMs = 5000;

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

int RunSecondStart(int argc, char **argv)
{
    QStringList files;
    for (int i = 1; i < argc; ++i)
        files << QDir::current().absoluteFilePath(QString::fromLocal8Bit(argv[i]));
    if (files.isEmpty())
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

    try {
        automation::ClientOptions options;
        options.autoStart = false;
        options.waitForNameMs = kWaitForRunningCopyMs;
        automation::Edytor editor(QString::fromLatin1(automation::kProgId), options);
        for (const QString &file : files)
            editor.MakeNewDoc(-1, file);
        editor.Program_BringToFront();
    } catch (const automation::AutomationError &e) {
        // Started from a desktop launcher there is no terminal: the user reads it in a window.
        ReportUnreachableCopy(files, e.message(),
                              ShowsWindows(QGuiApplication::platformName(),
                                           qobject_cast<QApplication *>(QCoreApplication::instance())));
        return 1;
    }
    return 0;
}

} // namespace zolvi
