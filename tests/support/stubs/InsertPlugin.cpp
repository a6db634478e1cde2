// A test plug-in that talks back to the editor through the automation client from inside the
// editor's call: Run inserts a text into the current document; Start (at the editor's start) opens
// a new document and inserts the same text, so a freshly started editor shows it was called, and
// registers Rekurencja, an integer function that calls itself through the editor.
#include "addons/abi/zolvi_abi.h"
#include "automation/Edytor.h"

#include <dlfcn.h>

namespace {

const char kInserted[] = "<wstawka z wtyczki/>";

zolvi_bool insert(const char *progId, bool newDocument)
{
    try {
        zolvi::automation::Edytor editor(QString::fromUtf8(progId));
        if (newDocument)
            editor.MakeNewDoc(0, QStringLiteral("nowy dokument"));
        return editor.Current_SetSelectedText(QString::fromUtf8(kInserted)) == 0;
    } catch (const zolvi::automation::AutomationError &) {
        return 0;
    }
}

QString ownPath()
{
    Dl_info info{};
    return dladdr(reinterpret_cast<void *>(&insert), &info) && info.dli_fname ? QString::fromLocal8Bit(info.dli_fname)
                                                                               : QString();
}

} // namespace

ZOLVI_EXPORT zolvi_bool Start(const char *progId)
{
    try {
        zolvi::automation::Edytor(QString::fromUtf8(progId))
            .Plugins_RegisterFunction(QStringLiteral("integer"), ownPath(), QStringLiteral("Rekurencja"), QString());
    } catch (const zolvi::automation::AutomationError &) {
        return 0;
    }
    return insert(progId, true);
}

// Calls itself through the editor: each level answers one more than the level it called. The
// editor's refusal, once the calls nest too deep, leaves as this function's error.
ZOLVI_EXPORT void Rekurencja(const char *progId, const char *text, int32_t *value, int32_t *status)
{
    zolvi::automation::Edytor editor(QString::fromUtf8(progId));
    int inner = 0;
    editor.Program_SpecialInteger(QStringLiteral("Rekurencja"), QString::fromUtf8(text), inner);
    *value = inner + 1;
    *status = ZOLVI_STATUS_OK;
}

ZOLVI_EXPORT zolvi_bool Stop(const char *)
{
    return 1;
}

ZOLVI_EXPORT zolvi_bool Run(const char *progId)
{
    return insert(progId, false);
}

ZOLVI_EXPORT zolvi_bool Info(const char *)
{
    return 1;
}
