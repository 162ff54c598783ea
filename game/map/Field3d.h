#pragma once

#include "game/world/AbstractOverlay.h"

#include "foundation/geometry/Interpolator.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Fields.h"
#include "eng/core/Script.h"

#include <cstdint>
#include <string_view>

namespace eng {
class MeshRenderer;
} // namespace eng

namespace korvun::game {

/// The levels of a zone's farm fields, from the plainest.
enum class FieldTier : int32_t { Basic = 0, Standard = 1, Advanced = 2 };
ENG_ENUM(FieldTier, "FieldTier", { "Basic", 0 }, { "Standard", 1 }, { "Advanced", 2 })

/// A farm field of the desktop map's fields overlay: it shows once its zone's field level reaches its own tier
/// and fades through three stages as the level rises (stage 1 the field itself, stages 2 and 3 its richer
/// looks), written into its mesh's vertices: the colours' alpha the fade, the second UV set stages 2 and 3.
class Field3d : public AbstractOverlay {
    ENG_SCRIPT(Field3d, 21)

public:
    /// Every stage starts hidden, at rest.
    Field3d();

    void Reflect(eng::Fields& f) override;
    /// Only the fields' level counts, truncated to a tier.
    void ApplyLevel(WorldController* world, ZoneController* zone, Taxonomy subject, float level) override;
    /// Starts the stage fades toward the present level.
    void ApplyLevel();
    /// Stands at once where the present level puts it, as when the field wakes up.
    void Settle();
    /// Advances the fades by dt seconds; true when any moved (and the mesh was told).
    bool Advance(float dt);
    float Stage(int stage) const;

    FieldTier tier = FieldTier::Standard; ///< the level from which the field shows
    FieldTier current = FieldTier::Basic; ///< the zone's present level

protected:
    void OnEnabled() override;
    void OnFrame() override;

private:
    void Write();

    korvun::engine::Interpolator<float> stage1 { 0.0f, 1.0f, 1.0f, korvun::engine::EasingMode::Linear, false, 0.0f };
    korvun::engine::Interpolator<float> stage2 { 0.0f, 1.0f, 1.0f, korvun::engine::EasingMode::Linear, false, 0.0f };
    korvun::engine::Interpolator<float> stage3 { 0.0f, 1.0f, 1.0f, korvun::engine::EasingMode::Linear, false, 0.0f };
};

} // namespace korvun::game
