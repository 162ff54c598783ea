#pragma once

#include "game/world/Road.h"

#include "eng/core/ComponentType.h"

#include <memory>

namespace eng {
class Material;
class Mesh;
} // namespace eng

namespace korvun::game {

class TerrainHeights;

/// A road of the desktop map: a copy of its type's material per level ("_Standard" from level 2,
/// "_Advanced" at 3, traffic by "_CARTOGGLE_ON", never on trails), and a ribbon draped over the terrain with
/// slabs hanging from its edges so that it never floats over a slope.
class Road3d : public Road {
    ENG_SCRIPT(Road3d, 0)

public:
    static constexpr const char* kCarToggle = "_CARTOGGLE_ON";
    /// The materials the desktop scenes' roads take when the scene names none.
    static constexpr const char* kTarmacMaterial = "materials/roads/Road3d_tarmac";
    static constexpr const char* kRoadMaterial = "materials/roads/Road3d_road";
    static constexpr const char* kTrailMaterial = "materials/roads/Road3d_trail";

    void Reflect(eng::Fields& f) override;
    std::shared_ptr<eng::Material> GetMaterial(bool showCars) override;
    void RecreateMesh() override;
    /// The point with the z of the terrain under it, cast from 100 units in front of it; its own z off the
    /// terrain.
    eng::Vector3 TracePoint(eng::Vector3 point) const;
    /// Every curve point dropped onto the terrain (-100 off it).
    void Create3dCurve();
    /// The deck draped over the terrain, with its side slabs.
    eng::Mesh RayTraceMesh(const eng::Mesh& flat);
    using Road::ApplyMaterial;
    void ApplyMaterial() { Road::ApplyMaterial(true); }

    float slapHeight = 0.25f;
    std::shared_ptr<eng::Material> materialTarmac;
    std::shared_ptr<eng::Material> materialRoad;
    std::shared_ptr<eng::Material> materialTrail;
    bool sideSlabs = true;
    bool hiddenConnection = false;

protected:
    void OnCreated() override;

    void OnFirstFrame() override;

private:
    /// Takes out of the ribbon's mesh the pieces that lie wholly under the terrain: no ground collider stands in
    /// the desktop scenes, so the casts find nothing and the ribbon stays in the map's base plane, which the
    /// terrain stands over but in a few points of its river beds. The depth test would reject those pieces after
    /// the rasteriser had set them up and binned them; the level's own painted roads show the network.
    void LeaveOutWhatTheTerrainHides();

    const TerrainHeights* m_ground = nullptr;
    /// Whether the terrain hid the whole ribbon when it was last laid, and so the road is not drawn.
    bool m_none_shows = false;
};

} // namespace korvun::game
