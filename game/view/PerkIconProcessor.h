#pragma once

#include "game/app/perks/Perk.h"

#include "eng/core/Math.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace eng {
struct Sprite;
class Texture;
} // namespace eng

namespace korvun::game {

/// Composes a perk's pictures from the images its sheet row names (icon, overlay, corner badge): each is tinted
/// by the perk's type, and a major perk's icon gets a glow of its type's colour made by blurring its shape. The
/// passes (colour shift, a vertical and a horizontal blur per iteration, combine) run on the pictures' own pixels,
/// so both backends and headless runs compose the same icons. Each perk's medium pictures are composed once per
/// run and kept on the perk.
class PerkIconProcessor {
public:
    enum class IconScale : int32_t { Small = 0, Medium = 1, Large = 2 };
    /// The three pictures of a perk; any may be missing.
    struct Icons {
        std::shared_ptr<eng::Sprite> icon;
        std::shared_ptr<eng::Sprite> overlay;
        std::shared_ptr<eng::Sprite> corner;
    };
    /// The colour of each perk type, by the type's number.
    static constexpr std::array<eng::Color, 6> perkColorMap { {
        { 0.0f, 0.0f, 0.0f, 0.0f },
        { 1.0f, 0.0f, 0.0f, 1.0f },
        { 55.0f / 255.0f, 87.0f / 255.0f, 61.0f / 255.0f, 1.0f },
        { 55.0f / 255.0f, 87.0f / 255.0f, 61.0f / 255.0f, 1.0f },
        { 93.0f / 255.0f, 59.0f / 255.0f, 15.0f / 255.0f, 1.0f },
        { 93.0f / 255.0f, 59.0f / 255.0f, 15.0f / 255.0f, 1.0f },
    } };

    /// Every element is made at the medium scale, whatever `size` the caller asks for.
    Icons NewPerkIcon(const Perk& perk, IconScale size = IconScale::Medium);
    /// Keeps both blur values on the processor, then composes as NewPerkIcon does (which blurs by the small
    /// radius); the textures of the three pictures.
    std::array<std::shared_ptr<eng::Texture>, 3> NewPerkTexture(
        const Perk& perk, float newBlurRadius, int32_t newBlurIterations);
    /// The type's colour; with `glow` it also becomes `tint`.
    eng::Color ChangeColor(const Perk& perk, bool glow);
    static bool ShouldGlow(const Perk& perk);
    /// A picture of the input with `padding` transparent pixels on every side.
    static std::shared_ptr<eng::Sprite> AddPadding(int32_t padding, const eng::Sprite& input);
    /// The resource path of an element's picture at a scale.
    static std::string ScaledPath(std::string_view path, IconScale size);

    int32_t blurIterations = 1;
    float blurRadius = 0.0f; ///< Pixels of the next blur.
    static constexpr float blurRadiusSmall = 2.0f;
    static constexpr float blurRadiusLarge = 5.0f;
    static constexpr float paddingPercent = 0.05f;
    eng::Color tint { 0.0f, 0.0f, 0.0f, 1.0f }; ///< The glow colour of the last glowing element.

private:
    /// The values the passes read, as a shader's properties would hold them.
    struct PassValues {
        eng::Color blend { 1.0f, 1.0f, 1.0f, 1.0f };
        float blendit = 1.0f;
        float alphaMultiplier = 1.0f;
    };
    std::shared_ptr<eng::Sprite> ProcessIconElement(
        const Perk& perk, std::shared_ptr<eng::Sprite>& slot, const std::string& path, bool canGlow, IconScale size);
    std::shared_ptr<eng::Sprite> ProcessSprite(
        const Perk& perk, const eng::Sprite& input, bool glow, eng::Color colour);
    std::shared_ptr<eng::Sprite> Combine(const Perk& perk, bool glow, eng::Color colour, const eng::Texture& input,
        const eng::Texture& glowShape, PassValues values);
    void Blur(eng::Texture& shape) const;
};

} // namespace korvun::game
