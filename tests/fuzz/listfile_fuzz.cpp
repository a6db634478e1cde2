// The file dialog's list files (favourite folders, files, filters): reading arbitrary bytes, and
// writing the lines back reads them again.
#include "FuzzSupport.h"

#include "addons/filedialog/OknorModel.h"

using namespace zolvi;
using namespace zolvi::oknor;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = fuzz::scratchFile(data, size, QStringLiteral(".txt"));
    const QStringList lines = ReadListFile(path);
    for (const QString &line : lines)
        (void)MatchesMaskList(line, line);
    QStringList kept = lines;
    kept.removeIf([](const QString &line) { return line.contains(QLatin1Char('\n')) || line.contains(QLatin1Char('\r')); });
    WriteListFile(path, kept);
    if (ReadListFile(path) != kept)
        fuzz::fail("a written list file reads back differently", kept.join(QLatin1Char('|')));
    return 0;
}
