#pragma once

#include "foundation/geometry/UIAnchors.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"
#include "eng/core/Math.h"
#include "eng/core/Script.h"

namespace eng {
class Camera;
class Image;
class Transform;
class UiRect;
} // namespace eng

namespace korvun::engine {

/// The tutorial bubble's pointer: a vertical bar, a horizontal bar, a corner and a head that find their own
/// way from the bubble to a target, straight when the two overlap enough, else with one bend. Angles are
/// turns about the depth axis; the head points up unturned (90 left, 180 down, 270 right).
class AutoArrow : public eng::Script {
    ENG_SCRIPT(AutoArrow, 0)

public:
    /// Overlaps of more than this on both sides go straight.
    static constexpr float kStraightOverlap = 50.0f;

    eng::Handle<eng::Image> vertical;
    eng::Handle<eng::Image> horizontal;
    eng::Handle<eng::Image> corner;
    eng::Handle<eng::Image> head;
    eng::Handle<eng::UiRect> source; ///< The bubble the arrow starts from.
    float thickness = 40.0f; ///< The bars' width and the corner's size.

    /// No target hides the arrow.
    void PointAt(const eng::UiRect* target);
    /// At the square of side `padding` around a map object, as seen on the interface.
    void PointAt(const eng::Transform& target, float padding);
    void PointAt(const UIAnchors& to);
    /// Gives the target rectangle the origin's size and place on screen.
    static void MatchSize(const eng::UiRect& origin, eng::UiRect& target);
    /// An interface point in the vertical bar's own units, where bar lengths are measured.
    eng::Vector2 Local(eng::Vector3 world, const eng::Camera* camera) const;
    static float Mid(float a, float b) { return (a + b) / 2.0f; }

    void Reflect(eng::Fields& f) override;

private:
    void ShowAll(bool shown);
    /// A bar from one interface point to another: its length measured locally, placed at their middle.
    void Span(eng::Image& bar, eng::Vector3 from, eng::Vector3 to, bool upright);
    static void Turn(eng::Image& piece, float degrees);
};

} // namespace korvun::engine
