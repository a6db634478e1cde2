// The program's main procedure: one copy per user; a second start hands its arguments to the
// running copy and ends.
#include "app/mainwindow/ErrorHandler.h"
#include "app/mainwindow/MainForm.h"
#include "app/mainwindow/SecondStart.h"
#include "app/mainwindow/SingleInstance.h"
#include "app/mainwindow/StartArguments.h"
#include "app/mainwindow/Splash.h"
#include "automation/EditorModel.h"
#include "automation/StartMode.h"
#include "automation/scripting/ScriptAdapters.h"

int main(int argc, char **argv)
{
    static zolvi::SingleInstance lock; // held until the process ends
    if (lock.alreadyRunning())
        return zolvi::RunSecondStart(argc, argv);

    const auto mode = zolvi::automation::startModeFromCommandLine(argc, argv);
    const zolvi::StartArguments arguments(argc, argv); // before Qt takes its own switches out
    zolvi::TApplication app(argc, argv);
    if (const int rc = zolvi::automation::startEditorAutomation(mode); rc >= 0)
        return rc;
    zolvi::RegisterAllAdapters(); // the script registrations, before the main window exists
    zolvi::showSplash();
    zolvi::TMainForm1 form;
    form.show();
    zolvi::ReportRefusedArgumentsLater(arguments.refusals);
    return app.exec();
}
