/*
 * Tests for TTextFile, the editor document that reads, converts, saves, exports and prints text
 * files. Each test uses a fixture that gives it a scratch program folder, a FakeHost that answers
 * file dialogs and questions from queues and records each call, and a fake message service. An
 * answer must be queued before the call that asks for it; unanswered dialogs show up as empty
 * queues or missing calls. Several tests change the real environment (folder permissions, the
 * immutable attribute, file size limits, a small mounted disk) and skip themselves when that
 * cannot be done.
 */
#include "support/SmallDisk.h"
#include "support/documents/FakeHost.h"
#include "app/documents/DocumentKinds.h"
#include "app/documents/EditorControl.h"
#include "app/program/EventLog.h"
#include "app/documents/TextFile.h"
#include "platform/files/BoundedFile.h"
#include "platform/errors/Errors.h"
#include "platform/desktop/MessageService.h"
#include "platform/files/PathLayer.h"

#include <Qsci/qsciprinter.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QPrinterInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QRegularExpression>
#include <functional>
#include <limits>
#include <gtest/gtest.h>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace zolvi;

namespace {

// Members are built in declaration order, and scopedMessages takes the address of messages, so
// messages must stay declared before it.
class TextFileTest : public ::testing::Test
{
protected:
    test::ProgramFolder folder;
    test::FakeHost host;
    FakeMessageService messages;
    // Routes the messages shown during a test to messages, whose shown list the tests clear and
    // whose texts() they read.
    ScopedMessageService scopedMessages{&messages};

