// The order of the system's script registrations.
#include "automation/scripting/ScriptAdapters.h"

#include "script/HostRegistry.h"

#include <mutex>

namespace zolvi {

void RegisterConstClassesAdapter(HostRegistry &adapter)
{
    RegisterDocumentClasses(adapter);
    RegisterDocumentsObject(adapter);
    RegisterProgramObject(adapter);
    RegisterUiFileListObjects(adapter);
    RegisterProjectObject(adapter);
    RegisterDocumentFunctions(adapter);
    RegisterPluginToolbarFunctions(adapter);
}

void RegisterAllAdapters()
{
    static std::once_flag once;
    std::call_once(once, [] {
        HostRegistry &adapter = GlobalScriptAdapter();
        RegisterPliterkiAdapter(adapter);
        RegisterHtmlparserAdapter(adapter);
        RegisterConsoleAppAdapter(adapter);
        RegisterConstClassesAdapter(adapter);
    });
}

} // namespace zolvi
