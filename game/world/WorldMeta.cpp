#include "game/world/WorldMeta.h"

#include "game/world/Lattice.h"
#include "game/world/ZoneController.h"

#include "foundation/core/Rand.h"

#include "eng/core/Fields.h"

#include <algorithm>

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

std::vector<eng::Vector2> WorldMeta::GetPath(PathingItems item, korvun::engine::IRand& rand) const
{
    std::vector<const MapPath*> serving;
    for (const MapPath& path : paths)
        if (path.Serves(item)) serving.push_back(&path);
    if (serving.empty()) return {};
    return serving[static_cast<size_t>(rand.RandomInt(0, static_cast<int32_t>(serving.size())))]->points;
}

void MapPath::Reflect(eng::Fields& f)
{
    f.Add("ident", ident);
    f.Add("items", items);
    f.Add("points", points);
}

bool MapPath::Serves(PathingItems item) const
{
    return std::ranges::any_of(items, [item](PathingItems kind) { return kind == item || kind == PathingItems::all; });
}

void WaterOutline::Reflect(eng::Fields& f)
{
    f.Add("ident", ident);
    f.Add("polygon", polygon);
    f.Add("hinterland", hinterland);
    f.Add("floodland", floodland);
}

} // namespace korvun::game