    // Writes the bytes first, then opens them. With the default kind of -1 the kind comes from the
    // file: ExportsOfAColouredFixture checks that c.cpp opens as KindCPP.
    TTextFile *open(const QString &relative, const QByteArray &bytes, int kind = -1)
    {
        folder.write(relative, bytes);
        return new TTextFile(host, kind, folder.path(relative));
    }
    // A document named NewDocumentName has no file yet, so its Save asks for a name through the
    // host's dialog, and SaveResults checks that the dialog receives this name.
    TTextFile *newDoc(int kind = KindTXT) { return new TTextFile(host, kind, NewDocumentName); }
    // Reads the whole event log so tests can search it for the line a failed save writes.
    QByteArray logText() const
    {
        QFile f(nativePath(EventLogPath()));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
    // An existing file that cannot be replaced, even by root: its name leaves no room for a temporary
    // name beside it.
    QString unwritableFile(const QByteArray &content)
    {
        // The name is 250 characters plus ".txt", 254 in all, next to the usual 255-byte limit for
        // one name on Linux file systems, so a name made longer by any suffix of two or more
        // characters cannot be created.
        const QString name = QString(250, QLatin1Char('x')) + ".txt";
        folder.write(name, content);
        return folder.path(name);
    }
};

// Every byte but NUL (a file holding NUL is no text: it opens read-only).
TEST_F(TextFileTest, AllByteValuesRoundTrip)
{
    // One pass per break style, each expected back from lineBreak() and byte for byte on disk.
    for (const QByteArray &br : {QByteArray("\n"), QByteArray("\r\n"), QByteArray("\r")}) {
        QByteArray content;
        // Bytes 1 to 255 without CR and LF, 253 in all; a break follows 15, 31, …, 255, so lines
        // hold at most 16 bytes.
        for (int b = 1; b < 256; ++b) {
            if (b == '\r' || b == '\n')
                continue;
            content.append(char(b));
            if (b % 16 == 15)
                content.append(br);
        }
        // After 255 a break was already added, so this one leaves an empty last line, which must
        // survive the round trip too.
        content.append(br);
        TTextFile *doc = open("all.txt", content);
        EXPECT_EQ(doc->lineBreak(), QString::fromLatin1(br));
        // Marked as if edited, so the save that follows is that of a changed document.
        doc->Modified = true;
        ASSERT_EQ(doc->Save(), 0);
        EXPECT_EQ(folder.read("all.txt"), content) << br.toHex().constData();
        doc->Close();
    }
}

TEST_F(TextFileTest, LastLineGetsABreakAndNewDocumentsUseLf)
{
    // The file's CRLF is kept, and the last line, which had no break, gains one both in the editor
    // and on disk.
    TTextFile *doc = open("nobreak.txt", "a\r\nb");
    EXPECT_EQ(doc->GetText(), "a\r\nb\r\n");
    doc->Save();
    EXPECT_EQ(folder.read("nobreak.txt"), "a\r\nb\r\n");

    // A new document is saved with LF breaks even though its text was set with CRLF.
    TTextFile *fresh = newDoc();
    fresh->SetText("x\r\ny");
    host.dialogAnswers.enqueue(folder.path("fresh.txt"));
    ASSERT_EQ(fresh->Save(), 0);
    EXPECT_EQ(folder.read("fresh.txt"), "x\ny\n");
}

TEST_F(TextFileTest, HtmlLettersConvertedOnOpenSaveRefreshAndLoad)
{
    const QByteArray iso("\xA1\xB1\xA6\xB6\xAC\xBC \xB3\n");   // ĄąŚśŹź ł in ISO-8859-2
    const QString letters = QString::fromUtf8("ĄąŚśŹź ł\r\n");
    // The HTML file opens with its ISO bytes turned into letters, and Save writes the same ISO
    // bytes back.
    TTextFile *doc = open("page.html", iso);
    EXPECT_EQ(doc->GetText(), letters);
    doc->Save();
    EXPECT_EQ(folder.read("page.html"), iso);

    // Refresh and Load go through the same conversion as opening.
    folder.write("page.html", QByteArray("\xA1\n"));
    doc->Refresh();
    EXPECT_EQ(doc->GetText(), QString::fromUtf8("Ą\r\n"));

    folder.write("other.html", QByteArray("\xB1\n"));
    EXPECT_EQ(doc->Load(folder.path("other.html")), 0);
    EXPECT_EQ(doc->GetText(), QString::fromUtf8("ą\r\n"));

    // With conversion off the HTML file keeps its raw bytes. The .txt file is opened while
    // conversion is off and still reads as the letter, since its bytes are never converted.
    host.convert = false;
    TTextFile *plain = open("plain.html", iso);
    EXPECT_NE(plain->GetText(), letters);
    TTextFile *text = open("note.txt", QByteArray("\xA5\n"));   // windows-1250 Ą, never converted
    host.convert = true;
    EXPECT_EQ(text->GetText(), QString::fromUtf8("Ą\r\n"));
}

TEST_F(TextFileTest, ModifiedTable)
{
    TTextFile *doc = open("m.txt", "abc\nde\n");
    enum Effect { Sets, Keeps, Clears };
    // All cases run on the same document in this order, so each one starts from the text and
    // selection the previous one left.
    struct Case { const char *op; std::function<void()> run; Effect effect; } cases[] = {
        {"SetSelectedText", [&] { doc->SetSelectedText("x"); }, Sets},
        {"SetText", [&] { doc->SetText("abc\r\nde\r\n"); }, Sets},
        {"Paste", [&] { doc->Paste(); }, Sets},
        {"Cut", [&] { doc->Cut(); }, Sets},
        {"Undo", [&] { doc->Undo(); }, Sets},
        {"Redo", [&] { doc->Redo(); }, Sets},
        {"SetSelStart", [&] { doc->SetSelStart(2); }, Sets},
        {"SetSelEnd", [&] { doc->SetSelEnd(3); }, Sets},
        {"Load", [&] { doc->Load(folder.path("m.txt")); }, Sets},
        {"Copy", [&] { doc->Copy(); }, Keeps},
        {"SelectAll", [&] { doc->SelectAll(); }, Keeps},
        {"SetRow", [&] { doc->SetRow(2); }, Keeps},
        {"SetCol", [&] { doc->SetCol(2); }, Keeps},
        {"SetFocus", [&] { doc->SetFocus(); }, Keeps},
        {"Update", [&] { doc->Update(); }, Keeps},
        {"GetText", [&] { doc->GetText(); }, Keeps},
        {"SpecialString", [&] { QString v; doc->SpecialString("EXPORTASRTF", "", v); }, Keeps},
        {"Refresh", [&] { doc->Refresh(); }, Clears},
    };
    for (const auto &c : cases) {
        // Each operation runs once from false and once from true. This shows whether it sets,
        // clears or keeps the flag.
        for (bool before : {false, true}) {
            doc->Modified = before;
            c.run();
            // For example, Copy from true expects true and from false expects false, Refresh
            // expects false from either.
            const bool expected = c.effect == Sets ? true : c.effect == Clears ? false : before;
            EXPECT_EQ(doc->Modified, expected) << c.op << " from " << before;
        }
    }
    // Undo with nothing to undo still marks the document.
    doc->Refresh();
    // Refresh has just cleared the flag and emptied nothing to undo, yet Undo still sets Modified.
    doc->Undo();
    EXPECT_TRUE(doc->Modified);
}

// Positions a script or a client passes at the ends of the integer range land at the text's ends.
TEST_F(TextFileTest, PositionsAtTheEndsOfTheIntegerRange)
{
    // The editor holds "abc\r\nde\r\n": 3+2+2+2 = 9 characters, and the empty line after the last
    // break makes the third row.
    TTextFile *doc = open("e.txt", "abc\nde\n");   // 9 characters as offsets count them, 3 rows
    constexpr int Min = std::numeric_limits<int>::min(), Max = std::numeric_limits<int>::max();
    struct Case
    {
        int value;
        int offset;   // 1-based, read back
        int row;
    } cases[] = {{Min, 1, 1}, {-1, 1, 1}, {0, 1, 1}, {9, 10, 3}, {10, 10, 3}, {Max - 1, 10, 3}, {Max, 10, 3}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        doc->SetSelStart(c.value);
        EXPECT_EQ(doc->GetSelStart(), c.offset);
        EXPECT_EQ(doc->GetSelEnd(), c.offset);
        // Resetting the start to 0 first, so the end alone is clamped and the start reads back as
        // 1.
        doc->SetSelStart(0);
        doc->SetSelEnd(c.value);
        EXPECT_EQ(doc->GetSelStart(), 1);
        EXPECT_EQ(doc->GetSelEnd(), c.offset);
        doc->SetRow(c.value);
        EXPECT_EQ(doc->GetRow(), c.row);
        // Setting a column never changes the row, and the column stays within 1 and the longest
        // line (3) plus 100000 plus 1.
        doc->SetCol(c.value);
        EXPECT_EQ(doc->GetRow(), c.row);
        EXPECT_GE(doc->GetCol(), 1);
        EXPECT_LE(doc->GetCol(), 3 + 100000 + 1);   // at most that far beyond a line's end
    }
}

TEST_F(TextFileTest, SetSelectedTextSelectsWhatItInserted)
{
    TTextFile *doc = open("s.txt", "abc\nde\n");
    // Offsets 1 to 3, 0-based, select "bc".
    doc->SetSelStart(1);
    doc->SetSelEnd(3);
    EXPECT_EQ(doc->GetSelectedText(), "bc");
    // The inserted text, CRLF included, becomes the selection, so a following call replaces
    // exactly it.
    doc->SetSelectedText("X\r\nYZW");
    EXPECT_EQ(doc->GetSelectedText(), "X\r\nYZW");
    EXPECT_EQ(doc->GetText(), "aX\r\nYZW\r\nde\r\n");
    // Replacing with nothing leaves an empty selection at 1-based 2, just after "a".
    doc->SetSelectedText("");
    EXPECT_EQ(doc->GetSelectedText(), "");
    EXPECT_EQ(doc->GetText(), "a\r\nde\r\n");
    EXPECT_EQ(doc->GetSelStart(), 2);
}

TEST_F(TextFileTest, SaveResults)
{
    struct Case {
        const char *what;
        bool isNew;
        // The three results used are 0 saved, -2 cancelled and -3 write failed.
        QString answer;          // dialog answer: empty cancels
        bool unwritable;
        int result;
        bool modified;
        bool renamed;
    } cases[] = {
        {"named", false, {}, false, 0, false, false},
        {"named, write fails", false, {}, true, -3, true, false},
        {"new, cancelled", true, {}, false, -2, true, false},
        {"new, accepted", true, "saved.txt", false, 0, false, true},
        {"new, write fails", true, "no/such/folder/x.txt", false, -3, true, false},
    };
    for (const auto &c : cases) {
        TTextFile *doc = c.isNew ? newDoc() : open("named.txt", "old\n");
        QString before = doc->GetFName();
        // The document is pointed at the file whose name leaves no room for a temporary name, and
        // before follows it.
        if (c.unwritable) {
            doc->SetFName(unwritableFile("old\n"));
            before = doc->GetFName();
        }
        // A named document never asks for a name, so nothing is queued for it; a new one that
        // should cancel gets an empty answer.
        if (!c.answer.isEmpty())
            host.dialogAnswers.enqueue(folder.path(c.answer));
        else if (c.isNew)
            host.dialogAnswers.enqueue(QString());
        host.recent.clear();
        messages.shown.clear();
        doc->SetText("new text");
        EXPECT_EQ(doc->Save(), c.result) << c.what;
        EXPECT_EQ(doc->Modified, c.modified) << c.what;
        const QString expectedName = c.renamed ? folder.path(c.answer) : before;
        EXPECT_EQ(doc->GetFName(), expectedName) << c.what;
        // The recent-files list is filled only by a save that succeeds.
        EXPECT_EQ(host.recent.isEmpty(), c.result != 0) << c.what;
        // A failed write shows exactly one message and writes a line to the event log.
        if (c.result == -3) {
            ASSERT_EQ(messages.texts().size(), 1) << c.what;
            EXPECT_TRUE(messages.texts().first().startsWith("Nie mogę zapisać dokumentu: ")) << c.what;
            EXPECT_TRUE(logText().contains("Cannot save file:")) << c.what;
        }
        // A failed save leaves the old bytes of the file as they were.
        if (c.unwritable) {
            QFile f(doc->GetFName());
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), "old\n") << c.what;
        }
        // Checks what a new document's Save passes to the dialog: base folder, kind filter, title
        // and its own name.
        if (c.isNew) {
            ASSERT_FALSE(host.dialogCalls.isEmpty());
            const auto call = host.dialogCalls.takeLast();
            EXPECT_EQ(call.basedir, "/panel/");
            EXPECT_EQ(call.filterType, KindTXT);
            EXPECT_EQ(call.title, "Zapisz plik");
            EXPECT_EQ(call.fnameIn, NewDocumentName);
        }
    }
}

