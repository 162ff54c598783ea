#include "game/world/WorldMeta.h"

#include "game/world/Lattice.h"
#include "game/world/ZoneController.h"

#include "foundation/core/Rand.h"

#include "eng/core/Fields.h"

#include <algorithm>

namespace korvun::game {

eng::Rect WorldMeta::CameraBounds(const std::vector<ZoneController*>& shown, float margin) const
{
    if (cameraBounds.width > 0.0f && cameraBounds.height > 0.0f) return cameraBounds;
    float left = 0, right = 0, bottom = 0, top = 0;
    bool first = true;
    for (const ZoneController* zone : shown) {
        if (zone == nullptr) continue;
        const eng::Rect box = zone->polygon.absBounds();
        left = first ? box.x : std::min(left, box.x);
        bottom = first ? box.y : std::min(bottom, box.y);
        right = first ? box.x + box.width : std::max(right, box.x + box.width);
        top = first ? box.y + box.height : std::max(top, box.y + box.height);
        first = false;
    }
    const float w = (right - left) * margin, h = (top - bottom) * margin;
    return { (left + right - w) / 2, (bottom + top - h) / 2, w, h };
}

void WorldMeta::Reflect(eng::Fields& f)
{
    f.Add("zones", zones);
    f.Add("lattice", lattice);
    f.Add("mapdata", mapdata);
    f.Add("worldsize", worldsize);
    f.Add("bgm", bgm);
    f.Add("water", water);
    f.Add("paths", paths);
    f.Add("cameraBounds", cameraBounds);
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
    f.Add("neighbours", neighbours);
    f.Add("group", group);
}

} // namespace korvun::game
