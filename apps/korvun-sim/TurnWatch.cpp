/*
 * Counts frames in a row without a new turn, and puts a quit request or a standstill into the
 * sentence that ends the run.
 */
#include "apps/korvun-sim/TurnWatch.h"

namespace korvun::sim {

std::string TurnWatch::AfterFrame(int64_t turn, bool paused, bool quit_requested)
{
    if (quit_requested) return "the engine was asked to quit at turn " + std::to_string(turn);
    if (turn != m_turn) {
        m_turn = turn;
        m_still_frames = 0;
        return {};
    }
    // The 100th still frame in a row is the first to answer.
    if (++m_still_frames < kStandstillFrames) return {};
    const std::string frames = std::to_string(kStandstillFrames);
    if (paused)
        return "the game was paused at turn " + std::to_string(turn) + " and its clock stood still for " + frames
            + " frames";
    return "the turn clock stood still at turn " + std::to_string(turn) + " for " + frames + " frames";
}

} // namespace korvun::sim