TEST_F(TextFileTest, SaveAsResults)
{
    // Cancelling SaveAs returns -2 and keeps the name. The dialog is asked with no base folder and
    // the kind of the document, HTML here.
    TTextFile *doc = open("page.html", "<p>\xA1</p>\n");
    host.dialogAnswers.enqueue(QString());
    EXPECT_EQ(doc->SaveAs(), -2);
    EXPECT_EQ(doc->GetFName(), folder.path("page.html"));
    const auto call = host.dialogCalls.last();
    EXPECT_EQ(call.basedir, "");
    EXPECT_EQ(call.filterType, KindHTML);
    EXPECT_EQ(call.defName, "nowy plik");
    EXPECT_EQ(call.title, "Zapisz plik jako...");

    // Saving the copy renames the document, sets the caption to the file name alone, clears
    // Modified and writes the letters as ISO codes, while the editor keeps its own letters.
    doc->SetText(QString::fromUtf8("<p>Śś</p>"));
    host.dialogAnswers.enqueue(folder.path("copy.html"));
    EXPECT_EQ(doc->SaveAs(), 0);
    EXPECT_EQ(doc->GetFName(), folder.path("copy.html"));
    EXPECT_EQ(host.captions.last(), "copy.html");
    EXPECT_FALSE(doc->Modified);
    EXPECT_EQ(folder.read("copy.html"), "<p>\xA6\xB6</p>\n");   // ISO codes on disk
    EXPECT_EQ(doc->GetText(), QString::fromUtf8("<p>Śś</p>\r\n"));   // windows-1250 letters in the editor

    // A SaveAs to a folder that does not exist returns -3 and keeps both the previous name and
    // Modified.
    doc->SetText("x");
    host.dialogAnswers.enqueue(folder.path("missing/dir/y.html"));
    EXPECT_EQ(doc->SaveAs(), -3);
    EXPECT_EQ(doc->GetFName(), folder.path("copy.html"));
    EXPECT_TRUE(doc->Modified);
}

