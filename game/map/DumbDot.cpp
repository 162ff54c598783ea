/*
 * Makes a deployed unit's wandering dots and answers the walk's questions about them. SpawnFor
 * copies the template and passes each copy to InitWithSoldier, which has to run before the dot
 * walks: it sets the zone, the generator and the ground that the other overrides read.
 */
#include "game/map/DumbDot.h"

#include "game/map/MapGround.h"
#include "game/map/ZoneShapes.h"
#include "game/world/TraversableHex.h"
#include "game/world/WorldController.h"
#include "game/world/ZoneController.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/ExactComponent.h"
#include "eng/core/Fields.h"
#include "eng/core/Transform.h"
#include "eng/render/SpriteRenderer.h"
#include "eng/res/Resources.h"
#include "eng/res/Template.h"

#include <optional>

namespace korvun::game {

DumbDot::DumbDot()
    : MapDot(kSwayLimit)
{
}

void DumbDot::Reflect(eng::Fields& f)
{
    f.Add("natColour", natColour);
    f.Add("intColour", intColour);
}

float DumbDot::GetRandomSpeed()
{
    return m_draws.RandomFloat(5.0f, 15.0f);
}

Hex* DumbDot::GetNewRandomGoal()
{
    return zone != nullptr ? RandomTraversableHex(zone->hexes(), true, m_draws) : nullptr;
}

const ZoneSimulate* DumbDot::FightingZone() const
{
    // The zone's local state is asked for only once it has a simulation; a dot without a zone, or
    // with one not yet simulated, reports no fight.
    return zone != nullptr && zone->simulation ? &zone->local() : nullptr;
}

void DumbDot::InitWithSoldier(ZoneController& at, bool national, bool tank, eng::Vector3 from, int32_t seed)
{
    zone = &at;
    // Seeding comes before the pace is drawn, so that the same seed repeats both the pace and the
    // goals after it.
    m_draws.Seed(seed);
    if (auto* sprite = eng::FindExact<eng::SpriteRenderer>(GetEntity())) {
        const eng::Color look = national ? natColour : intColour;
        sprite->color = { look.r, look.g, look.b, sprite->color.a };
    }
    float pace = GetRandomSpeed();
    if (tank) {
        eng::Transform& transform = GetEntity().GetTransform();
        transform.SetLocalScale(transform.LocalScale() * 2.0f);
        // A tank's draw from [5, 15) ends up in [3, 9).
        pace *= 0.6f;
    }
    // A desktop unit stands on the terrain: its dots walk over the ground, not under its hills.
    eng::Transform& transform = GetEntity().GetTransform();
    m_ground = at.world != nullptr && at.world->desktopLayout ? MapGround::Of(*at.world) : nullptr;
    // Seen at a slant over the desktop's ground, a dot reads only at a larger size.
    if (m_ground != nullptr) transform.SetLocalScale(transform.LocalScale() * kGroundScale);
    // Only the height is set here; x and y reach the walk through the lambda, which holds its own
    // copy of `from`.
    transform.SetLocalPosition({ transform.LocalPosition().x, transform.LocalPosition().y, from.z });
    StartWalking(pace, [from] { return eng::Vector2 { from.x, from.y }; });
}

float DumbDot::Height() const
{
    if (m_ground != nullptr) {
        const eng::Vector3 at = GetTransform().Position();
        if (const std::optional<float> ground = m_ground->At({ at.x, at.y })) {
            // The ground's height is absolute while the result is relative to the parent: ground
            // at 12 under a parent at z 5 gives 7 plus kAboveLooks.
            const eng::Transform* parent = GetTransform().Parent();
            const float base = parent != nullptr ? parent->Position().z : 0.0f;
            return *ground + MapGround::kAboveLooks - base;
        }
    }
    return MapDot::Height();
}

std::vector<eng::Handle<DumbDot>> DumbDot::SpawnFor(
    eng::Transform& parent, ZoneController& at, bool national, bool tank, eng::Vector3 from, int32_t seed)
{
    std::vector<eng::Handle<DumbDot>> made;
    const std::shared_ptr<const eng::Template> original = eng::Resources::LoadTemplate(kTemplatePath);
    if (!original) return made;
    made.reserve(kDotsPerSoldier);
    for (int i = 0; i < kDotsPerSoldier; ++i) {
        eng::Entity& entity = eng::Copy(*original, &parent);
        // Every soldier's arrival copies three: each copy's dot is found by its exact, final type.
        DumbDot* dot = eng::FindExact<DumbDot>(entity);
        if (dot == nullptr) continue;
        // Gives each dot a seed of its own: unit seed 4 yields 12, 13 and 14, and unit seed 5 goes
        // on from 15.
        dot->InitWithSoldier(at, national, tank, from, seed * kDotsPerSoldier + i);
        made.emplace_back(dot);
    }
    return made;
}

} // namespace korvun::game
