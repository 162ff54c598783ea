#pragma once

#include "game/map/Clouds.h"

#include "eng/core/Handle.h"
#include "eng/core/Math.h"

#include <cstdint>
#include <memory>

namespace eng {
class Camera;
class Material;
class Mesh;
class MeshRenderer;
class RenderTexture;
} // namespace eng

namespace korvun::game {

class GameCamera;

/// The desktop map's cloud layer: one sheet of drifting cloud over the map whose softness follows the cover
/// and the camera: thick over the whole map at the start, thinner as the player's grip grows and as the camera
/// zooms in. The video setting for clouds shows or hides it. The sheet's cover, which moves only as the clouds
/// drift, is drawn into a picture of the sheet seen from above, again each time the drift has moved it by a
/// fraction of a map unit (never while the game is paused), and the sheet reads that picture once a pixel.
class Clouds3d : public Clouds {
    ENG_SCRIPT(Clouds3d, 0)

public:
    static constexpr const char* kShader = "Korvun/Map/CloudLayer";
    static constexpr const char* kTexture = "clouds/cloud_layer";
    static constexpr float kInitialSoftness = 1.63f;
    /// Height of the sheet over the map (up is toward negative z), over the highest hills.
    static constexpr float kHeight = -160.0f;
    /// The sheet's size over the map's.
    static constexpr float kMargin = 1.3f;
    /// Texels of the cover picture along a map unit: the cloud tile's texels lie 4 to 7 map units apart over
    /// the map, so two texels each keep its shapes.
    static constexpr float kCoverTexelsPerUnit = 0.5f;
    /// How far the faster drifting copy of the tile moves, in map units, before the cover is drawn again.
    static constexpr float kCoverRedrawDrift = 0.5f;

    /// The softness for a camera zoom (0 in, 1 out) and a cover, each clamped to 0..1: 1.63 over a dense
    /// overview to 4.13 close in under a clear sky.
    static float Softness(float zoom, float density);

    void InitWithCamera(GameCamera* camera);
    void SimulateQ0(WorldSimulation& global, WorldController& world) override;
    void SpawnInitialClouds() override;
    /// Sets the softness the camera and the cover ask for on the shared material.
    void UpdateSoftness();
    /// The softness the layer shows now.
    float CurrentSoftness() const;
    /// How many times the cover picture has been drawn; none without a picture.
    int CoverRedraws() const { return m_coverRedraws; }
    /// The picture the sheet reads its cover from; none when the sheet draws from the tile directly.
    const std::shared_ptr<eng::RenderTexture>& CoverPicture() const { return m_cover; }

    eng::Handle<GameCamera> gameCamera;
    eng::Handle<eng::MeshRenderer> meshRenderer;
    float minCloudSoftness = 1.63f;
    float maxCloudSoftness = 4.13f;
    float density = 1.0f;
    float initialCloudSoftness = kInitialSoftness;
    int attributeSoftness = 0;

protected:
    void OnCreated() override;
    void OnDestroyed() override;
    void OnLateFrame() override;

private:
    /// The sheet of the map's size when the scene brings none.
    void MakeLayer();
    /// The picture of the sheet's cover, the camera that draws it and the copy of the sheet it films; the sheet's
    /// material then reads the picture.
    void MakeCoverPicture(const std::shared_ptr<eng::Mesh>& sheet, eng::Vector2 half, eng::Material& material);
    void DrawCover(float clock);

    uint64_t m_listener = 0;
    std::shared_ptr<eng::RenderTexture> m_cover;
    eng::Handle<eng::Camera> m_coverCamera;
    float m_coverClock = 0.0f;
    int m_coverRedraws = 0;
};

} // namespace korvun::game
