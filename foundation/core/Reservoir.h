#pragma once

#include "foundation/core/Rand.h"

#include <cstdint>
#include <utility>

namespace korvun::engine {

/// Chooses one item uniformly from a stream of candidates offered once each and not stored: offer every
/// candidate to `Consider`, then read the survivor with `Get`. One draw per candidate, constant memory.
template <typename T> class Reservoir {
public:
    /// Draws from the shared default generator.
    Reservoir()
        : rngToUse(&Rand::Default())
    {
    }
    /// Draws from rng, which must outlive the reservoir.
    explicit Reservoir(IRand& rng)
        : rngToUse(&rng)
    {
    }

    /// After k candidates each of them survives with odds 1 in k; the first one is always kept.
    void Consider(T item)
    {
        ++Considered;
        const float draw = rngToUse->RandomFloat(0.0f, 1.0f);
        if (draw < 1.0f / static_cast<float>(Considered)) keptItem = std::move(item);
    }

    /// The survivor; the default item before the first candidate.
    const T& Get() const { return keptItem; }

    void Reset()
    {
        Considered = 0;
        keptItem = T {};
    }

    IRand* rngToUse; ///< Shared, not owned.
    T keptItem {};
    /// Candidates seen since construction or Reset. Callers may set it: a candidate offered after setting it to m
    /// survives with odds 1 in (m + 1).
    uint32_t Considered = 0;
};

} // namespace korvun::engine
