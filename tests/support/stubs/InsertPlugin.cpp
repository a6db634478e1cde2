// A test plug-in that talks back to the editor through the automation client from inside the
// editor's call: Run inserts a text into the current document; Start (at the editor's start) opens
// a new document and inserts the same text, so a freshly started editor shows it was called.
#include "addons/abi/zolvi_abi.h"
#include "automation/Edytor.h"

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

} // namespace

ZOLVI_EXPORT zolvi_bool Start(const char *progId)
{
    return insert(progId, true);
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
