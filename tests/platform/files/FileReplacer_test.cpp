#include "support/FilePermissions.h"
#include "support/QStringPrinter.h"
#include "support/SmallDisk.h"

#include "platform/errors/Errors.h"
#include "platform/files/FileReplacer.h"
#include "platform/files/OwnedFile.h"
#include "platform/files/PathLayer.h"
#include "platform/text/UserText.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/xattr.h>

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

void put(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(f.write(bytes), bytes.size());
}

struct stat statusOf(const QString &path)
{
    struct stat st{};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st;
}

// A second name for the file: its content then goes over the file itself.
void linkTo(const QString &path, const QString &other)
{
    ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(other).constData()), 0);
}

// `file` opened for the file `path` of two names ("stara treść"), with "nowa treść" to go over it.
void openOverTwoNames(FileReplacer &file, const QString &path)
{
    put(path, "stara treść");
    linkTo(path, path + ".2");
    QString error;
    ASSERT_TRUE(file.open(&error)) << error.toStdString();
    file.write("nowa treść");
}

} // namespace

// Every replacing write is one routine: a write that stops short leaves the old file as it was and no
// temporary file behind, and says why; a write that takes nothing without an error is a full disk. So
// also when the content goes over a file of two names.
TEST(FileReplacer, AWriteThatStopsShortKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/plik.txt";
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
    for (const bool linked : {false, true}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.what) + (linked ? ", two names" : ""));
            QFile::remove(path + ".2");
            put(path, "stara treść");
            if (linked)
                linkTo(path, path + ".2");
            Disk::room = c.room;
            Disk::step = c.step;
            Disk::err = c.err;
            ReplaceOptions how;
            how.write = &Disk::write;
            QString error;
            const bool done = replaceFile(path, bytes, how, &error);
            EXPECT_EQ(done, *c.reason == 0);
            EXPECT_EQ(contentOf(path), done ? bytes : QByteArray("stara treść"));
            if (linked) {
                EXPECT_EQ(contentOf(path + ".2"), contentOf(path));
            }
            if (!done) {
                EXPECT_EQ(error, QStringLiteral("Cannot write file \"%1\". %2").arg(path, QString::fromUtf8(c.reason)));
                EXPECT_EQ(userText(error),
                          QStringLiteral("Nie mogę zapisać pliku „%1”: %2.").arg(path, QString::fromUtf8(c.reason)));
            }
            QStringList names{"plik.txt"};
            if (linked)
                names << "plik.txt.2";
            EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), names);
        }
    }
}

