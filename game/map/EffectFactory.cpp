#include "game/map/EffectFactory.h"

#include "game/view/EffectSystem.h"
#include "game/view/PrefabEffect.h"
#include "game/world/ZoneController.h"

namespace korvun::game {

using korvun::engine::EffectSystem;
using korvun::engine::IEffect;
using korvun::engine::ParticleEffect;

namespace {

eng::Vector3 CentreOf(const ZoneController& zone)
{
    const eng::Vector2 at = zone.position();
    return { at.x, at.y, 0.0f };
}

} // namespace

std::shared_ptr<IEffect> EffectFactory::CreateZoneBombing()
{
    return std::make_shared<ParticleEffect>(kZoneBombing, nullptr);
}

std::shared_ptr<IEffect> EffectFactory::ZoneSmoke()
{
    return std::make_shared<ParticleEffect>(kZoneSmoke, nullptr);
}

std::shared_ptr<IEffect> EffectFactory::UrbanProgress(eng::Transform& transform, int direction)
{
    return std::make_shared<ParticleEffect>(direction > 0 ? kUrbanImproves : kUrbanWorsens, &transform);
}

std::shared_ptr<IEffect> EffectFactory::RebelVisualActivity(
    EffectSystem& system, eng::Vector3 position, eng::Transform* layer)
{
    auto effect = std::make_shared<ParticleEffect>(kRebelActivity, layer);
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
