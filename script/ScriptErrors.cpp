#include "script/ScriptErrors.h"

namespace zolvi {

void scriptError(const QString &message, const char *exceptionClass)
{
    throw ScriptError(message, 0, QString(), QString::fromLatin1(exceptionClass));
}

} // namespace zolvi