TEST_F(TextFileTest, CharactersOutsideTheCodePageAskFirst)
{
    TTextFile *doc = open("u.txt", "old\n");
    // The text holds characters the windows-1250 code page lacks, so Save asks first.
    doc->SetText(QString::fromUtf8("€ 中"));
    // Declining returns -2, writes nothing and leaves no other file whose name starts with u.txt,
    // hidden ones included.
    host.questionAnswers.enqueue(false);
    EXPECT_EQ(doc->Save(), -2);
    ASSERT_EQ(host.questions.size(), 1);
    EXPECT_TRUE(host.questions[0].contains(QStringLiteral("w stronie kodowej windows-1250;")));
    EXPECT_EQ(folder.read("u.txt"), "old\n");
    EXPECT_EQ(QDir(folder.path("")).entryList({"u.txt*"}, QDir::Files | QDir::Hidden), QStringList{"u.txt"});
    // Accepting writes the text with ? for the character the code page lacks.
    host.questionAnswers.enqueue(true);
    EXPECT_EQ(doc->Save(), 0);
    EXPECT_EQ(folder.read("u.txt"), "\x80 ?\n");
}

TEST_F(TextFileTest, CloseResults)
{
    struct Case { const char *what; bool modified; QList<bool> answers; QString dialog; int result; bool closed; } cases[] = {
        {"unmodified", false, {}, {}, 0, true},
        {"modified, nie", true, {false}, {}, 0, true},
        {"new, Tak, saved", true, {true}, "closed.txt", 0, true},
        {"new, Tak, cancelled", true, {true}, {}, -2, false},
        {"new, Tak, write fails", true, {true}, "no/folder/x.txt", -3, false},
    };
    for (const auto &c : cases) {
        // A QPointer turns null when the document is deleted, so each case can tell whether Close
        // really closed it.
        QPointer<TTextFile> doc = newDoc();
        doc->Modified = c.modified;
        host.questions.clear();
        for (bool a : c.answers)
            host.questionAnswers.enqueue(a);
        // A dialog answer is queued in every case, even where none is asked for, and the queue is
        // cleared at the end so leftovers do not reach the next case.
        host.dialogAnswers.enqueue(c.dialog.isEmpty() ? QString() : folder.path(c.dialog));
        EXPECT_EQ(doc->Close(), c.result) << c.what;
        EXPECT_EQ(doc.isNull(), c.closed) << c.what;
        if (c.modified) {
            EXPECT_EQ(host.questions, QStringList{"Plik nowy dokument jest niezapisany. Zapisać?"}) << c.what;
        }
        // A document a case left open is closed unmarked, so no question is asked and the count
        // ends at 0.
        if (doc) {
            doc->Modified = false;
            doc->Close();
        }
        host.dialogAnswers.clear();
    }
    EXPECT_EQ(host.documentCount(), 0);
}

// Only a regular file of at most 1 GB becomes a document: a FIFO, a device or a huge file is refused
// with a message, without waiting or reading, and leaves no tab behind.
TEST_F(TextFileTest, OnlyRegularFilesOfBoundedSizeOpen)
{
    const QString fifo = folder.path("x.txt");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString big = folder.path("big.txt");
    {
        QFile f(big);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // One byte past DocumentSizeLimit, so the size alone is what is refused.
        ASSERT_TRUE(f.resize(DocumentSizeLimit + 1)); // sparse: takes no room
    }
    const struct
    {
        QString path;
        const char *message;
    } cases[] = {
        {fifo, "nie jest zwykłym plikiem"},
        {QStringLiteral("/dev/zero"), "nie jest zwykłym plikiem"},
        {big, "jest za duży: największy rozmiar to 1024 MB"},
        {QStringLiteral("/proc/self/mem"), "Cannot read file"},   // opens, but reading fails
    };
    // A document with one edit in its undo history and Modified cleared: every refused path must
    // leave its name, text, flag and history as they were.
    TTextFile *doc = open("a.txt", "one\n");
    doc->Editor->insertAt(QStringLiteral("x"), 0, 0);
    doc->Modified = false;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        // The constructor must throw EFileError; if it returns, the case fails.
        try {
            new TTextFile(host, KindTXT, c.path);
            ADD_FAILURE() << "opened";
        } catch (const EFileError &e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.message))) << e.message().toStdString();
        }
        // Load into an open document refuses the same paths and keeps the tab count at 1.
        EXPECT_THROW(doc->Load(c.path), EFileError);
        EXPECT_EQ(host.documentCount(), 1);
        EXPECT_EQ(doc->GetFName(), folder.path("a.txt"));
        EXPECT_EQ(doc->GetText(), "xone\r\n");
        EXPECT_FALSE(doc->Modified);
    }
    doc->Undo();   // the undo history is kept as well
    EXPECT_EQ(doc->GetText(), "one\r\n");

    // A folder is refused the same way, never opened as an empty document named after it.
    const QString dir = folder.path("katalog.txt");
    // A folder whose name ends in .txt, so only its type, not its name, gets it refused.
    ASSERT_TRUE(QDir().mkpath(dir));
    try {
        new TTextFile(host, KindTXT, dir);
        ADD_FAILURE() << "opened";
    } catch (const EFileError &e) {
        EXPECT_EQ(e.message(), "\"" + dir + "\" nie jest zwykłym plikiem: nie można go otworzyć.");
    }
    EXPECT_EQ(host.documentCount(), 1);
}

