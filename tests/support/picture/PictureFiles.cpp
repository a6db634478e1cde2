/*
 * Writes small picture files for the tests. JPEGs go through libjpeg with one solid colour on
 * every row. GIFs are written byte by byte, and the LZW data never grows its code table.
 */
#include "support/picture/PictureFiles.h"

#include <QFile>
#include <cstdio>
#include <gtest/gtest.h>
#include <jpeglib.h>
#include <vector>

namespace testing_pictures {

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
}

void writeJpeg(const QString &path, int w, int h, QColor colour, bool gray)
{
    FILE *out = std::fopen(QFile::encodeName(path).constData(), "wb");
    // ASSERT_TRUE returns from this void function when the file cannot be opened, before libjpeg
    // is set up.
    ASSERT_TRUE(out);
    jpeg_compress_struct info;
    jpeg_error_mgr err;
    info.err = jpeg_std_error(&err);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, out);
    info.image_width = JDIMENSION(w);
    info.image_height = JDIMENSION(h);
    info.input_components = gray ? 1 : 3;
    info.in_color_space = gray ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    // Each row has the same pixels, so one row is built once and written for every scanline.
    std::vector<JSAMPLE> row(size_t(w) * info.input_components);
    for (int x = 0; x < w; ++x) {
        if (gray) {
            // In gray mode the colour is reduced with qGray into one sample per pixel.
            row[x] = JSAMPLE(qGray(colour.rgb()));
        } else {
            row[3 * x] = JSAMPLE(colour.red());
            row[3 * x + 1] = JSAMPLE(colour.green());
            row[3 * x + 2] = JSAMPLE(colour.blue());
        }
    }
    JSAMPROW rows[1] = {row.data()};
    while (info.next_scanline < info.image_height)
        jpeg_write_scanlines(&info, rows, 1);
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::fclose(out);
}

void writeGif(const QString &path, int w, int h)
{
    QByteArray gif("GIF89a");
    // GIF stores 16-bit numbers low byte first: 300 is written as 0x2C then 0x01.
    auto word = [&gif](int v) { gif.append(char(v & 0xff)).append(char((v >> 8) & 0xff)); };
    word(w);
    word(h);
    gif.append(char(0x80)).append('\0').append('\0');         // two-colour global table
    gif.append(QByteArray::fromHex("000000ffffff"));
    gif.append(',');
    word(0);
    word(0);
    word(w);
    word(h);
    gif.append('\0');
    gif.append(char(2));                                       // minimum code size
    // Every pixel after a clear code, so the codes stay 3 bits wide.
    QByteArray data;
    quint32 bits = 0;
    int count = 0;
    // Codes are packed from the low bits up and whole bytes are emitted. For example, 4 then 0
    // then 4 fill 9 bits, so the byte 0x04 is written and the leftover bit 1 stays with count 1.
    auto code = [&](int c) {
        bits |= quint32(c) << count;
        count += 3;
        while (count >= 8) {
            data.append(char(bits & 0xff));
            bits >>= 8;
            count -= 8;
        }
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Clear code 4 goes before each pixel, so the decoder's table resets every time and
            // the codes stay 3 bits wide; pixel 0 is the first table colour and 1 is the second.
            code(4);
            code(x < w / 2 ? 0 : 1);
        }
    // End code 5 follows, and any leftover bits are flushed into a last byte.
    code(5);
    if (count > 0)
        data.append(char(bits & 0xff));
    // Image data goes out in sub-blocks of at most 255 bytes, each led by its length; a
    // zero-length block ends the data and ';' ends the file.
    for (qsizetype at = 0; at < data.size(); at += 255) {
        const QByteArray block = data.mid(at, 255);
        gif.append(char(block.size())).append(block);
    }
    gif.append('\0').append(';');
    writeBytes(path, gif);
}

} // namespace testing_pictures
