/*
 * Draws one share of a pie by turning a radially filled image and setting how much of it is
 * filled. OnCreated gives the image its own material, Init stores the id and value and applies
 * colour and size, and Draw works out the share, the angles and the bisector from the chart's
 * total. Draw can be repeated, because it sets its results afresh and accumulates nothing.
 */
#include "foundation/view/PieSlice.h"

#include "foundation/data/Locale.h"
#include "foundation/view/PieChart.h"

#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/core/Transform.h"
#include "eng/render/Material.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/UiRect.h"

#include <algorithm>
#include <cmath>

namespace korvun::ui {

namespace {

constexpr float kDegreesToRadians = 0.017453292f;
constexpr float kQuarterTurn = 1.5707964f;

/// Puts an interface element at that offset from its parent's centre (its layout owns the transform).
void PlaceAt(eng::Component& element, eng::Vector2 offset)
{
    if (auto* own_rect = element.GetEntity().Get<eng::UiRect>()) {
        own_rect->SetAnchoredPosition(offset);
        return;
    }
    element.GetTransform().SetLocalPosition({ offset.x, offset.y, 0.0f });
}

} // namespace

void PieSlice::OnCreated()
{
    if (displayIcon) {
        if (eng::Image* image = icon.Get()) image->GetEntity().SetActive(false);
    }
    if (eng::Image* image = gfx.Get()) {
        if (image->material) {
            // A private copy keeps this slice's colour and rotation from showing on other images
            // that use the same material.
            mat = std::make_shared<eng::Material>(*image->material);
            image->material = mat;
            mat->SetVector("_Offset", { 0.5f, 0.5f, 0, 0 });
        }
    }
}

eng::Color PieSlice::Color() const
{
    const eng::Image* image = gfx.Get();
    return image != nullptr ? image->color : eng::Color::White();
}

void PieSlice::SetColor(eng::Color colour)
{
    if (eng::Image* image = gfx.Get()) image->color = colour;
    if (mat) mat->SetColor("_Color", colour);
}

void PieSlice::Init(const std::string& sliceId, float sliceValue, eng::Color colour, eng::Vector2 size)
{
    id = sliceId;
    value = sliceValue;
    SetColor(colour);
    if (eng::UiRect* own = rect.Get()) own->SetSizeDelta(size);
    if (eng::Image* image = gfx.Get()) {
        if (eng::UiRect* image_rect = image->Rect()) image_rect->SetSizeDelta(size);
    }
}

void PieSlice::Draw(const PieChart& chart, float angle, eng::Vector2 size, int32_t index)
{
    eng::Image* image = gfx.Get();
    if (image != nullptr) {
        eng::Transform& turned = image->GetTransform();
        turned.SetLocalEulerAngles({ 0, 0, angle });
        // Depth is written after the turn, keeping x and y; the chart passes a rising index, so
        // its slices get separate depths.
        const eng::Vector3 at = turned.Position();
        turned.SetPosition({ at.x, at.y, static_cast<float>(index) });
    }
    const float a = angle * kDegreesToRadians;
    if (mat) {
        mat->SetVector("_RotMatX", { std::cos(a), std::sin(a), 0, 0 });
        mat->SetVector("_RotMatY", { -std::sin(a), std::cos(a), 0, 0 });
    }
    if (eng::UiRect* own = rect.Get()) own->SetSizeDelta(size);
    // A chart whose values add up to nothing shows no slice rather than a share that is not a number.
    const float share = chart.totalValue != 0.0f ? value / chart.totalValue : 0.0f;
    // std::clamp would pass NaN through, so a share that isn't finite is caught first; a negative
    // share becomes 0.
    m_fill = std::isfinite(share) ? std::clamp(share, 0.0f, 1.0f) : 0.0f;
    if (image != nullptr) {
        if (eng::UiRect* image_rect = image->Rect()) image_rect->SetSizeDelta(size);
        image->fillAmount = m_fill;
        image->SetVerticesDirty();
    }
    // span is the unfilled part, so end_angle lies a whole turn past the slice's real end. With a
    // quarter fill at -90 degrees, span is 270 and end_angle is 180, the same direction as -180,
    // and the icon test below gets back the filled 90 degrees.
    const float span = 360.0f * (1.0f - m_fill);
    const float end_angle = angle + span;
    const bool show_icon = displayIcon && angle - end_angle + 360.0f > chart.iconHideAngle;
    if (eng::Image* picture = icon.Get()) picture->GetEntity().SetActive(show_icon);
    eng::Label* label = percentage.Get();
    if (label != nullptr) label->GetEntity().SetActive(m_fill >= chart.textHidePercentage);

    // The quarter turn makes angle 0 point up rather than along x.
    const eng::Vector2 u1 { std::cos(end_angle * kDegreesToRadians + kQuarterTurn),
        std::sin(end_angle * kDegreesToRadians + kQuarterTurn) };
    const eng::Vector2 u2 { std::cos(a + kQuarterTurn), std::sin(a + kQuarterTurn) };
    eng::Vector2 mean = (u1 + u2) * 0.5f;
    const float length = std::sqrt(mean.x * mean.x + mean.y * mean.y);
    // For a half circle the two edges point opposite ways and their mean has no direction to
    // normalise, so the icon and label go to the centre.
    mean = length <= 0.00001f ? eng::Vector2 { 0, 0 } : mean * (1.0f / length);
    // Past half a circle the mean of the edges points into the gap. A three-quarter fill from 0
    // has edges (-1, 0) and (0, 1) and a cross product of -1, so the mean flips to the lower
    // right.
    if (u1.x * u2.y - u1.y * u2.x < 0) mean = -mean;
    m_bisector = mean;

    const float half_height = chart.GetSize().y * 0.5f;
    if (displayIcon) {
        if (eng::Image* picture = icon.Get()) PlaceAt(*picture, mean * (half_height * chart.iconRadius));
    }
    if (label != nullptr) {
        PlaceAt(*label, mean * (half_height * chart.percentageTextRadius));
        label->SetText(korvun::engine::Locale::Percent(m_fill, 0, false));
    }
}

void PieSlice::Reflect(eng::Fields& f)
{
    // The material and the last drawn results are left out, as OnCreated and Draw produce them
    // again.
    f.Add("id", id);
    f.Add("icon", icon);
    f.Add("percentage", percentage);
    f.Add("value", value);
    f.Add("gfx", gfx);
    f.Add("rect", rect);
    f.Add("displayIcon", displayIcon);
}

} // namespace korvun::ui
