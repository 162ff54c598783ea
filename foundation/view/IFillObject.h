#pragma once

#include "eng/core/Fields.h"
#include "eng/core/Math.h"

#include <cstdint>
#include <memory>

namespace eng {
class Entity;
struct Sprite;
class Transform;
} // namespace eng

namespace korvun::engine {

/// Along what a fill moves the boundary between its from-look and its to-look.
enum class FillType : int32_t { Horizontal = 0, Vertical = 1, Radial = 2, Transparency = 3 };
ENG_ENUM(FillType, "FillType", { "Horizontal", 0 }, { "Vertical", 1 }, { "Radial", 2 }, { "Transparency", 3 })

/// A fill graphic, on the interface or on the map, as map tokens and bars drive it.
class IFillObject {
public:
    virtual ~IFillObject() = default;

    virtual float fill() const = 0;
    virtual void SetFill(float value) = 0;
    virtual std::shared_ptr<eng::Sprite> fromSprite() const = 0;
    virtual void SetFromSprite(std::shared_ptr<eng::Sprite> sprite) = 0;
    virtual std::shared_ptr<eng::Sprite> toSprite() const = 0;
    virtual void SetToSprite(std::shared_ptr<eng::Sprite> sprite) = 0;
    virtual eng::Color fromColor() const = 0;
    virtual void SetFromColor(eng::Color colour) = 0;
    virtual eng::Color toColor() const = 0;
    virtual void SetToColor(eng::Color colour) = 0;
    virtual eng::Vector2 pivot() const = 0;
    virtual void SetPivot(eng::Vector2 at) = 0;
    virtual FillType fillType() const = 0;
    virtual void SetFillType(FillType type) = 0;
    virtual bool flip() const = 0;
    virtual void SetFlip(bool flipped) = 0;
    virtual bool grayscale() const = 0;
    virtual void SetGrayscale(bool grey) = 0;
    virtual eng::Entity& GetSceneObject() const = 0;
    virtual eng::Transform& GetTransform() const = 0;
    virtual void SetActive(bool beActive) = 0;
};

} // namespace korvun::engine
