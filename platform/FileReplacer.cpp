/*
 * Writes a file's new contents through m_file and reports failures in English, with a reason from
 * failureReason. The calls go open, then write any number of times, optionally restart to empty
 * the file, then commit or cancel. The first failed write sets m_failed and saves its errno,
 * because later calls may overwrite errno.
 */
#include "platform/FileReplacer.h"

#include "platform/PathLayer.h"
#include "platform/UserText.h"

#include <cerrno>


namespace zolvi {

FileReplacer::FileReplacer(const QString &systemPath)
    : m_systemPath(systemPath), m_file(nativePath(systemPath))
{
}

bool FileReplacer::open(QString *error)
{
    m_failed = false;
    m_errno = 0;
    errno = 0;
    if (m_file.open(QIODevice::WriteOnly))
        return true;
    if (error)
        *error = QStringLiteral("Cannot create file \"%1\". %2").arg(m_systemPath, failureReason(m_file, errno));
    return false;
}

void FileReplacer::write(QByteArrayView bytes)
{
    if (!m_failed && !bytes.isEmpty()) {
        errno = 0;
        m_failed = m_file.write(bytes.data(), bytes.size()) != bytes.size();
        if (m_failed)
            m_errno = errno;
    }
}

void FileReplacer::restart()
{
    // Clears an earlier write failure, but only when both the rewind and the emptying succeed.
    m_failed = !m_file.seek(0) || !m_file.resize(0);
}

bool FileReplacer::commit(QString *error)
{
    if (!m_failed) {
        errno = 0;
        if (m_file.commit())
            return true;
        m_errno = errno;
    }
    if (error)
        *error = QStringLiteral("Cannot write file \"%1\". %2").arg(m_systemPath, failureReason(m_file, m_errno));
    // A failed commit also cancels the writing.
    m_file.cancelWriting();
    return false;
}

void FileReplacer::cancel()
{
    m_file.cancelWriting();
    if (m_file.isOpen())
        m_file.commit(); // with writing cancelled this only closes and removes the copy
}

} // namespace zolvi
