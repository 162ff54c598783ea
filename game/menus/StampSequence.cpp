/*
 * Runs a start as two phases held in optionals: Step raises the fade to 1, swaps it for the pause
 * timer, then runs the stored continuation. Begin arms the first phase, and Reset drops both
 * phases and the continuation without running it.
 */
#include "game/menus/StampSequence.h"

#include "foundation/geometry/SoundController.h"

#include "eng/core/Entity.h"
#include "eng/ui/Image.h"

#include <algorithm>
#include <utility>

namespace korvun::game {

using korvun::engine::SoundController;

void StampSequence::Begin(eng::Image* stamp, std::function<void()> then)
{
    m_stamp = stamp;
    m_then = std::move(then);
    stampBlend = 0.0f;
    stallTimer.reset();
    if (stamp != nullptr) {
        stamp->GetEntity().SetActive(true);
        stamp->color.a = 0;
    }
    SoundController::Play("audio/ImpactAndTool_mixdown", SoundController::Group::sfx, 1.0f);
}

void StampSequence::Step(float dt)
{
    // Asks whether a fade is under way, not whether it is above zero: the 0.0f set by Begin
    // counts.
    if (stampBlend) {
        stampBlend = std::min(1.0f, *stampBlend + dt * kStampSpeed);
        if (eng::Image* stamp = m_stamp.Get()) stamp->color.a = *stampBlend;
        if (*stampBlend >= 1) {
            stampBlend.reset();
            stallTimer = 0.0f;
        }
        return;
    }
    if (!stallTimer) return;
    *stallTimer += dt;
    if (*stallTimer < kStallSeconds) return;
    stallTimer.reset();
    // Once only: the pause ends one start.
    if (std::function<void()> then = std::exchange(m_then, {})) then();
}

void StampSequence::Reset()
{
    stampBlend.reset();
    stallTimer.reset();
    m_then = {};
    if (eng::Image* stamp = m_stamp.Get()) stamp->GetEntity().SetActive(false);
}

} // namespace korvun::game
