// Typing at the end of a 20 MB HTML page in the real main window (offscreen): the page is opened as a
// user opens it, the caret goes to its end, and real key presses and releases reach the editor one
// every --delay ms (timers and idle work run in between and are counted). Prints the process's CPU
// time per key, the same time spent idle (no key) for comparison, and their difference: the cost
// of the keys themselves. Under callgrind only the typing is measured:
//   valgrind --tool=callgrind --instr-atstart=no build/bench/typing/typing_bench --keys 20
// Options: --keys N (default: the 26 keys of a short paragraph), --delay MS (60).
#include "support/ProgramFolder.h"

#include "app/documents/DocumentKinds.h"
#include "app/documents/EditorControl.h"
#include "app/documents/TextFile.h"
#include "app/mainwindow/MainForm.h"
#include "automation/scripting/ScriptAdapters.h"
#include "platform/desktop/MessageService.h"
#include "platform/text/Cp1250.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTest>
#include <QTimer>
#include <valgrind/callgrind.h>

#include <cstdio>
#include <ctime>

using namespace zolvi;

namespace {

double cpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// About 20 MB of HTML in windows-1250 with Polish letters, as bench/startup writes it.
QByteArray bigPage()
{
    QString out = QStringLiteral(
        "<!DOCTYPE html>\n<html lang=\"pl\">\n<head>\n<meta charset=\"windows-1250\">\n<title>Test</title>\n"
        "<style>\nbody { font-family: sans-serif; color: #333; }\n.row { margin: 2px 0; }\n</style>\n"
        "<script>\nfunction hello(n) { return \"row \" + n; }\n</script>\n</head>\n<body>\n");
    for (int i = 0; out.size() < 20 * 1024 * 1024 - 20; ++i)
        out += QStringLiteral("<div class=\"row\" id=\"r%1\"><!-- row %1 -->\n"
                              "  <p>Akapit <b>%1</b>: zażółć gęślą jaźń, with <a href=\"page%2.html\""
                              " title=\"link %1\">a link</a> and &amp; an entity.</p>\n"
                              "  <table border=\"1\"><tr><td>%1</td><td>%3</td></tr></table>\n</div>\n")
                   .arg(i)
                   .arg(i % 97)
                   .arg(i * 7 % 1000);
    out += QStringLiteral("</body>\n</html>\n");
    return Cp1250::encode(out);
}

// Runs the event loop for `ms` as the program's own loop does: asleep until something is due.
void wait(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

int option(const QStringList &args, const QString &name, int fallback)
{
    const qsizetype i = args.indexOf(name);
    return i >= 0 && i + 1 < args.size() ? args[i + 1].toInt() : fallback;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    const int delay = option(args, QStringLiteral("--delay"), 60);
    const QString text = QStringLiteral("<p class=x>Ala ma kota</p>");
    const int keys = option(args, QStringLiteral("--keys"), int(text.size()));

    RegisterAllAdapters();
    test::ProgramFolder folder;
    folder.write(QStringLiteral("Data/Skrypty/Std/Start.Scr"), "begin\r\nend.\r\n");
    folder.write(QStringLiteral("Data/Skrypty/Std/End.Scr"), "True\r\n");
    folder.write(QStringLiteral("strona.html"), bigPage());
    FakeMessageService messages;
    ScopedMessageService scoped(&messages);

    TMainForm1 form(folder.path());
    form.resize(1024, 768);
    form.show();
    form.activateWindow();
    if (!QTest::qWaitForWindowActive(&form)) {
        std::fprintf(stderr, "the main window did not become active\n");
        return 1;
    }
    const double openStart = cpuSeconds();
    QElapsedTimer openClock;
    openClock.start();
    TTextFile *doc = MakeNewDoc(-1, folder.path() + QStringLiteral("strona.html"));
    QTest::qWait(200);
    const double openCpu = cpuSeconds() - openStart;
    const qint64 openMs = openClock.elapsed();
    if (!doc) {
        std::fprintf(stderr, "the page did not open\n");
        return 1;
    }
    doc->SetFocus();
    QWidget *editor = QApplication::focusWidget();
    if (!editor) {
        std::fprintf(stderr, "no widget has the focus\n");
        return 1;
    }
    QTest::keyClick(editor, Qt::Key_End, Qt::ControlModifier);
    QTest::qWait(500);

    const auto run = [&](bool typing) {
        const double start = cpuSeconds();
        for (int i = 0; i < keys; ++i) {
            if (typing)
                QTest::keyClick(editor, text.at(i % text.size()).toLatin1());
            wait(delay);
        }
        wait(500); // work put off until the typing pauses counts too
        return (cpuSeconds() - start) * 1000.0 / keys;
    };
    const double idle = run(false);
    CALLGRIND_START_INSTRUMENTATION;
    const double spent = run(true);
    CALLGRIND_STOP_INSTRUMENTATION;

    std::printf("open: %.0f ms CPU (%lld ms)\n", openCpu * 1000.0, static_cast<long long>(openMs));
    std::printf("typing: %d keys, %.3f ms CPU per key; idle %.3f ms in the same time; keys alone %.3f ms\n",
                keys, spent, idle, spent - idle);
    if (!doc->GetText().trimmed().endsWith(text.left(keys))) {
        std::fprintf(stderr, "the typed text is not at the end of the page: ...%s\n",
                     doc->GetText().right(40).toUtf8().toPercentEncoding("<>/= ").constData());
        return 1;
    }
    doc->Modified = false;
    return 0;
}
