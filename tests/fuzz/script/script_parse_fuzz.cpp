// Lexer and parser on arbitrary bytes: a syntax tree or a script error, never a crash.
#include "script/Parser.h"
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString source = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    zolvi::Program program;
    try {
        zolvi::Parser(program, source, QString(), true).parse();
    } catch (const zolvi::ScriptError &) {
    }
    return 0;
}
