#pragma once
// Names the user types for files and folders (snippets, new folders): one check for every such place.
#include <QString>

namespace zolvi {

// True when `name` names an entry of its folder; otherwise false after showing why it is refused.
bool AcceptTypedName(const QString &name);

} // namespace zolvi
