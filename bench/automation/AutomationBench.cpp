// Round trips per second of a trivial member (IsCurrent) and of Current_GetText on a 1 MB
// document, from a client over the session bus (run under dbus-run-session) and in-process.
#include "automation/AutomationServer.h"
#include "automation/Edytor.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QThread>
#include <benchmark/benchmark.h>

using namespace zolvi::automation;

namespace {

// A document whose every operation does nothing; only the text matters here.
class BenchDocument : public AutomationDocument
{
public:
    // model() fills this to about 1 MB on first use. GetText hands it back, so every call's result
    // has that size.
    QString text;
    QString GetFName() override { return {}; }
    void SetFName(const QString &) override {}
    bool modified() override { return false; }
    void setModified(bool) override {}
    int kind() override { return 0; }
    int Close() override { return 0; }
    void Copy() override {}
    void MegaCopy() override {}
    void Cut() override {}
    void Find() override {}
    void FindNext() override {}
    int GetCol() override { return 1; }
    int GetRow() override { return 1; }
    QString GetSelectedText() override { return {}; }
    int GetSelEnd() override { return 1; }
    int GetSelStart() override { return 1; }
    QString GetText() override { return text; }
    int Index() override { return 0; }
    int Load(const QString &) override { return 0; }
    void Paste() override {}
    void MegaPaste() override {}
    int Preview(const QString &) override { return 0; }
    void Redo() override {}
    void Refresh() override {}
    void Replace() override {}
    int Save() override { return 0; }
    int SaveAs() override { return 0; }
    void SelectAll() override {}
    void SetCol(int) override {}
    void SetFocus() override {}
    void SetRow(int) override {}
    void SetSelectedText(const QString &) override {}
    void SetSelEnd(int) override {}
    void SetSelStart(int) override {}
    void SetText(const QString &) override {}
    void Undo() override {}
};

// current() always yields the same document, and program() gives null.
class BenchModel : public ObjectModel
{
public:
    BenchDocument doc;
    AutomationDocument *current() override { return &doc; }
    void makeNewDoc(int, const QString &) override {}
    int registerFunction(const QString &, const QString &, const QString &, const QString &) override { return 0; }
    int removeFunction(const QString &, const QString &) override { return 0; }
    AutomationProgram *program() override { return nullptr; }
};

// One model is shared by the bus server's thread and by the in-process server. The text is filled
// only while it is still empty. Whole lines are appended until the text has at least 1024 * 1024
// characters, so it ends on a line break slightly past 1 M.
BenchModel &model()
{
    static BenchModel m;
    if (m.doc.text.isEmpty()) {
        const QString line = QStringLiteral("<p>Zażółć gęślą jaźń, wiersz tekstu dokumentu.</p>\r\n");
        while (m.doc.text.size() < 1024 * 1024)
            m.doc.text += line;
    }
    return m;
}

// The server on a thread of its own, on its own bus connection; clients of this thread use the bus.
class BusServer
{
public:
    BusServer()
    {
        // The thread is started before the context is moved to it. BlockingQueuedConnection then
        // runs the lambda on m_thread and makes the constructor wait until the server is
        // published, so the client built next can find it.
        m_thread.start();
        m_context.moveToThread(&m_thread);
        QMetaObject::invokeMethod(
            &m_context,
            [this] {
                // This is a named private connection, separate from the process's default session
                // connection. Calls from this process therefore pass through the daemon to reach
                // it.
                QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("bench"));
                m_server = new AutomationServer(model(), StartMode::Normal);
                if (!m_server->publish(bus))
                    qFatal("cannot publish the server on the session bus");
                setLocalServer(nullptr);
            },
            Qt::BlockingQueuedConnection);
    }
    ~BusServer()
    {
        // The server is deleted on the thread that created it, and the destructor waits for that.
        // Only then is the thread stopped and joined.
        QMetaObject::invokeMethod(&m_context, [this] { delete m_server; }, Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
    }

private:
    // m_thread is declared first, so it is destroyed last, after m_context, which lives on it.
    QThread m_thread;
    QObject m_context;
    AutomationServer *m_server = nullptr;
};

// A server and a client of it: over the bus, or inside this process.
struct Setup
{
    // With overBus, the server has its own thread and connection, and forceBus makes the client
    // use the bus. Without it, the server lives in this object on the calling thread.
    explicit Setup(bool overBus)
    {
        ClientOptions options;
        if (overBus) {
            busServer = std::make_unique<BusServer>();
            options.forceBus = true;
        } else {
            local = std::make_unique<AutomationServer>(model(), StartMode::Normal);
        }
        client = std::make_unique<Edytor>(QString::fromLatin1(kProgId), options);
    }
    // The servers are declared before client, so the client is destroyed first, while its server
    // still exists.
    std::unique_ptr<BusServer> busServer;
    std::unique_ptr<AutomationServer> local;
    std::unique_ptr<Edytor> client;
};

void IsCurrent(benchmark::State &state, bool overBus)
{
    Setup setup(overBus);
    Edytor &client = *setup.client;
    for (auto _ : state)
        benchmark::DoNotOptimize(client.IsCurrent());
    state.counters["calls/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void GetText1MB(benchmark::State &state, bool overBus)
{
    Setup setup(overBus);
    Edytor &client = *setup.client;
    QString text;
    for (auto _ : state) {
        benchmark::DoNotOptimize(client.Current_GetText(text));
        // Comparing each answer's length with the model's text makes a short or lost transfer
        // report an error instead of a fast time.
        if (text.size() != model().doc.text.size())
            state.SkipWithError("wrong text");
    }
    state.counters["calls/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    // The factor of two is because each QString character is two bytes, so bytes/s reflects the
    // UTF-16 payload of each call.
    state.SetBytesProcessed(int64_t(state.iterations()) * model().doc.text.size() * 2);
}

// Baseline: a round trip to the bus daemon itself from the same client connection.
void BusDaemonRoundTrip(benchmark::State &state)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    // GetId is answered by the daemon itself, so no server code runs in this round trip.
    const QDBusMessage msg = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
                                                            QStringLiteral("/org/freedesktop/DBus"),
                                                            QStringLiteral("org.freedesktop.DBus"),
                                                            QStringLiteral("GetId"));
    for (auto _ : state)
        benchmark::DoNotOptimize(bus.call(msg));
    state.counters["calls/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

// Real time is used because the server's work runs on another thread or behind the daemon, and
// this thread's CPU time would miss it.
BENCHMARK(BusDaemonRoundTrip)->UseRealTime();
BENCHMARK_CAPTURE(IsCurrent, bus, true)->UseRealTime();
BENCHMARK_CAPTURE(IsCurrent, inprocess, false)->UseRealTime();
BENCHMARK_CAPTURE(GetText1MB, bus, true)->UseRealTime();
BENCHMARK_CAPTURE(GetText1MB, inprocess, false)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    // The Qt application object is created before any benchmark opens a bus connection or starts a
    // thread.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
