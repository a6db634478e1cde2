#pragma once
// The windows-1250 code page: a 256-entry table, bijective over all byte values.
#include <QByteArray>
#include <QString>
#include <QStringView>

namespace zolvi {

class Cp1250
{
public:
    // Bytes to text; every byte maps to exactly one character (81 83 88 90 98 to U+0081 ...).
    static QString decode(const QByteArray &bytes);
    static QString decode(const char *data, qsizetype size);
    // Text to bytes; a character without a code becomes "?" and sets *lossy.
    static QByteArray encode(QStringView text, bool *lossy = nullptr);
    // True when encode() would keep every character.
    static bool canEncode(QStringView text);

    static char16_t toUnicode(unsigned char byte);
    // The byte of a character, or -1 when windows-1250 has none.
    static int fromUnicode(char16_t ch);

    // A character's place in the code page's order: its byte; one without a byte comes after every byte
    // (its Unicode code; U+0080..U+00FF without a byte at kNoByteLatin1 + the code).
    static constexpr qint64 kNoByteLatin1 = 0x10000;
    static qint64 orderCode(char16_t ch);
    // Texts in that order (-1, 0, 1); without regard to case, letters compare as their lower case.
    static int compare(QStringView a, QStringView b, Qt::CaseSensitivity cs = Qt::CaseSensitive);
};

} // namespace zolvi
