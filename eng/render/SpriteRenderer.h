#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Math.h"
#include "eng/render/Renderer.h"

#include <memory>

namespace eng {

struct Sprite;

/// Draws a sprite as a quad in the entity's plane, tinted by `color` (the vertex colour), mirrored by the flips.
class SpriteRenderer final : public Renderer {
    ENG_COMPONENT(SpriteRenderer)

    std::shared_ptr<Sprite> sprite;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;
    /// Faces every camera that draws it, whatever the entity's rotation.
    bool billboard = false;

    void Reflect(Fields& fields) override;

protected:
    DrawSource Source() const override;
    std::shared_ptr<const Mesh> DrawMesh() const override;
    std::shared_ptr<Texture> DrawTexture() const override;
    bool Billboard() const override { return billboard; }

private:
    struct QuadKey {
        const Sprite* sprite = nullptr;
        Rect rect;
        Vector2 pivot;
        float pixels_per_unit = 0.0f;
        int texture_width = 0;
        int texture_height = 0;
        Color color;
        bool flip_x = false;
        bool flip_y = false;
        bool operator==(const QuadKey&) const = default;
    };
    QuadKey Key() const;

    // The quad is derived from the fields above; rebuilt into a new mesh when they change, but for a colour alone
    // (a fade), which is written into the same mesh once nothing else holds it: the renderer then refills the
    // buffers it has rather than making new ones every frame.
    mutable std::shared_ptr<Mesh> m_quad;
    mutable QuadKey m_quad_key;
};

} // namespace eng
