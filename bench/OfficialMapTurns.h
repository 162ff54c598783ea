#pragma once

// A new game on an official map built as the headless runner builds it (every game system, the statistics
// sampler, the decision cards answered, the headquarters in the zone the map suggests, the fastest speed), played
// turn by turn with a player's orders: initiatives bought on the card, soldiers trained and granted, deployed
// and moved over the map.

#include "apps/korvun-sim/SimDecisions.h"
#include "apps/korvun-sim/SimOrders.h"

#include "game/app/settings/GameSettings.h"
#include "game/app/shell/App.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Launcher.h"
#include "game/session/GameSystems.h"
#include "game/tokens/Headquarter.h"
#include "game/tokens/WorldTokens.h"
#include "game/view/RegionStatistics.h"
#include "game/world/GlobalState.h"
#include "game/world/LevelFile.h"
#include "game/world/Simulator.h"
#include "game/world/WorldController.h"
#include "game/world/ZoneController.h"

#include "foundation/core/Rand.h"
#include "tests/support/PersistentTempFolder.h"
#include "tests/support/ScopedPackagedData.h"

#include "eng/core/Scenes.h"
#include "eng/res/SceneFile.h"
#include "eng/test/Harness.h"

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define VESKO_BENCH_COUNT_FRAME() CALLGRIND_TOGGLE_COLLECT
#define VESKO_BENCH_GAME_PLAYED(whole) CALLGRIND_DUMP_STATS_AT((whole) ? "a whole game" : "part of a game")
#else
#define VESKO_BENCH_COUNT_FRAME()
#define VESKO_BENCH_GAME_PLAYED(whole)
#endif

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vesko_bench {

/// The packaged data folder of the source tree.
inline std::filesystem::path PackagedData()
{
    return std::filesystem::path(VESKO_BENCH_SOURCE_DIR) / "data";
}

/// The zones the phone level of the map lists; 0 when its level cannot be played.
inline int32_t ZonesOfMap(const korvun::game::Launcher& map)
{
    const auto level = korvun::game::LevelFile::Check(
        PackagedData() / "levels" / (std::string(korvun::game::LevelSceneName(map.level_scene2d)) + ".json"),
        map.tag_properties_sheet);
    return level.HasError() ? 0 : level.GetValue().zones;
}

/// The official maps with the most zones, in the game's order of maps.
inline std::vector<const korvun::game::Launcher*> LargestOfficialMaps()
{
    std::vector<std::pair<const korvun::game::Launcher*, int32_t>> counted;
    int32_t most = 0;
    for (const korvun::game::Launcher* map : korvun::game::Launcher::All()) {
        counted.emplace_back(map, ZonesOfMap(*map));
        most = std::max(most, counted.back().second);
    }
    std::vector<const korvun::game::Launcher*> largest;
    for (const auto& [map, zones] : counted)
        if (zones == most && most > 0) largest.push_back(map);
    return largest;
}

/// A player's first turns as an orders file: the cheap civilian and government initiatives, soldiers trained as
/// the card sells them and granted besides, then placed one by one in the zones after the headquarters and moved
/// on. Read as the headless runner reads its orders file.
inline korvun::sim::SimOrders PlayerOrders(const korvun::game::WorldController& world)
{
    std::vector<std::string> zones;
    for (const korvun::game::ZoneController* zone : world.zones)
        if (zone != world.nexusZone) zones.push_back(zone->ident());
    const auto zoneAt = [&zones](size_t i) { return zones.empty() ? std::string() : zones[i % zones.size()]; };
    std::string text = R"({ "orders": [
        { "turn": 1, "order": "train", "party": "International", "count": 1 },
        { "turn": 1, "order": "grant", "party": "International", "count": 4, "turns": 2 },
        { "turn": 2, "order": "grant", "party": "National", "count": 3, "turns": 3 })";
    int turn = 3;
    for (const char* initiative : { "water_supplies", "district_representatives", "local_militia", "anti-corruption_1",
             "school_supplies", "core_health_care", "basic_sanitation", "dirt_roads_1" }) {
        text += R"(, { "turn": )" + std::to_string(turn) + R"(, "order": "buy", "initiative": ")" + initiative + "\" }";
        turn += 3;
    }
    for (size_t i = 0; i < 6; ++i)
        text += R"(, { "turn": )" + std::to_string(5 + i * 3) + R"(, "order": "deploy", "party": ")"
            + (i % 3 == 2 ? "National" : "International") + R"(", "zone": ")" + zoneAt(i * 4) + "\" }";
    for (size_t i = 0; i < 3; ++i)
        text += R"(, { "turn": )" + std::to_string(25 + i * 5) + R"(, "order": "move", "from": ")" + zoneAt(i * 4)
            + R"(", "zone": ")" + zoneAt(i * 4 + 1) + "\" }";
    text += " ] }";
    std::string error;
    std::optional<korvun::sim::SimOrders> orders = korvun::sim::SimOrders::FromJsonText(text, error);
    return orders ? std::move(*orders) : korvun::sim::SimOrders {};
}

