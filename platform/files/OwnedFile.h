#pragma once
// A file the program writes for its own use among the user's files (the browser preview beside a
// document): written as a new file that takes the name's place, so a link of that name is replaced,
// never followed, and removed again when the object goes, unless something else took its place since.
#include <QByteArray>
#include <QString>

#include <sys/types.h>

namespace zolvi {

class OwnedFile
{
public:
    OwnedFile() = default;
    ~OwnedFile() { remove(); }
    OwnedFile(const OwnedFile &) = delete;
    OwnedFile &operator=(const OwnedFile &) = delete;

    // Writes `bytes` as the file `systemPath` (the one written before, elsewhere, is removed first).
    // Throws EFileError ("Cannot create file \"%s\". %s", "Cannot write file \"%s\". %s") with the
    // reason of the call that failed; whatever bore the name stays then as it was.
    void write(const QString &systemPath, const QByteArray &bytes);
    // Removes the file written last when it is still the one written.
    void remove();

private:
    QByteArray m_name; // native, encoded; empty when nothing is written
    dev_t m_device = 0;
    ino_t m_inode = 0;
};

} // namespace zolvi
