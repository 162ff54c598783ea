#include "eng/core/Console.h"
#include "foundation/core/FileLog.h"
#include "foundation/core/Log.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

namespace {

using korvun::engine::FileLog;
using korvun::engine::FormatArg;

/// A message must never wait for the disk: the file logger hands each line to its writer and returns.
void FileLogLineWithArguments(benchmark::State& state)
{
    namespace fs = std::filesystem;
    fs::path folder = fs::temp_directory_path() / ("vesko-logbench-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    {
        eng::ConsoleCapture quiet;
        FileLog log(folder);
        int i = 0;
        for (auto _ : state) {
            const std::array<FormatArg, 2> args { "Herat", ++i };
            log.Info("Zone {0} changed hands, turn {1:D4}", args);
        }
        log.Flush();
    }
    fs::remove_all(folder);
}
BENCHMARK(FileLogLineWithArguments);

/// Repeated lines are counted, not written.
void FileLogRepeatedLine(benchmark::State& state)
{
    namespace fs = std::filesystem;
    fs::path folder = fs::temp_directory_path() / ("vesko-logbench-repeat-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    {
        eng::ConsoleCapture quiet;
        FileLog log(folder);
        for (auto _ : state)
            log.Warning("Same warning every frame", {});
        log.Flush();
    }
    fs::remove_all(folder);
}
BENCHMARK(FileLogRepeatedLine);

} // namespace
