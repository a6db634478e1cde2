/*
 * Converts characters to script codes and back through the windows-1250 tables, and orders texts
 * by those codes.
 */
#include "script/CharCode.h"
#include "platform/text/Cp1250.h"

namespace zolvi {

qint64 charCode(QChar ch) { return Cp1250::orderCode(ch.unicode()); }

bool codeChar(qint64 code, QChar &ch)
{
    if (code < 0)
        return false;
    if (code < 256) {
        ch = QChar(Cp1250::toUnicode(static_cast<unsigned char>(code)));
        return true;
    }
    // Latin-1 characters without a byte return from their offset range; other codes up to 0xFFFF
    // are the UTF-16 unit itself.
    if (code >= kNoByteLatin1 + 0x80 && code < kNoByteLatin1 + 0x100) {
        ch = QChar(char16_t(code - kNoByteLatin1));
        return true;
    }
    if (code > 0xFFFF)
        return false;
    ch = QChar(char16_t(code));
    return true;
}

int compareByCode(const QString &a, const QString &b) { return Cp1250::compare(a, b); }

} // namespace zolvi
