#include "platform/files/FileReplacer.h"

#include "platform/files/BoundedFile.h"
#include "platform/files/PathLayer.h"
#include "platform/text/UserText.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/xattr.h>

namespace zolvi {

namespace {

// Not errnos: the name bears another file than the one looked at; something that is no file (a pipe,
// a device, a socket).
constexpr int kOtherFile = -1;
constexpr int kNotAFile = -2;

QString reasonOf(int err)
{
    return err == kOtherFile  ? QStringLiteral("w miejscu pliku jest już inny plik")
           : err == kNotAFile ? QStringLiteral("to nie jest zwykły plik")
                              : failureReason(err);
}

// 0 when what bears `name` (of status `st`) may take a new content: a link, or a regular file (one
// that is kept: that the user may write); else why not. A pipe or a device is never opened nor
// replaced by a file.
int mayReplace(const QByteArray &name, const struct stat &st, bool keepFile)
{
    if (S_ISLNK(st.st_mode))
        return 0;
    if (!S_ISREG(st.st_mode))
        return S_ISDIR(st.st_mode) ? EISDIR : kNotAFile;
    // A file the user may not write (marked read-only) stays as it is, as a write of its own would.
    return !keepFile || ::faccessat(AT_FDCWD, name.constData(), W_OK, AT_EACCESS) == 0 ? 0 : errno;
}

FileId idOf(const struct stat &st)
{
    return {true, quint64(st.st_dev), quint64(st.st_ino)};
}

// 0, or the errno of the write that failed.
int writeAll(int fd, QByteArrayView bytes, WriteCall call)
{
    const char *p = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = call(fd, p, size_t(left));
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

// 0, or the errno of the read that failed; reads `size` bytes from the start.
int readAll(int fd, qint64 size, QByteArray &bytes)
{
    bytes.resize(qsizetype(size));
    qint64 done = 0;
    while (done < size) {
        const ssize_t n = ::pread(fd, bytes.data() + done, size_t(size - done), done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n < 0 ? errno : EIO;   // the file is shorter than its status says
        done += n;
    }
    return 0;
}

// Writes `bytes` as the whole content of an open file; 0 or the errno of the call that failed.
int overwrite(int fd, QByteArrayView bytes, WriteCall call, bool sync)
{
    if (::lseek(fd, 0, SEEK_SET) != 0)
        return errno;
    if (const int err = writeAll(fd, bytes, call))
        return err;
    if (::ftruncate(fd, bytes.size()) != 0 || (sync && ::fsync(fd) != 0))
        return errno;
    return 0;
}

// The names or the value of extended attributes, through the given call with its size query first.
template <typename Call>
bool attributeBytes(QByteArray &bytes, Call call)
{
    for (int attempt = 0; attempt < 4; ++attempt) {
        const ssize_t size = call(nullptr, 0);
        if (size < 0)
            return false;
        bytes.resize(size);
        const ssize_t got = size == 0 ? 0 : call(bytes.data(), size_t(size));
        if (got >= 0) {
            bytes.resize(got);
            return true;
        }
        if (errno != ERANGE)   // grown meanwhile: ask again
            return false;
    }
    return false;
}

QByteArrayList attributeNames(const QByteArray &list)
{
    QByteArrayList names = list.split('\0');
    names.removeAll(QByteArray());
    return names;
}

// Gives the copy `fd` the extended attributes (the ACL among them) of the file `name`, and no other.
bool copyAttributes(const QByteArray &name, int fd)
{
    QByteArray list;
    const auto unsupported = [] { return errno == ENOTSUP; };
    if (!attributeBytes(list, [&](char *b, size_t s) { return ::llistxattr(name.constData(), b, s); })
        && !unsupported())
        return false;
    const QByteArrayList names = attributeNames(list);
    for (const QByteArray &n : names) {
        QByteArray value, own;
        if (!attributeBytes(value, [&](char *b, size_t s) { return ::lgetxattr(name.constData(), n.constData(), b, s); }))
            return false;
        if (attributeBytes(own, [&](char *b, size_t s) { return ::fgetxattr(fd, n.constData(), b, s); }) && own == value)
            continue;   // as the system gave it the copy already (a security label)
        if (::fsetxattr(fd, n.constData(), value.constData(), size_t(value.size()), 0) != 0)
            return false;
    }
    if (!attributeBytes(list, [&](char *b, size_t s) { return ::flistxattr(fd, b, s); }))
        return unsupported();
    for (const QByteArray &n : attributeNames(list)) {
        // One the copy got as a new file only (the folder's default ACL).
        if (!names.contains(n) && ::fremovexattr(fd, n.constData()) != 0)
            return false;
    }
    return true;
}

// Gives the copy `fd` the owner, group, mode and extended attributes of the file `name` of status
// `from`; false when the copy cannot have them all.
bool carryOver(const QByteArray &name, const struct stat &from, int fd)
{
    struct stat own;
    if (::fstat(fd, &own) != 0)
        return false;
    if ((own.st_uid != from.st_uid || own.st_gid != from.st_gid) && ::fchown(fd, from.st_uid, from.st_gid) != 0)
        return false;
    // The mode last: a change of owner drops the set-ID bits, and an ACL sets the group's bits.
    if (!copyAttributes(name, fd) || ::fchmod(fd, from.st_mode & 07777) != 0 || ::fstat(fd, &own) != 0)
        return false;
    // The system may drop a bit silently (setgid for a group the user is not in).
    return own.st_uid == from.st_uid && own.st_gid == from.st_gid && (own.st_mode & 07777) == (from.st_mode & 07777);
}

} // namespace

FileReplacer::FileReplacer(const QString &systemPath, const ReplaceOptions &how)
    : m_shownPath(systemPath), m_how(how)
{
}

FileReplacer::~FileReplacer()
{
    cancel();
}

// 0, or the errno of the refused copy.
int FileReplacer::createCopy()
{
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        m_temp = m_name + ".~" + QByteArray::number(::getpid()) + "-" + QByteArray::number(attempt);
        // The mode the system gives a new file (the umask, a folder's default ACL), kept for a new file.
        fd = ::open(m_temp.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0) {
        const int err = errno;
        m_temp.clear();
        return err;
    }
    m_fd = fd;
    struct stat st;
    if (::fstat(fd, &st) == 0)
        m_newMode = st.st_mode & 07777;
    ::fchmod(fd, 0600);   // no one else reads the new content before it is in place
    return 0;
}

bool FileReplacer::open(QString *error)
{
    cancel();
    m_errno = 0;
    m_name = QFile::encodeName(nativePath(m_shownPath));
    struct stat st;
    if (m_how.keepFile && ::lstat(m_name.constData(), &st) == 0 && S_ISLNK(st.st_mode)) {
        // Through a link: the link stays, its target gets the new content.
        if (char *target = ::realpath(m_name.constData(), nullptr)) {
            m_name = target;
            std::free(target);
        }
    }
    // What bears the name now; through a link for a file that is kept.
    const bool found = (m_how.keepFile ? ::stat(m_name.constData(), &st) : ::lstat(m_name.constData(), &st)) == 0;
    m_opened = m_how.keepFile && found && S_ISREG(st.st_mode) ? idOf(st) : FileId{};
    const bool existing = m_opened.exists;
    int err = found ? mayReplace(m_name, st, m_how.keepFile) : 0;
    // A file of more than one name stays the file it is; so does one whose owner, group, mode or
    // attributes a copy cannot carry.
    if (err == 0)
        err = existing && st.st_nlink > 1 ? EMLINK : createCopy();
    if (err == 0 && existing && !carryOver(m_name, st, m_fd)) {
        dropCopy();
        err = EPERM;
    }
    // The file itself then, as in a folder that takes no new file: when it takes writes.
    if ((err == EMLINK || err == EACCES || err == EPERM) && existing) {
        if (st.st_size > DocumentSizeLimit)
            err = EFBIG;
        else if (::faccessat(AT_FDCWD, m_name.constData(), R_OK | W_OK, AT_EACCESS) != 0)
            err = errno;
        else
            m_inPlace = true;
    }
    m_open = err == 0 || m_inPlace;
    if (!m_open && error)
        *error = QStringLiteral("Cannot create file \"%1\". %2").arg(m_shownPath, reasonOf(err));
    return m_open;
}

void FileReplacer::write(QByteArrayView bytes)
{
    if (!m_open || m_errno != 0 || bytes.isEmpty())
        return;
    if (m_inPlace)
        m_content.append(bytes);
    else
        m_errno = writeAll(m_fd, bytes, m_how.write);
}

void FileReplacer::restart()
{
    if (!m_open)
        return;
    m_errno = 0;
    m_content.clear();
    if (!m_inPlace && (::ftruncate(m_fd, 0) != 0 || ::lseek(m_fd, 0, SEEK_SET) != 0))
        m_errno = errno;
}

bool FileReplacer::commitCopy(const FileId &expected, int &err)
{
    // The file as it is now: it may have changed since open(), during a question.
    struct stat now;
    const bool found = ::lstat(m_name.constData(), &now) == 0;
    if (found && (err = mayReplace(m_name, now, m_how.keepFile)) != 0)
        return false;
    if (m_how.keepFile && found && S_ISREG(now.st_mode)) {
        if (now.st_nlink > 1 || !carryOver(m_name, now, m_fd)) {
            // The file stays the one it is: the content goes over it.
            struct stat copy;
            if (::fstat(m_fd, &copy) != 0 || (err = readAll(m_fd, copy.st_size, m_content)) != 0) {
                err = err ? err : errno;
                return false;
            }
            dropCopy();
            m_inPlace = true;
            return commitInPlace(expected, err);
        }
    } else if (::fchmod(m_fd, m_newMode) != 0) {
        err = errno;
        return false;
    }
    err = (m_how.sync && ::fsync(m_fd) != 0) || ::fstat(m_fd, &m_written) != 0 ? errno : 0;
    if (::close(m_fd) != 0 && err == 0)
        err = errno;
    m_fd = -1;
    if (err == 0 && ::rename(m_temp.constData(), m_name.constData()) != 0)
        err = errno;
    if (err != 0)
        return false;
    m_temp.clear();
    return true;
}

bool FileReplacer::commitInPlace(const FileId &expected, int &err)
{
    // Opened only now, and written only when it is the file looked at: never one that took its place,
    // and what is no file (a pipe, a device) is not even opened.
    const auto otherFile = [&](const struct stat &st) { return !S_ISREG(st.st_mode) || idOf(st) != expected; };
    struct stat st;
    if (::lstat(m_name.constData(), &st) != 0) {
        err = errno;
        return false;
    }
    if (otherFile(st)) {
        err = kOtherFile;
        return false;
    }
    const int fd = ::open(m_name.constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        err = errno;
        return false;
    }
    QByteArray old;
    err = ::fstat(fd, &st) != 0 ? errno
          : otherFile(st) ? kOtherFile
          : st.st_size > DocumentSizeLimit ? EFBIG
                                            : readAll(fd, st.st_size, old);
    const bool readOld = err == 0;
    if (err == 0 && m_content.size() > old.size()) {
        // The room for the new content first: a disk that has not enough leaves the old bytes untouched.
        const int taken = ::posix_fallocate(fd, 0, m_content.size());
        if (taken != EOPNOTSUPP && taken != EINVAL)
            err = taken;
    }
    if (err == 0)
        err = overwrite(fd, m_content, m_how.write, m_how.sync);
    if (err != 0 && readOld)
        overwrite(fd, old, ::write, true);   // the old bytes back, as far as the disk lets it
    if (err == 0 && ::fstat(fd, &m_written) != 0)
        err = errno;
    if (::close(fd) != 0 && err == 0)
        err = errno;
    return err == 0;
}

bool FileReplacer::commit(QString *error, const FileId *expected)
{
    int err = m_errno;
    bool done = false;
    if (m_open && err == 0) {
        const FileId &file = expected ? *expected : m_opened;
        done = m_inPlace ? commitInPlace(file, err) : commitCopy(file, err);
    }
    if (!done && error)
        *error = QStringLiteral("Cannot write file \"%1\". %2").arg(m_shownPath, reasonOf(err));
    cancel();
    return done;
}

void FileReplacer::dropCopy()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    if (!m_temp.isEmpty())
        ::unlink(m_temp.constData());
    m_temp.clear();
}

void FileReplacer::cancel()
{
    dropCopy();
    m_content.clear();
    m_inPlace = false;
    m_open = false;
}

bool replaceFile(const QString &systemPath, const QByteArray &bytes, const ReplaceOptions &how, QString *error,
                 struct stat *written)
{
    FileReplacer file(systemPath, how);
    if (!file.open(error))
        return false;
    file.write(bytes);
    if (!file.commit(error))
        return false;
    if (written)
        *written = file.written();
    return true;
}

} // namespace zolvi
