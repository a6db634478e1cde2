#pragma once
// The command-line arguments as names of files. A name whose bytes are not UTF-8 cannot be told to
// the program's file operations: decoded, it would name another file, so it is refused by name.
#include <QString>
#include <QStringList>

namespace zolvi {

struct StartArguments
{
    // Call with the raw argv, before the application object takes its own switches out.
    StartArguments(int argc, char **argv);

    QStringList files;    // the names that can be used, made absolute, in order
    QStringList refusals; // "„name”: reason", one a refused name, its stray bytes shown as \xHH
};

// A first start's refused names, once its event loop runs: on stderr and, where windows are seen, in
// the program's message box.
void ReportRefusedArgumentsLater(const QStringList &refusals);

} // namespace zolvi
