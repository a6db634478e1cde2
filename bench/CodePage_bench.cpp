// Code-page conversion of 100 MB. Goal: at least 500 MB/s.
#include "app/program/CodePage.h"

#include <benchmark/benchmark.h>

namespace {

// Gives the same bytes on every run. Each step multiplies and adds on a 32-bit state that wraps,
// and the state's top byte becomes the output byte.
QByteArray generatedBytes(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    quint32 x = 12345;
    for (qsizetype i = 0; i < size; ++i) {
        x = x * 1103515245u + 12345u;
        bytes[i] = char(x >> 24);
    }
    return bytes;
}

void BM_Convert(benchmark::State &state, QByteArray (*convert)(const QByteArray &))
{
    // The text is built once, outside the timed loop, so only conversion is timed.
    // SetBytesProcessed turns the 100 MB per iteration into the MB/s figure.
    const QByteArray text = generatedBytes(100 * 1024 * 1024);
    for (auto _ : state)
        benchmark::DoNotOptimize(convert(text));
    state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK_CAPTURE(BM_Convert, Win2Iso, zolvi::ConvertWin2Iso)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Convert, Iso2Win, zolvi::ConvertIso2Win)->Unit(benchmark::kMillisecond);

} // namespace
