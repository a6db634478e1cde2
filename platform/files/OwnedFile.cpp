#include "platform/files/OwnedFile.h"

#include "platform/errors/Errors.h"
#include "platform/files/BoundedFile.h"
#include "platform/files/PathLayer.h"
#include "platform/files/FileReplacer.h"

#include <QCryptographicHash>
#include <QFile>
#include <QList>
#include <QSet>

#include <algorithm>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace zolvi {

namespace {

// The OwnedFile objects that hold a file now.
QSet<const OwnedFile *> &holders()
{
    static QSet<const OwnedFile *> set;
    return set;
}

// A file written, as the record keeps it: its name, its identity on the disk, its size and the SHA-256 of
// its bytes. One line each: "device inode size hash name-in-hex".
struct Recorded
{
    QByteArray name;
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    QByteArray hash;
};

constexpr qint64 kRecordLimit = qint64(1) << 20;

QString &recordFile()
{
    static QString file;
    return file;
}

QList<Recorded> readRecord()
{
    QList<Recorded> list;
    QByteArray bytes;
    if (recordFile().isEmpty() || !readBoundedFile(recordFile(), kRecordLimit, recordFile(), bytes))
        return list;
    for (const QByteArray &line : bytes.split('\n')) {
        const QList<QByteArray> field = line.split(' ');
        if (field.size() != 5)
            continue;
        bool ok[3] = {};
        Recorded r{QByteArray::fromHex(field[4]), field[0].toULongLong(&ok[0]), field[1].toULongLong(&ok[1]),
                   field[2].toLongLong(&ok[2]), field[3]};
        if (ok[0] && ok[1] && ok[2] && !r.name.isEmpty() && r.hash.size() == 64)
            list << r;
    }
    return list;
}

// A failed write records nothing: the next run then asks about the file as about any other.
void writeRecord(const QList<Recorded> &list)
{
    if (recordFile().isEmpty())
        return;
    const QByteArray name = QFile::encodeName(recordFile());
    if (list.isEmpty()) {
        ::unlink(name.constData());
        return;
    }
    QByteArray bytes;
    for (const Recorded &r : list)
        bytes += QByteArray::number(r.device) + ' ' + QByteArray::number(r.inode) + ' ' + QByteArray::number(r.size)
                 + ' ' + r.hash + ' ' + r.name.toHex() + '\n';
    ReplaceOptions how;
    how.keepFile = false;
    replaceFile(recordFile(), bytes, how);
}

// The name bears the recorded file itself (not a link, not another file), of the recorded size.
bool sameFile(const Recorded &r)
{
    struct stat st;
    return ::lstat(r.name.constData(), &st) == 0 && S_ISREG(st.st_mode) && st.st_dev == r.device
           && st.st_ino == r.inode && st.st_size == r.size;
}

// ... and it holds the recorded bytes.
bool stillWritten(const Recorded &r)
{
    if (!sameFile(r))
        return false;
    const QString file = QFile::decodeName(r.name);
    BoundedFileReader reader;
    if (!reader.open(file, r.size, file))
        return false;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    QByteArray piece;
    while (reader.next(piece, qsizetype(1) << 20)) {
        if (piece.isEmpty())
            return hash.result().toHex() == r.hash;
        hash.addData(piece);
    }
    return false;
}

// The record without the lines `drop` picks and without the lines of files no longer there.
void dropFromRecord(const std::function<bool(const Recorded &)> &drop)
{
    if (recordFile().isEmpty())
        return;
    QList<Recorded> list = readRecord();
    const qsizetype before = list.size();
    list.removeIf([&drop](const Recorded &r) { return drop(r) || !sameFile(r); });
    if (list.size() != before)
        writeRecord(list);
}

// The record names the file `name` of that identity.
bool inRecord(const QByteArray &name, dev_t device, ino_t inode)
{
    const QList<Recorded> list = readRecord();
    return std::any_of(list.begin(), list.end(),
                       [&](const Recorded &r) { return r.name == name && r.device == device && r.inode == inode; });
}

} // namespace

void OwnedFile::keepRecord(const QString &nativeRecordFile)
{
    recordFile() = nativeRecordFile;
}

bool OwnedFile::foreignFileAt(const QString &systemPath)
{
    const QByteArray name = QFile::encodeName(nativePath(systemPath));
    struct stat st;
    if (::lstat(name.constData(), &st) != 0 || S_ISDIR(st.st_mode))
        return false;
    for (const OwnedFile *holder : holders()) {
        if (holder->holds(name))
            return false;
    }
    const QList<Recorded> record = readRecord();
    return std::none_of(record.begin(), record.end(), [&name](const Recorded &r) { return r.name == name && stillWritten(r); });
}

void OwnedFile::disown(const QString &systemPath)
{
    // By any of the file's names: a link to it, another name of it, its folder by a link.
    const QByteArray name = QFile::encodeName(nativePath(systemPath));
    struct stat st;
    const bool found = ::stat(name.constData(), &st) == 0;
    const auto isIt = [&](const QByteArray &other, quint64 device, quint64 inode) {
        return other == name || (found && device == quint64(st.st_dev) && inode == quint64(st.st_ino));
    };
    const QList<const OwnedFile *> all = holders().values();
    for (const OwnedFile *holder : all) {
        if (isIt(holder->m_name, holder->m_device, holder->m_inode))
            const_cast<OwnedFile *>(holder)->forget();
    }
    dropFromRecord([&isIt](const Recorded &r) { return isIt(r.name, r.device, r.inode); });
}

bool OwnedFile::holds(const QByteArray &name) const
{
    struct stat st;
    return !m_name.isEmpty() && name == m_name && ::lstat(m_name.constData(), &st) == 0 && S_ISREG(st.st_mode)
           && st.st_dev == m_device && st.st_ino == m_inode && !m_stamp.changedOnDisk(QFile::decodeName(m_name))
           && (!m_recorded || inRecord(m_name, m_device, m_inode));
}

void OwnedFile::write(const QString &systemPath, const QByteArray &bytes)
{
    const QByteArray name = QFile::encodeName(nativePath(systemPath));
    if (name != m_name)
        remove();
    struct stat st{};
    QString error;
    ReplaceOptions how;
    how.keepFile = false;   // a link of the name is replaced, never followed
    how.sync = false;
    if (!replaceFile(systemPath, bytes, how, &error, &st))
        throw EFileError(error);
    m_name = name;
    m_device = st.st_dev;
    m_inode = st.st_ino;
    ContentHash written;
    written.add(bytes);
    m_stamp = FileStamp::of(QFile::decodeName(name));
    m_stamp.setContent(written);
    holders().insert(this);
    if (!recordFile().isEmpty()) {
        QList<Recorded> list = readRecord();
        list.removeIf([&name](const Recorded &r) { return r.name == name || !sameFile(r); });
        list << Recorded{name, quint64(st.st_dev), quint64(st.st_ino), qint64(bytes.size()),
                         QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex()};
        writeRecord(list);
        // Read back: another run that opens the file as a document takes it off the record.
        m_recorded = inRecord(name, st.st_dev, st.st_ino);
    }
}

void OwnedFile::remove()
{
    if (m_name.isEmpty())
        return;
    if (holds(m_name))
        ::unlink(m_name.constData());
    dropFromRecord([this](const Recorded &r) {
        return r.name == m_name && r.device == quint64(m_device) && r.inode == quint64(m_inode);
    });
    forget();
}

void OwnedFile::forget()
{
    m_name.clear();
    m_recorded = false;
    holders().remove(this);
}

} // namespace zolvi
