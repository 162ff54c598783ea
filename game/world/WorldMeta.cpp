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
    f.Add("paths", paths);
}

std::vector<eng::Vector2> WorldMeta::GetPath(std::string_view ident) const
{
    for (const MapPath& path : paths)
        if (path.ident == ident) return path.points;
    return {};
}

void MapPath::Reflect(eng::Fields& f)
{
    f.Add("ident", ident);
    f.Add("points", points);
}

void WaterOutline::Reflect(eng::Fields& f)
{
    f.Add("ident", ident);
    f.Add("polygon", polygon);
    f.Add("hinterland", hinterland);
    f.Add("floodland", floodland);
}

} // namespace korvun::game
