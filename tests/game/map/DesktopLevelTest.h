/*
 * Loads a desktop level through the scene loader and launch path, and hands tests its
 * WorldController. A suite derives from the fixture, is instantiated with the list of cases, and
 * calls one of the loaders in its body; global state is cleared around each test.
 */
#pragma once

#include "game/app/shell/App.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Launcher.h"
#include "game/map/ZoneLooks.h"
#include "game/world/GlobalState.h"
#include "game/world/WorldController.h"

#include "tests/support/ScopedPackagedData.h"
#include "tests/support/SourceDir.h"

#include "eng/core/Scenes.h"
#include "eng/res/SceneFile.h"
#include "eng/test/Harness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

namespace korvun::game::test {

/// One of the ten desktop levels and the map that launches it.
struct DesktopLevelCase {
    const char* scene;
    // A function, called only in Load, so building the parameter list needs no launcher yet.
    const Launcher& (*launch)();
};

// GoogleTest finds this by argument type and prints the scene's name instead of raw bytes.
inline void PrintTo(const DesktopLevelCase& level, std::ostream* out)
{
    *out << level.scene;
}

/// Every desktop level, for INSTANTIATE_TEST_SUITE_P.
inline auto EveryDesktopLevel()
{
    return testing::Values(DesktopLevelCase { "FloodPlains3d", &Launcher::FloodPlains },
        DesktopLevelCase { "Khost3d", &Launcher::Khost }, DesktopLevelCase { "Herat3d", &Launcher::Herat },
        DesktopLevelCase { "Badghis3d", &Launcher::Badghis }, DesktopLevelCase { "Nangahar3d", &Launcher::Nangahar },
        DesktopLevelCase { "Asadabad3d", &Launcher::Asadabad }, DesktopLevelCase { "AzureDam3d", &Launcher::AzureDam },
        DesktopLevelCase { "Opium3d", &Launcher::OpiumTrail }, DesktopLevelCase { "BlackGold3d", &Launcher::BlackGold },
        DesktopLevelCase { "Eruption3d", &Launcher::Eruption });
}

inline std::string DesktopLevelName(const testing::TestParamInfo<DesktopLevelCase>& param)
{
    return param.param.scene;
}

/// A desktop level as the game loads it, headless, one frame on.
class DesktopLevelTest : public ::testing::TestWithParam<DesktopLevelCase> {
protected:
    // Cleared on both sides, so a test neither inherits state nor leaves it behind.
    void SetUp() override { GlobalState::Reset(); }
    void TearDown() override { GlobalState::Reset(); }

    WorldController* Load() { return Load(GetParam()); }
    WorldController* Load(const DesktopLevelCase& level)
    {
        eng::UseSceneFiles(harness.GetScenes());
        std::shared_ptr<eng::SceneLoad> load = harness.GetScenes().Load(std::string("levels/") + level.scene);
        // Hooked up before the first step, so the load cannot finish unnoticed.
        WorldController::LaunchWhenLoaded(
            *load, std::make_shared<LaunchData>(level.launch()), App::SharedPlayerSettings());
        for (int i = 0; i < 6 && !load->IsDone(); ++i)
            harness.Step();
        // EXPECT, since ASSERT cannot be used in a function that returns a value; callers still
        // have to check for null.
        EXPECT_TRUE(load->IsDone() && load->Error().empty()) << load->Error();
        harness.Step();
        return harness.GetScenes().FindOfType<WorldController>();
    }
    /// The same with the map's looks added, as the programs that show the map add them.
    WorldController* LoadWithLooks()
    {
        WorldController* world = Load();
        if (world == nullptr) return nullptr;
        world->desktopLayout = true;
        AddZoneLooks(*world);
        return world;
    }

    // Declared before the harness, so the data outlives it: members are destroyed in reverse
    // order.
    test_support::ScopedPackagedData data { std::filesystem::path(VESKO_SOURCE_DIR) / "data" };
    eng::test::Harness harness;
};

} // namespace korvun::game::test
