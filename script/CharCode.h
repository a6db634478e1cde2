#pragma once
// Characters as scripts see them: the windows-1250 byte value, or a value above 255 for a character the
// code page cannot hold (its Unicode code; U+0080..U+00FF without a byte get 65536 + the code).
#include "platform/text/Cp1250.h"
#include <QChar>
#include <QString>

namespace zolvi {

constexpr qint64 kNoByteLatin1 = Cp1250::kNoByteLatin1;

qint64 charCode(QChar ch);
// The character of a code; false for a value no character has.
bool codeChar(qint64 code, QChar &ch);
// Texts ordered by the characters' codes (-1, 0, 1).
int compareByCode(const QString &a, const QString &b);

} // namespace zolvi
