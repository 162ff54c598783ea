#pragma once

#include "foundation/geometry/Interpolator.h"

#include "eng/core/Math.h"
#include "eng/core/Script.h"

#include <functional>

namespace korvun::game {

class Hex;
class ZoneSimulate;

/// A little figure that wanders the map from hex to hex with a sideways sway: a town's people and the soldiers
/// of a deployed unit. It hurries while its zone fights (from a quarter of its own pace when the fight begins to
/// 1.35 times it as it is won), fades in when it starts and out before it goes, and moves on the game's frame
/// time, so it stands still while the game is paused.
class MapDot : public eng::Script {
public:
    /// Fades out and then removes itself.
    void DissipateAndDestroy();
    /// One step of the walk by dt seconds of game time.
    void Step(float dt);
    /// The pace the dot eases toward now, and the pace it walks at.
    float TargetSpeed() const { return speedInterpolator.to(); }
    float CurrentSpeed() const { return speedInterpolator; }
    float Alpha() const { return alpha; }

    Hex* destination = nullptr;
    float swayMagnitude = 0.0f;
    eng::Vector2 pos; ///< where the dot walks, without its sway
    float swayTime = 0.0f;
    float speed = 1.0f;
    bool dissipateAndDestroy = false;
    bool started = false;

protected:
    /// `swayLimit`: the widest the sway grows, in map units.
    explicit MapDot(float swayLimit);

    /// A walking pace of its own.
    virtual float GetRandomSpeed() = 0;
    /// The next hex to walk to; none leaves the dot standing.
    virtual Hex* GetNewRandomGoal() = 0;
    /// The state of the zone whose fights hurry the dot; none when it has none.
    virtual const ZoneSimulate* FightingZone() const = 0;
    /// The height the dot walks at.
    virtual float Height() const;

    /// Starts the walk at a pace: a goal first, then the place it sets out from, and a fade in.
    void StartWalking(float pace, const std::function<eng::Vector2()>& from);
    /// The pace walked now, at once, and eased toward from there.
    void RestartSpeed(float pace);
    void SetTargetSpeed(float target);

    void OnCreated() override;
    void OnFrame() override;

private:
    void Move(float dt);
    void ShowAlpha(float value);

    float m_sway_limit;
    korvun::engine::Interpolator<float> alpha { 0.0f, 1.0f, 1.0f, korvun::engine::EasingMode::Linear, false, 0.0f };
    korvun::engine::Interpolator<float> speedInterpolator { 1.0f, 1.0f, 1.0f, korvun::engine::EasingMode::Linear, false,
        1.0f };
};

} // namespace korvun::game
