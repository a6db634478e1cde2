// Shortcut texts: any text reads to a shortcut or 0; a named shortcut's text reads back.
#include "FuzzSupport.h"

#include "platform/text/Cp1250.h"
#include "platform/text/ShortcutText.h"

#include <cstring>

using namespace zolvi;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::ensureApplication();
    const QString text = Cp1250::decode(reinterpret_cast<const char *>(data), qsizetype(size));
    const TShortCut read = TextToShortCut(text);
    if (read != 0 && TextToShortCut(ShortCutToText(read)) != read)
        fuzz::fail("a read shortcut does not survive its text", text);
    (void)textToKeySequence(text);
    if (size >= 2) {
        TShortCut shortCut;
        std::memcpy(&shortCut, data, sizeof shortCut);
        shortCut &= 0xFF | scShift | scCtrl | scAlt; // the other bits have no text
        const QString name = ShortCutToText(shortCut);
        if (!name.isEmpty() && TextToShortCut(name) != shortCut)
            fuzz::fail("a shortcut does not survive its text", name);
        (void)fromKeySequence(toKeySequence(shortCut));
    }
    return 0;
}
