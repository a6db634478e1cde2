// The real editor driven over its private session bus: through the client library, by gdbus, and
// by a plug-in that calls back from inside the editor.
#include "support/e2e/Harness.h"
#include "automation/Edytor.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace zolvi::automation;
using namespace zolvi::e2e;

namespace {

QString gdbus(const QStringList &args, int *exitCode = nullptr)
{
    QProcess p;
    p.setProcessEnvironment(editorEnvironment());
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("gdbus"), QStringList{QStringLiteral("call"), QStringLiteral("--session"),
                                                 QStringLiteral("--dest"), QStringLiteral("Zolvi.Edytor"),
                                                 QStringLiteral("--object-path"), QStringLiteral("/Edytor"),
                                                 QStringLiteral("--method")} + args);
    p.waitForFinished(60000);
    if (exitCode)
        *exitCode = p.exitCode();
    return QString::fromUtf8(p.readAll()).trimmed();
}

} // namespace

TEST(EditorE2e, DrivenThroughTheClientLibrary)
{
    ProgramFolder folder;
    Editor editor(folder);
    ASSERT_TRUE(waitForBusName(true)) << qPrintable(editor.output());
    const QString file = folder.dir() + QStringLiteral("/strona.html");
    writeFile(file, "<p>ab</p>\n<p>cd</p>\n");

    Edytor client;
    EXPECT_EQ(client.IsCurrent(), 0);
    QString text = QStringLiteral("as passed");
    EXPECT_EQ(client.Current_GetText(text), -1);
    EXPECT_EQ(text, QStringLiteral("as passed"));

    client.MakeNewDoc(-1, file);
    EXPECT_EQ(client.IsCurrent(), 1);
    EXPECT_EQ(client.Current_Kind(), 1);
    QString name;
    EXPECT_EQ(client.Current_FName(name), 0);
    EXPECT_EQ(QDir::cleanPath(name), file);
    EXPECT_EQ(client.Current_GetText(text), 0);
    EXPECT_EQ(text, QStringLiteral("<p>ab</p>\r\n<p>cd</p>\r\n"));
    EXPECT_EQ(client.call(QStringLiteral("current_modified")), 0);
    EXPECT_EQ(client.Current_SetSelStart(3), 0);
    EXPECT_EQ(client.Current_SetSelEnd(5), 0);
    QString selected;
    EXPECT_EQ(client.Current_GetSelectedText(selected), 0);
    EXPECT_EQ(selected, QStringLiteral("ab"));
    EXPECT_EQ(client.Current_SetSelectedText(QStringLiteral("żółw")), 0);
    EXPECT_EQ(client.Current_Modified(), 1);
    EXPECT_EQ(client.Current_GetText(text), 0);
    EXPECT_EQ(text, QStringLiteral("<p>żółw</p>\r\n<p>cd</p>\r\n"));
    client.put_Current_Modified(0);
    EXPECT_EQ(client.Current_Modified(), 0);
    // Plug-in toolbars on the real main window: made, a button on it found without regard to case, removed.
    const QString bar = QStringLiteral("Pasek");
    EXPECT_EQ(client.Plugins_CreateToolbar(bar, QStringLiteral("top"), 1, 0, 0, 1, QStringLiteral("ALL")), 0);
    EXPECT_EQ(client.Plugins_CreateToolbar(bar, QStringLiteral("left"), 1, 0, 0, 1, {}), -2);
    EXPECT_EQ(client.Plugins_CreateButton(QStringLiteral("pasek"), QStringLiteral("Przycisk"), QStringLiteral("action"),
                                          QStringLiteral("Plik_Nowy"), {}, {}, {}), 0);
    EXPECT_EQ(client.Plugins_CreateButton(bar, QStringLiteral("PRZYCISK"), QStringLiteral("action"), {}, {}, {}, {}), -3);
    EXPECT_EQ(client.Plugins_RemoveButton(bar, QStringLiteral("Brak")), -3);
    EXPECT_EQ(client.Plugins_RemoveButton(bar, QStringLiteral("przycisk")), 0);
    EXPECT_EQ(client.Plugins_RemoveToolBar(QStringLiteral("pasek")), -1);
    EXPECT_EQ(client.Plugins_RemoveToolBar(bar), -2);
    EXPECT_EQ(client.Plugins_RemoveButton(bar, QStringLiteral("Przycisk")), -2);
    int handle = 0;
    EXPECT_EQ(client.Program_SpecialInteger(QStringLiteral("$"), QStringLiteral("APPLICATION_HANDLE"), handle), 1);
    EXPECT_NE(handle, 0);
    EXPECT_TRUE(folder.logText().contains(QStringLiteral("Program started(")));
}

