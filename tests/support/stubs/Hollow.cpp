// A plug-in without entry points of its own whose dependency exports "Run": the host must not
// take an export of another library for this one's.
#include "addons/abi/zolvi_abi.h"

ZOLVI_EXTERN_C zolvi_bool FixtureDependencyMarker(void);

ZOLVI_EXPORT zolvi_bool HollowMarker(void)
{
    return FixtureDependencyMarker();
}
