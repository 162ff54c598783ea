/*
 * Moves one herd along a list of points and removes its entity at the end. Dispatch picks the
 * points and hands them to Walk, which resets the walk's state; OnFrame then calls Step until the
 * last point is passed. Opacity runs beside the movement and is copied to the sprites on each
 * step.
 */
#include "game/map/Goats.h"

#include "game/map/MapPath.h"
#include "game/world/Paths.h"
#include "game/world/Simulator.h"
#include "game/world/WorldController.h"
#include "game/world/WorldMeta.h"

#include "foundation/core/Utils.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Transform.h"
#include "eng/render/SpriteRenderer.h"

#include <utility>

namespace korvun::game {

using korvun::engine::InterpolatorExtensions;

void Goats::Dispatch(WorldController& world, ZoneController&)
{
    // Herds sent in different turns may take different paths; the game's own draws stay put.
    m_rand.Seed(Simulator::gameturn() * 7919 + 3);
    // A missing world description or path set becomes an empty list, which Walk answers by
    // removing the herd.
    const Paths* paths = world.meta != nullptr ? world.meta->paths.Get() : nullptr;
    Walk(paths != nullptr ? paths->GetPath(PathingItems::goats, m_rand) : std::vector<eng::Vector2> {});
}

void Goats::Walk(std::vector<eng::Vector2> points)
{
    // Hidden first, so the herd is not seen at its old place before it has been set on the path.
    ShowPictures(false);
    path = std::move(points);
    point = 0;
    if (path.empty()) {
        walking = false;
        eng::Destroy(GetEntity());
        return;
    }
    // Counted in points, not distance: with 8 points the fade starts once the index reaches 6.
    fadeStart = static_cast<float>(path.size()) * 0.75f;
    // A single point gives no heading, so the herd then faces up.
    direction = path.size() > 1 ? PathWalk::UnitToward(path[0], path[1]) : eng::Vector2 { 0.0f, 1.0f };
    Place(path[0]);
    GetEntity().GetTransform().SetLocalEulerAngles(
        { 0.0f, 0.0f, korvun::Utils::SetFacing(direction, agent.startingAngle) });
    alpha.Goto(-1);
    alpha.FadeIn();
    walking = true;
    ShowPictures(true);
    animationState = kShuffleState;
}

void Goats::ShowPictures(bool shown)
{
    for (eng::SpriteRenderer* picture : GetEntity().GetAllInChildren<eng::SpriteRenderer>(true)) {
        picture->enabled = shown;
        picture->color.a = alpha;
    }
}

void Goats::Place(eng::Vector2 position)
{
    eng::Transform& transform = GetEntity().GetTransform();
    // Only x and y follow the path; z is kept, so the herd's depth stays as it was set.
    transform.SetLocalPosition({ position.x, position.y, transform.LocalPosition().z });
}

bool Goats::Step(float dt)
{
    if (!walking) return false;
    InterpolatorExtensions::Interpolate(alpha, dt);
    if (static_cast<float>(point) >= fadeStart) alpha.FadeOut();
    ShowPictures(true);
    eng::Transform& transform = GetEntity().GetTransform();
    const eng::Vector2 at { transform.LocalPosition().x, transform.LocalPosition().y };
    Place(PathWalk::Advance(path, point, at, dt * agent.travelSpeed, direction));
    // Goats turn on the spot: no turn rate.
    transform.SetLocalEulerAngles({ 0.0f, 0.0f, korvun::Utils::SetFacing(direction, agent.startingAngle) });
    if (!PathWalk::Finished(path, point)) return true;
    // Cleared before the removal, so a further Step on this herd returns false at once.
    walking = false;
    animationState.clear();
    path.clear();
    eng::Destroy(GetEntity());
    return false;
}

void Goats::OnFrame()
{
    if (walking) Step(Simulator::deltaTime());
}

} // namespace korvun::game
