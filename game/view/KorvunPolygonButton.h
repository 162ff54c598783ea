#pragma once

#include "foundation/geometry/EventHandler.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Event.h"
#include "eng/core/Handle.h"
#include "eng/core/Math.h"

#include <memory>
#include <vector>

namespace eng {
class Image;
class PolygonCollider2D;
struct Sprite;
class UiRect;
} // namespace eng

namespace korvun::ui {

/// A button whose touch area is a polygon, taken through the game's own touch dispatch: it shows its pressed
/// picture while one touch holds it and clicks when that touch ends, wherever it ends.
class KorvunPolygonButton final : public korvun::engine::EventHandler {
    ENG_SCRIPT(KorvunPolygonButton, 0)

public:
    void SetPath(std::vector<eng::Vector2> points);
    Outcome TouchBegin(korvun::engine::TouchEvent& touch) override;
    void TouchEnd(korvun::engine::TouchEvent& touch) override;

    void Reflect(eng::Fields& fields) override;

    eng::Handle<eng::PolygonCollider2D> col;
    eng::Handle<eng::UiRect> rect;
    eng::Handle<eng::Image> graphic;
    std::shared_ptr<eng::Sprite> pressed;
    std::shared_ptr<eng::Sprite> idle;
    bool hasTouch = false;
    eng::Event<> onClick;

protected:
    /// Without an idle picture the graphic's own is the idle one.
    void OnCreated() override;
};

} // namespace korvun::ui
