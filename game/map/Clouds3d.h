#pragma once

#include "game/map/Clouds.h"

#include "eng/core/Handle.h"
#include "eng/core/Math.h"

#include <cstdint>
#include <memory>
#include <vector>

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
/// fraction of a map unit (never while the game is paused), and the sheet reads that picture once a pixel. The
/// sheet is drawn only over the cells of the map where its cover can pass the softness's cut: the clear sky
/// between the clouds would be shaded and blended to no effect.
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
    /// The side of a square of the sheet that is drawn or left out whole, in map units.
    static constexpr float kCloudCellSize = 16.0f;

    /// The softness for a camera zoom (0 in, 1 out) and a cover, each clamped to 0..1: 1.63 over a dense
    /// overview to 4.13 close in under a clear sky.
    static float Softness(float zoom, float density);
    /// The cover at or under which the sheet shows no cloud at a softness, as its program cuts it.
    static float CoverCut(float softness);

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
    /// The squares of the sheet drawn now, each of `kCloudCellSize`; none without a cover picture, where the sheet
    /// is drawn whole.
    int CloudyCells() const { return m_shownCells; }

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
    /// The most cover each cell of the sheet can read from the picture drawn at that clock, from the tile's own
    /// texels.
    void BoundCellCover(float clock);
    /// The sheet's mesh made of the cells whose cover can pass the cut, when that set changed.
    void ShowCloudyCells();

    uint64_t m_listener = 0;
    std::shared_ptr<eng::RenderTexture> m_cover;
    eng::Handle<eng::Camera> m_coverCamera;
    float m_coverClock = 0.0f;
    int m_coverRedraws = 0;
    /// The most alpha the first and the second drifting copy of the tile can give a cell whose reads start at a
    /// texel, rows from the bottom as the program reads them.
    std::vector<uint8_t> m_firstCopyMost;
    std::vector<uint8_t> m_secondCopyMost;
    int m_tileWidth = 0;
    int m_tileHeight = 0;
    eng::Vector2 m_half {};
    int m_cellColumns = 0;
    int m_cellRows = 0;
    std::vector<float> m_cellCover;
    std::vector<uint8_t> m_shown;
    std::shared_ptr<eng::Mesh> m_shownSheet;
    int m_shownCells = 0;
};

} // namespace korvun::game
