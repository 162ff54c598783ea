#pragma once

#include "eng/core/Math.h"

#include <memory>
#include <string_view>

namespace eng {
class Transform;
} // namespace eng

namespace korvun::engine {
class EffectSystem;
class IEffect;
} // namespace korvun::engine

namespace korvun::game {

class ZoneController;

/// The one place that makes and fires the map's short effects: a zone's bombing and smoke, an urban area's
/// progress, insurgent activity, a convoy appearing and the intel and stability ripples. Firing an effect
/// plays it once; the effect system then runs it to its end and removes it.
class EffectFactory {
public:
    /// The layer of the zone effects among the effect system's roots.
    static constexpr std::string_view kMiddleLayer = "Middle";

    static constexpr const char* kZoneSmoke = "prefabs/Particles/ZoneSmoke";
    static constexpr const char* kConvoy = "ConvoyActivity";
    static constexpr const char* kConvoyAnimation = "ConvoyAppear";
    static constexpr const char* kIntelRipple = "prefabs/Particles/IntelPlusRipple";
    static constexpr const char* kStableRipple = "prefabs/Particles/StableRipple";

    /// Where an effect over a zone plays: on the desktop's ground (placed, no drop), else on the flat map (the
    /// effect drops itself there).
    struct Spot {
        eng::Vector3 position;
        bool raycast = true;
    };
    static Spot SpotAt(const ZoneController& zone, eng::Vector2 at);

    /// A zone bombing, not fired (the scene's top level holds it until it is parented).
    static std::shared_ptr<korvun::engine::IEffect> CreateZoneBombing();
    /// Smoke over a zone, not fired.
    static std::shared_ptr<korvun::engine::IEffect> ZoneSmoke();
    /// An urban area getting better (direction > 0) or worse, on that transform; not fired.
    static std::shared_ptr<korvun::engine::IEffect> UrbanProgress(eng::Transform& transform, int direction);
    /// Insurgent activity under the layer (in the interface over the map on the desktop), fired once at the
    /// position.
    static std::shared_ptr<korvun::engine::IEffect> RebelVisualActivity(
        korvun::engine::EffectSystem& system, eng::Vector3 position, eng::Transform* layer, bool raycast = true);
    /// A convoy appearing at the position under the transform.
    static void ConvoyActivity(
        korvun::engine::EffectSystem& system, eng::Transform* transform, eng::Vector3 position, bool raycast = true);
    /// The intel ripple over the zone's centre on the middle layer.
    static void Intel(korvun::engine::EffectSystem& system, const ZoneController& zone);
    static void Intel(
        korvun::engine::EffectSystem& system, const ZoneController& zone, eng::Vector3 position, bool raycast);
    /// The stability ripple over the zone's centre on the middle layer.
    static void StableRipple(korvun::engine::EffectSystem& system, const ZoneController& zone);
    /// A bombing at the zone's centre on the middle layer.
    static void ZoneBombing(korvun::engine::EffectSystem& system, const ZoneController& zone);
    /// A bombing at the position under the layer.
    static void ZoneBombing(
        korvun::engine::EffectSystem& system, eng::Vector3 position, eng::Transform* layer, bool raycast = true);
};

} // namespace korvun::game
