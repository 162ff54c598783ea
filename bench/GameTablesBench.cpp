#include "game/app/perks/IPerkWorld.h"
#include "game/app/perks/Perk.h"
#include "game/app/perks/PerkSystem.h"
#include "game/app/settings/CloudSettings.h"
#include "game/app/settings/NativeCloud.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Launcher.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"

#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/core/Scene.h"
#include "eng/core/Scenes.h"
#include "eng/io/Files.h"
#include "eng/io/Json.h"
#include "eng/test/Harness.h"
#include "foundation/core/FoundationServices.h"
#include "foundation/core/ILog.h"
#include "foundation/core/Rand.h"
#include "foundation/data/CSVContainer.h"
#include "foundation/data/LoadContext.h"
#include "foundation/data/SaveContext.h"

#include <benchmark/benchmark.h>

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

/// A world controller that is never started, to own region records: the harness keeps its engine.
class RegionOwner {
public:
    RegionOwner()
    {
        eng::Entity& entity = harness.GetScenes().Loaded().front()->CreateEntity("World");
        entity.SetActive(false);
        world = &entity.Add<WorldController>();
    }
    eng::test::Harness harness;
    WorldController* world = nullptr;
};

/// A world that keeps only the region fields; every other request is dropped.
class RegionOnlyWorld : public IPerkWorld {
public:
    explicit RegionOnlyWorld(WorldController& owner)
        : region(owner, korvun::engine::Rand::Default())
    {
    }
    eng::Fields SimulationFields() override { return eng::Fields::Of(region); }
    void SetSuperPriority(ZoneActionPriorityType) override { }
    void AddExpensiveTechCategory(Category) override { }
    IPerkTech* FindTech(const std::string&) override { return nullptr; }
    void ApplyTech(IPerkTech&, int32_t, bool, bool, bool) override { }
    void SpawnTrainee(int32_t, Partisan, int32_t, const std::vector<AttachmentType>&, int32_t, int32_t) override { }
    void AddPerkAttachment(AttachmentType, bool) override { }
    bool UnlockAbility(AbilityType, SubAbilityType, bool) override { return true; }
    PerkSystem& perks() override { return system; }

    WorldSimulation region; ///< The full region state, with every field its list names.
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
    RegionOwner owner;
    for (auto _ : state) {
        RegionOnlyWorld world(*owner.world);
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
        launch.Serialize(save, korvun::engine::Phase::Saving);
        auto load = std::make_shared<korvun::engine::LoadContext>(save);
        LaunchData back(load, nullptr, nullptr);
        benchmark::DoNotOptimize(back.difficulty);
    }
}
BENCHMARK(BM_LaunchRecordRoundTrip);

} // namespace
