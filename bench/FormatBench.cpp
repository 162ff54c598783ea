#include "foundation/core/Format.h"

#include <benchmark/benchmark.h>

namespace {

using korvun::engine::Format;

// Every log line and every number on screen goes through Format; these are the shapes the game uses most.

void FormatLogLine(benchmark::State& state)
{
    int turn = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(Format("[{2:D4}] {0}: {1}", "Warning", "Zone Herat lost its road", ++turn));
}
BENCHMARK(FormatLogLine);

void FormatFixedDecimals(benchmark::State& state)
{
    double value = 1234.5678;
    for (auto _ : state) {
        value += 0.001;
        benchmark::DoNotOptimize(Format("{0:F2} ms", value));
    }
}
BENCHMARK(FormatFixedDecimals);

void FormatGroupedMoney(benchmark::State& state)
{
    int64_t money = 1234567;
    for (auto _ : state)
        benchmark::DoNotOptimize(Format("${0:N0}", ++money));
}
BENCHMARK(FormatGroupedMoney);

void FormatShortestFloat(benchmark::State& state)
{
    float value = 0.1f;
    for (auto _ : state) {
        value += 0.37f;
        benchmark::DoNotOptimize(Format("{0}", value));
    }
}
BENCHMARK(FormatShortestFloat);

} // namespace
