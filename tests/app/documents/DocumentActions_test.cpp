#include "support/documents/FakeHost.h"
#include "app/mainwindow/Actions.h"
#include "app/documents/DocumentActions.h"
#include "app/documents/DocumentKinds.h"
#include "app/documents/Documents.h"
#include "app/documents/EditorControl.h"
#include "platform/desktop/MessageService.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDateTime>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QLocale>
#include <QStringEncoder>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

using namespace zolvi;

namespace {

class DocumentActionsTest : public ::testing::Test
{
protected:
    DocumentActionsTest() { installDocumentActions(actions); }
    void run(const char *name) { actions.execute(actions.indexOf(QLatin1String(name))); }

    test::ProgramFolder folder;
    test::FakeHost host;
    FakeMessageService messages;
    ScopedMessageService scopedMessages{&messages};
    QObject owner;
    TActionList actions{&owner};
};

TEST_F(DocumentActionsTest, NewDocumentOfEveryKind)
{
    struct Case { const char *action; int kind; } cases[] = {
        {"Plik_Nowy", KindTXT}, {"Plik_Nowy_TEKSTOWY", KindTXT}, {"Plik_Nowy_HTML", KindHTML},
        {"Plik_Nowy_CSS", KindCSS}, {"Plik_Nowy_JS", KindJS}, {"Plik_Nowy_VBS", KindVBS},
        {"Plik_Nowy_VBSCRIPT", KindVBS}, {"Plik_Nowy_PASCAL", KindPAS}, {"Plik_Nowy_CPP", KindCPP},
        {"Plik_Nowy_JAVA", KindJAVA}, {"Plik_Nowy_PERL", KindPERL}, {"Plik_Nowy_SQL", KindSQL},
        {"Plik_Nowy_PHP", KindPHP}, {"Plik_Nowy_ASM", KindASM}, {"Plik_Nowy_DFM", KindDFM},
        {"Plik_Nowy_INI", KindINI}, {"Plik_Nowy_PYTHON", KindPYTHON},
    };
    for (const auto &c : cases) {
        run(c.action);
        ASSERT_NE(host.current(), nullptr) << c.action;
        EXPECT_EQ(host.current()->Kind, c.kind) << c.action;
        EXPECT_EQ(host.current()->GetFName(), NewDocumentName) << c.action;
    }
}

TEST_F(DocumentActionsTest, CommandsWithoutADocumentDoNothing)
{
    for (const char *a : {"Plik_Zapisz", "Plik_Zapisz_Jako", "Plik_Zapisz_Wszystkie", "Plik_Odswiez",
                          "Plik_Drukuj", "Plik_Zamknij", "Edycja_Kopiuj_Do_Schowka", "Edycja_Cofnij"})
        run(a);
    EXPECT_TRUE(host.dialogCalls.isEmpty());
    host.tabs.setEnabled(true);
    run("Plik_Zamknij_Wszystkie");
    EXPECT_FALSE(host.tabs.isEnabled());
}

TEST_F(DocumentActionsTest, SaveAllInTabOrderAndCloseAll)
{
    folder.write("a.txt", "a\n");
    MakeNewDoc(-1, folder.path("a.txt"))->SetText("A");
    MakeNewDoc(KindHTML, NewDocumentName)->SetText("B");
    MakeNewDoc(-1, folder.path("c.css"))->SetText("C");
    host.dialogAnswers.enqueue(folder.path("b.html"));
    run("Plik_Zapisz_Wszystkie");
    EXPECT_EQ(folder.read("a.txt"), "A\n");
    EXPECT_EQ(folder.read("c.css"), "C\n");
    EXPECT_EQ(host.documentAt(1)->GetFName(), folder.path("b.html"));
    EXPECT_EQ(host.dialogCalls.size(), 1);

    // Close all from the last; a cancelled save keeps that document and the ones before it.
    host.documentAt(1)->Modified = true;
    host.questionAnswers.enqueue(true);
    host.dialogAnswers.clear();
    host.documentAt(1)->SetFName(NewDocumentName);
    run("Plik_Zamknij_Wszystkie");
    EXPECT_EQ(host.documentCount(), 2);
    EXPECT_TRUE(host.tabs.isEnabled());
    host.documentAt(1)->Modified = false;
    run("Plik_Zamknij_Wszystkie");
    EXPECT_EQ(host.documentCount(), 0);
    EXPECT_FALSE(host.tabs.isEnabled());
}

TEST_F(DocumentActionsTest, EditCommandsReachTheCurrentDocument)
{
    TTextFile *doc = MakeNewDoc(KindTXT, NewDocumentName);
    doc->SetText("hello");
    run("Edycja_Zaznacz_Wszystko");
    run("Edycja_Kopiuj_Do_Schowka");
    EXPECT_EQ(QApplication::clipboard()->text(), "hello");
    run("Edycja_Wytnij_Do_Schowka");
    EXPECT_EQ(doc->GetText(), "");
    run("Edycja_Cofnij");
    EXPECT_EQ(doc->GetText(), "hello\r\n");
    run("Edycja_Powtorz");
    EXPECT_EQ(doc->GetText(), "");
    run("Edycja_Wstaw_Ze_Schowka");
    EXPECT_EQ(doc->GetText(), "hello\r\n");
    run("Plik_Podglad_IE");
    EXPECT_EQ(folder.read("Data/Temp/tempfile.html"), "hello\r\n");
}

// ---- saving over a file that changed since the document read it

const QString kChangedQuestion = QStringLiteral(" został zmieniony poza programem. Zapisać mimo to?");
const QString kChangedInProgram = QStringLiteral(" został zmieniony w innym dokumencie tego programu (karta 2: „a.txt”). "
                                                 "Zapisać mimo to?");
const QString kChangedInClosed = QStringLiteral(" został zmieniony w innym, już zamkniętym dokumencie tego programu. "
                                                "Zapisać mimo to?");

class SaveOverChangedFiles : public DocumentActionsTest
{
protected:
    SaveOverChangedFiles()
    {
        folder.write("Data/LastOpenedFiles.txt", "");
        folder.write("Data/MostLikedFiles.txt", "");
        documents.emplace(host);
    }
    ~SaveOverChangedFiles() override
    {
        for (TTextFile *doc : host.docs) {
            doc->Modified = false;
            doc->Close();
        }
    }
    int changedQuestions() const
    {
        return int(host.questions.filter(QStringLiteral(" został zmieniony ")).size());
    }

