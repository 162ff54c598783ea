/*
 * Fills the minimap's layers: zone fills, their background, borders, merged borders, roads, water
 * and a backdrop. Each feature empties its layer in Init; those that work zone by zone add bundles
 * in Generate, while the merged borders and the backdrop add a single bundle in PostGenerate.
 * Positions reach the layers in the minimap's space, through bundles already scaled or through the
 * owner's ScalePosition. Bodies of water are taken once, by ident, first for the zones they
 * neighbour and then for those that neighbour none.
 */
#include "game/view/MinimapLayerFeatures.h"

#include "game/view/ShadingProfile.h"

#include "game/world/Road.h"
#include "game/world/WorldController.h"
#include "game/world/WorldMeta.h"
#include "game/world/ZoneController.h"

#include "foundation/core/Log.h"
#include "foundation/geometry/PolygonClipper.h"

#include "eng/core/Fields.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace korvun::ui {

namespace {

using game::MinimapBundle;
using game::ZoneController;
using game::ZoneFeatureBundle;
using korvun::engine::MeshTool2d;
using korvun::engine::MutableMesh;

/// Merged loops under this many square map units and with few points are slivers of the merge.
constexpr float kSliverArea = 4.0f;

void Append(MutableMesh& into, const MutableMesh& part)
{
    // Indices in part count from its own first vertex, so they are shifted by the vertices already
    // there; base has to be read before the insert.
    const auto base = static_cast<int32_t>(into.vertices.size());
    into.vertices.insert(into.vertices.end(), part.vertices.begin(), part.vertices.end());
    for (const int32_t index : part.triangles)
        into.triangles.push_back(base + index);
}

/// A flat band of the given width along a line of points, one quad per stretch.
void AppendLine(MutableMesh& into, const std::vector<eng::Vector2>& line, float width)
{
    for (size_t i = 0; i + 1 < line.size(); ++i) {
        const eng::Vector2 a = line[i];
        const eng::Vector2 b = line[i + 1];
        const eng::Vector2 d = b - a;
        const float length = std::sqrt(d.x * d.x + d.y * d.y);
        // Two equal points have no direction, and dividing by their length of zero would spoil the
        // corners.
        if (length <= 0.0f) continue;
        // The stretch turned a quarter and cut to half the width. From (0, 0) to (10, 0) with
        // width 2 it is (0, 1), giving the corners (0, 1), (0, -1), (10, -1) and (10, 1).
        const eng::Vector2 side { -d.y / length * width * 0.5f, d.x / length * width * 0.5f };
        const auto base = static_cast<int32_t>(into.vertices.size());
        for (const eng::Vector2 corner : { a + side, a - side, b - side, b + side })
            into.vertices.push_back({ corner.x, corner.y, 0.0f });
        for (const int32_t index : { 0, 1, 2, 0, 2, 3 })
            into.triangles.push_back(base + index);
    }
}

/// The region's lakes and rivers the minimap shows: neither flood plains nor the hinterland's water.
const std::vector<game::WaterOutline>* WaterOf(const std::vector<ZoneController*>& zones)
{
    // The water comes from the first zone's world; with no zones, world or meta the answer is
    // null, and the callers then add no water.
    const game::WorldController* world = zones.empty() || zones.front() == nullptr ? nullptr : zones.front()->world;
    return world != nullptr && world->meta != nullptr ? &world->meta->water : nullptr;
}

bool Shown(const game::WaterOutline& body)
{
    return !body.floodland && !body.hinterland && body.polygon.coordinates.size() >= 3;
}

bool Neighbours(const game::WaterOutline& body, const ZoneController* zone)
{
    return std::ranges::any_of(
        body.neighbours, [zone](const eng::Handle<ZoneController>& held) { return held.Get() == zone; });
}

/// A body the zones' order reaches: one neighbouring a zone of the minimap.
bool BordersAny(const game::WaterOutline& body, const std::vector<ZoneController*>& zones)
{
    return std::ranges::any_of(zones, [&body](const ZoneController* zone) { return Neighbours(body, zone); });
}

} // namespace

