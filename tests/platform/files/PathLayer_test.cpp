/*
 * Tests the path layer against a real temporary folder: case-insensitive resolution of paths
 * written with either separator, the read and write helpers built on it, whole-file replacement,
 * bounded reads, typed-name checks, sorted listing, tree removal that keeps away from link
 * targets, the delete guard, the reason a failure gives, and renames that never replace. The
 * fixture helpers build each path from root with a forward slash. As a result, the code under test
 * sees only the odd spellings a case gives it. TearDown clears the program folder that the
 * delete-guard test sets.
 */
#include <gtest/gtest.h>

#include "support/FilePermissions.h"
#include "support/QtPrinters.h"

#include "platform/files/BoundedFile.h"
#include "platform/errors/Errors.h"
#include "platform/files/FileReplacer.h"
#include "platform/files/IniFile.h"
#include "platform/files/PathLayer.h"
#include "platform/files/PlainName.h"
#include "platform/text/UserText.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

#include <sys/stat.h>

using namespace zolvi;

namespace {

class PathLayerTest : public ::testing::Test
{
protected:
    // An ASSERT in SetUp stops the test when the temporary folder could not be made, so no case
    // runs against an empty root.
    void SetUp() override { ASSERT_TRUE(tmp.isValid()); root = tmp.path(); }
    // An empty path resets the program folder, so the guard set by
    // DeleteGuardRefusesRootHomeAndProgramFolder does not reach later tests.
    void TearDown() override { setProgramDir(QString()); }

    // mkpath makes each missing parent too, so "data/log" creates both folders.
    void mkdir(const QString &rel) { ASSERT_TRUE(QDir().mkpath(root + "/" + rel)); }
    // WriteOnly truncates an existing file. This lets a loop reset a file to "old" on every pass,
    // and the file closes when f leaves scope.
    void touch(const QString &rel, const QByteArray &content = "x")
    {
        QFile f(root + "/" + rel);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << rel.toStdString();
        f.write(content);
    }
    void link(const QString &target, const QString &rel)
    {
        // QFile::link fails when the name is taken, so a test that recreates a link relies on the
        // previous one having been removed.
        ASSERT_TRUE(QFile::link(target, root + "/" + rel)) << rel.toStdString();
    }
    // QFileInfo::exists follows links, so a dangling link counts as missing here.
    bool exists(const QString &rel) const { return QFileInfo::exists(root + "/" + rel); }

    QTemporaryDir tmp;
    QString root;
};

} // namespace

