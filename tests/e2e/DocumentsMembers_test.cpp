// The Documents_* and UI_* members of the real editor over its private session bus.
#include "support/e2e/Harness.h"
#include "automation/Edytor.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace zolvi::automation;
using namespace zolvi::e2e;

namespace {

// The failure message of a call, or "" when it did not fail.
template <typename Fn>
QString failure(Fn fn)
{
    // Only AutomationError is caught, so any other exception still ends the test; a call that does
    // not throw yields a null QString, which compares equal to an empty message.
    try {
        fn();
    } catch (const AutomationError &e) {
        return e.message();
    }
    return QString();
}

} // namespace

// Two documents are opened from files, then index bounds, the modified flag, text and selection of
// a non-current document, save and close are checked on them.
TEST(DocumentsE2e, DocumentsByIndex)
{
    ProgramFolder folder;
    Editor editor(folder);
    ASSERT_TRUE(waitForBusName(true)) << qPrintable(editor.output());
    Edytor client;

    // With no document open, the count and both bulk calls answer 0.
    EXPECT_EQ(client.Documents_Count(), 0);
    EXPECT_EQ(client.Documents_SaveAll(), 0);
    EXPECT_EQ(client.Documents_CloseAll(), 0);

    const QString a = folder.dir() + QStringLiteral("/a.txt");
    const QString b = folder.dir() + QStringLiteral("/b.txt");
    writeFile(a, "alfa\n");
    writeFile(b, "beta\n");
    // With -1 as the first argument each file is opened, and the new document is appended to the
    // list, so a.txt is index 0 and b.txt index 1.
    client.MakeNewDoc(-1, a);
    client.MakeNewDoc(-1, b);
    ASSERT_EQ(client.Documents_Count(), 2);
    // The names are compared after QDir::cleanPath, so a doubled separator in the returned name
    // does not fail the check.
    EXPECT_EQ(QDir::cleanPath(client.Documents_Name(0)), a);
    EXPECT_EQ(QDir::cleanPath(client.Documents_Name(1)), b);
    EXPECT_EQ(client.Documents_Kind(1), 0);

    // Methods let the list refuse an index outside it; accessors ignore it.
    for (const int index : {2, -1}) {
        // 2 is one past the end of the two-document list and -1 is below it; both must give the
        // same message with the index in it.
        EXPECT_EQ(failure([&] { client.Documents_Copy(index); }),
                  QStringLiteral("List index out of bounds (%1)").arg(index));
        EXPECT_EQ(failure([&] { client.Documents_Kind(index); }),
                  QStringLiteral("List index out of bounds (%1)").arg(index));
        // The accessors fall back to 0 and an empty string instead of throwing.
        EXPECT_EQ(client.Documents_Col(index), 0);
        EXPECT_EQ(client.Documents_Text(index), QString());
        client.put_Documents_Name(index, QStringLiteral("/tmp/inna.txt"));
        client.put_Documents_Text(index, QStringLiteral("x"));
    }
    EXPECT_EQ(QDir::cleanPath(client.Documents_Name(1)), b);
    // The file was written with a bare LF, but the text is read back with CR LF.
    EXPECT_EQ(client.Documents_Text(1), QStringLiteral("beta\r\n")); // every line ends with CR LF

    // Only 1 sets the modified flag.
    struct Case { int value; int expected; };
    // The cases alternate between set and clear, so each value is seen to change the flag: 1 sets
    // it, while 2 and -1 both clear it.
    for (const Case c : {Case{1, 1}, Case{2, 0}, Case{1, 1}, Case{-1, 0}}) {
        client.put_Documents_Modified(0, c.value);
        EXPECT_EQ(client.Documents_Modified(0), c.expected) << c.value;
    }

    // Text and selection of a document that is not the current one.
    client.put_Documents_Text(0, QStringLiteral("pierwszy wiersz"));
    // The single line that was put gets a CR LF appended.
    EXPECT_EQ(client.Documents_Text(0), QStringLiteral("pierwszy wiersz\r\n"));
    client.put_Documents_SelStart(0, 0);
    client.put_Documents_SelEnd(0, 8);
    // "pierwszy" is 8 characters long, so a selection from 0 to 8 covers exactly that word: the
    // end offset is exclusive.
    EXPECT_EQ(client.Documents_SelText(0), QStringLiteral("pierwszy"));
    client.put_Documents_SelText(0, QStringLiteral("drugi"));
    EXPECT_EQ(client.Documents_Text(0), QStringLiteral("drugi wiersz\r\n"));
    // Replacing the selection marked the document modified.
    EXPECT_EQ(client.Documents_Modified(0), 1);
    // A successful save answers 0, clears the flag and writes the edited text to a.txt.
    EXPECT_EQ(client.Documents_Save(0), 0);
    EXPECT_EQ(client.Documents_Modified(0), 0);
    EXPECT_TRUE(readFile(a).startsWith("drugi wiersz"));

    // Closing document 0 moves document 1 to index 0.
    EXPECT_EQ(client.Documents_Close(0), 0);
    ASSERT_EQ(client.Documents_Count(), 1);
    EXPECT_EQ(QDir::cleanPath(client.Documents_Name(0)), b);
    EXPECT_EQ(client.Documents_CloseAll(), 0);
    EXPECT_EQ(client.Documents_Count(), 0);
}

