#include "game/world/WorldMeta.h"

#include "game/world/Lattice.h"
#include "game/world/ZoneController.h"

#include "eng/core/Fields.h"

namespace korvun::game {

void WorldMeta::Reflect(eng::Fields& f)
{
    f.Add("zones", zones);
    f.Add("lattice", lattice);
    f.Add("mapdata", mapdata);
    f.Add("worldsize", worldsize);
    f.Add("bgm", bgm);
}

} // namespace korvun::game
