// A plug-in called by the editor calls back through the client library, directly and nested
// inside the editor's call, and the call returns at once.
#include "support/automation/FakeModel.h"
#include "app/plugins/PluginHost.h"
#include "automation/Edytor.h"
#include "platform/MessageService.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

using namespace zolvi::automation;
using zolvi::test::FakeDocument;
using zolvi::test::FakeModel;

TEST(PluginCallback, RunInsertsThroughTheClientInsideTheEditorsCall)
{
    zolvi::test::ensureApplication();
    zolvi::FakeMessageService messages;
    zolvi::ScopedMessageService scoped(&messages);
    FakeModel model;
    model.doc = std::make_unique<FakeDocument>();
    model.doc->text = QStringLiteral("abc");
    model.doc->selStart = 1;
    model.doc->selEnd = 2;
    AutomationServer server(model, StartMode::Normal);

    EXPECT_TRUE(zolvi::CallPluginFunction(QStringLiteral(ZOLVI_INSERT_PLUGIN), QStringLiteral("Run")));
    EXPECT_EQ(model.doc->text, QStringLiteral("a<wstawka z wtyczki/>c"));
    EXPECT_TRUE(model.doc->isModified);
    EXPECT_TRUE(messages.shown.isEmpty()) << qPrintable(messages.texts().join(u'\n'));
    EXPECT_EQ(server.objectCount(), 0); // the plug-in's object went with its call
}

TEST(PluginCallback, CallsInsideTheEditorNestWithoutTheBus)
{
    zolvi::test::ensureApplication();
    FakeModel model;
    AutomationServer server(model, StartMode::Automation);
    int quits = 0;
    server.setQuitHandler([&] { ++quits; });
    Edytor outer;
    ASSERT_TRUE(outer.isLocal());
    // While the server runs a member, a nested client call reaches it directly.
    int nested = -2;
    model.onCurrent = [&] {
        model.onCurrent = nullptr;
        Edytor inner;
        nested = inner.IsCurrent();
    };
    EXPECT_EQ(outer.IsCurrent(), 0);
    EXPECT_EQ(nested, 0);
    QVariantList args{QStringLiteral("kept")};
    EXPECT_EQ(outer.call(QStringLiteral("current_gettext"), args), -1);
    EXPECT_EQ(args.first(), QStringLiteral("kept"));
    // The fake model has no project object: the file operations fail.
    EXPECT_THROW(outer.call(QStringLiteral("Project_Save")), AutomationError);
    QCoreApplication::processEvents();
    EXPECT_EQ(quits, 0); // objects of the editor's own process never end a bus-started copy
}
