// The player's enciphered settings file, as a game's start reads it and as every later save writes it: a
// settings object with the settings' field kinds (numbers, texts, an enumeration, a nested record, a colour, a
// list and three dictionaries), filled as a player's statistics fill it. The file lives in memory, so the
// figures are the deciphering, the JSON and the fields, not the disk.

#include "fuzz/SettingsSample.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using fuzz_settings::FuzzSettings;

/// A player's file after some games: a few hundred statistics, named texts and measured values.
std::vector<uint8_t> PlayedSettingsFile()
{
    FuzzSettings settings({});
    for (int i = 0; i < 300; ++i) {
        settings.stats.SetItem("games_won_on_map_" + std::to_string(i), i * 7);
        settings.values.SetItem("best_time_" + std::to_string(i), static_cast<float>(i) * 1.25f);
    }
    for (int i = 0; i < 60; ++i) {
        settings.names.SetItem("operation_" + std::to_string(i), "Operation Quiet Harvest " + std::to_string(i));
        settings.seen.push_back("tutorial_bubble_" + std::to_string(i));
    }
    if (settings.Save().HasError() || !settings.File().bytes) return {};
    return *settings.File().bytes;
}

void BM_LoadSettingsFile(benchmark::State& state)
{
    const std::vector<uint8_t> file = PlayedSettingsFile();
    if (file.empty()) {
        state.SkipWithError("the settings file was not written");
        return;
    }
    for (auto _ : state) {
        FuzzSettings settings(file);
        benchmark::DoNotOptimize(settings.stats);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(file.size()));
}
BENCHMARK(BM_LoadSettingsFile)->Unit(benchmark::kMicrosecond);

/// A save that finds the file already holding the settings: the text is made and compared, and nothing is
/// enciphered or written.
void BM_SaveUnchangedSettings(benchmark::State& state)
{
    FuzzSettings settings(PlayedSettingsFile());
    for (auto _ : state)
        benchmark::DoNotOptimize(settings.Save());
}
BENCHMARK(BM_SaveUnchangedSettings)->Unit(benchmark::kMicrosecond);

} // namespace
