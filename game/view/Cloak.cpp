/*
 * Darkens a screen around one or two holes by placing flat panels over everything but the holes,
 * and fades that cover in and out. Each public way in turns its target (a UI element, a map zone
 * or a point) into four corners in the cloak's own space, grown by the padding, and hands them to
 * a layout that sizes the panels from the cloak's current size. Corners run bottom left, top left,
 * top right, bottom right throughout, with the origin at the cloak's centre, and the panel
 * arithmetic relies on both. A layout is worked out once per call, so a target that moves or a
 * cloak that is resized needs another call. Fading is separate from the layout: placing a hole
 * does not show the cloak.
 */
#include "game/view/Cloak.h"

#include "game/view/ScreenSpace.h"

#include "foundation/geometry/SvgPolygon.h"

#include "foundation/core/Colors.h"
#include "foundation/core/Log.h"
#include "foundation/core/Utils.h"

#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/render/Camera.h"
#include "eng/ui/Image.h"
#include "eng/ui/PanelGroup.h"
#include "eng/ui/UiRect.h"

#include <algorithm>
#include <cmath>

namespace korvun::engine {

namespace {

/// Puts a panel, anchored at the cloak's centre with a centred pivot, at its centre and size.
void Place(eng::Image* panel, eng::Vector2 centre, eng::Vector2 size)
{
    // Callers pass handles straight from Get(), so a panel that is not set up is skipped and the
    // others are still placed.
    if (panel == nullptr) return;
    // A leftover scale would multiply the size set below and open gaps between panels.
    panel->GetEntity().GetTransform().SetLocalScale(eng::Vector3::One());
    eng::UiRect* rect = panel->Rect();
    if (rect == nullptr) return;
    rect->SetAnchoredPosition(centre);
    rect->SetSizeDelta(size);
}

// Centre of a panel that spans the cloak's full height between two x values; y is 0 because the
// origin lies at mid-height.
eng::Vector2 Middle(float a, float b)
{
    return { (a + b) / 2.0f, 0.0f };
}

} // namespace

void Cloak::Reflect(eng::Fields& f)
{
    f.Add("blocker", blocker);
    f.Add("cloakPanelGroup", cloakPanelGroup);
    f.Add("top", top);
    f.Add("right", right);
    f.Add("bottom", bottom);
    f.Add("left", left);
    f.Add("secondTop", secondTop);
    f.Add("secondBottom", secondBottom);
    f.Add("secondRight", secondRight);
    f.Add("padding", padding);
}

void Cloak::OnCreated()
{
    // The fader starts hidden, so nothing is seen until Show. Without a panel group there is no
    // fader: Show and Hide then do nothing and IsShown stays false.
    if (eng::PanelGroup* group = cloakPanelGroup.Get()) cloakFader.Emplace(*group, Fader::Hidden);
}

void Cloak::Show()
{
    if (cloakFader) cloakFader->FadeIn();
}

void Cloak::Hide()
{
    if (cloakFader) cloakFader->FadeOut();
}

bool Cloak::IsShown() const
{
    // A cloak that is fading out already counts as not shown, while one still fading in counts as
    // shown.
    return cloakFader && !cloakFader->IsFadingOut() && (cloakFader->IsFadingIn() || cloakFader->IsFullyVisible());
}

void Cloak::SetAlpha(float alpha)
{
    // The top panel's colour is the pattern for the rest, so they take its hue as well as the new
    // alpha; without a top panel nothing changes. The blocker keeps its own colour.
    const eng::Image* reference = top.Get();
    if (reference == nullptr) return;
    const eng::Color tint = Colors::Alpha(reference->color, alpha);
    for (eng::Image* panel :
        { top.Get(), right.Get(), bottom.Get(), left.Get(), secondTop.Get(), secondBottom.Get(), secondRight.Get() })
        if (panel != nullptr) panel->color = tint;
}

// Margins come in the order top, right, bottom, left, and none removes the padding. They count
// from the next hole placed; the current one stays as it is.
void Cloak::SetPadding(std::optional<std::array<float, 4>> margins)
{
    padding.clear();
    if (margins) padding.assign(margins->begin(), margins->end());
}

eng::Vector2 Cloak::Size() const
{
    if (const eng::UiRect* rect = GetEntity().Get<eng::UiRect>()) return rect->Size();
    return {};
}

eng::Vector2 Cloak::ToCloak(eng::Vector3 world) const
{
    if (const eng::UiRect* rect = GetEntity().Get<eng::UiRect>()) return rect->WorldToLocal({ world.x, world.y });
    const eng::Vector3 local = GetEntity().GetTransform().InverseTransformPoint(world);
    return { local.x, local.y };
}

Cloak::Corners Cloak::Padded(Corners c) const
{
    if (padding.empty()) return c;
    // The list is a reflected field, so its length isn't fixed by the type; any other count is
    // logged and the hole keeps its bare corners.
    if (padding.size() != 4) {
        Log::Warning("The cloak {0} has {1} padding values instead of four (top, right, bottom, left); its holes "
                     "get none.",
            Utils::GetObjectPath(this), static_cast<int32_t>(padding.size()));
        return c;
    }
    const float margin_top = padding[0], margin_right = padding[1], margin_bottom = padding[2],
                margin_left = padding[3];
    // Positive margins push each side outwards: with 10, 20, 5, 15 a hole from (0, 0) to (100, 50)
    // becomes (-15, -5) to (120, 60).
    c[0] = { c[0].x - margin_left, c[0].y - margin_bottom };
    c[1] = { c[1].x - margin_left, c[1].y + margin_top };
    c[2] = { c[2].x + margin_right, c[2].y + margin_top };
    c[3] = { c[3].x + margin_right, c[3].y - margin_bottom };
    return c;
}

Cloak::Corners Cloak::GetWorldCorners(const eng::UiRect& element) const
{
    const std::array<eng::Vector3, 4> world = element.GetWorldCorners();
    Corners corners;
    for (size_t i = 0; i < 4; ++i)
        corners[i] = ToCloak(world[i]);
    // A mirrored element lists its corners from the right; turn them round so c0 is the leftmost bottom one.
    if (element.GetEntity().GetTransform().LocalScale().x < 0.0f) std::reverse(corners.begin(), corners.end());
    // Padding comes after the turn above, since it takes corner 0 for the bottom left one.
    return Padded(corners);
}

Cloak::Corners Cloak::GetWorldCorners(const SvgPolygon& zone) const
{
    const eng::Rect b = zone.absBounds();
    const std::array<eng::Vector3, 4> world { eng::Vector3 { b.xMin(), b.yMin(), 0.0f },
        eng::Vector3 { b.xMin(), b.yMax(), 0.0f }, eng::Vector3 { b.xMax(), b.yMax(), 0.0f },
        eng::Vector3 { b.xMax(), b.yMin(), 0.0f } };
    // The zone's bounds are in map space, so they go through the screen space service, or the main
    // camera when there is none. With neither, they are used unprojected.
    const ScreenSpace* service = ScreenSpace::sharedInstance();
    const eng::Camera* main = eng::Camera::Main();
    Corners corners;
    for (size_t i = 0; i < 4; ++i) {
        eng::Vector3 shown = world[i];
        if (service != nullptr)
            shown = service->WorldToScreenSpace(shown);
        else if (main != nullptr)
            shown = main->WorldToScreenPoint(shown);
        // Depth from the projection is dropped; only the position on the screen matters to the
        // cloak.
        corners[i] = ToCloak({ shown.x, shown.y, 0.0f });
    }
    // A camera that looks at the map at a slant projects the bounds' rectangle to a trapezium, whose left and right
    // sides lean; the panels meet along straight edges, so the hole is the upright rectangle around it.
    float low_x = corners[0].x, high_x = corners[0].x, low_y = corners[0].y, high_y = corners[0].y;
    for (const eng::Vector2& corner : corners) {
        low_x = std::min(low_x, corner.x);
        high_x = std::max(high_x, corner.x);
        low_y = std::min(low_y, corner.y);
        high_y = std::max(high_y, corner.y);
    }
    corners = { eng::Vector2 { low_x, low_y }, eng::Vector2 { low_x, high_y }, eng::Vector2 { high_x, high_y },
        eng::Vector2 { high_x, low_y } };
    return Padded(corners);
}

// Three extra panels are enough for a second hole, because a panel of the first set also covers
// the space between the two.
void Cloak::SetSecondHoleShown(bool shown)
{
    for (eng::Image* panel : { secondTop.Get(), secondBottom.Get(), secondRight.Get() })
        if (panel != nullptr) panel->GetEntity().SetActive(shown);
}

void Cloak::Fill()
{
    // An empty hole at the centre makes the left and right panels meet at x = 0 and cover
    // everything, while top and bottom get no width. Padding is not applied here, as it would open
    // a hole.
    Encase(Corners {}, false);
}

void Cloak::Encase(const eng::UiRect& element, bool blockClickEvents)
{
    Encase(GetWorldCorners(element), blockClickEvents);
}

void Cloak::Encase(const SvgPolygon& zone, bool blockClickEvents)
{
    Encase(GetWorldCorners(zone), blockClickEvents);
}

void Cloak::Encase(Corners c, bool blockClickEvents)
{
    // Whole units keep the panels' edges crisp, and as every panel reads the same rounded corners,
    // neighbours still meet.
    for (eng::Vector2& corner : c)
        corner = { std::floor(corner.x), std::floor(corner.y) };
    SetSecondHoleShown(false);
    const eng::Vector2 size = Size();
    const float hw = size.x / 2.0f, hh = size.y / 2.0f;
    // Left and right take the full height; top and bottom fill only the hole's columns. In a 1000
    // by 600 cloak with a hole from (-100, -50) to (200, 150), the top is 300 by 150 at (50, 225),
    // the left 400 wide at x = -300, the right 300 wide at x = 350 and the bottom 300 by 250 at
    // (50, -175).
    Place(top.Get(), { (c[1].x + c[2].x) / 2.0f, hh - (hh - c[1].y) / 2.0f }, { c[2].x - c[1].x, hh - c[1].y });
    Place(left.Get(), Middle(-hw, c[0].x), { c[0].x + hw, size.y });
    Place(right.Get(), Middle(c[2].x, hw), { hw - c[2].x, size.y });
    Place(bottom.Get(), { (c[0].x + c[3].x) / 2.0f, (c[0].y + hh) / 2.0f - hh }, { c[3].x - c[0].x, c[0].y + hh });
    eng::Image* block = blocker.Get();
    if (block == nullptr) return;
    // The blocker lies exactly over the hole, so the target stays visible while clicks on it can
    // be caught.
    block->GetEntity().SetActive(blockClickEvents);
    if (blockClickEvents)
        Place(block, { (c[1].x + c[2].x) / 2.0f, (c[0].y + c[1].y) / 2.0f }, { c[2].x - c[1].x, c[1].y - c[0].y });
}

void Cloak::Encase(const eng::UiRect& element, const SvgPolygon& zone)
{
    Encase(GetWorldCorners(element), GetWorldCorners(zone));
}

void Cloak::Encase(const eng::UiRect& a, const eng::UiRect& b)
{
    Encase(GetWorldCorners(a), GetWorldCorners(b));
}

void Cloak::Encase(const SvgPolygon& a, const SvgPolygon& b)
{
    Encase(GetWorldCorners(a), GetWorldCorners(b));
}

void Cloak::Encase(const Corners& a, const Corners& b)
{
    // Both lines use the same test, so equal left edges still give two different holes.
    const Corners& first = a[0].x < b[0].x ? a : b;
    const Corners& second = a[0].x < b[0].x ? b : a;
    SetSecondHoleShown(true);
    const eng::Vector2 size = Size();
    const float hw = size.x / 2.0f, hh = size.y / 2.0f;
    // Holes that merely touch stay in the side-by-side layout, with a panel of no width between
    // them.
    if (first[2].x > second[0].x) {
        // Holes that share columns, such as a zone above the console that shows it, lie one above the other.
        EncaseStacked(a, b);
        return;
    }
    const auto above = [&](const Corners& c) {
        return std::pair { eng::Vector2 { (c[1].x + c[2].x) / 2.0f, hh - (hh - c[1].y) / 2.0f },
            eng::Vector2 { c[2].x - c[1].x, hh - c[1].y } };
    };
    const auto below = [&](const Corners& c) {
        return std::pair { eng::Vector2 { (c[0].x + c[3].x) / 2.0f, (c[0].y + hh) / 2.0f - hh },
            eng::Vector2 { c[3].x - c[0].x, c[0].y + hh } };
    };
    Place(top.Get(), above(first).first, above(first).second);
    Place(left.Get(), Middle(-hw, first[0].x), { first[0].x + hw, size.y });
    // Here the right panel fills the gap between the holes, and the second right panel runs from
    // the second hole to the cloak's edge.
    Place(right.Get(), Middle(first[2].x, second[0].x), { second[0].x - first[2].x, size.y });
    Place(bottom.Get(), below(first).first, below(first).second);
    Place(secondTop.Get(), above(second).first, above(second).second);
    Place(secondRight.Get(), Middle(second[2].x, hw), { hw - second[2].x, size.y });
    Place(secondBottom.Get(), below(second).first, below(second).second);
}

void Cloak::EncaseStacked(const Corners& a, const Corners& b)
{
    const Corners& lower = a[0].y < b[0].y ? a : b;
    const Corners& upper = a[0].y < b[0].y ? b : a;
    const eng::Vector2 size = Size();
    const float hw = size.x / 2.0f, hh = size.y / 2.0f;
    // Takes a panel by its lower left and upper right corners. A hole that reaches past the
    // cloak's edge would give a negative size, which is held at zero.
    const auto box = [](eng::Image* panel, eng::Vector2 low, eng::Vector2 high) {
        Place(panel, { (low.x + high.x) / 2.0f, (low.y + high.y) / 2.0f },
            { std::max(0.0f, high.x - low.x), std::max(0.0f, high.y - low.y) });
    };
    // A shared edge is no overlap: the band between the holes then has no height.
    if (upper[0].y < lower[1].y) {
        // Holes that overlap both ways leave one hole around the two; the second hole's panels have nothing to do.
        const eng::Vector2 low { std::min(lower[0].x, upper[0].x), lower[0].y };
        // The lower hole can also be the one that reaches higher, as when it encloses the other,
        // so both tops are compared.
        const eng::Vector2 high { std::max(lower[2].x, upper[2].x), std::max(lower[1].y, upper[1].y) };
        // Both zones must take the finger, so the one hole blocks no clicks.
        Encase(Corners { low, eng::Vector2 { low.x, high.y }, high, eng::Vector2 { high.x, low.y } }, false);
        return;
    }
    // Bands across the screen below, between and above the holes; beside each hole, a panel to each edge.
    box(bottom.Get(), { -hw, -hh }, { hw, lower[0].y });
    // For holes from (-100, -200) to (100, -100) and (-50, 50) to (150, 150) in a 1000 by 600
    // cloak, left covers x -500 to -100 beside the lower hole, the second bottom is the band from
    // y -100 to 50, and the second top serves as the upper hole's left side, x -500 to -50.
    box(left.Get(), { -hw, lower[0].y }, { lower[0].x, lower[1].y });
    box(right.Get(), { lower[2].x, lower[0].y }, { hw, lower[1].y });
    box(secondBottom.Get(), { -hw, lower[1].y }, { hw, upper[0].y });
    box(secondTop.Get(), { -hw, upper[0].y }, { upper[0].x, upper[1].y });
    box(secondRight.Get(), { upper[2].x, upper[0].y }, { hw, upper[1].y });
    box(top.Get(), { -hw, upper[1].y }, { hw, hh });
}

void Cloak::EncaseFully(const SvgPolygon& a, const SvgPolygon& b, bool blockClickEvents)
{
    EncaseFully(GetWorldCorners(a), GetWorldCorners(b), blockClickEvents);
}

void Cloak::EncaseFully(const eng::UiRect& a, const SvgPolygon& b, bool blockClickEvents)
{
    EncaseFully(GetWorldCorners(a), GetWorldCorners(b), blockClickEvents);
}

// Makes one hole around both targets, including whatever lies between them, and the blocker, if
// asked for, covers all of it. The corners arrive already padded, so the padding isn't added
// again.
void Cloak::EncaseFully(const Corners& a, const Corners& b, bool blockClickEvents)
{
    eng::Vector2 low = a[0], high = a[0];
    for (size_t i = 0; i < a.size(); ++i)
        for (const eng::Vector2 corner : { a[i], b[i] }) {
            low = { std::min(low.x, corner.x), std::min(low.y, corner.y) };
            high = { std::max(high.x, corner.x), std::max(high.y, corner.y) };
        }
    Encase(Corners { low, eng::Vector2 { low.x, high.y }, high, eng::Vector2 { high.x, low.y } }, blockClickEvents);
}

// The position is taken as a point in the cloak's own space, with no conversion, and its z is
// ignored. A size of 20 at (40, 10) gives a hole from (30, 0) to (50, 20) before padding.
void Cloak::Encase(eng::Vector3 position, float size, bool blockClickEvents)
{
    static_cast<void>(blockClickEvents); // a square around a point is never blocked
    const float half = size / 2.0f;
    const Corners square { eng::Vector2 { position.x - half, position.y - half },
        eng::Vector2 { position.x - half, position.y + half }, eng::Vector2 { position.x + half, position.y + half },
        eng::Vector2 { position.x + half, position.y - half } };
    Encase(Padded(square), false);
}

} // namespace korvun::engine
