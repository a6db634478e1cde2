// The documents object over a document host: the two list files (windows-1250, any line breaks in,
// CR LF out), the recent-files limit, the close-time write and the operations over all documents.
#include "support/scripting/FakeDocumentHost.h"
#include "support/scripting/ScriptingSupport.h"
#include "support/FilePermissions.h"

#include "app/documents/DocumentKinds.h"
#include "app/documents/Documents.h"
#include "platform/errors/Errors.h"
#include "platform/text/StringList.h"

#include <QDir>
#include <QFile>
#include <unistd.h>
#include <gtest/gtest.h>

using namespace zolvi;
using namespace zolvi::test;

namespace {

// Paths relative to the program folder, used both to seed the list files and to read back what
// Destroy wrote.
const QString kRecent = QStringLiteral("Data/LastOpenedFiles.txt");
const QString kFavourites = QStringLiteral("Data/MostLikedFiles.txt");

QStringList lines(const StringList *list)
{
    return list->toStringList();
}

// For example, numbered(10, 19) gives the ten lines "p10\r\n" to "p19\r\n", which sort after
// "a.txt" and before "z.txt".
QByteArray numbered(int from, int to)
{
    QByteArray bytes;
    for (int i = from; i <= to; ++i)
        bytes += "p" + QByteArray::number(i) + "\r\n";
    return bytes;
}

class DocumentsObject : public ::testing::Test
{
protected:
    // Destroy sets documents to null, so this delete then does nothing; the documents opened
    // through the host are freed here too.
    ~DocumentsObject() override
    {
        for (TTextFile *doc : host.docs)
            delete doc;
        delete documents;
    }
    TDocuments &make()
    {
        // The object is registered with the host, so documents created after make() reach it and
        // add their files to the recent list.
        documents = new TDocuments(host);
        host.documents = documents;
        return *documents;
    }
    TTextFile *open(const QString &name, const QByteArray &text)
    {
        folder.write(name, text);
        return new TTextFile(host, -1, folder.path() + name);
    }

