/*
 * Builds the map's short effects and hands them to the effect system, keeping no state of its own.
 * Some methods return an effect for the caller to fire, the others fire it themselves. Those given
 * just a zone take its centre through SpotAt, and the position and raycast flag it yields must
 * travel on together.
 */
#include "game/map/EffectFactory.h"

#include "game/map/MapGround.h"
#include "game/map/RebelVisualActivity.h"
#include "game/map/UrbanProgress.h"
#include "game/map/ZoneBombing.h"
#include "game/map/ZoneShapes.h"
#include "game/view/EffectSystem.h"
#include "game/view/PrefabEffect.h"
#include "game/view/ScreenSpace.h"
#include "game/world/ZoneController.h"

#include <optional>

namespace korvun::game {

using korvun::engine::EffectParticle;
using korvun::engine::EffectSystem;
using korvun::engine::IEffect;

namespace {

EffectFactory::Spot CentreOf(const ZoneController& zone)
{
    return EffectFactory::SpotAt(zone, zone.position());
}

} // namespace

EffectFactory::Spot EffectFactory::SpotAt(const ZoneController& zone, eng::Vector2 at)
{
    // Ground found under the point gives its height and no raycast. Without a world, or where
    // StandAt has no answer, the spot is at z 0 and the effect is left to drop itself.
    if (zone.world != nullptr)
        if (const std::optional<float> stand = MapGround::StandAt(*zone.world, at))
            return { { at.x, at.y, *stand }, false };
    return { { at.x, at.y, 0.0f }, true };
}

std::shared_ptr<IEffect> EffectFactory::CreateZoneBombing()
{
    return std::make_shared<ZoneBombing2d>();
}

std::shared_ptr<IEffect> EffectFactory::ZoneSmoke()
{
    return std::make_shared<EffectParticle>(kZoneSmoke, nullptr);
}

std::shared_ptr<IEffect> EffectFactory::UrbanProgress(eng::Transform& transform, int direction)
{
    return std::make_shared<UrbanProgress2d>(transform, direction);
}

// The method has the same name as the effect's class, so the class has to be written with its
// namespace in here.
std::shared_ptr<IEffect> EffectFactory::RebelVisualActivity(
    EffectSystem& system, eng::Vector3 position, eng::Transform* layer, bool raycast)
{
    // The desktop's marker lives in the interface over the map; the phone's on the map's effect layer.
    auto effect
        = std::make_shared<korvun::game::RebelVisualActivity>(korvun::engine::ScreenSpace::sharedInstance(), layer);
    // The effect is already fired when the caller receives it, so it must not be fired again.
    system.FireAndForget(effect, position, raycast);
    return effect;
}

void EffectFactory::ConvoyActivity(EffectSystem& system, eng::Transform* transform, eng::Vector3 position, bool raycast)
{
    system.FireAndForget(kConvoy, kConvoyAnimation, position, transform, raycast);
}

void EffectFactory::Intel(EffectSystem& system, const ZoneController& zone)
{
    const Spot spot = CentreOf(zone);
    Intel(system, zone, spot.position, spot.raycast);
}

// Uses the spot as given without asking SpotAt, so a position already on the ground should come
// with raycast false.
void EffectFactory::Intel(EffectSystem& system, const ZoneController&, eng::Vector3 position, bool raycast)
{
    system.FireAndForget(kIntelRipple, position, system.GetRoot(kMiddleLayer), raycast);
}

void EffectFactory::StableRipple(EffectSystem& system, const ZoneController& zone)
{
    const Spot spot = CentreOf(zone);
    system.FireAndForget(kStableRipple, spot.position, system.GetRoot(kMiddleLayer), spot.raycast);
}

void EffectFactory::ZoneBombing(EffectSystem& system, const ZoneController& zone)
{
    const Spot spot = CentreOf(zone);
    ZoneBombing(system, spot.position, system.GetRoot(kMiddleLayer), spot.raycast);
}

void EffectFactory::ZoneBombing(EffectSystem& system, eng::Vector3 position, eng::Transform* layer, bool raycast)
{
    std::shared_ptr<IEffect> effect = CreateZoneBombing();
    // This form of FireAndForget takes no layer, so the parent is set on the effect before it is
    // fired.
    effect->SetParent(layer);
    system.FireAndForget(effect, position, raycast);
}

} // namespace korvun::game
