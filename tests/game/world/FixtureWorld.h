#pragma once

#include "game/world/GlobalState.h"
#include "game/world/Lattice.h"
#include "game/world/LaunchQueries.h"
#include "game/world/Simulator.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

#include "game/app/settings/GameSettings.h"
#include "game/app/settings/NativeCloud.h"
#include "game/app/shell/App.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Launcher.h"
#include "game/app/tables/Partner.h"
#include "game/app/tables/Staff.h"

#include "foundation/core/Rand.h"
#include "tests/game/world/ScopedGameState.h"
#include "tests/support/PersistentTempFolder.h"
#include "tests/support/ScopedPackagedData.h"

#include "eng/core/Scenes.h"
#include "eng/res/SceneFile.h"
#include "eng/test/Harness.h"

#include "tests/support/SourceDir.h"
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace korvun::game::test {

inline std::filesystem::path WorldFixtureFolder()
{
    return std::filesystem::path(VESKO_SOURCE_DIR) / "tests" / "fixtures" / "world";
}

/// A new game on the fixture level: the map's rules are the official map's given.
inline std::shared_ptr<LaunchData> FixtureLaunch(
    int32_t difficulty = 1, const Partner* governor = nullptr, const Launcher& map = Launcher::FloodPlains())
{
    auto launch = std::make_shared<LaunchData>(map);
    launch->difficulty = difficulty;
    launch->partner = governor;
    return launch;
}

inline const Staff& StaffNamed(std::string_view entry)
{
    const Staff* member = Staff::FindByOrdinal(launch_queries::StaffOrdinal(entry));
    if (member == nullptr) throw std::runtime_error("no advisor " + std::string(entry));
    return *member;
}

/// The fixture level (six zones with links, a lattice and positions) loaded headless and started with a
/// launch, up to the end of its set-up; "levels/Grid29_2d" is the 29-zone grid of the same folder.
class FixtureWorld {
    /// First, so the program-wide state is reset before the world is built and again once it is gone.
    ScopedGameState m_state;

public:
    /// `data` is the packaged data folder the level lives in: the fixture's own unless given. `kept` serves the
    /// level's scene file read by an earlier world (a program that sets many worlds up on one level); such a
    /// program that holds the data folder's scope itself keeps its parsed templates from world to world.
    explicit FixtureWorld(std::shared_ptr<LaunchData> launch = FixtureLaunch(), int frames_per_second = 10,
        const std::string& level = "levels/Fixture2d", const std::filesystem::path& data = {},
        std::shared_ptr<eng::KeptSceneFiles> kept = nullptr)
    {
        const std::filesystem::path folder = data.empty() ? WorldFixtureFolder() : data;
        if (!kept || eng::PackagedDataFolder() != folder) m_data.emplace(folder);
        korvun::engine::Rand::Default().Seed(1234);
        eng::FrameSettings settings;
        settings.target_frame_rate = frames_per_second;
        harness.GetEngine().ApplyFrameSettings(settings);
        if (kept)
            eng::UseSceneFiles(harness.GetScenes(), std::move(kept));
        else
            eng::UseSceneFiles(harness.GetScenes());
        std::shared_ptr<eng::SceneLoad> load = harness.GetScenes().Load(level);
        WorldController::LaunchWhenLoaded(*load, std::move(launch), App::SharedPlayerSettings());
        harness.Step(3);
        if (!load->IsDone() || !load->Error().empty()) throw std::runtime_error("fixture level: " + load->Error());
        world = harness.GetScenes().FindOfType<WorldController>();
        if (world == nullptr || world->simulation == nullptr) throw std::runtime_error("fixture world not built");
    }
    ZoneController& Zone(const std::string& ident) const
    {
        ZoneController* zone = world->FindZone(ident);
        if (zone == nullptr) throw std::runtime_error("no zone " + ident);
        return *zone;
    }
    WorldSimulation& Region() const { return *world->simulation; }
    /// The persistent data folder of the game: its saves and the player's settings.
    const test_support::TempFolder& Persistent() const { return m_persistent; }
    Simulator& Clock() const { return *world->simulator; }
    Lattice& Grid() const { return *world->lattice; }

    eng::test::Harness harness;
    WorldController* world = nullptr;

private:
    std::optional<test_support::ScopedPackagedData> m_data;
    /// A finished game records its results in the player's settings, which live here.
    test_support::PersistentTempFolder m_persistent;
};

/// A contested game on the fixture level: the headquarters in Echo, the insurgency under way, insurgents in
/// Charlie and Foxtrot (which they control) and soldiers in Bravo and Charlie; the rules run on past any end.
inline void StartContestedGame(FixtureWorld& fixture)
{
    fixture.world->PlaceNexus(fixture.Zone("Echo"));
    WorldSimulation& region = fixture.Region();
    region.debug_resume = true;
    region.insurgency_started = true;
    region.auto_spawn_rebels = 12;
    fixture.Zone("Charlie").local().rebel_rebel = 6;
    fixture.Zone("Foxtrot").local().zone_rebel_control = true;
    fixture.Zone("Foxtrot").local().rebel_rebel = 4;
    fixture.Zone("Bravo").local().num_int_soldiers = 2;
    fixture.Zone("Charlie").local().num_nat_soldiers = 1;
}

} // namespace korvun::game::test