// A constructor that fails after making its page frees the page again.
TEST_F(TextFileTest, AFailedConstructorLeavesNoPageBehind)
{
    // A host whose editorSettings() throws, so the constructor fails after its page has been made.
    struct BadSettingsHost : test::FakeHost
    {
        EditorSettings editorSettings() const override { throw EConvertError(QStringLiteral("'x' is not a valid integer value")); }
    } bad;
    // Counting all widgets before and after shows that the failed constructor leaves no widget
    // behind.
    const auto widgets = QApplication::allWidgets().size();
    EXPECT_THROW(new TTextFile(bad, KindTXT, NewDocumentName), EConvertError);
    EXPECT_EQ(QApplication::allWidgets().size(), widgets);
    EXPECT_EQ(bad.documentCount(), 0);
}

// Escape or the close box on the close question keeps the document open and unchanged; Close All stops.
TEST_F(TextFileTest, ClosingTheQuestionKeepsTheDocument)
{
    QPointer<TTextFile> a = newDoc();
    QPointer<TTextFile> b = newDoc();
    b->SetText(QStringLiteral("praca"));
    // Cancelled answers the close question with -2, keeps text and Modified, and no save dialog is
    // opened.
    host.questionReplies.enqueue(DocumentHost::Answer::Cancelled);
    EXPECT_EQ(b->Close(), -2);
    ASSERT_FALSE(b.isNull());
    EXPECT_TRUE(b->Modified);
    EXPECT_EQ(b->GetText(), "praca\r\n");
    EXPECT_EQ(host.documentCount(), 2);
    EXPECT_TRUE(host.dialogCalls.isEmpty());

    // Second closes the document with result 0 and no dialog.
    host.questionReplies.enqueue(DocumentHost::Answer::Second);
    EXPECT_EQ(b->Close(), 0);
    EXPECT_TRUE(b.isNull());
    a->Close();
}

TEST_F(TextFileTest, ClosingMovesCurrentAndDisablesTabs)
{
    // Three documents in order; the last one made becomes current.
    QPointer<TTextFile> a = newDoc(), b = newDoc(KindCSS), c = newDoc(KindHTML);
    EXPECT_EQ(host.current(), c);
    EXPECT_EQ(b->Index(), 1);
    // Closing b, the middle tab, makes a current with a's kind in the menu, and c moves down from
    // index 2 to 1.
    b->Close();
    EXPECT_TRUE(b.isNull());
    EXPECT_EQ(host.current(), a);
    EXPECT_EQ(host.menuKinds.last(), KindTXT);
    EXPECT_EQ(c->Index(), 1);
    a->Close();
    // With no document left, nothing is current and the tab bar is disabled.
    c->Close();
    EXPECT_EQ(host.current(), nullptr);
    EXPECT_FALSE(host.tabs.isEnabled());
    // A holder of a closed document sees it gone.
    EXPECT_TRUE(c.isNull());
}

TEST_F(TextFileTest, LoadRefreshPreview)
{
    TTextFile *doc = open("dir/a.txt", "one\n");
    // Loading a missing file returns -2 and keeps the name.
    EXPECT_EQ(doc->Load(folder.path("dir/missing.txt")), -2);
    EXPECT_EQ(doc->GetFName(), folder.path("dir/a.txt"));
    folder.write("dir/b.txt", "two\n");
    // A successful Load sets Modified, takes the new name and updates the caption.
    EXPECT_EQ(doc->Load(folder.path("dir/b.txt")), 0);
    EXPECT_TRUE(doc->Modified);
    EXPECT_EQ(doc->GetFName(), folder.path("dir/b.txt"));
    EXPECT_EQ(host.captions.last(), "b.txt");

    TTextFile *fresh = newDoc();
    // A new document has no file to reread, so Refresh keeps its text and its Modified flag.
    fresh->SetText("x");
    fresh->Refresh();
    EXPECT_TRUE(fresh->Modified);
    EXPECT_EQ(fresh->GetText(), "x\r\n");

    // Preview writes tempfile.html beside a named document and into Data/Temp for a new one.
    // Browser names are matched without regard to case, "Simple" is accepted, and an unknown name
    // returns -2.
    EXPECT_EQ(doc->Preview("ie"), 0);
    EXPECT_EQ(folder.read("dir/tempfile.html"), "two\r\n");
    EXPECT_EQ(fresh->Preview("IE"), 0);
    EXPECT_EQ(folder.read("Data/Temp/tempfile.html"), "x\r\n");
    EXPECT_EQ(doc->Preview("Simple"), 0);
    EXPECT_EQ(doc->Preview("browser"), -2);
}

