/*
 * Fuzz harnesses share a single QApplication per process, one scratch file per suffix in a
 * temporary folder that lives as long as the process, and an abort with a message when a checked
 * property fails.
 */
#include "FuzzSupport.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace zolvi::fuzz {

void ensureApplication()
{
    if (QCoreApplication::instance())
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // These are static because QApplication keeps argc and argv by reference, and it must outlive
    // every input.
    static int argc = 1;
    static char name[] = "zolvi-fuzz";
    static char *argv[] = {name, nullptr};
    static QApplication app(argc, argv);
}

QString scratchFile(const uint8_t *data, size_t size, const QString &suffix)
{
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("input") + suffix);
    QFile file(path);
    // Truncate matters: a shorter input must not keep the tail of the previous one.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        fail("cannot write the scratch file", path);
    file.write(reinterpret_cast<const char *>(data), qint64(size));
    return path;
}

void fail(const char *what, const QString &detail)
{
    std::fprintf(stderr, "fuzz property broken: %s: %s\n", what, qPrintable(detail));
    // abort makes libFuzzer treat the input as a crash and save it.
    std::abort();
}

} // namespace zolvi::fuzz