/// One game on the map, started and run to its first turn.
class OfficialMapTurns {
public:
    explicit OfficialMapTurns(const korvun::game::Launcher& map)
    {
        using namespace korvun::game;
        GlobalState::Reset();
        // The player's settings are read before the game starts, as the headless runner and the game do.
        static_cast<void>(App::sharedSettings());
        korvun::engine::Rand::Default().Seed(7);
        eng::FrameSettings settings;
        settings.target_frame_rate = 10;
        m_harness.GetEngine().ApplyFrameSettings(settings);
        eng::UseSceneFiles(m_harness.GetScenes());
        m_load = m_harness.GetScenes().Load("levels/" + std::string(LevelSceneName(map.level_scene2d)));
        WorldController::LaunchWhenLoaded(*m_load, std::make_shared<LaunchData>(map), App::SharedPlayerSettings());
        m_harness.Step(5);
        m_world = m_harness.GetScenes().FindOfType<WorldController>();
        if (m_world == nullptr || m_world->simulation == nullptr || m_world->simulator == nullptr) {
            m_world = nullptr;
            return;
        }
        AddGameSystems(*m_world);
        m_decisions.emplace(*m_world);
        m_world->simulator->Add(m_statistics, "Statistics");
        ZoneController* headquarters = m_world->FindZone(map.nexus);
        if (headquarters == nullptr && !m_world->zones.empty()) headquarters = m_world->zones.front();
        if (headquarters == nullptr) {
            m_world = nullptr;
            return;
        }
        if (m_world->tokens->SpawnToken(*headquarters, headquarters->position(), Headquarter::kTemplatePath, true)
            == nullptr)
            m_world->PlaceNexus(*headquarters);
        m_harness.Step(1);
        m_world->simulator->SetSpeedInterval(Simulator::GameSpeed::Uber);
        m_script = PlayerOrders(*m_world);
    }
    ~OfficialMapTurns()
    {
        korvun::game::Simulator::SetGameturn(0);
        korvun::game::GlobalState::Reset();
        korvun::game::App::ForgetSharedSettings();
    }
    OfficialMapTurns(const OfficialMapTurns&) = delete;
    OfficialMapTurns& operator=(const OfficialMapTurns&) = delete;

    /// Whether the game was built and is still being played.
    bool Playing() const { return m_world != nullptr && !m_world->gameEnded; }
    /// One engine frame, which at the fastest speed ends one game turn, with the orders of that turn given first.
    /// Under callgrind started with --collect-atstart=no only these frames are counted, not the games' set-up.
    void PlayFrame()
    {
        VESKO_BENCH_COUNT_FRAME();
        m_next = korvun::sim::CarryOutOrders(
            m_script, m_next, korvun::game::Simulator::gameturn(), *m_world, *m_decisions, m_log);
        m_harness.Step(1);
        m_decisions->LetOverdueCardsDecide();
        VESKO_BENCH_COUNT_FRAME();
    }
    const korvun::sim::OrderLog& Orders() const { return m_log; }
    korvun::game::WorldController& World() { return *m_world; }

private:
    test_support::ScopedPackagedData m_data { PackagedData() };
    test_support::PersistentTempFolder m_persistent;
    eng::test::Harness m_harness;
    std::shared_ptr<eng::SceneLoad> m_load;
    korvun::game::WorldController* m_world = nullptr;
    korvun::game::RegionStatistics m_statistics;
    std::optional<korvun::sim::SimDecisions> m_decisions;
    korvun::sim::SimOrders m_script;
    size_t m_next = 0;
    korvun::sim::OrderLog m_log;
};

} // namespace vesko_bench