TEST_F(TextFileTest, ExportsOfAColouredFixture)
{
    TTextFile *doc = open("c.cpp", "int a = 1 < 2 && b; // {x} \\ \xBF\n");
    ASSERT_EQ(doc->Kind, KindCPP);
    QString html = "unchanged";
    // Unknown keys return false and leave the output variable untouched; known keys are matched
    // without regard to case.
    EXPECT_FALSE(doc->SpecialString("EXPORTASPDF", "", html));
    EXPECT_EQ(html, "unchanged");
    int number = 7;
    EXPECT_FALSE(doc->SpecialInteger("anything", "", number));
    EXPECT_EQ(number, 7);

    ASSERT_TRUE(doc->SpecialString("exportashtml", "", html));
    EXPECT_TRUE(html.startsWith("<!DOCTYPE"));
    EXPECT_TRUE(html.contains("charset=windows-1250"));
    EXPECT_TRUE(html.contains("<title>Untitled</title>"));
    QString plain = html;
    plain.remove(QRegularExpression("</?span[^>]*>"));
    // With the span tags removed, the text is the source with &lt; and &amp; escaped and the
    // line's CRLF kept.
    EXPECT_TRUE(plain.contains(QString::fromUtf8("<pre>int a = 1 &lt; 2 &amp;&amp; b; // {x} \\ ż\r\n</pre>")));
    // The keyword has a style of its own, with its colour and weight.
    const QRegularExpression keyword("<span class=\"s(\\d+)\">int</span>");
    const auto m = keyword.match(html);
    ASSERT_TRUE(m.hasMatch());
    EXPECT_TRUE(html.contains(".s" + m.captured(1) + " { color: #00007f; font-weight: bold; }"));

    QString rtf;
    ASSERT_TRUE(doc->SpecialString("exportasrtf", "", rtf));
    EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1250"));
    // In RTF braces and backslashes are escaped, and a byte above 127 is written as a \' hex
    // escape.
    EXPECT_TRUE(rtf.contains("\\{x\\} \\\\ \\'bf"));
    EXPECT_TRUE(rtf.contains(QRegularExpression("\\\\cf(\\d+)\\\\b int\\}")));
    EXPECT_TRUE(rtf.contains("\\red0\\green0\\blue127;"));
    int depth = 0;
    // Counts brace depth while skipping the character after each backslash, so escaped braces do
    // not count. The depth must never drop below 0 and must end at 0.
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        if (rtf[i] == '\\') {
            ++i;
            continue;
        }
        depth += rtf[i] == '{' ? 1 : rtf[i] == '}' ? -1 : 0;
        ASSERT_GE(depth, 0);
    }
    EXPECT_EQ(depth, 0);
}

TEST_F(TextFileTest, PrintToPdf)
{
    TTextFile *doc = open("p.cpp", "int main() { return 0; }\n");
    // Without a printer from the host, Print returns -1.
    EXPECT_EQ(doc->Print(), -1);   // no printer
    QsciPrinter printer(QPrinter::ScreenResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder.path("out.pdf"));
    // The host hands over a printer set to write a PDF file; printing leaves Modified as it was
    // and names the print job after the document's path.
    host.printerToUse = &printer;
    const bool wasModified = doc->Modified;
    EXPECT_EQ(doc->Print(), 0);
    EXPECT_EQ(doc->Modified, wasModified);
    EXPECT_TRUE(folder.read("out.pdf").startsWith("%PDF"));
    EXPECT_EQ(printer.docName(), folder.path("p.cpp"));

    QsciPrinter native;   // the system's printer
    // The system printer returns -1 only where none is installed, so the last check is skipped
    // where one is installed.
    if (!QPrinterInfo::availablePrinters().isEmpty())
        GTEST_SKIP() << "a printer is installed";
    host.printerToUse = &native;
    EXPECT_EQ(doc->Print(), -1);
}

