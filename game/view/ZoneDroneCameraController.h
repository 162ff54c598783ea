#pragma once

#include "foundation/geometry/Interpolator.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"
#include "eng/core/Script.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace eng {
class Camera;
class Entity;
class RenderTexture;
class Transform;
} // namespace eng

namespace korvun::engine {
class DollyTrack;
}

namespace korvun::game {

class ZoneController;

/// The desktop zone overview's drone: a camera on a track above the map that hovers over the zone shown,
/// drifting slowly back and forth along its track while it looks at a point on the ground ahead of it. It draws
/// into its picture only while the overview is open.
class ZoneDroneCameraController final : public eng::Script {
    ENG_SCRIPT(ZoneDroneCameraController, 0)

public:
    /// The track's path positions the drone drifts between.
    static constexpr float kTrackStart = 0.0f;
    static constexpr float kTrackEnd = 2.0f;

    /// Moves the rig so the point it looks at stands over the zone's centroid.
    void UpdatePosition(const ZoneController& zone);
    void Activate();
    void Deactivate();
    bool IsActive() const;
    /// What the drone draws into: the camera's target, made at creation when the scene gave none.
    std::shared_ptr<eng::RenderTexture> Picture() const;

    void Reflect(eng::Fields& fields) override;

    eng::Handle<eng::Camera> camera;
    eng::Handle<eng::Entity> virtualCamera;
    eng::Handle<korvun::engine::DollyTrack> dolly;
    eng::Handle<eng::Transform> camTarget;
    std::optional<korvun::engine::Interpolator<float>> interpolator;
    float droneCamSpeed = 0.008f;
    /// The picture made when the camera has no target texture.
    int32_t pictureWidth = 512;
    int32_t pictureHeight = 288;

protected:
    void OnCreated() override;
    void OnFrame() override;

private:
    void Aim();
};

} // namespace korvun::game
