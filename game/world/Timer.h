#pragma once

#include "foundation/data/Serializable.h"

#include <cstdint>

namespace korvun::game {

/// The clock a timer reads "now" from.
enum class TimerType : int32_t {
    GameTime = 0, ///< Game seconds since start-up; stands still while the game is paused.
    RealTime = 1, ///< Real seconds since start-up, as the turn clock counts them.
    GameTurns = 2, ///< The game-turn number.
    GUI = 3, ///< The engine's seconds since the application started.
};

/// A countdown on one of the clocks that can be paused and resumed without counting the pause. It does no
/// work of its own each frame: every answer is computed from the clock's reading when asked.
class Timer : public korvun::engine::Serializable {
public:
    Timer(float duration, TimerType clock, bool autostart);

    float GetNow() const;
    /// Updates the elapsed time and answers whether it reached the duration; false once stopped or never run.
    bool Elapsed();
    bool running() const { return m_running && !paused(); }
    bool paused() const { return pauseStart != -1.0f; }
    /// Elapsed share of the duration, at most 1 (a duration of 0 gives 1).
    float progression();
    void Pause();
    void Resume();
    void Restart(bool remainPausedIfPaused) { Restart(time, remainPausedIfPaused); }
    void Restart(float duration, bool remainPausedIfPaused);
    void Stop() { m_running = false; }
    /// The elapsed time becomes the duration; a running timer recomputes it from the clock when next asked.
    void ForceElapsed() { elapsedTime = time; }

    /// The clock type is not saved: the owner builds the timer with its clock before loading.
    void Serialize(korvun::engine::Context& context, korvun::engine::Phase phase) override;

    float time = 0.0f; ///< The duration, in the clock's units.
    float elapsedTime = 0.0f;
    float startTime = 0.0f;
    TimerType type = TimerType::GameTime;
    float pauseStart = -1.0f; ///< The clock's reading when the running pause began; -1 when not paused.
    float pauseDuration = 0.0f; ///< Completed pauses since the (re)start.

private:
    bool m_running = false;
};

} // namespace korvun::game
