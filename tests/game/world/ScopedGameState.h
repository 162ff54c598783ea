#pragma once

#include "game/world/GlobalState.h"
#include "game/world/Simulator.h"

#include "tests/game/app/ScopedAppState.h"

#include <gtest/gtest.h>

namespace korvun::game::test {

/// The application's program-wide state (ScopedAppState) and the game's: the turn count and the global pause
/// and dialog counters. A new game starts from turn 0 with every counter at zero, keeping settings a test made
/// before it; when the scope ends everything is reset.
class ScopedGameState {
public:
    ScopedGameState() { ResetGame(); }
    ~ScopedGameState() { ResetGame(); }
    ScopedGameState(const ScopedGameState&) = delete;
    ScopedGameState& operator=(const ScopedGameState&) = delete;

private:
    static void ResetGame()
    {
        Simulator::SetGameturn(0);
        GlobalState::Reset();
    }

    ScopedAppState m_app { ScopedAppState::AtStart::KeepSettings };
};

/// A test that holds the program-wide state in its scope for its whole run.
class GameStateTest : public ::testing::Test {
private:
    ScopedGameState m_state;
};

} // namespace korvun::game::test
