#pragma once
// The one way the program replaces a file's content. The new content goes to a copy under a temporary
// name beside the file, every byte of it checked (a write the disk takes only in part fails), and the copy
// is renamed over the name only when complete; after any failure the name bears what it bore before and
// no copy stays behind.
//
// The file keeps what it is besides its bytes: a link is followed, the copy gets the file's owner, group,
// mode and extended attributes (its ACL among them). Where the copy cannot carry them (another user's
// file), where the file has more than one name (hard links), or where the folder takes no new file, the
// new content is written over the file itself instead: opened only at commit, and only when it is still
// the file looked at; its old bytes are kept first and put back should the write fail. A file the user
// may not write is left as it is, and so is anything at the name that is no file (a pipe, a device).
#include "platform/files/FileStamp.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace zolvi {

// The system's write(2), or a stand-in a test puts in its place.
using WriteCall = ssize_t (*)(int fd, const void *bytes, size_t size);

struct ReplaceOptions
{
    // False: a new file of the program's own takes the name (a link there is replaced, never followed;
    // the mode a new file gets; never written in place).
    bool keepFile = true;
    // Put on the disk before the rename; off for files rewritten many times in a row.
    bool sync = true;
    WriteCall write = ::write;
};

class FileReplacer
{
public:
    explicit FileReplacer(const QString &systemPath, const ReplaceOptions &how = {});
    ~FileReplacer();
    FileReplacer(const FileReplacer &) = delete;
    FileReplacer &operator=(const FileReplacer &) = delete;

    // Creates the copy; false with "Cannot create file \"%s\". %s" in `error`.
    bool open(QString *error = nullptr);
    // Appends to the copy. After a failed write the rest is ignored and commit() fails.
    void write(QByteArrayView bytes);
    // Empties the copy to write it again.
    void restart();
    // Puts the new content in the file's place; false with "Cannot write file \"%s\". %s" in `error`, the
    // old file kept. `expected`: the file the caller last looked at under the name (as open() found it
    // when none is given); the content goes only over that file.
    bool commit(QString *error = nullptr, const FileId *expected = nullptr);
    // Drops the copy; the file is untouched. Also done when the object goes without a commit.
    void cancel();

    // After a commit: the status of the file that bears the new content.
    const struct stat &written() const { return m_written; }

private:
    int createCopy();
    bool commitCopy(const FileId &expected, int &err);
    bool commitInPlace(const FileId &expected, int &err);
    void dropCopy();

    QString m_shownPath;
    QByteArray m_name;   // native, encoded; a followed link's target
    ReplaceOptions m_how;
    FileId m_opened;     // what bore the name at open()
    QByteArray m_temp;   // the copy's name
    int m_fd = -1;       // the copy
    mode_t m_newMode = 0600; // the mode the system gave the copy as a new file
    bool m_inPlace = false;
    QByteArray m_content; // the new content, held for an in-place commit
    bool m_open = false;
    int m_errno = 0;     // of the write that failed
    struct stat m_written{};
};

// Replaces the whole content of `systemPath` by `bytes`; the errors are those of FileReplacer, naming
// the file as `systemPath` gives it.
bool replaceFile(const QString &systemPath, const QByteArray &bytes, const ReplaceOptions &how = {},
                 QString *error = nullptr, struct stat *written = nullptr);

} // namespace zolvi
