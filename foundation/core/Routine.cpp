#include "foundation/core/Routine.h"

#include "foundation/core/Log.h"
#include "foundation/core/RoutineRunner.h"

#include <utility>

namespace korvun::engine {

Routine::Routine(RoutineGetter routine, bool autostart)
    : m_state(std::make_shared<State>())
{
    m_state->routine = std::move(routine);
    if (autostart) Start();
}

Routine::~Routine()
{
    // The step holds the state and its getter; without a stop it would run on with nobody to stop it.
    if (m_state->isRunning) m_state->doStop = true;
}

void Routine::Start()
{
    if (m_state->isRunning) return;
    m_state->doStop = false;
    RoutineRunner::Start(Run(m_state));
}

void Routine::Stop()
{
    if (m_state->isRunning) m_state->doStop = true;
}

bool Routine::IsRunning() const
{
    return m_state->isRunning && !m_state->doStop;
}

eng::Coro Routine::Run(std::shared_ptr<State> state)
{
    struct IdleOnExit {
        State& state;
        ~IdleOnExit()
        {
            // Every end of the step (finished, stopped, aborted, or failed) leaves the routine startable.
            state.isRunning = false;
            state.doStop = false;
        }
    } idle_on_exit { *state };

    state->isRunning = true;
    eng::Coro inner = state->routine ? state->routine() : eng::Coro {};
    co_yield eng::NextFrame {};

    for (bool first = true;; first = false) {
        if (!RoutineRunner::keepRunning()) {
            Log::Info(
                first ? "Explicitly aborting routine. Markpoint #1" : "Explicitly aborting routine. Markpoint #2");
            co_return;
        }
        if (state->doStop) co_return;
        if (!inner.MoveNext() || state->doStop) co_return;
        co_yield std::move(inner.Current());
    }
}

} // namespace korvun::engine
