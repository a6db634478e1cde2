#include "support/documents/FakeHost.h"
#include "app/documents/DocumentKinds.h"
#include "app/documents/EditorControl.h"
#include "app/documents/TextDecoder.h"
#include "app/documents/TextEncoding.h"
#include "app/documents/TextFile.h"
#include "platform/desktop/MessageService.h"

#include <gtest/gtest.h>

using namespace zolvi;

namespace {

class TextEncodingTest : public ::testing::Test
{
protected:
    test::ProgramFolder folder;
    test::FakeHost host;
    FakeMessageService messages;
    ScopedMessageService scopedMessages{&messages};

    TTextFile *open(const QString &relative, const QByteArray &bytes)
    {
        folder.write(relative, bytes);
        return new TTextFile(host, -1, folder.path(relative));
    }
    // Typing at the very start and on a new last line.
    static void typeAtStartAndEnd(TTextFile *doc, const QString &text)
    {
        doc->Editor->insertAt(text, 0, 0);
        doc->Editor->append(text);
    }
};

const QByteArray kBom("\xEF\xBB\xBF");

// Open, type "ś" at the start and at the end, save: the bytes on disk. "ś" is 9C in windows-1250, B6 in
// ISO-8859-2 and C5 9B in UTF-8.
TEST_F(TextEncodingTest, FilesKeepTheirEncoding)
{
    struct Case
    {
        const char *name;
        QByteArray bytes;
        const char *shown;   // the text scripts see (UTF-8 here), line breaks as CR LF
        QByteArray saved;
    } cases[] = {
        {"utf8.txt", "\xC5\x81\xC3\x93" "D\xC5\xB9 \xE2\x9C\x93\n", "ŁÓDŹ ✓\r\n",
         "\xC5\x9B\xC5\x81\xC3\x93" "D\xC5\xB9 \xE2\x9C\x93\n\xC5\x9B\n"},
        {"bom.txt", kBom + "za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87\r\n", "zażółć\r\n",
         kBom + "\xC5\x9Bza\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87\r\n\xC5\x9B\r\n"},
        {"bomascii.txt", kBom + "abc\n", "abc\r\n", kBom + "\xC5\x9B" "abc\n\xC5\x9B\n"},
        {"cp1250.txt", "\xA3\xF3" "d\x9F\r\n", "Łódź\r\n", "\x9C\xA3\xF3" "d\x9F\r\n\x9C\r\n"},
        {"ascii.txt", "plain\r\n", "plain\r\n", "\x9Cplain\r\n\x9C\r\n"},
        {"lf.txt", "a\nb\n", "a\r\nb\r\n", "\x9C" "a\nb\n\x9C\n"},
        {"iso.html", "<p>\xA6l\xB1sk</p>\n", "<p>Śląsk</p>\r\n", "\xB6<p>\xA6l\xB1sk</p>\n\xB6\n"},
        {"iso-declared.html", "<meta charset=\"ISO-8859-2\"><p>\xA6l\xB1sk</p>\n",
         "<meta charset=\"ISO-8859-2\"><p>Śląsk</p>\r\n",
         "\xB6<meta charset=\"ISO-8859-2\"><p>\xA6l\xB1sk</p>\n\xB6\n"},
        {"win.html",
         "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1250\">\x8Cl\xB9sk\n",
         "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1250\">Śląsk\r\n",
         "\x9C<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1250\">\x8Cl\xB9sk\n\x9C\n"},
        {"utf8.html", "<p>\xC5\x81\xC3\x93" "D\xC5\xB9 \xE2\x9C\x93</p>\n", "<p>ŁÓDŹ ✓</p>\r\n",
         "\xC5\x9B<p>\xC5\x81\xC3\x93" "D\xC5\xB9 \xE2\x9C\x93</p>\n\xC5\x9B\n"},
        {"utf8-ascii.html", "<meta charset='utf-8'><p>abc</p>\r\n", "<meta charset='utf-8'><p>abc</p>\r\n",
         "\xC5\x9B<meta charset='utf-8'><p>abc</p>\r\n\xC5\x9B\r\n"},
    };
    for (const Case &c : cases) {
        TTextFile *doc = open(c.name, c.bytes);
        EXPECT_EQ(doc->GetText(), QString::fromUtf8(c.shown)) << c.name;
        typeAtStartAndEnd(doc, QString::fromUtf8("ś"));
        ASSERT_EQ(doc->Save(), 0) << c.name;
        EXPECT_EQ(folder.read(c.name).toHex(' '), c.saved.toHex(' ')) << c.name;
        EXPECT_TRUE(host.questions.isEmpty()) << c.name;
        doc->Close();
    }
}

// Saved without an edit, a file with a byte-order mark keeps every byte.
TEST_F(TextEncodingTest, ByteOrderMarkFilesSaveByteForByte)
{
    const QByteArray cases[] = {
        kBom,
        kBom + "abc\r\n",
        kBom + "za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87\n",
        kBom + "\xC5\x9B ok \xFF\xFE \x9C\r\n\xC0\xAF\r\n",   // bytes that are not UTF-8
        kBom + kBom + "a\r\n",                                    // a second mark
        kBom + "a\n\xE2\x9C\n",                                   // a sequence cut short
    };
    for (const QByteArray &bytes : cases) {
        TTextFile *doc = open("bom.txt", bytes);
        doc->Modified = true;
        ASSERT_EQ(doc->Save(), 0) << bytes.toHex(' ').constData();
        EXPECT_EQ(folder.read("bom.txt").toHex(' '), bytes.toHex(' '));
        EXPECT_TRUE(host.questions.isEmpty()) << bytes.toHex(' ').constData();
        doc->Close();
    }
    TTextFile *doc = open("bom.txt", kBom + kBom + "a");
    EXPECT_EQ(doc->GetText(), QString(QChar(0xFEFF)) + QStringLiteral("a\r\n"));
    doc->Close();
}

// The question before characters are lost names the code page the file is written in, and asks about
// every character that page cannot hold.
TEST_F(TextEncodingTest, LossyQuestionNamesTheCodePageWritten)
{
    const QString typed = QString::fromUtf8("„Cytat” – € Śląsk");
    const QByteArray iso = "<meta charset=\"ISO-8859-2\">\n";
    struct Case
    {
        const char *name;
        QByteArray bytes;
        const char *codePage; // nullptr: no question
        QByteArray saved;     // after the typed line, when written
    } cases[] = {
        {"iso.html", iso, "ISO-8859-2", iso + "?Cytat? ? ? \xA6l\xB1sk\n"},
        {"plain.html", "<p>\n", nullptr, "<p>\n\x84" "Cytat\x94 \x96 \x80 \xA6l\xB1sk\n"},
        {"win.txt", "a\n", nullptr, "a\n\x84" "Cytat\x94 \x96 \x80 \x8Cl\xB9sk\n"},
        {"utf8.html", "<meta charset=utf-8>\n", nullptr, "<meta charset=utf-8>\n" + typed.toUtf8() + "\n"},
    };
    for (const Case &c : cases) {
        TTextFile *doc = open(c.name, c.bytes);
        doc->Editor->append(typed);
        host.questions.clear();
        host.questionAnswers.clear();
        host.questionAnswers << false << true;
        const int first = doc->Save();
        if (c.codePage) {
            EXPECT_EQ(first, -2) << c.name;
            EXPECT_EQ(folder.read(c.name), c.bytes) << c.name;
            ASSERT_EQ(host.questions.size(), 1) << c.name;
            EXPECT_TRUE(host.questions[0].contains(QStringLiteral("w stronie kodowej ") + c.codePage)) << c.name;
            EXPECT_EQ(doc->Save(), 0) << c.name;
        } else {
            EXPECT_EQ(first, 0) << c.name;
            EXPECT_TRUE(host.questions.isEmpty()) << c.name;
        }
        EXPECT_EQ(folder.read(c.name).toHex(' '), c.saved.toHex(' ')) << c.name;
        doc->Close();
    }
}

TEST_F(TextEncodingTest, DetectionTable)
{
    struct Case
    {
        QByteArray bytes;
        bool html;
        Charset charset;
        bool bom;
    } cases[] = {
        {"", false, Charset::Cp1250, false},
        {kBom, false, Charset::Utf8, true},
        {kBom + "\xFF", false, Charset::Cp1250, false},
        {"\xC5\x9B", false, Charset::Utf8, false},
        {"\xC0\xAF", false, Charset::Cp1250, false},           // overlong "/"
        {"\xED\xA0\x80", false, Charset::Cp1250, false},       // a surrogate
        {"\xF4\x90\x80\x80", false, Charset::Cp1250, false},   // past U+10FFFF
        {"\xC5", false, Charset::Cp1250, false},               // cut short
        {"<META CHARSET=UTF-8>", true, Charset::Utf8, false},
        {"<meta charset=utf-8>", false, Charset::Cp1250, false},
        {"<meta charset=utf-8>\x9C", true, Charset::Cp1250, false},   // not UTF-8: bytes kept as read
        {"<meta charset=windows-1250>\xC5\x9B", true, Charset::Cp1250, false},
        {kBom + "<meta charset=windows-1250>", true, Charset::Utf8, true},
        {QByteArray("\xFF\xFE" "a\0", 4), false, Charset::Utf16LE, true},
        {QByteArray("\xFF\xFE\0\0a\0\0\0", 8), true, Charset::Utf32LE, true},
        {QByteArray("\xFE\xFF\0a", 4), false, Charset::Utf16BE, true},
        {QByteArray("\0\0\xFE\xFF\0\0\0a", 8), false, Charset::Utf32BE, true},
    };
    for (const Case &c : cases) {
        const TextEncoding e = DetectEncoding(c.bytes, c.html);
        EXPECT_EQ(e.charset, c.charset) << c.bytes.toHex().constData();
        EXPECT_EQ(e.bom, c.bom) << c.bytes.toHex().constData();
    }
    EXPECT_FALSE(ConvertsLetters(DetectEncoding("<meta charset=iso-8859-1>", true), true));
    EXPECT_TRUE(ConvertsLetters(DetectEncoding("<meta content='text/html; charset = latin2'>", true), true));
    EXPECT_FALSE(ConvertsLetters(DetectEncoding("", true), false));
}

// A file given to the decoder in pieces of every size reads as the whole file does: sequences, CR LF
// and the encoding decision may all fall across pieces, and text given out as UTF-8 before a byte
// that is not UTF-8 is read again as windows-1250. The first piece holds the byte-order mark, as the
// first piece of a file always does.
TEST_F(TextEncodingTest, DecodingInPiecesReadsAsTheWholeFile)
{
    struct Case
    {
        QByteArray bytes;
        bool html;
        const char *text;   // the control's form (UTF-8, LF)
        const char *lineBreak;
    } cases[] = {
        {"", false, "", "\n"},
        {"za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87\r\nb", false, "zażółć\nb", "\r\n"},
        {"\xC5\x9B ok \x9C\r", false, "Ĺ› ok ś\n", "\r"},                // UTF-8 first, then not
        {"\xE2\x9C\x93\xE2\x9C", false, "âś“âś", "\n"},                  // ends inside a sequence
        {"abc\r\r\ndef\n", false, "abc\n\ndef\n", "\r"},
        {"a\nb\r\n", false, "a\nb\n", "\n"},
        {"\xA3\xF3" "d\x9F\r\n", false, "Łódź\n", "\r\n"},
        {"<p>\xA6l\xB1sk</p>\r\n", true, "<p>Śląsk</p>\n", "\r\n"},     // ISO-8859-2 letters
        {"\xC5\x9B<p>\xA6</p>", true, "Ĺ›<p>Ś</p>", "\n"},
        {kBom + "\xC5\x9B\r\n\xFF", false, "ď»żĹ›\n˙", "\r\n"},            // not UTF-8 after the mark
        {kBom + kBom + "a", false, "\xEF\xBB\xBF" "a", "\n"},                // the second mark is text
        {"\xF0\x9F\x98\x80\r", false, "\xF0\x9F\x98\x80\n", "\r"},
        // UTF-16 and UTF-32: a code unit, a surrogate pair and CR LF may fall across pieces
        {QByteArray("\xFF\xFE" "a\0\x3D\xD8\x00\xDE\r\0\n\0\xA9\x03", 14), false, "a\xF0\x9F\x98\x80\n\xCE\xA9", "\r\n"},
        {QByteArray("\xFE\xFF\xFE\xFF\0\r", 6), true, "\xEF\xBB\xBF\n", "\r"},   // the second mark is text
        {QByteArray("\0\0\xFE\xFF\0\x01\xF6\x00\0\0\0\n", 12), false, "\xF0\x9F\x98\x80\n", "\n"},
    };
    for (const Case &c : cases) {
        for (const qsizetype size : {1, 2, 3, 5, 1 << 20}) {
            TextDecoder decoder(true, c.html, true);
            QByteArray text, room;
            const QByteArrayView bytes(c.bytes);
            for (qsizetype at = 0;;) {
                QByteArrayView piece;
                const qsizetype n = std::min(at == 0 ? std::max<qsizetype>(size, 4) : size, bytes.size() - at);
                if (n == 0 ? decoder.finish() : decoder.decode(bytes.sliced(at, n), room, piece)) {
                    if (n == 0)
                        break;
                    text += piece;
                    at += n;
                } else {
                    text.clear();
                    at = 0;
                }
            }
            const QByteArray name = c.bytes.toHex() + " in pieces of " + QByteArray::number(size);
            EXPECT_EQ(text, QByteArray(c.text)) << name.constData();
            EXPECT_EQ(decoder.encoding(), DetectEncoding(c.bytes, c.html)) << name.constData();
            EXPECT_EQ(decoder.lineBreak(), QString::fromLatin1(c.lineBreak)) << name.constData();
        }
    }
}

// Files larger than one piece: a break and a sequence across the pieces' border, and a file whose
// first piece is UTF-8 but whose later bytes are not.
TEST_F(TextEncodingTest, LargeFilesReadAcrossPieces)
{
    const QByteArray head((1 << 20) - 1, 'a');
    struct Case
    {
        const char *name;
        QByteArray bytes;
        QString text;
        QByteArray saved;   // after typing "ś" at the start
    } cases[] = {
        {"crlf.txt", head + "\r\nb", QString::fromLatin1(head) + "\r\nb\r\n", "\x9C" + head + "\r\nb\r\n"},
        {"utf8.txt", head + "\xC5\x9B", QString::fromLatin1(head) + QString::fromUtf8("ś\r\n"),
         "\xC5\x9B" + head + "\xC5\x9B\n"},
        {"late.txt", "\xC5\x9B" + head + "\x9C\n", QString::fromUtf8("Ĺ›") + QString::fromLatin1(head) + QString::fromUtf8("ś\r\n"),
         "\x9C\xC5\x9B" + head + "\x9C\n"},
    };
    for (const Case &c : cases) {
        TTextFile *doc = open(c.name, c.bytes);
        EXPECT_TRUE(doc->GetText() == c.text) << c.name;
        doc->Editor->insertAt(QString::fromUtf8("ś"), 0, 0);
        ASSERT_EQ(doc->Save(), 0) << c.name;
        EXPECT_TRUE(folder.read(c.name) == c.saved) << c.name;
        doc->Close();
    }
}

TEST_F(TextEncodingTest, RefreshAndLoadDetectAgain)
{
    TTextFile *doc = open("a.txt", "\x9C\n");
    EXPECT_EQ(doc->GetText(), QString::fromUtf8("ś\r\n"));
    folder.write("a.txt", "\xC5\x9B\n");
    doc->Refresh();
    EXPECT_EQ(doc->GetText(), QString::fromUtf8("ś\r\n"));
    doc->Save();
    EXPECT_EQ(folder.read("a.txt"), "\xC5\x9B\n");

    folder.write("b.txt", "\x9C\n");
    ASSERT_EQ(doc->Load(folder.path("b.txt")), 0);
    EXPECT_EQ(doc->GetText(), QString::fromUtf8("ś\r\n"));
    doc->Save();
    EXPECT_EQ(folder.read("b.txt"), "\x9C\n");
}

TEST_F(TextEncodingTest, NewDocumentsAndTemplatesStayWindows1250)
{
    folder.write("Data/StartText/TXT.txt", "\xC5\x9B\n");   // read as windows-1250, never as UTF-8
    TTextFile *doc = new TTextFile(host, KindTXT, NewDocumentName);
    EXPECT_EQ(doc->GetText(), QString::fromUtf8("Ĺ›\r\n"));
    host.dialogAnswers.enqueue(folder.path("new.txt"));
    ASSERT_EQ(doc->Save(), 0);
    EXPECT_EQ(folder.read("new.txt"), "\xC5\x9B\n");

    TTextFile *page = new TTextFile(host, KindHTML, NewDocumentName);
    page->SetText(QString::fromUtf8("ś"));
    host.dialogAnswers.enqueue(folder.path("new.html"));
    ASSERT_EQ(page->Save(), 0);
    EXPECT_EQ(folder.read("new.html"), "\xB6\n");
}

TEST_F(TextEncodingTest, Utf8NeedsNoQuestionAndPreviewKeepsTheEncoding)
{
    TTextFile *doc = open("u.html", "<p>\xC5\x9B</p>\n");
    doc->SetText(QString::fromUtf8("<p>ś 中</p>"));
    ASSERT_EQ(doc->Save(), 0);
    EXPECT_TRUE(host.questions.isEmpty());
    EXPECT_EQ(folder.read("u.html"), "<p>\xC5\x9B \xE4\xB8\xAD</p>\n");
    ASSERT_EQ(doc->Preview("IE"), 0);
    EXPECT_EQ(folder.read("tempfile.html"), "<p>\xC5\x9B \xE4\xB8\xAD</p>\r\n");

    // A page that starts declaring UTF-8 is written in it.
    TTextFile *iso = open("i.html", "<p>\xB6</p>\n");
    iso->SetText(QString::fromUtf8("<meta charset=\"utf-8\"><p>ś</p>"));
    ASSERT_EQ(iso->Save(), 0);
    EXPECT_EQ(folder.read("i.html"), "<meta charset=\"utf-8\"><p>\xC5\x9B</p>\n");
}

// Saving reads the control's buffer in place; the bytes are those of the whole text encoded as one
// string (the charset a page declares in its first PageCharsetScan characters decides).
TEST_F(TextEncodingTest, SavedBytesAreThoseOfTheWholeText)
{
    const QByteArray z40k = QByteArray(40000, '\xBF');   // "ż": one byte on disk, two in the control
    const QByteArray z65k = QByteArray(PageCharsetScan - 6, '\xBF');
    struct Case
    {
        const char *name;
        QByteArray bytes;
        const char *typed;   // typed at the start
        QByteArray lineBreak;
    } cases[] = {
        {"win.html", "<meta charset=windows-1250>\r\n<p>\x8Cl\xB9sk</p>\r\n", "ż", "\r\n"},
        {"iso.html", "<p>\xA6l\xB1sk</p>\nx", "ż", "\n"},
        {"iso-lossy.html", "<p>\xA6l\xB1sk</p>\r", "✓ \xF0\x9F\x98\x80", "\r"},
        {"now-utf8.html", "<p>\xA6l\xB1sk</p>\n", "<meta charset=utf-8>ż", "\n"},
        {"now-win.html", "<meta charset=utf-8><p>\xC5\x9B</p>\r\n", "<meta charset=cp1250>", "\r\n"},
        {"deep-utf8.html", z40k + "<meta charset=utf-8>\n", "", "\n"},
        {"too-deep.html", z65k + "<meta charset=utf-8>\n", "", "\n"},
        {"utf8.html", "<meta charset=utf-8>\r\n<p>\xC5\x81\xC3\x93" "D\xC5\xB9 \xE2\x9C\x93</p>", "ż", "\r\n"},
        {"bom-cr.txt", kBom + "a\rb\r", "ż", "\r"},
        {"bom-twice.txt", kBom + kBom + "abc\n", "", "\n"},
        {"bom-only.html", kBom + kBom, "", "\n"},
        {"bom-invalid.html", kBom + "a\xFF\xC5\n", "ż", "\n"},
        // Declared windows-1250 over bytes that are not UTF-8: each malformed form is replaced.
        {"bad-byte.html", kBom + "a\xFF\n", "<meta charset=windows-1250>", "\n"},
        {"bad-overlong.html", kBom + "a\xE0\x80\x80\r\n", "<meta charset=windows-1250>", "\r\n"},
        {"bad-surrogate.html", kBom + "a\xED\xA0\x80\n", "<meta charset=windows-1250>", "\n"},
        {"bad-too-high.html", kBom + "a\xF4\x90\x80\x80\n", "<meta charset=windows-1250>", "\n"},
        {"bad-cut.html", kBom + "a\xC5", "<meta charset=windows-1250>", "\n"},
        {"bad-lead.html", kBom + "a\xC5" "a\n", "<meta charset=windows-1250>", "\n"},
        {"empty.html", "", "", "\n"},
        {"cp1250.txt", "\xA3\xF3" "d\x9F", "✓", "\n"},
    };
    host.convert = true;
    for (const Case &c : cases) {
        const bool html = QByteArray(c.name).endsWith(".html");
        TTextFile *doc = open(c.name, c.bytes);
        doc->Editor->insertAt(QString::fromUtf8(c.typed), 0, 0);
        QString text = doc->Editor->modelText();
        text.replace(QLatin1String("\r\n"), QString::fromLatin1(c.lineBreak));
        bool lossy = false;
        const QByteArray expected = EncodeText(
            text, EncodingForText(DetectEncoding(c.bytes, html), text, html), html, &lossy);
        host.questionAnswers.enqueue(true);
        ASSERT_EQ(doc->Save(), 0) << c.name;
        EXPECT_EQ(folder.read(c.name).toHex(' '), expected.toHex(' ')) << c.name;
        EXPECT_EQ(host.questions.size(), lossy ? 1 : 0) << c.name;
        host.questions.clear();
        host.questionAnswers.clear();
        doc->Close();
    }
}

} // namespace
