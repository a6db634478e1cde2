/*
 * Builds the list-index error, putting the offending index into its message.
 */
#include "platform/errors/Errors.h"

namespace zolvi {

EListError listIndexError(long long index)
{
    return EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
}

} // namespace zolvi
