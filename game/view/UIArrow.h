#pragma once

#include "game/view/CameraListening.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"
#include "eng/core/Math.h"
#include "eng/ui/Graphic.h"

#include <memory>

namespace eng {
class Image;
class Material;
} // namespace eng

namespace korvun::ui {

/// A straight interface arrow: a band from the arrow's own place to its target, trimmed at both ends, with
/// an optional head that turns with it. A target in world space is mapped through the screen-space service
/// (or the main camera) and followed when the camera changes.
class UIArrow : public eng::Graphic {
    ENG_SCRIPT(UIArrow, 0)

public:
    /// The camera whose changes re-aim the arrow.
    eng::Handle<korvun::game::GameCamera> camera;
    float thickness = 8.0f; ///< Half the band's width.
    float trimStart = 0.0f;
    float trimEnd = 0.0f;
    eng::Vector3 pointAt;
    bool pointInWorldSpace = true;
    eng::Handle<eng::Image> arrowhead;
    bool rotateArrowhead = true;
    float arrowRotation = 0.0f; ///< Degrees added to the head's turn.
    eng::Vector2 localPosition; ///< The target in the arrow's own local coordinates: the band's end.
    eng::Vector2 absolutePosition; ///< The target in interface world coordinates.

    /// Follows the camera's changes (once) and draws with the material when one is given.
    void Init(korvun::game::GameCamera* gameCamera, std::shared_ptr<eng::Material> drawMaterial);
    void PointAt(eng::Vector3 location);
    void UpdatePosition();
    void OnCameraChange() { UpdatePosition(); }

    eng::Vector2 start() const;
    eng::Vector2 end() const { return absolutePosition; }
    float length() const { return eng::Vector2::Distance(start(), end()); }
    /// Radians from `start` to `end`.
    float angle() const;

    void Reflect(eng::Fields& f) override;

protected:
    void OnFirstFrame() override;
    void OnDestroyed() override;
    void BuildMesh(eng::Mesh& mesh) override;

private:
    korvun::game::CameraListening m_listening;
};

} // namespace korvun::ui
