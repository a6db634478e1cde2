// The windows-1250 codec: bytes survive a decode and encode; text survives where it can.
#include "FuzzSupport.h"

#include "platform/text/Cp1250.h"

using namespace zolvi;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    bool lossy = true;
    const QString text = Cp1250::decode(bytes);
    if (text.size() != bytes.size() || Cp1250::encode(text, &lossy) != bytes || lossy)
        fuzz::fail("bytes do not survive a round trip");

    // The same bytes read as UTF-16: what encodes without loss decodes to the same text.
    const QString utf16(reinterpret_cast<const QChar *>(data), qsizetype(size / 2));
    const QByteArray encoded = Cp1250::encode(utf16, &lossy);
    if (lossy == Cp1250::canEncode(utf16))
        fuzz::fail("canEncode disagrees with encode");
    if (!lossy && (encoded.size() != utf16.size() || Cp1250::decode(encoded) != utf16))
        fuzz::fail("text does not survive a round trip");
    return 0;
}
