// The dot system's turn with 5,000 persons spread over a large map: the regrouping runs every turn, and
// the kills and spawns of a busy turn go one person at a time.

#include "game/insurgents/DotSystem.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

namespace {

using korvun::game::DotSystem;

class BenchZones : public DotSystem::Host {
public:
    void InsurgentsKilled(int32_t, int32_t) override { }
    float RelativeZoneSize(int32_t zone) const override { return 0.5f + 0.05f * static_cast<float>(zone % 20); }
    int32_t GameTurn() const override { return 200; }
    std::string ZoneIdent(int32_t zone) const override { return std::to_string(zone); }
};

constexpr int32_t kZones = 40;
constexpr int32_t kPersons = 5000;

/// 5,000 persons, four in five insurgents, spread evenly over the zones.
void Populate(DotSystem& dots)
{
    for (int32_t zone = 0; zone < kZones; ++zone) {
        dots.Add(zone, kPersons * 4 / 5 / kZones, DotSystem::rebel_pop);
        dots.Add(zone, kPersons / 5 / kZones, DotSystem::army_pop);
    }
}

void BM_DotSystemTurnWith5000Persons(benchmark::State& state)
{
    BenchZones zones;
    DotSystem dots(zones, kZones, 11);
    Populate(dots);
    for (auto _ : state) {
        dots.SimulateQ0();
        benchmark::DoNotOptimize(dots.perzone.data());
    }
}
BENCHMARK(BM_DotSystemTurnWith5000Persons);

void BM_DotSystemKillsAndSpawnsEveryZonesInsurgents(benchmark::State& state)
{
    BenchZones zones;
    DotSystem dots(zones, kZones, 11);
    Populate(dots);
    for (auto _ : state) {
        for (int32_t zone = 0; zone < kZones; ++zone) {
            const int32_t present = dots.Get(zone, DotSystem::rebel_pop);
            dots.Remove(zone, present, DotSystem::rebel_pop);
            dots.Add(zone, present, DotSystem::rebel_pop);
        }
        benchmark::DoNotOptimize(dots.perzone.data());
    }
}
BENCHMARK(BM_DotSystemKillsAndSpawnsEveryZonesInsurgents);

} // namespace
