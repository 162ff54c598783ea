#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"
#include "eng/core/Script.h"

#include <memory>

namespace eng {
class Material;
class MeshRenderer;
class SpriteRenderer;
} // namespace eng

namespace korvun::engine {
class StateSprite;
} // namespace korvun::engine

namespace korvun::game {

class ZoneController;

/// A decoration of a zone that greys with it: its zone gives it the zone's grey material when the looks are
/// made, for whichever of its drawers it has.
class Grayscale : public eng::Script {
    ENG_SCRIPT(Grayscale, 0)

public:
    /// Draws the sprite and the mesh with the material, and makes it the state sprite's default (which shows
    /// only once the sprite next changes state).
    void SetMaterial(const std::shared_ptr<eng::Material>& material);

    /// Gives every decoration below the zone that greys the zone's grey material; none changes nothing.
    static void ApplyZoneMaterial(ZoneController& zone, const std::shared_ptr<eng::Material>& material);

    void Reflect(eng::Fields& fields) override;

    eng::Handle<eng::SpriteRenderer> spriteRenderer;
    eng::Handle<eng::MeshRenderer> meshRenderer;
    eng::Handle<korvun::engine::StateSprite> stateSprite;

protected:
    /// Drawers the scene leaves unset are the object's own.
    void OnCreated() override;
};

} // namespace korvun::game
