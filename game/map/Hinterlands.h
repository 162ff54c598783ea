#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"
#include "eng/core/Math.h"
#include "eng/core/Script.h"

#include <array>
#include <memory>

namespace eng {
class Mesh;
class MeshFilter;
class MeshRenderer;
class Texture;
} // namespace eng

namespace korvun::game {

class WorldController;
class WorldMeta;

/// The frame around the playable region: the land beyond its border, drawn from a picture of the
/// surrounding country, and a ring of clouds over the map's edges whose picture fades from clear over the map
/// to thick at the rim. The cloud object is a child of the land object; the land object is scaled so that its
/// picture, authored at `pictureSize`, covers the map size it stands for (`intendedSize`).
class Hinterlands : public eng::Script {
    ENG_SCRIPT(Hinterlands, 0)

public:
    static constexpr const char* kLandShader = "Unlit/Texture";
    static constexpr const char* kCloudShader = "Korvun/Map/HinterlandClouds";
    static constexpr const char* kLandPicture = "maps/hinterland_land";
    static constexpr const char* kCloudPicture = "clouds/hinterland_clouds";

    void Reflect(eng::Fields& f) override;

    /// The land frame: four bands between the picture's outer rim and the map's edge moved in by `inset`.
    void SetupLandMesh();
    /// The cloud frame: an outer and an inner band on each side of the map's edge.
    void SetupCloudMesh();
    /// One quad of four corners and their texture coordinates, as the triangles (0, 1, 2) and (2, 3, 0).
    static std::shared_ptr<eng::Mesh> MakeMesh(
        const std::array<eng::Vector3, 4>& vertices, const std::array<eng::Vector2, 4>& uv);
    /// Scales the land object to its intended size and the cloud object back to map units.
    void ApplyScale();

    WorldMeta* worldMeta = nullptr;
    eng::Vector2 intendedSize { 2048.0f, 1182.0f };
    /// The land picture's own size (its width and height in the units it was authored in).
    eng::Vector2 pictureSize { 2048.0f, 1182.0f };
    eng::Handle<eng::MeshFilter> landMeshFilter;
    eng::Handle<eng::MeshRenderer> landMeshRenderer;
    float inset = 0.0f;
    float outset = 0.0f;
    std::shared_ptr<eng::Texture> lands;
    eng::Handle<eng::MeshFilter> cloudMeshFilter;
    eng::Handle<eng::MeshRenderer> cloudMeshRenderer;
    float ibb = 250.0f;
    float obb = 400.0f;
    float stretchyClouds = 1.0f;
    std::shared_ptr<eng::Texture> clouds;
    float ratio = 0.2f;
    /// How much of the clouds stays at the ring's outer rim: a tilted camera sees the rim's thick clouds side on,
    /// standing as mist over the land beside the map, so there the ring fades out towards its rim.
    float rimOpacity = 1.0f;

protected:
    void OnFirstFrame() override { ApplyScale(); }

private:
    eng::Vector2 HalfWorld() const;
};

/// The frame around the world's map, made once under the map's root for its layout.
Hinterlands& AddHinterlands(WorldController& world);

} // namespace korvun::game
