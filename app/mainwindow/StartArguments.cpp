/*
 * Turns argv into absolute file names, each resolved against the folder that is current at the
 * time of the call, and turns arguments whose bytes are not UTF-8 into refusal sentences. Refusals
 * are reported from a zero-delay timer, which fires only once the event loop runs.
 */
#include "app/mainwindow/StartArguments.h"
#include "app/mainwindow/SecondStart.h"

#include "platform/text/UserText.h"

#include <QApplication>
#include <QDir>
#include <QTimer>

namespace zolvi {

StartArguments::StartArguments(int argc, char **argv)
{
    const QDir here = QDir::current();
    for (int i = 1; i < argc; ++i) {
        bool utf8 = true;
        const QString name = legibleBytes(argv[i], &utf8);
        if (utf8) {
            files << here.absoluteFilePath(name);
            continue;
        }
        // Not shown as a native path, which would turn the "\" of its escapes into "/".
        refusals << QString::fromUtf8("„%1”: nazwa pliku nie jest zapisana w UTF-8, program nie może jej użyć")
                        .arg(here.absoluteFilePath(name));
    }
}

void ReportRefusedArgumentsLater(const QStringList &refusals)
{
    if (refusals.isEmpty())
        return;
    QTimer::singleShot(0, qApp, [refusals] {
        ReportRefusedFiles(refusals, ShowsWindows(QGuiApplication::platformName(), true));
    });
}

} // namespace zolvi
