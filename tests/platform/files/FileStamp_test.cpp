#include "platform/files/FileStamp.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace zolvi;

namespace {

// A file system whose clock moves in steps of two seconds (as some do): while it is in use, the times
// of every file read through stat() are those of the step they fall in.
std::atomic<bool> coarseTimes{false};

struct CoarseClock
{
    CoarseClock() { coarseTimes = true; }
    ~CoarseClock() { coarseTimes = false; }
};

void toStep(timespec &t)
{
    t.tv_sec -= t.tv_sec % 2;
    t.tv_nsec = 0;
}

struct stat statOf(const QByteArray &name)
{
    struct stat st{};
    ::stat(name.constData(), &st);
    return st;
}

} // namespace

// The program's stat() calls (FileStamp's) come here in this test program.
extern "C" int stat(const char *path, struct stat *st) noexcept
{
    const int result = ::fstatat(AT_FDCWD, path, st, 0);
    if (result == 0 && coarseTimes) {
        toStep(st->st_mtim);
        toStep(st->st_ctim);
        toStep(st->st_atim);
    }
    return result;
}

namespace {

quint64 hashOf(const QByteArray &bytes, const QList<qsizetype> &cuts)
{
    ContentHash hash;
    qsizetype from = 0;
    for (const qsizetype cut : cuts) {
        hash.add(QByteArrayView(bytes).sliced(from, cut - from));
        from = cut;
    }
    hash.add(QByteArrayView(bytes).sliced(from));
    return hash.result();
}

} // namespace

// The same bytes give the same hash however they come in pieces (the file read in pieces of one size,
// the text written in pieces of another); other bytes give another.
TEST(ContentHash, TheSameBytesCutAnyWay)
{
    constexpr qsizetype Block = 64 * 1024;
    QByteArray bytes(3 * Block + 123, Qt::Uninitialized);
    QRandomGenerator random(39);
    for (char &b : bytes)
        b = char(random.bounded(256));
    const quint64 whole = hashOf(bytes, {});
    const struct
    {
        const char *what;
        QList<qsizetype> cuts;
    } cases[] = {
        {"at the block ends", {Block, 2 * Block, 3 * Block}},
        {"a byte either side of them", {Block - 1, Block + 1, 2 * Block - 1, 3 * Block + 1}},
        {"an empty piece", {0, 0, 5, 5}},
        {"the last byte alone", {bytes.size() - 1}},
        {"a piece over two blocks", {10, 2 * Block + 10}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(hashOf(bytes, c.cuts), whole) << c.what;
    QList<qsizetype> everyByte;
    for (qsizetype i = 1; i < 2 * Block + 7; ++i)
        everyByte.append(i);
    EXPECT_EQ(hashOf(bytes, everyByte), whole) << "byte by byte";
    QList<qsizetype> odd;
    for (qsizetype i = 997; i < bytes.size(); i += 997 + i % 5000)
        odd.append(i);
    EXPECT_EQ(hashOf(bytes, odd), whole) << "pieces of odd sizes";

    QByteArray other = bytes;
    other[2 * Block + 5] = char(other[2 * Block + 5] ^ 1);
    EXPECT_NE(hashOf(other, {}), whole);
    EXPECT_NE(hashOf(bytes.chopped(1), {}), whole);
}

// The file system's clock moves in steps: a file rewritten right after the program read it may keep its
// size and times. Within that window the bytes are compared, so the change is still seen.
TEST(FileStamp, AChangeWithinTheClocksStepIsSeen)
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/a.txt";
    const QByteArray name = QFile::encodeName(path);
    const auto writeAt = [&](const QByteArray &bytes) {
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::pwrite(fd, bytes.constData(), size_t(bytes.size()), 0), bytes.size());
        ::close(fd);
    };
    const auto stampOf = [&](const QByteArray &bytes) {
        FileStamp stamp = FileStamp::of(path);
        ContentHash hash;
        hash.add(bytes);
        stamp.setContent(hash);
        return stamp;
    };
    const CoarseClock coarse;

    // Unchanged, or rewritten with the same bytes: no change.
    writeAt("pierwszy");
    EXPECT_FALSE(stampOf("pierwszy").changedOnDisk(path));
    const FileStamp same = stampOf("pierwszy");
    writeAt("pierwszy");
    EXPECT_FALSE(same.changedOnDisk(path));

    // Other bytes of the same size within the same step of the clock: the size and times are those
    // of the stamp, and the change is seen all the same. Tried again should the clock step between.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    bool sameStep = false;
    for (int i = 0; !sameStep && std::chrono::steady_clock::now() < deadline; ++i) {
        const QByteArray before = i % 2 ? "pierwszy" : "PIERWSZY";
        writeAt(before);
        const struct stat read = statOf(name);
        const FileStamp stamp = stampOf(before);
        writeAt(i % 2 ? "PIERWSZY" : "pierwszy");
        const struct stat now = statOf(name);
        sameStep = now.st_size == read.st_size && now.st_ino == read.st_ino && now.st_mtim.tv_sec == read.st_mtim.tv_sec
                   && now.st_ctim.tv_sec == read.st_ctim.tv_sec;
        EXPECT_TRUE(stamp.changedOnDisk(path));
    }
    EXPECT_TRUE(sameStep);
}
