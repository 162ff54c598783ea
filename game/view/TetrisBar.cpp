/*
 * Shows a value from 0 to 1 as a row of segments that are switched on one after another. Init
 * creates the segments as child entities, Fill stores the value measured in segments, and Redraw
 * activates those that IsLit accepts. UI images and sprites have separate lists, and graphicMode
 * decides which is read, so Init must run again after the mode or the total changes.
 */
#include "game/view/TetrisBar.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/render/SpriteRenderer.h"
#include "eng/ui/Image.h"
#include "eng/ui/UiRect.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace korvun::engine {

void TetrisBar::Reflect(eng::Fields& f)
{
    f.Add("graphicMode", graphicMode);
    f.Add("total", total).Min(0);
    f.Add("barWidth", barWidth);
    f.Add("barHeight", barHeight);
    f.Add("spacing", spacing);
    f.Add("bar", bar);
    f.Add("barColor", barColor);
    f.Add("swapFillDirection", swapFillDirection);
}

void TetrisBar::OnCreated()
{
    Init();
}

void TetrisBar::OnDestroyed()
{
    CleanBars();
}

size_t TetrisBar::Count() const
{
    return graphicMode == Mode::UI_Image ? m_uiBars.size() : m_spriteBars.size();
}

float TetrisBar::fill01() const
{
    // Turns the stored segment count back into a share; an empty row answers 0 instead of dividing
    // by zero.
    return Count() == 0 ? 0.0f : m_fill / static_cast<float>(Count());
}

void TetrisBar::Fill(float value)
{
    if (Count() == 0) return;
    // With ten segments 0.35 is stored as 3.5. Values outside 0 to 1 are clamped, and a call on an
    // empty row is ignored.
    m_fill = std::clamp(value, 0.0f, 1.0f) * static_cast<float>(Count());
    Redraw();
}

bool TetrisBar::IsLit(size_t index) const
{
    const size_t count = Count();
    if (index >= count) return false;
    // Rounding up lights a segment that is only partly reached: 3.5 lights four. With the
    // direction swapped, index 9 of ten counts as 0 and lights first.
    const size_t lit = static_cast<size_t>(std::ceil(m_fill));
    const size_t counted = swapFillDirection ? count - 1 - index : index;
    return counted < lit;
}

void TetrisBar::Redraw()
{
    for (size_t i = 0; i < Count(); ++i) {
        eng::Component* segment = graphicMode == Mode::UI_Image ? static_cast<eng::Component*>(m_uiBars[i].Get())
                                                                : static_cast<eng::Component*>(m_spriteBars[i].Get());
        if (segment != nullptr) segment->GetEntity().SetActive(IsLit(i));
    }
}

// Both lists are emptied, since the mode may have changed after the segments were built.
void TetrisBar::CleanBars()
{
    for (const auto& segment : m_uiBars)
        if (eng::Image* image = segment.Get()) eng::Destroy(image->GetEntity());
    for (const auto& segment : m_spriteBars)
        if (eng::SpriteRenderer* sprite = segment.Get()) eng::Destroy(sprite->GetEntity());
    m_uiBars.clear();
    m_spriteBars.clear();
}

void TetrisBar::Init()
{
    CleanBars();
    // A rebuilt row starts empty, so the caller has to call Fill again.
    m_fill = 0.0f;
    eng::Transform& own = GetEntity().GetTransform();
    const float step = spacing + barWidth;
    // Positions are segment centres, hence the half width.
    float x = barWidth / 2.0f;
    if (graphicMode == Mode::UI_Image) {
        // The row is centred in the bar's own rectangle.
        const eng::UiRect* rect = GetEntity().Get<eng::UiRect>();
        const float width = rect != nullptr ? rect->Size().x : 0.0f;
        // Each segment counts with one gap: five of width 10 and spacing 5 take 75, so in a width
        // of 100 the first centre is at 12.5 + 5 = 17.5.
        x += (width - (spacing * static_cast<float>(total) + barWidth * static_cast<float>(total))) / 2.0f;
    }
    for (int32_t i = 0; i < total; ++i, x += step) {
        eng::Entity& segment = eng::CreateEntity("bar: " + std::to_string(i), &own);
        eng::Transform& place = segment.GetTransform();
        if (graphicMode == Mode::UI_Image) {
            eng::UiRect& rect = segment.Add<eng::UiRect>();
            rect.SetAnchors({ 0.0f, 0.5f }, { 0.0f, 0.5f }); // x counts from the bar's left edge
            // A unit square, which the scale below stretches to the segment's width and height.
            rect.SetSizeDelta({ 1.0f, 1.0f });
            rect.SetAnchoredPosition({ x, 0.0f });
            place.SetLocalScale({ barWidth, barHeight, 1.0f });
            eng::Image& image = segment.Add<eng::Image>();
            image.sprite = bar;
            image.color = barColor;
            image.raycastTarget = false;
            m_uiBars.emplace_back(image);
        } else {
            place.SetLocalPosition({ x, 0.0f, -1.0f });
            place.SetLocalScale({ barWidth, barHeight, 0.0f });
            eng::SpriteRenderer& sprite = segment.Add<eng::SpriteRenderer>();
            sprite.sprite = bar;
            sprite.color = barColor;
            m_spriteBars.emplace_back(sprite);
        }
        // Matches the fill of 0 until Fill lights some.
        segment.SetActive(false);
    }
}

} // namespace korvun::engine
