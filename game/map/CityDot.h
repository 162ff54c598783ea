#pragma once

#include "foundation/geometry/Interpolator.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Math.h"
#include "eng/core/Script.h"

namespace korvun::game {

class City;
class Hex;

/// One of the little people of a town: walks from urban hex to urban hex with a gentle sway, hurries while
/// the zone fights (from a quarter of its own pace when the fight begins to 1.35 times it as it is won) and
/// fades in when it starts and out before it goes. It moves on the game's frame time.
class CityDot : public eng::Script {
    ENG_SCRIPT(CityDot, 22)

public:
    static constexpr float swayMagnitudeMax = 1.0f;

    /// A walking pace of its own, in [0.5, 1.5) map units a second.
    float GetRandomSpeed();
    /// Starts wandering the city from a random urban spot, fading in.
    void InitWithCity(City& town);
    /// The next hex to walk to.
    Hex* GetNewRandomGoal();
    /// Fades out and then removes itself.
    void DissipateAndDestroy();
    /// One step of the walk by dt seconds of game time.
    void Step(float dt);
    /// The pace the dot eases toward now.
    float TargetSpeed() const { return speedInterpolator.to(); }
    float CurrentSpeed() const { return speedInterpolator; }
    float Alpha() const { return alpha; }

    City* city = nullptr;
    Hex* destination = nullptr;
    float swayMagnitude = swayMagnitudeMax;
    eng::Vector2 pos; ///< where the dot walks, without its sway
    float swayTime = 0.0f;
    float speed = 1.0f;
    bool dissipateAndDestroy = false;
    bool started = false;

protected:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    void Move(float dt);
    void SetTargetSpeed(float target);

    korvun::engine::Interpolator<float> alpha { 0.0f, 1.0f, 1.0f, korvun::engine::EasingMode::Linear, false, 0.0f };
    korvun::engine::Interpolator<float> speedInterpolator { 1.0f, 1.0f, 1.0f, korvun::engine::EasingMode::Linear, false,
        1.0f };
};

} // namespace korvun::game
