#include "app/documents/TagPosition.h"

#include <algorithm>

namespace zolvi {

namespace {

bool endsTagName(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('>') || c == QLatin1Char('\r');
}

class StringTagText : public TagText
{
public:
    explicit StringTagText(const QString &text) : m_text(text) {}
    qsizetype size() const override { return m_text.size(); }
    qsizetype lastBracket(qsizetype count, QChar &bracket) const override
    {
        for (qsizetype i = count - 1; i >= 0; --i) {
            const QChar c = m_text.at(i);
            if (c == QLatin1Char('<') || c == QLatin1Char('>')) {
                bracket = c;
                return i;
            }
        }
        return -1;
    }
    QString nameFrom(qsizetype from) const override
    {
        qsizetype end = from;
        while (end < m_text.size() && !endsTagName(m_text.at(end)))
            ++end;
        return m_text.mid(from, end - from);
    }

private:
    const QString &m_text;
};

} // namespace

// The backward scan stops at the nearest bracket and the name ends at its first terminator, so the
// characters before that bracket and after the name never change the answer: reading only that
// stretch gives the same result as reading the whole text.
void CheckInTag(int Pos, const TagText &Text, bool &InTag, int &TagStart, QString &TagName)
{
    TagName.clear();
    InTag = false;
    TagStart = 0;
    const qsizetype count = std::min<qsizetype>(Pos, Text.size());
    if (count < 1)
        return;
    QChar bracket;
    const qsizetype at = Text.lastBracket(count, bracket);
    if (at < 0)
        return;
    InTag = bracket == QLatin1Char('<');
    TagStart = int(at + 2);   // 1-based index just after the bracket
    if (InTag)
        TagName = Text.nameFrom(at + 1);
}

void CheckInTag(int Pos, const QString &Text, bool &InTag, int &TagStart, QString &TagName)
{
    CheckInTag(Pos, StringTagText(Text), InTag, TagStart, TagName);
}

} // namespace zolvi
