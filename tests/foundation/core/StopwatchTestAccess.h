#pragma once

#include "foundation/core/Stopwatch.h"

#include <utility>

namespace korvun::engine {

/// What a test may do to the stopwatches: choose where they read time.
struct StopwatchTestAccess {
    /// Replaces where every stopwatch reads time; an empty function restores the default. Returns the previous
    /// source.
    static Stopwatch::TimeSource ReplaceTimeSource(Stopwatch::TimeSource source)
    {
        return std::exchange(Stopwatch::Source(), std::move(source));
    }
};

} // namespace korvun::engine
