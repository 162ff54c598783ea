#pragma once

#include "foundation/view/IFillObject.h"

#include <functional>
#include <string_view>

namespace eng {
class Fields;
class Material;
} // namespace eng

namespace korvun::engine {

/// What the two fill graphics share: the from- and to-looks, the fill amount mapped into [minFill, maxFill] and
/// the shader properties and keywords they are written to. Each setter writes only a change unless forced.
class FillObject : public IFillObject {
public:
    /// Colours this close (squared distance over the four channels below 1e-10) count as one: setting such a
    /// colour changes nothing.
    static bool SameColor(eng::Color p, eng::Color q);

    /// The shader fill value a fill of 0..1 maps to.
    float CalculateFill(float value) const { return minFill + (maxFill - minFill) * value; }

    float fill() const override { return m_fill; }
    /// Takes 0..1 and writes the mapped value.
    void SetFill(float value) override { SetFill(CalculateFill(value), false); }
    /// Writes this shader value (already mapped).
    void SetFill(float mapped, bool forceSet);
    std::shared_ptr<eng::Sprite> fromSprite() const override { return m_fromSprite; }
    void SetFromSprite(std::shared_ptr<eng::Sprite> sprite) override { SetFromSprite(std::move(sprite), false); }
    void SetFromSprite(std::shared_ptr<eng::Sprite> sprite, bool forceSet);
    std::shared_ptr<eng::Sprite> toSprite() const override { return m_toSprite; }
    void SetToSprite(std::shared_ptr<eng::Sprite> sprite) override { SetToSprite(std::move(sprite), false); }
    void SetToSprite(std::shared_ptr<eng::Sprite> sprite, bool forceSet);
    eng::Color fromColor() const override { return m_fromColor; }
    void SetFromColor(eng::Color colour) override { SetFromColor(colour, false); }
    void SetFromColor(eng::Color colour, bool forceSet);
    eng::Color toColor() const override { return m_toColor; }
    void SetToColor(eng::Color colour) override { SetToColor(colour, false); }
    void SetToColor(eng::Color colour, bool forceSet);
    eng::Vector2 pivot() const override { return m_pivot; }
    void SetPivot(eng::Vector2 at) override { SetPivot(at, false); }
    void SetPivot(eng::Vector2 at, bool forceSet);
    FillType fillType() const override { return m_fillType; }
    void SetFillType(FillType type) override { SetFillType(type, false); }
    void SetFillType(FillType type, bool forceSet);
    bool flip() const override { return m_flip; }
    void SetFlip(bool flipped) override { SetFlip(flipped, false); }
    void SetFlip(bool flipped, bool forceSet);
    bool grayscale() const override { return m_grayscale; }
    void SetGrayscale(bool grey) override { SetGrayscale(grey, false); }
    void SetGrayscale(bool grey, bool forceSet);

    /// Writes every property, forced.
    void UpdateAllShaderProperties();
    /// Exchanges the two colours when `doSwap` differs from the last swap; whether it did.
    bool SwapColors(bool doSwap);

    float maxFill = 1.0f; ///< Shader fill value of a fill of 1.
    float minFill = 0.0f; ///< Shader fill value of a fill of 0.
    bool areColorsSwapped = false;

protected:
    /// The material the properties are written to; null writes nothing.
    virtual eng::Material* FillMaterial() const = 0;
    /// The from-sprite is also the picture of the display itself.
    virtual void ShowSprite(const std::shared_ptr<eng::Sprite>& sprite) = 0;
    /// Finds the fill's shader and gives the display a new material of it; false (logged) without one.
    bool MakeFillMaterial(std::string_view shaderName, const std::function<void(std::shared_ptr<eng::Material>)>& use);
    /// The authored looks, written by layout and template files.
    void ReflectFill(eng::Fields& f);

    std::shared_ptr<eng::Sprite> m_fromSprite;
    std::shared_ptr<eng::Sprite> m_toSprite;
    eng::Color m_fromColor = eng::Color::White();
    eng::Color m_toColor = eng::Color::White();
    eng::Vector2 m_pivot;
    FillType m_fillType = FillType::Horizontal;
    bool m_flip = false;
    bool m_grayscale = false;
    int m_fillAttribute = 0; ///< The id of "_Fill".
    float m_fill = 0.0f; ///< The shader fill value last written.
};

} // namespace korvun::engine
