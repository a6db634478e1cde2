// zolvi-script <file> [args...]: runs a Pascal script; Write/WriteLn go to standard output.
#include "platform/BoundedFile.h"
#include "script/Interpreter.h"
#include "script/lib/LibraryUnits.h"
#include <cstdio>

int main(int argc, char **argv)
{
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: zolvi-script <file> [args...]\n");
        return 2;
    }
    QByteArray source;
    QString error;
    if (!zolvi::readBoundedFile(args[1], zolvi::DataFileSizeLimit, args[1], source, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 2;
    }
    zolvi::RegisterLibraryUnits(zolvi::GlobalScriptAdapter());
    zolvi::Interpreter ip;
    ip.setParams(args.mid(1));
    ip.onWrite = [](const QString &text) {
        const QByteArray b = text.toUtf8();
        std::fwrite(b.constData(), 1, size_t(b.size()), stdout);
    };
    try {
        ip.run(QString::fromUtf8(source));
    } catch (const zolvi::ScriptError &e) {
        std::fflush(stdout);
        std::fprintf(stderr, "%s(%d): %s\n", qPrintable(e.unit().isEmpty() ? args[1] : e.unit()), e.line(),
                     qPrintable(e.message()));
        return 1;
    }
    return 0;
}
