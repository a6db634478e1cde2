#include "script/lib/FormatSettings.h"

namespace zolvi {

const FormatSettings &formatSettings()
{
    // A single default-constructed instance, built on the first call, is shared by every caller.
    static const FormatSettings polish;
    return polish;
}

} // namespace zolvi
