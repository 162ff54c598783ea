/*
 * Animates the chips of trained units and fades the queue's panel by hand. Each new chip gets an
 * animator and a helper as it is made; ReloadGui then sets the chips of trained units looping and
 * decides whether the panel should be visible, and OnFrame moves panelAlpha towards that decision.
 */
#include "game/tokens/Deployment3d.h"

#include "foundation/core/Log.h"
#include "foundation/view/AnimatorHelper.h"

#include "eng/anim/Animator.h"
#include "eng/anim/AnimatorController.h"
#include "eng/core/Entity.h"
#include "eng/core/Time.h"

#include <algorithm>

namespace korvun::game {

using korvun::engine::AnimatorHelper;
using korvun::engine::Log;

void Deployment3d::ChipMade(Trainee& trainee)
{
    GiveChipAnimation(trainee);
}

void Deployment3d::GiveChipAnimation(Trainee& trainee)
{
    if (trainee.chip == nullptr) return;
    eng::Entity& chip = trainee.chip->GetEntity();
    eng::Animator* animator = chip.Get<eng::Animator>();
    // An animator already on the chip is used as it is. One is added only after the controller has
    // loaded, so a failed load leaves no empty animator behind.
    if (animator == nullptr) {
        std::shared_ptr<const eng::AnimatorController> controller = eng::AnimatorController::Load(kChipAnimator);
        if (controller != nullptr) {
            animator = &chip.Add<eng::Animator>();
            animator->SetController(std::move(controller));
        }
    }
    if (animator == nullptr) {
        Log::Error("Failed to get animator for trainee.");
        return;
    }
    // Chips stay visible between pulses, and pulse on while the game is paused for the queue.
    trainee.animHelper = std::make_shared<AnimatorHelper>(animator, "Idle", true, true);
}

std::string_view Deployment3d::ReadyAnimation(Partisan party)
{
    switch (party) {
    case Partisan::Expert:
        return "DeployExpertReady3d";
    case Partisan::National:
        return "DeployNatReady3d";
    case Partisan::International:
        break;
    }
    // Reached by the coalition and by any party not named above.
    return "DeploymentReady";
}

void Deployment3d::ReloadGui()
{
    for (const std::unique_ptr<Trainee>& trainee : trainees) {
        if (trainee == nullptr || trainee->isTraining()) continue;
        // Makes up for a chip that has no helper yet; a failed attempt is repeated on the next
        // refresh.
        if (trainee->animHelper == nullptr) GiveChipAnimation(*trainee);
        AnimatorHelper* helper = trainee->animHelper.get();
        if (helper == nullptr) continue;
        const std::string_view pulse = ReadyAnimation(trainee->party);
        // Asked again each turn: a pulse already looping goes on where it is.
        helper->Loop(pulse, AnimatorHelper::kForever);
    }
    panelShown = !trainees.empty();
}

void Deployment3d::OnFrame()
{
    const float target = panelShown ? 1.0f : 0.0f;
    // Unscaled time keeps the fade moving while the game is paused. At a speed of 4 a full fade
    // takes a quarter of a second, and the min and max below stop it exactly at 0 or 1.
    const float step = panelFadeSpeed * eng::Time::unscaledDeltaTime();
    panelAlpha = panelAlpha < target ? std::min(target, panelAlpha + step) : std::max(target, panelAlpha - step);
}

} // namespace korvun::game
