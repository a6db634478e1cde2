#pragma once
// The one dispatcher of configured menu items and toolbar buttons: each carries a PlugRec naming
// its command kind ("action", "script", "dll", "exec") and data.
#include <QString>
#include <functional>

class QObject;

namespace zolvi {

class TActionList;

// What the dispatcher reaches; the main window fills it with the real objects, tests with fakes.
struct CommandServices
{
    TActionList *actions = nullptr;
    // Runs the script file at the expanded path (errors propagate).
    std::function<void(const QString &scriptPath)> runScriptFile;
    // Calls the export "Run" of a plug-in library (the host expands the path and reports failures).
    std::function<void(const QString &library)> runPlugin;
    // Opens an existing file with the desktop's default application, `folder` as working folder.
    std::function<void(const QString &file, const QString &folder)> openWithDesktop;
    // Plain message box.
    std::function<void(const QString &text)> showMessage;
};

// Logs "RunIt:Type:<typ>:Data:<data>" and runs the command of the sender's PlugRec.
// A sender without a PlugRec does nothing.
void RunMenuCommand(const CommandServices &services, QObject *sender);

} // namespace zolvi