// A disk that fills up: a write it takes only in part fails, through every way the program writes a
// file, and leaves the old file whole and no copy behind. Over a file of two names the room for the new
// content is taken first; a shorter content needs none.
TEST(FileReplacer, AFullDiskKeepsTheOldFile)
{
    test::SmallDisk disk(64 * 1024);
    if (!disk.mounted())
        GTEST_SKIP() << "no small disk can be mounted here";
    const QString path = disk.path("dokument.txt");
    const QByteArray old(10200, 'o');
    using Write = std::function<bool(const QByteArray &, QString *)>;
    const Write replaced = [&](const QByteArray &bytes, QString *error) {
        return tryWriteFile(path, bytes, error);
    };
    const Write unsynced = [&](const QByteArray &bytes, QString *error) {
        return tryWriteFile(path, bytes, error, false);
    };
    const Write inPieces = [&](const QByteArray &bytes, QString *error) {
        FileReplacer file(path);
        if (!file.open(error))
            return false;
        for (qsizetype at = 0; at < bytes.size(); at += 1000)
            file.write(QByteArrayView(bytes).sliced(at, std::min<qsizetype>(1000, bytes.size() - at)));
        return file.commit(error);
    };
    const Write thrown = [&](const QByteArray &bytes, QString *error) {
        try {
            writeFileBytes(path, bytes);
        } catch (const EFileError &e) {
            *error = e.message();
            return false;
        }
        return true;
    };
    const struct
    {
        const char *what;
        Write write;
        qsizetype size;   // of the new content
        qint64 free;
        bool linked;
        bool done;
    } cases[] = {
        {"longer than the room", replaced, 12 * 1024, 8 * 1024, false, false},
        {"longer than the room, unsynced", unsynced, 12 * 1024, 8 * 1024, false, false},
        {"longer than the room, in pieces", inPieces, 12 * 1024, 8 * 1024, false, false},
        {"longer than the room, thrown", thrown, 12 * 1024, 8 * 1024, false, false},
        {"shorter, on a full disk", replaced, 5000, 0, false, false},
        {"fits", inPieces, 12 * 1024, 16 * 1024, false, true},
        {"two names, longer than the room", inPieces, 20000, 4096, true, false},
        {"two names, shorter, on a full disk", replaced, 5000, 0, true, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(disk.path("filler"));
        QFile::remove(disk.path("drugi.txt"));
        put(path, old);
        if (c.linked)
            linkTo(path, disk.path("drugi.txt"));
        ASSERT_TRUE(disk.leaveFree(c.free));
        const QByteArray bytes(c.size, 'n');
        QString error;
        EXPECT_EQ(c.write(bytes, &error), c.done) << error.toStdString();
        EXPECT_EQ(contentOf(path), c.done ? bytes : old);
        if (!c.done) {
            EXPECT_TRUE(error.startsWith(QStringLiteral("Cannot write file \"%1\".").arg(path))) << error.toStdString();
        }
        QStringList names{"dokument.txt", "filler"};
        if (c.linked)
            names.insert(1, "drugi.txt");
        EXPECT_EQ(disk.files(), names);
    }
}

// The file keeps what it is besides its bytes: owner, group, mode, extended attributes, ACL and its other
// names. Where a new copy cannot carry them, the content goes over the file itself.
TEST(FileReplacer, TheFileKeepsOwnerModeAttributesAndLinks)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.path() + "/plik.txt";
    const QByteArray file = QFile::encodeName(path);
    const bool root = ::geteuid() == 0;
    const mode_t umaskBefore = ::umask(022);
    const auto restore = qScopeGuard([&] { ::umask(umaskBefore); });
    // An ACL that lets the user "nobody" read (user rw, nobody r, group r, mask r, others none).
    const auto aclEntry = [](quint16 tag, quint16 perm, quint32 id) {
        QByteArray e(8, '\0');
        memcpy(e.data(), &tag, 2);
        memcpy(e.data() + 2, &perm, 2);
        memcpy(e.data() + 4, &id, 4);
        return e;
    };
    const quint32 version = 2, none = quint32(-1);
    const QByteArray acl = QByteArray(reinterpret_cast<const char *>(&version), 4) + aclEntry(0x01, 6, none)
                           + aclEntry(0x02, 4, 65534) + aclEntry(0x04, 4, none) + aclEntry(0x10, 4, none)
                           + aclEntry(0x20, 0, none);
    const struct
    {
        const char *what;
        bool needsRoot;
        bool asNobody;     // written by the user "nobody", who may not give a file to a group he is not in
        std::function<int()> make;   // errno of an attribute the file system takes none of, else 0
        mode_t mode;
        uid_t uid;
        gid_t gid;
        const char *attribute;   // kept with its value
        QByteArray value;
        bool linked;
        bool sameFile;   // written over, not replaced
    } cases[] = {
        {"0664 under umask 022", false, false, [&] { return ::chmod(file, 0664); }, 0664, ::geteuid(), ::getegid(),
         nullptr, {}, false, false},
        {"setgid", true, false, [&] { return ::chmod(file, 02664); }, 02664, 0, 0, nullptr, {}, false, false},
        {"another owner", true, false,
         [&] { return ::chown(file, 65534, 65534) | ::chmod(file, 0640); }, 0640, 65534, 65534, nullptr, {}, false,
         false},
        {"extended attribute", false, false,
         [&] { return ::setxattr(file, "user.zolvi", "ważne", strlen("ważne"), 0) == 0 ? 0 : errno; }, 0644,
         ::geteuid(), ::getegid(), "user.zolvi", "ważne", false, false},
        {"ACL", false, false,
         [&] { return ::setxattr(file, "system.posix_acl_access", acl.constData(), size_t(acl.size()), 0) == 0 ? 0 : errno; },
         0640, ::geteuid(), ::getegid(), "system.posix_acl_access", acl, false, false},
        {"two names", false, false, [&] { return ::link(file, QFile::encodeName(path + ".2")) == 0 ? 0 : errno; }, 0644, ::geteuid(), ::getegid(),
         nullptr, {}, true, true},
        {"a group the writer is not in", true, true,
         [&] { return ::chown(file, 65534, 1234) | ::chmod(file, 0640); }, 0640, 65534, 1234, nullptr, {}, false, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.needsRoot && !root)
            continue;
        QFile::remove(path);
        QFile::remove(path + ".2");
        put(path, "stara treść");
        ASSERT_EQ(::chmod(file, 0644), 0);
        if (const int err = c.make()) {
            ASSERT_TRUE(err == ENOTSUP) << strerror(err);
            continue;   // a file system without such attributes
        }
        const ino_t inode = statusOf(path).st_ino;
        QString error;
        if (c.asNobody) {
            ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0777), 0);
            test::FilePermissions asNobody(dir.path());
            EXPECT_TRUE(tryWriteFile(path, "nowa treść", &error)) << error.toStdString();
        } else {
            EXPECT_TRUE(tryWriteFile(path, "nowa treść", &error)) << error.toStdString();
        }
        EXPECT_EQ(contentOf(path), "nowa treść");
        const struct stat st = statusOf(path);
        EXPECT_EQ(st.st_mode & 07777, c.mode);
        EXPECT_EQ(st.st_uid, c.uid);
        EXPECT_EQ(st.st_gid, c.gid);
        EXPECT_EQ(st.st_ino == inode, c.sameFile);
        if (c.attribute) {
            QByteArray value(256, '\0');
            const ssize_t n = ::getxattr(file, c.attribute, value.data(), size_t(value.size()));
            EXPECT_EQ(value.left(std::max<ssize_t>(n, 0)), c.value);
        }
        if (c.linked) {
            EXPECT_EQ(contentOf(path + ".2"), "nowa treść");
        }
        QStringList names{"plik.txt"};
        if (c.linked)
            names << "plik.txt.2";
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), names);
    }
}

