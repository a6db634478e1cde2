/*
 * Registers every standard library unit into one host registry, only once per process, in a fixed
 * order.
 */
#include "script/lib/LibraryUnits.h"

#include "script/lib/ClassesUnit.h"
#include "script/lib/DateUtilsUnit.h"
#include "script/lib/IniFilesUnit.h"
#include "script/lib/MathUnit.h"
#include "script/lib/NumberTexts.h"
#include "script/lib/SysUtilsUnit.h"
#include "script/lib/TextRoutines.h"

#include <mutex>

namespace zolvi {

void RegisterLibraryUnits(HostRegistry &adapter)
{
    static std::once_flag once;
    // call_once makes every later call return without registering anything, even if it is given
    // another adapter; calls that arrive during the first one wait until it finishes.
    std::call_once(once, [&adapter] {
        RegisterSysUtilsUnit(adapter);
        RegisterNumberTexts(adapter);
        RegisterTextRoutines(adapter);
        RegisterDateUtilsUnit(adapter);
        RegisterMathUnit(adapter);
        RegisterClassesUnit(adapter);
        RegisterIniFilesUnit(adapter);
    });
}

} // namespace zolvi
