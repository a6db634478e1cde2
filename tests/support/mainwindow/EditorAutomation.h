#pragma once
// The editor's own automation server on the test program's bus, started once (its service file goes to a
// temporary data folder). A test program that uses it links zolvi_automation_editor.
#include "automation/EditorModel.h"

#include <QTemporaryDir>

namespace zolvi::test {

inline void startEditorAutomationOnce()
{
    static QTemporaryDir xdg;
    static const bool started = [] {
        qputenv("XDG_DATA_HOME", xdg.path().toLocal8Bit());
        automation::startEditorAutomation(automation::StartMode::Normal);
        return true;
    }();
    (void)started;
}

} // namespace zolvi::test
