#pragma once
// Shared by the main-window tests: the application object, a temporary program folder, the event
// log's lines and the real main window as a fixture.
#include "support/ProgramFolder.h"

#include "app/mainwindow/MainForm.h"
#include "automation/scripting/ScriptAdapters.h"
#include "platform/desktop/MessageService.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace zolvi {
class TKonfigForm;
}

namespace zolvi::test {

// Lines of the event log of the current program folder (CR LF split, last empty line dropped).
QStringList logLines();
// The message texts of the event lines, in order.
QStringList logMessages();

// The real main window in a fresh program folder whose start and end scripts do nothing; messages
// go to a fake.
class MainWindowTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { RegisterAllAdapters(); }
    void SetUp() override
    {
        folder.write(QStringLiteral("Data/Skrypty/Std/Start.Scr"), "begin\r\nend.\r\n");
        folder.write(QStringLiteral("Data/Skrypty/Std/End.Scr"), "True\r\n");
        form = std::make_unique<TMainForm1>(folder.path());
        ASSERT_TRUE(form->formCreateCompleted()) << messages.texts().join(QLatin1Char('|')).toStdString();
    }
    void TearDown() override { form.reset(); }

    ProgramFolder folder;
    FakeMessageService messages;
    ScopedMessageService scoped{&messages};
    std::unique_ptr<TMainForm1> form;
};

// Shows `window` and waits until it is active, so that keys reach its focused widget and shortcuts.
void ShowActive(QWidget &window);

// Runs Program_Konfiguruj on `form`; `inside` gets the modal window once it is shown, which is then closed
// if still open. False when no configuration window was shown.
bool RunKonfiguracja(TMainForm1 &form, const std::function<void(TKonfigForm &)> &inside);

} // namespace zolvi::test
