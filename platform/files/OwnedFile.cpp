#include "platform/files/OwnedFile.h"

#include "platform/errors/Errors.h"
#include "platform/files/PathLayer.h"
#include "platform/files/FileReplacer.h"

#include <QFile>
#include <QSet>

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

} // namespace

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
    return true;
}

bool OwnedFile::holds(const QByteArray &name) const
{
    struct stat st;
    return !m_name.isEmpty() && name == m_name && ::lstat(m_name.constData(), &st) == 0 && S_ISREG(st.st_mode)
           && st.st_dev == m_device && st.st_ino == m_inode && !m_stamp.changedOnDisk(QFile::decodeName(m_name));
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
}

void OwnedFile::remove()
{
    if (m_name.isEmpty())
        return;
    if (holds(m_name))
        ::unlink(m_name.constData());
    m_name.clear();
    holders().remove(this);
}

} // namespace zolvi
