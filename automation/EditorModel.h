#pragma once
// The object model of the running editor behind the automation server: the main window's
// current document, MakeNewDoc, the plug-in function registry, the main window itself.
#include "automation/StartMode.h"

namespace zolvi::automation {

// The editor's start of the automation server (see startAutomationServer): call it from main()
// after the application object exists and before the main window is made, with the start mode
// read from the raw command line. Answers the exit code when the mode ends the program
// (-RegServer, -UnregServer), or -1 to go on.
int startEditorAutomation(StartMode mode);

} // namespace zolvi::automation
