/*
 * Records a regular file's status and, optionally, a hash of its bytes, and later decides whether
 * the file on disk holds other bytes than that record. ContentHash cuts bytes into 64 KiB blocks,
 * so any split of the same bytes hashes the same blocks. FileStamp::of takes the status and marks
 * a stamp taken within two seconds of the file's last change. changedOnDisk compares a fresh
 * status first and rehashes the file only when the sizes match, a hash is known, and the status
 * differs or the stamp is recent.
 */
#include "platform/files/FileStamp.h"

#include "platform/files/BoundedFile.h"

#include <QFile>
#include <QHashFunctions>

#include <ctime>
#include <sys/stat.h>

namespace zolvi {

namespace {

constexpr qsizetype kBlock = 64 * 1024;
// A file changed within this long before a stamp may change again with the same times: the file
// system's clock moves in steps.
constexpr qint64 kTimeStepNs = 2'000'000'000;

qint64 nanoseconds(const timespec &t)
{
    return qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

} // namespace

void ContentHash::addBlock(const char *data)
{
    m_hash = qHashBits(data, size_t(kBlock), m_hash);
}

void ContentHash::add(QByteArrayView bytes)
{
    m_size += bytes.size();
    if (!m_rest.isEmpty()) {
        // Tops up the unfinished block first: with 60 KiB waiting and 10 KiB given, take is 4 KiB,
        // the block is hashed, and the other 6 KiB become the new rest.
        const qsizetype take = std::min(kBlock - m_rest.size(), bytes.size());
        m_rest.append(bytes.first(take));
        bytes = bytes.sliced(take);
        if (m_rest.size() < kBlock)
            return;
        addBlock(m_rest.constData());
        m_rest.clear();
    }
    while (bytes.size() >= kBlock) {
        addBlock(bytes.data());
        bytes = bytes.sliced(kBlock);
    }
    // Bytes short of a full block wait in m_rest, so a block is hashed only once complete, however
    // the input was cut.
    m_rest = bytes.toByteArray();
}

void ContentHash::reset()
{
    *this = ContentHash();
}

quint64 ContentHash::result() const
{
    // The unfinished tail is hashed with the blocks' running hash as seed, and the byte count is
    // mixed in as well.
    return qHashMulti(m_hash, qHashBits(m_rest.constData(), size_t(m_rest.size()), m_hash), m_size);
}

FileStamp::Stat FileStamp::statOf(const QString &nativeFile)
{
    Stat s;
    struct stat st{};
    // Only a regular file holds bytes to lose; in place of anything else a write fails on its own.
    if (::stat(QFile::encodeName(nativeFile).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return s;
    s.exists = true;
    s.size = st.st_size;
    s.mtime = nanoseconds(st.st_mtim);
    s.ctime = nanoseconds(st.st_ctim);
    s.inode = st.st_ino;
    s.device = st.st_dev;
    return s;
}

FileStamp FileStamp::of(const QString &nativeFile)
{
    FileStamp stamp;
    stamp.m_known = true;
    stamp.m_stat = statOf(nativeFile);
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    // Uses the change time against the wall clock: a file changed 1.5 s before the stamp counts as
    // recent, so equal times later are not trusted.
    stamp.m_recent = stamp.m_stat.exists && nanoseconds(now) - stamp.m_stat.ctime < kTimeStepNs;
    stamp.m_bytes = stamp.m_stat.size;
    return stamp;
}

void FileStamp::setContent(const ContentHash &hash)
{
    m_hashed = true;
    m_hash = hash.result();
    m_bytes = hash.size();
}

bool FileStamp::changedOnDisk(const QString &nativeFile, FileId *seen) const
{
    const Stat now = statOf(nativeFile);
    if (seen)
        *seen = {now.exists, now.device, now.inode};
    if (!m_known)
        return false;
    if (!m_stat.exists || !now.exists)
        return now.exists && !m_stat.exists;
    if (now == m_stat && !m_recent)
        return false;
    // Compared with m_bytes, which setContent sets to the hashed byte count rather than the status
    // size.
    if (now.size != m_bytes)
        return true;
    if (!m_hashed)
        return !(now == m_stat);
    BoundedFileReader file;
    // A file that cannot be opened now counts as changed.
    if (!file.open(nativeFile, m_bytes, nativeFile))
        return true;
    ContentHash hash;
    QByteArray piece;
    while (file.next(piece, qsizetype(1) << 20)) {
        // An empty piece ends the read, and the fresh hash alone decides.
        if (piece.isEmpty())
            return hash.result() != m_hash;
        hash.add(piece);
    }
    return true;   // unreadable now: nothing tells it still holds the same bytes
}

} // namespace zolvi