    ProgramFolder folder;
    FakeDocumentHost host;
    TDocuments *documents = nullptr;
};

TEST_F(DocumentsObject, ListsAreReadAtCreationAndWrittenByDestroy)
{
    // Recent: any line breaks, Polish letters in windows-1250, a duplicate; favourites keep order and duplicates.
    folder.write(kRecent, "z\xb3oty.txt\r\nb.txt\nA.txt\rb.txt\r\n");
    folder.write(kFavourites, "y\r\nx\ny");
    TDocuments &d = make();
    // The recent list comes back sorted, with the duplicate "b.txt" kept, while the favourites
    // keep their file order.
    EXPECT_EQ(lines(d.LastOpenedFiles()), QStringList({"A.txt", "b.txt", "b.txt", QStringLiteral("złoty.txt")}));
    EXPECT_EQ(lines(d.MostLikedFiles()), QStringList({"y", "x", "y"}));

    d.AddRecentFile(QStringLiteral("B.TXT")); // already there, whatever the case
    d.AddRecentFile(QStringLiteral("c.txt"));
    // Destroy writes both lists in windows-1250 (0xB3 for ł) with CR LF after every line, then
    // sets the pointer to null; "c.txt" ends up in its sorted place.
    TDocuments::Destroy(documents);
    EXPECT_EQ(documents, nullptr);
    EXPECT_EQ(folder.read(kRecent), QByteArray("A.txt\r\nb.txt\r\nb.txt\r\nc.txt\r\nz\xb3oty.txt\r\n"));
    EXPECT_EQ(folder.read(kFavourites), QByteArray("y\r\nx\r\ny\r\n"));
}

// A missing list is an empty one; a list that cannot be read is empty too, and the object says why.
TEST_F(DocumentsObject, AMissingOrUnreadableListStartsEmpty)
{
    for (const QString &missing : {kRecent, kFavourites}) {
        SCOPED_TRACE(missing.toStdString());
        // Both files are written again on every pass, because the pass before removed one of them.
        folder.write(kRecent, "r\r\n");
        folder.write(kFavourites, "f\r\n");
        folder.remove(missing);
        const TDocuments d(host);
        EXPECT_EQ(d.LastOpenedFiles()->Count(), missing == kRecent ? 0 : 1);
        EXPECT_EQ(d.MostLikedFiles()->Count(), missing == kFavourites ? 0 : 1);
        EXPECT_EQ(d.loadProblem(), QString());
    }
    folder.write(kFavourites, "f\r\n");
    folder.remove(kRecent);
    // A folder where the file should be cannot be read, so loadProblem gives the Polish message
    // naming the file, while the other list still loads.
    QDir().mkpath(folder.path() + kRecent); // there, but no file to read
    const TDocuments d(host);
    EXPECT_EQ(d.LastOpenedFiles()->Count(), 0);
    EXPECT_EQ(lines(d.MostLikedFiles()), QStringList({"f"}));
    EXPECT_TRUE(d.loadProblem().startsWith(QString::fromUtf8("Nie udało się odczytać listy plików"))) << d.loadProblem().toStdString();
    EXPECT_TRUE(d.loadProblem().contains(QStringLiteral("LastOpenedFiles.txt"))) << d.loadProblem().toStdString();
}

// A list file the program could not read (write-only for the user) holds a list it never saw: the close
// leaves that file as it is and writes the other list.
TEST_F(DocumentsObject, AListThatCouldNotBeReadIsNotWritten)
{
    for (const QString &unread : {kRecent, kFavourites}) {
        SCOPED_TRACE(unread.toStdString());
        const QString other = unread == kRecent ? kFavourites : kRecent;
        folder.write(unread, "stary.txt\r\n");
        folder.write(other, "inny.txt\r\n");
        const QString path = folder.path() + unread;
        // The file gets owner 65534 and only the owner-write bit, so it cannot be read while the
        // object is made under asUser; the chown must succeed for the test to go on.
        ASSERT_EQ(::chown(QFile::encodeName(path).constData(), 65534, 65534), 0);
        ASSERT_TRUE(QFile::setPermissions(path, QFile::WriteOwner));
        {
            FilePermissions asUser(folder.path());
            make();
        }
        EXPECT_TRUE(documents->loadProblem().contains(unread.section(QLatin1Char('/'), -1)))
            << documents->loadProblem().toStdString();
        // Both lists get a new entry, but only the list that was read is written back, so the
        // unread file keeps its old line.
        documents->LastOpenedFiles()->Add(QStringLiteral("nowy.txt"));
        documents->MostLikedFiles()->Add(QStringLiteral("nowy.txt"));
        TDocuments::Destroy(documents);
        EXPECT_EQ(folder.read(unread), QByteArray("stary.txt\r\n"));
        EXPECT_EQ(folder.read(other), QByteArray("inny.txt\r\nnowy.txt\r\n"));
        // Restoring read access lets the next pass overwrite the file and lets the folder be
        // cleaned up.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    }
}

TEST_F(DocumentsObject, RecentLimit)
{
    struct Case
    {
        const char *what;
        QByteArray file;
        QStringList added;
        int count;
        const char *first;  // entry 0 afterwards
        bool setter;        // then hand the list to the trimming setter
    };
    // Adding one path drops one entry from the front: a.txt plus p10 to p19 is 11 entries, and
    // dropping a.txt leaves p10 first. With z.txt, p10 goes and p11 is first. Fifteen lines plus
    // zz drop only p10. The setter trims 15 plus zz down to ten by dropping p10 to p15.
    const Case cases[] = {
        {"an eleventh path that sorts first is added and dropped again", numbered(10, 19), {"a.txt"}, 10, "p10", false},
        {"an eleventh path that sorts last drops the first", numbered(10, 19), {"z.txt"}, 10, "p11", false},
        {"the same path in another case is one entry", "", {"C:\\A.TXT", "c:\\a.txt"}, 1, "C:\\A.TXT", false},
        {"a longer file stays as long", numbered(10, 24), {"zz"}, 15, "p11", false},
        {"the setter trims to ten", numbered(10, 24), {"zz"}, 10, "p16", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        folder.write(kRecent, c.file);
        // Deletes the object from the previous pass (null on the first pass) before a new one
        // reads the rewritten file.
        delete documents;
        TDocuments &d = make();
        for (const QString &path : c.added)
            d.AddRecentFile(path);
        if (c.setter)
            d.SetLastOpenedFiles(*d.LastOpenedFiles());
        EXPECT_EQ(d.LastOpenedFiles()->Count(), c.count);
        EXPECT_EQ(d.LastOpenedFiles()->Strings(0), QString::fromLatin1(c.first));
    }
}

TEST_F(DocumentsObject, AFailedWriteLeavesTheObjectAndTheFavourites)
{
    folder.write(kFavourites, "old\r\n");
    TDocuments &d = make();
    d.MostLikedFiles()->Add(QStringLiteral("new"));
    folder.remove(kRecent);
    // A folder where the recent list should go makes the write fail; Destroy throws, keeps the
    // object and the pointer, and leaves the favourites file as it was even though that list
    // changed.
    QDir().mkpath(folder.path() + kRecent); // the recent list cannot be written
    EXPECT_THROW(TDocuments::Destroy(documents), Error);
    ASSERT_EQ(documents, &d);
    EXPECT_EQ(folder.read(kFavourites), QByteArray("old\r\n"));

    // Once the folder is gone, a second Destroy succeeds and writes the new favourite.
    QDir(folder.path() + kRecent).removeRecursively();
    TDocuments::Destroy(documents);
    EXPECT_EQ(documents, nullptr);
    EXPECT_EQ(folder.read(kFavourites), QByteArray("old\r\nnew\r\n"));
}

TEST_F(DocumentsObject, DocumentsAddTheirFilesToTheRecentList)
{
    TDocuments &d = make();
    open(QStringLiteral("one.txt"), "1");
    TTextFile *two = open(QStringLiteral("two.txt"), "2");
    new TTextFile(host, KindTXT, QStringLiteral("missing.txt")); // no file: not added
    // The fake host answers the next save dialog with this path; after SaveAs, both the old name
    // and the new name stay in the sorted list.
    host.dialogAnswers.enqueue(folder.path() + QStringLiteral("three.txt"));
    EXPECT_EQ(two->SaveAs(), 0);
    EXPECT_EQ(lines(d.LastOpenedFiles()),
              QStringList({folder.path() + "one.txt", folder.path() + "three.txt", folder.path() + "two.txt"}));
}

TEST_F(DocumentsObject, SaveAllGoesOnPastACancelledDialog)
{
    TDocuments &d = make();
    TTextFile *a = open(QStringLiteral("a.txt"), "a");
    (new TTextFile(host, KindTXT, NewDocumentName))->SetText(QStringLiteral("B"));
    TTextFile *c = open(QStringLiteral("c.txt"), "c");
    a->SetText(QStringLiteral("A2"));
    c->SetText(QStringLiteral("C2"));
    EXPECT_EQ(d.SaveAll(), -1); // the new document's dialog was cancelled
    EXPECT_TRUE(folder.read(QStringLiteral("a.txt")).startsWith("A2"));
    EXPECT_TRUE(folder.read(QStringLiteral("c.txt")).startsWith("C2"));
    EXPECT_EQ(d.Count(), 3);
}

TEST_F(DocumentsObject, CloseAllAsksFromTheLastDocument)
{
    TDocuments &d = make();
    for (const char *name : {"a.txt", "b.txt", "c.txt"})
        open(QString::fromLatin1(name), "x")->SetText(QStringLiteral("changed"));
    // One question is asked per modified document, starting from the last one opened; after that,
    // every document is closed and Names is empty.
    EXPECT_EQ(d.CloseAll(), 0);
    ASSERT_EQ(host.questions.size(), 3);
    EXPECT_TRUE(host.questions[0].contains(QStringLiteral("c.txt")));
    EXPECT_TRUE(host.questions[2].contains(QStringLiteral("a.txt")));
    EXPECT_EQ(d.Count(), 0);
    EXPECT_EQ(d.Names(), QString());
}

TEST_F(DocumentsObject, AnIndexOutsideTheDocumentsIsAListError)
{
    TDocuments &d = make();
    open(QStringLiteral("a.txt"), "a");
    // With one document, -1, 1 and 7 are all out of range, and the message carries the bad index;
    // SetCurrent throws the same error type.
    for (int i : {-1, 1, 7}) {
        try {
            d.GetText(i);
            ADD_FAILURE() << "index " << i << " accepted";
        } catch (const EListError &e) {
            EXPECT_EQ(e.message(), QStringLiteral("List index out of bounds (%1)").arg(i));
        }
    }
    EXPECT_THROW(d.SetCurrent(1), EListError);
}

} // namespace
