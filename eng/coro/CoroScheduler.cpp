/*
 * Keeps started routines in a map by rising id, each as a stack of Coros whose top is the one that
 * runs. Start and ResumeDue both go through Step, which runs the top until it yields a wait that
 * is not a nested routine, or until the stack is empty. RecordWait then notes the frame and
 * deadline that IsDue compares with the values from SetNow, so SetNow has to come before ResumeDue
 * in a frame. Stopping only sets a flag; DisposeStopped removes flagged entries once the running
 * depth is back at zero.
 */
#include "eng/coro/CoroScheduler.h"

#include <type_traits>
#include <utility>

namespace eng {

namespace {
// Raises the depth for one scope; the destructor also runs when a routine throws, so the count
// cannot stay raised and block the clean-up.
struct DepthGuard {
    int& depth;
    explicit DepthGuard(int& counter)
        : depth(counter)
    {
        ++depth;
    }
    ~DepthGuard() { --depth; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;
};
} // namespace

CoroScheduler::~CoroScheduler()
{
    // Routines destroyed here may stop others from their destructors; take them out first.
    std::map<Coro::Id, Routine> routines = std::move(m_routines);
    m_routines.clear();
}

void CoroScheduler::SetNow(int64_t frame, double game_seconds, double real_seconds)
{
    m_frame = frame;
    m_game_seconds = game_seconds;
    m_real_seconds = real_seconds;
}

Coro::Id CoroScheduler::Start(Coro coro, const void* owner)
{
    Coro::Id id = m_next_id++;
    // The reference stays valid while the step starts further routines, because inserting into a
    // map moves no existing entry.
    Routine& routine = m_routines[id];
    routine.owner = owner;
    routine.stack.push_back(std::move(coro));
    {
        DepthGuard guard(m_running_depth);
        try {
            Step(routine);
        } catch (...) {
            routine.stopped = true; // a failed routine is over; its frame goes with the next clean-up
            throw;
        }
    }
    // A routine that ended within its first step is erased here, so the returned id may already
    // name nothing that runs.
    if (m_running_depth == 0) DisposeStopped();
    return id;
}

bool CoroScheduler::Stop(Coro::Id id)
{
    auto found = m_routines.find(id);
    if (found == m_routines.end() || found->second.stopped) return false;
    found->second.stopped = true;
    if (m_running_depth == 0) DisposeStopped();
    return true;
}

void CoroScheduler::StopAll(const void* owner)
{
    for (auto& [id, routine] : m_routines)
        if (routine.owner == owner) routine.stopped = true;
    if (m_running_depth == 0) DisposeStopped();
}

void CoroScheduler::StopEverything()
{
    for (auto& [id, routine] : m_routines)
        routine.stopped = true;
    if (m_running_depth == 0) DisposeStopped();
}

bool CoroScheduler::IsRunning(Coro::Id id) const
{
    auto found = m_routines.find(id);
    return found != m_routines.end() && !found->second.stopped;
}

size_t CoroScheduler::RunningCount() const
{
    size_t count = 0;
    for (const auto& [id, routine] : m_routines)
        if (!routine.stopped) ++count;
    return count;
}

void CoroScheduler::ResumeDue()
{
    {
        // The guard covers wait conditions as well as steps, so a condition that stops a routine
        // erases nothing under the loop.
        DepthGuard guard(m_running_depth);
        // Map iterators survive insertions, and nothing is erased while the depth is above zero.
        for (auto it = m_routines.begin(); it != m_routines.end(); ++it) {
            Routine& routine = it->second;
            if (routine.stopped || !IsDue(routine)) continue;
            try {
                Step(routine);
            } catch (...) {
                routine.stopped = true;
                throw;
            }
        }
    }
    if (m_running_depth == 0) DisposeStopped();
}

// If the outer routine yields Inner() and that yields Seconds, the stack grows to two and the wait
// belongs to the inner one. When it finishes it is popped and the loop resumes the outer. An
// exception from either leaves Step at once, and the callers mark the whole stack stopped.
void CoroScheduler::Step(Routine& routine)
{
    while (!routine.stopped) {
        Coro& top = routine.stack.back();
        if (!top.MoveNext()) {
            routine.stack.pop_back();
            if (routine.stack.empty()) {
                routine.stopped = true;
                return;
            }
            continue; // the outer routine carries on in this same step
        }
        Wait& wait = top.Current();
        if (Coro* inner = std::get_if<Coro>(&wait)) {
            // Take the inner routine out first: overwriting the wait would destroy it, and
            // push_back may move the stack's elements.
            Coro nested = std::move(*inner);
            wait = NextFrame {};
            routine.stack.push_back(std::move(nested));
            continue; // a nested routine's first step runs at once
        }
        RecordWait(routine);
        return;
    }
}

void CoroScheduler::RecordWait(Routine& routine)
{
    // At game time 10.0, Seconds{0.5f} gives the deadline 10.5. The other wait kinds leave the old
    // deadline, which IsDue does not read for them.
    routine.yield_frame = m_frame;
    const Wait& wait = routine.stack.back().Current();
    if (const Seconds* seconds = std::get_if<Seconds>(&wait))
        routine.deadline = m_game_seconds + static_cast<double>(seconds->seconds);
    else if (const RealSeconds* real_seconds = std::get_if<RealSeconds>(&wait))
        routine.deadline = m_real_seconds + static_cast<double>(real_seconds->seconds);
}

bool CoroScheduler::IsDue(Routine& routine) const
{
    if (m_frame <= routine.yield_frame) return false;
    const Wait& wait = routine.stack.back().Current();
    return std::visit(
        [&](const auto& kind) -> bool {
            using Kind = std::decay_t<decltype(kind)>;
            // An empty condition or a null AsyncOp counts as over, so such a wait acts like
            // NextFrame.
            if constexpr (std::is_same_v<Kind, NextFrame>)
                return true;
            else if constexpr (std::is_same_v<Kind, Seconds>)
                return m_game_seconds >= routine.deadline;
            else if constexpr (std::is_same_v<Kind, RealSeconds>)
                return m_real_seconds >= routine.deadline;
            else if constexpr (std::is_same_v<Kind, WaitUntil>)
                return !kind.condition || kind.condition();
            else if constexpr (std::is_same_v<Kind, std::shared_ptr<AsyncOp>>)
                return !kind || kind->IsDone();
            else
                return true; // nested routines are taken onto the stack when yielded
        },
        static_cast<const Wait::variant&>(wait));
}

void CoroScheduler::DisposeStopped()
{
    // Routine frames may stop or start routines from their destructors: move them out before destroying.
    std::vector<Routine> stopped;
    for (auto it = m_routines.begin(); it != m_routines.end();) {
        if (it->second.stopped) {
            stopped.push_back(std::move(it->second));
            it = m_routines.erase(it);
        } else {
            ++it;
        }
    }
    // Destructors run here at depth zero, so a Stop from one may re-enter this method; it gets its
    // own vector and finds the map already consistent.
    stopped.clear();
}

} // namespace eng
