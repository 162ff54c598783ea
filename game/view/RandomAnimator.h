#pragma once

#include "game/world/Timer.h"

#include "foundation/view/AnimatorHelper.h"

#include "foundation/core/Rand.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"
#include "eng/core/Script.h"

#include <memory>
#include <string>
#include <vector>

namespace korvun::engine {

/// Plays a randomly chosen state of an animated map decoration after a random rest; the rest counts only
/// once the last animation is over, on game time. Its draws come from a generator of its own, so idle
/// animations never move the game's.
class RandomAnimator : public eng::Script {
    ENG_SCRIPT(RandomAnimator, 0)

public:
    eng::Handle<eng::Animator> animator;
    std::vector<std::string> states;
    float min = 5.0f; ///< Seconds of rest, at least.
    float max = 10.0f; ///< Seconds of rest, below.
    korvun::game::Timer timer { 0.0f, korvun::game::TimerType::GameTime, false };

    /// Plays one of `states`, each as likely.
    void Next();
    AnimatorHelper* helper() const { return m_helper.helper.get(); }
    /// Replays the same rests and choices (tests, recordings).
    void SeedDraws(int32_t seed) { m_rand.Seed(seed); }

    void Reflect(eng::Fields& f) override;

protected:
    void OnCreated() override;
    void OnFrame() override;

private:
    /// The helper made at creation; a copy of the component makes its own.
    struct HelperSlot {
        HelperSlot() = default;
        HelperSlot(const HelperSlot&) { }
        HelperSlot& operator=(const HelperSlot&)
        {
            helper.reset();
            return *this;
        }
        std::unique_ptr<AnimatorHelper> helper;
    };

    HelperSlot m_helper;
    Rand m_rand;
};

} // namespace korvun::engine
