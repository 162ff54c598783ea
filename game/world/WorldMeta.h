#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"
#include "eng/core/Math.h"
#include "eng/core/Script.h"

#include <string>
#include <vector>

namespace korvun::game {

class Lattice;
class ZoneController;

/// The level scene's description of its map: the zones in the world's zone order, the hex lattice, the zone
/// sheet, the world's size and the music.
class WorldMeta : public eng::Script {
    ENG_SCRIPT(WorldMeta, 0)

public:
    void Reflect(eng::Fields& f) override;

    std::vector<eng::Handle<ZoneController>> zones;
    eng::Handle<Lattice> lattice;
    std::string mapdata; ///< Resource path of the zone sheet ("generated/Khost - zones").
    eng::Vector2 worldsize { 1024.0f, 768.0f };
    std::string bgm;
};

} // namespace korvun::game
