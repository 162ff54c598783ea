#include "game/app/CloudSettings.h"
#include "game/app/IPerkWorld.h"
#include "game/app/LaunchData.h"
#include "game/app/Launcher.h"
#include "game/app/NativeCloud.h"
#include "game/app/Perk.h"
#include "game/app/PerkSystem.h"
#include "game/app/RegionFields.h"

#include "eng/core/Fields.h"
#include "eng/io/Files.h"
#include "eng/io/Json.h"
#include "foundation/core/FoundationServices.h"
#include "foundation/core/ILog.h"
#include "foundation/data/CSVContainer.h"
#include "foundation/data/LoadContext.h"
#include "foundation/data/SaveContext.h"

#include <benchmark/benchmark.h>

#include <deque>
#include <filesystem>

namespace {

using namespace korvun::game;

const std::string& PerkSheetText()
{
    static const std::string s_text
        = eng::ReadFileText(std::filesystem::path(VESKO_BENCH_SOURCE_DIR) / "data/generated/Perks - perks.csv").Value();
    return s_text;
}

/// The perk table read from the packaged sheet's text: parsing, column filling, advisor lookups.
void BM_LoadPerkTable(benchmark::State& state)
{
    for (auto _ : state) {
        korvun::engine::CSVContainer csv(PerkSheetText(), "generated/Perks - perks", true, 0);
        benchmark::DoNotOptimize(Perk::LoadTable(csv));
    }
}
BENCHMARK(BM_LoadPerkTable);

/// A region record holding every float, int32 and bool field the region state names.
class EveryRegionField {
public:
    EveryRegionField()
    {
        for (const SimulationFieldName& field : RegionStateFields()) {
            if (field.kind == "float") floats.push_back(1.0f);
            if (field.kind == "int32") ints.push_back(1);
            if (field.kind == "bool") bools.push_back(false);
        }
    }
    eng::Fields Fields()
    {
        eng::Fields f;
        size_t nf = 0, ni = 0, nb = 0;
        for (const SimulationFieldName& field : RegionStateFields()) {
            if (field.kind == "float") f.Add(field.name, floats[nf++]);
            if (field.kind == "int32") f.Add(field.name, ints[ni++]);
            if (field.kind == "bool") f.Add(field.name, bools[nb++]);
        }
        return f;
    }

private:
    std::deque<float> floats;
    std::deque<int32_t> ints;
    std::deque<bool> bools;
};

/// A world that keeps only the region fields; every other request is dropped.
class RegionOnlyWorld : public IPerkWorld {
public:
    eng::Fields SimulationFields() override { return region.Fields(); }
    void SetSuperPriority(ZoneActionPriorityType) override { }
    void AddExpensiveTechCategory(Category) override { }
    IPerkTech* FindTech(const std::string&) override { return nullptr; }
    void ApplyTech(IPerkTech&, int32_t, bool, bool, bool) override { }
    void SpawnTrainee(int32_t, Partisan, int32_t, const std::vector<AttachmentType>&, int32_t, int32_t) override { }
    void AddPerkAttachment(AttachmentType, bool) override { }
    bool UnlockAbility(AbilityType, SubAbilityType, bool) override { return true; }
    PerkSystem& perks() override { return system; }

    EveryRegionField region;
    PerkSystem system;
};

/// Both set-up phases of a game holding every perk of the sheet, on a record of the full region state.
void BM_ApplyEveryPerkInBothPhases(benchmark::State& state)
{
    korvun::engine::CSVContainer csv(PerkSheetText(), "generated/Perks - perks", true, 0);
    const auto table = Perk::LoadTable(csv);
    std::vector<const Perk*> all;
    for (const auto& perk : table)
        all.push_back(perk.get());
    for (auto _ : state) {
        RegionOnlyWorld world;
        world.system = PerkSystem(all);
        world.system.Setup(world, LoadPhase::Primary);
        world.system.Setup(world, LoadPhase::Secondary);
        benchmark::DoNotOptimize(world.system.Count());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(all.size()));
}
BENCHMARK(BM_ApplyEveryPerkInBothPhases);

/// A player's statistics with per-map and per-governor records, sent and merged back as a delivery does.
void BM_CloudStatisticsSendAndMerge(benchmark::State& state)
{
    CloudSettings cloud;
    for (const Launcher* map : Launcher::All())
        for (const char* suffix : { "_won", "_lost", "_started", "_difficulty", "_difficulty_arcade", "_speedrun" })
            cloud.SetInt("map_" + map->ident + suffix, 3);
    for (int i = 0; i < 48; ++i)
        cloud.SetInt("staff_" + std::to_string(i) + "_started", i);
    for (auto _ : state) {
        cloud.SaveToCloud();
        for (const auto& [key, value] : NativeCloud::cloudLong())
            cloud.Sync(key, value);
        for (const auto& [key, value] : NativeCloud::cloudString())
            cloud.Sync(key, value);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(NativeCloud::cloudLong().size()));
}
BENCHMARK(BM_CloudStatisticsSendAndMerge);

/// The launch record written and read back, as every save and every resumed game does.
void BM_LaunchRecordRoundTrip(benchmark::State& state)
{
    LaunchData launch(Launcher::Herat());
    launch.staff.Add(3);
    launch.staff.Add(43);
    for (int i = 0; i < 200; i += 20)
        launch.cheats.Add(i);
    for (auto _ : state) {
        korvun::engine::SaveContext save(korvun::engine::SerializationVersion::V47_SIMPLIFICATION, false);
        launch.Serialize(save, save.version, korvun::engine::Phase::Saving);
        auto load = std::make_shared<korvun::engine::LoadContext>(save);
        LaunchData back(load, nullptr, nullptr);
        benchmark::DoNotOptimize(back.difficulty);
    }
}
BENCHMARK(BM_LaunchRecordRoundTrip);

} // namespace
