#pragma once

#include "game/map/zones/SupportArrows.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"

#include <memory>

namespace eng {
class Material;
}

namespace korvun::engine {
class UIArrowHandle;
}

namespace korvun::game {

/// A support arrow of the desktop map: two interface arrows anchored to the map points they join, a coloured one
/// under a white one, fading in and out together and following the map camera.
class SupportArrow3d : public SupportArrow {
    ENG_SCRIPT(SupportArrow3d, 0)

public:
    static constexpr const char* kBackgroundTemplate = "prefabs/handles/SupportArrowBase3d";
    static constexpr const char* kGradientTemplate = "prefabs/handles/SupportArrowGradient3d";
    /// The interface layer the arrows lie in, over the tokens' badges.
    static constexpr const char* kLayer = "Arrows";

    void Reflect(eng::Fields& f) override;
    void Show(eng::Color color, eng::Color pulseColor, eng::Vector3 from, eng::Vector3 to,
        std::optional<eng::Vector2> fromOffset, std::optional<eng::Vector2> toOffset) override;
    void UpdatePosition() override;
    /// The coloured arrow's alpha now.
    float Alpha() const;

    eng::Handle<korvun::engine::UIArrowHandle> handle;
    eng::Handle<korvun::engine::UIArrowHandle> backgroundHandle;
    std::shared_ptr<eng::Material> optionalMaterial;
    std::shared_ptr<eng::Material> optionalBackgroundMaterial;

protected:
    void OnCreated() override;
    void OnDestroyed() override;
};

} // namespace korvun::game