TEST(EditorE2e, DrivenByGdbus)
{
    ProgramFolder folder;
    Editor editor(folder);
    ASSERT_TRUE(waitForBusName(true)) << qPrintable(editor.output());
    int rc = -1;
    EXPECT_EQ(gdbus({QStringLiteral("Zolvi.IEdytor.IsCurrent")}, &rc), QStringLiteral("(0,)"));
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(gdbus({QStringLiteral("Zolvi.IEdytor.MakeNewDoc"), QStringLiteral("1"), QStringLiteral("nowy dokument")}, &rc),
              QStringLiteral("()"));
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(gdbus({QStringLiteral("Zolvi.IEdytor.IsCurrent")}), QStringLiteral("(1,)"));
    EXPECT_EQ(gdbus({QStringLiteral("Zolvi.IEdytor.Current_Kind")}), QStringLiteral("(1,)"));
    EXPECT_EQ(gdbus({QStringLiteral("Zolvi.IEdytor.Current_SetText"), QStringLiteral("abc")}), QStringLiteral("(0,)"));
    EXPECT_EQ(gdbus({QStringLiteral("Zolvi.IEdytor.Current_GetText"), QStringLiteral("")}),
              QStringLiteral("('abc\\r\\n', 0)"));
    // The project object: a new project file written in the program folder.
    EXPECT_EQ(gdbus({QStringLiteral("Zolvi.IEdytor.Project_Enabled")}), QStringLiteral("(0,)"));
    EXPECT_EQ(gdbus({QStringLiteral("Zolvi.IEdytor.Project_New"), QStringLiteral("$Projekty/e2e.zpr")}),
              QStringLiteral("(0,)"));
    EXPECT_EQ(gdbus({QStringLiteral("Zolvi.IEdytor.Project_Version")}), QStringLiteral("('1.0',)"));
    EXPECT_TRUE(QFile::exists(folder.dir() + QStringLiteral("/Projekty/e2e.zpr")));
    // A failure reaches gdbus as the server's error and message: a document index outside the list.
    const QString failed = gdbus({QStringLiteral("Zolvi.IEdytor.Documents_Copy"), QStringLiteral("5")}, &rc);
    EXPECT_NE(rc, 0);
    EXPECT_TRUE(failed.contains(QStringLiteral("Zolvi.IEdytor.Error.Unexpected"))) << qPrintable(failed);
    EXPECT_TRUE(failed.contains(QStringLiteral("List index out of bounds (5)"))) << qPrintable(failed);
}

TEST(EditorE2e, PluginCallsBackFromInsideItsStart)
{
    ProgramFolder folder(true);
    Editor editor(folder);
    ASSERT_TRUE(waitForBusName(true)) << qPrintable(editor.output());
    Edytor client;
    ASSERT_EQ(client.IsCurrent(), 1);
    QString text;
    EXPECT_EQ(client.Current_GetText(text), 0);
    EXPECT_TRUE(text.contains(QStringLiteral("<wstawka z wtyczki/>"))) << qPrintable(text);
}

