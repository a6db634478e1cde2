// Files-dialog stub: answers LoadFile and SaveFile from the queue file and records the arguments.
// Queue fields: answer ("1" true), new in-out value (absent: unchanged).
#include "StubQueue.h"
#include "addons/abi/zolvi_abi.h"

#include <string>

namespace {

zolvi_bool answer(char **slot)
{
    auto f = stub::nextAnswer();
    if (f.size() > 1)
        stub::replace(slot, f[1]);
    return !f.empty() && f[0] == "1";
}

} // namespace

ZOLVI_EXPORT zolvi_bool LoadFile(const char *basedir, int32_t filterType, const char *filter,
                                 zolvi_bool multiSelect, const char *title, char **files)
{
    stub::record({"LoadFile", basedir, std::to_string(filterType), filter,
                  std::to_string(int(multiSelect)), title, *files});
    return answer(files);
}

ZOLVI_EXPORT zolvi_bool SaveFile(const char *basedir, int32_t filterType, const char *filter,
                                 const char *defName, const char *defExt, const char *title,
                                 char **fname)
{
    stub::record({"SaveFile", basedir, std::to_string(filterType), filter, defName, defExt, title,
                  *fname});
    return answer(fname);
}
