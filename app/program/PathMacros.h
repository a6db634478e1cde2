#pragma once
// Path macros: "$" for the program folder and "{$NAME}" for system, project and program folders.
#include <QString>
#include <functional>

class QTreeWidgetItem;

namespace zolvi {

// Expands one leading "$" or "{$WIN}", "{$SYSTEM}", "{$WINTEMP}", "{$PRJ}", "{$PRD}", "{$TEMP}" (any case).
// Works on text: separators stay as written; the native path is made by the path layer.
QString FormatPath(const QString &path);

QString GetWindowsDir();  // "/usr"
QString GetSystemDir();   // "/usr/lib"
QString GetTempFolder();  // the system's temporary folder with a trailing "/"

// The open project's folder for "{$PRJ}"; without a provider (no project object yet) it is empty.
void SetProjectDirProvider(std::function<QString()> provider);

// The expanded base, then the texts of node's ancestors from the top down without the top `skip`
// of them, each followed by "\", then node's own text. A node carrying a real name (folder nodes
// of the directory trees) contributes that name instead of its displayed text.
QString TreeNodePath(const QString &base, const QTreeWidgetItem *node, int skip);

} // namespace zolvi
