#pragma once
// Reading a file the program is pointed at: only a regular file (never a FIFO, device or folder)
// and only up to a size bound for its use; and the check of a name the user types for a file or
// folder.
#include <QByteArray>
#include <QString>

namespace zolvi {

// Reads the whole file of a system path (through the path layer). False, with a Polish message in
// `error`, when it cannot be opened, is not a regular file or holds more than `maxBytes` bytes.
// Never waits for a writer: a FIFO is refused without being read.
bool ReadRegularFile(const QString &path, qint64 maxBytes, QByteArray &bytes, QString &error);

// True for a regular file (or a link to one); false for folders, FIFOs, devices and missing paths.
bool IsRegularFile(const QString &path);

// A name for one file or folder: not empty, not "." or "..", without "/" or "\".
bool IsValidFileName(const QString &name);

} // namespace zolvi
