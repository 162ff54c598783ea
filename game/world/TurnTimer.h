#pragma once

#include <cstdint>

namespace korvun::engine {
class Context;
}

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
    /// Game turns since the start; 0 while stopped.
    int32_t Elapsed() const;
    /// The timer's own record: start turn, length and whether it runs.
    void Serialize(korvun::engine::Context& context);

private:
    int32_t m_start = 0;
    int32_t m_turns = 0;
    bool m_running = false;
};

} // namespace korvun::game
