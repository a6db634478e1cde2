// A plug-in called by the editor calls back through the client library, directly and nested
// inside the editor's call, and the call returns at once.
#include "support/automation/FakeModel.h"
#include "app/plugins/PluginHost.h"
#include "automation/Edytor.h"
#include "platform/desktop/MessageService.h"
#include "zolvi_automation.h"

#include <QCoreApplication>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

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

// A plug-in's calls from a thread of its own, made while its Run waits for that thread, are refused at
// once (the editor's thread is the one waiting); its calls on the editor's thread still run.
TEST(PluginCallback, CallsFromAPluginsOwnThreadAreRefusedAtOnce)
{
    zolvi::test::ensureApplication();
    zolvi::FakeMessageService messages;
    zolvi::ScopedMessageService scoped(&messages);
    FakeModel model;
    model.doc = std::make_unique<FakeDocument>();
    AutomationServer server(model, StartMode::Normal);

    EXPECT_TRUE(zolvi::CallPluginFunction(QStringLiteral(ZOLVI_TEST_PLUGIN_DIR "/ThreadPlugin.zpl"), QStringLiteral("Run")));
    EXPECT_THAT(model.doc->text.toStdString(),
                ::testing::StartsWith("wątek:-1 własny:0 błąd:Current_GetText: wywołanie z innego wątku"));
    QCoreApplication::processEvents();
    EXPECT_EQ(server.objectCount(), 0);
}

// A C text ends at its first NUL: a document's text holding one is refused, never answered cut short.
TEST(PluginCallback, TextHoldingNulIsRefusedNotCut)
{
    zolvi::test::ensureApplication();
    FakeModel model;
    model.doc = std::make_unique<FakeDocument>();
    AutomationServer server(model, StartMode::Normal);
    zolvi_editor *editor = zolvi_editor_open(nullptr);
    ASSERT_TRUE(editor);
    char *text = strdup("stary");
    int32_t value = 5;
    model.doc->text = QString::fromUtf8("abc\0def", 7);
    EXPECT_EQ(zolvi_Current_GetText(editor, &text, &value), ZOLVI_ERROR);
    EXPECT_STREQ(text, "stary");
    EXPECT_EQ(value, 5);
    EXPECT_THAT(zolvi_last_error(), ::testing::HasSubstr("znak NUL"));
    model.doc->text = QStringLiteral("abcdef");
    EXPECT_EQ(zolvi_Current_GetText(editor, &text, &value), ZOLVI_OK);
    EXPECT_STREQ(text, "abcdef");
    std::free(text);
    zolvi_editor_close(editor);
}

// A Qt plug-in registers a function with text literals of its own and is unloaded after Start: the
// editor keeps copies, and the next registration compares with them safely.
TEST(PluginCallback, RegisteredNamesOutliveThePluginThatGaveThem)
{
    zolvi::test::ensureApplication();
    FakeModel model;
    AutomationServer server(model, StartMode::Normal);
    EXPECT_TRUE(zolvi::CallPluginFunction(QStringLiteral(ZOLVI_TEST_PLUGIN_DIR "/RegistrarPlugin.zpl"), QStringLiteral("Start")));
    Edytor client;
    EXPECT_EQ(client.Plugins_RegisterFunction(QStringLiteral("string"), QStringLiteral("Inna.zpl"), QStringLiteral("Inna"), QString()), 0);
    EXPECT_EQ(client.Plugins_RegisterFunction(QStringLiteral("string"), QStringLiteral("Inna.zpl"),
                                              QStringLiteral("ZarejestrowanaPrzezStart"), QString()),
              1);
    EXPECT_EQ(model.registered, (QStringList{QStringLiteral("ZarejestrowanaPrzezStart"), QStringLiteral("Inna")}));
}
