#pragma once

// What the front end's window cases of both layouts stand on: a window of the layout's size, a new run's settings,
// services and data for each case, and frames of one length.

#include "MenuWindowSteps.h"

#include "game/app/settings/ButtonEvent.h"
#include "game/app/shell/App.h"
#include "game/app/shell/VeskoFoundationServices.h"
#include "game/menus/DoRUV2d.h"
#include "game/world/GlobalState.h"
#include "game/world/Simulator.h"
#include "tests/game/app/ScopedAppState.h"

#include "eng/backends/sdlgl/SdlGlBackend.h"
#include "foundation/core/Rand.h"
#include "platform/GameServices.h"
#include "tests/eng/backends/sdlgl/SdlScreenshot.h"
#include "tests/eng/backends/sdlgl/SdlTestInput.h"
#include "tests/eng/backends/sdlgl/SdlTestVideo.h"
#include "tests/support/PersistentTempFolder.h"
#include "tests/support/ScopedFoundationServices.h"
#include "tests/support/ScopedPackagedData.h"
#include "tests/support/SourceDir.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace korvun::game::test {

template <int Width, int Height> class FrontEndWindowRig : public ::testing::Test, protected MenuWindowSteps<Height> {
private:
    // Made before the case's own set-up: each case starts as a new run of the program would, whatever the cases
    // before it left (the settings, the run's statistics, the cloud store, the announcements).
    ScopedAppState m_newRun;
    const char* m_windowTitle;

protected:
    explicit FrontEndWindowRig(const char* windowTitle)
        : m_windowTitle(windowTitle)
    {
    }
    void SetUp() override
    {
        // Each case a new run's player, signed out of the game services: a sign-in of an earlier case would
        // sync its saved game into this one. Nor has the run heard the services answer yet: the home screen
        // shows its sign-in button at once to a run that has, until the answer of this one comes.
        platform::GameServices::InstallShared(std::make_shared<platform::GameServices>());
        DoRUV2d::HasEverReceivedSocialLoginResponse() = false;
        ASSERT_TRUE(eng::test::KeepSdlVideoForTheProcess());
        backend = eng::SdlGlBackend::Create({ m_windowTitle, Width, Height });
        ASSERT_NE(backend, nullptr);
        // Each frame the same length whatever the machine's load, so the game time between clicks never varies
        // and the pictures never depend on the machine's speed.
        backend->UseFixedFrameTime(1.0 / 60.0, eng::test::kPictureEpoch);
        SDL_SetEventFilter(eng::test::KeepOnlyPushedPointerEvents, nullptr);
        ButtonEvent::ApplyStoredBindings();
        GlobalState::Reset();
        korvun::engine::Rand::Default().Seed(1234);
    }
    void TearDown() override
    {
        SDL_SetEventFilter(nullptr, nullptr);
        Simulator::SetGameturn(0);
        GlobalState::Reset();
        ForgetProgramSettings();
        backend.reset();
    }

    test_support::PersistentTempFolder folder;
    test_support::ScopedFoundationServices services { std::make_unique<VeskoFoundationServices>() };
    test_support::ScopedPackagedData data { std::filesystem::path(VESKO_SOURCE_DIR) / "data" };
    std::unique_ptr<eng::SdlGlBackend> backend;
};

} // namespace korvun::game::test
