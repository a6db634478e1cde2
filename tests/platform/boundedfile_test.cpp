// Reading a named file: regular files only, bounded in size; names typed for one file or folder.
#include <gtest/gtest.h>

#include "QtPrinters.h"

#include "platform/BoundedFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

using namespace zolvi;

namespace {

// Each test gets a temporary folder holding a ten-byte file, a symbolic link to it and a named
// pipe.
class BoundedFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        QFile f(path("ten.txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("0123456789");
        f.close();
        ASSERT_TRUE(QFile::link(path("ten.txt"), path("link.txt")));
        // The pipe has no writer, so a reader that waited for one would block.
        ASSERT_EQ(::mkfifo(QFile::encodeName(path("fifo.txt")).constData(), 0600), 0);
    }
    QString path(const QString &name) const { return tmp.path() + "/" + name; }
    QTemporaryDir tmp;
};

TEST_F(BoundedFileTest, ReadsOnlyRegularFilesWithinTheBound)
{
    const struct
    {
        const char *name; // "" stands for the folder itself
        qint64 maxBytes;
        const char *content; // nullptr: refused
        const char *message; // the start of the refusal
        bool regular;        // IsRegularFile
    } cases[] = {
        {"ten.txt", 10, "0123456789", "", true},
        {"ten.txt", 100, "0123456789", "", true},
        {"link.txt", 10, "0123456789", "", true},
        {"ten.txt", 9, nullptr, "Plik ", true},
        {"fifo.txt", 100, nullptr, "", false}, // refused at once, never waiting for a writer
        {"", 100, nullptr, "", false},
        {"missing.txt", 100, nullptr, "Nie można otworzyć pliku ", false},
    };
    for (const auto &c : cases) {
        // An empty name stands for the temporary folder itself.
        const QString file = *c.name ? path(c.name) : tmp.path();
        // bytes starts as "old" so a refusal can be seen to leave it untouched.
        QByteArray bytes = "old";
        QString error;
        // The bound is inclusive: ten.txt reads with maxBytes 10 and is refused with 9.
        const bool read = ReadRegularFile(file, c.maxBytes, bytes, error);
        EXPECT_EQ(read, c.content != nullptr) << c.name << " " << c.maxBytes;
        if (c.content) {
            EXPECT_EQ(bytes, QByteArray(c.content)) << c.name;
            EXPECT_TRUE(error.isEmpty()) << c.name;
        } else {
            EXPECT_EQ(bytes, QByteArray("old")) << c.name;
            EXPECT_TRUE(error.startsWith(QString::fromUtf8(c.message))) << c.name << " " << error.toStdString();
            // Every refusal names the file.
            EXPECT_TRUE(error.contains(file)) << error.toStdString();
        }
        // IsRegularFile follows the link and is true for ten.txt even where a read is refused for
        // size.
        EXPECT_EQ(IsRegularFile(file), c.regular) << c.name;
    }
}

TEST(BoundedFile, DevicesThatNeverEndAreRefused)
{
    // /dev/zero never ends and /dev/null is not a regular file; both are refused with a message
    // naming the device.
    for (const char *device : {"/dev/zero", "/dev/null"}) {
        QByteArray bytes;
        QString error;
        EXPECT_FALSE(ReadRegularFile(device, 1024, bytes, error)) << device;
        EXPECT_EQ(error, QString("%1 nie jest zwykłym plikiem.").arg(device));
    }
}

// A valid name is one path element: empty, ".", ".." and anything holding "/" or "\\" are refused,
// but "..." and ".ukryty" pass.
TEST(BoundedFile, NamesForOneFileOrFolder)
{
    const struct
    {
        const char *name;
        bool valid;
    } cases[] = {
        {"Kontakt", true}, {"a.b", true}, {"...", true}, {".ukryty", true}, {"zażółć gęślą", true},
        {"", false}, {".", false}, {"..", false}, {"../../../x", false}, {"a/b", false},
        {"a\\b", false}, {"/", false}, {"\\", false}, {"t/../../Listy", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(IsValidFileName(QString::fromUtf8(c.name)), c.valid) << c.name;
}

} // namespace
