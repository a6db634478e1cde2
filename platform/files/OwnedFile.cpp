#include "platform/files/OwnedFile.h"

#include "platform/errors/Errors.h"
#include "platform/files/PathLayer.h"
#include "platform/text/UserText.h"

#include <QFile>
#include <QSet>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zolvi {

namespace {

[[noreturn]] void fail(const char *frame, const QString &systemPath, int err)
{
    throw EFileError(QString::fromLatin1(frame).arg(systemPath, failureReason(err)));
}

bool writeAll(int fd, const QByteArray &bytes)
{
    const char *p = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n;
        left -= n;
    }
    return true;
}

// The OwnedFile objects that hold a file now.
QSet<const OwnedFile *> &holders()
{
    static QSet<const OwnedFile *> set;
    return set;
}

} // namespace

bool OwnedFile::foreignFileAt(const QString &systemPath)
{
    const QByteArray name = QFile::encodeName(nativePath(systemPath));
    struct stat st;
    if (::lstat(name.constData(), &st) != 0 || S_ISDIR(st.st_mode))
        return false;
    for (const OwnedFile *holder : holders()) {
        if (holder->holds(name))
            return false;
    }
    return true;
}

bool OwnedFile::holds(const QByteArray &name) const
{
    struct stat st;
    return !m_name.isEmpty() && name == m_name && ::lstat(m_name.constData(), &st) == 0 && S_ISREG(st.st_mode)
           && st.st_dev == m_device && st.st_ino == m_inode && !m_stamp.changedOnDisk(QFile::decodeName(m_name));
}

void OwnedFile::write(const QString &systemPath, const QByteArray &bytes)
{
    const QByteArray name = QFile::encodeName(nativePath(systemPath));
    if (name != m_name)
        remove();
    QByteArray temp;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        temp = name + ".~" + QByteArray::number(::getpid()) + "-" + QByteArray::number(attempt);
        fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0)
        fail("Cannot create file \"%1\". %2", systemPath, errno);
    struct stat st{};
    int err = 0;
    if (!writeAll(fd, bytes) || ::fstat(fd, &st) != 0)
        err = errno;
    if (::close(fd) != 0 && err == 0)
        err = errno;
    // The new file takes the name's place: whatever bore it (a link included) is replaced, not written.
    if (err == 0 && ::rename(temp.constData(), name.constData()) != 0)
        err = errno;
    if (err != 0) {
        ::unlink(temp.constData());
        fail("Cannot write file \"%1\". %2", systemPath, err);
    }
    m_name = name;
    m_device = st.st_dev;
    m_inode = st.st_ino;
    ContentHash written;
    written.add(bytes);
    m_stamp = FileStamp::of(QFile::decodeName(name));
    m_stamp.setContent(written);
    holders().insert(this);
}

void OwnedFile::remove()
{
    if (m_name.isEmpty())
        return;
    if (holds(m_name))
        ::unlink(m_name.constData());
    m_name.clear();
    holders().remove(this);
}

} // namespace zolvi
