#pragma once
// A document file's bytes, piece by piece, in the editing control's form: UTF-8 with LF breaks. The
// encoding is the one DetectEncoding gives for the whole file; it is settled while the pieces come in.
#include "app/documents/TextEncoding.h"
#include "app/program/CodePage.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>

#include <array>

namespace zolvi {

class TextDecoder
{
public:
    // detect: the encoding is worked out from the bytes (a document); otherwise they are windows-1250.
    // html: the page rules apply; convertLetters: pages may hold ISO-8859-2 letters (the letter conversion).
    TextDecoder(bool detect, bool html, bool convertLetters);

    // The next piece of the file in the control's form, in `room` or in the piece itself. The first piece
    // holds at least PageCharsetScan bytes unless it is the whole file. False when text already given out
    // as UTF-8 turns out to be windows-1250: the file is to be given again from its start (and the text
    // given so far dropped); the decoder keeps what it has learnt.
    bool decode(QByteArrayView piece, QByteArray &room, QByteArrayView &text);
    // After the last piece; false as for decode.
    bool finish();

    TextEncoding encoding() const;
    // The file's first line break ("\n" when it has none).
    QString lineBreak() const;
    // A document the file cannot be written back from as it was read: a NUL byte anywhere (no text), or
    // UTF-16 or UTF-32 that is not well-formed. Known after finish().
    bool notText() const;
    // A piece given so far held a NUL byte: the file is no text, whatever follows, and need not be read on.
    bool nulFound() const { return m_nul; }

private:
    enum class Mode { Unknown, Cp1250, Utf8SoFar, Wide };
    struct Sequence
    {
        char bytes[3];
        int size;
    };

    void useCp1250();
    bool startAgain();
    QByteArrayView convert(QByteArrayView piece, QByteArray &room);

    const bool m_detect;
    const bool m_html;
    const bool m_convertLetters;
    Mode m_mode = Mode::Unknown;
    bool m_notUtf8 = false;   // a former pass found bytes that are not UTF-8
    bool m_bom = false;
    DeclaredCharset m_declared = DeclaredCharset::None;
    Utf8Check m_check;
    std::array<Sequence, 128> m_high{};   // UTF-8 of the bytes 80..FF
    bool m_pendingCr = false;
    QString m_firstBreak;   // empty until the first break is known
    bool m_nul = false;
    // UTF-16 or UTF-32 after its byte-order mark: decoded piece by piece into UTF-8.
    Charset m_wide = Charset::Cp1250;
    QStringDecoder m_wideDecoder;
    QByteArray m_wideUtf8;
    QString m_heldHigh;   // a high surrogate the last piece ended in
    qint64 m_wideBytes = 0;
    qint64 m_wideUnits = 0;   // UTF-16 code units decoded
    bool m_wideExact = true;
};

} // namespace zolvi
