#include "script/CharCode.h"
#include "platform/text/Cp1250.h"

namespace zolvi {

qint64 charCode(QChar ch)
{
    const char16_t u = ch.unicode();
    if (u < 0x80)
        return u;
    const int b = Cp1250::fromUnicode(u);
    if (b >= 0)
        return b;
    return u < 0x100 ? kNoByteLatin1 + u : qint64(u);
}

bool codeChar(qint64 code, QChar &ch)
{
    if (code < 0)
        return false;
    if (code < 256) {
        ch = QChar(Cp1250::toUnicode(static_cast<unsigned char>(code)));
        return true;
    }
    if (code >= kNoByteLatin1 + 0x80 && code < kNoByteLatin1 + 0x100) {
        ch = QChar(char16_t(code - kNoByteLatin1));
        return true;
    }
    if (code > 0xFFFF)
        return false;
    ch = QChar(char16_t(code));
    return true;
}

int compareByCode(const QString &a, const QString &b)
{
    const qsizetype n = std::min(a.size(), b.size());
    const QChar *x = a.constData(), *y = b.constData();
    for (qsizetype i = 0; i < n; ++i) {
        if (x[i] == y[i])
            continue;
        const qint64 cx = charCode(x[i]), cy = charCode(y[i]);
        if (cx != cy)
            return cx < cy ? -1 : 1;
    }
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

} // namespace zolvi
