#pragma once
// The encoding a document keeps on disk. A file starting with the byte-order mark of UTF-16 or UTF-32 is
// read and written in that encoding, mark included. A file opens as UTF-8 when its bytes are valid UTF-8
// and either start with the UTF-8 byte-order mark or hold at least one non-ASCII sequence; everything else
// is windows-1250 (so every byte is kept). HTML pages may carry ISO-8859-2 letters on disk (the letter
// conversion), unless their <meta> declares another charset; a page declaring UTF-8 or windows-1250 is
// read and written in it.
#include "app/program/CodePage.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringConverter>
#include <QStringView>

#include <functional>

namespace zolvi {

enum class Charset { Cp1250, Utf8, Utf16LE, Utf16BE, Utf32LE, Utf32BE };

// Takes a file's bytes in pieces as they are encoded.
using ByteSink = std::function<void(QByteArrayView)>;

inline constexpr QByteArrayView Utf8Bom("\xEF\xBB\xBF");
// PageCharset reads no more than this many characters from the start of a page.
inline constexpr qsizetype PageCharsetScan = 64 * 1024;

// What a page's <meta> declares about its charset.
enum class DeclaredCharset { None, Iso88592, Cp1250, Utf8, Other };

struct TextEncoding
{
    Charset charset = Charset::Cp1250;
    bool bom = false;                                  // written with its byte-order mark (always for UTF-16, UTF-32)
    DeclaredCharset declared = DeclaredCharset::None;  // what the page declared when it was read

    bool operator==(const TextEncoding &) const = default;
};

DeclaredCharset PageCharset(QByteArrayView bytes);
DeclaredCharset PageCharset(QStringView text);

// True when the bytes are well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool IsValidUtf8(QByteArrayView bytes, bool *hasNonAscii = nullptr);

// The number of bytes of a sequence its lead byte starts (0: no lead byte of well-formed UTF-8).
int Utf8SequenceLength(unsigned char lead);
// The value bits of such a lead byte.
inline unsigned char Utf8LeadBits(int length) { return 0x7F >> length; }
// True when a sequence of `length` bytes may stand for cp: no overlong form, surrogate or value past U+10FFFF.
bool Utf8ValueFits(char32_t cp, int length);

// IsValidUtf8 over bytes that come piece by piece; a sequence may be split between two pieces.
class Utf8Check
{
public:
    // False once the bytes so far cannot be the start of well-formed UTF-8.
    bool add(QByteArrayView piece);
    // All the bytes given are well-formed UTF-8 (the last sequence is complete).
    bool valid() const { return m_valid && m_held == 0; }
    // Some byte so far was not ASCII.
    bool nonAscii() const { return m_nonAscii; }

private:
    bool m_valid = true;
    bool m_nonAscii = false;
    unsigned char m_sequence[4] = {};
    int m_held = 0;   // bytes of a sequence the last piece ended in
};

// The UTF-16 or UTF-32 encoding whose byte-order mark the bytes start with, with the mark's length.
struct WideMark
{
    Charset charset = Charset::Cp1250;   // Cp1250: no such mark
    qsizetype length = 0;
};
WideMark WideMarkOf(QByteArrayView bytes);
// True for the UTF-16 and UTF-32 encodings.
bool IsWide(Charset charset);
// Qt's name of such an encoding.
QStringConverter::Encoding WideEncoding(Charset charset);

// The encoding of a file's bytes; html: the page rules apply.
TextEncoding DetectEncoding(QByteArrayView bytes, bool html);
// The same from what was found in the bytes: a byte-order mark at the start, whether all of them are
// well-formed UTF-8 and hold a non-ASCII sequence, and what a page declares (PageCharset).
TextEncoding EncodingOf(bool bom, bool validUtf8, bool nonAscii, bool html, DeclaredCharset declared);
// The encoding to write a document in: the one it was read with, unless its page now declares another.
TextEncoding EncodingForText(const TextEncoding &read, QStringView text, bool html);
// True when the six ISO-8859-2 letters stand on disk: windows-1250 pages declaring ISO-8859-2 or
// nothing, with the letter conversion on.
bool ConvertsLetters(const TextEncoding &encoding, bool convertLetters);

// True when the file is written as ISO-8859-2: a page declaring it, with the letter conversion on.
bool WritesIso88592(const TextEncoding &encoding, bool convertLetters);
// The byte table a windows-1250 text goes through on its way to the disk (nullptr: none); a byte it
// turns into "?" is a character the file cannot hold.
const ByteTable *DiskTable(const TextEncoding &encoding, bool convertLetters);
// The name of the code page the file is written in: "UTF-8", "windows-1250" or "ISO-8859-2".
QString DiskCharsetName(const TextEncoding &encoding, bool convertLetters);

// The number of bytes of a byte-order mark the decoder skips.
qsizetype BomLength(QByteArrayView bytes, const TextEncoding &encoding);

// Text to bytes in the encoding; a character windows-1250 cannot hold becomes "?" and sets *lossy.
QByteArray EncodeText(QStringView text, const TextEncoding &encoding, bool convertLetters, bool *lossy = nullptr);

} // namespace zolvi
