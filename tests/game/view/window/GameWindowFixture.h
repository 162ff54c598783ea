#pragma once

#include "game/world/GlobalState.h"

#include "foundation/core/Rand.h"
#include "tests/eng/backends/sdlgl/SdlTestInput.h"
#include "tests/eng/backends/sdlgl/SdlTestVideo.h"

#include "eng/backends/sdlgl/SdlGlBackend.h"

#include <gtest/gtest.h>

#include <memory>

namespace korvun::game::test {

/// A real window of Width x Height, named after the test suite, that only the test's own pointer events reach;
/// the game's global switches and the shared generator start each test as a new game starts them, and the
/// switches are reset after it so the next test in the process starts clean. Every frame lasts a sixtieth of a
/// second, however busy the machine, so the game has moved on exactly as far after the same frames.
template <int Width, int Height> class GameWindowFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(eng::test::KeepSdlVideoForTheProcess());
        backend = eng::SdlGlBackend::Create(
            { ::testing::UnitTest::GetInstance()->current_test_suite()->name(), Width, Height });
        ASSERT_NE(backend, nullptr);
        backend->UseFixedFrameTime(1.0 / 60.0);
        SDL_SetEventFilter(eng::test::KeepOnlyPushedPointerEvents, nullptr);
        GlobalState::Reset();
        korvun::engine::Rand::Default().Seed(1234);
    }
    void TearDown() override
    {
        SDL_SetEventFilter(nullptr, nullptr);
        GlobalState::Reset();
        backend.reset();
    }

    std::unique_ptr<eng::SdlGlBackend> backend;
};

} // namespace korvun::game::test
