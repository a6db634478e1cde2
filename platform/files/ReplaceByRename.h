#pragma once
// A file's whole new content written as a new file under a temporary name beside it and renamed over
// the name: the name then bears the complete new file, or after any failure what it bore before; the
// temporary file never stays behind. What bore the name (a link too) is replaced, never written.
#include <QByteArray>
#include <QString>

#include <optional>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace zolvi {

// The system's write(2), or a stand-in a test puts in its place.
using WriteCall = ssize_t (*)(int fd, const void *bytes, size_t size);

struct NewFile
{
    // The new file's permissions as they are; none: 0666 narrowed by the umask.
    std::optional<mode_t> mode;
    WriteCall write = ::write;
};

// `name`: the encoded path to replace; `shownPath` names it in `error` ("Cannot create file \"%1\". %2",
// "Cannot write file \"%1\". %2", with the reason of the call that failed: a write that makes no
// progress is a full disk). `written`: the new file's status, taken before it was renamed.
bool replaceByRename(const QByteArray &name, const QString &shownPath, const QByteArray &bytes,
                     const NewFile &how = {}, QString *error = nullptr, struct stat *written = nullptr);

} // namespace zolvi
