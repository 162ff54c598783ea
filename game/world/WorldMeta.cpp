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
    f.Add("water", water);
}

void WaterOutline::Reflect(eng::Fields& f)
{
    f.Add("ident", ident);
    f.Add("polygon", polygon);
    f.Add("hinterland", hinterland);
    f.Add("floodland", floodland);
}

} // namespace korvun::game
