/*
 * Turns a sprite and its tint into a four-corner mesh, kept between draws. DrawMesh takes a key of
 * everything the quad depends on and compares it with the key of the kept mesh, then returns that
 * mesh, recolours it or builds a new one.
 */
#include "eng/render/SpriteRenderer.h"

#include "eng/core/Fields.h"

#include "eng/render/DrawList.h"
#include "eng/render/Mesh.h"
#include "eng/render/Sprite.h"
#include "eng/render/Texture.h"

#include <utility>

namespace eng {

DrawSource SpriteRenderer::Source() const
{
    return DrawSource::Sprite;
}

// Copies the sprite's values next to its address, so that editing the same sprite or resizing its
// texture also changes the key. Any new input to the quad must be added here, or DrawMesh would
// return a stale mesh.
SpriteRenderer::QuadKey SpriteRenderer::Key() const
{
    QuadKey key;
    key.sprite = sprite.get();
    if (sprite) {
        key.rect = sprite->rect;
        key.pivot = sprite->pivot;
        key.pixels_per_unit = sprite->pixelsPerUnit;
        if (sprite->texture) {
            key.texture_width = sprite->texture->Width();
            key.texture_height = sprite->texture->Height();
        }
    }
    key.color = color;
    key.flip_x = flipX;
    key.flip_y = flipY;
    return key;
}

std::shared_ptr<const Mesh> SpriteRenderer::DrawMesh() const
{
    if (!sprite) return nullptr;
    QuadKey key = Key();
    if (m_quad && key == m_quad_key) return m_quad;
    // The old key with the new colour equals the new key only if nothing but the colour changed.
    QuadKey recoloured = m_quad_key;
    recoloured.color = key.color;
    // A count of 1 means that only m_quad holds the mesh; one still held elsewhere must not change
    // colour under its holder.
    if (m_quad && key == recoloured && m_quad.use_count() == 1) {
        m_quad->SetColors({ color, color, color, color });
        m_quad_key = key;
        return m_quad;
    }

    Vector2 lo = sprite->LocalMin();
    Vector2 hi = sprite->LocalMax();
    // Flipping mirrors the corners about the pivot; each corner keeps its UV, so the picture mirrors with it.
    if (flipX) lo.x = -lo.x, hi.x = -hi.x;
    // With a height of 4 and a pivot of 0.25, lo.y = -1 and hi.y = 3 become 1 and -3.
    if (flipY) lo.y = -lo.y, hi.y = -hi.y;
    // Without a texture the size is 0, and 1 avoids dividing by it.
    float tw = key.texture_width > 0 ? static_cast<float>(key.texture_width) : 1.0f;
    float th = key.texture_height > 0 ? static_cast<float>(key.texture_height) : 1.0f;
    Vector2 uv_lo { sprite->rect.xMin() / tw, sprite->rect.yMin() / th };
    Vector2 uv_hi { sprite->rect.xMax() / tw, sprite->rect.yMax() / th };
    if (!sprite->texture) uv_lo = { 0.0f, 0.0f }, uv_hi = { 1.0f, 1.0f };

    auto quad = std::make_shared<Mesh>();
    quad->name = sprite->name;
    // Corners run bottom-left, bottom-right, top-right, top-left before any flip. UVs and colours
    // follow the same order, and the two triangles share the diagonal from 0 to 2.
    quad->SetVertices({ { lo.x, lo.y, 0.0f }, { hi.x, lo.y, 0.0f }, { hi.x, hi.y, 0.0f }, { lo.x, hi.y, 0.0f } });
    quad->SetUVs(0, { uv_lo, { uv_hi.x, uv_lo.y }, uv_hi, { uv_lo.x, uv_hi.y } });
    quad->SetColors({ color, color, color, color });
    quad->SetTriangles({ 0, 1, 2, 0, 2, 3 });
    m_quad = std::move(quad);
    m_quad_key = key;
    return m_quad;
}

std::shared_ptr<Texture> SpriteRenderer::DrawTexture() const
{
    return sprite ? sprite->texture : nullptr;
}

void SpriteRenderer::Reflect(Fields& fields)
{
    Renderer::Reflect(fields);
    fields.Add("sprite", sprite);
    fields.Add("color", color);
    fields.Add("flipX", flipX);
    fields.Add("flipY", flipY);
    fields.Add("billboard", billboard);
}

} // namespace eng
