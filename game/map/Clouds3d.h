#pragma once

#include "game/map/Clouds.h"

#include "eng/core/Handle.h"

#include <cstdint>
#include <memory>

namespace eng {
class Material;
class MeshRenderer;
} // namespace eng

namespace korvun::game {

class GameCamera;

/// The desktop map's cloud layer: one sheet of drifting cloud over the map whose softness follows the cover
/// and the camera: thick over the whole map at the start, thinner as the player's grip grows and as the camera
/// zooms in. The video setting for clouds shows or hides it.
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

private:
    /// The sheet of the map's size when the scene brings none.
    void MakeLayer();

    uint64_t m_listener = 0;
};

} // namespace korvun::game
