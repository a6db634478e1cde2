/*
 * Accepts a typed name when plainNameError gives no refusal; otherwise it shows that refusal text
 * and rejects the name.
 */
#include "app/program/TypedName.h"

#include "platform/desktop/MessageService.h"
#include "platform/files/PlainName.h"

namespace zolvi {

bool AcceptTypedName(const QString &name)
{
    const QString refusal = plainNameError(name);
    if (refusal.isEmpty())
        return true;
    messageService().showMessage(refusal);
    return false;
}

} // namespace zolvi
