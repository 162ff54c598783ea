#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Fields.h"
#include "eng/core/Math.h"
#include "eng/render/Sprite.h"
#include "eng/ui/Graphic.h"

#include <cstdint>
#include <memory>

namespace eng {

enum class ImageType : int32_t {
    Simple, ///< The sprite stretched over the rectangle (or fitted, with preserveAspect).
    Sliced, ///< Nine pieces: corners keep their size, edges and centre stretch.
    Filled, ///< Only a part, fillAmount of it, along fillMethod.
};

enum class FillMethod : int32_t { Horizontal, Vertical, Radial360 };

ENG_ENUM(ImageType, "ImageType", { "Simple", 0 }, { "Sliced", 1 }, { "Filled", 2 })
ENG_ENUM(FillMethod, "FillMethod", { "Horizontal", 0 }, { "Vertical", 1 }, { "Radial360", 2 })

/// A sprite (or plain colour without one) drawn in the element's rectangle.
class Image : public Graphic {
    ENG_SCRIPT(Image, 0)

public:
    std::shared_ptr<Sprite> sprite;
    ImageType type = ImageType::Simple;
    /// Sliced: where the sprite is cut, when not the sprite's own borders; a sprite pixel is one interface unit
    /// at 100 pixels per unit.
    SliceBorder sliceBorder;
    bool fillCenter = true; ///< Sliced: draw the middle piece.
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1.0f; ///< 0..1.
    /// Where the fill starts: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; Radial360 0 bottom,
    /// 1 right, 2 top, 3 left.
    int32_t fillOrigin = 0;
    bool fillClockwise = true; ///< Radial fills.
    bool preserveAspect = false; ///< Simple and filled: fit the sprite's shape inside the rectangle, centred.
    /// A simple image without a sprite of its own shows this one instead, sliced at its borders: the look a
    /// control's skin gives it (set by the control, never read from a file).
    std::shared_ptr<Sprite> skin;

    /// The rectangle (local, pivot-relative) the picture covers after preserveAspect.
    eng::Rect DrawnRect() const;
    /// The borders a sliced image cuts at: sliceBorder, or the sprite's own while sliceBorder is all zero.
    SliceBorder Borders() const;

    void Reflect(Fields& fields) override;

protected:
    void BuildMesh(Mesh& mesh) override;
    std::shared_ptr<Texture> MainTexture() const override;
    bool NeedsRebuild() const override;

private:
    struct Look {
        const Sprite* sprite = nullptr;
        eng::Rect sprite_rect;
        ImageType type = ImageType::Simple;
        SliceBorder border;
        bool fill_center = true;
        FillMethod method = FillMethod::Horizontal;
        float amount = 1.0f;
        int32_t origin = 0;
        bool clockwise = true;
        bool preserve = false;
        bool operator==(const Look&) const = default;
    };
    Look CurrentLook() const;
    /// The sprite drawn: its own, else the skin's for a simple image.
    const Sprite* ShownSprite() const;
    ImageType ShownType() const;
    /// Texture coordinates of the sprite's rectangle (the whole texture without a sprite).
    void SpriteUv(Vector2& uv_min, Vector2& uv_max) const;
    void BuildSliced(Mesh& mesh, eng::Rect rect, const Sprite& shown) const;
    void BuildLinearFill(Mesh& mesh, eng::Rect rect) const;
    void BuildRadialFill(Mesh& mesh, eng::Rect rect) const;

    Look m_built_look;
};

} // namespace eng
