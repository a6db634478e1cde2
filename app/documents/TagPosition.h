#pragma once
// Whether a text position lies inside a tag, found by a backward scan for the nearest angle bracket
// (no notion of quotes, comments or scripts).
#include <QString>

namespace zolvi {

// The text as the test reads it: only the stretch from the nearest bracket before the position to the
// end of the tag name, so a text held elsewhere (an editor's buffer) is never copied whole.
class TagText
{
public:
    virtual ~TagText() = default;
    virtual qsizetype size() const = 0;
    // 0-based index of the last "<" or ">" among the first `count` characters (-1: none) and which it is.
    virtual qsizetype lastBracket(qsizetype count, QChar &bracket) const = 0;
    // The characters from 0-based index `from` up to a blank, ">", CR or the text's end.
    virtual QString nameFrom(qsizetype from) const = 0;
};

// Pos: 1-based index of the last character before the caret (line breaks count as CR LF).
// InTag: the nearest bracket at or before Pos is "<"; TagStart: the index just after that bracket,
// 0 when there is none; TagName: the tag's name as written (up to a blank, ">", CR or the text's end).
void CheckInTag(int Pos, const TagText &Text, bool &InTag, int &TagStart, QString &TagName);
void CheckInTag(int Pos, const QString &Text, bool &InTag, int &TagStart, QString &TagName);

} // namespace zolvi