// A plug-in written in C against the two public headers only: at the editor's start it registers its
// function, which a script then calls, and builds its toolbar with its button; run as its button
// runs it, it inserts its text.
TEST(EditorE2e, PluginWrittenInC)
{
    ProgramFolder folder;
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZOLVI_EXAMPLE_DIR "/Przyklad.zpl"),
                            folder.dir() + QStringLiteral("/Wtyczki/Przyklad.zpl")));
    Editor editor(folder);
    ASSERT_TRUE(waitForBusName(true)) << qPrintable(editor.output());
    Edytor client;
    const QString script = QStringLiteral(
        "var n: Integer; bar, button: TControl;\n"
        "begin\n"
        "  n := 0;\n"
        "  if Program.SpecialInteger('Przyklad_Litery', 'zażółć', n) then Program.SetClipText(0, IntToStr(n));\n"
        "  bar := MainForm1.FindComponent('Przykład w C');\n"
        "  button := MainForm1.FindComponent('Wstaw powitanie');\n"
        "  if Assigned(bar) and Assigned(button) then\n"
        "    Program.SetClipText(1, BoolToStr(bar.Visible and button.Visible, True) + '|' + button.Hint);\n"
        "  Program.CallDLL('$Wtyczki\\Przyklad.zpl', 'Run');\n"
        "end.");
    QString description;
    client.Program_ExecuteScript(QStringLiteral("var"), QStringLiteral("Pascal"), script, description);
    QString clip;
    client.Program_GetClipText(0, clip);
    EXPECT_EQ(clip, QStringLiteral("6"));
    client.Program_GetClipText(1, clip);
    EXPECT_EQ(clip, QStringLiteral("True|Wstaw powitanie"));
    QString text;
    EXPECT_EQ(client.Current_GetText(text), 0);
    EXPECT_EQ(text, QStringLiteral("Witaj z wtyczki napisanej w C!\r\n"));
    EXPECT_EQ(client.Plugins_CreateButton(QStringLiteral("Przykład w C"), QStringLiteral("Wstaw powitanie"),
                                          QStringLiteral("dll"), {}, {}, {}, {}),
              -3);
    EXPECT_FALSE(folder.logText().contains(QStringLiteral("Error in plugin"))) << qPrintable(folder.logText());
}

// What a client can hand the editor without freezing it or ending it: calls nested in each other's
// modal loops, a plug-in function calling itself, arguments far over their bounds, a folder as a
// document. Each gets its error, and the next small call is answered.
TEST(EditorE2e, NoClientFreezesOrEndsTheEditor)
{
    ProgramFolder folder(true);
    Editor editor(folder);
    ASSERT_TRUE(waitForBusName(true)) << qPrintable(editor.output());
    Edytor client;
    auto failure = [&](const char *member, const QVariantList &args) {
        try {
            client.call(QString::fromLatin1(member), args);
        } catch (const AutomationError &e) {
            return e.message();
        }
        return QStringLiteral("no error");
    };

    // Each message of the stub dialog opens the next one from a client of its own.
    const QString queue = testRoot() + QStringLiteral("/stub-queue.txt");
    const QString record = testRoot() + QStringLiteral("/stub-record.txt");
    QFile::remove(record);
    writeFile(queue, QByteArray("!\tUI_ShowText\tnastępny\ttekst\n").repeated(64));
    client.UI_ShowText(QStringLiteral("pierwszy"), QStringLiteral("tekst"));
    const QByteArray recorded = readFile(record);
    EXPECT_EQ(recorded.count("UIShowText\t"), 64);
    EXPECT_TRUE(recorded.contains("\terror: Wywołanie odrzucone: najwyżej 64 wywołań automatyzacji"))
        << recorded.right(600).constData();
    EXPECT_EQ(client.IsCurrent(), 1);

    EXPECT_TRUE(failure("Program_SpecialInteger", {QStringLiteral("Rekurencja"), QString(), 0})
                    .contains(QStringLiteral("najwyżej 64")));

    const QString longName = QStringLiteral("/tmp/") + QString(4092, u'n'); // 4,097 bytes
    const QString huge(70 << 20, u'x');
    const QString dir = folder.dir() + QStringLiteral("/Projekty");
    const struct
    {
        const char *member;
        QVariantList args;
        const char *message;
    } cases[] = {
        {"MakeNewDoc", {0, longName}, "Argument Name elementu MakeNewDoc jest za długi: nazwa"},
        {"put_Documents_Name", {0, longName}, "Argument value elementu Documents_Name jest za długi"},
        // once left the editor deaf on the bus for good
        {"Program_SetHintText", {QStringLiteral("simplehtml"), huge}, "Argument Text elementu Program_SetHintText"},
        {"MakeNewDoc", {-1, dir}, "nie jest zwykłym plikiem"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.member);
        const QString message = failure(c.member, c.args);
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.message))) << qPrintable(message);
        EXPECT_EQ(client.Documents_Count(), 1); // answered, and nothing opened
    }
    EXPECT_TRUE(editor.running());
}
