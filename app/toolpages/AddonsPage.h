#pragma once
// The view of the "Dodatki" tool page over the main window's PluginsTree.
class QWidget;

namespace zolvi {

class TMainForm1;

// PluginsTree with its popups pm_Plugins and pm_ToolBars and the bar "Odśwież".
QWidget *BuildAddonsPage(TMainForm1 &form);

} // namespace zolvi
