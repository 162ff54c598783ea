/*
 * Measures a countdown by comparing the simulator's current turn with the stored start turn.
 */
#include "game/world/TurnTimer.h"

#include "game/world/Simulator.h"

#include "foundation/data/Context.h"

#include <algorithm>

namespace korvun::game {

void TurnTimer::Start(int32_t turns)
{
    m_start = Simulator::gameturn();
    m_turns = turns;
    m_running = true;
}

bool TurnTimer::HasElapsed() const
{
    return m_running && Simulator::gameturn() - m_start >= m_turns;
}

int32_t TurnTimer::Elapsed() const
{
    return m_running ? Simulator::gameturn() - m_start : 0;
}

void TurnTimer::Serialize(korvun::engine::Context& context)
{
    context.Serialize(m_start);
    context.Serialize(m_turns);
    context.Serialize(m_running);
}

int32_t TurnTimer::TurnsLeft() const
{
    // Clamped at 0: started on turn 10 for 3 turns, it gives 1 on turn 12 and 0 from turn 13 on.
    return m_running ? std::max(0, m_turns - (Simulator::gameturn() - m_start)) : 0;
}

} // namespace korvun::game
