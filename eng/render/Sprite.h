#pragma once

#include "eng/core/AssetInfo.h"
#include "eng/core/Fields.h"
#include "eng/core/Math.h"

#include <memory>
#include <string>

namespace eng {

class Texture;

/// Border widths of a sliced sprite, in texture pixels.
struct SliceBorder {
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;
    float top = 0.0f;

    bool operator==(const SliceBorder&) const = default;
    bool IsZero() const { return left == 0.0f && bottom == 0.0f && right == 0.0f && top == 0.0f; }
};
ENG_RECORD(SliceBorder, left, bottom, right, top)

/// A rectangle of a texture drawn as a quad: `rect` in texture pixels from the bottom-left, `pivot` normalised
/// within the rect (0.5, 0.5 is its centre), `pixelsPerUnit` texture pixels to one world unit.
struct Sprite {
    std::string name;
    std::shared_ptr<Texture> texture;
    Rect rect;
    Vector2 pivot { 0.5f, 0.5f };
    float pixelsPerUnit = 100.0f;
    /// Where a sliced image cuts the sprite (an image's own borders, when set, take precedence).
    SliceBorder border;

    /// A sprite of the whole texture.
    static std::shared_ptr<Sprite> Create(
        std::shared_ptr<Texture> texture, Vector2 pivot = { 0.5f, 0.5f }, float pixels_per_unit = 100.0f);
    static std::shared_ptr<Sprite> Create(
        std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot, float pixels_per_unit = 100.0f);

    /// Width and height in world units.
    Vector2 Size() const;
    /// Local-space corners of the quad: bottom-left, then top-right.
    Vector2 LocalMin() const;
    Vector2 LocalMax() const;
};
ENG_ASSET(Sprite, "Sprite")

} // namespace eng
