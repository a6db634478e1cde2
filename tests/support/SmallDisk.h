#pragma once
// A small file system of a test's own (tmpfs), to fill up: mounted on a temporary folder for the life of
// the object and unmounted when it goes, however the test ends. Mounting needs the administrator:
// mounted() is false where the system does not allow it.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace zolvi::test {

class SmallDisk
{
public:
    explicit SmallDisk(qint64 bytes)
    {
        const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0755";
        m_mounted = m_dir.isValid()
                    && ::mount("tmpfs", name().constData(), "tmpfs", MS_NOSUID | MS_NODEV, options.constData()) == 0;
    }
    ~SmallDisk()
    {
        if (m_mounted)
            ::umount2(name().constData(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;

    bool mounted() const { return m_mounted; }
    QString path(const QString &file = QString()) const
    {
        return file.isEmpty() ? m_dir.path() : m_dir.path() + QLatin1Char('/') + file;
    }
    // The files on the disk, hidden ones too, by name.
    QStringList files() const { return QDir(path()).entryList(QDir::Files | QDir::Hidden | QDir::System); }

    // Takes all the room but `free` bytes (whole pages) with the file "filler".
    bool leaveFree(qint64 free)
    {
        const int fd = ::open(QFile::encodeName(path(QStringLiteral("filler"))).constData(),
                              O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd < 0)
            return false;
        const QByteArray block(4096, 'f');
        qint64 taken = 0;
        for (ssize_t n; (n = ::write(fd, block.constData(), size_t(block.size()))) > 0;)
            taken += n;
        const bool done = taken >= free && ::ftruncate(fd, taken - free) == 0;
        ::close(fd);
        return done;
    }

private:
    QByteArray name() const { return QFile::encodeName(m_dir.path()); }

    QTemporaryDir m_dir;
    bool m_mounted = false;
};

} // namespace zolvi::test
