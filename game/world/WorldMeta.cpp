/*
 * Puts the scene's zone list into a fixed order, works out what the camera may show, and lists the
 * scene's fields for reflection. On creation the zones are checked and, if need be, sorted by
 * name, and the lattice is switched on. Code that depends on zone positions must therefore read
 * the list after OnCreated.
 */
#include "game/world/WorldMeta.h"

#include "game/world/Lattice.h"
#include "game/world/Paths.h"
#include "game/world/ZoneController.h"

#include "foundation/core/Log.h"

#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/core/Scene.h"
#include "eng/render/MeshFilter.h"

#include <algorithm>
#include <cctype>

namespace korvun::game {

eng::Rect WorldMeta::CameraBounds(const std::vector<ZoneController*>& shown, float margin) const
{
    // Both sides must be positive; a box with only one of them set is ignored.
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
    // The margin is a factor: zones from x 100 to 300 with 1.2 give a width of 240 starting at 80.
    // With no zones the result is an empty box at the origin.
    const float w = (right - left) * margin, h = (top - bottom) * margin;
    return { (left + right - w) / 2, (bottom + top - h) / 2, w, h };
}

int WorldMeta::AreZonesSorted(const ZoneController& a, const ZoneController& b)
{
    const std::string& left = a.GetEntity().name;
    const std::string& right = b.GetEntity().name;
    const size_t common = std::min(left.size(), right.size());
    for (size_t i = 0; i < common; ++i) {
        // The cast matters because toupper is undefined for negative char values.
        const int l = std::toupper(static_cast<unsigned char>(left[i]));
        const int r = std::toupper(static_cast<unsigned char>(right[i]));
        if (l != r) return l - r;
    }
    if (left.size() == right.size()) return 0;
    // A name that begins the other comes first. Digits compare as characters, so "Zone 10" stands
    // before "Zone 2".
    return left.size() < right.size() ? -1 : 1;
}

bool WorldMeta::CheckZoneOrder()
{
    if (zones.size() < 2) return true;
    using korvun::engine::Log;
    const std::string scene = GetEntity().GetScene().Name();
    auto name_of
        = [](const eng::Handle<ZoneController>& zone) { return zone ? zone->GetEntity().name : std::string("null"); };
    bool sorted = true;
    for (size_t i = 0; i + 1 < zones.size(); ++i) {
        const ZoneController* first = zones[i].Get();
        const ZoneController* second = zones[i + 1].Get();
        // Only strictly rising names pass, so equal names or a missing zone also count as out of
        // order.
        if (first != nullptr && second != nullptr && AreZonesSorted(*first, *second) < 0) continue;
        Log::Error("Zones '{0}' and '{1}' in scene '{2}' are not hooked-up by alphabet ordering. This will desync "
                   "Weekly Challenge mode. There's a button on WorldMeta which will fix it.",
            name_of(zones[i]), name_of(zones[i + 1]), scene);
        sorted = false;
    }
    if (sorted) return true;
    Log::Error("Automaticaly sorting zones because they are not sorted. There's a button on WorldMeta which will fix "
               "it in the scene.");
    // A missing zone sorts last, so the zones there are keep their order among themselves.
    std::stable_sort(
        zones.begin(), zones.end(), [](const eng::Handle<ZoneController>& a, const eng::Handle<ZoneController>& b) {
            // Two missing zones compare as equal, which keeps the strict ordering that stable_sort
            // requires.
            if (!a || !b) return static_cast<bool>(a) && !b;
            return AreZonesSorted(*a, *b) < 0;
        });
    return false;
}

void WorldMeta::OnCreated()
{
    // The result can be ignored, as the list has already been sorted when it is false.
    CheckZoneOrder();
    if (Lattice* grid = lattice.Get(); grid != nullptr && !grid->GetEntity().ActiveSelf())
        grid->GetEntity().SetActive(true);
}

void WorldMeta::Reflect(eng::Fields& f)
{
    f.Add("root", root);
    f.Add("floorType", floorType);
    f.Add("zones", zones);
    f.Add("lattice", lattice);
    f.Add("mapdata", mapdata);
    f.Add("worldsize", worldsize);
    f.Add("bgm", bgm);
    f.Add("water", water);
    f.Add("paths", paths);
    f.Add("cameraBounds", cameraBounds);
    f.Add("terrainMesh", terrainMesh);
    f.Add("waterMesh", waterMesh);
}

void WaterOutline::Reflect(eng::Fields& f)
{
    // TurnClockKind is built from this value, so changing it also changes the outline's place on
    // the turn clock.
    f.Add("ident", ident);
    f.Add("polygon", polygon);
    f.Add("hinterland", hinterland);
    f.Add("floodland", floodland);
    f.Add("neighbours", neighbours);
    f.Add("group", group);
}

} // namespace korvun::game
