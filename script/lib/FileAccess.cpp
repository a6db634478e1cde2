/*
 * Checks and reads the files that scripts open. Every refusal becomes a script error of class
 * EFOpenError whose message names the path and gives a reason.
 */
#include "script/lib/FileAccess.h"

#include "script/ScriptErrors.h"
#include "platform/files/PathLayer.h"

#include <QFileInfo>

namespace zolvi {

void cannotOpen(const QString &systemPath, const QString &reason)
{
    scriptError(QStringLiteral("Cannot open file \"%1\". %2").arg(systemPath, reason), "EFOpenError");
}

void checkReadableFile(const QString &systemPath, bool mayBeMissing)
{
    // The checks run on the nativePath form of the path, while the messages show the path as it
    // was given.
    const QFileInfo fi(nativePath(systemPath));
    if (!fi.exists()) {
        if (mayBeMissing)
            return;
        cannotOpen(systemPath, QStringLiteral("No such file or directory"));
    }
    if (!fi.isFile())
        cannotOpen(systemPath, QStringLiteral("Not a regular file"));
    // Rejects files over kMaxScriptFile (64 MiB) before any byte is read.
    if (fi.size() > kMaxScriptFile)
        cannotOpen(systemPath, QStringLiteral("File too large"));
}

QByteArray readScriptFile(const QString &systemPath)
{
    // With mayBeMissing left false, a missing file fails here with its reason, so tryReadFile only
    // reports failures of the read itself, and its text is raised as is.
    checkReadableFile(systemPath);
    QByteArray bytes;
    QString error;
    if (!tryReadFile(systemPath, bytes, &error))
        scriptError(error, "EFOpenError");
    return bytes;
}

} // namespace zolvi
