// Runs that never end: a script's loop, a console program, a script running programs in a loop. Once a run
// has gone on for the delay, its window shows; Esc or "Przerwij" stops it, no statement of the script runs
// after that, and the documents stay as they were. While the window takes its events, timers, sockets and
// bus calls wait for the run's end.
#include "support/HangGuard.h"
#include "support/mainwindow/EditorAutomation.h"
#include "support/mainwindow/TestSupport.h"

#include "app/documents/DocumentKinds.h"
#include "app/documents/TextFile.h"
#include "app/mainwindow/LongRunWatch.h"
#include "app/program/Program.h"
#include "automation/MemberTable.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusPendingCall>
#include <QDeadlineTimer>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QSocketNotifier>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <optional>
#include <signal.h>
#include <unistd.h>

using namespace zolvi;

namespace {

const char kStopped[] = "Wystąpił błąd w skrypcie.\r\nBłąd:Skrypt przerwany przez użytkownika";

// The user at the stop window: once it is shown, presses `press` on it and notes what it showed.
class StopUser : public QObject
{
public:
    explicit StopUser(std::function<void(QDialog &)> press) : m_press(std::move(press))
    {
        qApp->installEventFilter(this);
    }
    QStringList texts;    // the window's text each time it was shown
    bool modal = true;    // every time, the window alone took input

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *window = qobject_cast<QDialog *>(watched);
        if (event->type() == QEvent::Show && window && window->objectName() == QLatin1String("StopWindow")) {
            texts << window->findChild<QLabel *>()->text();
            // Once the window is up: the press comes through the events the window takes.
            QMetaObject::invokeMethod(
                window,
                [this, w = QPointer<QDialog>(window)] {
                    if (!w)
                        return;
                    modal = modal && QApplication::activeModalWidget() == w;
                    m_press(*w);
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    std::function<void(QDialog &)> m_press;
};

// The process group a console program of a test leads: its shell writes its pid to `pidFile`.
pid_t groupOf(const QString &pidFile)
{
    QFile file(pidFile);
    return file.open(QIODevice::ReadOnly) ? pid_t(file.readAll().trimmed().toInt()) : 0;
}

// The running processes (zombies waiting for their reaper aside) of process group `group` whose folder is
// `dir`: the programs of this test, never another's that got the same number.
QList<pid_t> groupMembers(pid_t group, const QString &dir)
{
    const QString canonical = QDir(dir).canonicalPath();
    QList<pid_t> members;
    for (const QString &pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile file(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray stat = file.readAll();
        // pid (name) state ppid pgrp ...
        const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 2 && fields[0] != "Z" && fields[2].toInt() == group
            && QFile::symLinkTarget(QStringLiteral("/proc/%1/cwd").arg(pid)) == canonical)
            members << pid_t(pid.toInt());
    }
    return members;
}

void pressEsc(QDialog &window) { QTest::keyClick(&window, Qt::Key_Escape); }
void clickStop(QDialog &window)
{
    QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("Przerwij")), Qt::LeftButton);
}

class StopWindowTest : public test::MainWindowTest
{
protected:
    static void SetUpTestSuite()
    {
        MainWindowTest::SetUpTestSuite();
        // Bus calls reach the editor while a run goes on.
        test::startEditorAutomationOnce();
    }
    void SetUp() override
    {
        MainWindowTest::SetUp();
        LongRunWatch::setDelay(100);
        form->show();
        doc = MakeNewDoc(KindTXT, QString());
        ASSERT_NE(doc, nullptr);
        doc->SetText(QStringLiteral("niezapisany tekst"));
    }
    void TearDown() override
    {
        killPrograms(folder.path());
        LongRunWatch::setDelay(3000);
        MainWindowTest::TearDown();
    }
    // What the programs of the test started goes, also when the test fails.
    static void killPrograms(const QString &dir)
    {
        for (const QString &name : QDir(dir).entryList({QStringLiteral("*.pid")}, QDir::Files))
            for (const pid_t pid : groupMembers(groupOf(dir + name), dir))
                ::kill(pid, SIGKILL);
    }
    // Runs `script` (%1 stands for the test's folder) as the editor runs a script; a run that does not end
    // fails the test program.
    void runScript(const char *script)
    {
        const QString dir = folder.path();
        const test::HangGuard guard(std::chrono::seconds(60), std::string("The run of ") + script,
                                    [dir] { killPrograms(dir); });
        QString source = QString::fromUtf8(script);
        source.replace(QLatin1String("%1"), dir);
        form->Program->ExecuteScript(QStringLiteral("var"), QString(), source);
    }
    // The document is open as it was before the run.
    void expectDocumentKept()
    {
        ASSERT_EQ(form->documentCount(), 1);
        EXPECT_EQ(form->documentAt(0), doc);
        EXPECT_EQ(doc->GetText(), QStringLiteral("niezapisany tekst\r\n"));
        EXPECT_TRUE(doc->Modified);
    }

