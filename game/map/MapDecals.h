#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Script.h"

namespace korvun::game {

class WorldController;

/// The pictures laid on a desktop map's ground (scorch marks, tyre tracks, field patches, shell craters), each a
/// decal below this object. As it is created they are combined into one mesh per atlas, so the whole map's
/// ground pictures cost one draw per atlas; the decals' own objects are switched off.
class MapDecals final : public eng::Script {
    ENG_SCRIPT(MapDecals, 0)

public:
    void Reflect(eng::Fields&) override { }

protected:
    void OnCreated() override;
};

/// Gives the level's "Map Decals" object, which holds the decals alone, its combination, once, with the rest of the
/// map's looks; answers none when the level places no ground pictures (the phone maps).
MapDecals* AddGroundDecals(WorldController& world);

} // namespace korvun::game
