// How long the real editor lives: a copy started for automation clients ends with their last
// object; a copy the user started does not.
#include "support/e2e/Harness.h"
#include "automation/Edytor.h"

#include <QThread>
#include <gtest/gtest.h>

using namespace zolvi::automation;
using namespace zolvi::e2e;

namespace {

// Stays running for a while: the copy did not end on its own.
bool staysRunning(Editor &editor, int ms = 1500)
{
    return !editor.process().waitForFinished(ms);
}

} // namespace

TEST(LifetimeE2e, EmbeddingCopyLivesUntilItsLastObjectIsReleased)
{
    ProgramFolder folder(true); // the plug-in's own objects at start-up do not end it
    Editor editor(folder, {QStringLiteral("-Embedding")});
    ASSERT_TRUE(waitForBusName(true)) << qPrintable(editor.output());
    EXPECT_TRUE(staysRunning(editor));
    auto first = std::make_unique<Edytor>();
    auto second = std::make_unique<Edytor>();
    EXPECT_EQ(first->IsCurrent(), 1);
    // The plug-in's start wrote into a new document; marked unmodified, it is no work that keeps the copy.
    first->put_Current_Modified(0);
    first.reset();
    EXPECT_TRUE(staysRunning(editor));
    second.reset();
    ASSERT_TRUE(editor.waitForExit());
    EXPECT_EQ(editor.process().exitCode(), 0);
    const QString log = folder.logText();
    EXPECT_TRUE(log.contains(QStringLiteral("Program started(")));
    EXPECT_FALSE(log.contains(QStringLiteral("</data>"))) << "no closing line after an automation end";
    EXPECT_FALSE(log.contains(QStringLiteral("CloseQuery")));
}

// A client that leaves a modified document behind: the copy does not end with the release and
// loses nothing; it runs on as a normal window.
TEST(LifetimeE2e, ReleaseWithAModifiedDocumentLeavesTheCopyRunning)
{
    ProgramFolder folder;
    Editor editor(folder, {QStringLiteral("-Embedding")});
    ASSERT_TRUE(waitForBusName(true)) << qPrintable(editor.output());
    {
        Edytor client;
        client.MakeNewDoc(0, QStringLiteral("nowy dokument"));
        client.Current_SetText(QStringLiteral("tekst wpisany"));
    }
    EXPECT_TRUE(staysRunning(editor, 3000));
    {
        Edytor again;
        EXPECT_NE(again.Current_Modified(), 0);
        QString text;
        again.Current_GetText(text);
        EXPECT_TRUE(text.startsWith(QStringLiteral("tekst wpisany"))) << qPrintable(text);
    }
    EXPECT_TRUE(staysRunning(editor));
}

TEST(LifetimeE2e, KillingTheClientReleasesItsObjects)
{
    ProgramFolder folder;
    Editor editor(folder, {QStringLiteral("/AUTOMATION")});
    ASSERT_TRUE(waitForBusName(true)) << qPrintable(editor.output());
    // A client that takes an object and is killed before it releases it.
    QProcess client;
    client.setProcessEnvironment(editorEnvironment());
    client.start(QStringLiteral(ZOLVI_TEST_PLUGIN_DIR "/zolvi_e2e_holder"), {});
    ASSERT_TRUE(client.waitForReadyRead(60000));
    EXPECT_TRUE(client.readAllStandardOutput().startsWith("/Edytor/"));
    EXPECT_TRUE(staysRunning(editor, 3000));
    client.kill();
    client.waitForFinished();
    ASSERT_TRUE(editor.waitForExit());
}

TEST(LifetimeE2e, TheBusStartsTheEditorOnDemand)
{
    ProgramFolder folder;
    {
        Editor reg(folder, {QStringLiteral("-regserver")});
        ASSERT_TRUE(reg.waitForExit());
    }
    ASSERT_FALSE(editorOnBus());
    {
        Edytor client; // auto-start through the activation file
        EXPECT_EQ(client.IsCurrent(), 0);
        EXPECT_TRUE(editorOnBus());
    }
    // The bus-started copy ends with its only client's object.
    EXPECT_TRUE(waitForBusName(false));
}

TEST(LifetimeE2e, NormalStartSurvivesEveryRelease)
{
    ProgramFolder folder;
    Editor editor(folder);
    ASSERT_TRUE(waitForBusName(true)) << qPrintable(editor.output());
    for (int i = 0; i < 2; ++i) {
        Edytor client;
        client.IsCurrent();
    }
    EXPECT_TRUE(staysRunning(editor));
    EXPECT_TRUE(editorOnBus());
}
