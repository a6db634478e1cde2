// Scripts' console runner: the output lines go to the script's string list, no per-line event.
#include "automation/scripting/ScriptAdapters.h"

#include "app/program/ConsoleRunner.h"
#include "platform/text/StringList.h"
#include "script/HostRegistry.h"

namespace zolvi {

void RegisterConsoleAppAdapter(HostRegistry &adapter)
{
    adapter.RegisterScriptFunction(QStringLiteral("ConsoleApp"), QStringLiteral("ExecConsoleApp"), [](ScriptValue &v, ScriptArgs &a) {
        StringList *output = a[2].toObject<StringList>();
        if (!output)
            ScriptArgs::throwNil();
        v = ExecConsoleApp(a[0].toString(), a[1].toString(), *output, {}, a[3].toString());
    }, 4, {stText, stText, stObject, stText}, stInteger);
}

} // namespace zolvi
