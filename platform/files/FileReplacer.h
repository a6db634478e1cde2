#pragma once
// Replacing a file's content safely: the new content goes to a copy beside the file, which replaces it
// only when everything was written and flushed to the disk. Until then, and after any failure, the old
// file stays as it was. When the folder takes no new file (a writable file in a read-only folder), the
// new content is written over the file itself at commit; should that write fail, the old content,
// kept in memory, is written back.
#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QSaveFile>
#include <QString>

namespace zolvi {

class FileReplacer
{
public:
    explicit FileReplacer(const QString &systemPath);

    // Creates the copy; false with "Cannot create file \"%s\". %s" in `error`.
    bool open(QString *error = nullptr);
    // Appends to the copy. After a failed write the rest is ignored and commit() fails.
    void write(QByteArrayView bytes);
    // Empties the copy to write it again.
    void restart();
    // Puts the copy in the file's place; false with "Cannot write file \"%s\". %s" in `error`, the
    // old file kept.
    bool commit(QString *error = nullptr);
    // Drops the copy; the file is untouched. Also done when the object goes without a commit.
    void cancel();

private:
    bool openInPlace();
    bool commitInPlace(QString *error);

    QString m_systemPath;
    QSaveFile m_file;
    bool m_failed = false;
    int m_errno = 0; // of the write that failed
    QFile m_inPlace;      // open when the content goes over the file's own
    QByteArray m_content; // the new content, held for an in-place commit
};

} // namespace zolvi
