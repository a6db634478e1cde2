#pragma once
// Texts on the bus: a D-Bus string ends at its first NUL character, so a text holding one cannot
// travel whole; and a large text must not stop a connection from reading.
#include "automation/AutomationError.h"
#include "automation/MemberTable.h"

#include <QDBusConnection>
#include <QVariantList>
#include <dlfcn.h>

namespace zolvi::automation {

// The bus library stops reading a connection while the messages it has read and not yet freed hold
// more than 63 MB, and one message of a large text left the connection deaf for good: every later
// call went unanswered. The connection may hold up to 1 GiB, what a document may hold.
inline void allowLargeMessages(const QDBusConnection &bus)
{
    using SetMaxReceivedSize = void (*)(void *connection, long size);
    static const auto set =
        reinterpret_cast<SetMaxReceivedSize>(dlsym(RTLD_DEFAULT, "dbus_connection_set_max_received_size"));
    if (set && bus.internalPointer())
        set(bus.internalPointer(), 1L << 30);
}

// Throws an AutomationError rather than let a text be cut short on the way.
inline void refuseUnsendableText(const QVariantList &values)
{
    for (const QVariant &v : values) {
        if (v.typeId() == QMetaType::QString && v.toString().contains(QChar(0)))
            throw AutomationError(QString::fromLatin1(kErrorUnexpected),
                                  QStringLiteral("Tekst zawiera znak NUL, którego nie można przesłać przez "
                                                 "magistralę D-Bus"));
    }
}

} // namespace zolvi::automation
