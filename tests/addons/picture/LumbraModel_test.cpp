// The picture chooser's rules: filters, reader choice, picture reading, texts and tiling.
#include "support/picture/PictureFiles.h"
#include "support/dialogs/DialogDriver.h"
#include "addons/picture/LumbraModel.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace zolvi::lumbra;
using namespace testing_pictures;

// "Grafika" lists every format the platform's image reader reads, PNG, WebP and SVG among them.
TEST(LumbraModel, FilterStringGivesFiveEntriesAndTheirMasks)
{
    // Five entries: "Grafika" with the default mask, three single-extension masks, and "*.*;".
    // Each mask ends in ";".
    const QList<FilterEntry> expected = {{"Grafika", DefaultMask()}, {"JPG", "*.jpg;"}, {"GIF", "*.gif;"},
                                         {"BMP", "*.bmp;"}, {"Wszystkie pliki", "*.*;"}};
    EXPECT_EQ(ParseFilter(PictureFilter()), expected);
    const QStringList patterns = MaskPatterns(DefaultMask());
    for (const char *pattern : {"*.bmp", "*.gif", "*.ico", "*.jpeg", "*.jpg", "*.png", "*.svg", "*.webp"})
        EXPECT_TRUE(patterns.contains(pattern)) << pattern;
    EXPECT_FALSE(patterns.contains("*.wmf"));
    // The pattern count equals the readable extension count, so the mask holds no extra or
    // repeated pattern.
    EXPECT_EQ(patterns.size(), ReadableExtensions().size());

    // Matching ignores case and only the last extension counts, so "a.gif.txt" fails. "*.*;" also
    // matches "Makefile", which has no dot, and an empty mask matches nothing.
    const struct { const char *name; QString mask; bool matches; } cases[] = {
        {"a.gif", DefaultMask(), true},     {"A.JPG", DefaultMask(), true},
        {"ikona.ico", DefaultMask(), true}, {"a.jpeg", DefaultMask(), true},
        {"a.png", DefaultMask(), true},     {"a.WebP", DefaultMask(), true},
        {"a.gif.txt", DefaultMask(), false}, {"a.wmf", DefaultMask(), false},
        {"a.png", "*.*;", true},            {"Makefile", "*.*;", true},
        {"b.bmp", "*.jpg;", false},         {"b.bmp", "", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MatchesMask(c.name, c.mask), c.matches) << c.name << " " << c.mask.toStdString();
}

TEST(LumbraModel, ReaderIsChosenByTheExtension)
{
    // The reader is chosen from the last extension in lower case, so "jpg" and "JPEG" both give
    // "jpeg". An extension on a folder, as in "/x.jpg/plik", gives none. A backslash path with a
    // non-ASCII name still gives "jpeg".
    const struct { const char *path; const char *reader; } cases[] = {
        {"/x/a.bmp", "bmp"},   {"/x/a.ICO", "ico"},  {"a.wmf", ""},      {"a.emf", ""},
        {"a.Gif", "gif"},      {"a.jpg", "jpeg"},    {"a.JPEG", "jpeg"}, {"a.png", "png"},
        {"a.webp", "webp"},    {"a.svg", "svg"},     {"a.txt", ""},      {"/x.jpg/plik", ""},
        {"C:\\obrazy\\t\u0142o.jpg", "jpeg"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ReaderForFile(QString::fromUtf8(c.path)), QByteArray(c.reader)) << c.path;
}

TEST(LumbraModel, PathsCaptionAndInsertedText)
{
    // Run inserts the chosen full path alone: no markup, nothing escaped, nothing made relative.
    const struct { QString folder, name, path; } cases[] = {
        {"/home/ola/obrazy/", "t\u0142o.jpg", "/home/ola/obrazy/t\u0142o.jpg"},
        {"/home/ola/obrazy", "a b.gif", "/home/ola/obrazy/a b.gif"},
        {"/", "logo.gif", "/logo.gif"},
        {"C:\\strona\\img\\", "x&y<1>.bmp", "C:\\strona\\img\\x&y<1>.bmp"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        // A separator is added only when the folder lacks one at its end, whether "/" or "\": "/"
        // and "logo.gif" give "/logo.gif".
        const QString path = PathInFolder(c.folder, c.name);
        EXPECT_EQ(path, c.path);
        EXPECT_EQ(FormCaption(path), "Wybierz grafikę: " + c.path);
        EXPECT_EQ(InsertedText(path), c.path);
    }
}

TEST(LumbraModel, SizeColumnAndInfoLine)
{
    // Sizes round up to whole kilobytes: 0 gives 0 KB, 1 and 1024 give 1 KB, and 1025 gives 2 KB.
    const struct { qint64 bytes; const char *text; } cases[] = {
        {0, "0 KB"}, {1, "1 KB"}, {1024, "1 KB"}, {1025, "2 KB"}, {5 * 1024 * 1024, "5120 KB"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SizeColumnText(c.bytes), c.text) << c.bytes;
    // 700 bytes also round up, to 1 KB.
    EXPECT_EQ(InfoLine(QSize(7, 5), 700), "Szer: 7 Wys: 5 Rozmiar: 1 KB");
}

TEST(LumbraModel, TilePositions)
{
    using Points = QList<QPoint>;
    // Positions step by the picture size from the origin, row by row, while they stay inside the
    // control. With a 105x90 control and a 50x40 picture, x takes 0, 50 and 100 and y takes 0, 40
    // and 80. With a 100-wide control, 100 itself is left out.
    const struct { const char *what; QSize control, picture; bool tiled; Points points; } cases[] = {
        {"once without tiling", {105, 105}, {50, 40}, false, {{0, 0}}},
        {"tiled, partial tiles at the edges", {105, 90}, {50, 40}, true,
         {{0, 0}, {50, 0}, {100, 0}, {0, 40}, {50, 40}, {100, 40}, {0, 80}, {50, 80}, {100, 80}}},
        {"tiled, exact multiple", {100, 40}, {50, 40}, true, {{0, 0}, {50, 0}}},
        {"zero-sized picture once", {105, 105}, {0, 40}, true, {{0, 0}}},
        {"larger than the control", {30, 30}, {50, 40}, true, {{0, 0}}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TilePositions(c.control, c.picture, c.tiled), c.points) << c.what;
}

TEST(LumbraModel, InfoTextEndsEveryLineWithCrLf)
{
    const QString text = InfoText("/opt/Zolvi/Wtyczki/Lumbra.zpl");
    const QStringList lines = text.split("\r\n");
    // Splitting on CRLF gives five parts with an empty last part, so there are four lines and each
    // one ends in CRLF.
    ASSERT_EQ(lines.size(), 5);
    EXPECT_TRUE(lines[4].isEmpty());
    EXPECT_EQ(lines[2], "wersja: 1.0");
    EXPECT_EQ(lines[3], "Plik: /opt/Zolvi/Wtyczki/Lumbra.zpl");
    // Every newline is part of a CRLF pair; none stands alone.
    EXPECT_EQ(text.count('\n'), text.count("\r\n"));
}

class PictureReading : public ::testing::Test
{
protected:
    // The application object is set up before any picture is read.
    void SetUp() override { testing_dialogs::app(); }
    QString file(const QString &name) const { return dir.filePath(name); }
    QTemporaryDir dir;
};

TEST_F(PictureReading, SizesOfGeneratedPictures)
{
    writeJpeg(file("rgb.jpg"), 7, 5, QColor(200, 30, 40));
    writeJpeg(file("szary.JPEG"), 3, 9, QColor(128, 128, 128), true);
    writeGif(file("dwa.gif"), 4, 3);
    QImage bmp(6, 2, QImage::Format_RGB32);
    bmp.fill(Qt::blue);
    ASSERT_TRUE(bmp.save(file("b.bmp"), "BMP"));
    ASSERT_TRUE(bmp.save(file("b.png"), "PNG"));
    // These PNG files have no extension or an unknown one, so no reader is chosen by name and
    // their content decides.
    ASSERT_TRUE(bmp.save(file("png-bez-rozszerzenia"), "PNG"));
    ASSERT_TRUE(bmp.save(file("png.dat"), "PNG"));
    ASSERT_TRUE(bmp.save(file("b.webp"), "WEBP"));
    writeBytes(file("kolo.svg"), "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='8'>"
                                 "<rect width='10' height='8' fill='#00ff00'/></svg>");

    const struct { const char *name; QSize size; QPoint at; QColor colour; } cases[] = {
        {"rgb.jpg", {7, 5}, {3, 2}, QColor(200, 30, 40)},
        {"szary.JPEG", {3, 9}, {1, 4}, QColor(128, 128, 128)},
        {"dwa.gif", {4, 3}, {0, 2}, Qt::black},
        {"dwa.gif", {4, 3}, {3, 0}, Qt::white},
        {"b.bmp", {6, 2}, {5, 1}, Qt::blue},
        {"b.png", {6, 2}, {5, 1}, Qt::blue},
        {"png-bez-rozszerzenia", {6, 2}, {0, 0}, Qt::blue}, // the content decides
        {"png.dat", {6, 2}, {0, 0}, Qt::blue},
        {"b.webp", {6, 2}, {5, 1}, Qt::blue},
        {"kolo.svg", {10, 8}, {5, 4}, Qt::green},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QImage image;
        // The error starts as a non-empty value, so the check below shows that a successful read
        // clears it.
        QString error = "stale";
        ASSERT_TRUE(LoadPicture(file(c.name), image, &error));
        EXPECT_TRUE(error.isEmpty());
        EXPECT_EQ(image.size(), c.size);
        const QColor got = image.pixelColor(c.at);
        // A tolerance of 6 per channel allows for the lossy JPEG encoding.
        EXPECT_NEAR(got.red(), c.colour.red(), 6);
        EXPECT_NEAR(got.green(), c.colour.green(), 6);
        EXPECT_NEAR(got.blue(), c.colour.blue(), 6);
    }
}

// A file of a readable format that does not decode gives no reason (the chooser says it may be
// damaged); a file in no readable format is said to be unreadable.
TEST_F(PictureReading, UnreadableFilesFailAndLeaveThePicture)
{
    // These are JPEG bytes under a .gif name. The extension picks the GIF reader, which fails, so
    // unlike png.dat this file is not read by its content.
    writeJpeg(file("jpeg-inside.gif"), 5, 5, Qt::red);
    writeBytes(file("uszkodzony.jpg"), QByteArray("\xff\xd8\xff\xe0 to nie jest obrazek", 24));
    writeBytes(file("pusty.jpg"), QByteArray());
    writeBytes(file("uszkodzony.gif"), "GIF89a\x04");
    writeBytes(file("uszkodzony.png"), "\x89PNG\r\n\x1a\n");
    writeBytes(file("rysunek.wmf"), QByteArray("\xd7\xcd\xc6\x9a", 4));
    writeBytes(file("rysunek.emf"), QByteArray("\x01\0\0\0", 4));
    writeBytes(file("notatki.txt"), "Ala ma kota");

    const QString unreadable = "Nie mogę odczytać pliku \"%1\": nie jest to grafika w żadnym z obsługiwanych formatów.";
    const struct { const char *name; QString error; } cases[] = {
        {"jpeg-inside.gif", ""}, {"uszkodzony.jpg", ""}, {"pusty.jpg", ""}, {"uszkodzony.gif", ""},
        {"uszkodzony.png", ""},  {"rysunek.wmf", unreadable}, {"rysunek.emf", unreadable},
        {"notatki.txt", unreadable},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The 1x1 image shows that a failed read leaves the caller's picture untouched.
        QImage image(1, 1, QImage::Format_RGB32);
        QString error;
        EXPECT_FALSE(LoadPicture(file(c.name), image, &error));
        EXPECT_EQ(image.size(), QSize(1, 1));
        // A failure in a readable format gives an empty error. Any other failure gives the message
        // with the file's path.
        EXPECT_EQ(error, c.error.isEmpty() ? QString() : c.error.arg(file(c.name)));
    }
    QImage image(1, 1, QImage::Format_RGB32);
    // Called without an error argument, a missing file still fails and leaves the picture as it
    // was.
    EXPECT_FALSE(LoadPicture(file("brak.jpg"), image));
    EXPECT_EQ(image.size(), QSize(1, 1));
}

// Pictures too large to decode, and files that are not regular, are refused with the reason before
// anything is decoded (a 20000 x 20000 picture would take 1.6 GB).
TEST_F(PictureReading, OversizedPicturesAndNonRegularFilesAreRefused)
{
    // Returns a copy with the bytes at the given offset overwritten.
    const auto patched = [](QByteArray bytes, qsizetype at, const QByteArray &value) {
        bytes.replace(at, value.size(), value);
        return bytes;
    };
    const QString small = file("small.jpg");
    writeJpeg(small, 8, 8, Qt::red);
    QFile jpeg(small);
    ASSERT_TRUE(jpeg.open(QIODevice::ReadOnly));
    const QByteArray jpegBytes = jpeg.readAll();
    // The bytes are searched for the baseline start-of-frame marker. In that segment the marker, a
    // two-byte length and one precision byte come first, so height and width start five bytes
    // after the marker.
    const qsizetype sof = jpegBytes.indexOf("\xff\xc0");
    ASSERT_GT(sof, 0);
    writeBytes(file("duzy.jpg"), patched(jpegBytes, sof + 5, QByteArray("\x4e\x20\x4e\x20", 4)));
    QImage bmp(4, 4, QImage::Format_RGB32);
    bmp.fill(Qt::blue);
    ASSERT_TRUE(bmp.save(file("b.bmp"), "BMP"));
    QFile bmpFile(file("b.bmp"));
    ASSERT_TRUE(bmpFile.open(QIODevice::ReadOnly));
    // Offset 18 is where a BMP's info header holds the width, followed by the height.
    writeBytes(file("duzy.bmp"), patched(bmpFile.readAll(), 18, QByteArray("\x20\x4e\0\0\x20\x4e\0\0", 8)));
    // The FIFOs carry picture extensions, so their names alone would pick a reader. Opening a FIFO
    // for reading with no writer waits, so it has to be refused before that happens.
    for (const char *fifo : {"kolejka.jpg", "kolejka.gif"})
        ASSERT_EQ(::mkfifo(QFile::encodeName(file(fifo)).constData(), 0600), 0);

    const struct
    {
        const char *name;
        const char *reason;
    } cases[] = {
        {"duzy.jpg", "Obrazek %1 jest za duży (20000 x 20000 punktów); największy dozwolony ma 64 mln punktów."},
        {"duzy.bmp", nullptr}, // Qt's reader refuses it on its own: no reason of ours
        {"kolejka.jpg", "\"%1\" nie jest zwykłym plikiem: nie można go otworzyć."},
        {"kolejka.gif", "\"%1\" nie jest zwykłym plikiem: nie można go otworzyć."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QImage image(1, 1, QImage::Format_RGB32);
        QString error;
        EXPECT_FALSE(LoadPicture(file(c.name), image, &error));
        EXPECT_EQ(image.size(), QSize(1, 1));
        // A null reason skips the message check for the BMP that Qt's reader refuses by itself.
        if (c.reason) {
            EXPECT_EQ(error, QString::fromUtf8(c.reason).arg(file(c.name)));
        }
    }
    QImage image;
    QString error = "stale";
    // The unpatched original still loads and clears the error.
    EXPECT_TRUE(LoadPicture(small, image, &error));
    EXPECT_TRUE(error.isEmpty());
}
