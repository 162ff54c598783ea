/*
 * Builds sprites from a texture and works out the quad they cover in world units. Both Create
 * overloads end in the one taking a rect, and the corners follow from Size and the pivot on each
 * call, so edits to the public fields show at once.
 */
#include "eng/render/Sprite.h"

#include "eng/render/Texture.h"

namespace eng {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Vector2 pivot, float pixels_per_unit)
{
    Rect whole;
    // The size has to be read before the texture is moved into the call below.
    if (texture) whole = { 0.0f, 0.0f, static_cast<float>(texture->Width()), static_cast<float>(texture->Height()) };
    return Create(std::move(texture), whole, pivot, pixels_per_unit);
}

std::shared_ptr<Sprite> Sprite::Create(
    std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot, float pixels_per_unit)
{
    auto sprite = std::make_shared<Sprite>();
    if (texture) sprite->name = texture->name;
    sprite->texture = std::move(texture);
    sprite->rect = rect;
    sprite->pivot = pivot;
    sprite->pixelsPerUnit = pixels_per_unit > 0.0f ? pixels_per_unit : 100.0f;
    return sprite;
}

Vector2 Sprite::Size() const
{
    // The field is public and may change after Create, so the fallback is repeated here to keep
    // the division valid.
    float ppu = pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f;
    return { rect.width / ppu, rect.height / ppu };
}

Vector2 Sprite::LocalMin() const
{
    // A 200 x 100 pixel rect at 100 pixels per unit is 2 x 1 units; a centred pivot puts this
    // corner at (-1, -0.5) and LocalMax at (1, 0.5).
    Vector2 size = Size();
    return { -pivot.x * size.x, -pivot.y * size.y };
}

Vector2 Sprite::LocalMax() const
{
    return LocalMin() + Size();
}

} // namespace eng
