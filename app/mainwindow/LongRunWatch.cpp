#include "app/mainwindow/LongRunWatch.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <utility>
#include <vector>

namespace zolvi {

namespace {

// The run's window between two askings takes its events at most this often.
constexpr qint64 kPumpMs = 20;
// How often a run looks whether it waits on a window of its own (a form, a message).
constexpr int kWaitingMs = 50;

class StopDialog : public QDialog
{
public:
    StopDialog()
    {
        setObjectName(QStringLiteral("StopWindow"));
        setWindowModality(Qt::ApplicationModal);
        auto *layout = new QVBoxLayout(this);
        label = new QLabel;
        layout->addWidget(label);
        auto *stop = new QPushButton(QStringLiteral("Przerwij"));
        stop->setObjectName(QStringLiteral("Przerwij"));
        layout->addWidget(stop, 0, Qt::AlignHCenter);
        connect(stop, &QPushButton::clicked, this, &StopDialog::reject);
    }
    void setText(const QString &text)
    {
        label->setText(text);
        setWindowTitle(text);
    }
    // "Przerwij", Esc and the window's close: the run is asked to stop; the window stays until it ends.
    void reject() override { stopPressed = true; }

protected:
    // A window the run shows over this one (a form, a message) takes the input: this one steps aside.
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::WindowBlocked && !stopPressed)
            hide();
        return QDialog::event(event);
    }

public:

    QLabel *label = nullptr;
    bool stopPressed = false;
};

// While the window takes its events, the sockets' notices wait: not every event dispatcher leaves them
// out when asked to (the timers they do); a socket with data announces itself again later.
class SocketsWait : public QObject
{
public:
    SocketsWait() { QCoreApplication::instance()->installEventFilter(this); }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        return event->type() == QEvent::SockAct || event->type() == QEvent::SockClose;
    }
};

struct Run
{
    QString text;
    bool stopped = false;
};

struct Runs
{
    std::vector<Run> nested; // the outermost first
    QElapsedTimer clock;     // since the outermost run started
    QPointer<StopDialog> window;
    QPointer<QTimer> waiting; // served only while an event loop other than the window's runs
    QElapsedTimer pumped;
    int delayMs = 3000;
    int pumping = 0; // nested: a run started by an event the window let through asks too
    bool waited = false; // the run waited on a window of its own since it last asked
};

Runs &runs()
{
    static Runs r;
    return r;
}

// A modal window of the run's own (a form it shows, a message) takes the user's input: the run waits on
// the user, which is no long run. The delay counts anew when the run goes on.
void waitsOnUser()
{
    Runs &r = runs();
    QWidget *modal = QApplication::activeModalWidget();
    if (modal && modal != r.window)
        r.waited = true;
}

} // namespace

LongRunWatch &scriptRunWatch()
{
    static LongRunWatch watch(QString::fromUtf8("Skrypt działa…"));
    return watch;
}

LongRunWatch &programRunWatch()
{
    static LongRunWatch watch(QString::fromUtf8("Program działa…"));
    return watch;
}

void LongRunWatch::setDelay(int ms) { runs().delayMs = ms; }

bool LongRunWatch::pumping() { return runs().pumping > 0; }

void LongRunWatch::started()
{
    Runs &r = runs();
    if (r.nested.empty()) {
        r.clock.start();
        r.waited = false;
        r.waiting = new QTimer;
        QObject::connect(r.waiting, &QTimer::timeout, &waitsOnUser);
        r.waiting->start(kWaitingMs);
    }
    // A run that a stopped one starts is stopped as well.
    r.nested.push_back(Run{m_text, !r.nested.empty() && r.nested.back().stopped});
}

void LongRunWatch::ended()
{
    Runs &r = runs();
    if (!r.nested.empty())
        r.nested.pop_back();
    if (r.nested.empty()) {
        delete r.window;
        delete r.waiting;
    }
}

bool LongRunWatch::stopRequested()
{
    Runs &r = runs();
    if (r.nested.empty())
        return false;
    if (r.nested.back().stopped)
        return true;
    if (std::exchange(r.waited, false) || (r.window && r.window->isHidden() && !r.window->stopPressed)) {
        r.clock.start();
        delete r.window;
    }
    if (!r.window) {
        if (r.clock.elapsed() < r.delayMs)
            return false;
        r.window = new StopDialog;
    } else if (r.pumped.isValid() && r.pumped.elapsed() < kPumpMs) {
        return false;
    }
    StopDialog *window = r.window;
    if (window->label->text() != r.nested.back().text)
        window->setText(r.nested.back().text);
    if (!window->isVisible())
        window->show();
    // Only the window's own events: input goes to the modal window alone, and neither timers nor
    // sockets (the bus, the second start) are served until the run ends.
    ++r.pumping;
    r.pumped.start();
    {
        const SocketsWait sockets;
        QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers | QEventLoop::X11ExcludeTimers);
    }
    --r.pumping;
    if (r.window && std::exchange(r.window->stopPressed, false)) {
        for (Run &run : r.nested)
            run.stopped = true;
        RunWatch::askNow(); // the runs around this one stop at their next step
    }
    return r.nested.back().stopped;
}

} // namespace zolvi
