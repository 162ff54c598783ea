#pragma once

#include "eng/coro/Coro.h"

#include <cstdint>
#include <map>
#include <vector>

namespace eng {

/// Runs started routines and resumes each when its wait is over. Every wait is first checked on the frame after
/// the one it was yielded in, so a routine resumes at most once per frame; a nested routine runs at once when
/// yielded, and its outer routine continues in the same step in which the inner one finishes.
/// Stopping is safe at any time, also from inside a routine (itself included): a stopped routine never resumes,
/// and its frame is destroyed once no routine of this scheduler is running.
class CoroScheduler {
public:
    CoroScheduler() = default;
    CoroScheduler(const CoroScheduler&) = delete;
    CoroScheduler& operator=(const CoroScheduler&) = delete;
    ~CoroScheduler();

    /// Sets the frame and times the waits are measured against; the engine calls this once a frame.
    void SetNow(int64_t frame, double game_seconds, double real_seconds);

    /// Runs the routine's first step now. The owner (a script, say) lets StopAll end all of its routines.
    Coro::Id Start(Coro coro, const void* owner = nullptr);
    /// Ends a routine; false when it was not running (finished, stopped, or never started here).
    bool Stop(Coro::Id id);
    /// Ends every routine started for this owner.
    void StopAll(const void* owner);
    /// Ends every routine.
    void StopEverything();
    bool IsRunning(Coro::Id id) const;
    size_t RunningCount() const;

    /// Resumes, in start order, every routine whose wait is over.
    void ResumeDue();

private:
    struct Routine {
        const void* owner = nullptr;
        std::vector<Coro> stack; ///< The started routine, then the nested routines it is waiting for.
        int64_t yield_frame = 0;
        double deadline = 0.0; ///< For Seconds (game time) and RealSeconds (clock time).
        bool stopped = false;
    };

    void Step(Routine& routine);
    bool IsDue(Routine& routine) const;
    void RecordWait(Routine& routine);
    void DisposeStopped();

    std::map<Coro::Id, Routine> m_routines;
    Coro::Id m_next_id = 1;
    int64_t m_frame = 0;
    double m_game_seconds = 0.0;
    double m_real_seconds = 0.0;
    int m_running_depth = 0; ///< Steps now executing; frames are only destroyed outside them.
};

} // namespace eng
