#pragma once

#include <cstdint>

namespace korvun::game {

/// A countdown of game turns: started with a number of turns, it has elapsed once that many turns have passed
/// since it started; a countdown of 0 turns has elapsed at once.
class TurnTimer {
public:
    void Start(int32_t turns);
    void Stop() { m_running = false; }
    bool IsRunning() const { return m_running; }
    bool HasElapsed() const;
    int32_t TurnsLeft() const;

private:
    int32_t m_start = 0;
    int32_t m_turns = 0;
    bool m_running = false;
};

} // namespace korvun::game