TEST_F(TextFileTest, TypingMarksModifiedAndOddKindsStayInTheirTables)
{
    TTextFile *doc = open("t.txt", "abc\n");
    EXPECT_FALSE(doc->Modified);
    // A real key press through the editor widget marks the document, as typing does.
    QKeyEvent key(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x");
    QApplication::sendEvent(doc->Editor, &key);
    EXPECT_TRUE(doc->Modified);
    EXPECT_EQ(doc->GetText(), "xabc\r\n");

    // A script may ask for a kind that has no name: no template, no highlighter.
    TTextFile *odd = TTextFile::Create(nullptr, 20, NewDocumentName);
    EXPECT_EQ(odd->Kind, 20);
    EXPECT_EQ(odd->GetText(), "");
    EXPECT_EQ(odd->Editor->lexer(), nullptr);
}

TEST_F(TextFileTest, RefreshOfAnEditedDocumentIsOneUndoStep)
{
    TTextFile *doc = open("r.txt", "one\n");
    // Refreshing an unedited document adds nothing to undo, so Undo leaves the text as it is.
    doc->Refresh(); // not edited: nothing to undo
    doc->Undo();
    EXPECT_EQ(doc->GetText(), "one\r\n");

    doc->SetSelStart(3);
    // Offset 3 is the end of "one", so the edit reads "one edited".
    doc->SetSelectedText(" edited");
    doc->Modified = true;
    folder.write("r.txt", "two\nlines\n");
    // Refreshing an edited document replaces its text in a single undo step: Undo gives back the
    // edit and Redo the file's text again.
    doc->Refresh();
    EXPECT_EQ(doc->GetText(), "two\r\nlines\r\n");
    EXPECT_FALSE(doc->Modified);
    doc->Undo();
    EXPECT_EQ(doc->GetText(), "one edited\r\n");
    doc->Redo();
    EXPECT_EQ(doc->GetText(), "two\r\nlines\r\n");

    // A refresh that cannot read the file leaves the text and what Undo gives back.
    doc->SetSelStart(0);
    doc->SetSelectedText("x");
    doc->Modified = true;
    QFile::remove(folder.path("r.txt"));
    // The file is gone, so Refresh throws, and both the text and the undo history stay as they
    // were.
    EXPECT_THROW(doc->Refresh(), Error);
    EXPECT_EQ(doc->GetText(), "xtwo\r\nlines\r\n");
    doc->Undo();
    EXPECT_EQ(doc->GetText(), "two\r\nlines\r\n");
}

// Makes a folder take no new file (lock) or take them again: its write permission, and for the
// administrator, whom permissions do not stop, the immutable attribute. False when that cannot be done.
bool lockFolder(const QString &dir, bool lock)
{
    // Without write permission the owner can create no file in the folder.
    QFile::setPermissions(dir, lock ? QFileDevice::ReadOwner | QFileDevice::ExeOwner
                                    : QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // For root, permissions do not stop writes, so the immutable attribute is set or cleared as
    // well.
    if (geteuid() == 0)
        QProcess::execute(QStringLiteral("chattr"), {lock ? QStringLiteral("+i") : QStringLiteral("-i"), dir});
    // The result is checked by trying to create a file rather than trusted from the calls above.
    QFile probe(dir + QStringLiteral("/probe"));
    const bool takesFiles = probe.open(QIODevice::WriteOnly);
    if (takesFiles)
        probe.remove();
    // True when the folder behaves as asked. For example, a lock whose probe cannot be created
    // gives false != true, true; an unlock whose probe is created gives true != false, true.
    return takesFiles != lock;
}

// A writable file in a folder that takes no new file is written in place; when that write fails, the
// old bytes are put back.
TEST_F(TextFileTest, AFileInAReadOnlyFolderIsWrittenInPlace)
{
    folder.write("ro/a.txt", "old\n");
    const QString dir = folder.path("ro");
    // If locking fails, the folder is unlocked again before the test is skipped, so the scratch
    // folder can still be removed.
    if (!lockFolder(dir, true)) {
        lockFolder(dir, false);
        GTEST_SKIP() << "no way to make a read-only folder here";
    }
    // Unlocks even when an ASSERT leaves the test early.
    const auto unlock = qScopeGuard([&] { lockFolder(dir, false); });
    TTextFile *doc = new TTextFile(host, KindTXT, folder.path("ro/a.txt"));
    doc->SetText("new text");
    EXPECT_EQ(doc->Save(), 0);
    EXPECT_FALSE(doc->Modified);
    EXPECT_EQ(folder.read("ro/a.txt"), "new text\n");

    // Files may grow to 12 bytes only: the write fails midway, the old 9 bytes go back.
    struct rlimit old;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // Going past RLIMIT_FSIZE sends SIGXFSZ, which by default ends the process; ignored, the write
    // fails with an error instead.
    const auto previous = signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    small.rlim_cur = 12;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    doc->SetText("a longer text than the disk takes");
    const int result = doc->Save();
    // Limit and signal are restored before any check, so a failed check cannot leave them set.
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, previous);
    EXPECT_EQ(result, -3);
    EXPECT_TRUE(doc->Modified);
    EXPECT_EQ(folder.read("ro/a.txt"), "new text\n");
    // Neither write left another file in the folder, hidden ones included.
    EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden), QStringList{"a.txt"});
}

