#pragma once
// Small picture files written by the tests: JPEG through libjpeg, GIF by hand (Qt writes none).
#include <QByteArray>
#include <QColor>
#include <QString>

namespace testing_pictures {

void writeBytes(const QString &path, const QByteArray &bytes);
// A w x h JPEG of one colour; gray: one channel.
void writeJpeg(const QString &path, int w, int h, QColor colour, bool gray = false);
// A w x h GIF, left half black, right half white.
void writeGif(const QString &path, int w, int h);

} // namespace testing_pictures
