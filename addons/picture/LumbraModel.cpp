/*
 * Reads pictures for the chooser within a byte bound and a pixel bound, and builds its filter
 * strings and display texts. LoadPicture reads the whole file through readFile. It picks a format
 * by extension, or by content when the extension is not a picture format. JPEG goes through
 * decodeJpeg on libjpeg, and any other format goes through QImageReader. In both cases the pixel
 * size is checked before points are decoded. The remaining functions turn filters into caption and
 * mask pairs, match names against masks, and format paths, sizes, tile positions and the
 * information text.
 */
#include "addons/picture/LumbraModel.h"
#include "platform/files/BoundedFile.h"
#include "platform/files/PathLayer.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>

#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>

namespace zolvi::lumbra {

// Parts are taken in caption and mask pairs, and an odd trailing part is dropped. Example:
// PictureFilter() splits into 10 parts, giving 5 entries from "Grafika" to "Wszystkie pliki".
QList<FilterEntry> ParseFilter(const QString &filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QList<FilterEntry> entries;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        entries.append({parts[i], parts[i + 1]});
    return entries;
}

QStringList MaskPatterns(const QString &mask)
{
    QStringList patterns;
    // SkipEmptyParts drops "" between semicolons, and the trimmed check drops parts made only of
    // blanks: "*.jpg; ;*.gif;" gives "*.jpg" and "*.gif".
    for (const QString &part : mask.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (!part.trimmed().isEmpty())
            patterns << part.trimmed();
    return patterns;
}

bool MatchesMask(const QString &fileName, const QString &mask)
{
    // An empty or all-blank mask yields no patterns, so no name matches.
    const QStringList patterns = MaskPatterns(mask);
    for (const QString &pattern : patterns)
        if (zolvi::matchesMask(fileName, pattern))
            return true;
    return false;
}

QStringList ReadableExtensions()
{
    // jpeg and jpg are always listed, because JPEG is decoded by libjpeg here and does not depend
    // on Qt's plug-ins.
    QStringList extensions{QStringLiteral("jpeg"), QStringLiteral("jpg")};
    for (const QByteArray &format : QImageReader::supportedImageFormats())
        extensions << QString::fromLatin1(format).toLower();
    // Sorting gives DefaultMask a fixed order; removeDuplicates drops the second "jpeg" or "jpg"
    // when Qt also reports them.
    extensions.sort();
    extensions.removeDuplicates();
    return extensions;
}

QString DefaultMask()
{
    QString mask;
    for (const QString &extension : ReadableExtensions())
        mask += QStringLiteral("*.") + extension + QLatin1Char(';');
    return mask;
}

QString PictureFilter()
{
    return QStringLiteral("Grafika|") + DefaultMask() +
           QStringLiteral("|JPG|*.jpg;|GIF|*.gif;|BMP|*.bmp;|Wszystkie pliki|*.*;");
}

QString UnreadablePictureText(const QString &path)
{
    return QStringLiteral("Nie mogę odczytać pliku \"%1\": nie jest to grafika w żadnym z obsługiwanych formatów.")
        .arg(path);
}

QByteArray ReaderForFile(const QString &path)
{
    // The suffix is lower-cased, so "A.PNG" is read as "png" when Qt supports it.
    const QString ext = QFileInfo(path).suffix().toLower();
    if (ext == QLatin1String("jpg") || ext == QLatin1String("jpeg"))
        return QByteArrayLiteral("jpeg");
    // No suffix, or one that names no readable format, returns empty so that LoadPicture asks the
    // content instead.
    if (ext.isEmpty() || !ReadableExtensions().contains(ext))
        return {};
    return ext.toLatin1();
}

namespace {

struct JpegError
{
    // mgr must stay the first member: libjpeg receives &mgr, and jpegFail casts that pointer back
    // to the whole JpegError.
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
};

void jpegFail(j_common_ptr info)
{
    // Returns to the setjmp in decodeJpeg instead of letting libjpeg end the process.
    std::longjmp(reinterpret_cast<JpegError *>(info->err)->jump, 1);
}

// Silences libjpeg's warning and trace messages.
void jpegQuiet(j_common_ptr, int) {}

bool tooManyPixels(qint64 width, qint64 height)
{
    // The product is taken in qint64, so 70000 × 70000 = 4.9e9 does not overflow.
    return width * height > MaxPicturePixels;
}

QString tooManyPixelsText(const QString &path, qint64 width, qint64 height)
{
    return QStringLiteral("Obrazek %1 jest za duży (%2 x %3 punktów); największy dozwolony ma %4 mln punktów.")
        .arg(path)
        .arg(width)
        .arg(height)
        .arg(MaxPicturePixels / 1000000);
}

// Decodes into `out`; false on any error. A picture above the bound is refused before its points
// are decoded, with its size in `refused`. Kept free of objects with destructors across setjmp.
bool decodeJpeg(const QByteArray &bytes, QImage *out, QSize *refused)
{
    jpeg_decompress_struct info;
    JpegError error;
    info.err = jpeg_std_error(&error.mgr);
    error.mgr.error_exit = jpegFail;
    error.mgr.emit_message = jpegQuiet;
    // setjmp returns 0 on the first pass. It returns nonzero only after a libjpeg error jumped
    // back, and then the decoder is destroyed and decoding fails.
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char *>(bytes.constData()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    // The bound is checked after the header and before jpeg_start_decompress, so no pixel memory
    // is allocated for a refused picture.
    if (tooManyPixels(info.image_width, info.image_height)) {
        *refused = QSize(int(info.image_width), int(info.image_height));
        jpeg_destroy_decompress(&info);
        return false;
    }
    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    const bool gray = info.jpeg_color_space == JCS_GRAYSCALE;
    // CMYK and YCCK come out as 4 channels, grayscale as 1, and every other space as 3-channel
    // RGB, which are the three cases the loop handles.
    info.out_color_space = cmyk ? JCS_CMYK : gray ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_start_decompress(&info);
    *out = QImage(int(info.output_width), int(info.output_height), QImage::Format_RGB32);
    // A null image means the allocation failed.
    if (out->isNull()) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    const int channels = info.output_components;
    JSAMPARRAY row = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                               info.output_width * channels, 1);
    while (info.output_scanline < info.output_height) {
        // y is taken before reading, because jpeg_read_scanlines advances output_scanline.
        const int y = int(info.output_scanline);
        jpeg_read_scanlines(&info, row, 1);
        auto *line = reinterpret_cast<QRgb *>(out->scanLine(y));
        const JSAMPLE *p = row[0];
        for (unsigned x = 0; x < info.output_width; ++x, p += channels) {
            if (channels == 1) {
                line[x] = qRgb(p[0], p[0], p[0]);
            } else if (channels == 4) { // Adobe CMYK is stored inverted
                // Each channel is scaled by the fourth sample: p = 200 with p[3] = 255 gives 200,
                // and with p[3] = 0 gives 0.
                line[x] = qRgb(p[0] * p[3] / 255, p[1] * p[3] / 255, p[2] * p[3] / 255);
            } else {
                line[x] = qRgb(p[0], p[1], p[2]);
            }
        }
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

} // namespace

namespace {

bool readFile(const QString &path, QByteArray &bytes, QString *error)
{
    QString refusal;
    // Files above MaxPictureBytes are refused by readBoundedFile; its message reaches the caller
    // only when error is given.
    if (readBoundedFile(nativePath(path), MaxPictureBytes, path, bytes, &refusal))
        return true;
    if (error)
        *error = refusal;
    return false;
}

bool readJpegBytes(const QString &path, const QByteArray &bytes, QImage &image, QString *error)
{
    // Empty content fails without a message.
    if (bytes.isEmpty())
        return false;
    QImage decoded;
    QSize refused;
    if (!decodeJpeg(bytes, &decoded, &refused)) {
        // refused stays an invalid QSize except after a pixel-bound refusal, so other decoding
        // errors leave error unset.
        if (error && refused.isValid())
            *error = tooManyPixelsText(path, refused.width(), refused.height());
        return false;
    }
    // image is assigned only on success; on failure the caller's image is unchanged.
    image = decoded;
    return true;
}

} // namespace

bool ReadJpeg(const QString &path, QImage &image, QString *error)
{
    QByteArray bytes;
    // Unlike LoadPicture, error is not cleared first.
    return readFile(path, bytes, error) && readJpegBytes(path, bytes, image, error);
}

bool LoadPicture(const QString &path, QImage &image, QString *error)
{
    // Cleared so that a failure without its own message cannot leave an earlier one behind.
    if (error)
        error->clear();
    QByteArray bytes;
    if (!readFile(path, bytes, error))
        return false;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QByteArray reader = ReaderForFile(path);
    if (reader.isEmpty()) // an extension of no picture format ("Wszystkie pliki"): the content decides
        reader = QImageReader::imageFormat(&buffer);
    // Rewinds after imageFormat may have read from the buffer, so the reader starts at byte 0.
    buffer.seek(0);
    if (reader.isEmpty()) {
        if (error)
            *error = UnreadablePictureText(path);
        return false;
    }
    if (reader == "jpeg")
        return readJpegBytes(path, bytes, image, error);
    QImageReader in(&buffer, reader);
    // Forces the format chosen above even when the content suggests another.
    in.setDecideFormatFromContent(false);
    // The limit is in megabytes: MaxPicturePixels at 4 bytes per 32-bit pixel, divided by 1024 ×
    // 1024 and truncated.
    in.setAllocationLimit(int(MaxPicturePixels * 4 / (1024 * 1024)));
    // size() reads only the header. When it gives no valid size, the check is skipped and the
    // allocation limit remains the bound.
    const QSize size = in.size();
    if (size.isValid() && tooManyPixels(size.width(), size.height())) {
        if (error)
            *error = tooManyPixelsText(path, size.width(), size.height());
        return false;
    }
    QImage read;
    // A decoding failure returns false without a message.
    if (!in.read(&read))
        return false;
    image = read;
    return true;
}

QString PathInFolder(const QString &folder, const QString &name)
{
    // "C:/pics/" or an empty folder are joined as they are; "C:/pics" with "a.jpg" gives
    // "C:/pics/a.jpg".
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\')))
        return folder + name;
    return folder + QLatin1Char('/') + name;
}

QString FormCaption(const QString &chosenPath)
{
    return CaptionPrefix + chosenPath;
}

QString SizeColumnText(qint64 bytes)
{
    // Rounds up to whole kilobytes: 0 gives 0 KB, 1024 gives 1 KB and 1025 gives 2 KB.
    const qint64 kilobytes = (bytes + 1023) / 1024;
    return QString::number(kilobytes) + QStringLiteral(" KB");
}

QString InfoLine(const QSize &picture, qint64 bytes)
{
    // Example: 640 × 480 and 2048 bytes give "Szer: 640 Wys: 480 Rozmiar: 2 KB".
    return QStringLiteral("Szer: %1 Wys: %2 Rozmiar: %3")
        .arg(picture.width())
        .arg(picture.height())
        .arg(SizeColumnText(bytes));
}

QList<QPoint> TilePositions(const QSize &control, const QSize &picture, bool tiled)
{
    // Without tiling, or with an empty picture, the picture is drawn once at the origin.
    if (!tiled || picture.width() <= 0 || picture.height() <= 0)
        return {QPoint(0, 0)};
    QList<QPoint> points;
    // Example: a control of 100 × 50 with a picture of 40 × 30 gives x = 0, 40, 80 and y = 0, 30,
    // which makes six points. An empty control gives none.
    for (int y = 0; y < control.height(); y += picture.height())
        for (int x = 0; x < control.width(); x += picture.width())
            points << QPoint(x, y);
    return points;
}

QString InsertedText(const QString &chosenPath)
{
    // The path is inserted exactly as chosen.
    return chosenPath;
}

QString InfoText(const QString &modulePath)
{
    // Lines are separated by CR LF, and the text ends with CR LF after the module path.
    const QString crlf = QStringLiteral("\r\n");
    return QStringLiteral("Autor: zespół Zolvi") + crlf + QStringLiteral("Strona: brak") + crlf +
           QStringLiteral("wersja: 1.0") + crlf + QStringLiteral("Plik: ") + modulePath + crlf;
}

} // namespace zolvi::lumbra
