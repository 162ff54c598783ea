#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"
#include "eng/core/Math.h"
#include "eng/core/Script.h"

#include <cstdint>
#include <memory>
#include <string>

namespace eng {
class Image;
class Label;
class Material;
class UiRect;
} // namespace eng

namespace korvun::ui {

class PieChart;

/// One slice of a pie chart: a radially filled image turned to start where the slice before it ends, with an
/// optional icon and a percentage label on the slice's bisector.
class PieSlice final : public eng::Script {
    ENG_SCRIPT(PieSlice, 0)

public:
    eng::Color Color() const;
    /// The image's colour and the material's "_Color".
    void SetColor(eng::Color colour);
    void Init(const std::string& sliceId, float sliceValue, eng::Color colour, eng::Vector2 size);
    /// Turns the slice to start angle degrees from the top (negative is clockwise) and fills its share.
    void Draw(const PieChart& chart, float angle, eng::Vector2 size, int32_t index);
    /// The slice's share of the circle as last drawn.
    float Fill() const { return m_fill; }
    /// Where the icon and label sit: the unit bisector of the slice (zero for a half circle).
    eng::Vector2 Bisector() const { return m_bisector; }

    void Reflect(eng::Fields& fields) override;

    std::string id;
    eng::Handle<eng::Image> icon;
    eng::Handle<eng::Label> percentage;
    float value = 0.0f;
    std::shared_ptr<eng::Material> mat; ///< The image's private material.
    eng::Handle<eng::Image> gfx; ///< The radially filled image; required.
    eng::Handle<eng::UiRect> rect; ///< The slice's own rectangle.
    bool displayIcon = true;

protected:
    void OnCreated() override;

private:
    float m_fill = 0.0f;
    eng::Vector2 m_bisector { 0, 0 };
};

} // namespace korvun::ui