void Zones::Build(game::MinimapGraphic& owner)
{
    MinimapLayerFeature::Build(owner);
    // The lambda keeps a handle, not a reference, so a minimap that has gone gives no profile.
    const eng::Handle<game::MinimapGraphic> held = owner;
    getShading = [held]() -> const game::ShadingProfile* {
        const game::MinimapGraphic* map = held.Get();
        return map != nullptr ? map->Profile() : nullptr;
    };
}

void Zones::Init(const std::vector<ZoneController*>& zones)
{
    Layer().Clear();
    Layer().Init(zones.size());
}

void Zones::Generate(const ZoneFeatureBundle& bundle)
{
    Layer().Add({ bundle.zone, bundle.vertices, bundle.mesh.triangles });
}

void Zones::Draw()
{
    // Asked again at each draw, so a profile set by SetShadingProfile reaches the layer without a
    // new build.
    if (getShading) Layer().shadingProfile = getShading();
    MinimapLayerFeature::Draw();
}

void ZonesBackground::Init(const std::vector<ZoneController*>& zones)
{
    Layer().Clear();
    Layer().Init(zones.size());
}

void ZonesBackground::Generate(const ZoneFeatureBundle& bundle)
{
    // The same shared vertices as in Zones::Generate. A layer with a profile writes its colours
    // into them just before reading them, so the two layers can show different colours.
    Layer().Add({ bundle.zone, bundle.vertices, bundle.mesh.triangles });
}

void BorderSettings::TakeMinimapBorder(const game::MinimapGraphic& owner)
{
    // Zero or less means no thickness of its own. Once taken from the minimap, the value stays
    // through later Build calls.
    if (borderThickness <= 0.0f) borderThickness = owner.borderThickness;
}

void BorderSettings::ReflectBorder(eng::Fields& f)
{
    f.Add("colour", colour);
    f.Add("borderThickness", borderThickness);
    f.Add("borderOutline", borderOutline);
}

void Borders::Build(game::MinimapGraphic& owner)
{
    MinimapLayerFeature::Build(owner);
    TakeMinimapBorder(owner);
    borderOutline = owner.borderOutline;
}

void Borders::Init(const std::vector<ZoneController*>& zones)
{
    Layer().Clear();
    Layer().Init(zones.size());
}

void Borders::Generate(const ZoneFeatureBundle& bundle)
{
    // The outline is already in the minimap's space, so the thickness is in pixels whatever the
    // map's scale.
    MeshTool2d tool(bundle.outline);
    Layer().Add(MinimapBundle::FromMesh(
        tool.GenerateOutline(borderThickness, borderOutline, false, MeshTool2d::OverlapStrategy::None, 0), bundle.zone,
        colour));
}

void Borders::Reflect(eng::Fields& f)
{
    MinimapLayerFeature::Reflect(f);
    ReflectBorder(f);
}

void ExtraBorders::Build(game::MinimapGraphic& owner)
{
    MinimapLayerFeature::Build(owner);
    TakeMinimapBorder(owner);
}

void ExtraBorders::Init(const std::vector<ZoneController*>&)
{
    plys.clear();
    Layer().Clear();
    Layer().Init(1);
}

void ExtraBorders::Generate(const ZoneFeatureBundle& bundle)
{
    // Polygons are gathered in map units and merged only in PostGenerate, when all the zones are
    // in.
    if (bundle.zone != nullptr) plys.push_back(bundle.zone->polygon);
}

void ExtraBorders::PostGenerate()
{
    CreateExtraBorderMesh(plys, Layer());
}

