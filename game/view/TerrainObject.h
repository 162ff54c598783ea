#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"
#include "eng/core/Math.h"
#include "eng/core/Script.h"

#include <optional>
#include <vector>

namespace eng {
class Entity;
class MeshRenderer;
struct Ray;
} // namespace eng

namespace korvun::engine {

/// Stands a map object on the 3D terrain: a ray along +z (into the map) finds the ground, the object moves
/// there, optionally tilts to the slope, and each of its mesh groups drops separately onto the ground under it.
/// It also shows and hides the groups, with an upgraded look that swaps some of them.
class TerrainObject : public eng::Script {
    ENG_SCRIPT(TerrainObject, 0)

public:
    static constexpr float kRayLength = 10000.0f;
    static constexpr float kSampleRadius = 0.2f;
    static constexpr float kSampleLift = 5.0f; ///< Slope rays start this far before the object.

    std::vector<eng::Handle<eng::Entity>> meshGroups;
    std::vector<eng::Handle<eng::Entity>> toDisableOnUpgrade;
    std::vector<eng::Handle<eng::Entity>> toEnableOnUpgrade;
    bool upgraded = false;
    bool allowHeightAdjust = true; ///< Off: placement does nothing.

    void ShowMeshes() { DisplayMeshes(true); }
    void HideMeshes() { DisplayMeshes(false); }
    void DisplayMeshes(bool active);
    /// Takes effect at the next show or hide.
    void Upgrade(bool isUpgraded) { upgraded = isUpgraded; }
    bool HasMeshes() const { return !meshGroups.empty(); }
    /// The mesh renderers of every child, collected at the first call.
    const std::vector<eng::Handle<eng::MeshRenderer>>& meshDrawers();
    void SetMeshDrawers(std::vector<eng::Handle<eng::MeshRenderer>> drawers) { m_meshDrawers = std::move(drawers); }

    /// Places the object and answers the ground object the main ray hit, or none. `allowNoZone` changes
    /// nothing; callers look up the zone that owns the answer.
    eng::Entity* TryPlaceAt(eng::Vector2 position, bool allowNoZone, bool useNormals);
    eng::Entity* TryPlaceAt(eng::Vector3 position, bool allowNoZone, bool useNormals);
    eng::Entity* TryPlaceAt(const eng::Ray& ray, bool allowNoZone, bool useNormals);

    void Reflect(eng::Fields& f) override;

private:
    std::optional<std::vector<eng::Handle<eng::MeshRenderer>>> m_meshDrawers;
};

} // namespace korvun::engine