// The content that goes over the file itself goes only into the file the caller looked at, opened at the
// commit: never into one that took its place meanwhile, and a file removed meanwhile is not made again.
TEST(FileReplacer, WrittenOverOnlyTheFileLookedAt)
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/plik.txt";
    const auto replaceBy = [&](const QByteArray &bytes) {
        put(path + ".new", bytes);
        ASSERT_TRUE(::rename(QFile::encodeName(path + ".new").constData(), QFile::encodeName(path).constData()) == 0);
    };
    const struct
    {
        const char *what;
        std::function<void()> meanwhile;
        bool tellsTheNewFile;   // the caller looked at the file that is there now
        const char *left;       // what the name bears after the commit
        const char *reason;     // empty: written
    } cases[] = {
        {"nothing", [] {}, false, "nowa treść", ""},
        {"another file took its place", [&] { replaceBy("cudza treść"); }, false, "cudza treść",
         "w miejscu pliku jest już inny plik"},
        {"another file took its place, looked at", [&] { replaceBy("cudza treść"); }, true, "nowa treść", ""},
        {"removed", [&] { QFile::remove(path); }, false, "(none)", "plik lub katalog nie istnieje"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(path + ".2");
        FileReplacer file(path);
        openOverTwoNames(file, path);
        QString error;
        c.meanwhile();
        struct stat st{};
        const FileId now = ::stat(QFile::encodeName(path).constData(), &st) == 0
                               ? FileId{true, quint64(st.st_dev), quint64(st.st_ino)}
                               : FileId{};
        EXPECT_EQ(file.commit(&error, c.tellsTheNewFile ? &now : nullptr), *c.reason == 0);
        EXPECT_EQ(contentOf(path), c.left);
        EXPECT_EQ(contentOf(path + ".2"), *c.reason == 0 && !c.tellsTheNewFile ? "nowa treść" : "stara treść");
        if (*c.reason) {
            EXPECT_EQ(error, QStringLiteral("Cannot write file \"%1\". %2").arg(path, QString::fromUtf8(c.reason)));
        }
        QFile::remove(path);
    }
}