void ExtraBorders::CreateExtraBorderMesh(
    const std::vector<korvun::engine::SvgPolygon>& outlines, game::MinimapLayer& into)
{
    MutableMesh combined;
    const game::MinimapGraphic* owner = minimap.Get();
    std::vector<korvun::engine::PolygonClipper::Path> paths;
    for (const korvun::engine::SvgPolygon& outline : outlines) {
        korvun::engine::PolygonClipper::Path& path = paths.emplace_back();
        for (const eng::Vector2& c : outline.coordinates) {
            const eng::Vector2 p = outline.position + c;
            // Whole map units, so neighbours' shared corners meet.
            path.push_back({ std::round(p.x), std::round(p.y) });
        }
    }
    // The merge and the sliver test run in map units and the loops left are scaled afterwards, so
    // the size of the minimap does not change which ones are kept. Without paths or an owner,
    // combined stays empty.
    if (!paths.empty() && owner != nullptr) {
        const std::optional<std::vector<korvun::engine::PolygonClipper::Path>> merged
            = korvun::engine::PolygonClipper::UnionEvenOdd(paths);
        if (!merged)
            korvun::engine::Log::Error("The clipping algorithm returned false. Unsure what that means. There are {0} "
                                       "(ignored) solutions and {1} water/zones bits",
                -1, static_cast<int>(paths.size()));
        else
            for (const korvun::engine::PolygonClipper::Path& loop : *merged) {
                // A few points round real land (a rectangular region) are its border, not a sliver of the merge.
                if (korvun::engine::PolygonClipper::IsSliver(loop, 6, kSliverArea)) {
                    korvun::engine::Log::Verbose("Dropped dodgy polygon with only {0} vertices. Likely there's no "
                                                 "visual impact - it's just a side effect from merging polygons.",
                        static_cast<int>(loop.size()));
                    continue;
                }
                std::vector<eng::Vector2> scaled;
                scaled.reserve(loop.size());
                for (const eng::Vector2& point : loop)
                    scaled.push_back(owner->ScalePosition(point, {}));
                MeshTool2d tool(scaled);
                Append(combined,
                    tool.GenerateOutline(borderThickness, MeshTool2d::Outline::Inside, false,
                        MeshTool2d::OverlapStrategy::Centroid, 15));
            }
    }
    // One bundle however the merge went: an empty one when nothing was kept.
    into.Add(MinimapBundle::FromMesh(combined, nullptr, colour));
}

void ExtraBorders::Reflect(eng::Fields& f)
{
    MinimapLayerFeature::Reflect(f);
    ReflectBorder(f);
}

void ExtraWaterBorders::Init(const std::vector<ZoneController*>& zones)
{
    ExtraBorders::Init(zones);
    // Cleared along with plys, or a refit would find every body already taken and draw no shores.
    m_taken.clear();
}

void ExtraWaterBorders::Collect(const ZoneController* zone)
{
    const game::MinimapGraphic* owner = minimap.Get();
    const std::vector<game::WaterOutline>* water = owner != nullptr ? WaterOf(owner->ShownZones()) : nullptr;
    if (water == nullptr) return;
    for (const game::WaterOutline& body : *water) {
        // A lake between two zones is met twice but taken once; under the even-odd merge a second
        // copy of the same outline would cancel the first.
        if (!Shown(body) || std::ranges::find(m_taken, body.ident) != m_taken.end()) continue;
        // With a zone, its neighbouring bodies pass; with null, those that neighbour no shown
        // zone, which the passes by zone could not reach.
        if (zone != nullptr ? !Neighbours(body, zone) : BordersAny(body, owner->ShownZones())) continue;
        m_taken.push_back(body.ident);
        plys.push_back(body.polygon);
    }
}

void ExtraWaterBorders::Generate(const ZoneFeatureBundle& bundle)
{
    Collect(bundle.zone);
}

void ExtraWaterBorders::PostGenerate()
{
    // The bodies no zone of the region lists still have their shore.
    Collect(nullptr);
    ExtraBorders::PostGenerate();
}

void Hinterlands::Init(const std::vector<ZoneController*>&)
{
    Layer().Clear();
    Layer().Init(1);
}

