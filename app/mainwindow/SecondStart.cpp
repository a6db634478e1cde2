#include "app/mainwindow/SecondStart.h"

#include "automation/Edytor.h"

#include <QCoreApplication>
#include <QDir>
#include <QStringList>
#include <cstdio>
#include <memory>

namespace zolvi {

namespace {

// How long the running copy may take to appear on the bus (it may still be starting).
constexpr int kWaitForRunningCopyMs = 5000;

} // namespace

int RunSecondStart(int argc, char **argv)
{
    QStringList files;
    for (int i = 1; i < argc; ++i)
        files << QDir::current().absoluteFilePath(QString::fromLocal8Bit(argv[i]));
    if (files.isEmpty())
        return 0;

    // The bus connection needs an application object; Qt does not see our arguments.
    std::unique_ptr<QCoreApplication> app;
    static int appArgc = 1;
    static char appName[] = "zolvi";
    static char *appArgv[] = {appName, nullptr};
    if (!QCoreApplication::instance())
        app = std::make_unique<QCoreApplication>(appArgc, appArgv);

    try {
        automation::ClientOptions options;
        options.autoStart = false;
        options.waitForNameMs = kWaitForRunningCopyMs;
        automation::Edytor editor(QString::fromLatin1(automation::kProgId), options);
        for (const QString &file : files)
            editor.MakeNewDoc(-1, file);
        editor.Program_BringToFront();
    } catch (const automation::AutomationError &e) {
        std::fprintf(stderr, "zolvi: nie mogę przekazać plików działającej kopii programu: %s\n",
                     e.message().toLocal8Bit().constData());
        return 1;
    }
    return 0;
}

} // namespace zolvi
