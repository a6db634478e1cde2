#include "app/documents/TagPosition.h"

#include <algorithm>

namespace zolvi {

void CheckInTag(int Pos, const QString &Text, bool &InTag, int &TagStart, QString &TagName)
{
    TagName.clear();
    InTag = false;
    TagStart = 0;
    for (int i = std::min<qsizetype>(Pos, Text.size()); i >= 1; --i) {
        const QChar c = Text.at(i - 1);
        if (c == QLatin1Char('<') || c == QLatin1Char('>')) {
            InTag = c == QLatin1Char('<');
            TagStart = i + 1;
            break;
        }
    }
    if (!InTag)
        return;
    for (int i = TagStart; i <= Text.size(); ++i) {
        const QChar c = Text.at(i - 1);
        if (c == QLatin1Char(' ') || c == QLatin1Char('>') || c == QLatin1Char('\r'))
            break;
        TagName.append(c);
    }
}

} // namespace zolvi