void Hinterlands::PostGenerate()
{
    game::MinimapGraphic* owner = minimap.Get();
    // The extent is inside out when ZoneBundles met no vertices. The bundle then gets an empty
    // list rather than a null one, which MinimapLayer::BuildMesh would report.
    if (owner == nullptr || owner->minX > owner->maxX) {
        Layer().Add({ nullptr, std::make_shared<std::vector<game::MinimapVertex>>(), {} });
        return;
    }
    // The widened extent is written back to the minimap: 10 to 110 with padding 5 becomes 5 to
    // 115. ZoneBundles resets it before each refit.
    owner->minX -= padding;
    owner->minY -= padding;
    owner->maxX += padding;
    owner->maxY += padding;
    const float x0 = owner->minX;
    const float y0 = owner->minY;
    const float x1 = owner->maxX;
    const float y1 = owner->maxY;
    auto quad = std::make_shared<std::vector<game::MinimapVertex>>(std::vector<game::MinimapVertex> {
        { { x0, y0, 0 }, colour, { 0, 0 }, {} },
        { { x1, y1, 0 }, colour, { 1, 1 }, {} },
        { { x0, y1, 0 }, colour, { 0, 1 }, {} },
        { { x1, y0, 0 }, colour, { 1, 0 }, {} },
    });
    // Corners 0 and 1 are opposite, and both triangles share that diagonal: 0, 1, 2 covers the
    // side of (x0, y1) and 0, 3, 1 that of (x1, y0), both wound the same way.
    Layer().Add({ nullptr, std::move(quad), { 0, 1, 2, 0, 3, 1 } });
}

void Hinterlands::Reflect(eng::Fields& f)
{
    MinimapLayerFeature::Reflect(f);
    f.Add("padding", padding);
    f.Add("colour", colour);
}

void Roads::Init(const std::vector<ZoneController*>&)
{
    Layer().Clear();
    Layer().Init(1);
}

void Roads::Generate(const ZoneFeatureBundle& bundle)
{
    const game::MinimapGraphic* owner = minimap.Get();
    if (owner == nullptr || bundle.zone == nullptr) return;
    for (const game::Road* road : bundle.zone->roads) {
        if (road == nullptr) continue;
        std::vector<eng::Vector2> line;
        for (const eng::Vector2& point : road->GetCurvedPoints())
            line.push_back(owner->ScalePosition(point, {}));
        MutableMesh band;
        // The line is scaled first and the band made after, so width is in pixels and does not
        // follow the map's scale. Each road is a bundle of its own, so the layer grows past the
        // one slot Init made.
        AppendLine(band, line, width);
        Layer().Add(MinimapBundle::FromMesh(band, bundle.zone, colour));
    }
}

void Roads::Reflect(eng::Fields& f)
{
    MinimapLayerFeature::Reflect(f);
    f.Add("colour", colour);
    f.Add("width", width);
}

void Water::Init(const std::vector<ZoneController*>& zones)
{
    // Kept because Generate gets one zone at a time, while finding the water and BordersAny need
    // the whole list.
    m_zones = zones;
    renderedWater.clear();
    Layer().Clear();
    Layer().Init(1);
}

void Water::DrawBodiesOf(ZoneController* zone)
{
    const game::MinimapGraphic* owner = minimap.Get();
    const std::vector<game::WaterOutline>* water = WaterOf(m_zones);
    if (owner == nullptr || water == nullptr) return;
    for (const game::WaterOutline& body : *water) {
        if (!Shown(body) || (zone != nullptr ? !Neighbours(body, zone) : BordersAny(body, m_zones))) continue;
        if (std::ranges::find(renderedWater, body.ident) != renderedWater.end()) {
            // Listed again, by this zone or by another: drawn once.
            korvun::engine::Log::Brisel("skipping water: {0}", body.ident);
            continue;
        }
        renderedWater.push_back(body.ident);
        std::vector<eng::Vector2> shore;
        shore.reserve(body.polygon.coordinates.size());
        for (const eng::Vector2& c : body.polygon.coordinates)
            shore.push_back(owner->ScalePosition(body.polygon.position + c, {}));
        MeshTool2d tool(shore);
        tool.FixLoopDirection();
        // The bundle carries the first zone that reached the body, so a lake between two zones
        // belongs to the earlier one; in the pass from PostGenerate it has no zone.
        Layer().Add(MinimapBundle::FromMesh(tool.GenerateMesh(), zone, colour));
    }
}

void Water::Generate(const ZoneFeatureBundle& bundle)
{
    DrawBodiesOf(bundle.zone);
}

void Water::PostGenerate()
{
    // The bodies no zone of the region lists are the region's too.
    DrawBodiesOf(nullptr);
}

void Water::Reflect(eng::Fields& f)
{
    MinimapLayerFeature::Reflect(f);
    f.Add("colour", colour);
}

} // namespace korvun::ui
