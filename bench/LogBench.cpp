#include "eng/core/Console.h"
#include "foundation/core/FileLog.h"
#include "foundation/core/Log.h"
#include "tests/support/TempFolder.h"

#include <benchmark/benchmark.h>

#include <array>

namespace {

using korvun::engine::FileLog;
using korvun::engine::FormatArg;

/// A message must never wait for the disk: the file logger hands each line to its writer and returns.
void FileLogLineWithArguments(benchmark::State& state)
{
    const test_support::TempFolder folder("vesko-logbench");
    {
        eng::ConsoleCapture quiet;
        FileLog log(folder.Path());
        int i = 0;
        for (auto _ : state) {
            const std::array<FormatArg, 2> args { "Herat", ++i };
            log.Info("Zone {0} changed hands, turn {1:D4}", args);
        }
        log.Flush();
    }
}
BENCHMARK(FileLogLineWithArguments);

/// Repeated lines are counted, not written.
void FileLogRepeatedLine(benchmark::State& state)
{
    const test_support::TempFolder folder("vesko-logbench-repeat");
    {
        eng::ConsoleCapture quiet;
        FileLog log(folder.Path());
        for (auto _ : state)
            log.Warning("Same warning every frame", {});
        log.Flush();
    }
}
BENCHMARK(FileLogRepeatedLine);

} // namespace
