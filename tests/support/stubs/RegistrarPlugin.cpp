// A Qt plug-in whose Start registers a function under text literals of its own. It is unloaded after
// the call (no -z nodelete), so its literals are gone while the registration lasts.
#include "addons/abi/zolvi_abi.h"
#include "automation/Edytor.h"

ZOLVI_EXPORT zolvi_bool Start(const char *progId)
{
    try {
        return zolvi::automation::Edytor(QString::fromUtf8(progId))
                   .Plugins_RegisterFunction(QStringLiteral("string"), QStringLiteral("RegistrarPlugin.zpl"),
                                             QStringLiteral("ZarejestrowanaPrzezStart"), QString())
               == 0;
    } catch (const zolvi::automation::AutomationError &) {
        return 0;
    }
}
