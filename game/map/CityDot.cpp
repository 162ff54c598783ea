#include "game/map/CityDot.h"

#include "game/map/City.h"
#include "game/map/MapPath.h"
#include "game/world/Hex.h"
#include "game/world/Simulator.h"
#include "game/world/ZoneSimulate.h"

#include "foundation/core/Utils.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Transform.h"
#include "eng/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

namespace korvun::game {

using korvun::engine::InterpolatorExtensions;

namespace {

void SetAlpha(eng::Entity& entity, float a)
{
    if (auto* sprite = entity.Get<eng::SpriteRenderer>()) sprite->color.a = a;
}

} // namespace

void CityDot::OnCreated()
{
    SetAlpha(GetEntity(), 0.0f);
}

float CityDot::GetRandomSpeed()
{
    if (city == nullptr) return 1.0f;
    return city->Draws().RandomFloat(5.0f, 15.0f) * 0.1f;
}

void CityDot::SetTargetSpeed(float target)
{
    if (speedInterpolator.to() != target) speedInterpolator.SetNewTargetValue(target);
}

void CityDot::InitWithCity(City& town)
{
    city = &town;
    started = true;
    speed = GetRandomSpeed();
    speedInterpolator
        = korvun::engine::Interpolator<float>(speed, speed, 1.0f, korvun::engine::EasingMode::Linear, false, 1.0f);
    destination = GetNewRandomGoal();
    pos = town.RandomTraversablePosition();
    eng::Transform& transform = GetEntity().GetTransform();
    transform.SetLocalPosition({ pos.x, pos.y, transform.LocalPosition().z });
    alpha.FadeIn();
}

Hex* CityDot::GetNewRandomGoal()
{
    return city != nullptr ? city->RandomTraversableHex() : nullptr;
}

void CityDot::DissipateAndDestroy()
{
    dissipateAndDestroy = true;
    alpha.FadeOut();
}

void CityDot::OnFirstFrame()
{
    if (!started && city != nullptr) InitWithCity(*city);
}

void CityDot::OnFrame()
{
    if (started) Step(Simulator::deltaTime());
}

void CityDot::Step(float dt)
{
    Move(dt);
    InterpolatorExtensions::Interpolate(speedInterpolator, dt);
    if (InterpolatorExtensions::Interpolate(alpha, dt)) SetAlpha(GetEntity(), alpha);
    if (dissipateAndDestroy && static_cast<float>(alpha) <= 0.0f) eng::Destroy(GetEntity());
}

void CityDot::Move(float dt)
{
    // A town without urban ground has nowhere to walk to: its people stand at the zone's centre.
    if (destination == nullptr || city == nullptr) return;
    swayTime += dt * 0.1f;
    const eng::Vector2 goal = destination->position();
    const eng::Vector2 dir = PathWalk::UnitToward(pos, goal);
    const float current = speedInterpolator;
    const ZoneSimulate* zone = city->Zone();
    const bool fighting = zone != nullptr && zone->fight_active;
    const float progress = zone != nullptr ? std::clamp(zone->fight_progress, 0.0f, 1.0f) : 0.0f;
    if (fighting) SetTargetSpeed(speed * (0.25f + 1.1f * progress));
    swayMagnitude = std::min(swayMagnitudeMax, swayMagnitude + current * dt);
    const eng::Vector2 step = dir * (current * dt);
    const float sway = korvun::Utils::PerlinNoise(-swayMagnitude, swayMagnitude, swayTime);
    eng::Vector2 offset = eng::Vector2 { -dir.y, dir.x } * sway;
    if (step.Magnitude() >= eng::Vector2::Distance(pos, goal)) {
        destination = GetNewRandomGoal();
        // Mid-fight the pace stays with the fight, save at its turning point.
        if (!fighting || (progress >= 0.45f && progress <= 0.55f)) SetTargetSpeed(GetRandomSpeed());
        pos += offset;
        swayMagnitude = 0.0f;
        offset = {};
    } else {
        pos += step;
    }
    eng::Transform& transform = GetEntity().GetTransform();
    const float lift = city->dotsOffset.z;
    transform.SetLocalPosition({ pos.x + offset.x, pos.y + offset.y, lift });
}

} // namespace korvun::game
