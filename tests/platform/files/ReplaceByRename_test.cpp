#include "platform/errors/Errors.h"
#include "platform/files/OwnedFile.h"
#include "platform/files/PathLayer.h"
#include "platform/files/ReplaceByRename.h"
#include "platform/text/UserText.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <gtest/gtest.h>

using namespace zolvi;

namespace {

// Takes at most `step` bytes a call, then nothing more once `room` bytes were taken.
struct Disk
{
    static inline qsizetype room = 0;
    static inline qsizetype step = 0;
    static inline int err = 0;   // answered with -1 once the room is used up; 0: no progress, no error

    static ssize_t write(int fd, const void *bytes, size_t size)
    {
        if (room <= 0) {
            if (err == 0)
                return 0;
            errno = err;
            return -1;
        }
        const size_t n = std::min({size, size_t(room), size_t(step)});
        room -= qsizetype(n);
        return ::write(fd, bytes, n);
    }
};

QByteArray contentOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
}

} // namespace

// Every replacing write (the whole-file writes, the program's own files among the user's) is one
// routine: a write that stops short leaves the old file as it was and no temporary file behind, and
// says why; a write that takes nothing without an error is a full disk.
TEST(ReplaceByRename, AWriteThatStopsShortKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/plik.txt";
    const QByteArray name = QFile::encodeName(path);
    const QByteArray bytes(100000, 'n');
    struct Case
    {
        const char *what;
        qsizetype room, step;
        int err;
        const char *reason;   // empty: written
    } cases[] = {
        {"in small pieces", 1 << 20, 4096, 0, ""},
        {"no progress", 0, 4096, 0, "brak miejsca na dysku"},
        {"no progress after a part", 30000, 4096, 0, "brak miejsca na dysku"},
        {"refused", 30000, 4096, EIO, "błąd odczytu lub zapisu urządzenia"},
        {"quota", 0, 1, EDQUOT, "przekroczony przydział miejsca na dysku"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly | QIODevice::Truncate));
        old.write("stara treść");
        old.close();
        Disk::room = c.room;
        Disk::step = c.step;
        Disk::err = c.err;
        QString error;
        struct stat st{};
        const bool done = replaceByRename(name, path, bytes, NewFile{{}, &Disk::write}, &error, &st);
        EXPECT_EQ(done, *c.reason == 0);
        if (done) {
            EXPECT_EQ(contentOf(path), bytes);
            EXPECT_EQ(qint64(st.st_size), bytes.size());
        } else {
            EXPECT_EQ(contentOf(path), "stara treść");
            EXPECT_EQ(error, QStringLiteral("Cannot write file \"%1\". %2").arg(path, QString::fromUtf8(c.reason)));
            EXPECT_EQ(userText(error),
                      QStringLiteral("Nie mogę zapisać pliku „%1”: %2.").arg(path, QString::fromUtf8(c.reason)));
        }
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"plik.txt"});
    }
}

// The program's own file and the whole-file writes go through it: a link bearing the program's file
// name is replaced, not followed; a whole-file write keeps the mode of the file it replaces.
TEST(ReplaceByRename, OwnFilesReplaceLinksAndWholeFilesKeepTheirMode)
{
    QTemporaryDir dir;
    const QString target = dir.path() + "/cel.txt";
    QFile t(target);
    ASSERT_TRUE(t.open(QIODevice::WriteOnly));
    t.write("cudzy");
    t.close();
    const QString own = dir.path() + "/tempfile.html";
    ASSERT_TRUE(QFile::link(target, own));
    {
        OwnedFile file;
        file.write(own, "podgląd");
        EXPECT_FALSE(QFileInfo(own).isSymLink());
        EXPECT_EQ(contentOf(own), "podgląd");
        EXPECT_EQ(contentOf(target), "cudzy");
    }
    EXPECT_FALSE(QFileInfo::exists(own));

    ASSERT_TRUE(QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    ASSERT_TRUE(tryWriteFile(target, "nowy", nullptr, false));
    EXPECT_EQ(contentOf(target), "nowy");
    EXPECT_EQ(QFile::permissions(target) & 0x7077, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}