    std::optional<TDocuments> documents;
};

// Every way a document is saved over its file checks the file first: Save, Save All and the close
// question, from the menu and from scripts (which get the result codes). Unchanged or only touched, the
// file is written without a question; changed by another program, or saved meanwhile from a second
// document of the same file, the user is asked (told which of the two, and which document's tab), and
// "Nie" keeps both the file and the document.
TEST_F(SaveOverChangedFiles, EverySavePathAsksBeforeWritingOverAChange)
{
    const QByteArray read = "stary tekst\n";
    // A second document of the file saves it; then `after` happens and the first is current again.
    const auto saveFromSecond = [&](TTextFile &doc, const std::function<void(TTextFile &second)> &after) {
        TTextFile *second = MakeNewDoc(-1, folder.path("a.txt"));
        second->SetText("pierwszy");
        ASSERT_EQ(second->Save(), 0);
        after(*second);
        host.activateDocument(doc.Index());
    };
    struct State
    {
        const char *what;
        std::function<void(TTextFile &doc)> happen;   // after the document was opened and edited
        bool asks;
        QByteArray onDisk;   // the file's bytes before the save
        QString question = kChangedQuestion;   // after "Plik " and the path
    };
    const State states[] = {
        {"unchanged", [](TTextFile &) {}, false, read},
        {"touched only",
         [&](TTextFile &) {
             QFile f(folder.path("a.txt"));
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
         },
         false, read},
        {"changed by another program, same size", [&](TTextFile &) { folder.write("a.txt", "obcy zapis!\n"); }, true,
         "obcy zapis!\n"},
        {"changed by another program, new file", [&](TTextFile &) {
             folder.write("a.txt.new", "inny\n");
             QFile::remove(folder.path("a.txt"));
             QFile::rename(folder.path("a.txt.new"), folder.path("a.txt"));
         }, true, "inny\n"},
        {"saved from a second document", [&](TTextFile &doc) { saveFromSecond(doc, [](TTextFile &) {}); }, true,
         "pierwszy\n", kChangedInProgram},
        {"saved from a second document, closed since",
         [&](TTextFile &doc) { saveFromSecond(doc, [](TTextFile &first) { first.Close(); }); }, true, "pierwszy\n",
         kChangedInClosed},
        {"saved from a second document, then by another program",
         [&](TTextFile &doc) { saveFromSecond(doc, [&](TTextFile &) { folder.write("a.txt", "obcy\n"); }); }, true,
         "obcy\n"},
    };
    struct Path
    {
        const char *what;
        std::function<std::optional<int>()> save;   // the result code, where the path has one
        bool closes;                                 // the close question: "Tak" to saving first
        int refused;                                 // the code after "Nie" to the changed-file question
    };
    const auto current = [this] { return host.current()->Index(); };
    const Path paths[] = {
        {"Plik_Zapisz", [&]() -> std::optional<int> { run("Plik_Zapisz"); return {}; }, false, 0},
        {"Plik_Zapisz_Wszystkie", [&]() -> std::optional<int> { run("Plik_Zapisz_Wszystkie"); return {}; }, false, 0},
        {"Plik_Zamknij", [&]() -> std::optional<int> { run("Plik_Zamknij"); return {}; }, true, 0},
        {"Documents.Save", [&]() -> std::optional<int> { return documents->Save(current()); }, false, -2},
        {"Documents.SaveAll", [&]() -> std::optional<int> { return documents->SaveAll(); }, false, -1},
        {"Documents.Close", [&]() -> std::optional<int> { return documents->Close(current()); }, true, -2},
    };
    for (const Path &path : paths) {
        for (const State &state : states) {
            for (const bool yes : {true, false}) {
                SCOPED_TRACE(std::string(path.what) + ", " + state.what + (yes ? ", Tak" : ", Nie"));
                folder.write("a.txt", read);
                QPointer<TTextFile> doc = MakeNewDoc(-1, folder.path("a.txt"));
                doc->SetText("nowy tekst");
                state.happen(*doc);
                ASSERT_EQ(host.current(), doc);
                host.questions.clear();
                if (path.closes)
                    host.questionAnswers.enqueue(true);
                host.questionAnswers.enqueue(yes);

                const std::optional<int> result = path.save();
                const bool kept = state.asks && !yes;
                EXPECT_EQ(changedQuestions(), state.asks ? 1 : 0);
                if (state.asks) {
                    EXPECT_EQ(host.questions.last(), "Plik " + folder.path("a.txt") + state.question);
                }
                EXPECT_EQ(folder.read("a.txt"), kept ? state.onDisk : QByteArray("nowy tekst\n"));
                if (result) {
                    EXPECT_EQ(*result, kept ? path.refused : 0);
                }
                EXPECT_EQ(doc.isNull(), path.closes && !kept);
                if (doc) {
                    EXPECT_EQ(doc->Modified, kept);
                    EXPECT_EQ(doc->GetText(), "nowy tekst\r\n");
                }
                host.questionAnswers.clear();
                for (TTextFile *open : host.docs) {
                    open->Modified = false;
                    open->Close();
                }
            }
        }
    }
}

// A question of the save may stay open for long: a change another program makes meanwhile is seen right
// before the file is replaced, and asked about ("Nie" keeps it).
TEST_F(SaveOverChangedFiles, AChangeMadeWhileTheSaveAsksIsSeen)
{
    const QString cp1250Question = QStringLiteral("w stronie kodowej");
    struct Case
    {
        const char *what;
        QString text;
        QByteArray changedBefore;   // written by another program before the save; empty: nothing
        QString meanwhile;          // the question during which the file is changed
        QByteArray written;
    } cases[] = {
        {"while the code page question is open", QString::fromUtf8("€ 中"), "", cp1250Question, "\x80 ?\n"},
        {"while the changed-file question is open", "nowy", "obcy\n", kChangedQuestion, "nowy\n"},
    };
    for (const Case &c : cases) {
        for (const bool yes : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (yes ? ", Tak" : ", Nie"));
            folder.write("a.txt", "stary\n");
            QPointer<TTextFile> doc = MakeNewDoc(-1, folder.path("a.txt"));
            doc->SetText(c.text);
            if (!c.changedBefore.isEmpty())
                folder.write("a.txt", c.changedBefore);
            host.questions.clear();
            bool changed = false;
            host.whileAsked = [&](const QString &question) {
                if (!changed && question.contains(c.meanwhile)) {
                    folder.write("a.txt", "zmiana w trakcie pytania\n");
                    changed = true;
                }
            };
            host.questionAnswers.clear();
            host.questionAnswers << true << yes;

            EXPECT_EQ(documents->Save(doc->Index()), yes ? 0 : -2);
            host.whileAsked = nullptr;
            ASSERT_EQ(host.questions.size(), 2);
            EXPECT_TRUE(host.questions[0].contains(c.meanwhile));
            EXPECT_EQ(host.questions[1], "Plik " + folder.path("a.txt") + kChangedQuestion);
            EXPECT_EQ(folder.read("a.txt"), yes ? c.written : QByteArray("zmiana w trakcie pytania\n"));
            EXPECT_EQ(doc->Modified, !yes);
            doc->Modified = false;
            doc->Close();
        }
    }
}

