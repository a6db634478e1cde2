// Runs that never end: a script's loop and a console program. Once a run has gone on for the delay, its
// window shows; Esc or "Przerwij" stops it, and the documents stay as they were.
#include "support/mainwindow/TestSupport.h"

#include "app/documents/DocumentKinds.h"
#include "app/documents/TextFile.h"
#include "app/mainwindow/StopWindow.h"
#include "app/program/Program.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <algorithm>

using namespace zolvi;

namespace {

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

// Whether a process whose command line is `cmdline` (arguments NUL-separated) runs.
bool running(const QByteArray &cmdline)
{
    const QStringList pids = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    return std::any_of(pids.begin(), pids.end(), [&](const QString &pid) {
        QFile file(QStringLiteral("/proc/%1/cmdline").arg(pid));
        return file.open(QIODevice::ReadOnly) && file.readAll().startsWith(cmdline);
    });
}

void pressEsc(QDialog &window) { QTest::keyClick(&window, Qt::Key_Escape); }
void clickStop(QDialog &window)
{
    QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("Przerwij")), Qt::LeftButton);
}

class StopWindowTest : public test::MainWindowTest
{
protected:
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
        LongRunWatch::setDelay(3000);
        MainWindowTest::TearDown();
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
        {"a loop caught by the script, Przerwij",
         "var i: Integer;\r\nbegin\r\n  while True do\r\n    try\r\n      i := i + 1;\r\n    except\r\n    end;\r\nend.",
         clickStop, "Skrypt działa…", "Wystąpił błąd w skrypcie.\r\nBłąd:Skrypt przerwany przez użytkownika"},
        {"a program without output, Esc",
         "var L: TStringList; begin L := TStringList.Create; ShowMessage(IntToStr(ExecConsoleApp('sleep', '1000', L, ''))); L.Free; end.",
         pressEsc, "Program działa…", "137"},
        {"a busy program and what it started, Przerwij",
         "var L: TStringList; begin L := TStringList.Create; ShowMessage(IntToStr(ExecConsoleApp('sh', '-c \"sleep 7654321 & yes > /dev/null\"', L, ''))); L.Free; end.",
         clickStop, "Program działa…", "137"},
    };
    for (const StopCase &c : cases) {
        SCOPED_TRACE(c.what);
        messages.shown.clear();
        StopUser user(c.press);
        form->Program->ExecuteScript(QStringLiteral("var"), QString(), QString::fromUtf8(c.script));
        EXPECT_EQ(user.texts, QStringList{QString::fromUtf8(c.shown)});
        EXPECT_TRUE(user.modal);
        ASSERT_EQ(messages.shown.size(), 1);
        EXPECT_TRUE(messages.shown[0].text.startsWith(QString::fromUtf8(c.message))) << messages.shown[0].text.toStdString();
        const QWidgetList windows = QApplication::topLevelWidgets();
        EXPECT_TRUE(std::none_of(windows.begin(), windows.end(),
                                 [](QWidget *w) { return w->objectName() == QLatin1String("StopWindow"); }));
        expectDocumentKept();
    }
    // The stop reached what the program had started, too.
    const QDeadlineTimer deadline(10000);
    while (running(QByteArrayLiteral("sleep\0" "7654321")) && !deadline.hasExpired())
        QThread::msleep(10);
    EXPECT_FALSE(running(QByteArrayLiteral("sleep\0" "7654321")));
}

// A run shorter than the delay shows no window.
TEST_F(StopWindowTest, AShortRunShowsNothing)
{
    LongRunWatch::setDelay(60000);
    StopUser user(pressEsc);
    form->Program->ExecuteScript(QStringLiteral("var"), QString(),
                                 QStringLiteral("var i: Integer; begin for i := 1 to 100000 do ; ShowMessage('koniec'); end."));
    EXPECT_TRUE(user.texts.isEmpty());
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("koniec"));
    expectDocumentKept();
}

} // namespace
