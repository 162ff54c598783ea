#pragma once

#include "foundation/core/NamedColorList.h"

#include "eng/core/Math.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace korvun::engine {

class IRand;

/// An sRGB value 0xRRGGBB as an opaque colour, each channel divided by 255.
constexpr eng::Color ColorFromRgb(uint32_t rgb)
{
    return { static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
        static_cast<float>(rgb & 0xFF) / 255.0f, 1.0f };
}

/// The named-colour table, colour parsing for designer-written texts and small tints. Colours are RGBA with
/// four float channels on the scale 0 to 1.
class Colors {
public:
    static constexpr eng::Color Transparent = { 0.0f, 0.0f, 0.0f, 0.0f };
#define KORVUN_DECLARE_NAMED_COLOR(name, rgb) static constexpr eng::Color name = ColorFromRgb(rgb);
    KORVUN_NAMED_COLORS(KORVUN_DECLARE_NAMED_COLOR)
#undef KORVUN_DECLARE_NAMED_COLOR

    /// Lower-case keyword to colour, one entry per named colour ("transparent" is not a name).
    static const std::map<std::string, eng::Color, std::less<>>& htmlColors();

    /// Reads "rgb(r, g, b)", "rgba(r, g, b, a)" (channels on the 0..1 scale as written), a keyword in any
    /// case, "#GG" (a grey whose alpha equals its level), "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA".
    /// col is (0, 0, 0, 0) whenever the answer is false.
    static bool TryParseColor(eng::Color& col, std::string_view colString);
    /// The colour the text names; an unreadable text is logged and gives Cornflowerblue.
    static eng::Color ParseColor(std::string_view colorString);

    /// A fully saturated colour of random hue (one draw).
    static eng::Color Random();
    static eng::Color Random(IRand& rng);
    /// The opposite hue with the same saturation and value; alpha 1.
    static eng::Color Compliment(eng::Color color);
    static eng::Color Alpha(eng::Color color, float alpha);
    /// r, g and b times (1 - amount); not clamped.
    static eng::Color Darken(eng::Color color, float amount);
    /// r, g and b moved towards 1 by amount; not clamped.
    static eng::Color Lighten(eng::Color color, float amount);
    /// Each of r, g and b closer than threshold; alpha is not compared.
    static bool Compare(eng::Color a, eng::Color b, float threshold);

    /// Hexcone model, all components 0..1 (hue a fraction of the circle); channels are not clamped; alpha 1.
    static eng::Color HSVToRGB(float h, float s, float v);
    static void RGBToHSV(eng::Color color, float& h, float& s, float& v);
};

} // namespace korvun::engine