// Save All writes only what was changed in the program: an unchanged document never puts its old copy
// over what another program wrote.
TEST_F(SaveOverChangedFiles, SaveAllLeavesUnchangedDocumentsAlone)
{
    folder.write("style.css", "a { }\n");
    folder.write("b.txt", "b\n");
    MakeNewDoc(-1, folder.path("style.css"));
    MakeNewDoc(-1, folder.path("b.txt"))->SetText("B");
    folder.write("style.css", "a { color: red }\n");   // a build tool rewrites the stylesheet
    run("Plik_Zapisz_Wszystkie");
    EXPECT_EQ(documents->SaveAll(), 0);
    EXPECT_EQ(folder.read("style.css"), "a { color: red }\n");
    EXPECT_EQ(folder.read("b.txt"), "B\n");
    EXPECT_TRUE(host.questions.isEmpty());
}

// ---- files that are not windows-1250 or UTF-8 text

QByteArray png()
{
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(QColor(10, 13, 0));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QByteArray encoded(QStringConverter::Encoding encoding, const QString &text)
{
    QStringEncoder encoder(encoding, QStringConverter::Flag::WriteBom);
    return encoder.encode(text);
}

// Text with lone CR bytes, then binary data from `textBytes` on.
QByteArray textThenBinary(qsizetype textBytes)
{
    QByteArray bytes;
    while (bytes.size() < textBytes)
        bytes += "wiersz\rze \"znakiem\" CR\r\n";
    bytes.truncate(textBytes);
    for (int i = 0; i < 8 * 1024; ++i)
        bytes += char(i * 7);
    return bytes;
}

// A picture opened by mistake is shown read-only with a notice and never rewritten; a file with a
// UTF-16 or UTF-32 byte-order mark reads as text and is written back in its encoding, byte for byte
// when unedited. Save All passes over both while they are unchanged; Save writes only the text.
TEST_F(DocumentActionsTest, PicturesStayAsTheyAreAndWideTextKeepsItsEncoding)
{
    const QString text = QString::fromUtf8("Zażółć Ω 😀\r\nlinia\r\n");
    struct Case
    {
        const char *name;
        QByteArray bytes;
        bool text;   // read as text and saved
    } cases[] = {
        {"obraz.png", png(), false},
        {"zera.txt", QByteArray("ab\0cd\nef\n", 9), false},
        {"utf16le.txt", encoded(QStringConverter::Utf16LE, text), true},
        {"utf16be.html", encoded(QStringConverter::Utf16BE, text), true},
        {"utf32le.txt", encoded(QStringConverter::Utf32LE, text), true},
        {"utf32be.css", encoded(QStringConverter::Utf32BE, text), true},
        {"utf16-cut.txt", encoded(QStringConverter::Utf16LE, text).chopped(1), false},
        {"utf16-lone.txt", QByteArray("\xFF\xFE\x3D\xD8\x41\x00", 6), false},   // a high surrogate alone
        {"tekst-i-dane.txt", textThenBinary(70 * 1024), false},   // NUL bytes only past the first 64 KB
        {"dlugi-tekst.txt", textThenBinary(3 << 20), false},      // ... past the first pieces read
    };
    ASSERT_TRUE(cases[0].bytes.contains("\r\n\x1A\n"));   // the signature's lone LF
    ASSERT_EQ(cases[8].bytes.indexOf('\0'), 70 * 1024);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        folder.write(c.name, c.bytes);
        messages.shown.clear();
        QPointer<TTextFile> doc = MakeNewDoc(-1, folder.path(c.name));
        ASSERT_TRUE(doc);
        EXPECT_EQ(doc->readOnly(), !c.text);
        // The notice comes once the call that opened the file has answered its caller.
        EXPECT_TRUE(messages.shown.isEmpty());
        QCoreApplication::processEvents();
        EXPECT_EQ(messages.texts().size(), c.text ? 0 : 1);
        if (c.text) {
            EXPECT_EQ(doc->GetText(), text);
        }

        run("Plik_Zapisz_Wszystkie");   // nothing changed: nothing written
        run("Plik_Zapisz");
        EXPECT_EQ(folder.read(c.name), c.bytes);
        doc->Modified = true;
        run("Plik_Zapisz_Wszystkie");
        EXPECT_EQ(folder.read(c.name), c.bytes);
        EXPECT_EQ(doc->Modified, !c.text);
        EXPECT_EQ(messages.texts().size(), c.text ? 0 : 3);   // the notice, then each refused save
        if (!c.text) {
            ASSERT_FALSE(messages.texts().isEmpty());
            EXPECT_TRUE(messages.texts().last().contains(QStringLiteral("tylko do odczytu")));
        }

        // Typing into the picture changes nothing; an edit of the wide text is saved in its encoding.
        QKeyEvent key(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        QApplication::sendEvent(doc->Editor, &key);
        EXPECT_EQ(doc->GetText().startsWith(QLatin1Char('x')), c.text);
        run("Plik_Zapisz");
        const TextEncoding e = doc->encoding();
        EXPECT_EQ(folder.read(c.name), c.text ? EncodeText(QStringLiteral("x") + text, e, false) : c.bytes);
        doc->Modified = false;
        doc->Close();
    }
}

// A file that is no text is read no further than its first NUL byte: it is refused before it is held whole,
// and its notice says that only its beginning is shown.
TEST_F(DocumentActionsTest, AFileThatIsNoTextIsReadOnlyUpToItsFirstNul)
{
    const QLocale polish(QLocale::Polish);
    const QString part = QStringLiteral("Pokazano tylko jego początek: ") + polish.toString(1 << 20) +
                         QStringLiteral(" z ") + polish.toString(8 << 20) + QStringLiteral(" bajtów.");
    const struct
    {
        const char *name;
        int size;
        bool inPart;
    } cases[] = {
        {"duzy.bin", 8 << 20, true},
        {"maly.bin", 4096, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray bytes(c.size, 'x');
        bytes[100] = '\0';
        folder.write(c.name, bytes);
        messages.shown.clear();
        QPointer<TTextFile> doc = MakeNewDoc(-1, folder.path(c.name));
        ASSERT_TRUE(doc);
        EXPECT_TRUE(doc->readOnly());
        EXPECT_LT(doc->GetTextLength(), 2 << 20);
        QCoreApplication::processEvents();
        ASSERT_EQ(messages.texts().size(), 1);
        EXPECT_EQ(messages.texts()[0].endsWith(part), c.inPart) << messages.texts()[0].toStdString();
        EXPECT_EQ(messages.texts()[0].contains(QStringLiteral("początek")), c.inPart);
        doc->Close();
        EXPECT_EQ(folder.read(c.name), bytes);
    }
}

// A reload that finds the document's file turned into one that is no text keeps the document as it was,
// edits and all, and says why; the file is never written over without asking.
TEST_F(DocumentActionsTest, ARefreshThatFindsNoTextKeepsTheDocument)
{
    for (const bool edited : {false, true}) {
        SCOPED_TRACE(edited ? "edited" : "unedited");
        folder.write("a.txt", "tekst\n");
        QPointer<TTextFile> doc = MakeNewDoc(-1, folder.path("a.txt"));
        ASSERT_TRUE(doc);
        if (edited)
            doc->SetText("moja praca");
        const QString text = doc->GetText();
        const QByteArray binary = textThenBinary(100);
        folder.write("a.txt", binary);
        messages.shown.clear();

        run("Plik_Odswiez");
        EXPECT_EQ(doc->GetText(), text);
        EXPECT_EQ(doc->Modified, edited);
        EXPECT_FALSE(doc->readOnly());
        EXPECT_TRUE(messages.texts().isEmpty()); // told once the call has answered
        QCoreApplication::processEvents();
        ASSERT_EQ(messages.texts().size(), 1);
        EXPECT_EQ(messages.texts().first(), "Plik " + folder.path("a.txt")
                                                + " nie jest już plikiem tekstowym, więc nie wczytano go ponownie: "
                                                  "dokument pozostał bez zmian.");
        // Saving it asks first: the file is not what the document read.
        host.questions.clear();
        host.questionAnswers.enqueue(false);
        run("Plik_Zapisz");
        EXPECT_EQ(host.questions.size(), 1);
        EXPECT_EQ(folder.read("a.txt"), binary);

        // Text again: the reload takes it.
        folder.write("a.txt", "znowu tekst\n");
        run("Plik_Odswiez");
        EXPECT_EQ(doc->GetText(), "znowu tekst\r\n");
        EXPECT_FALSE(doc->Modified);
        doc->Close();
    }
}

} // namespace
