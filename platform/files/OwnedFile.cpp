#include "platform/files/OwnedFile.h"

#include "platform/errors/Errors.h"
#include "platform/files/PathLayer.h"
#include "platform/files/ReplaceByRename.h"

#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

namespace zolvi {

void OwnedFile::write(const QString &systemPath, const QByteArray &bytes)
{
    const QByteArray name = QFile::encodeName(nativePath(systemPath));
    if (name != m_name)
        remove();
    struct stat st{};
    QString error;
    if (!replaceByRename(name, systemPath, bytes, {}, &error, &st))
        throw EFileError(error);
    m_name = name;
    m_device = st.st_dev;
    m_inode = st.st_ino;
}

void OwnedFile::remove()
{
    if (m_name.isEmpty())
        return;
    struct stat st;
    if (::lstat(m_name.constData(), &st) == 0 && S_ISREG(st.st_mode) && st.st_dev == m_device && st.st_ino == m_inode)
        ::unlink(m_name.constData());
    m_name.clear();
}

} // namespace zolvi
