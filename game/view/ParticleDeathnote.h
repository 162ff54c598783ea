#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Event.h"
#include "eng/core/Script.h"

#include <cstdint>

namespace korvun::engine {

class ParticleDeathnoteSubject;

/// Counts the particle systems of an effect that have finished: each registers once, each stop is reported,
/// and once as many stops as registrations are counted every further report runs the callback. The counts only
/// grow, so a system that plays and stops again runs it once more.
class ParticleDeathnote final : public eng::Script {
    ENG_SCRIPT(ParticleDeathnote, 0)

public:
    using DeathNote = eng::Event<>;

    void RegisterSubject(ParticleDeathnoteSubject& subject);
    void NotifyComplete(ParticleDeathnoteSubject& subject);
    void Reflect(eng::Fields& fields) override;

    /// The effects' completion handlers.
    DeathNote callback;
    int32_t subjects = 0;
    int32_t deathcount = 0;
};

} // namespace korvun::engine
