#include "script/lib/LibraryUnits.h"

#include "script/lib/ClassesUnit.h"
#include "script/lib/IniFilesUnit.h"
#include "script/lib/SysUtilsUnit.h"

#include <mutex>

namespace zolvi {

void RegisterLibraryUnits(HostRegistry &adapter)
{
    static std::once_flag once;
    std::call_once(once, [&adapter] {
        RegisterSysUtilsUnit(adapter);
        RegisterClassesUnit(adapter);
        RegisterIniFilesUnit(adapter);
    });
}

} // namespace zolvi
