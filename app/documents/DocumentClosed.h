#pragma once
// The error a caller meets when its document was closed while it waited: every dialog, script or
// library call runs an event loop in which an automation client may close it.
#include "app/documents/TextFile.h"
#include "platform/errors/Errors.h"

#include <QPointer>

namespace zolvi {

inline Error DocumentClosedError()
{
    return Error(QStringLiteral("Dokument został już zamknięty"));
}

// After a call that may run an event loop: throws DocumentClosedError when `doc` is gone.
inline void CheckStillOpen(const QPointer<TTextFile> &doc)
{
    if (!doc)
        throw DocumentClosedError();
}

} // namespace zolvi
