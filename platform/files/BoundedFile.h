#pragma once
// Opening a file for reading: only a regular file (or a link to one) of bounded size, so that a FIFO,
// a device or a huge file can neither hang the program nor exhaust its memory. Every reader of the
// program opens its files through here.
#include <QByteArray>
#include <QFile>
#include <QPixmap>
#include <QString>

namespace zolvi {

// Documents: the largest file the editor opens.
inline constexpr qint64 DocumentSizeLimit = qint64(1) << 30;
// Configuration, lists, snippets, tag schemes, projects and scripts.
inline constexpr qint64 DataFileSizeLimit = qint64(64) << 20;

// Opens the native file `nativeFile` read-only into `file` when it is a regular file of at most `limit`
// bytes; otherwise false with a Polish message naming `shownPath` in `error`.
bool openBoundedFile(QFile &file, const QString &nativeFile, qint64 limit, const QString &shownPath,
                     QString *error = nullptr);
// The whole file, read through openBoundedFile; false with the message in `error`.
bool readBoundedFile(const QString &nativeFile, qint64 limit, const QString &shownPath, QByteArray &bytes,
                     QString *error = nullptr);

// A file read through openBoundedFile piece by piece, each piece into the same buffer: a large document
// is never held whole besides the editor's own copy.
class BoundedFileReader
{
public:
    bool open(const QString &nativeFile, qint64 limit, const QString &shownPath, QString *error = nullptr);
    // The size the file had when it was opened.
    qint64 size() const { return m_size; }
    // The next piece of at most `room` bytes into `piece` (empty at the end of the file); false with the
    // message in `error` when reading fails or the file has grown past the limit meanwhile.
    bool next(QByteArray &piece, qsizetype room, QString *error = nullptr);
    // Back to the file's start.
    bool rewind(QString *error = nullptr);

private:
    QFile m_file;
    QString m_shownPath;
    qint64 m_limit = 0;
    qint64 m_size = 0;
    qint64 m_read = 0;
};

// A picture (icons, button glyphs) from a file read through readBoundedFile; false when the file is
// refused or holds no picture Qt can decode.
bool loadBoundedPixmap(QPixmap &pixmap, const QString &nativeFile);

} // namespace zolvi