    TTextFile *doc = nullptr;
};

struct StopCase
{
    const char *what;
    const char *script;
    void (*press)(QDialog &);
    const char *shown;    // the window's text
    const char *message;  // the message afterwards
};

TEST_F(StopWindowTest, ARunThatNeverEndsIsStoppedFromItsWindow)
{
    const StopCase cases[] = {
        {"a loop, Esc", "begin while True do ; end.", pressEsc, "Skrypt działa…",
         "Wystąpił błąd w skrypcie.\r\nBłąd:Skrypt przerwany przez użytkownika\r\nLinia nr.:1"},
        {"a loop whose handler would write the document, Przerwij",
         "begin\r\n  try\r\n    while True do ;\r\n  except\r\n    Current.SetText('zmieniony');\r\n  end;\r\n"
         "  Current.SetText('po');\r\nend.",
         clickStop, "Skrypt działa…", kStopped},
        {"a loop of Sleep(500) whose finally block would write the document, Przerwij",
         "begin\r\n  try\r\n    while True do Sleep(500);\r\n  finally\r\n    Current.SetText('zmieniony');\r\n  end;\r\nend.",
         clickStop, "Skrypt działa…", kStopped},
        {"a program without output, Esc",
         "var L: TStringList; begin L := TStringList.Create; "
         "ShowMessage(IntToStr(ExecConsoleApp('sh', '-c \"echo $$ > cisza.pid; exec sleep 1000\"', L, '%1'))); L.Free; end.",
         pressEsc, "Program działa…", kStopped},
        {"a busy program and what it started, Przerwij",
         "var L: TStringList; begin L := TStringList.Create; "
         "ShowMessage(IntToStr(ExecConsoleApp('sh', '-c \"echo $$ > grupa.pid; sleep 7654321 & yes > /dev/null\"', L, '%1'))); L.Free; end.",
         clickStop, "Program działa…", kStopped},
        {"a script running programs in a loop, one press",
         "var L: TStringList; begin L := TStringList.Create; "
         "while True do ExecConsoleApp('sh', '-c \"echo $$ > petla.pid; exec sleep 1000\"', L, '%1'); end.",
         clickStop, "Program działa…", kStopped},
    };
    for (const StopCase &c : cases) {
        SCOPED_TRACE(c.what);
        messages.shown.clear();
        StopUser user(c.press);
        runScript(c.script);
        EXPECT_EQ(user.texts, QStringList{QString::fromUtf8(c.shown)});
        EXPECT_TRUE(user.modal);
        ASSERT_EQ(messages.shown.size(), 1);
        EXPECT_TRUE(messages.shown[0].text.startsWith(QString::fromUtf8(c.message))) << messages.shown[0].text.toStdString();
        const QWidgetList windows = QApplication::topLevelWidgets();
        EXPECT_TRUE(std::none_of(windows.begin(), windows.end(),
                                 [](QWidget *w) { return w->objectName() == QLatin1String("StopWindow"); }));
        expectDocumentKept();
    }
    // The stop reached each program's whole process group, what it had started too.
    for (const char *pidFile : {"cisza.pid", "grupa.pid", "petla.pid"}) {
        SCOPED_TRACE(pidFile);
        const pid_t group = groupOf(folder.path() + QLatin1String(pidFile));
        ASSERT_GT(group, 1);
        const QDeadlineTimer deadline(10000);
        while (!groupMembers(group, folder.path()).isEmpty() && !deadline.hasExpired())
            QThread::msleep(10);
        EXPECT_EQ(groupMembers(group, folder.path()), QList<pid_t>());
    }
}

// A run shorter than the delay shows no window.
TEST_F(StopWindowTest, AShortRunShowsNothing)
{
    LongRunWatch::setDelay(60000);
    StopUser user(pressEsc);
    runScript("var i: Integer; begin for i := 1 to 100000 do ; ShowMessage('koniec'); end.");
    EXPECT_TRUE(user.texts.isEmpty());
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("koniec"));
    expectDocumentKept();
}

// While the window takes its events, a timer and a socket that are due and a call over the bus wait
// until the run has ended; then they are served.
TEST_F(StopWindowTest, TimersSocketsAndBusCallsWaitForTheRunsEnd)
{
    bool running = false;
    QStringList servedDuringRun;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (running)
            servedDuringRun << QStringLiteral("timer");
    });
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const auto closePipe = qScopeGuard([&] {
        ::close(fds[0]);
        ::close(fds[1]);
    });
    ASSERT_EQ(::write(fds[1], "x", 1), 1);
    QSocketNotifier socket(fds[0], QSocketNotifier::Read);
    QObject::connect(&socket, &QSocketNotifier::activated, [&] {
        socket.setEnabled(false);
        if (running)
            servedDuringRun << QStringLiteral("socket");
    });

    const QString busName = QStringLiteral("LongRunWatch_test");
    QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, busName);
    const auto disconnect = qScopeGuard([&] { QDBusConnection::disconnectFromBus(busName); });
    ASSERT_TRUE(bus.isConnected());
    const auto call = [&](const char *member, const QVariantList &args) {
        QDBusMessage msg = QDBusMessage::createMethodCall(QString::fromLatin1(automation::kServiceName),
                                                          QString::fromLatin1(automation::kObjectPath),
                                                          QString::fromLatin1(automation::kInterfaceName),
                                                          QString::fromLatin1(member));
        msg.setArguments(args);
        return bus.asyncCall(msg, 60000);
    };
    std::optional<QDBusPendingCall> setText, probe;
    int pumps = 0;
    std::function<void(QDialog &)> press = [&](QDialog &window) {
        if (!setText) {
            setText = call("Current_SetText", {QStringLiteral("z magistrali")});
            // Answered at once whatever the state: once it is, the call before it has arrived.
            probe = call("Nie_Ma_Takiego", {});
        }
        // Several rounds of the window's events, and the calls arrived.
        if (++pumps < 5 || !probe->isFinished()) {
            QMetaObject::invokeMethod(&window, [&, w = QPointer<QDialog>(&window)] {
                if (w)
                    press(*w);
            }, Qt::QueuedConnection);
            return;
        }
        EXPECT_FALSE(setText->isFinished());
        EXPECT_EQ(doc->GetText(), QStringLiteral("niezapisany tekst\r\n"));
        clickStop(window);
    };
    StopUser user(press);
    timer.start(1);
    running = true;
    runScript("begin while True do Sleep(500); end.");
    running = false;
    EXPECT_EQ(user.texts, QStringList{QString::fromUtf8("Skrypt działa…")});
    EXPECT_EQ(servedDuringRun, QStringList());
    ASSERT_TRUE(setText);
    // After the run the held call is made.
    const QDeadlineTimer deadline(30000);
    while (!setText->isFinished() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_TRUE(setText->isFinished());
    EXPECT_FALSE(setText->isError()) << setText->error().message().toStdString();
    EXPECT_EQ(doc->GetText(), QStringLiteral("z magistrali\r\n"));
}


