/*
 * Draws an arrow from a source rectangle to a target with four images: two bars, a corner and a
 * head. Two of the PointAt overloads turn a rectangle or a map object into UIAnchors and hand it
 * to the third, which picks a lone vertical bar, a lone horizontal bar, or both bars joined at a
 * bend. That overload sets the active state of all four pieces whenever it draws, so nothing
 * carries over from the previous target. Bar lengths go through Local into the vertical bar's
 * units, while positions stay in interface coordinates.
 */
#include "game/view/AutoArrow.h"

#include "game/view/RectPlacement.h"
#include "game/view/ScreenSpace.h"

#include "foundation/core/Log.h"

#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/render/Camera.h"
#include "eng/ui/Image.h"
#include "eng/ui/UiRect.h"

#include <algorithm>

namespace korvun::engine {

void AutoArrow::Reflect(eng::Fields& f)
{
    f.Add("vertical", vertical);
    f.Add("horizontal", horizontal);
    f.Add("corner", corner);
    f.Add("head", head);
    f.Add("source", source);
    f.Add("thickness", thickness);
}

void AutoArrow::ShowAll(bool shown)
{
    for (eng::Image* piece : { vertical.Get(), horizontal.Get(), corner.Get(), head.Get() })
        if (piece != nullptr) piece->GetEntity().SetActive(shown);
}

void AutoArrow::PointAt(const eng::UiRect* target)
{
    if (target != nullptr) {
        PointAt(UIAnchors::FromElement(*target));
        return;
    }
    if (horizontal.Get() == nullptr) {
        Log::Warning("Crash averted. Auto arrow images should not be null.");
        return;
    }
    ShowAll(false);
}

void AutoArrow::PointAt(const eng::Transform& target, float padding)
{
    const eng::Vector3 at = target.Position();
    // The square is centred on the object: with padding 20 and an object at x 100 it runs from 90
    // to 110. Depth is dropped here.
    const eng::Rect square { at.x - padding / 2.0f, at.y - padding / 2.0f, padding, padding };
    const ScreenSpace* service = ScreenSpace::sharedInstance();
    const eng::Camera* main = eng::Camera::Main();
    // Points go through the ScreenSpace service if there is one, else through the main camera,
    // else they are used as they stand.
    PointAt(UIAnchors::FromRect(square, [&](eng::Vector3 point) {
        if (service != nullptr) return service->WorldToScreenSpace(point);
        return main != nullptr ? main->WorldToScreenPoint(point) : point;
    }));
}

void AutoArrow::MatchSize(const eng::UiRect& origin, eng::UiRect& target)
{
    const std::array<eng::Vector3, 4> corners = origin.GetWorldCorners();
    const eng::Camera* main = eng::Camera::Main();
    const auto screen = [&](eng::Vector3 p) { return main != nullptr ? main->WorldToScreenPoint(p) : p; };
    // Both corners are taken into the target's local space, so their difference is a size in the
    // target's own units even when the two rectangles are scaled differently.
    const eng::Vector2 low = target.WorldToLocal({ screen(corners[0]).x, screen(corners[0]).y });
    const eng::Vector2 high = target.WorldToLocal({ screen(corners[2]).x, screen(corners[2]).y });
    target.SetSizeWithCurrentAnchors(eng::RectAxis::Horizontal, high.x - low.x);
    target.SetSizeWithCurrentAnchors(eng::RectAxis::Vertical, high.y - low.y);
    const eng::Vector3 place = origin.GetTransform().Position();
    RectPlacement::PlaceAt(target.GetEntity(), { place.x, place.y });
}

eng::Vector2 AutoArrow::Local(eng::Vector3 world, const eng::Camera* camera) const
{
    // Without a camera the point counts as a screen point already, which is how Span calls this.
    const eng::Vector3 screen = camera != nullptr ? camera->WorldToScreenPoint(world) : world;
    const eng::Image* bar = vertical.Get();
    const eng::UiRect* rect = bar != nullptr ? bar->Rect() : nullptr;
    return rect != nullptr ? rect->WorldToLocal({ screen.x, screen.y }) : eng::Vector2 { screen.x, screen.y };
}

void AutoArrow::Turn(eng::Image& piece, float degrees)
{
    piece.GetEntity().GetTransform().SetLocalEulerAngles({ 0.0f, 0.0f, degrees });
}

void AutoArrow::Span(eng::Image& bar, eng::Vector3 from, eng::Vector3 to, bool upright)
{
    // Bars are not turned: upright decides which axis gets the length and which the thickness. The
    // bar is centred between its ends, so a run from y 300 to y 100 sits at y 200 and the order of
    // the ends does not matter.
    const float length = eng::Vector2::Distance(Local(from, nullptr), Local(to, nullptr));
    if (eng::UiRect* rect = bar.Rect()) {
        rect->SetSizeWithCurrentAnchors(eng::RectAxis::Horizontal, upright ? thickness : length);
        rect->SetSizeWithCurrentAnchors(eng::RectAxis::Vertical, upright ? length : thickness);
    }
    RectPlacement::PlaceAt(bar.GetEntity(), { Mid(from.x, to.x), Mid(from.y, to.y) });
}

void AutoArrow::PointAt(const UIAnchors& to)
{
    eng::Image* up = vertical.Get();
    eng::Image* across = horizontal.Get();
    eng::Image* bend_piece = corner.Get();
    eng::Image* tip_piece = head.Get();
    const eng::UiRect* from_rect = source.Get();
    // All five references are needed whichever route is taken; if one is unset, the arrow stays as
    // it was.
    if (up == nullptr || across == nullptr || bend_piece == nullptr || tip_piece == nullptr || from_rect == nullptr)
        return;
    tip_piece->GetEntity().SetActive(true);
    const UIAnchors src = UIAnchors::FromElement(*from_rect);
    // A quarter of the head's width, the gap kept between the tip and the target's edge; zero if
    // the head has no rectangle.
    const float g = (tip_piece->Rect() != nullptr ? tip_piece->Rect()->Size().x : 0.0f) / 4.0f;
    // Equal heights count as above, and equal x as not right.
    const bool above = src.center.y >= to.center.y;
    const bool right = src.center.x > to.center.x;
    eng::Vector3 tip;
    float head_angle = 0.0f;
    // A source from x 0 to 200 and a target from 140 to 400 pass, since 0 < 350 and 200 > 190. The
    // bar then stands at 170, the middle of the shared stretch from 140 to 200.
    if (src.left.x < to.right.x - kStraightOverlap && src.right.x > to.left.x + kStraightOverlap) {
        up->GetEntity().SetActive(true);
        across->GetEntity().SetActive(false);
        bend_piece->GetEntity().SetActive(false);
        const float x = Mid(std::max(to.left.x, src.left.x), std::min(to.right.x, src.right.x));
        const eng::Vector3 start { x, above ? src.bottom.y : src.top.y, 0.0f };
        tip = { x, above ? to.top.y + g : to.bottom.y - g, 0.0f };
        head_angle = above ? 180.0f : 0.0f;
        Span(*up, start, tip, true);
    } else if (src.bottom.y < to.top.y - kStraightOverlap && src.top.y > to.bottom.y + kStraightOverlap) {
        up->GetEntity().SetActive(false);
        across->GetEntity().SetActive(true);
        bend_piece->GetEntity().SetActive(false);
        // The vertical route with its axes swapped: the bar runs at the middle height of the
        // shared stretch and leaves by the side that faces the target.
        const float y = Mid(std::max(to.bottom.y, src.bottom.y), std::min(to.top.y, src.top.y));
        const eng::Vector3 start { right ? src.left.x : src.right.x, y, 0.0f };
        tip = { right ? to.right.x + g : to.left.x - g, y, 0.0f };
        head_angle = right ? 90.0f : 270.0f;
        Span(*across, start, tip, false);
    } else {
        ShowAll(true);
        eng::Vector3 start, bend;
        float corner_angle = 0.0f;
        // A target below and not to the left is entered from its left side, going down first and
        // then across. The other directions go across first, then up or down into the target's
        // bottom or top.
        if (above && !right) {
            start = src.bottom;
            bend = { start.x, to.left.y, 0.0f };
            tip = { to.left.x - g, to.left.y, 0.0f };
            corner_angle = 270.0f;
            head_angle = 270.0f;
            Span(*up, start, bend, true);
            Span(*across, bend, tip, false);
        } else {
            start = right ? src.left : src.right;
            const eng::Vector3 end_side = above ? to.top : to.bottom;
            // For a source whose right side is at (200, 100) and a target whose bottom is at (500,
            // 300), the bend is at (500, 100) and, with g at 10, the tip at (500, 290).
            bend = { end_side.x, start.y, 0.0f };
            tip = { end_side.x, above ? to.top.y + g : to.bottom.y - g, 0.0f };
            corner_angle = above ? 180.0f : (right ? 270.0f : 0.0f);
            head_angle = above ? 180.0f : 0.0f;
            Span(*across, start, bend, false);
            Span(*up, bend, tip, true);
        }
        if (eng::UiRect* rect = bend_piece->Rect()) {
            rect->SetSizeWithCurrentAnchors(eng::RectAxis::Horizontal, thickness);
            rect->SetSizeWithCurrentAnchors(eng::RectAxis::Vertical, thickness);
        }
        RectPlacement::PlaceAt(bend_piece->GetEntity(), { bend.x, bend.y });
        Turn(*bend_piece, corner_angle);
    }
    // Tested last because the tip depends on the route. The bars are already placed by now, so all
    // the pieces are hidden, not just the head.
    if (src.Contains({ tip.x, tip.y }, g)) {
        ShowAll(false);
        return;
    }
    RectPlacement::PlaceAt(tip_piece->GetEntity(), { tip.x, tip.y });
    Turn(*tip_piece, head_angle);
}

} // namespace korvun::engine
