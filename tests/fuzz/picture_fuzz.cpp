// Picture loading: the first byte picks the extension (and with it the reader), the rest is the file.
#include "FuzzSupport.h"

#include "addons/picture/LumbraModel.h"

using namespace zolvi;
using namespace zolvi::lumbra;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::ensureApplication();
    static const char *const extensions[] = {".jpg", ".bmp", ".gif", ".ico", ".jpeg"};
    fuzz::Input in(data, size);
    const char *extension = extensions[in.take() % std::size(extensions)];
    const QString path = fuzz::scratchFile(in.data(), in.size(), QString::fromLatin1(extension));
    QImage image;
    if (LoadPicture(path, image) && image.isNull())
        fuzz::fail("a picture loaded as an empty image");
    return 0;
}
