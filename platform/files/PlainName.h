#pragma once
// A file or folder name a user typed must name an entry of its folder and nothing else.
#include <QString>

namespace zolvi {

// A single file or folder name as a user types it: not empty or blanks only, not "." or "..", no "/"
// or "\\".
bool isPlainName(const QString &name);

// "" when `name` may be used; otherwise the Polish message refusing it (empty, blanks, ".", "..", or holding
// "/" or "\\").
QString plainNameError(const QString &name);

} // namespace zolvi
