#include "platform/files/FileReplacer.h"

#include "platform/files/BoundedFile.h"
#include "platform/files/PathLayer.h"
#include "platform/text/UserText.h"

#include <cerrno>

#include <QFileInfo>

#include <unistd.h>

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
    const int err = errno; // of the refused copy: the look at the file below sets its own
    if (openInPlace())
        return true;
    if (error)
        *error = QStringLiteral("Cannot create file \"%1\". %2").arg(m_systemPath, failureReason(m_file, err));
    return false;
}

// The copy cannot be made beside the file, but the file itself takes writes.
bool FileReplacer::openInPlace()
{
    const QFileInfo info(m_file.fileName());
    if (!info.isFile() || info.size() > DocumentSizeLimit)
        return false;
    m_inPlace.setFileName(m_file.fileName());
    m_content.clear();
    return m_inPlace.open(QIODevice::ReadWrite | QIODevice::Unbuffered);
}

void FileReplacer::write(QByteArrayView bytes)
{
    if (m_failed || bytes.isEmpty())
        return;
    if (m_inPlace.isOpen()) {
        m_content.append(bytes);
    } else {
        errno = 0;
        m_failed = m_file.write(bytes.data(), bytes.size()) != bytes.size();
        if (m_failed)
            m_errno = errno;
    }
}

void FileReplacer::restart()
{
    if (m_inPlace.isOpen()) {
        m_content.clear();
        m_failed = false;
        return;
    }
    m_failed = !m_file.seek(0) || !m_file.resize(0);
}

namespace {

// Writes `bytes` as the whole content of an open file and puts it on the disk.
bool overwrite(QFile &file, const QByteArray &bytes)
{
    return file.seek(0) && file.write(bytes) == bytes.size() && file.resize(bytes.size()) && file.flush()
           && ::fsync(file.handle()) == 0;
}

} // namespace

bool FileReplacer::commitInPlace(QString *error)
{
    QByteArray old;
    bool done = false;
    int err = 0;
    if (!m_failed && m_inPlace.seek(0)) {
        old = m_inPlace.readAll();
        errno = 0;
        done = old.size() == m_inPlace.size() && overwrite(m_inPlace, m_content);
        err = errno;
        if (!done)
            overwrite(m_inPlace, old); // the old content back, as far as the disk lets it
    }
    if (!done && error)
        *error = QStringLiteral("Cannot write file \"%1\". %2").arg(m_systemPath, failureReason(m_inPlace, err));
    m_inPlace.close();
    m_content.clear();
    return done;
}

bool FileReplacer::commit(QString *error)
{
    if (m_inPlace.isOpen())
        return commitInPlace(error);
    if (!m_failed) {
        errno = 0;
        if (m_file.commit())
            return true;
        m_errno = errno;
    }
    if (error)
        *error = QStringLiteral("Cannot write file \"%1\". %2").arg(m_systemPath, failureReason(m_file, m_errno));
    m_file.cancelWriting();
    return false;
}

void FileReplacer::cancel()
{
    m_inPlace.close();
    m_content.clear();
    m_file.cancelWriting();
    if (m_file.isOpen())
        m_file.commit(); // with writing cancelled this only closes and removes the copy
}

} // namespace zolvi
