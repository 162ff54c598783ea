#include "game/map/EffectFactory.h"

#include "game/map/RebelVisualActivity.h"
#include "game/map/UrbanProgress.h"
#include "game/map/ZoneBombing.h"
#include "game/view/EffectSystem.h"
#include "game/view/PrefabEffect.h"
#include "game/view/ScreenSpace.h"
#include "game/world/ZoneController.h"

namespace korvun::game {

using korvun::engine::EffectParticle;
using korvun::engine::EffectSystem;
using korvun::engine::IEffect;

namespace {

eng::Vector3 CentreOf(const ZoneController& zone)
{
    const eng::Vector2 at = zone.position();
    return { at.x, at.y, 0.0f };
}

} // namespace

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

std::shared_ptr<IEffect> EffectFactory::RebelVisualActivity(
    EffectSystem& system, eng::Vector3 position, eng::Transform* layer)
{
    // The desktop's marker lives in the interface over the map; the phone's on the map's effect layer.
    auto effect
        = std::make_shared<korvun::game::RebelVisualActivity>(korvun::engine::ScreenSpace::sharedInstance(), layer);
    system.FireAndForget(effect, position, true);
    return effect;
}

void EffectFactory::ConvoyActivity(EffectSystem& system, eng::Transform* transform, eng::Vector3 position)
{
    system.FireAndForget(kConvoy, kConvoyAnimation, position, transform, true);
}

void EffectFactory::Intel(EffectSystem& system, const ZoneController& zone)
{
    Intel(system, zone, CentreOf(zone), true);
}

void EffectFactory::Intel(EffectSystem& system, const ZoneController&, eng::Vector3 position, bool raycast)
{
    system.FireAndForget(kIntelRipple, position, system.GetRoot(kMiddleLayer), raycast);
}

void EffectFactory::StableRipple(EffectSystem& system, const ZoneController& zone)
{
    system.FireAndForget(kStableRipple, CentreOf(zone), system.GetRoot(kMiddleLayer), true);
}

void EffectFactory::ZoneBombing(EffectSystem& system, const ZoneController& zone)
{
    ZoneBombing(system, CentreOf(zone), system.GetRoot(kMiddleLayer));
}

void EffectFactory::ZoneBombing(EffectSystem& system, eng::Vector3 position, eng::Transform* layer)
{
    std::shared_ptr<IEffect> effect = CreateZoneBombing();
    effect->SetParent(layer);
    system.FireAndForget(effect, position, true);
}

} // namespace korvun::game
