// Scripts' document functions: MakeNewDoc and GetKindByExt.
#include "automation/scripting/ScriptAdapters.h"

#include "app/documents/DocumentKinds.h"
#include "script/HostRegistry.h"

namespace zolvi {

void RegisterDocumentFunctions(HostRegistry &adapter)
{
    const QString unit = QStringLiteral("const_classes");
    // Gives no value, also when a document was made.
    adapter.RegisterScriptFunction(unit, QStringLiteral("MakeNewDoc"), [](ScriptValue &, ScriptArgs &a) {
        MakeNewDoc(int(a[0].toInt()), a[1].toString());
    }, 2, {stInteger, stText}, stBoolean);
    adapter.RegisterScriptFunction(unit, QStringLiteral("GetKindByExt"), [](ScriptValue &v, ScriptArgs &a) {
        v = GetKindByExt(a[0].toString());
    }, 1, {stText}, stInteger);
}

} // namespace zolvi
