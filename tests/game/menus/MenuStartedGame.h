#pragma once

#include "game/menus/LevelLoader.h"

#include "game/app/shell/App.h"
#include "game/app/shell/VeskoFoundationServices.h"
#include "game/world/GlobalState.h"
#include "game/world/Simulator.h"

#include "eng/test/Harness.h"
#include "tests/game/app/ScopedAppState.h"
#include "tests/support/PersistentTempFolder.h"
#include "tests/support/ScopedFoundationServices.h"
#include "tests/support/ScopedPackagedData.h"

#include <gtest/gtest.h>

#include "tests/support/SourceDir.h"
#include <filesystem>
#include <memory>

namespace korvun::game::test {

/// A game started from the menus' launch description in a headless engine, frame by frame, on the packaged data
/// and the layout's loader (the desktop's when `Desktop`).
template <bool Desktop> class MenuStartedGame : public ::testing::Test {
protected:
    void SetUp() override
    {
        GlobalState::Reset();
        ForgetProgramSettings();
        LevelLoader::RegisterScenes(harness.GetScenes(), Desktop);
    }
    void TearDown() override
    {
        Simulator::SetGameturn(0);
        GlobalState::Reset();
        ForgetProgramSettings();
    }

    test_support::PersistentTempFolder folder;
    test_support::ScopedFoundationServices services { std::make_unique<VeskoFoundationServices>() };
    test_support::ScopedPackagedData data { std::filesystem::path(VESKO_SOURCE_DIR) / "data" };
    eng::test::Harness harness;
};

} // namespace korvun::game::test
