#pragma once
// What a file held when the program last read or wrote it, so that a later write can tell whether
// someone else changed the file meanwhile (another program, or another document of the same file):
// its size, times and identity on the disk, and a hash of the bytes.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace zolvi {

// A 64-bit hash of bytes given in pieces: the same bytes give the same hash however they are cut.
// Fast and not cryptographic: it tells changed bytes from unchanged ones within one run of the program.
class ContentHash
{
public:
    void add(QByteArrayView bytes);
    void reset();
    quint64 result() const;
    qint64 size() const { return m_size; }

private:
    void addBlock(const char *data);

    QByteArray m_rest;   // the bytes of an unfinished block
    size_t m_hash = 0;
    qint64 m_size = 0;
};

// Which file bears a name: a regular file's device and inode; nothing else holds bytes to lose.
struct FileId
{
    bool exists = false;
    quint64 device = 0;
    quint64 inode = 0;
    bool operator==(const FileId &) const = default;
};

class FileStamp
{
public:
    // Nothing known: changedOnDisk() answers false.
    FileStamp() = default;
    // The native file as it stands now (also a file that does not exist).
    static FileStamp of(const QString &nativeFile);
    // The bytes the program read from the file or wrote to it.
    void setContent(const ContentHash &hash);

    // True when the native file now holds other bytes than the stamp describes: it appeared since, or
    // its bytes changed. A file removed since holds nothing to lose (false). New times over the same
    // bytes (a touch, a copy that kept them) are no change when the bytes' hash is known. `seen`: the
    // file looked at.
    bool changedOnDisk(const QString &nativeFile, FileId *seen = nullptr) const;

private:
    struct Stat
    {
        bool exists = false;
        qint64 size = 0;
        qint64 mtime = 0;   // nanoseconds
        qint64 ctime = 0;
        quint64 inode = 0;
        quint64 device = 0;
        bool operator==(const Stat &) const = default;
    };
    static Stat statOf(const QString &nativeFile);

    bool m_known = false;
    Stat m_stat;
    // The file changed so shortly before the stamp that a change right after it may keep the same times.
    bool m_recent = false;
    bool m_hashed = false;
    quint64 m_hash = 0;
    qint64 m_bytes = 0;
};

} // namespace zolvi
