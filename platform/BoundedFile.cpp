#include "platform/BoundedFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zolvi {

namespace {

bool fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

QString megabytes(qint64 bytes)
{
    return QString::number((bytes + (1 << 20) - 1) >> 20);
}

QString tooLarge(const QString &shownPath, qint64 limit)
{
    return QStringLiteral("Plik \"%1\" jest za duży: największy rozmiar to %2 MB.").arg(shownPath, megabytes(limit));
}

} // namespace

bool openBoundedFile(QFile &file, const QString &nativeFile, qint64 limit, const QString &shownPath, QString *error)
{
    // Non-blocking, so that opening a FIFO does not wait for a writer; the checks run on the open file.
    const int fd = ::open(QFile::encodeName(nativeFile).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return fail(error, QStringLiteral("Cannot open file \"%1\". %2")
                               .arg(shownPath, QString::fromLocal8Bit(std::strerror(errno))));
    struct stat st{};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return fail(error, QStringLiteral("\"%1\" nie jest zwykłym plikiem: nie można go otworzyć.").arg(shownPath));
    }
    if (st.st_size > limit) {
        ::close(fd);
        return fail(error, tooLarge(shownPath, limit));
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return fail(error, QStringLiteral("Cannot open file \"%1\". %2").arg(shownPath, file.errorString()));
    }
    return true;
}

bool readBoundedFile(const QString &nativeFile, qint64 limit, const QString &shownPath, QByteArray &bytes,
                     QString *error)
{
    QFile f;
    if (!openBoundedFile(f, nativeFile, limit, shownPath, error))
        return false;
    bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return fail(error, QStringLiteral("Cannot read file \"%1\". %2").arg(shownPath, f.errorString()));
    if (bytes.size() > limit) {
        bytes.clear();
        return fail(error, tooLarge(shownPath, limit));
    }
    return true;
}

bool loadBoundedPixmap(QPixmap &pixmap, const QString &nativeFile)
{
    QByteArray bytes;
    return readBoundedFile(nativeFile, DataFileSizeLimit, nativeFile, bytes) && pixmap.loadFromData(bytes);
}

} // namespace zolvi
