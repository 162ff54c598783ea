/*
 * Loads a perk's pictures, tints them or gives them a glow by perk type, and keeps the results on
 * the perk. NewPerkTexture and NewPerkIcon both lead to ProcessIconElement, which finds a picture
 * and hands it to ProcessSprite for the glow shape; Combine then makes the final pixels. The glow
 * colour travels through the member `tint`, set just before Combine reads it, so a processor must
 * finish one element before it starts the next.
 */
#include "game/view/PerkIconProcessor.h"

#include "foundation/core/Log.h"

#include "eng/io/Png.h"
#include "eng/render/Sprite.h"
#include "eng/render/Texture.h"
#include "eng/res/Resources.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>
#include <vector>

namespace korvun::game {

using korvun::engine::Log;

namespace {

constexpr std::string_view kSmall = "_small";

/// The sprite's own pixels as a texture of their size.
eng::Texture PixelsOf(const eng::Sprite& sprite)
{
    const int x0 = static_cast<int>(sprite.rect.x);
    const int y0 = static_cast<int>(sprite.rect.y);
    eng::Texture pixels(static_cast<int>(sprite.rect.width), static_cast<int>(sprite.rect.height));
    // A sprite without a texture gives an unwritten picture of the rect's size instead of failing.
    if (sprite.texture == nullptr) return pixels;
    const eng::Texture& source = *sprite.texture;
    // A rect may reach past the right edge or the last row of its texture; those pixels are left
    // unwritten.
    for (int y = 0; y < pixels.Height(); ++y)
        for (int x = 0; x < pixels.Width(); ++x)
            if (x0 + x < source.Width() && y0 + y < source.Height())
                pixels.SetPixel(x, y, source.GetPixel(x0 + x, y0 + y));
    return pixels;
}

std::shared_ptr<eng::Sprite> SpriteOf(eng::Texture pixels)
{
    // The sprite made here gets a texture of its own that holds this picture and nothing else.
    pixels.Apply();
    return eng::Sprite::Create(std::make_shared<eng::Texture>(std::move(pixels)), { 0.5f, 0.5f });
}

/// One blur pass along a direction: each pixel is the weighted mean of its neighbours within the radius
/// (weights falling off linearly), colours weighted by their alpha.
eng::Texture BlurPass(const eng::Texture& from, float radius, int dx, int dy)
{
    eng::Texture to(from.Width(), from.Height());
    const int reach = static_cast<int>(std::ceil(radius));
    for (int y = 0; y < from.Height(); ++y)
        for (int x = 0; x < from.Width(); ++x) {
            float r = 0, g = 0, b = 0, a = 0, total = 0;
            for (int i = -reach; i <= reach; ++i) {
                // For radius 2 the weights are 1/3, 2/3, 1, 2/3, 1/3, with a total of 3. A lone
                // opaque pixel therefore keeps alpha 1/3 and gives its neighbours 2/9 and 1/9.
                const float weight = std::max(0.0f, 1.0f - static_cast<float>(std::abs(i)) / (radius + 1.0f));
                // The weight is added before the bounds check, so neighbours outside the picture
                // count as transparent and the blur thins out towards the edges.
                total += weight;
                const int sx = x + i * dx;
                const int sy = y + i * dy;
                if (sx < 0 || sy < 0 || sx >= from.Width() || sy >= from.Height()) continue;
                const eng::Color c = from.GetPixel(sx, sy);
                r += c.r * c.a * weight;
                g += c.g * c.a * weight;
                b += c.b * c.a * weight;
                a += c.a * weight;
            }
            // With no alpha in reach there is no colour to average, and dividing by `a` would
            // fail; the pixel stays unwritten.
            if (a <= 0.0f || total <= 0.0f) continue;
            to.SetPixel(x, y, { r / a, g / a, b / a, a / total });
        }
    return to;
}

} // namespace

std::string PerkIconProcessor::ScaledPath(std::string_view path, IconScale size)
{
    std::string scaled(path);
    // The first "_small" anywhere in the path counts, not just one at its end. "a_small" becomes
    // "PC/a_small", "a" and "PC/a_large" for small, medium and large; a plain "a" becomes "a", "a"
    // and "PC/a_large".
    const size_t small = scaled.find(kSmall);
    switch (size) {
    case IconScale::Small:
        return small != std::string::npos ? "PC/" + scaled : scaled;
    case IconScale::Medium:
        if (small != std::string::npos) scaled.erase(small, kSmall.size());
        return scaled;
    case IconScale::Large:
        if (small != std::string::npos) return "PC/" + scaled.replace(small, kSmall.size(), "_large");
        return "PC/" + scaled + "_large";
    }
    return scaled;
}

eng::Color PerkIconProcessor::ChangeColor(const Perk& perk, bool glow)
{
    const auto index = static_cast<size_t>(perk.perktype);
    // A type outside the table falls back to entry 0, which has zero alpha. A negative type does
    // so too, as the cast turns it into a huge index.
    const eng::Color colour = index < perkColorMap.size() ? perkColorMap[index] : perkColorMap[0];
    if (glow) tint = colour;
    return colour;
}

bool PerkIconProcessor::ShouldGlow(const Perk& perk)
{
    return perk.perktype == PerkType::PLAYER_MAJOR || perk.perktype == PerkType::MAP_MAJOR;
}

PerkIconProcessor::Icons PerkIconProcessor::NewPerkIcon(const Perk& perk, IconScale)
{
    blurRadius = blurRadiusSmall;
    Icons made;
    // Only the icon may glow; overlay and corner are composed without one even for a major perk.
    made.icon = ProcessIconElement(perk, perk.perkIcon, perk.tech_icon, true, IconScale::Medium);
    made.overlay = ProcessIconElement(perk, perk.perkOverlay, perk.tech_overlay, false, IconScale::Medium);
    // A perk needs at least one of these two pictures; a missing corner is normal and is not
    // logged.
    if (made.icon == nullptr && made.overlay == nullptr)
        Log::Error("Couldn't find perk icon or overlay of {0}. Could be incorrect in the Perk sheet, named incorrectly "
                   "in the files or may not even exist.",
            perk.title);
    made.corner = ProcessIconElement(perk, perk.perkCorner, perk.tech_corner, false, IconScale::Medium);
    return made;
}

std::array<std::shared_ptr<eng::Texture>, 3> PerkIconProcessor::NewPerkTexture(
    const Perk& perk, float newBlurRadius, int32_t newBlurIterations)
{
    blurRadius = newBlurRadius;
    // The iteration count stays on the processor for later calls. A perk whose medium pictures are
    // already kept is not blurred again, so a new count does not change it.
    blurIterations = newBlurIterations;
    const Icons made = NewPerkIcon(perk);
    const auto texture
        = [](const std::shared_ptr<eng::Sprite>& sprite) { return sprite != nullptr ? sprite->texture : nullptr; };
    return { texture(made.icon), texture(made.overlay), texture(made.corner) };
}

std::shared_ptr<eng::Sprite> PerkIconProcessor::ProcessIconElement(
    const Perk& perk, std::shared_ptr<eng::Sprite>& slot, const std::string& path, bool canGlow, IconScale size)
{
    // The kept sprite is shared by everything that shows this perk, so its pixels must not be
    // edited in place.
    if (size == IconScale::Medium && slot != nullptr) return slot;
    const eng::Color colour = ChangeColor(perk, false);
    std::shared_ptr<eng::Sprite> sprite;
    if (perk.isCustom() && !path.empty()) {
        // A scenario's own picture, read from its folder; without the file the packaged paths are tried.
        std::error_code missing;
        const bool present
            = std::filesystem::is_regular_file(path, missing) && std::filesystem::file_size(path, missing) > 0;
        // When file_size fails it returns the largest value, which passes the test for more than 0
        // bytes, so the error code has to be checked as well.
        if (present && !missing) {
            eng::IoValue<eng::PngImage> image = eng::ReadPng(path);
            if (image.HasError()) {
                Log::Error("Exception occurred during custom perk icon processing: {0}", image.ErrorText());
            } else {
                const eng::PngImage& read = image.Value();
                sprite = SpriteOf(eng::Texture::FromTopDownRgba(read.width, read.height, read.rgba));
            }
        }
    }
    // A custom picture that exists but cannot be decoded also ends up here, with its path tried as
    // a packaged one.
    if (sprite == nullptr && !path.empty()) {
        static constexpr std::string_view kPicture[] = { ".png" };
        const std::string scaled = ScaledPath(path, size);
        if (eng::Resources::FindFile(scaled, kPicture)) sprite = eng::Resources::LoadSprite(scaled);
    }
    // Nothing is stored for a missing picture, so each later call looks for it again.
    if (sprite == nullptr) return nullptr;
    const bool glow = canGlow && ShouldGlow(perk);
    sprite = ProcessSprite(perk, *sprite, glow, colour);
    if (size == IconScale::Medium) slot = sprite;
    return sprite;
}

std::shared_ptr<eng::Sprite> PerkIconProcessor::ProcessSprite(
    const Perk& perk, const eng::Sprite& input, bool glow, eng::Color colour)
{
    const eng::Texture source = PixelsOf(input);
    // Stays blank without a glow; Combine then multiplies its alpha by 0.
    eng::Texture shape(source.Width(), source.Height());
    PassValues values;
    if (perk.perktype == PerkType::PLAYER_MINOR) {
        values.blendit = 0.0f;
    } else {
        values.blendit = 1.0f;
        if (glow) {
            // Passing true stores the colour in `tint`, which Combine uses as the colour of the
            // glow; from the blurred shape it reads only the alpha.
            const eng::Color shifted = ChangeColor(perk, true);
            // Colour shift: the picture's shape in the glow colour, then blurred into the glow.
            for (int y = 0; y < source.Height(); ++y)
                for (int x = 0; x < source.Width(); ++x)
                    shape.SetPixel(x, y, { shifted.r, shifted.g, shifted.b, source.GetPixel(x, y).a * shifted.a });
            Blur(shape);
            colour = shifted;
        }
    }
    return Combine(perk, glow, colour, source, shape, values);
}

void PerkIconProcessor::Blur(eng::Texture& shape) const
{
    // The weights of a square blur split into a vertical and a horizontal pass: at radius 2 that
    // is 5 + 5 reads per pixel instead of 25. With 0 iterations the shape keeps its sharp edge.
    for (int32_t i = 0; i < blurIterations; ++i) {
        const eng::Texture vertical = BlurPass(shape, blurRadius, 0, 1);
        shape = BlurPass(vertical, blurRadius, 1, 0);
    }
}

std::shared_ptr<eng::Sprite> PerkIconProcessor::Combine(const Perk& perk, bool glow, eng::Color colour,
    const eng::Texture& input, const eng::Texture& glowShape, PassValues values)
{
    // Player pictures keep their own colours, glowing or not, because blendit ends up 0 for both
    // player types. The other types are multiplied by their type's colour: a white pixel takes
    // exactly that colour, a black one stays black.
    const bool player = perk.perktype == PerkType::PLAYER_MINOR || perk.perktype == PerkType::PLAYER_MAJOR;
    if (glow) {
        // Passing false leaves `tint` as ProcessSprite set it.
        values.blend = ChangeColor(perk, false);
        if (player) values.blendit = 0.0f;
        values.alphaMultiplier = 1.0f;
    } else if (perk.perktype == PerkType::PLAYER_MINOR) {
        values.alphaMultiplier = 0.0f;
    } else {
        values.alphaMultiplier = 0.0f;
        values.blend = colour;
        if (perk.perktype == PerkType::PLAYER_MAJOR) values.blendit = 0.0f;
    }
    // The picture, tinted as far as "blendit" says, over its glow.
    eng::Texture out(input.Width(), input.Height());
    for (int y = 0; y < input.Height(); ++y)
        for (int x = 0; x < input.Width(); ++x) {
            const eng::Color fg = input.GetPixel(x, y);
            const eng::Color tinted { fg.r * values.blend.r, fg.g * values.blend.g, fg.b * values.blend.b, fg.a };
            const eng::Color front = eng::Color::Lerp(fg, tinted, values.blendit);
            // Without a glow the multiplier is 0, so a `tint` left over from an earlier element
            // has no influence.
            const float back_alpha = glowShape.GetPixel(x, y).a * values.alphaMultiplier;
            // The picture covers the glow by its own alpha. With 0.5 in front and 0.4 behind,
            // alpha is 0.5 + 0.4 * 0.5 = 0.7, and the colour is (front * 0.5 + tint * 0.2) / 0.7.
            const float alpha = front.a + back_alpha * (1.0f - front.a);
            // Skipping empty pixels also avoids dividing by 0 below.
            if (alpha <= 0.0f) continue;
            const float back = back_alpha * (1.0f - front.a);
            out.SetPixel(x, y,
                { (front.r * front.a + tint.r * back) / alpha, (front.g * front.a + tint.g * back) / alpha,
                    (front.b * front.a + tint.b * back) / alpha, alpha });
        }
    return SpriteOf(std::move(out));
}

std::shared_ptr<eng::Sprite> PerkIconProcessor::AddPadding(int32_t padding, const eng::Sprite& input)
{
    const eng::Texture source = PixelsOf(input);
    // A negative padding counts as 0. A 64 by 64 picture with padding 3 becomes 70 by 70.
    const int32_t pad = std::max(padding, 0);
    eng::Texture padded(source.Width() + 2 * pad, source.Height() + 2 * pad);
    for (int y = 0; y < source.Height(); ++y)
        for (int x = 0; x < source.Width(); ++x)
            padded.SetPixel(x + pad, y + pad, source.GetPixel(x, y));
    return SpriteOf(std::move(padded));
}

} // namespace korvun::game
