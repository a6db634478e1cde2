#pragma once
// Several files replaced as one: each new content is written to a copy beside its file first, and the
// copies are put in place only when all of them are complete. A file marked read-only (or that the
// user may not write) is refused before anything is written, and left as it is.
#include <QByteArray>
#include <QString>
#include <vector>

namespace zolvi {

// True when an existing file may not be written: no write permission for the user, or no write bit
// at all (a file marked read-only, which is refused even to the administrator).
bool isReadOnlyFile(const QString &systemPath);

class FileBatch
{
public:
    // A later content for the same path replaces the earlier one.
    void add(const QString &systemPath, const QByteArray &bytes);

    // Replaces every file. False with the path of the file that failed in `failedFile` and, in
    // `error`, the failure naming that file by its real path and the reason: then no file of the
    // batch has changed (files already put in place get their old content back).
    bool commit(QString &failedFile, QString *error = nullptr);

private:
    struct Entry
    {
        QString path;
        QByteArray bytes;
    };
    std::vector<Entry> m_files;
};

} // namespace zolvi