// The program's own file and the whole-file writes go through it: a link bearing the program's file
// name is replaced, not followed; a whole-file write goes through a link to its target.
TEST(FileReplacer, OwnFilesReplaceLinksAndWholeFilesFollowThem)
{
    QTemporaryDir dir;
    const QString target = dir.path() + "/cel.txt";
    put(target, "cudzy");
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

    ASSERT_TRUE(QFile::link(target, own));
    ASSERT_TRUE(QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    ASSERT_TRUE(tryWriteFile(own, "nowy", nullptr, false));
    EXPECT_TRUE(QFileInfo(own).isSymLink());
    EXPECT_EQ(contentOf(target), "nowy");
    EXPECT_EQ(QFile::permissions(target) & 0x7077, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
              QStringList({"cel.txt", "tempfile.html"}));
}

// What may not take a new content stays as it is, and no copy is left beside it: a file the writer may
// not write (his own, marked read-only), and anything at the name that is no file, also through a link
// (a pipe or a device is neither opened nor replaced by a file).
TEST(FileReplacer, WhatMayNotBeWrittenStaysAsItIs)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0777), 0);
    const QString path = dir.path() + "/plik";
    const QByteArray name = QFile::encodeName(path);
    const QByteArray other = QFile::encodeName(dir.path() + "/inny");
    const bool root = ::geteuid() == 0;
    const struct
    {
        const char *what;
        bool needsRoot;
        bool asNobody;
        std::function<int()> make;
        mode_t type;   // of what bears the name after the write
        const char *reason;
    } cases[] = {
        {"a read-only file of the writer's own", true, true,
         [&] { put(path, "stara treść"); return ::chown(name, 65534, 65534) | ::chmod(name, 0444); }, S_IFREG,
         "brak uprawnień"},
        {"a pipe", false, false, [&] { return ::mkfifo(name, 0644); }, S_IFIFO, "to nie jest zwykły plik"},
        {"a link to a pipe", false, false, [&] { return ::mkfifo(other, 0644) | ::symlink(other, name); }, S_IFLNK,
         "to nie jest zwykły plik"},
        {"a device", true, false, [&] { return ::mknod(name, S_IFCHR | 0666, makedev(1, 3)); }, S_IFCHR,
         "to nie jest zwykły plik"},
        {"a folder", false, false, [&] { return ::mkdir(name, 0755); }, S_IFDIR, "to jest katalog"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.needsRoot && !root)
            continue;
        QDir(path).removeRecursively();
        QFile::remove(path);
        QFile::remove(dir.path() + "/inny");
        ASSERT_EQ(c.make(), 0) << strerror(errno);
        const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
        QString error;
        bool done;
        if (c.asNobody) {
            test::FilePermissions asNobody(dir.path());
            done = tryWriteFile(path, "nowa treść", &error);
        } else {
            done = tryWriteFile(path, "nowa treść", &error);
        }
        EXPECT_FALSE(done);
        EXPECT_EQ(error, QStringLiteral("Cannot create file \"%1\". %2").arg(path, QString::fromUtf8(c.reason)));
        struct stat st{};
        ASSERT_EQ(::lstat(name.constData(), &st), 0);
        EXPECT_EQ(st.st_mode & S_IFMT, c.type);
        if (c.type == S_IFREG) {
            EXPECT_EQ(contentOf(path), "stara treść");
        }
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System), before);
    }
}

// A pipe that takes the file's place before an in-place commit is not even opened: no writer ever
// comes to it (its reader would see one go).
TEST(FileReplacer, APipeThatTookTheFilesPlaceIsNotOpened)
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/plik.txt";
    const QByteArray name = QFile::encodeName(path);
    FileReplacer file(path);
    openOverTwoNames(file, path);
    QString error;
    QFile::remove(path);
    ASSERT_EQ(::mkfifo(name.constData(), 0644), 0);
    const int reader = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    const auto closeReader = qScopeGuard([&] { ::close(reader); });
    EXPECT_FALSE(file.commit(&error));
    EXPECT_EQ(error, QStringLiteral("Cannot write file \"%1\". w miejscu pliku jest już inny plik").arg(path));
    pollfd p{reader, POLLIN, 0};
    EXPECT_EQ(::poll(&p, 1, 0), 0) << "a writer came to the pipe";
    EXPECT_EQ(contentOf(path + ".2"), "stara treść");
}
