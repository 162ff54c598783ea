#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"
#include "eng/core/Math.h"
#include "eng/core/Script.h"

#include <memory>
#include <vector>

namespace eng {
class Entity;
class Image;
class Material;
class PanelGroup;
class SpriteRenderer;
} // namespace eng

namespace korvun::engine {

class StateSprite;

/// One colour, alpha and material over whichever visual its object carries: an interface image, a 2D sprite
/// or a panel group (tokens' backgrounds differ in kind between the phone and desktop layouts).
class VisualProxy final : public eng::Script {
    ENG_SCRIPT(VisualProxy, 0)

public:
    /// The image's colour, else the sprite's, else white with the group's alpha.
    eng::Color GetColor() const;
    /// Every visual present takes it (the group its alpha).
    void SetColor(eng::Color colour);
    float GetAlpha() const;
    void SetAlpha(float a);
    std::shared_ptr<eng::Material> GetSharedMaterial() const;
    /// Links the visuals of its own object.
    void Reset();

    void Reflect(eng::Fields& fields) override;

    eng::Handle<eng::Image> image;
    eng::Handle<eng::SpriteRenderer> sprite;
    eng::Handle<eng::PanelGroup> panelGroup;
};

/// The row of page dots under a paged view, copied from one state sprite with the states "on" and "off".
class StateSpriteCarousel final : public eng::Script {
    ENG_SCRIPT(StateSpriteCarousel, 0)

public:
    void init(int slides, int current_slide);
    void updateSprites(int slide);

    void Reflect(eng::Fields& fields) override;

    eng::Handle<StateSprite> stateSpriteTemplate;
    int totalSlides = 0;
    int currentSlide = 0;
    std::vector<eng::Handle<StateSprite>> sprites; ///< The dots, the template first.

private:
    void Light(int slide, bool on);
};

/// Marks an interface object the desktop map camera lets the pointer pan and zoom through.
class AllowCameraInteraction final : public eng::Script {
    ENG_SCRIPT(AllowCameraInteraction, 0)
};

/// Switches its debug-only objects off when the game runs.
class AutoDebugHide final : public eng::Script {
    ENG_SCRIPT(AutoDebugHide, 0)

public:
    void HideAll();
    void Reflect(eng::Fields& fields) override;

    std::vector<eng::Handle<eng::Entity>> hideTheseObjects;

protected:
    void OnCreated() override { HideAll(); }
};

} // namespace korvun::engine
