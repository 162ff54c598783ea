#pragma once

#include "game/tokens/Deployment.h"

#include <string_view>

namespace korvun::game {

/// The training queue in the desktop layout: each trained unit's chip pulses on its own until it is
/// deployed, and the queue's panel fades in while anything trains or waits and out when the queue is empty.
class Deployment3d : public Deployment {
    ENG_SCRIPT(Deployment3d, -40)

public:
    /// The chips' state machine: an idle state and one "ready" pulse per kind of unit.
    static constexpr std::string_view kChipAnimator = "animations/controllers/TrainingChip";

    void ReloadGui() override;
    /// The pulse a trained unit's chip loops: expert, national or coalition.
    static std::string_view ReadyAnimation(Partisan party);

    float panelAlpha = 0.0f;
    float panelFadeSpeed = 4.0f; ///< Alpha per second.

protected:
    void ChipMade(Trainee& trainee) override;
    void OnFrame() override;

private:
    /// The chip's animator and its helper; none (logged) when the chip's state machine cannot be had.
    void GiveChipAnimation(Trainee& trainee);
};

} // namespace korvun::game
