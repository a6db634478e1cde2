// Scripts' code-page conversion of the Polish letters.
#include "automation/scripting/ScriptAdapters.h"

#include "app/program/CodePage.h"
#include "script/HostRegistry.h"

namespace zolvi {

// Registers two functions under the script unit pliterki. Each takes one text argument, reads a[0]
// as text, and assigns the converted text to v as its text result.
void RegisterPliterkiAdapter(HostRegistry &adapter)
{
    const QString unit = QStringLiteral("pliterki");
    adapter.RegisterScriptFunction(unit, QStringLiteral("ConvertWin2Iso"), [](ScriptValue &v, ScriptArgs &a) {
        v = ConvertWin2Iso(a[0].toString());
    }, 1, {stText}, stText);
    adapter.RegisterScriptFunction(unit, QStringLiteral("ConvertIso2Win"), [](ScriptValue &v, ScriptArgs &a) {
        v = ConvertIso2Win(a[0].toString());
    }, 1, {stText}, stText);
}

} // namespace zolvi
