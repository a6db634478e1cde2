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

// A picture (icons, button glyphs) from a file read through readBoundedFile; false when the file is
// refused or holds no picture Qt can decode.
bool loadBoundedPixmap(QPixmap &pixmap, const QString &nativeFile);

} // namespace zolvi
