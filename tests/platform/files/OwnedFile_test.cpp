// A file the program writes for itself among the user's files: removed only while it is still the file
// the program wrote, and told apart from a file of that name someone else keeps.
#include <gtest/gtest.h>

#include "platform/files/OwnedFile.h"

#include "support/KilledRun.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <memory>
#include <sys/wait.h>
#include <unistd.h>

using namespace zolvi;

namespace {

class OwnedFileTest : public ::testing::Test
{
public:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        name = tmp.path() + QStringLiteral("/tempfile.html");
    }
    void put(const QString &file, const QByteArray &bytes)
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << file.toStdString();
        f.write(bytes);
    }
    // Another file takes the name's place, as an editor saves.
    void replaceBy(const QByteArray &bytes)
    {
        put(name + QStringLiteral(".new"), bytes);
        ASSERT_EQ(::rename(QFile::encodeName(name + QStringLiteral(".new")).constData(), QFile::encodeName(name).constData()), 0);
    }
    QByteArray read(const QString &file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
    }

    QTemporaryDir tmp;
    QString name;
};

// What may happen to the file after the program wrote it, and what then is found under its name when
// the program removes its own: the program's file goes, anything else stays as it is.
TEST_F(OwnedFileTest, RemovedOnlyWhileItIsStillTheProgramsOwn)
{
    const struct
    {
        const char *what;
        std::function<void(OwnedFileTest &)> happen;
        bool foreign;    // the name bears a file the program did not write
        bool removed;    // nothing bears the name after the removal
        QByteArray left; // else: what it reads then
    } cases[] = {
        {"nothing", [](OwnedFileTest &) {}, false, true, ""},
        {"replaced by another file", [](OwnedFileTest &t) { t.replaceBy("moja strona"); }, true, false, "moja strona"},
        {"replaced by another file of the same bytes", [](OwnedFileTest &t) { t.replaceBy("<p>podgląd</p>"); }, true,
         false, "<p>podgląd</p>"},
        {"written over in place", [](OwnedFileTest &t) { t.put(t.name, "moja strona"); }, true, false, "moja strona"},
        {"written over in place with as many bytes", [](OwnedFileTest &t) { t.put(t.name, "<p>podgląd</P>"); }, true,
         false, "<p>podgląd</P>"},
        {"replaced by a link",
         [](OwnedFileTest &t) {
             t.put(t.tmp.path() + QStringLiteral("/ustawienia"), "moje ustawienia");
             ASSERT_TRUE(QFile::remove(t.name));
             ASSERT_TRUE(QFile::link(t.tmp.path() + QStringLiteral("/ustawienia"), t.name));
         },
         true, false, "moje ustawienia"},
        {"removed", [](OwnedFileTest &t) { ASSERT_TRUE(QFile::remove(t.name)); }, false, true, ""},
        {"a folder in its place",
         [](OwnedFileTest &t) {
             ASSERT_TRUE(QFile::remove(t.name));
             ASSERT_TRUE(QDir().mkdir(t.name));
         },
         false, false, "(none)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(name);
        QDir().rmdir(name);
        EXPECT_FALSE(OwnedFile::foreignFileAt(name));
        {
            OwnedFile file;
            file.write(name, "<p>podgląd</p>");
            EXPECT_EQ(read(name), "<p>podgląd</p>");
            EXPECT_FALSE(OwnedFile::foreignFileAt(name));
            c.happen(*this);
            EXPECT_EQ(OwnedFile::foreignFileAt(name), c.foreign);
        }
        EXPECT_EQ(!QFileInfo(name).exists() && !QFileInfo(name).isSymLink(), c.removed);
        if (!c.removed) {
            EXPECT_EQ(read(name), c.left);
        }
    }
}

// Two owners of one name (two documents of one folder): the file is the program's own for either, and
// belongs to the one that wrote it last; the other leaves it.
TEST_F(OwnedFileTest, TheLastWriterOwnsAName)
{
    put(name, "moja strona");
    EXPECT_TRUE(OwnedFile::foreignFileAt(name));
    auto first = std::make_unique<OwnedFile>();
    first->write(name, "pierwszy");
    OwnedFile second;
    EXPECT_FALSE(OwnedFile::foreignFileAt(name));
    second.write(name, "drugi");
    EXPECT_FALSE(OwnedFile::foreignFileAt(name));
    first.reset();
    EXPECT_EQ(read(name), "drugi");
    EXPECT_FALSE(OwnedFile::foreignFileAt(name));
    second.remove();
    EXPECT_FALSE(QFileInfo::exists(name));
}

// A run that was killed leaves its file behind: the next run knows it as its own by the record while it is
// the same file with the same bytes, and replaces and removes it as its own; anything else bearing the
// name, the record lost or the file opened as a document, is the user's.
TEST_F(OwnedFileTest, ALeftoverOfAKilledRunIsTheProgramsOwnWhileUnchanged)
{
    const QString record = tmp.path() + QStringLiteral("/record/PreviewFiles.txt");
    ASSERT_TRUE(QDir().mkpath(tmp.path() + QStringLiteral("/record")));
    OwnedFile::keepRecord(record);
    const struct
    {
        const char *what;
        std::function<void(OwnedFileTest &)> happen;
        bool foreign;
    } cases[] = {
        {"left as it was", [](OwnedFileTest &) {}, false},
        {"written over in place", [](OwnedFileTest &t) { t.put(t.name, "moja strona"); }, true},
        {"written over in place with as many bytes", [](OwnedFileTest &t) { t.put(t.name, "<p>podgląd</P>"); }, true},
        {"replaced by another file of the same bytes", [](OwnedFileTest &t) { t.replaceBy("<p>podgląd</p>"); }, true},
        {"replaced by a link to a file of the same bytes",
         [](OwnedFileTest &t) {
             t.put(t.tmp.path() + QStringLiteral("/kopia"), "<p>podgląd</p>");
             ASSERT_TRUE(QFile::remove(t.name));
             ASSERT_TRUE(QFile::link(t.tmp.path() + QStringLiteral("/kopia"), t.name));
         },
         true},
        {"the record lost", [&record](OwnedFileTest &) { ASSERT_TRUE(QFile::remove(record)); }, true},
        {"opened as a document", [](OwnedFileTest &t) { OwnedFile::disown(t.name); }, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(name);
        test::LeaveBehindByKilledRun(name, "<p>podgląd</p>");
        ASSERT_EQ(read(name), "<p>podgląd</p>");
        c.happen(*this);
        EXPECT_EQ(OwnedFile::foreignFileAt(name), c.foreign);
        // Written over by this run: its own, removed when it is done with it.
        {
            OwnedFile file;
            file.write(name, "nowy podgląd");
            EXPECT_FALSE(OwnedFile::foreignFileAt(name));
        }
        EXPECT_FALSE(QFileInfo::exists(name) || QFileInfo(name).isSymLink());
    }
    // Nothing is left to recognise: the record is gone with the files.
    EXPECT_FALSE(QFileInfo::exists(record));

    // A garbled record recognises nothing.
    test::LeaveBehindByKilledRun(name, "<p>podgląd</p>");
    put(record, QByteArray("garbage ").repeated(1000) + "\n1 2 3\n");
    EXPECT_TRUE(OwnedFile::foreignFileAt(name));
    OwnedFile::keepRecord(QString());
}

// Another run of the program, of the same program folder (it shares the record): what it does is done in
// a child process, which ends at once.
void InAnotherRun(const std::function<void()> &what)
{
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        what();
        ::_exit(0);
    }
    int status = 1;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// The file written opened as a document, by any of its names and by this run or another: it is the user's
// from then on. Whoever previews next is asked about it, and the owner leaves it when it is done.
TEST_F(OwnedFileTest, AFileOpenedAsADocumentByAnyNameIsTheUsers)
{
    ASSERT_TRUE(QDir().mkpath(tmp.path() + QStringLiteral("/record")));
    ASSERT_TRUE(QFile::link(tmp.path(), tmp.path() + QStringLiteral("/folder-link")));
    ASSERT_TRUE(QFile::link(name, tmp.path() + QStringLiteral("/link.html")));
    const struct
    {
        const char *what;
        const char *opened; // the document's name, in the folder
        bool record;
        bool anotherRun;
    } cases[] = {
        {"by its name", "tempfile.html", true, false},
        {"by a link to it", "link.html", true, false},
        {"by a link to it, nothing recorded", "link.html", false, false},
        {"by a link to its folder", "folder-link/tempfile.html", true, false},
        {"by another name of it", "hard.html", true, false},
        {"by another run", "tempfile.html", true, true},
        {"by another run, by a link to it", "link.html", true, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        OwnedFile::keepRecord(c.record ? tmp.path() + QStringLiteral("/record/PreviewFiles.txt") : QString());
        QFile::remove(tmp.path() + QStringLiteral("/hard.html"));
        auto owner = std::make_unique<OwnedFile>();
        owner->write(name, "<p>podgląd</p>");
        ASSERT_EQ(::link(QFile::encodeName(name).constData(),
                         QFile::encodeName(tmp.path() + QStringLiteral("/hard.html")).constData()),
                  0);
        const QString document = tmp.path() + QLatin1Char('/') + QLatin1String(c.opened);
        if (c.anotherRun)
            InAnotherRun([&document] { OwnedFile::disown(document); });
        else
            OwnedFile::disown(document);
        EXPECT_TRUE(OwnedFile::foreignFileAt(name));
        owner.reset();
        EXPECT_EQ(read(name), "<p>podgląd</p>");
        QFile::remove(name);
    }
    OwnedFile::keepRecord(QString());
}

} // namespace