// A form the script shows and waits on: the time the user spends at it is no long run, and the stop
// window never stands over it (two modal windows). A run that goes on after the form shows it again.
TEST_F(StopWindowTest, AFormTheScriptWaitsOnHasNoStopWindowOverIt)
{
    const char *const form =
        "var f: TForm; b: TButton;\r\n"
        "procedure Dalej(Sender: TObject); begin Sleep(60); f.ModalResult := mrOk; end;\r\n"
        "procedure Pytaj; begin f := TForm.Create(nil); b := TButton.Create(f); b.Parent := f; b.Name := 'Dalej';\r\n"
        "  b.OnClick := Dalej; f.ShowModal; f.Free; end;\r\n";
    struct Case
    {
        const char *what;
        const char *body;
        QStringList shown; // the stop window's texts
    } cases[] = {
        {"the user waits at the form, its handler runs briefly", "begin Pytaj; ShowMessage('koniec'); end.", {}},
        {"a run that showed the window waits at the form",
         "var i: Integer; begin for i := 1 to 25 do Sleep(20); Pytaj; ShowMessage('koniec'); end.",
         {QString::fromUtf8("Skrypt działa…")}},
        {"a run that goes on after the form", "begin Pytaj; while True do ; end.", {QString::fromUtf8("Skrypt działa…")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        messages.shown.clear();
        StopUser user([](QDialog &) {});
        bool stopWindowOverForm = false;
        int clicks = 0;
        // The user, at the form well after the delay, presses its button; a stop window left up would
        // stand over the form.
        QTimer atForm;
        QObject::connect(&atForm, &QTimer::timeout, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            auto *button = modal ? modal->findChild<QPushButton *>(QStringLiteral("Dalej")) : nullptr;
            if (!button)
                return;
            const QWidgetList windows = QApplication::topLevelWidgets();
            stopWindowOverForm = stopWindowOverForm || std::any_of(windows.begin(), windows.end(), [](QWidget *w) {
                                     return w->objectName() == QLatin1String("StopWindow") && w->isVisible();
                                 });
            if (++clicks == 1)
                QTimer::singleShot(400, button, &QPushButton::click);
        });
        atForm.start(20);
        if (QByteArray(c.body).contains("while True")) {
            // Once the window is up again after the form, Esc ends the run.
            StopUser stop(pressEsc);
            runScript(QByteArray(form + QByteArray(c.body)).constData());
            EXPECT_EQ(stop.texts, c.shown);
            ASSERT_EQ(messages.shown.size(), 1);
            EXPECT_TRUE(messages.shown[0].text.startsWith(QString::fromUtf8(kStopped)));
        } else {
            runScript(QByteArray(form + QByteArray(c.body)).constData());
            ASSERT_EQ(messages.shown.size(), 1);
            EXPECT_EQ(messages.shown[0].text, QStringLiteral("koniec"));
        }
        EXPECT_EQ(user.texts, c.shown);
        EXPECT_EQ(clicks > 0, true);
        EXPECT_FALSE(stopWindowOverForm);
        expectDocumentKept();
    }
}

} // namespace