// Each component is matched against the folder's entries without regard to case. "/cASE" has no
// exact match, so of "Case" and "case" the one sorted first, "Case", wins. Once a component is
// missing ("Brak"), the rest of the path is kept as written. Doubled separators collapse into one,
// and a trailing one stays.
TEST_F(PathLayerTest, NativePathResolvesComponentsWithoutCase)
{
    mkdir("data/log");
    touch("data/log/currentlog.xml");
    mkdir("Case");
    mkdir("case");
    mkdir("CASE2/x");
    mkdir(QStringLiteral("Żółw"));
    const struct { QString in; QString out; } cases[] = {
        {"/Data\\Log\\CurrentLog.xml", "/data/log/currentlog.xml"},
        {"\\data/LOG\\currentLOG.XML", "/data/log/currentlog.xml"},
        {"/DATA\\LOG\\Nowy.txt", "/data/log/Nowy.txt"},            // a new file keeps its name
        {"/Data\\Brak\\Log\\Plik.txt", "/data/Brak/Log/Plik.txt"}, // below a missing folder: as written
        {"/case", "/case"},                                         // exact name first
        {"/cASE", "/Case"},                                         // else the first variant in sorted order
        {"/case2\\X", "/CASE2/x"},
        {QStringLiteral("/żÓŁW"), QStringLiteral("/Żółw")},
        {"/Data\\", "/data/"},
        {"//Data\\\\Log//", "/data/log/"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(nativePath(root + c.in), root + c.out) << c.in.toStdString();
    // An empty path stays empty, and a lone backslash becomes the root "/".
    EXPECT_EQ(nativePath(QString()), QString());
    EXPECT_EQ(nativePath("\\"), "/");
}

TEST_F(PathLayerTest, QueriesAndFileHelpersUseTheResolvedPath)
{
    mkdir("data/log");
    EXPECT_TRUE(directoryExists(root + "\\Data\\Log\\"));
    // fileExists is false for a folder even when the name resolves.
    EXPECT_FALSE(fileExists(root + "\\Data\\Log"));
    writeTextCp1250(root + "\\DATA\\log\\Plik.txt", QStringLiteral("zażółć\r\n"));
    EXPECT_TRUE(QFileInfo::exists(root + "/data/log/Plik.txt"));
    EXPECT_TRUE(fileExists(root + "/Data/Log/PLIK.TXT"));
    // The raw bytes are compared with the fixed expected encoding, and the next line checks that
    // reading them back gives the original text.
    EXPECT_EQ(readFileBytes(root + "/data/log/plik.txt"), QByteArray("za\xBF\xF3\xB3\xE6\r\n"));
    EXPECT_EQ(readTextCp1250(root + "\\Data\\Log\\Plik.txt"), QStringLiteral("zażółć\r\n"));
    EXPECT_TRUE(makePath(root + "\\DATA\\Nowy\\Pod"));
    EXPECT_TRUE(QFileInfo(root + "/data/Nowy/Pod").isDir());
    EXPECT_FALSE(QFileInfo::exists(root + "/DATA"));
}

TEST_F(PathLayerTest, FileErrorsAreReportedAndKeepTheOldContent)
{
    try {
        readFileBytes(root + "/brak.txt");
        FAIL() << "no error";
    } catch (const EFileError &e) {
        // The message starts with "Cannot open file" and the quoted path as given.
        EXPECT_TRUE(e.message().startsWith("Cannot open file \"" + root + "/brak.txt\"")) << e.what();
    }
    EXPECT_THROW(writeFileBytes(root + "/brak/plik.txt", "x"), EFileError);
    mkdir("folder");
    touch("folder/a.txt", "old");
    touch("target.txt", "old");
    link(root + "/target.txt", "link.txt");
    QFile::setPermissions(root + "/target.txt", QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
    // Both sync modes run the same checks; error is reused, so each check reads the text of the
    // call just before it.
    for (const bool sync : {true, false}) {
        QString error;
        EXPECT_FALSE(tryWriteFile(root + "/folder", "new", &error, sync));
        EXPECT_TRUE(error.startsWith("Cannot ")) << error.toStdString();
        EXPECT_FALSE(tryWriteFile(root + "/brak/plik.txt", "new", &error, sync));
        EXPECT_TRUE(error.startsWith("Cannot create file")) << error.toStdString();
        EXPECT_TRUE(QFileInfo(root + "/folder").isDir());
        EXPECT_EQ(readFileBytes(root + "/folder/a.txt"), "old");
        // Writing through a link keeps the link and the target's permissions.
        const QByteArray content = sync ? "synced" : "unsynced";
        // "LINK.txt" resolves to "link.txt" without case, and the write lands in target.txt
        // through the link.
        EXPECT_TRUE(tryWriteFile(root + "/LINK.txt", content, &error, sync)) << error.toStdString();
        EXPECT_TRUE(QFileInfo(root + "/link.txt").isSymLink());
        EXPECT_EQ(readFileBytes(root + "/target.txt"), content);
        // The 0x7077 mask keeps the Qt owner, group and other flags and drops the user flags,
        // which only mirror the owner.
        EXPECT_EQ(QFile::permissions(root + "/target.txt") & QFile::Permissions(0x7077),
                  QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
    }
    // Files excludes "folder", so only the link and its target may remain.
    EXPECT_EQ(QDir(root).entryList(QDir::Files | QDir::Hidden | QDir::System),
              QStringList({"link.txt", "target.txt"})); // no temporary file left
}

// The new content replaces the file only when it was all written: a cancelled or failed replacement
// keeps the old content and leaves no copy behind.
TEST_F(PathLayerTest, ReplacingAFileInPieces)
{
    struct Case
    {
        const char *what;
        bool cancel;
        QByteArray expected;
    } cases[] = {
        {"committed", false, "one two three"},
        {"cancelled", true, "old"},
    };
    for (const Case &c : cases) {
        // Each pass starts again from a file holding "old".
        touch("file.txt", "old");
        FileReplacer file(root + "/file.txt");
        QString error;
        ASSERT_TRUE(file.open(&error)) << error.toStdString();
        // The empty piece adds nothing, so the committed content is "one two three".
        for (const char *piece : {"one", " two", "", " three"})
            file.write(piece);
        // Before commit or cancel, the path still holds the old content.
        EXPECT_EQ(readFileBytes(root + "/file.txt"), "old") << c.what;
        if (c.cancel)
            file.cancel();
        else
            EXPECT_TRUE(file.commit(&error)) << error.toStdString();
        EXPECT_EQ(readFileBytes(root + "/file.txt"), c.expected) << c.what;
        // Hidden is listed too, so a dot-named temporary copy would also be caught.
        EXPECT_EQ(QDir(root).entryList(QDir::Files | QDir::Hidden), QStringList{"file.txt"}) << c.what;
    }
    FileReplacer missing(root + "/brak/plik.txt");
    QString error;
    // open fails at once when the parent folder is missing, before any write.
    EXPECT_FALSE(missing.open(&error));
    EXPECT_TRUE(error.startsWith("Cannot create file")) << error.toStdString();
}

// Every reader opens only a regular file of bounded size: a FIFO, a device or a folder is refused at
// once (never waited on or read forever), a file over the limit before anything is read.
TEST_F(PathLayerTest, ReadersTakeOnlyRegularFilesOfBoundedSize)
{
    // Five bytes, so a limit of 5 reads and a limit of 4 refuses: the limit is inclusive.
    touch("small.txt", "12345");
    ASSERT_EQ(::mkfifo(QFile::encodeName(root + "/fifo.txt").constData(), 0600), 0);
    // The link to the FIFO is refused as well, so the check looks at what the link leads to.
    link(root + "/fifo.txt", "link-to-fifo.txt");
    mkdir("folder");
    const struct
    {
        QString path;
        qint64 limit;
        const char *refusal; // "" when it reads
    } cases[] = {
        {root + "/small.txt", 5, ""},
        {root + "/small.txt", 4, "jest za duży"},
        {root + "/fifo.txt", 100, "nie jest zwykłym plikiem"},
        {root + "/link-to-fifo.txt", 100, "nie jest zwykłym plikiem"},
        {root + "/folder", 100, "nie jest zwykłym plikiem"},
        {QStringLiteral("/dev/zero"), 100, "nie jest zwykłym plikiem"},
        {root + "/brak.txt", 100, "Cannot open file"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        QByteArray bytes;
        QString error;
        const bool read = readBoundedFile(c.path, c.limit, c.path, bytes, &error);
        // An empty refusal marks a case expected to succeed.
        EXPECT_EQ(read, !*c.refusal);
        // contains("") is always true, so a successful case passes with any error text.
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.refusal))) << error.toStdString();
        if (read) {
            EXPECT_EQ(bytes, "12345");
        }
    }
    // The whole-file readers of the program go the same way.
    EXPECT_THROW(readFileBytes(root + "/fifo.txt"), EFileError);
    QByteArray bytes;
    // tryReadFile answers false instead of throwing.
    EXPECT_FALSE(tryReadFile("/dev/zero", bytes));
}

TEST(PlainNames, ATypedNameStaysInItsFolder)
{
    // Dots inside a name, or a leading dot, are allowed; only the whole names "." and "..", blank
    // names and names with any separator are refused.
    for (const char *name : {"a.txt", "Nowy katalog", "..a", "a..", ".ukryty", "ż"})
        EXPECT_TRUE(plainNameError(QString::fromUtf8(name)).isEmpty()) << name;
    for (const char *name : {"", " ", "  \t", ".", "..", "t/../../Listy", "../x", "a\\b", "/"}) {
        const QString refusal = plainNameError(QString::fromUtf8(name));
        // The refusal quotes the name exactly as it was typed.
        EXPECT_TRUE(refusal.startsWith(QString::fromUtf8("Niedozwolona nazwa \"") + QString::fromUtf8(name) + "\""))
            << name << ": " << refusal.toStdString();
    }
}

TEST_F(PathLayerTest, ListingIsSortedWithoutCaseAndDeterministic)
{
    for (const char *f : {"b.txt", "a.txt", "A.txt", "C", ".hidden", "_x.htm", "Ą.txt"})
        touch(f);
    mkdir("B");
    mkdir(".git");
    link(root + "/nowhere", "dangling");
    const struct { unsigned flags; QString mask; QStringList names; } cases[] = {
        {ListFileEntries | ListDirs | ListHidden, "",
         {".git", ".hidden", "_x.htm", "A.txt", "a.txt", "B", "b.txt", "C", QStringLiteral("Ą.txt")}},
        {ListFileEntries | ListDirs, "*.*", {"_x.htm", "A.txt", "a.txt", "B", "b.txt", "C", QStringLiteral("Ą.txt")}},
        {ListDirs | ListHidden, "", {".git", "B"}},
        {ListFileEntries, "*.TXT", {"A.txt", "a.txt", "b.txt", QStringLiteral("Ą.txt")}},
        {ListFileEntries, "?.txt", {"A.txt", "a.txt", "b.txt", QStringLiteral("Ą.txt")}},
        {ListFileEntries, "c.*", {"C"}},
        {ListFileEntries | ListDanglingLinks, "d*", {"dangling"}},
        {ListFileEntries, "d*", {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(listNames(root, c.flags, c.mask), c.names) << c.mask.toStdString() << " " << c.flags;
    // No entry is named exactly "b", and "b.txt" is not a match, so "\\b" resolves to the empty
    // folder "B" and lists nothing.
    EXPECT_EQ(listNames(root + "\\b", ListFileEntries | ListDirs), QStringList());
    // A missing folder gives an empty list, not an error.
    EXPECT_TRUE(listNames(root + "/brak").isEmpty());
}

TEST_F(PathLayerTest, RemoveTreeNeverFollowsLinks)
{
    mkdir("outside");
    touch("outside/keep.txt");
    mkdir("del/sub/deeper");
    touch("del/a.txt");
    touch("del/sub/deeper/b.txt");
    touch("del/.hidden");
    link(root + "/outside", "del/sub/dirlink");
    link(root + "/outside/keep.txt", "del/filelink");
    link(root + "/missing", "del/dangling");

    QString error;
    // "\\DEL" resolves to "del". The links inside are removed as links, the hidden file goes too,
    // and "outside" is untouched.
    EXPECT_TRUE(removeTree(root + "\\DEL", &error)) << error.toStdString();
    // The path must be neither a folder nor a leftover link.
    EXPECT_FALSE(QFileInfo(root + "/del").exists() || QFileInfo(root + "/del").isSymLink());
    EXPECT_TRUE(exists("outside/keep.txt"));

    // A link given itself is removed, not what it points to, with or without a final separator.
    for (const char *given : {"/dirlink", "/DIRLINK\\", "/dirlink/."}) {
        // The link is recreated each pass; link() would fail if the previous removeTree had left
        // it.
        link(root + "/outside", "dirlink");
        EXPECT_TRUE(removeTree(root + given, &error)) << given << error.toStdString();
        EXPECT_FALSE(QFileInfo(root + "/dirlink").isSymLink()) << given;
        EXPECT_TRUE(exists("outside/keep.txt")) << given;
    }
    link(root + "/outside", "dirlink");
    // Given a link with a trailing separator, removeContents answers false and empties nothing
    // behind it.
    EXPECT_FALSE(removeContents(root + "/dirlink/"));
    EXPECT_TRUE(exists("outside/keep.txt"));

    mkdir("box/inner");
    touch("box/inner/c.txt");
    link(root + "/outside", "box/link");
    // "/Box" resolves to "box". The folder stays but is emptied, and the link inside is removed
    // without reaching "outside".
    EXPECT_TRUE(removeContents(root + "/Box"));
    EXPECT_TRUE(QFileInfo(root + "/box").isDir());
    EXPECT_TRUE(QDir(root + "/box").isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
    EXPECT_TRUE(exists("outside/keep.txt"));
    // A missing tree is a failure.
    EXPECT_FALSE(removeTree(root + "/gone", &error));
}

TEST_F(PathLayerTest, DeleteGuardRefusesRootHomeAndProgramFolder)
{
    mkdir("prog/Data");
    touch("prog/zolvi");
    setProgramDir(root + "/prog");
    // programDir comes back with a trailing separator.
    EXPECT_EQ(programDir(), root + "/prog/");
    link(QDir::homePath(), "homelink");
    const struct { QString path; bool refused; } cases[] = {
        {"/", true},
        {"\\", true},
        {root + "/prog/..", true}, // holds the program folder
        {root + "/../..", true},
        {QDir::homePath(), true},
        {root + "/prog", true},
        {root + "\\PROG\\", true},
        {root, true},
        {root + "/prog/Data", false},
        {root + "/prog/zolvi", false},
        {root + "/homelink", false}, // only the link would go
        {root + "/homelink/", false},
        {root + "/homelink/..", true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(isDeleteRefused(c.path), c.refused) << c.path.toStdString();
    QString error;
    // removeTree reports the refusal in its error and leaves the program files in place.
    EXPECT_FALSE(removeTree(root + "/prog", &error));
    EXPECT_TRUE(error.contains("Refusing")) << error.toStdString();
    EXPECT_TRUE(exists("prog/zolvi"));
    for (const QString &p : {QStringLiteral("/"), QDir::homePath(), root + "/prog", root})
        EXPECT_FALSE(removeContents(p, &error)) << p.toStdString();
    EXPECT_TRUE(exists("prog/zolvi"));
    // A subfolder of the program folder can still be removed.
    EXPECT_TRUE(removeTree(root + "/prog/Data"));
}

// A failure says why that call failed: a folder that takes no new file is "brak uprawnień", never the
// "nie istnieje" of a look at the file made after it.
TEST_F(PathLayerTest, AFailureGivesTheReasonOfItsOwnCall)
{
    mkdir("locked");
    touch("locked/old.txt");
    touch("secret.txt");
    const auto readOnly = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther
                          | QFile::ExeOther;
    // Without write permission, no new entry can be made in "locked" and "old.txt" cannot be
    // removed.
    QFile::setPermissions(root + "/locked", readOnly);
    // The file is write-only for its owner, so opening it for reading fails.
    QFile::setPermissions(root + "/secret.txt", QFile::WriteOwner);
    // The two calls that answer false throw their error here.
    const auto orThrow = [](bool ok, const QString &error) {
        if (!ok)
            throw EFileError(error);
    };
    QString error;
    const struct
    {
        const char *what;
        std::function<void()> call;
        QString text;
    } cases[] = {
        {"a new file (the preview's)", [&] { writeFileBytes(root + "/locked/tempfile.html", "x"); },
         "Nie mogę utworzyć pliku „" + root + "/locked/tempfile.html”: brak uprawnień."},
        {"a key of a new INI file", [&] { IniFile(root + "/locked/main.ini").WriteString("A", "b", "c"); },
         "Nie mogę utworzyć pliku „" + root + "/locked/main.ini”: brak uprawnień."},
        {"a folder", [&] { orThrow(makePath(root + "/locked/sub/sub", &error), error); },
         "Nie mogę utworzyć katalogu „" + root + "/locked/sub/sub”: brak uprawnień."},
        {"a file to read", [&] { readFileBytes(root + "/secret.txt"); },
         "Nie mogę otworzyć pliku „" + root + "/secret.txt”: brak uprawnień."},
        {"a tree to remove", [&] { orThrow(removeTree(root + "/locked", &error), error); },
         "„" + root + "/locked/old.txt”: brak uprawnień"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(userText(test::failureAsUser(root, c.call)), c.text) << c.what;
    // Write permission is restored so QTemporaryDir can delete the folder afterwards.
    QFile::setPermissions(root + "/locked", readOnly | QFile::WriteOwner);
}

TEST_F(PathLayerTest, RenameNeverReplacesATarget)
{
    touch("a.txt", "A");
    touch("b.txt", "B");
    mkdir("d1/x");
    mkdir("d2");
    QString error;
    const struct { QString from; QString to; bool ok; } cases[] = {
        {"a.txt", "b.txt", false},
        {"a.txt", "B.TXT", false}, // the same name without case
        {"d1", "d2", false},
        {"d1", "b.txt", false},
        {"a.txt", "d2", false},
        {"brak.txt", "c.txt", false},
        {"a.txt", "c.txt", true},
        {"d1", "D3", true},
        {"c.txt", "C.txt", true}, // a new letter case of the same name
        {"C.txt", "c.TXT", true},
        {"c.TXT", "c.TXT", false},
        {"D3", "d3", true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(renameNoReplace(root + "/" + c.from, root + "/" + c.to, &error), c.ok)
            << c.from.toStdString() << " -> " << c.to.toStdString();
    EXPECT_EQ(readFileBytes(root + "/b.txt"), "B");
    EXPECT_EQ(QDir(root).entryList({"c.*"}, QDir::Files), QStringList{"c.TXT"});
    EXPECT_EQ(readFileBytes(root + "/c.TXT"), "A");
    EXPECT_TRUE(exists("d3/x"));
    EXPECT_FALSE(exists("D3"));
    EXPECT_TRUE(exists("d2"));
}

TEST(PathNames, CompareIgnoresCaseThenOrdersVariants)
{
    // Names are compared without case first, and among equal names the uppercase variant comes
    // first. This gives "A", "a", "Aa", "ab", with "_" ahead of all letters.
    QStringList names = {"b", "B", "a", "_", "A", "ab", "Aa"};
    sortNames(names);
    EXPECT_EQ(names, QStringList({"_", "A", "a", "Aa", "ab", "B", "b"}));
    // Only a leading dot makes a name hidden.
    EXPECT_TRUE(isHiddenName(".x"));
    EXPECT_FALSE(isHiddenName("x."));
}

TEST(MatchesMask, WildcardsWithoutRegardToCase)
{
    // The name is 60 t's and an x, and the mask is 30 copies of "*t". The mask's last t can never
    // meet the x, so this fails; with the x chopped off, 30 t's fit in 60 and it matches.
    const QString longName = QString(60, QLatin1Char('t')) + "x";
    const QString manyStars = QString("*t").repeated(30);
    const struct
    {
        QString name, mask;
        bool matches;
    } cases[] = {
        {"Index.HTML", "*.html", true},
        {"index.htm", "*.html", false},
        {"a.txt", "?.TXT", true},
        {"ab.txt", "?.txt", false},
        {"Makefile", "Makefile.*", true}, // "name.*" also takes a name without an extension
        {"a.b.c", "*.c", true},
        {"abc", "a*b*c", true},
        {"abc", "a*c*b", false},
        {"[a].txt", "[a].txt", true}, // brackets are plain characters, as in Windows masks
        {"a.txt", "[a].txt", false},
        {"zażółć.txt", "ZAŻÓŁĆ.*", true},
        {"", "*", true},
        {"x", "", true},
        // Many stars against a long name that fails at its end: answered at once, no backtracking blow-up.
        {longName, manyStars, false},
        {longName.chopped(1), manyStars, true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(matchesMask(c.name, c.mask), c.matches) << c.name.toStdString() << " " << c.mask.toStdString();
}
