#pragma once

#include "eng/coro/Coro.h"

#include <functional>
#include <memory>

namespace korvun::engine {

/// A restartable routine: each Start takes a fresh routine from the getter and runs it on the shared
/// RoutineRunner, one step per resumption, until it ends, Stop is asked, or the runner aborts everything. Main
/// thread only. Destroying the Routine stops its step at the next resumption.
class Routine {
public:
    using RoutineGetter = std::function<eng::Coro()>;

    Routine(RoutineGetter routine, bool autostart);
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    /// Does nothing while the step is alive (even when stopping); otherwise starts a new step.
    void Start();
    /// The step ends at its next resumption.
    void Stop();
    /// Running and not asked to stop.
    bool IsRunning() const;

private:
    struct State {
        RoutineGetter routine;
        bool isRunning = false;
        bool doStop = false;
    };
    static eng::Coro Run(std::shared_ptr<State> state);

    std::shared_ptr<State> m_state; ///< Shared with the running step, which may outlive this object.
};

} // namespace korvun::engine
