/*
 * Replaces a file's content whole by writing a fresh temporary file beside it and renaming it over
 * the name. replaceByRename finds a free temporary name, writes through writeAll with the call
 * NewFile gives, takes the file's status, then closes and renames it. The first errno met decides
 * the message, and after any failure the temporary file is unlinked.
 */
#include "platform/files/ReplaceByRename.h"

#include "platform/text/UserText.h"

#include <cerrno>
#include <fcntl.h>

namespace zolvi {

namespace {

// 0, or the errno of the write that failed.
int writeAll(int fd, const QByteArray &bytes, WriteCall call)
{
    const char *p = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = call(fd, p, size_t(left));
        // An interrupted write is retried without counting as a failure.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        if (n == 0)
            return ENOSPC;   // no progress and no reason given: nothing more fits
        p += n;
        left -= n;
    }
    return 0;
}

} // namespace

bool replaceByRename(const QByteArray &name, const QString &shownPath, const QByteArray &bytes, const NewFile &how,
                     QString *error, struct stat *written)
{
    QByteArray temp;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        // The name holds the process id and an attempt count, such as "a.txt.~1234-0". Only EEXIST
        // moves on to the next count, up to 100 tries.
        temp = name + ".~" + QByteArray::number(::getpid()) + "-" + QByteArray::number(attempt);
        // O_EXCL and O_NOFOLLOW keep an existing file, or a link, at the temporary name from being
        // opened.
        fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, how.mode.value_or(0666));
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0) {
        if (error)
            *error = QStringLiteral("Cannot create file \"%1\". %2").arg(shownPath, failureReason(errno));
        return false;
    }
    if (how.mode)
        ::fchmod(fd, *how.mode);   // the umask must not narrow the mode asked for
    struct stat st{};
    int err = writeAll(fd, bytes, how.write);
    // Status is read from the descriptor before close and rename, so it describes the file that
    // was written.
    if (err == 0 && ::fstat(fd, &st) != 0)
        err = errno;
    // A failing close counts as a failed write, since buffered data may not have reached the file.
    if (::close(fd) != 0 && err == 0)
        err = errno;
    if (err == 0 && ::rename(temp.constData(), name.constData()) != 0)
        err = errno;
    if (err != 0) {
        ::unlink(temp.constData());
        if (error)
            *error = QStringLiteral("Cannot write file \"%1\". %2").arg(shownPath, failureReason(err));
        return false;
    }
    if (written)
        *written = st;
    return true;
}

} // namespace zolvi
