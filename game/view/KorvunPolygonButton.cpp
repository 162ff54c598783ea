/*
 * Swaps a picture between its idle and pressed sprites as touches begin and end, and raises
 * onClick at the end. The hasTouch flag ties the two calls together: an end without a begin does
 * nothing.
 */
#include "game/view/KorvunPolygonButton.h"

#include "foundation/core/Log.h"
#include "foundation/geometry/TouchEvent.h"

#include "eng/core/Fields.h"
#include "eng/physics/Collider2D.h"
#include "eng/render/Sprite.h"
#include "eng/ui/Image.h"
#include "eng/ui/UiRect.h"

namespace korvun::ui {

using korvun::engine::Log;

void KorvunPolygonButton::OnCreated()
{
    // Must run before the first press, which overwrites the picture's sprite and with it the one
    // to return to.
    if (idle == nullptr)
        if (const eng::Image* picture = graphic.Get()) idle = picture->sprite;
}

void KorvunPolygonButton::SetPath(std::vector<eng::Vector2> points)
{
    if (eng::PolygonCollider2D* area = col.Get()) area->SetPoints(std::move(points));
}

KorvunPolygonButton::Outcome KorvunPolygonButton::TouchBegin(korvun::engine::TouchEvent& touch)
{
    if (hasTouch) {
        Log::Debug("{0} = alaread got one", touch.raw.finger_id);
        // A further touch is claimed too, but the button's state and picture stay as they are.
        return Outcome::Claim;
    }
    hasTouch = true;
    if (eng::Image* picture = graphic.Get(); picture != nullptr && pressed != nullptr) picture->sprite = pressed;
    Log::Debug("{0} = down", touch.raw.finger_id);
    return Outcome::Claim;
}

void KorvunPolygonButton::TouchEnd(korvun::engine::TouchEvent& touch)
{
    if (!hasTouch) return;
    // Flag and picture are restored before onClick, so listeners see a released button.
    hasTouch = false;
    Log::Debug("{0} = end", touch.raw.finger_id);
    if (eng::Image* picture = graphic.Get(); picture != nullptr && idle != nullptr) picture->sprite = idle;
    onClick.Invoke();
}

void KorvunPolygonButton::Reflect(eng::Fields& f)
{
    f.Add("col", col);
    f.Add("rect", rect);
    f.Add("graphic", graphic);
    f.Add("pressed", pressed);
    f.Add("idle", idle);
}

} // namespace korvun::ui
