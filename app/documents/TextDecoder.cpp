#include "app/documents/TextDecoder.h"

#include "app/documents/AsciiRun.h"
#include "platform/text/Cp1250.h"

#include <cstdint>
#include <cstring>

namespace zolvi {

TextDecoder::TextDecoder(bool detect, bool html, bool convertLetters)
    : m_detect(detect), m_html(html), m_convertLetters(convertLetters)
{
}

TextEncoding TextDecoder::encoding() const
{
    if (m_mode == Mode::Wide)
        return TextEncoding{m_wide, true, DeclaredCharset::None};
    return EncodingOf(m_bom, m_mode == Mode::Utf8SoFar && m_check.valid(), m_check.nonAscii(), m_html, m_declared);
}

QString TextDecoder::lineBreak() const
{
    if (!m_firstBreak.isEmpty())
        return m_firstBreak;
    return m_pendingCr ? QStringLiteral("\r") : QStringLiteral("\n");
}

void TextDecoder::useCp1250()
{
    m_mode = Mode::Cp1250;
    const ByteTable *table = m_detect && ConvertsLetters(encoding(), m_convertLetters) ? &Iso2WinTable() : nullptr;
    for (int b = 0x80; b < 0x100; ++b) {
        const char16_t u = Cp1250::toUnicode(table ? (*table)[b] : std::uint8_t(b));
        Sequence &s = m_high[b - 0x80];
        if (u < 0x80) {
            s = {{char(u)}, 1};
        } else if (u < 0x800) {
            s = {{char(0xC0 | (u >> 6)), char(0x80 | (u & 0x3F))}, 2};
        } else {
            s = {{char(0xE0 | (u >> 12)), char(0x80 | ((u >> 6) & 0x3F)), char(0x80 | (u & 0x3F))}, 3};
        }
    }
}

bool TextDecoder::startAgain()
{
    m_notUtf8 = true;
    m_mode = Mode::Unknown;
    m_pendingCr = false;
    m_firstBreak.clear();
    return false;
}

bool TextDecoder::notText() const
{
    if (m_mode != Mode::Wide)
        return m_nul;
    const qint64 unit = m_wide == Charset::Utf16LE || m_wide == Charset::Utf16BE ? 2 : 4;
    // Bytes left over, a high surrogate at the end, or a UTF-16 code unit that gave no character of its own.
    return !m_wideExact || !m_heldHigh.isEmpty() || m_wideBytes % unit != 0
           || (unit == 2 && m_wideUnits * 2 != m_wideBytes);
}

bool TextDecoder::decode(QByteArrayView piece, QByteArray &room, QByteArrayView &text)
{
    if (m_mode == Mode::Unknown && m_detect) {
        if (const WideMark mark = WideMarkOf(piece); mark.length > 0) {
            m_mode = Mode::Wide;
            m_wide = mark.charset;
            // The mark is taken off here; a second one is text.
            m_wideDecoder = QStringDecoder(WideEncoding(mark.charset), QStringConverter::Flag::ConvertInitialBom);
            piece = piece.sliced(mark.length);
        }
    }
    if (m_detect && m_mode != Mode::Wide && !m_nul)
        m_nul = piece.contains('\0');
    if (m_mode == Mode::Wide) {
        QString decoded = m_heldHigh + m_wideDecoder.decode(piece);
        m_heldHigh.clear();
        // A pair's low surrogate may come with the next piece.
        if (!decoded.isEmpty() && decoded.back().isHighSurrogate()) {
            m_heldHigh = decoded.back();
            decoded.chop(1);
        }
        m_wideBytes += piece.size();
        m_wideUnits += decoded.size();
        m_wideExact = m_wideExact && !m_wideDecoder.hasError() && QStringView(decoded).isValidUtf16();
        m_wideUtf8 = decoded.toUtf8();
        text = convert(m_wideUtf8, room);
        return true;
    }
    if (m_mode == Mode::Unknown) {
        // A file whose bytes after the mark are not all UTF-8 is windows-1250 from its first byte on.
        m_bom = m_detect && !m_notUtf8 && piece.startsWith(Utf8Bom);
        m_declared = m_detect && m_html ? PageCharset(piece) : DeclaredCharset::None;
        if (m_bom) {
            m_mode = Mode::Utf8SoFar;
            piece = piece.sliced(Utf8Bom.size());
        } else if (!m_detect || m_notUtf8 || m_declared == DeclaredCharset::Cp1250) {
            useCp1250();
        } else {
            m_mode = Mode::Utf8SoFar;
        }
    }
    if (m_mode == Mode::Utf8SoFar) {
        // Until a byte shows otherwise the text is taken for UTF-8; ASCII reads the same either way.
        const bool gaveNonAscii = m_check.nonAscii();
        if (!m_check.add(piece)) {
            if (gaveNonAscii || m_bom)   // the mark is not given out again as windows-1250 text
                return startAgain();
            useCp1250();
        }
    }
    text = convert(piece, room);
    return true;
}

bool TextDecoder::finish()
{
    // A file ending inside a sequence is not UTF-8, and its lead byte was given out as such.
    if (m_mode == Mode::Utf8SoFar && !m_check.valid())
        return startAgain();
    return true;
}

QByteArrayView TextDecoder::convert(QByteArrayView piece, QByteArray &room)
{
    const auto *p = reinterpret_cast<const unsigned char *>(piece.data());
    const auto *const end = p + piece.size();
    const auto noteBreak = [this](const char *lineBreak) {
        if (m_firstBreak.isEmpty())
            m_firstBreak = QString::fromLatin1(lineBreak);
    };
    const auto noteLf = [&](const unsigned char *from, const unsigned char *to) {
        if (m_firstBreak.isEmpty() && std::memchr(from, '\n', size_t(to - from)))
            m_firstBreak = QStringLiteral("\n");
    };
    if (m_pendingCr && p != end) {
        m_pendingCr = false;
        noteBreak(*p == '\n' ? "\r\n" : "\r");
        if (*p == '\n')
            ++p;
    }
    const bool utf8 = m_mode != Mode::Cp1250;
    if (utf8 && !std::memchr(p, '\r', size_t(end - p))) {
        // UTF-8 with LF breaks is the control's form already.
        noteLf(p, end);
        return QByteArrayView(reinterpret_cast<const char *>(p), end - p);
    }
    room.resize((end - p) * (utf8 ? 1 : 3));   // a windows-1250 byte becomes at most three
    char *o = room.data();
    while (p != end) {
        const unsigned char *r = p;
        if (utf8) {
            const void *cr = std::memchr(p, '\r', size_t(end - p));
            r = cr ? static_cast<const unsigned char *>(cr) : end;
            std::memcpy(o, p, size_t(r - p));
        } else {
            r = p + CopyAsciiRun(p, end, '\r', o);
        }
        noteLf(p, r);
        o += r - p;
        p = r;
        if (p == end)
            break;
        const unsigned char b = *p++;
        if (b == '\r') {
            *o++ = '\n';
            if (p == end) {
                m_pendingCr = true;
                break;
            }
            noteBreak(*p == '\n' ? "\r\n" : "\r");
            if (*p == '\n')
                ++p;
            continue;
        }
        const Sequence &s = m_high[b - 0x80];
        std::memcpy(o, s.bytes, 3);
        o += s.size;
    }
    room.truncate(o - room.constData());
    return room;
}

} // namespace zolvi
