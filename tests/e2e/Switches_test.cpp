// The start switches of the automation server and the second start of the real editor.
#include "support/e2e/Harness.h"
#include "app/mainwindow/SingleInstance.h"
#include "automation/Edytor.h"

#include <QDBusConnection>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <gtest/gtest.h>

using namespace zolvi::automation;
using namespace zolvi::e2e;

namespace {

QString fileText(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

QString currentName(Edytor &client)
{
    QString name;
    client.Current_FName(name);
    return QDir::cleanPath(name);
}

} // namespace

TEST(SwitchesE2e, RegisterSwitchesWriteTheActivationFileAndEnd)
{
    ProgramFolder folder;
    for (const char *sw : {"-regserver", "/REGSERVER", "-RegServer"}) {
        QFile::remove(serviceFilePath());
        QFile::remove(folder.logPath());
        Editor editor(folder, {QString::fromLatin1(sw)});
        ASSERT_TRUE(editor.waitForExit()) << sw;
        EXPECT_EQ(editor.process().exitCode(), 0) << sw << qPrintable(editor.output());
        const QString text = fileText(serviceFilePath());
        EXPECT_TRUE(text.contains(QStringLiteral("Name=Zolvi.Edytor"))) << sw;
        EXPECT_TRUE(text.contains(QStringLiteral("Exec=\"%1\" -Embedding").arg(folder.program()))) << qPrintable(text);
        EXPECT_FALSE(QFile::exists(folder.logPath())) << sw << ": no window was made";
        EXPECT_FALSE(editorOnBus());
    }
    Editor unreg(folder, {QStringLiteral("/unregserver")});
    ASSERT_TRUE(unreg.waitForExit());
    EXPECT_EQ(unreg.process().exitCode(), 0);
    EXPECT_FALSE(QFile::exists(serviceFilePath()));
}

TEST(SwitchesE2e, DoubleDashIsNoSwitch)
{
    ProgramFolder folder;
    QFile::remove(serviceFilePath());
    Editor editor(folder, {QStringLiteral("--regserver")});
    ASSERT_TRUE(waitForBusName(true)) << qPrintable(editor.output());
    EXPECT_TRUE(editor.running());
    // A normal start registers too.
    EXPECT_TRUE(QFile::exists(serviceFilePath()));
}

TEST(SwitchesE2e, WithACopyRunningTheSwitchIsAFileName)
{
    ProgramFolder folder;
    Editor running(folder);
    ASSERT_TRUE(waitForBusName(true)) << qPrintable(running.output());
    QFile::remove(serviceFilePath());
    const QString work = folder.dir() + QStringLiteral("/work");
    QDir().mkpath(work);
    Editor second(folder, {QStringLiteral("-regserver")}, work);
    ASSERT_TRUE(second.waitForExit());
    EXPECT_EQ(second.process().exitCode(), 0) << qPrintable(second.output());
    EXPECT_FALSE(QFile::exists(serviceFilePath())) << "the second copy registered nothing";
    Edytor client;
    ASSERT_EQ(client.IsCurrent(), 1);
    EXPECT_EQ(currentName(client), work + QStringLiteral("/-regserver"));
}

TEST(SecondStartE2e, OpensItsFilesInOrderInTheRunningCopy)
{
    ProgramFolder folder;
    Editor running(folder);
    ASSERT_TRUE(waitForBusName(true)) << qPrintable(running.output());
    const QString work = folder.dir() + QStringLiteral("/work");
    QDir().mkpath(work);
    for (const char *name : {"a.html", "b.css"}) {
        QFile f(work + u'/' + QLatin1String(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x\n");
    }
    Edytor client;
    // Without arguments nothing reaches the running copy.
    {
        Editor second(folder, {}, work);
        ASSERT_TRUE(second.waitForExit());
        EXPECT_EQ(second.process().exitCode(), 0);
        EXPECT_EQ(client.IsCurrent(), 0);
    }
    Editor second(folder, {QStringLiteral("a.html"), QStringLiteral("b.css")}, work);
    ASSERT_TRUE(second.waitForExit());
    EXPECT_EQ(second.process().exitCode(), 0) << qPrintable(second.output());
    ASSERT_EQ(client.IsCurrent(), 1);
    EXPECT_EQ(currentName(client), work + QStringLiteral("/b.css"));
    const int last = client.Current_Index();
    EXPECT_EQ(client.Current_Kind(), 2);
    EXPECT_EQ(client.Current_Close(), 0);
    ASSERT_EQ(client.IsCurrent(), 1);
    EXPECT_EQ(currentName(client), work + QStringLiteral("/a.html"));
    EXPECT_EQ(client.Current_Index(), last - 1);
}

// A folder between two files: the running copy refuses it with its reason, both files open.
TEST(SecondStartE2e, ARefusedArgumentDoesNotStopTheOthers)
{
    ProgramFolder folder;
    Editor running(folder);
    ASSERT_TRUE(waitForBusName(true)) << qPrintable(running.output());
    const QString work = folder.dir() + QStringLiteral("/work");
    QDir().mkpath(work + QStringLiteral("/katalog"));
    for (const char *name : {"a.txt", "b.txt"})
        writeFile(work + u'/' + QLatin1String(name), "x\n");
    Editor second(folder, {QStringLiteral("a.txt"), QStringLiteral("katalog"), QStringLiteral("b.txt")}, work);
    ASSERT_TRUE(second.waitForExit());
    EXPECT_EQ(second.process().exitCode(), 1);
    const QString output = second.output();
    EXPECT_TRUE(output.contains(QStringLiteral("nie otwarto pliku „%1/katalog”: ").arg(work))) << qPrintable(output);
    EXPECT_TRUE(output.contains(QStringLiteral("nie jest zwykłym plikiem"))) << qPrintable(output);
    EXPECT_FALSE(output.contains(QStringLiteral("a.txt"))) << qPrintable(output);
    EXPECT_FALSE(output.contains(QStringLiteral("nie odpowiada"))) << qPrintable(output);
    Edytor client;
    EXPECT_EQ(client.Documents_Count(), 2);
    EXPECT_EQ(currentName(client), work + QStringLiteral("/b.txt"));
}

TEST(SecondStartE2e, FailsClearlyWhenTheRunningCopyIsNotOnTheBus)
{
    ProgramFolder folder;
    {
        Editor reg(folder, {QStringLiteral("-regserver")}); // the bus could start a copy now
        ASSERT_TRUE(reg.waitForExit());
    }
    // This test program holds the lock: a copy that runs but does not answer.
    zolvi::SingleInstance lock;
    ASSERT_FALSE(lock.alreadyRunning());
    Editor second(folder, {QStringLiteral("a.html")});
    ASSERT_TRUE(second.waitForExit());
    EXPECT_EQ(second.process().exitStatus(), QProcess::NormalExit);
    EXPECT_NE(second.process().exitCode(), 0);
    EXPECT_TRUE(second.output().contains(QStringLiteral("nie mogę przekazać plików"))) << qPrintable(second.output());
    EXPECT_FALSE(editorOnBus()) << "the second start made the bus start a copy";
}

// A copy that holds the bus name but does not answer (this test program, busy waiting): the second
// start gives up after a few seconds with a Polish message.
TEST(SecondStartE2e, ACopyThatDoesNotAnswerIsReportedWithinSeconds)
{
    ProgramFolder folder;
    zolvi::SingleInstance lock;
    ASSERT_FALSE(lock.alreadyRunning());
    QDBusConnection bus = QDBusConnection::sessionBus();
    QObject silent; // its calls wait for this thread's event loop, which does not run
    ASSERT_TRUE(bus.registerObject(QString::fromLatin1(kObjectPath), &silent, QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(bus.registerService(QString::fromLatin1(kServiceName)));
    Editor second(folder, {QStringLiteral("a.html")});
    const bool ended = second.waitForExit(40000);
    bus.unregisterService(QString::fromLatin1(kServiceName));
    bus.unregisterObject(QString::fromLatin1(kObjectPath));
    ASSERT_TRUE(ended) << "the second start waits without end";
    EXPECT_EQ(second.process().exitCode(), 1);
    EXPECT_TRUE(second.output().contains(QStringLiteral("nie odpowiedział w ciągu 5 s"))) << qPrintable(second.output());
}
