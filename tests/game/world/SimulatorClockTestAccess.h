#pragma once

#include "game/world/Simulator.h"

namespace korvun::game {

/// Sets the turn clock's process-wide seconds, which otherwise only a running world advances.
struct SimulatorClockTestAccess {
    static void SetGameTime(float seconds) { Simulator::s_gameTimeSinceStartUp = seconds; }
    static void SetRealTime(float seconds) { Simulator::s_realtimeSinceStartup = seconds; }
    static void SetGameTurn(int32_t turn) { Simulator::s_gameturn = turn; }
};

} // namespace korvun::game
