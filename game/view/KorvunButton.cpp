/*
 * Lets a button be clicked in two indirect ways: by a coroutine after a short wait, and by a touch
 * zone on another object. Both invoke the button's onClick directly.
 */
#include "game/view/KorvunButton.h"

#include "foundation/core/Log.h"
#include "foundation/core/Utils.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/render/Mesh.h"

namespace korvun::ui {

void KorvunButton::SafeDestroy(eng::Entity* object)
{
    if (object != nullptr) eng::Destroy(*object);
}

eng::Coro KorvunButton::OpenWithDelay()
{
    if (isOpeningWithDelay) co_return;
    // Raised before the wait, so a second coroutine started meanwhile ends at once.
    isOpeningWithDelay = true;
    co_yield eng::Seconds { kOpenDelay };
    // Lowered before the click, so a listener may start another delayed open.
    isOpeningWithDelay = false;
    onClick.Invoke();
}

void KorvunButton::Reflect(eng::Fields& f)
{
    eng::Button::Reflect(f);
    f.Add("touchZone", touchZone);
}

void TouchZone::OnCreated()
{
    if (button.Get() != nullptr && GetEntity().Get<KorvunButton>() != nullptr) {
        korvun::engine::Log::Verbose("TouchZone in {0} has a sibling KorvunButton. This will cause double clicks.",
            korvun::Utils::GetObjectPath(&GetEntity()));
        // With the handle emptied, OnPointerClick finds no target and the sibling button alone
        // answers the click.
        button = nullptr;
    }
}

bool TouchZone::HitTest(eng::Vector2) const
{
    return true;
}

void TouchZone::BuildMesh(eng::Mesh&)
{
    // Nothing is drawn: the zone only takes touches.
}

void TouchZone::OnPointerClick(eng::PointerEvent&)
{
    if (KorvunButton* target = button.Get()) target->onClick.Invoke();
}

void TouchZone::Reflect(eng::Fields& f)
{
    eng::Graphic::Reflect(f);
    f.Add("button", button);
}

} // namespace korvun::ui
