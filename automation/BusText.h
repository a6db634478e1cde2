#pragma once
// Texts on the bus: a D-Bus string ends at its first NUL character, so a text holding one cannot
// travel whole.
#include "automation/AutomationError.h"
#include "automation/MemberTable.h"

#include <QVariantList>

namespace zolvi::automation {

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
