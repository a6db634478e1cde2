/*
 * Raises run errors that carry no place yet, and shortens long error messages for reporting.
 */
#include "script/ScriptErrors.h"

namespace zolvi {

void scriptError(const QString &message, const char *exceptionClass)
{
    throw ScriptError(message, 0, QString(), QString::fromLatin1(exceptionClass));
}

QString reportedMessage(const QString &message)
{
    constexpr qsizetype kTail = 100;
    if (message.size() <= kMaxReportedMessage)
        return message;
    // With the limit of 400, this keeps 299 leading characters, one ellipsis and the last 100
    // characters, exactly 400 in all.
    return message.left(kMaxReportedMessage - kTail - 1) + QChar(0x2026) + message.right(kTail);
}

} // namespace zolvi
