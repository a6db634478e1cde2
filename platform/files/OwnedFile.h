#pragma once
// A file the program writes for its own use among the user's files (the browser preview beside a
// document): written as a new file that takes the name's place, so a link of that name is replaced,
// never followed, and removed again when the object goes, only while it is still the file written
// (the same file, its bytes unchanged). A name that bears a file the program did not write is the
// user's: the caller asks before writing over it.
//
// The files written are listed in a record (set with keepRecord, in the program's folder): a file that
// a run could not remove (it was killed) is still the program's own to the next run while the record
// names it and it is the same file with the same bytes.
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

    // The native file that records the files written, across runs; "" records nothing.
    static void keepRecord(const QString &nativeRecordFile);

    // True when `systemPath` names a file (or link) that the program did not write, or that changed since:
    // writing there would replace what someone else keeps. Nothing, or a folder (which no write replaces),
    // bearing the name is not.
    static bool foreignFileAt(const QString &systemPath);
    // The file at `systemPath` (by that name, a link or another name of it) is the user's from now on (a
    // document of it is open): no OwnedFile removes it, in this run or, by the record, in another one, and
    // it is no longer the program's own.
    static void disown(const QString &systemPath);

    // Writes `bytes` as the file `systemPath` (the one written before, elsewhere, is removed first).
    // Throws EFileError ("Cannot create file \"%s\". %s", "Cannot write file \"%s\". %s") with the
    // reason of the call that failed; whatever bore the name stays then as it was.
    void write(const QString &systemPath, const QByteArray &bytes);
    // Removes the file written last when it is still the one written, its bytes unchanged.
    void remove();

private:
    // The file written last still bears the name `name` with the bytes written.
    bool holds(const QByteArray &name) const;
    void forget();

    QByteArray m_name; // native, encoded; empty when nothing is written
    dev_t m_device = 0;
    ino_t m_inode = 0;
    FileStamp m_stamp; // what the file held when written
    bool m_recorded = false; // the record names the file: it stays the program's own only while it does
};

} // namespace zolvi
