#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Fields.h"
#include "eng/core/Handle.h"
#include "eng/core/Math.h"
#include "eng/core/Script.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class Image;
class Material;
struct Sprite;
class SpriteRenderer;
} // namespace eng

namespace korvun::engine {

class FillImage;
class FillSprite;

/// One of several named looks on one display: a button's pressed and released look, a token's status mark, a
/// star that is on or off. The looks are authored as a list of named bundles; code switches between them by
/// name, and a tint (whose alpha faders move) is multiplied into every look's colour.
class StateSprite : public eng::Script {
    ENG_SCRIPT(StateSprite, 0)

public:
    /// Which display the looks are shown on.
    enum class Mode : int32_t {
        UIImage = 0,
        WorldSprite = 1,
        FillImage = 2,
        VectorImage = 3,
        FillSprite = 4,
        None = 5
    };

    /// One named look.
    struct Bundle {
        Bundle() = default;
        Bundle(std::string name, std::shared_ptr<eng::Sprite> picture)
            : ident(std::move(name))
            , sprite(std::move(picture))
        {
        }
        static Bundle WithSvg(std::string name, std::shared_ptr<eng::Sprite> vector)
        {
            Bundle made;
            made.ident = std::move(name);
            made.svg = std::move(vector);
            return made;
        }
        void Reflect(eng::Fields& f);

        std::string ident;
        std::shared_ptr<eng::Sprite> sprite; ///< The image, 2D sprite and fill modes' picture.
        std::shared_ptr<eng::Sprite> svg; ///< The vector-image mode's picture, drawn ahead of time.
        eng::Color color = eng::Color::White();
        std::shared_ptr<eng::Material> material; ///< The look's own material (image and 2D sprite modes).
    };

    /// Shows the look of that name; false (logged, nothing changes) when there is none. Before the object is
    /// prepared it only chooses the look to show first.
    bool SwitchState(std::string_view state, bool forceReload = false);
    /// Shows that look; false only for none.
    bool SwitchState(const Bundle* bundle, bool forceReload = false);
    /// The current look's name; empty before the first.
    std::string GetState() const { return currentState.value_or(std::string {}); }
    /// The first look of that name, or null.
    const Bundle* GetState(std::string_view ident) const;
    bool HasState(std::string_view ident) const { return GetState(ident) != nullptr; }
    /// Replaces the look of the same name in place, or appends it.
    void AddState(Bundle bundle);
    /// A look's name drawn from the shared generator; empty without looks.
    std::string GetRandomState() const;
    /// Switches to a drawn look (not forced) and answers its name.
    std::string SetRandomState();
    /// The current look, else the initial one when its index is in range, else null.
    const Bundle* GetCurrentOrDefault() const;
    /// Every look that has a picture takes this one; the current look is shown again.
    void SetSpriteForAllStates(std::shared_ptr<eng::Sprite> picture);
    /// Sizes the display to its picture.
    void SetNativeSize();

    eng::Color color() const { return m_tint; }
    void SetColor(eng::Color tint);
    float alpha() const { return m_tint.a; }
    void SetAlpha(float value);
    /// The interface image's material in the image mode, else the 2D sprite's own material.
    eng::Material* material() const;

    void Reflect(eng::Fields& f) override;

    eng::Handle<eng::SpriteRenderer> worldSprite;
    eng::Handle<eng::Image> image;
    eng::Handle<eng::Image> svgImage;
    eng::Handle<FillImage> fillImage;
    eng::Handle<FillSprite> fillSprite;
    Mode mode = Mode::UIImage;
    std::vector<Bundle> images;
    std::shared_ptr<eng::Material> defaultMaterial;
    int32_t initialStateIndex = 0; ///< The look shown when the object is made; negative for none.
    bool shareMaterials = true; ///< False: the object works on its own copies of its materials.
    bool changeToSprite = true; ///< Fill modes: a look's picture becomes the fill's to-sprite.
    bool changeFromSprite = false; ///< Fill modes: a look's picture becomes the fill's from-sprite.
    std::optional<std::string> currentState;
    bool isPrepared = false;

protected:
    void OnCreated() override;

private:
    /// The look to show again after a tint or picture change.
    const Bundle* ActiveBundle() const;
    void Show(const Bundle& bundle);

    eng::Color m_tint = eng::Color::White();
};

ENG_ENUM(StateSprite::Mode, "StateSprite.Mode", { "UIImage", 0 }, { "WorldSprite", 1 }, { "FillImage", 2 },
    { "VectorImage", 3 }, { "FillSprite", 4 }, { "None", 5 })

} // namespace korvun::engine
