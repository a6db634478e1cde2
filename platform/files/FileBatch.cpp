/*
 * Collects new contents for several files and writes them together. Read-only files are checked
 * first. Each file's old content is then saved and its new content written to a FileReplacer copy,
 * and only when all copies are ready are they committed one by one. If a commit fails, files
 * already committed get their old bytes back, or are removed if they did not exist before.
 */
#include "platform/files/FileBatch.h"

#include "platform/files/BoundedFile.h"
#include "platform/files/FileReplacer.h"
#include "platform/files/PathLayer.h"

#include <QFile>
#include <QFileInfo>

#include <memory>

namespace zolvi {

bool isReadOnlyFile(const QString &systemPath)
{
    const QFileInfo info(nativePath(systemPath));
    if (!info.exists())
        return false;
    // The mode's own bits: the user's permission (WriteUser) is granted to the administrator anyway.
    constexpr auto anyWrite = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    // A file with no write bit for owner, group or others counts as read-only even when isWritable
    // reports that it is writable.
    return !info.isWritable() || !(info.permissions() & anyWrite);
}

void FileBatch::add(const QString &systemPath, const QByteArray &bytes)
{
    // A linear search keeps one entry per path, in the order paths were first added.
    for (Entry &e : m_files) {
        if (e.path == systemPath) {
            e.bytes = bytes;
            return;
        }
    }
    m_files.push_back({systemPath, bytes});
}

bool FileBatch::commit(QString &failedFile, QString *error)
{
    QString reason;
    const auto fail = [&](const QString &path) {
        failedFile = path;
        if (error)
            *error = reason;
        return false;
    };
    // Every read-only check runs before any copy is made, so a refused batch leaves all files
    // untouched.
    for (const Entry &e : m_files) {
        if (isReadOnlyFile(e.path)) {
            reason = QStringLiteral("Cannot write file \"%1\". %2")
                         .arg(nativePath(e.path), QStringLiteral("plik jest tylko do odczytu"));
            return fail(e.path);
        }
    }
    // The old contents, to put back should a later file fail to take its place.
    struct Old
    {
        bool existed = false;
        QByteArray bytes;
    };
    std::vector<Old> old(m_files.size());
    std::vector<std::unique_ptr<FileReplacer>> copies;
    for (size_t i = 0; i < m_files.size(); ++i) {
        const Entry &e = m_files[i];
        const QString native = nativePath(e.path);
        old[i].existed = QFileInfo::exists(native);
        auto copy = std::make_unique<FileReplacer>(native);
        // An existing file's old content is read, up to DataFileSizeLimit, before its copy is
        // opened; a larger file fails the whole batch.
        if ((old[i].existed && !readBoundedFile(native, DataFileSizeLimit, native, old[i].bytes, &reason))
            || !copy->open(&reason))
            return fail(e.path); // the copies made so far go with their replacers
        copy->write(e.bytes);
        copies.push_back(std::move(copy));
    }
    for (size_t i = 0; i < copies.size(); ++i) {
        if (copies[i]->commit(&reason))
            continue;
        // Reports the failure first; its return value is ignored because the rollback below must
        // still run.
        fail(m_files[i].path);
        for (size_t j = 0; j < i; ++j) {
            // Only files before i were committed. Each gets its old bytes back, or is removed if
            // it was new; the results of these steps are not checked.
            if (old[j].existed)
                tryWriteFile(m_files[j].path, old[j].bytes);
            else
                QFile::remove(nativePath(m_files[j].path));
        }
        return false;
    }
    // Emptied only on success, so a failed batch keeps its entries and can be committed again.
    m_files.clear();
    return true;
}

} // namespace zolvi
