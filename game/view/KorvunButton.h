#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"
#include "eng/coro/Coro.h"
#include "eng/ui/Button.h"
#include "eng/ui/Graphic.h"

namespace eng {
class Entity;
}

namespace korvun::ui {

class TouchZone;

/// The interface button of every menu and card: the engine's button with a delayed open for its owner to
/// start.
class KorvunButton : public eng::Button {
    ENG_SCRIPT(KorvunButton, 0)

public:
    /// Game-time seconds a delayed open waits before it clicks.
    static constexpr float kOpenDelay = 0.01f;

    static void SafeDestroy(eng::Entity* object);
    /// Clicks the button after a short wait; a second call during the wait does nothing.
    eng::Coro OpenWithDelay();

    void Reflect(eng::Fields& fields) override;

    eng::Handle<TouchZone> touchZone;
    bool isOpeningWithDelay = false;
};

/// An invisible graphic that takes every pointer hit in its rectangle and clicks its button, so a small button
/// gets a larger touch area.
class TouchZone final : public eng::Graphic, public eng::IPointerClickHandler {
    ENG_SCRIPT(TouchZone, 0)

public:
    bool HitTest(eng::Vector2 screen_point) const override;
    void OnPointerClick(eng::PointerEvent& event) override;

    void Reflect(eng::Fields& fields) override;

    eng::Handle<KorvunButton> button; ///< Optional.

protected:
    /// A zone on the same object as a button would click it twice; it is told so and clicks nothing.
    void OnCreated() override;
    void BuildMesh(eng::Mesh& mesh) override;
};

} // namespace korvun::ui
