#pragma once

#include <cstdint>
#include <string>

namespace korvun::sim {

/// Watches a headless run's turn clock frame by frame and says when the run has to stop before the turn it
/// was asked to reach, and why. A clock that advances always gets there (each frame ends at most one turn);
/// one that stands still for `kStandstillFrames` frames never will.
class TurnWatch {
public:
    static constexpr int64_t kStandstillFrames = 100;

    /// After a frame: the turn the clock shows, whether the game is paused and whether the engine was asked to
    /// quit. Answers why the run stops short, empty while it goes on.
    std::string AfterFrame(int64_t turn, bool paused, bool quit_requested);

private:
    int64_t m_turn = -1;
    int64_t m_still_frames = 0;
};

} // namespace korvun::sim
