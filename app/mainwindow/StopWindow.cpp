#include "app/mainwindow/StopWindow.h"

#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>
#include <vector>

namespace zolvi {

namespace {

// The run's window between two askings takes its events at most this often.
constexpr qint64 kPumpMs = 20;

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

    QLabel *label = nullptr;
    bool stopPressed = false;
};

struct Run
{
    QString text;
    QElapsedTimer clock;
};

struct Runs
{
    std::vector<Run> nested; // the outermost first
    QPointer<StopDialog> window;
    QElapsedTimer pumped;
    int delayMs = 3000;
    int pumping = 0; // nested: a run started by an event the window let through asks too
};

Runs &runs()
{
    static Runs r;
    return r;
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
    Run run{m_text, {}};
    run.clock.start();
    runs().nested.push_back(std::move(run));
}

void LongRunWatch::ended()
{
    Runs &r = runs();
    if (!r.nested.empty())
        r.nested.pop_back();
    if (r.window)
        r.window->stopPressed = false; // a stop is for the run that was asked
    if (r.nested.empty())
        delete r.window;
}

bool LongRunWatch::stopRequested()
{
    Runs &r = runs();
    if (r.nested.empty())
        return false;
    if (!r.window) {
        if (r.nested.front().clock.elapsed() < r.delayMs)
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
    QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers | QEventLoop::X11ExcludeTimers);
    --r.pumping;
    return r.window && std::exchange(r.window->stopPressed, false);
}

} // namespace zolvi
