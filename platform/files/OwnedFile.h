#pragma once
// A file the program writes for its own use among the user's files (the browser preview beside a
// document): written as a new file that takes the name's place, so a link of that name is replaced,
// never followed, and removed again when the object goes, only while it is still the file written
// (the same file, its bytes unchanged). A name that bears a file the program did not write is the
// user's: the caller asks before writing over it.
#include "platform/files/FileStamp.h"

#include <QByteArray>
#include <QString>

#include <sys/types.h>

namespace zolvi {

class OwnedFile
{
public:
    OwnedFile() = default;
    ~OwnedFile() { remove(); }
    OwnedFile(const OwnedFile &) = delete;
    OwnedFile &operator=(const OwnedFile &) = delete;

    // True when `systemPath` names a file (or link) that no OwnedFile of the program wrote and still holds
    // unchanged: writing there would replace what someone else keeps. Nothing, or a folder (which no
    // write replaces), bearing the name is not.
    static bool foreignFileAt(const QString &systemPath);

    // Writes `bytes` as the file `systemPath` (the one written before, elsewhere, is removed first).
    // Throws EFileError ("Cannot create file \"%s\". %s", "Cannot write file \"%s\". %s") with the
    // reason of the call that failed; whatever bore the name stays then as it was.
    void write(const QString &systemPath, const QByteArray &bytes);
    // Removes the file written last when it is still the one written, its bytes unchanged.
    void remove();

private:
    // The file written last still bears the name `name` with the bytes written.
    bool holds(const QByteArray &name) const;

    QByteArray m_name; // native, encoded; empty when nothing is written
    dev_t m_device = 0;
    ino_t m_inode = 0;
    FileStamp m_stamp; // what the file held when written
};

} // namespace zolvi