// Three documents are marked modified, and the stub dialog records the question it is asked for
// each document while CloseAll runs.
TEST(DocumentsE2e, CloseAllAsksForEveryModifiedDocumentLastFirst)
{
    ProgramFolder folder;
    Editor editor(folder);
    ASSERT_TRUE(waitForBusName(true)) << qPrintable(editor.output());
    Edytor client;
    for (const char *name : {"a.txt", "b.txt", "c.txt"}) {
        const QString path = folder.dir() + u'/' + QLatin1String(name);
        writeFile(path, "x\n");
        client.MakeNewDoc(-1, path);
    }
    for (int i = 0; i < 3; ++i)
        client.put_Documents_Modified(i, 1);
    // The record is cleared first, so only the questions from this CloseAll are counted.
    QFile::remove(testRoot() + QStringLiteral("/stub-record.txt"));
    // Every question answered with the second button: nothing is saved.
    writeFile(testRoot() + QStringLiteral("/stub-queue.txt"), "0\t0\n0\t0\n0\t0\n");
    EXPECT_EQ(client.Documents_CloseAll(), 0);
    EXPECT_EQ(client.Documents_Count(), 0);
    QStringList asked;
    // The second tab-separated field of each UIGetBoolean line is the question text.
    for (const QByteArray &line : readFile(testRoot() + QStringLiteral("/stub-record.txt")).split('\n'))
        if (line.startsWith("UIGetBoolean"))
            asked << QString::fromUtf8(line.split('\t').value(1));
    ASSERT_EQ(asked.size(), 3);
    EXPECT_TRUE(asked[0].contains(QStringLiteral("c.txt"))) << asked[0].toStdString();
    EXPECT_TRUE(asked[1].contains(QStringLiteral("b.txt"))) << asked[1].toStdString();
    EXPECT_TRUE(asked[2].contains(QStringLiteral("a.txt"))) << asked[2].toStdString();
    // Declining every save left a.txt with its original content.
    EXPECT_EQ(readFile(folder.dir() + QStringLiteral("/a.txt")), QByteArray("x\n"));
}

TEST(DocumentsE2e, UserDialogsThroughTheConfiguredLibraries)
{
    ProgramFolder folder;
    Editor editor(folder);
    ASSERT_TRUE(waitForBusName(true)) << qPrintable(editor.output());
    Edytor client;
    // One answer per call: the user-dialog stub (status, answer, value), then the files-dialog stub.
    writeFile(testRoot() + QStringLiteral("/stub-queue.txt"), "0\t1\tnowy\n1\t/srv/a.txt\\r\\n\n");
    QString text = QStringLiteral("stary");
    EXPECT_EQ(client.UI_GetText(QStringLiteral("Podaj"), text), 1);
    EXPECT_EQ(text, QStringLiteral("nowy"));
    QString files;
    EXPECT_EQ(client.UI_LoadFile(QStringLiteral("$Data\\"), 0, QString(), 1, QStringLiteral("Otwórz"), files), 1);
    EXPECT_EQ(files, QStringLiteral("/srv/a.txt\r\n"));
    const QByteArray record = readFile(testRoot() + QStringLiteral("/stub-record.txt"));
    EXPECT_TRUE(record.contains("UIGetText\tPodaj\tstary")) << record.constData();
    // The recorded LoadFile line starts with the program folder, so the "$Data\" directory reached
    // the stub resolved under that folder.
    EXPECT_TRUE(record.contains("LoadFile\t" + QFile::encodeName(folder.dir()))) << record.constData();
}

TEST(DocumentsE2e, FileListOfTheMainWindowForClientsAndScripts)
{
    ProgramFolder folder;
    Editor editor(folder);
    ASSERT_TRUE(waitForBusName(true)) << qPrintable(editor.output());
    Edytor client;
    const QString www = folder.dir() + QStringLiteral("/www");
    ASSERT_TRUE(QDir().mkpath(www));
    writeFile(www + QStringLiteral("/a.htm"), "<p>a</p>\n");
    writeFile(www + QStringLiteral("/b.txt"), "b\n");

    client.FileList_SetDir(www);
    // GetDir answers the directory with a trailing slash added.
    EXPECT_EQ(client.FileList_GetDir(), www + u'/');
    client.FileList_SetFilter(-1, QStringLiteral("*.txt;"));
    // The filter is kept exactly as given, including its trailing semicolon.
    EXPECT_EQ(client.FileList_GetFilter(), QStringLiteral("*.txt;"));
    EXPECT_EQ(client.FileList_GetSelCount(), 0);
    EXPECT_EQ(client.FileList_GetSelected(), QString());
    // A directory that does not exist is refused with an error.
    EXPECT_FALSE(failure([&] { client.FileList_SetDir(www + QStringLiteral("/nie-ma")); }).isEmpty());

    // The script root FileList is the same object.
    QString description;
    EXPECT_EQ(client.Program_ExecuteScript(QStringLiteral("var"), QString(),
                                           QStringLiteral("begin Program.SetClipText(0, FileList.GetDir + FileList.GetFilter) end."),
                                           description),
              0);
    QString clip;
    client.Program_GetClipText(0, clip);
    EXPECT_EQ(clip, www + QStringLiteral("/*.txt;"));
}
