#pragma once

#include <memory>
#include <utility>
#include <vector>

namespace eng {
class Decal;
class Entity;
struct DecalAtlas;
} // namespace eng

namespace korvun::engine {

/// Combines the projected decals that share an atlas into one mesh and one draw per atlas. Decals that take
/// their picture from a material of their own, or have no projector, are left as they are.
class RuntimeDecalCombiner {
public:
    using AtlasGroup = std::pair<std::shared_ptr<eng::DecalAtlas>, std::vector<eng::Decal*>>;

    /// Groups the atlas decals with a projector by atlas (in the order the atlases are first met), then combines
    /// each group; answers the objects made.
    std::vector<eng::Entity*> Combine(const std::vector<eng::Decal*>& decals) const;
    std::vector<eng::Entity*> Combine(const std::vector<AtlasGroup>& groups) const;
    /// One object "Combined Decals Root [<atlas name>]" drawing every atlas decal of the list that has a projector,
    /// whose objects are deactivated; none for an empty list.
    eng::Entity* Combine(const std::vector<eng::Decal*>& decals, const std::shared_ptr<eng::DecalAtlas>& atlas) const;
};

} // namespace korvun::engine
