#pragma once

#include "foundation/core/DynBitSet.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Fields.h"
#include "eng/core/Math.h"
#include "eng/core/Script.h"

#include <cstdint>
#include <span>
#include <vector>

namespace korvun::game {

/// The kinds of ambient mover a map path serves; `all` serves every kind.
enum class PathingItems : int32_t { all = 0, birds = 1, hqHelicopter = 2, goats = 3 };
ENG_ENUM(PathingItems, "PathingItems", { "all", 0 }, { "birds", 1 }, { "hqHelicopter", 2 }, { "goats", 3 })

/// One authored polyline of the map that ambient movers follow, with the kinds of mover allowed on it: the
/// control points the map's author placed and the smoothed line made from them, which the movers follow.
class PathController : public eng::Script {
    ENG_SCRIPT(PathController, 0)

public:
    void Reflect(eng::Fields& f) override;

    std::span<const eng::Vector2> coordinates() const { return _coordinates; }
    std::span<const eng::Vector2> path() const { return _path; }
    /// The path serves the kind of mover, or every kind.
    bool Serves(PathingItems item) const;

    std::vector<eng::Vector2> _coordinates;
    std::vector<eng::Vector2> _path;
    korvun::engine::DynBitSet associatedItems;
    /// How finely the authoring tool smoothed the control points: pieces of line per stretch between two.
    float curveQuality = 5.0f;
};

} // namespace korvun::game
