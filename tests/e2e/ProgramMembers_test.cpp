// The Program_* members of the real editor over its private session bus.
#include "support/e2e/Harness.h"
#include "automation/Edytor.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace zolvi::automation;
using namespace zolvi::e2e;

// This is declared ahead so that the test body can run every check inside one try block.
static void run(Edytor &client, const ProgramFolder &folder);

TEST(ProgramE2e, ProgramMembersActOnTheRunningEditor)
{
    ProgramFolder folder;
    Editor editor(folder);
    ASSERT_TRUE(waitForBusName(true)) << qPrintable(editor.output());
    Edytor client;
    try {
        run(client, folder);
    } catch (const std::exception &e) {
        // An exception derived from std::exception becomes a test failure, shown together with the
        // editor's output.
        ADD_FAILURE() << e.what() << "\n" << qPrintable(editor.output());
    }
}

static void run(Edytor &client, const ProgramFolder &folder)
{
    EXPECT_EQ(QDir(client.Program_GetPath()), QDir(folder.dir()));
    EXPECT_TRUE(client.Program_GetPath().endsWith(u'/'));
    EXPECT_EQ(client.Program_GetVersion(), 4.0);

    // Clip slots: ten at start.
    EXPECT_EQ(client.Program_GetClipBoardCount(), 10);
    EXPECT_EQ(client.Program_SetClipText(9, QStringLiteral("dziewięć")), 0);
    // The ten slots are indexed 0 to 9, so 10 is refused with -1.
    EXPECT_EQ(client.Program_SetClipText(10, QStringLiteral("x")), -1);
    QString clip;
    client.Program_GetClipText(9, clip);
    EXPECT_EQ(clip, QStringLiteral("dziewięć"));
    // Shrinking to three slots drops slot 9, which then reads empty.
    client.Program_SetClipBoardCount(3);
    EXPECT_EQ(client.Program_GetClipBoardCount(), 3);
    client.Program_GetClipText(9, clip);
    EXPECT_EQ(clip, QString());

    // Actions by name in any case.
    EXPECT_EQ(client.IsCurrent(), 0);
    // The lower-case name still finds the action, which opens a new document, so IsCurrent goes
    // from 0 to 1.
    EXPECT_EQ(client.Program_ExecuteAction(QStringLiteral("plik_nowy")), 0);
    EXPECT_EQ(client.IsCurrent(), 1);
    EXPECT_EQ(client.Program_ExecuteAction(QStringLiteral("Plik_Nie_Ma")), -1);

    EXPECT_EQ(client.Program_SetHintText(QStringLiteral("simplehtml"), QStringLiteral("<b>x</b>")), 0);
    // "simplehtml" is accepted while "rtf" is refused with -1.
    EXPECT_EQ(client.Program_SetHintText(QStringLiteral("rtf"), QStringLiteral("x")), -1);
    client.Program_SetElementFocus(QStringLiteral("project"));

    int handle = 0;
    // The name is matched without regard to case; 1 means found, and the out value is filled.
    EXPECT_EQ(client.Program_SpecialInteger(QStringLiteral("$"), QStringLiteral("Application_Handle"), handle), 1);
    EXPECT_NE(handle, 0);
    QString version = QStringLiteral("przed");
    EXPECT_EQ(client.Program_SpecialString(QStringLiteral("$"), QStringLiteral("html_version"), version), 1);
    EXPECT_NE(version, QStringLiteral("przed"));
    QString kept = QStringLiteral("bez zmian");
    // An unregistered name answers 0 and leaves the out value as passed.
    EXPECT_EQ(client.Program_SpecialString(QStringLiteral("NieZarejestrowana"), {}, kept), 0);
    EXPECT_EQ(kept, QStringLiteral("bez zmian"));

    // A script run through the program object reaches the object model and the program object itself.
    QString description;
    // The script reaches the program object both for reading (GetPath into clip 0) and for
    // logging.
    EXPECT_EQ(client.Program_ExecuteScript(QStringLiteral("var"), QString(),
                                           QStringLiteral("begin Program.SetClipText(0, Program.GetPath); "
                                                          "Program.LogEvent('Test', 'script', 'ze skryptu', 'info', 7) end."),
                                           description),
              0);
    client.Program_GetClipText(0, clip);
    EXPECT_EQ(clip, client.Program_GetPath());

    client.Program_LogEvent(QStringLiteral("Klient"), QStringLiteral("program"), QStringLiteral("z automatyzacji"),
                            QStringLiteral("warning"), 4);
    // The log is read after both entries, one from the script and one from the client, have been
    // written.
    const QString log = folder.logText();
    EXPECT_TRUE(log.contains(QStringLiteral("source=\"Test\" sourcetype=\"script\" msgtype=\"info\" priority=\"7\">ze skryptu")));
    EXPECT_TRUE(log.contains(
        QStringLiteral("source=\"Klient\" sourcetype=\"program\" msgtype=\"warning\" priority=\"4\">z automatyzacji")));
}