// In a folder that takes no new file the file itself is written, opened only after the last question:
// the text goes into the file that bears the name then, never into one another program renamed away
// while a question was open, and a file removed meanwhile is not made again.
TEST_F(TextFileTest, AFileInAReadOnlyFolderIsOpenedAfterTheLastQuestion)
{
    const QString dir = folder.path("ro");
    const QString path = folder.path("ro/a.txt");
    folder.write("ro/a.txt", "old\n");
    if (!lockFolder(dir, true)) {
        lockFolder(dir, false);
        GTEST_SKIP() << "no way to make a read-only folder here";
    }
    const auto unlock = qScopeGuard([&] { lockFolder(dir, false); });
    // Writes a second file and renames it over the document's name; it runs only while the folder
    // is unlocked.
    const auto renameOver = [&] {
        folder.write("ro/a.txt.new", "cudza treść\n");
        // Over the name: the file the document read leaves it.
        ::rename(QFile::encodeName(path + ".new").constData(), QFile::encodeName(path).constData());
    };
    const struct
    {
        const char *what;
        std::function<void()> meanwhile;   // while the question about lost characters is open
        QList<bool> answers;               // to it and to the question about the change it finds
        int result;
        QByteArray left;                   // what the name bears then
    } cases[] = {
        {"nothing", [] {}, {true}, 0, "\x80 ?\n"},
        {"another file renamed over it", renameOver, {true, true}, 0, "\x80 ?\n"},
        {"another file renamed over it, kept", renameOver, {true, false}, -2, "cudza treść\n"},
        {"removed", [&] { QFile::remove(path); }, {true}, -3, "(none)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        lockFolder(dir, false);
        folder.write("ro/a.txt", "old\n");
        ASSERT_TRUE(lockFolder(dir, true));
        QPointer<TTextFile> doc = new TTextFile(host, KindTXT, path);
        doc->SetText(QString::fromUtf8("€ 中"));
        messages.shown.clear();
        host.questions.clear();
        host.questionAnswers = QQueue<bool>(c.answers);
        // Called while a question is shown. It acts only during the first question, the one about
        // lost characters, unlocking the folder just long enough to run meanwhile.
        host.whileAsked = [&](const QString &) {
            if (host.questions.size() != 1)
                return;
            lockFolder(dir, false);
            c.meanwhile();
            lockFolder(dir, true);
        };
        EXPECT_EQ(doc->Save(), c.result);
        host.whileAsked = nullptr;
        EXPECT_EQ(host.questions.size(), c.answers.size());
        EXPECT_EQ(doc->Modified, c.result != 0);
        EXPECT_EQ(messages.texts(), c.result == -3 ? QStringList{"Nie mogę zapisać dokumentu: " + path} : QStringList());
        QFile f(path);
        // "(none)" stands for a file that no longer exists.
        EXPECT_EQ(f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)"), c.left);
        EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden), c.left == "(none)" ? QStringList() : QStringList{"a.txt"});
        // Cleared so Close asks nothing and the next case starts without a queued answer being
        // used up.
        doc->Modified = false;
        doc->Close();
    }
}

// A disk that fills up: a save the disk takes only in part fails with the message, keeps the old file
// whole and Modified, and leaves no copy behind; closing the document then asks about the text.
TEST_F(TextFileTest, ASaveTheDiskTakesOnlyInPartFails)
{
    // A 192 KB disk; the test is skipped where none can be mounted.
    test::SmallDisk disk(192 * 1024);
    if (!disk.mounted())
        GTEST_SKIP() << "no small disk can be mounted here";
    const QString path = disk.path("dokument.txt");
    const struct
    {
        const char *what;
        QByteArray old;
        QString text;
        qint64 free;
        int result;
    } cases[] = {
        {"longer text than the room", QByteArray(10200, 'o'), QString(12 * 1024, u'n'), 8 * 1024, -3},
        {"shorter text on a full disk", QByteArray(10200, 'o'), QString(5000, u'n'), 0, -3},
        {"windows-1250 text cut after its first 64 KB", QByteArray(72000, '\xB9'), QString(72001, u'ą'), 68 * 1024, -3},
        {"room enough", QByteArray(10200, 'o'), QString(12 * 1024, u'n'), 16 * 1024, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The filler from the previous case is removed first, so the old file is written onto an
        // empty disk.
        QFile::remove(disk.path("filler"));
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(c.old);
        }
        QPointer<TTextFile> doc = new TTextFile(host, KindTXT, path);
        // Leaves only c.free bytes on the disk, after the document has been read.
        ASSERT_TRUE(disk.leaveFree(c.free));
        doc->SetText(c.text);
        messages.shown.clear();
        EXPECT_EQ(doc->Save(), c.result);
        EXPECT_EQ(doc->Modified, c.result != 0);
        EXPECT_EQ(messages.texts(), c.result ? QStringList{"Nie mogę zapisać dokumentu: " + path} : QStringList());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray now = f.readAll();
        // After a success the file is the text plus one LF; after a failure it is the old bytes,
        // with the same size.
        EXPECT_EQ(now.size(), c.result ? c.old.size() : c.text.size() + 1);
        EXPECT_TRUE(c.result ? now == c.old : now.startsWith(c.text.toLatin1()));
        // Besides the document and the filler, no copy is left on the disk.
        EXPECT_EQ(disk.files(), QStringList({"dokument.txt", "filler"}));
        host.questions.clear();
        // Declined: the close question comes only when the failed save left the document Modified.
        host.questionAnswers.enqueue(false);
        EXPECT_EQ(doc->Close(), 0);
        EXPECT_EQ(host.questions.size(), c.result ? 1 : 0);
        EXPECT_TRUE(doc.isNull());
    }
}

TEST_F(TextFileTest, UpdateKeepsTextAndUndo)
{
    TTextFile *doc = open("u.txt", "a\n");
    doc->SetSelStart(1);
    doc->SetSelectedText("b");
    // Update applies new settings, here an undo limit of 7, yet keeps the text and the edit that
    // Undo takes back.
    host.settings.maxUndo = 7;
    host.settings.editorFontSize = 14;
    doc->Update();
    EXPECT_EQ(doc->Editor->undoLimit(), 7);
    EXPECT_EQ(doc->GetText(), "ab\r\n");
    doc->Undo();
    EXPECT_EQ(doc->GetText(), "a\r\n");
}

} // namespace
