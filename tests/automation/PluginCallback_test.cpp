// A plug-in called by the editor calls back through the client library, directly and nested
// inside the editor's call, and the call returns at once.
#include "support/automation/FakeModel.h"
#include "app/plugins/PluginHost.h"
#include "automation/Edytor.h"
#include "platform/desktop/MessageService.h"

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

// Calls that nest in each other (each made while the one before it runs) stop at a bound with an
// error, long before the stack would overflow; the editor answers the next call.
TEST(PluginCallback, NestedCallsStopAtTheirBound)
{
    zolvi::test::ensureApplication();
    FakeModel model;
    AutomationServer server(model, StartMode::Normal);
    int depth = 0;
    model.onCurrent = [&] {
        ++depth;
        Edytor inner;
        inner.IsCurrent();
    };
    Edytor outer;
    try {
        outer.IsCurrent();
        ADD_FAILURE() << "no bound";
    } catch (const AutomationError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("najwyżej 64"))) << e.what();
    }
    EXPECT_EQ(depth, 64);
    model.onCurrent = nullptr;
    EXPECT_EQ(outer.IsCurrent(), 0);
}

// Every text argument is checked against the bound of its use before the member runs: a name holds
// 4,096 bytes of UTF-8, a document's text far more.
TEST(PluginCallback, TextArgumentsWithinTheirBounds)
{
    zolvi::test::ensureApplication();
    FakeModel model;
    AutomationServer server(model, StartMode::Normal);
    Edytor client;
    const QString fits = QString(2048, QChar(0x0105)); // "ą": 4,096 bytes
    const struct
    {
        QString name;
        bool accepted;
    } cases[] = {{fits, true}, {fits + u'a', false}, {QString(4097, u'a'), false}};
    for (const auto &c : cases) {
        model.opened.clear();
        if (c.accepted) {
            client.MakeNewDoc(0, c.name);
            EXPECT_EQ(model.opened, QStringList{QStringLiteral("0:") + c.name});
            continue;
        }
        try {
            client.MakeNewDoc(0, c.name);
            ADD_FAILURE() << "accepted " << c.name.size();
        } catch (const AutomationError &e) {
            EXPECT_EQ(e.message(), QStringLiteral("Argument Name elementu MakeNewDoc jest za długi: nazwa (pliku, "
                                                  "folderu, paska, przycisku, funkcji) może mieć najwyżej 4096 "
                                                  "bajtów."));
        }
        EXPECT_TRUE(model.opened.isEmpty());
    }
    EXPECT_EQ(client.Current_SetText(QString(10000, u't')), -1); // a text: no document, no refusal
}
