// Walking every tag of a generated 20 MB HTML document. Goal: at least 100 MB/s.
#include "app/config/TagParser.h"

#include <benchmark/benchmark.h>

using zolvi::THtmlParser;

namespace {

QString generatedHtml(qsizetype size)
{
    // The block mixes double-quoted, single-quoted and unquoted attribute values, an empty value,
    // and a '>' inside a quoted value.
    const QString block = QString::fromUtf8(
        "<div class=\"wiersz\" id='w%1'>\r\n"
        "  <p style=\"color: red\">Zażółć gęślą jaźń, tekst akapitu numer %1.</p>\r\n"
        "  <a href=\"strona%1.html\" title=\"Odnośnik > dalej\">dalej</a><br>\r\n"
        "  <img src=\"obraz.png\" alt=\"\" width=10 height=20>\r\n"
        "</div>\r\n");
    QString html;
    // Reserving size plus one block means the string never has to grow. The last append overshoots
    // the target by less than one block.
    html.reserve(size + block.size() + 16);
    for (int i = 0; html.size() < size; ++i)
        html += block.arg(i);
    return html;
}

void BM_TagParserWalk(benchmark::State &state)
{
    const QString html = generatedHtml(20 * 1024 * 1024);
    THtmlParser parser;
    qint64 tags = 0;
    for (auto _ : state) {
        // SetText restarts the walk from the start on each iteration.
        parser.SetText(html);
        while (parser.NextTag()) {
            benchmark::DoNotOptimize(parser.Tag()->Name());
            benchmark::DoNotOptimize(parser.Tag()->Params().Count());
            ++tags;
        }
    }
    // Characters of windows-1250 text are its bytes.
    state.SetBytesProcessed(state.iterations() * html.size());
    // tags adds up over all iterations; kAvgIterations divides the total back to tags per pass.
    state.counters["tags"] = benchmark::Counter(double(tags), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TagParserWalk)->Unit(benchmark::kMillisecond);

} // namespace
