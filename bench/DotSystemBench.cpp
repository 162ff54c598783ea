// The dot system's turn with 5,000 persons spread over a large map: the regrouping runs every turn, and
// the kills and spawns of a busy turn go one person at a time. And one frame of every dot walking, with a
// few groups on journeys across the map.

#include "game/insurgents/DotSystem.h"
#include "game/insurgents/Journey.h"

#include "tests/game/insurgents/DotGridMap.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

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

/// A map of 24 zones of 6 x 6 cells, 6 zones a row.
std::vector<std::string> TwentyFourZones()
{
    std::vector<std::string> rows;
    for (int32_t row = 0; row < 4 * 6; ++row) {
        std::string cells;
        for (int32_t col = 0; col < 6 * 6; ++col)
            cells += static_cast<char>('A' + (row / 6) * 6 + col / 6);
        rows.push_back(cells);
    }
    return rows;
}

void BM_DotFrameWith5000PersonsWalking(benchmark::State& state)
{
    korvun::game::test_support::DotGridWorld map(TwentyFourZones(), 11);
    for (int32_t zone = 0; zone < map.dots.NumZones(); ++zone) {
        map.dots.Add(zone, kPersons * 4 / 5 / map.dots.NumZones(), DotSystem::rebel_pop);
        map.dots.Add(zone, kPersons / 5 / map.dots.NumZones(), DotSystem::army_pop);
    }
    std::vector<std::shared_ptr<korvun::game::Journey>> groups;
    for (int32_t zone = 0; zone + 1 < map.dots.NumZones(); zone += 4)
        groups.push_back(map.dots.Advance(zone, zone + 1, 20, DotSystem::rebel_pop));
    for (auto _ : state) {
        map.dots.Frame(1.0f / 30.0f, 1.0f / 30.0f);
        benchmark::DoNotOptimize(map.dots.perzone.data());
    }
}
BENCHMARK(BM_DotFrameWith5000PersonsWalking);

} // namespace
