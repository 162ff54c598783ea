/*
 * Walks a dot toward one goal after another, drawing it beside its true line by a noise-driven
 * sway. A subclass supplies goals, paces and the fighting zone, and has to call StartWalking
 * before frames have any effect. From then on each frame moves the dot, then advances its speed
 * and fade interpolators, and removes it once a requested fade-out has finished. The walked place
 * `pos` is kept apart from the drawn place, so the sway never bends the route.
 */
#include "game/map/MapDot.h"

#include "game/map/MapPath.h"
#include "game/world/Hex.h"
#include "game/world/Simulator.h"
#include "game/world/ZoneSimulate.h"

#include "foundation/core/Utils.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/ExactComponent.h"
#include "eng/core/Transform.h"
#include "eng/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

namespace korvun::game {

using korvun::engine::InterpolatorExtensions;

MapDot::MapDot(float swayLimit)
    : swayMagnitude(swayLimit)
    , m_sway_limit(swayLimit)
{
}

void MapDot::OnCreated()
{
    // Matches the fade's starting value of 0, so the figure stays unseen until StartWalking fades
    // it in.
    ShowAlpha(0.0f);
}

void MapDot::ShowAlpha(float value)
{
    // A dot fades in and out many times a game: its sprite is found by its exact, final type, without casting the
    // dot itself.
    if (auto* sprite = eng::FindExact<eng::SpriteRenderer>(GetEntity())) sprite->color.a = value;
}

float MapDot::Height() const
{
    return GetTransform().LocalPosition().z;
}

void MapDot::SetTargetSpeed(float target)
{
    // Move asks for a target on every frame of a fight; an unchanged one must not start the easing
    // over.
    if (speedInterpolator.to() != target) speedInterpolator.SetNewTargetValue(target);
}

void MapDot::RestartSpeed(float pace)
{
    // Both ends are the same pace, so no easing from the previous speed is left over.
    speedInterpolator
        = korvun::engine::Interpolator<float>(pace, pace, 1.0f, korvun::engine::EasingMode::Linear, false, 1.0f);
}

void MapDot::StartWalking(float pace, const std::function<eng::Vector2()>& from)
{
    started = true;
    speed = pace;
    RestartSpeed(pace);
    destination = GetNewRandomGoal();
    pos = from();
    eng::Transform& transform = GetEntity().GetTransform();
    transform.SetLocalPosition({ pos.x, pos.y, transform.LocalPosition().z });
    alpha.FadeIn();
}

void MapDot::DissipateAndDestroy()
{
    dissipateAndDestroy = true;
    alpha.FadeOut();
}

void MapDot::OnFrame()
{
    if (started) Step(Simulator::deltaTime());
}

void MapDot::Step(float dt)
{
    // Moving comes first, so a target speed chosen in this step only affects the distance walked
    // from the next step on.
    Move(dt);
    InterpolatorExtensions::Interpolate(speedInterpolator, dt);
    if (InterpolatorExtensions::Interpolate(alpha, dt)) ShowAlpha(alpha);
    // The flag is needed beside the alpha, which is also 0 when a new dot is just starting to fade
    // in.
    if (dissipateAndDestroy && static_cast<float>(alpha) <= 0.0f) eng::Destroy(GetEntity());
}

void MapDot::Move(float dt)
{
    // Nowhere to walk to (a town without urban ground): the dot stands where it is.
    if (destination == nullptr) return;
    swayTime += dt * 0.1f;
    const eng::Vector2 goal = destination->position();
    const eng::Vector2 dir = PathWalk::UnitToward(pos, goal);
    const float current = speedInterpolator;
    const ZoneSimulate* zone = FightingZone();
    const bool fighting = zone != nullptr && zone->fight_active;
    const float progress = zone != nullptr ? std::clamp(zone->fight_progress, 0.0f, 1.0f) : 0.0f;
    // Scaled from the dot's own `speed`, not from the current pace, so the factor does not
    // compound from frame to frame. Halfway through a fight it is 0.25 + 1.1 x 0.5 = 0.8.
    if (fighting) SetTargetSpeed(speed * (0.25f + 1.1f * progress));
    // The sway widens by the distance walked, up to the limit: at pace 3, a frame of 0.1 seconds
    // adds 0.3. After a goal it starts again from 0.
    swayMagnitude = std::min(m_sway_limit, swayMagnitude + current * dt);
    const eng::Vector2 step = dir * (current * dt);
    const float sway = korvun::Utils::PerlinNoise(-swayMagnitude, swayMagnitude, swayTime);
    // The way turned by a quarter: walking along (1, 0), the dot sways along (0, 1).
    eng::Vector2 offset = eng::Vector2 { -dir.y, dir.x } * sway;
    // A step that would reach or pass the goal counts as arrival, so the dot cannot overshoot and
    // turn back.
    if (step.Magnitude() >= eng::Vector2::Distance(pos, goal)) {
        destination = GetNewRandomGoal();
        // Mid-fight the pace stays with the fight, save at its turning point.
        if (!fighting || (progress >= 0.45f && progress <= 0.55f)) SetTargetSpeed(GetRandomSpeed());
        // The sway shown at arrival becomes part of the walked place. Resetting it without this
        // would make the dot jump sideways back onto its line.
        pos += offset;
        swayMagnitude = 0.0f;
        offset = {};
    } else {
        pos += step;
    }
    GetEntity().GetTransform().SetLocalPosition({ pos.x + offset.x, pos.y + offset.y, Height() });
}

} // namespace korvun::game
