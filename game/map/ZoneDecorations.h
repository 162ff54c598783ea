#pragma once

#include "eng/core/Math.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace eng {
class Entity;
class Material;
} // namespace eng

namespace korvun::game {

class TerrainHeights;
class WorldMeta;
class ZoneController;
class ZoneRenderer3d;

/// The trees and the small decorations (huts, rocks) standing on a desktop zone's land, built once with the zone's
/// look: the trees are the look's tree renderers and the decorations one group of zone effects below the zone, so
/// both grey with the zone. Where they stand follows from the zone's ident alone, never from the game's draws, so a
/// map always grows the same trees.
class ZoneDecorations {
public:
    static constexpr const char* kTreesName = "Trees";
    static constexpr const char* kDecorationsName = "Decorations";
    /// Each zone keeps its middle (its town, the headquarters, the tokens) clear of them by this many map units.
    static constexpr float kClearMiddle = 40.0f;
    /// The zone's prop (a `Widget3d`: a market stall, with a radio mast beside it once the zone also supports the
    /// government) stands this far east of its middle, below the decorations.
    static constexpr const char* kPropName = "Prop";
    static constexpr const char* kPropAnimation = "animations/controllers/MapProp";
    static constexpr float kPropFromMiddle = 32.0f;

    /// Where the zone's trees stand and where its decorations stand: on its land, off the water and the zone's
    /// middle, as many as its kind of land grows.
    struct Places {
        std::vector<eng::Vector3> trees;
        std::vector<eng::Vector3> huts;
        std::vector<eng::Vector3> rocks;
        std::optional<eng::Vector3> prop; ///< None in a remote zone, or where the place beside the middle is wet.
    };
    static Places PlacesOf(const ZoneController& zone, const TerrainHeights& terrain, const WorldMeta* meta);

    /// Builds the zone's trees and decorations under its object and hands the trees to its look; call before the
    /// look is created, so that it collects the decorations' effects.
    static void Build(ZoneController& zone, ZoneRenderer3d& look, const TerrainHeights& terrain, const WorldMeta* meta);

private:
    static void BuildProp(eng::Entity& group, eng::Vector3 at, const std::shared_ptr<eng::Material>& material);
};

} // namespace korvun::game
