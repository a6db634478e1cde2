#pragma once
// Text routines of SysUtils and StrUtils beyond the interpreter's built-in ones: comparisons and quoting
// that know Polish letters, line breaks and wrapping, indexes into lists of texts.
#include <QString>

namespace zolvi {

class HostRegistry;

// Breaks `line` after one of `breakChars` so that lines stay within `maxCol` where they can; quoted
// parts are not broken, breaks already in the text are kept.
QString wrapText(const QString &line, const QString &breakStr, const QString &breakChars, int maxCol);

void RegisterTextRoutines(HostRegistry &adapter);

} // namespace zolvi
