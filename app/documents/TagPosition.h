#pragma once
// Whether a text position lies inside a tag, found by a backward scan for the nearest angle bracket
// (no notion of quotes, comments or scripts).
#include <QString>

namespace zolvi {

// Pos: 1-based index of the last character before the caret (line breaks count as CR LF).
// InTag: the nearest bracket at or before Pos is "<"; TagStart: the index just after that bracket,
// 0 when there is none; TagName: the tag's name as written (up to a blank, ">", CR or the text's end).
void CheckInTag(int Pos, const QString &Text, bool &InTag, int &TagStart, QString &TagName);

} // namespace zolvi
