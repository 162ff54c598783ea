/*
 * Limits how often dropped packets reach the log: Dropped() admits the first and counts the rest,
 * and Advance() later reports that count or, after a window with none held back, lets the next be
 * told in full.
 */
#include "game/matchrecords/lobby/DroppedPacketWarning.h"

#include "foundation/core/Log.h"

#include <utility>

namespace korvun::game {

using korvun::engine::Log;

DroppedPacketWarning::DroppedPacketWarning(std::string what)
    : m_what(std::move(what))
{
}

bool DroppedPacketWarning::Dropped()
{
    if (!m_told) {
        m_told = true;
        m_sinceTold = 0.0f;
        return true;
    }
    ++m_heldBack;
    return false;
}

void DroppedPacketWarning::Advance(float seconds)
{
    if (!m_told) return;
    m_sinceTold += seconds;
    if (m_sinceTold < kSecondsBetweenCounts) return;
    if (m_heldBack > 0) {
        TellHeldBack();
        m_sinceTold = 0.0f;
        return;
    }
    // A quiet while: the next one is told in full again.
    m_told = false;
}

void DroppedPacketWarning::TellHeldBack()
{
    // Runs before Advance() zeroes m_sinceTold, so a long frame shows its real span, such as 12
    // rather than 10.
    Log::Warning("Dropped {0} more {1} in the last {2} seconds", m_heldBack, m_what, static_cast<int32_t>(m_sinceTold));
    m_heldBack = 0;
}

} // namespace korvun::game
