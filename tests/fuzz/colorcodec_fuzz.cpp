// Colour texts: any text converts or throws the conversion error; a colour's text reads back.
#include "FuzzSupport.h"

#include "platform/text/ColorCodec.h"
#include "platform/text/Cp1250.h"
#include "platform/errors/Errors.h"

#include <cstring>

using namespace zolvi;

// Any decoded text either throws EConvertError or gives a colour whose text reads back to it. Any
// four leading bytes as a raw colour must also survive their text and, when named, their
// identifier.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::ensureApplication();
    const QString text = Cp1250::decode(reinterpret_cast<const char *>(data), qsizetype(size));
    try {
        const TColor color = StringToColor(text);
        if (StringToColor(ColorToString(color)) != color)
            fuzz::fail("a read colour does not survive its text", text);
        (void)toQColor(color);
    } catch (const EConvertError &) {
    }
    if (size >= 4) {
        TColor color;
        // Raw bytes reach colour values that no text would produce.
        std::memcpy(&color, data, sizeof color);
        if (StringToColor(ColorToString(color)) != color)
            fuzz::fail("a colour does not survive its text", ColorToString(color));
        QString ident;
        if (ColorToIdent(color, ident)) {
            // back starts at 0, so a failed IdentToColor is caught by its return value, not by
            // leftover memory.
            TColor back = 0;
            if (!IdentToColor(ident, back) || back != color)
                fuzz::fail("a colour name does not read back", ident);
        }
        (void)fromQColor(toQColor(color));
    }
    return 0;
}
