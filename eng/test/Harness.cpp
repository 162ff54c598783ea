/*
 * Runs an engine on a headless backend by calling Tick in a loop, a fixed number of times or until
 * a condition holds.
 */
#include "eng/test/Harness.h"

namespace eng::test {

Harness::Harness(Clock::UtcTime epoch)
    : m_backend(epoch)
    , m_engine(m_backend)
{
}

void Harness::Step(int frames)
{
    for (int frame = 0; frame < frames; ++frame)
        m_engine.Tick();
}

bool Harness::RunUntil(const std::function<bool()>& condition, int max_frames)
{
    for (int frame = 0; frame < max_frames; ++frame) {
        if (condition()) return true;
        m_engine.Tick();
    }
    // With max_frames at 0 no frame runs and this check alone decides.
    return condition();
}

} // namespace eng::test
