// zolvi-script <file> [args...]: runs a Pascal script; Write/WriteLn and the dialogs go to standard output,
// the dialogs' answers come from standard input.
#include "script/Interpreter.h"
#include "script/lib/LibraryUnits.h"
#include "script/runner/ConsoleDialogs.h"
#include <cstdio>

int main(int argc, char **argv)
{
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    // Exit codes are 2 for a usage error or an unreadable file, 1 for a script error, and 0 for
    // success.
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: zolvi-script <file> [args...]\n");
        return 2;
    }
    QString source;
    try {
        source = zolvi::Interpreter::readScriptFile(args[1]);
    } catch (const zolvi::Error &e) {
        std::fprintf(stderr, "cannot read %s: %s\n", qPrintable(args[1]), qPrintable(e.message()));
        return 2;
    }
    // The library units must be registered before run so the script can use them.
    zolvi::RegisterLibraryUnits(zolvi::GlobalScriptAdapter());
    QTextStream in(stdin), out(stdout);
    zolvi::ConsoleDialogs dialogs(in, out);
    zolvi::Interpreter ip;
    ip.setParams(args.mid(1));
    ip.setMessageService(&dialogs);
    // Flushing each write keeps script output in order with the dialog prompts, which share this
    // stream.
    ip.onWrite = [&out](const QString &text) {
        out << text;
        out.flush();
    };
    try {
        ip.run(source);
    } catch (const zolvi::ScriptError &e) {
        // Flushes what the script wrote before the error goes to stderr.
        out.flush();
        // The error names the unit it came from, or the script file when that unit is empty.
        std::fprintf(stderr, "%s(%d): %s\n", qPrintable(e.unit().isEmpty() ? args[1] : e.unit()), e.line(),
                     qPrintable(e.message()));
        return 1;
    }
    return 0;
}
