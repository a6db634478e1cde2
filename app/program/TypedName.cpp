#include "app/program/TypedName.h"

#include "platform/MessageService.h"
#include "platform/PlainName.h"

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
