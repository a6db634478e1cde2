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
    // A failure reaches gdbus as the server's error and message: an entry without attributes.
    QFile bad(folder.dir() + QStringLiteral("/Projekty/bad.zpr"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("<PROJECT name=\"b\">\r\n<AUTOOPEN>\r\n");
    bad.close();
    const QString failed = gdbus({QStringLiteral("Zolvi.IEdytor.Project_Load"), QStringLiteral("$Projekty/bad.zpr")}, &rc);
    EXPECT_NE(rc, 0);
    EXPECT_TRUE(failed.contains(QStringLiteral("Zolvi.IEdytor.Error.Unexpected"))) << qPrintable(failed);
    EXPECT_TRUE(failed.contains(QStringLiteral("List index out of bounds (0)"))) << qPrintable(failed);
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
