// The order of the system's script registrations.
#include "automation/scripting/ScriptAdapters.h"
#include "automation/scripting/FormsUnit.h"

#include "script/HostRegistry.h"
#include "script/lib/LibraryUnits.h"

#include <mutex>

namespace zolvi {

void RegisterConstClassesAdapter(HostRegistry &adapter)
{
    // The parts are registered into the same registry in the order the header lists them, ending
    // with the plugin toolbar routines.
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
    // std::call_once runs the body once, even when the function is called from several threads. A
    // concurrent second caller waits until the first has finished.
    std::call_once(once, [] {
        HostRegistry &adapter = GlobalScriptAdapter();
        // Everything goes into GlobalScriptAdapter(): the library units and widget units first,
        // then this system's units.
        RegisterLibraryUnits(adapter);
        RegisterControlsUnit(adapter);
        RegisterStdCtrlsUnit(adapter);
        RegisterMainFormClass(adapter);
        RegisterPliterkiAdapter(adapter);
        RegisterHtmlparserAdapter(adapter);
        RegisterConsoleAppAdapter(adapter);
        RegisterConstClassesAdapter(adapter);
    });
}

} // namespace zolvi
