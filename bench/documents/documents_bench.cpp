// GetText and GetSelStart on a 20 MB document, and opening a 20 MB HTML file into a coloured document.
#include "app/documents/DocumentHost.h"
#include "app/documents/DocumentKinds.h"
#include "app/documents/EditorControl.h"
#include "app/documents/TextFile.h"

#include <Qsci/qscilexercpp.h>
#include <Qsci/qscilexerhtml.h>

#include <QApplication>
#include <QFile>
#include <QTabWidget>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>


using namespace zolvi;

namespace {

// docs is kept parallel to tabs, so a document's index in docs is its tab index. current() is the
// document added last.
class BenchHost : public DocumentHost
{
public:
    QTabWidget tabs;
    QList<TTextFile *> docs;
    QsciLexerHTML html;
    QsciLexerCPP cpp;

    QTabWidget *editTabs() override { return &tabs; }
    int addDocument(TTextFile *doc, QWidget *page, const QString &fileName, int) override
    {
        docs.append(doc);
        tabs.addTab(page, FileNamePart(fileName));
        return int(docs.size()) - 1;
    }
    void removeDocument(TTextFile *doc) override
    {
        const int i = int(docs.indexOf(doc));
        docs.removeAt(i);
        tabs.removeTab(i);
    }
    void setDocumentFileName(TTextFile *, const QString &, int) override {}
    int documentCount() const override { return int(docs.size()); }
    TTextFile *documentAt(int i) const override { return docs.value(i); }
    int documentIndex(const TTextFile *doc) const override { return int(docs.indexOf(doc)); }
    TTextFile *current() const override { return docs.isEmpty() ? nullptr : docs.last(); }
    void setCurrent(TTextFile *) override {}
    EditorSettings editorSettings() const override { return {}; }
    bool convertPliterki() const override { return true; }
    // Only the HTML and C++ kinds get a lexer; every other kind gets null.
    QsciLexer *highlighterForKind(int kind) override { return kind == KindHTML ? static_cast<QsciLexer *>(&html) : kind == KindCPP ? &cpp : nullptr; }
    QMenu *contextMenuForKind(int) override { return nullptr; }
    void showMenuForDocType(int) override {}
    void addRecentFile(const QString &) override {}
    QString fileListDir() const override { return {}; }
};

// About 20 MB of HTML with Polish letters, CR LF line breaks, windows-1250.
QByteArray bigHtml()
{
    QByteArray line("<tr><td class=\"c\">Za\xBF\xF3\xB3\x63 g\xEA\x9C\x6C\xB9 ja\x9F\xF1</td><td>&amp; 12345</td></tr>\r\n");
    QByteArray out("<html><body><table>\r\n");
    // Whole rows are appended until the text reaches at least 20 MB, and then the table is closed.
    while (out.size() < 20 * 1024 * 1024)
        out += line;
    out += "</table></body></html>\r\n";
    return out;
}

// 100,000 lines of C, LF line breaks.
QByteArray bigC()
{
    QByteArray out("#include <stdio.h>\n\n");
    // The two-line header plus 100000 - 2 function lines makes 100,000 lines in all.
    for (int i = 0; i < 100000 - 2; ++i)
        out += "static int f" + QByteArray::number(i) + "(int a) { /* step */ return a * " + QByteArray::number(i)
               + " + 1; }\n";
    return out;
}

struct Fixture
{
    QTemporaryDir dir;
    QString path;
    QString cPath;
    BenchHost host;
    Fixture()
    {
        // Both files are written once, when fixture() first builds this object, and they last as
        // long as the temporary directory.
        path = dir.path() + "/big.html";
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bigHtml());
        f.close();
        cPath = dir.path() + "/big.c";
        QFile c(cPath);
        c.open(QIODevice::WriteOnly);
        c.write(bigC());
    }
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

TTextFile *bigDocument()
{
    // The document is opened once, on first use, and shared by BM_GetText, BM_GetSelStart and
    // BM_SetSelStart, so none of them pays for loading. The resize gives the editor a screen's
    // worth of area.
    static TTextFile *doc = [] {
        auto *d = new TTextFile(fixture().host, -1, fixture().path);
        d->Editor->resize(800, 600);
        return d;
    }();
    return doc;
}

// A line of /proc/self/status ("VmRSS", "VmHWM") in MB.
double statusMB(const char *key)
{
    QFile f("/proc/self/status");
    f.open(QIODevice::ReadOnly);
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(line.indexOf(':') + 1).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

// Starts a new peak (VmHWM) from the current resident size.
void resetPeak()
{
    QFile f("/proc/self/clear_refs");
    // If the file cannot be opened, the peak is left as it was, so peak_rss_MB may then cover
    // earlier runs.
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

void BM_GetText(benchmark::State &state)
{
    TTextFile *doc = bigDocument();
    qsizetype size = 0;
    for (auto _ : state) {
        const QString text = doc->GetText();
        size = text.size();
        benchmark::DoNotOptimize(size);
    }
    state.counters["chars"] = double(size);
}

void BM_GetSelStart(benchmark::State &state)
{
    TTextFile *doc = bigDocument();
    doc->SetSelStart(1 << 30);   // the end of the text: the longest walk
    int pos = 0;
    for (auto _ : state) {
        pos = doc->GetSelStart();
        benchmark::DoNotOptimize(pos);
    }
    state.counters["offset"] = pos;
}

void BM_SetSelStart(benchmark::State &state)
{
    TTextFile *doc = bigDocument();
    // 19 MB falls inside the roughly 20 MB text, so every call moves to the same point near its
    // end.
    for (auto _ : state)
        doc->SetSelStart(19 * 1024 * 1024);
}

// Opening a file into a coloured document (reading, converting, loading, styling the first screen).
void openFile(benchmark::State &state, const QString &path)
{
    Fixture &f = fixture();
    // Resident size is read before the peak is reset, so rss_before_MB and peak_rss_MB can be set
    // side by side.
    const double before = statusMB("VmRSS");
    resetPeak();
    for (auto _ : state) {
        TTextFile *doc = new TTextFile(f.host, -1, path);
        doc->Editor->resize(800, 600);
        // Styling is forced over the first 200000 positions, so the timed part includes colouring,
        // not only loading.
        doc->Editor->SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0L, 200000L);
        // Closing and deleting are kept out of the timing. Modified is cleared first so Close sees
        // an unchanged document.
        state.PauseTiming();
        doc->Modified = false;
        doc->Close();
        // Posted deferred deletions are delivered now, so any object queued for deletion is freed
        // before the next iteration.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.counters["rss_before_MB"] = before;
    state.counters["peak_rss_MB"] = statusMB("VmHWM");
}

void BM_OpenHtml20MB(benchmark::State &state)
{
    openFile(state, fixture().path);
}

void BM_OpenC100kLines(benchmark::State &state)
{
    openFile(state, fixture().cPath);
}

// Saving the 20 MB page (windows-1250 with the letter conversion) over itself.
void BM_SaveHtml20MB(benchmark::State &state)
{
    Fixture &f = fixture();
    // The document is loaded outside the loop, so each iteration times only a save over the same
    // file.
    TTextFile *doc = new TTextFile(f.host, -1, f.path);
    for (auto _ : state)
        benchmark::DoNotOptimize(doc->Save());
    doc->Modified = false;
    doc->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

BENCHMARK(BM_GetText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GetSelStart)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SetSelStart)->Unit(benchmark::kMicrosecond);
// One iteration each: an open is slow, and the memory counters then describe a single load.
BENCHMARK(BM_OpenHtml20MB)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_OpenC100kLines)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SaveHtml20MB)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // The offscreen platform lets the editor widgets be created without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
