/*
 * Opens files for reading only after checking, on the already open descriptor, that each is a
 * regular file within a size limit, then hands the descriptor to a QFile. readBoundedFile reads
 * the whole file through that check. BoundedFileReader reads it in pieces into one buffer and
 * counts the bytes, so a file that grows past the limit after opening still fails. Errors come
 * back as text through an optional out-parameter.
 */
#include "platform/files/BoundedFile.h"
#include "platform/text/UserText.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zolvi {

namespace {

// Stores the message only when the caller passed a place for it, and returns false so callers can
// return its result directly.
bool fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

QString megabytes(qint64 bytes)
{
    // Rounds up to whole megabytes: 64 MiB plus one byte shows as 65.
    return QString::number((bytes + (1 << 20) - 1) >> 20);
}

QString tooLarge(const QString &shownPath, qint64 limit)
{
    return QStringLiteral("Plik \"%1\" jest za duży: największy rozmiar to %2 MB.").arg(shownPath, megabytes(limit));
}

QString cannotRead(const QString &shownPath, const QFile &file)
{
    return QStringLiteral("Cannot read file \"%1\". %2").arg(shownPath, failureReason(file));
}

} // namespace

bool openBoundedFile(QFile &file, const QString &nativeFile, qint64 limit, const QString &shownPath, QString *error)
{
    // Non-blocking, so that opening a FIFO does not wait for a writer; the checks run on the open file.
    const int fd = ::open(QFile::encodeName(nativeFile).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return fail(error, QStringLiteral("Cannot open file \"%1\". %2")
                               .arg(shownPath, failureReason(errno)));
    struct stat st{};
    // Checks the descriptor rather than the name, so the checks apply to the file actually opened;
    // a FIFO or device is refused here.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return fail(error, QStringLiteral("\"%1\" nie jest zwykłym plikiem: nie można go otworzyć.").arg(shownPath));
    }
    if (st.st_size > limit) {
        ::close(fd);
        return fail(error, tooLarge(shownPath, limit));
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // On failure the descriptor is closed here before the error is returned.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return fail(error, QStringLiteral("Cannot open file \"%1\". %2").arg(shownPath, failureReason(file)));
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
        return fail(error, cannotRead(shownPath, f));
    // The file may have grown between fstat and the read, so the size read is checked again and
    // the bytes are dropped when over the limit.
    if (bytes.size() > limit) {
        bytes.clear();
        return fail(error, tooLarge(shownPath, limit));
    }
    return true;
}

bool BoundedFileReader::open(const QString &nativeFile, qint64 limit, const QString &shownPath, QString *error)
{
    if (!openBoundedFile(m_file, nativeFile, limit, shownPath, error))
        return false;
    m_shownPath = shownPath;
    m_limit = limit;
    // Recorded once at open; next() keeps its own running count, so growth after this point is
    // still caught.
    m_size = m_file.size();
    m_read = 0;
    return true;
}

bool BoundedFileReader::next(QByteArray &piece, qsizetype room, QString *error)
{
    // Sizes the buffer to room first and loops, since one read may return fewer bytes than asked;
    // a zero read marks the end of the file.
    piece.resize(room);
    qsizetype got = 0;
    while (got < room) {
        const qint64 n = m_file.read(piece.data() + got, room - got);
        if (n < 0) {
            piece.clear();
            return fail(error, cannotRead(m_shownPath, m_file));
        }
        if (n == 0)
            break;
        got += n;
    }
    piece.truncate(got);
    m_read += got;
    // m_read accumulates across calls and is reset only by open and rewind, so the limit applies
    // to the whole file, not to one piece.
    if (m_read > m_limit) {
        piece.clear();
        return fail(error, tooLarge(m_shownPath, m_limit));
    }
    return true;
}

bool BoundedFileReader::rewind(QString *error)
{
    m_read = 0;
    if (m_file.seek(0))
        return true;
    return fail(error, cannotRead(m_shownPath, m_file));
}

bool loadBoundedPixmap(QPixmap &pixmap, const QString &nativeFile)
{
    QByteArray bytes;
    // The native path doubles as the shown path; the error text is not requested here.
    return readBoundedFile(nativeFile, DataFileSizeLimit, nativeFile, bytes) && pixmap.loadFromData(bytes);
}

} // namespace zolvi
