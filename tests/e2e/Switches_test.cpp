// The start switches of the automation server and the second start of the real editor.
#include "support/e2e/Harness.h"
#include "app/mainwindow/SingleInstance.h"
#include "automation/Edytor.h"

#include <QDBusConnection>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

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

// A file that is not text opens read-only with a notice; the notice waits until the call that opened
// the file has answered, so the hand-over goes on with the files after it and a bus client is not held.
TEST(SecondStartE2e, TheNoticeOfAFileThatIsNotTextHoldsUpNoCall)
{
    ProgramFolder folder;
    Editor running(folder);
    ASSERT_TRUE(waitForBusName(true)) << qPrintable(running.output());
    const QString work = folder.dir() + QStringLiteral("/work");
    QDir().mkpath(work);
    writeFile(work + QStringLiteral("/obraz.bin"), QByteArray("GIF89a\0\1\2", 9));
    writeFile(work + QStringLiteral("/drugi.bin"), QByteArray("\0\0\0", 3));
    for (const char *name : {"a.txt", "b.txt"})
        writeFile(work + u'/' + QLatin1String(name), "x\n");
    Editor second(folder, {QStringLiteral("obraz.bin"), QStringLiteral("a.txt"), QStringLiteral("b.txt")}, work);
    ASSERT_TRUE(second.waitForExit());
    EXPECT_EQ(second.process().exitCode(), 0) << qPrintable(second.output());
    ClientOptions bounded; // a call held by a message box would never answer
    bounded.replyTimeoutMs = 20000;
    Edytor client(QString::fromLatin1(kProgId), bounded);
    EXPECT_EQ(client.Documents_Count(), 3);
    EXPECT_EQ(currentName(client), work + QStringLiteral("/b.txt"));
    client.MakeNewDoc(-1, work + QStringLiteral("/drugi.bin"));
    EXPECT_EQ(client.Documents_Count(), 4);
    EXPECT_EQ(currentName(client), work + QStringLiteral("/drugi.bin"));
    EXPECT_TRUE(running.running());
}

// A name whose bytes are not UTF-8 would name another file once decoded: refused by name, with its
// stray byte shown, at a first start and at a second one; the other files are still handed over.
TEST(SecondStartE2e, ANameThatIsNotUtf8IsRefusedByName)
{
    ProgramFolder folder;
    const QByteArray name = "caf\xE9.txt"; // windows-1250 "é"
    const QString shown = QStringLiteral("caf\\xE9.txt");
    const QString refusal = QStringLiteral("nazwa pliku nie jest zapisana w UTF-8");
    const QString work = folder.dir() + QStringLiteral("/work");
    QDir().mkpath(work);
    writeFile(work + QStringLiteral("/a.txt"), "x\n");
    // The file exists: decoded, its name would open an empty document under another name.
    const int fd = ::open((QFile::encodeName(work) + '/' + name).constData(), O_CREAT | O_WRONLY, 0644);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(::write(fd, "tekst\n", 6), 6);
    ::close(fd);

    Editor first(folder, RawArguments{{name}}, work);
    ASSERT_TRUE(waitForBusName(true)) << qPrintable(first.output());
    QDeadlineTimer deadline(30000);
    while (!first.output().contains(refusal) && !deadline.hasExpired())
        first.process().waitForReadyRead(1000);
    EXPECT_TRUE(first.output().contains(QStringLiteral("„%1/%2”: %3").arg(work, shown, refusal)))
        << qPrintable(first.output());
    Edytor client;
    EXPECT_EQ(client.Documents_Count(), 0);

    Editor second(folder, RawArguments{{name, "a.txt"}}, work);
    ASSERT_TRUE(second.waitForExit());
    EXPECT_EQ(second.process().exitCode(), 1);
    EXPECT_TRUE(second.output().contains(QStringLiteral("nie otwarto pliku „%1/%2”: %3").arg(work, shown, refusal)))
        << qPrintable(second.output());
    EXPECT_EQ(client.Documents_Count(), 1);
    EXPECT_EQ(currentName(client), work + QStringLiteral("/a.txt"));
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
