/*
 * Simulates rain on the CPU, rewriting the whole texture once per pass. Each pass reads the alpha
 * left by the last one, moves and fades it into a second buffer, adds new drops at the top and
 * stores the result, so the picture itself carries the rain from pass to pass. Material values are
 * read again on every call, so a changed property acts from the next pass.
 */
#include "game/view/RainTextureProgram.h"

#include "eng/render/Material.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace korvun::engine {

namespace {

struct RainValues {
    eng::Color32 colour;
    float density;
    float fade;
    int speed;
    uint64_t seed;
};

float ValueOr(const eng::Material& material, const char* name, float fallback)
{
    return material.HasProperty(name) ? material.GetFloat(name) : fallback;
}

RainValues ValuesOf(const eng::Material& material)
{
    eng::Color colour
        = material.HasProperty("_Color") ? material.GetColor("_Color") : eng::Color { 0.78f, 0.84f, 0.95f, 0.65f };
    float speed = ValueOr(material, "_Speed", 3.0f);
    // Values are brought into range here, so the passes need no checks: a speed of 3.4 gives 3
    // rows, 0 gives 1, and a non-finite one, which cannot be rounded, gives 1. The seed goes
    // through a signed integer because converting a negative float straight to unsigned is
    // undefined; its fraction is lost, so 2.7 acts as 2.
    return { eng::Color32::From(colour), std::clamp(ValueOr(material, "_Density", 0.015f), 0.0f, 1.0f),
        std::clamp(ValueOr(material, "_Fade", 0.82f), 0.0f, 1.0f),
        std::isfinite(speed) ? std::clamp(static_cast<int>(std::lround(speed)), 1, 64) : 1,
        static_cast<uint64_t>(static_cast<int64_t>(ValueOr(material, "_Seed", 0.0f))) };
}

/// A draw in [0, 1) from the pass and column alone (splitmix64's finaliser), so no sequence is kept.
float Chance(uint64_t seed, int64_t pass, int column)
{
    // Unsigned products wrap, which is well defined. The added 1 matters when seed, pass and
    // column are all 0: the mixing steps below turn 0 into 0.
    uint64_t z = seed * 0x9E3779B97F4A7C15ull + static_cast<uint64_t>(pass) * 0xBF58476D1CE4E5B9ull
        + static_cast<uint64_t>(column) * 0x94D049BB133111EBull + 1;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // Keeps the top 24 bits and divides by 2^24; a float holds 24 bits exactly, so the result
    // cannot round up to 1.
    return static_cast<float>(z >> 40) / 16777216.0f;
}

} // namespace

void RainTextureProgram::Initialize(eng::CustomRenderTexture& texture, const eng::Material& material) const
{
    // Clear sky: every pixel the streak colour with no coverage, so bilinear filtering never darkens a streak.
    eng::Color32 clear = ValuesOf(material).colour;
    clear.a = 0;
    texture.Fill(clear);
}

void RainTextureProgram::Update(eng::CustomRenderTexture& texture, const eng::Material& material, int64_t pass) const
{
    RainValues values = ValuesOf(material);
    const int width = texture.Width();
    const int height = texture.Height();
    // Coverage is kept in alpha; the colour channels hold the streak colour everywhere.
    std::vector<uint8_t> pixels = texture.PixelData();
    std::vector<uint8_t> next(pixels.size());
    auto at = [width](int x, int y) { return (static_cast<size_t>(y) * static_cast<size_t>(width) + x) * 4; };
    for (int y = 0; y < height; ++y) {
        // Rows count upwards, so falling means a smaller y: at speed 3, row 10 takes the old alpha
        // of row 13. The top 3 rows have no source and only fade.
        int above = y + values.speed;
        for (int x = 0; x < width; ++x) {
            float trail = static_cast<float>(pixels[at(x, y) + 3]) * values.fade;
            float falling = above < height ? static_cast<float>(pixels[at(x, above) + 3]) : 0.0f;
            size_t i = at(x, y);
            next[i] = values.colour.r;
            next[i + 1] = values.colour.g;
            next[i + 2] = values.colour.b;
            // The brighter of trail and arriving drop wins. The cast cuts the fraction, so with a
            // fade of 0.82 an alpha of 10 goes to 8, then 6, and any fade below 1 ends at 0.
            next[i + 3] = static_cast<uint8_t>(std::max(trail, falling));
        }
    }
    for (int x = 0; x < width; ++x) {
        // Draws lie below 1, so a density of 1 starts a drop in every column and 0 starts none.
        if (Chance(values.seed, pass, x) >= values.density) continue;
        // A new drop is as tall as one pass's fall, so drops started in successive passes join
        // without a gap. The lower limit of 0 covers a texture with fewer rows than the speed.
        for (int y = std::max(height - values.speed, 0); y < height; ++y)
            next[at(x, y) + 3] = values.colour.a;
    }
    texture.SetPixelData(next);
}

} // namespace korvun::engine
