#pragma once

#include "game/world/PathController.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Fields.h"
#include "eng/core/Handle.h"
#include "eng/core/Math.h"
#include "eng/core/Script.h"

#include <vector>

namespace korvun::engine {
class IRand;
} // namespace korvun::engine

namespace korvun::game {

/// The map's list of ambient paths: every path object below it, which hands a mover a random path of its kind.
class Paths : public eng::Script {
    ENG_SCRIPT(Paths, 0)

public:
    void Reflect(eng::Fields& f) override;

    /// Takes every path object below this one, hidden ones too, in the scene's order.
    void Collect();
    /// The smoothed points of a path that serves the kind of mover (or every kind), chosen at random with the
    /// caller's generator among those that do; none when no path serves it.
    std::vector<eng::Vector2> GetPath(PathingItems item, korvun::engine::IRand& rand) const;

    std::vector<eng::Handle<PathController>> paths;

protected:
    /// The paths are collected as the scene starts, before any mover asks for one.
    void OnCreated() override;
};

} // namespace korvun::game
