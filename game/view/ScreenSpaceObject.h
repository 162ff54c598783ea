#pragma once

#include "foundation/geometry/EventHandler.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"
#include "eng/core/Math.h"

#include <string>
#include <vector>

namespace eng {
class Animator;
class Graphic;
class Transform;
class UiRect;
} // namespace eng

namespace korvun::engine {

class RandomAnimator;
class ScreenSpace;

/// An interface object that belongs to a map point (a token's badge, a marker, an arrow): drawn by the
/// interface, placed where its anchor is seen through the map camera.
class ScreenSpaceObject : public EventHandler {
    ENG_SCRIPT(ScreenSpaceObject, 0)

public:
    /// The map object followed; while none (or gone) the object stays at `worldposition`.
    eng::Handle<eng::Transform> parent;
    eng::Vector3 worldposition;
    /// Added to the mapped point, in interface units.
    eng::Vector2 offset;
    eng::Handle<eng::Animator> animator;
    /// The graphics `SetAlpha` fades.
    std::vector<eng::Handle<eng::Graphic>> graphics;
    /// The service that spawned the object; none for one placed by hand.
    eng::Handle<ScreenSpace> screenspace;
    eng::Handle<eng::UiRect> rectangle;
    /// Idle animations the owner switches on or off; none for most objects.
    eng::Handle<RandomAnimator> randomAnimator;

    Outcome TouchBegin(TouchEvent&) override { return Outcome::Ignored; }
    std::string HandlerName() const override;

    /// The anchor's current world position, else `worldposition`.
    eng::Vector3 GetWorldPosition() const;
    /// Asks the service to place this object; an object without a service stays where it is.
    virtual void UpdatePosition();
    /// Takes the anchor's local scale and rotation while there is an anchor.
    void UpdateScaleAndRot();
    void SetAlpha(float alpha);
    /// How far the rectangle's visual centre lies from its pivot, halved; (0, 0) without a rectangle.
    eng::Vector2 TryGetPivotOffset() const;
    virtual void Destroy();

    void Reflect(eng::Fields& f) override;

protected:
    void OnCreated() override;
    void OnDestroyed() override;
};

} // namespace korvun::engine
