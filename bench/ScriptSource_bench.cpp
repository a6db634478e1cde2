// Huge script sources as the script editor hands them to a run. Goals: a 60 MB source is refused in
// under 1 ms; an error quoting an identifier of up to the accepted 2 M characters answers within 100 ms
// with a message of at most 400 characters; 1 MB of statements runs within 1 s.
#include "script/Interpreter.h"

#include <benchmark/benchmark.h>

namespace {

// One statement whose target is an identifier of `letters` letters.
QString longIdentifier(qsizetype letters)
{
    return QStringLiteral("begin ") + QString(letters, u'a') + QStringLiteral(" := 1; end.");
}

// A source of `size` characters: statements, line after line.
QString manyStatements(qsizetype size)
{
    const QString line = QStringLiteral("i := i + 1;\n");
    QString source = QStringLiteral("var i: Integer;\nbegin\n");
    source.reserve(size + 32);
    while (source.size() + line.size() < size)
        source += line;
    return source + QStringLiteral("end.");
}

void runOnce(benchmark::State &state, const QString &source)
{
    qsizetype messageSize = 0;
    for (auto _ : state) {
        zolvi::Interpreter interpreter;
        try {
            interpreter.run(source);
        } catch (const zolvi::ScriptError &e) {
            messageSize = e.message().size();
        }
    }
    state.counters["message"] = double(messageSize);
    state.SetBytesProcessed(state.iterations() * source.size());
}

void BM_LongIdentifier(benchmark::State &state)
{
    runOnce(state, longIdentifier(state.range(0)));
}
BENCHMARK(BM_LongIdentifier)->Arg(1 << 20)->Arg(2 * 1024 * 1024 - 20)->Arg(60 << 20)->Unit(benchmark::kMillisecond);

void BM_ManyStatements(benchmark::State &state)
{
    runOnce(state, manyStatements(state.range(0)));
}
BENCHMARK(BM_ManyStatements)->Arg(1 << 20)->Arg(60 << 20)->Unit(benchmark::kMillisecond);

} // namespace
