/*
 * Reads a whole file through one descriptor, refusing anything that is not a regular file or is
 * larger than the caller's bound, and checks single file names. ReadRegularFile opens without
 * blocking, checks type and size with fstat on that same descriptor, then reads into a buffer one
 * byte larger than the size. Descriptor closes the descriptor on every return path.
 */
#include "platform/BoundedFile.h"
#include "platform/PathLayer.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zolvi {

namespace {

// Whole megabytes use integer division, so 5242879 bytes gives "4 MB" and 1000 bytes gives "1000
// B".
QString sizeText(qint64 bytes)
{
    const qint64 mb = 1024 * 1024;
    if (bytes >= mb)
        return QStringLiteral("%1 MB").arg(bytes / mb);
    return QStringLiteral("%1 B").arg(bytes);
}

// Closes the descriptor when it leaves the scope.
struct Descriptor
{
    int fd;
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

} // namespace

bool ReadRegularFile(const QString &path, qint64 maxBytes, QByteArray &bytes, QString &error)
{
    const QByteArray name = QFile::encodeName(nativePath(path));
    // O_NONBLOCK: opening a FIFO must not wait for a writer; the type is checked on what was opened.
    const Descriptor file{::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    if (file.fd < 0) {
        error = QStringLiteral("Nie można otworzyć pliku %1.").arg(path);
        return false;
    }
    struct stat st;
    if (::fstat(file.fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = QStringLiteral("%1 nie jest zwykłym plikiem.").arg(path);
        return false;
    }
    const QString tooLarge = QStringLiteral("Plik %1 jest za duży (największy dozwolony rozmiar to %2).")
                                 .arg(path, sizeText(maxBytes));
    if (st.st_size > maxBytes) {
        error = tooLarge;
        return false;
    }
    QByteArray read;
    read.resize(qsizetype(st.st_size) + 1); // one more: a file that grew past its size is noticed
    qsizetype done = 0;
    // When the buffer fills, the file is refused once more than maxBytes have been read; otherwise
    // the buffer doubles, capped at maxBytes + 1. With maxBytes 10 and a stat size of 4, the
    // buffer grows from 5 to 10 to 11, and 11 bytes read fails.
    for (;;) {
        if (done == read.size()) {
            if (done > maxBytes) {
                error = tooLarge;
                return false;
            }
            read.resize(std::min<qsizetype>(read.size() * 2, qsizetype(maxBytes) + 1));
        }
        const ssize_t n = ::read(file.fd, read.data() + done, size_t(read.size() - done));
        // A read cut short by a signal is retried.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            error = QStringLiteral("Nie można odczytać pliku %1.").arg(path);
            return false;
        }
        if (n == 0)
            break;
        done += n;
    }
    // Drops the unfilled tail of the buffer.
    read.truncate(done);
    bytes = read;
    return true;
}

bool IsRegularFile(const QString &path)
{
    struct stat st;
    const QByteArray name = QFile::encodeName(nativePath(path));
    return ::stat(name.constData(), &st) == 0 && S_ISREG(st.st_mode);
}

// Allows only a single path component.
bool IsValidFileName(const QString &name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
           && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'));
}

} // namespace zolvi
