#include "game/map/overlays/OverlaySystem.h"

#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

#include "foundation/core/Log.h"

namespace korvun::game {

float OverlaySystem::UrbanLevel(float security, float support)
{
    const int32_t base = security > 0.8f ? 0 : security > 0.4f ? 3 : 6;
    const int32_t size = support > 0.8f ? 2 : support > 0.4f ? 1 : 0;
    return static_cast<float>(base + size);
}

float OverlaySystem::FieldsLevel(float support)
{
    return support > 0.7f ? 2.0f : support > 0.25f ? 1.0f : 0.0f;
}

float OverlaySystem::BridgesLevel(float security, float support)
{
    if (security < 0.7f) return 0.0f;
    return support > 0.5f ? 2.0f : 1.0f;
}

float OverlaySystem::InfrastructureLevel(std::optional<float> health)
{
    if (!health) return 1.0f;
    const float h = *health;
    if (h <= 0.0f) return 3.0f;
    if (h < 0.18f) return 2.0f;
    if (h > 0.7f) return 0.0f;
    return 1.0f;
}

float OverlaySystem::ComputeLevel(Taxonomy subject, WorldController*, WorldSimulation*)
{
    ZoneController* mine = zone.Get();
    if (mine == nullptr || mine->simulation == nullptr) return 0.0f;
    const ZoneSimulate& z = mine->local();
    const float s = z.security_level_perc;
    const float p = z.population_support_percentage;
    switch (subject) {
    case Taxonomy::Unknown:
        return 0.0f;
    case Taxonomy::Urban:
        return UrbanLevel(s, p);
    case Taxonomy::Fields:
        return FieldsLevel(p);
    case Taxonomy::Roads:
        return z.road_assessment;
    case Taxonomy::Energy:
    case Taxonomy::LIP:
        return InfrastructureLevel(infrastructureHealth ? infrastructureHealth() : std::nullopt);
    case Taxonomy::Bridges:
    case Taxonomy::Widgets:
        return BridgesLevel(s, p);
    case Taxonomy::Eruption:
        return z.eruption_zone_active ? 1.0f : 0.0f;
    }
    korvun::engine::Log::Warning(
        "Can't compute zone overlay level for {0} - unknown enum.", std::string(AbstractOverlay::Name(subject)));
    return 0.0f;
}

} // namespace korvun::game
