// The dependency of Hollow.zpl.
#include "addons/abi/zolvi_abi.h"

ZOLVI_EXPORT zolvi_bool FixtureDependencyMarker(void)
{
    return 1;
}

ZOLVI_EXPORT zolvi_bool Run(const char *)
{
    return 1;
}
