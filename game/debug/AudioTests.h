#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Script.h"
#include "eng/coro/Coro.h"

#include <array>
#include <string>

namespace korvun::tests {

/// A developer's bench for the sound service: a handle that must not pile up copies, a muted handle, a burst of
/// effects on the shared pool, a clip repeated after its own length and clips kept in the cache across a load.
/// Kept across scene loads; it acts only when a control calls it.
class AudioTests : public eng::Script {
    ENG_SCRIPT(AudioTests, 0)

public:
    /// The effects `TestMultipleSFX` chooses among, as the sound service names their clips.
    static constexpr std::array<const char*, 6> kEffects { "audio/angrymob", "audio/childrenlaugh", "audio/cough",
        "audio/crow", "audio/infect", "audio/lastbreath" };
    static constexpr int kBurst = 15;
    static constexpr float kQuietEffects = -10.0f; ///< dB on the effects channel during the burst.

    void TestSoundWrapper();
    /// Answers the clips it asked for, in order, so that a caller sees what the generator chose.
    std::array<std::string, kBurst> TestMultipleSFX();
    void TestRepeatSFX();
    void TestPresistent();

protected:
    void OnCreated() override;

private:
    eng::Coro RepeatOnce(std::string clip);
};

} // namespace korvun::tests
