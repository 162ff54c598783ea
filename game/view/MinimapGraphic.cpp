#include "game/view/MinimapGraphic.h"

#include "game/view/AbstractMinimapFeature.h"
#include "game/view/InteractiveZones.h"
#include "game/view/MinimapZoneButton.h"
#include "game/view/ShadingProfile.h"

#include "game/world/Road.h"
#include "game/world/WorldController.h"
#include "game/world/WorldMeta.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

#include "foundation/core/Colors.h"
#include "foundation/core/Log.h"
#include "foundation/data/Locale.h"
#include "foundation/geometry/MeshTool2d.h"
#include "foundation/geometry/PolygonClipper.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/input/Input.h"
#include "eng/render/Mesh.h"
#include "eng/text/Utf8.h"
#include "eng/ui/Label.h"
#include "eng/ui/UiRect.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>

namespace korvun::game {

namespace {

eng::Rect BoundsOf(const std::vector<ZoneController*>& zones)
{
    float x0 = std::numeric_limits<float>::max();
    float y0 = x0;
    float x1 = -x0;
    float y1 = -x0;
    for (const ZoneController* zone : zones)
        for (const eng::Vector2& c : zone->polygon.coordinates) {
            const eng::Vector2 p = zone->polygon.position + c;
            x0 = std::min(x0, p.x);
            y0 = std::min(y0, p.y);
            x1 = std::max(x1, p.x);
            y1 = std::max(y1, p.y);
        }
    if (x0 > x1) return {};
    return { x0, y0, x1 - x0, y1 - y0 };
}

eng::Color Times(eng::Color a, eng::Color b)
{
    return { a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a };
}

/// Merged loops under this many square map units and with few points are slivers of the merge.
constexpr float kSliverArea = 4.0f;

/// Appends one mesh's vertices and triangles to another.
void Append(korvun::engine::MutableMesh& into, const korvun::engine::MutableMesh& part)
{
    const auto base = static_cast<int32_t>(into.vertices.size());
    into.vertices.insert(into.vertices.end(), part.vertices.begin(), part.vertices.end());
    for (const int32_t index : part.triangles)
        into.triangles.push_back(base + index);
}

/// A flat band of the given width along a line of points, one quad per stretch.
void AppendLine(korvun::engine::MutableMesh& into, const std::vector<eng::Vector2>& line, float width)
{
    for (size_t i = 0; i + 1 < line.size(); ++i) {
        const eng::Vector2 a = line[i];
        const eng::Vector2 b = line[i + 1];
        const eng::Vector2 d = b - a;
        const float length = std::sqrt(d.x * d.x + d.y * d.y);
        if (length <= 0.0f) continue;
        const eng::Vector2 side { -d.y / length * width * 0.5f, d.x / length * width * 0.5f };
        const auto base = static_cast<int32_t>(into.vertices.size());
        for (const eng::Vector2 corner : { a + side, a - side, b - side, b + side })
            into.vertices.push_back({ corner.x, corner.y, 0.0f });
        for (const int32_t index : { 0, 1, 2, 0, 2, 3 })
            into.triangles.push_back(base + index);
    }
}

} // namespace

void MinimapGraphic::OnCreated()
{
    Features();
    if (eng::Entity* box = hoverBox.Get()) box->SetActive(false);
}

const std::vector<AbstractMinimapFeature*>& MinimapGraphic::Features()
{
    if (!m_found_features) {
        m_found_features = true;
        m_features = GetEntity().GetAllInChildren<AbstractMinimapFeature>(true);
        const bool buttons
            = std::any_of(m_features.begin(), m_features.end(), [](const AbstractMinimapFeature* feature) {
                  return dynamic_cast<const InteractiveZones*>(feature) != nullptr;
              });
        // Without zone buttons the minimap would take no pointer: it makes them when its scene has none.
        if (!buttons)
            m_features.push_back(
                &eng::CreateEntity("InteractiveZones", &GetEntity().GetTransform()).Add<InteractiveZones>());
        for (AbstractMinimapFeature* feature : m_features)
            if (auto* found = dynamic_cast<InteractiveZones*>(feature); found != nullptr && !m_interactive)
                m_interactive = eng::Handle<InteractiveZones>(*found);
        // The features belong to this minimap; it hands itself over once, whoever asks first.
        for (AbstractMinimapFeature* feature : m_features)
            feature->Build(*this);
    }
    return m_features;
}

void MinimapGraphic::GenerateMesh(const std::vector<ZoneController*>& zones)
{
    if (m_generated) return;
    m_generated = true;
    m_zones = zones;
    m_map_bounds = BoundsOf(zones);
    m_entries.clear();
    for (ZoneController* zone : zones)
        m_entries.push_back(Entry { zone, {}, {}, eng::Color::White() });
    Layout();
    for (AbstractMinimapFeature* feature : Features())
        feature->Init(m_zones);
    SetShadingProfile(ShadingProfile::populationSupport());
    for (AbstractMinimapFeature* feature : Features()) {
        feature->Generate();
        feature->PostGenerate();
    }
}

eng::Vector2 MinimapGraphic::ScalePosition(eng::Vector2 position, eng::Vector2 offset) const
{
    const eng::UiRect* area = Rect();
    if (area == nullptr || m_map_bounds.width <= 0.0f || m_map_bounds.height <= 0.0f) return offset;
    const eng::Rect box = area->GetRect();
    const float room_w = std::max(box.width - 2.0f * padding, 1.0f);
    const float room_h = std::max(box.height - 2.0f * padding, 1.0f);
    // The whole map fits the rectangle, centred, without stretching either way.
    const float scale = std::min(room_w / m_map_bounds.width, room_h / m_map_bounds.height);
    const eng::Vector2 centre = box.Center();
    const eng::Vector2 mid = m_map_bounds.Center();
    return { centre.x + (position.x - mid.x) * scale + offset.x, centre.y + (position.y - mid.y) * scale + offset.y };
}

eng::Rect MinimapGraphic::ShownMapRect() const
{
    const eng::UiRect* area = Rect();
    if (area == nullptr || m_map_bounds.width <= 0.0f || m_map_bounds.height <= 0.0f) return {};
    const eng::Rect box = area->GetRect();
    const eng::Vector2 low = ScalePosition(m_map_bounds.Center(), {}) - box.Center();
    const eng::Vector2 one = ScalePosition(m_map_bounds.Center() + eng::Vector2 { 1.0f, 1.0f }, {}) - box.Center();
    // ScalePosition's own scale, in pixels a map unit.
    const float scale = one.x - low.x;
    if (scale <= 0.0f) return {};
    const eng::Vector2 mid = m_map_bounds.Center();
    return { mid.x - box.width / 2.0f / scale, mid.y - box.height / 2.0f / scale, box.width / scale,
        box.height / scale };
}

eng::Vector2 MinimapGraphic::FromMiddle(eng::Vector2 position) const
{
    const eng::UiRect* area = Rect();
    const eng::Vector2 middle = area != nullptr ? area->GetRect().Center() : eng::Vector2 {};
    return ScalePosition(position, { -middle.x, -middle.y });
}

void MinimapGraphic::Layout()
{
    if (const eng::UiRect* area = Rect()) m_laid_out_for = area->GetRect();
    for (Entry& entry : m_entries) {
        std::vector<eng::Vector2> loop;
        loop.reserve(entry.zone->polygon.coordinates.size());
        for (const eng::Vector2& c : entry.zone->polygon.coordinates)
            loop.push_back(ScalePosition(entry.zone->polygon.position + c, {}));
        korvun::engine::MeshTool2d tool(loop);
        tool.FixLoopDirection();
        entry.fill = tool.GenerateMesh();
        entry.outline = tool.GenerateOutline(outlineWidth, korvun::engine::MeshTool2d::Outline::Inside, false,
            korvun::engine::MeshTool2d::OverlapStrategy::None, 0);
    }
    m_backdrop = {};
    float x0 = std::numeric_limits<float>::max();
    float y0 = x0;
    float x1 = -x0;
    float y1 = -x0;
    for (const Entry& entry : m_entries)
        for (const eng::Vector3& v : entry.fill.vertices) {
            x0 = std::min(x0, v.x);
            y0 = std::min(y0, v.y);
            x1 = std::max(x1, v.x);
            y1 = std::max(y1, v.y);
        }
    if (x0 <= x1) {
        x0 -= backdropPadding;
        y0 -= backdropPadding;
        x1 += backdropPadding;
        y1 += backdropPadding;
        m_backdrop.vertices = { { x0, y0, 0 }, { x1, y1, 0 }, { x0, y1, 0 }, { x1, y0, 0 } };
        m_backdrop.triangles = { 0, 1, 2, 0, 3, 1 };
    }
    LayOutWaterAndRoads();
    LayOutRegionBorder();
    SetVerticesDirty();
}

void MinimapGraphic::LayOutWaterAndRoads()
{
    m_water = {};
    m_roads = {};
    m_water_drawn.clear();
    const WorldController* world = m_zones.empty() ? nullptr : m_zones.front()->world;
    if (world != nullptr && world->meta != nullptr)
        for (const WaterOutline& body : world->meta->water) {
            // Flood plains and the hinterland's water lie outside the region the minimap shows.
            if (body.floodland || body.hinterland || body.polygon.coordinates.size() < 3) continue;
            if (std::ranges::find(m_water_drawn, body.ident) != m_water_drawn.end()) {
                korvun::engine::Log::Debug("skipping water: {0}", body.ident);
                continue;
            }
            m_water_drawn.push_back(body.ident);
            std::vector<eng::Vector2> shore;
            for (const eng::Vector2& c : body.polygon.coordinates)
                shore.push_back(ScalePosition(body.polygon.position + c, {}));
            korvun::engine::MeshTool2d tool(shore);
            tool.FixLoopDirection();
            Append(m_water, tool.GenerateMesh());
        }
    for (const ZoneController* zone : m_zones)
        for (const Road* road : zone->roads) {
            if (road == nullptr) continue;
            std::vector<eng::Vector2> line;
            for (const eng::Vector2& point : road->GetCurvedPoints())
                line.push_back(ScalePosition(point, {}));
            AppendLine(m_roads, line, roadWidth);
        }
}

void MinimapGraphic::LayOutRegionBorder()
{
    m_region_border = {};
    std::vector<korvun::engine::PolygonClipper::Path> outlines;
    for (const ZoneController* zone : m_zones) {
        korvun::engine::PolygonClipper::Path& path = outlines.emplace_back();
        for (const eng::Vector2& c : zone->polygon.coordinates) {
            const eng::Vector2 p = zone->polygon.position + c;
            // Whole map units, so neighbours' shared corners meet.
            path.push_back({ std::round(p.x), std::round(p.y) });
        }
    }
    if (outlines.empty()) return;
    const std::optional<std::vector<korvun::engine::PolygonClipper::Path>> merged
        = korvun::engine::PolygonClipper::UnionEvenOdd(outlines);
    if (!merged) {
        korvun::engine::Log::Error("The clipping algorithm returned false. Unsure what that means. There are {0} "
                                   "(ignored) solutions and {1} water/zones bits",
            -1, static_cast<int>(outlines.size()));
        return;
    }
    for (const korvun::engine::PolygonClipper::Path& loop : *merged) {
        // A few points around real land (a rectangular region) are its border, not a sliver of the merge.
        if (korvun::engine::PolygonClipper::IsSliver(loop, 6, kSliverArea)) {
            korvun::engine::Log::Verbose("Dropped dodgy polygon with only {0} vertices. Likely there's no visual "
                                         "impact - it's just a side effect from merging polygons.",
                static_cast<int>(loop.size()));
            continue;
        }
        std::vector<eng::Vector2> scaled;
        for (const eng::Vector2& point : loop)
            scaled.push_back(ScalePosition(point, {}));
        korvun::engine::MeshTool2d tool(scaled);
        Append(m_region_border,
            tool.GenerateOutline(regionBorderWidth, korvun::engine::MeshTool2d::Outline::Inside, false,
                korvun::engine::MeshTool2d::OverlapStrategy::Centroid, 15));
    }
}

void MinimapGraphic::SetShadingProfile(const ShadingProfile& shading)
{
    m_profile = &shading;
    Recolour();
}

void MinimapGraphic::Recolour()
{
    if (m_profile == nullptr) return;
    const std::vector<eng::Color> colours = m_profile->Shading(m_zones);
    for (size_t i = 0; i < m_entries.size() && i < colours.size(); ++i)
        m_entries[i].colour = colours[i];
    SetVerticesDirty();
}

void MinimapGraphic::ReloadGui()
{
    Recolour();
    for (AbstractMinimapFeature* feature : m_features)
        feature->ReloadFeature();
}

bool MinimapGraphic::NeedsRebuild() const
{
    const eng::UiRect* area = Rect();
    return area != nullptr && m_generated && !(area->GetRect() == m_laid_out_for);
}

void MinimapGraphic::BuildMesh(eng::Mesh& mesh)
{
    mesh.Clear();
    if (const eng::UiRect* area = Rect(); area != nullptr && m_generated && !(area->GetRect() == m_laid_out_for)) {
        // The rectangle changed size: the map is fitted to it afresh, and the features follow.
        Layout();
        for (AbstractMinimapFeature* feature : m_features)
            feature->UpdateFeature();
    }
    const eng::Color tint = VertexColor();
    const eng::Color fillTint = overPicture ? eng::Color { tint.r, tint.g, tint.b, tint.a * pictureFillAlpha } : tint;
    if (!overPicture) m_backdrop.PopulateVertexHelper(mesh, Rect(), Times(backdropColour, tint));
    for (const Entry& entry : m_entries)
        entry.fill.PopulateVertexHelper(mesh, Rect(), Times(entry.colour, fillTint));
    m_water.PopulateVertexHelper(mesh, Rect(), Times(waterColour, tint));
    m_roads.PopulateVertexHelper(mesh, Rect(), Times(roadColour, tint));
    const InteractiveZones* buttons = m_interactive.Get();
    const ZoneController* hovered = buttons != nullptr ? buttons->Hovered() : nullptr;
    for (const Entry& entry : m_entries)
        if (entry.zone != hovered) entry.outline.PopulateVertexHelper(mesh, Rect(), Times(outlineColour, tint));
    m_region_border.PopulateVertexHelper(mesh, Rect(), Times(regionBorderColour, tint));
    for (const Entry& entry : m_entries)
        if (entry.zone == hovered) entry.outline.PopulateVertexHelper(mesh, Rect(), Times(hoverOutlineColour, tint));
}

ZoneController* MinimapGraphic::ZoneAt(eng::Vector2 screen) const
{
    const InteractiveZones* buttons = m_interactive.Get();
    const MinimapZoneButton* button = buttons != nullptr ? buttons->ButtonAt(screen) : nullptr;
    if (button == nullptr) return nullptr;
    for (ZoneController* zone : m_zones)
        if (zone != nullptr && zone->index == button->index) return zone;
    return nullptr;
}

bool MinimapGraphic::HitTest(eng::Vector2 screen_point) const
{
    return ZoneAt(screen_point) != nullptr;
}

void MinimapGraphic::OnPointerClick(eng::PointerEvent& event)
{
    if (InteractiveZones* buttons = m_interactive.Get()) buttons->ClickAt(event.position);
}

void MinimapGraphic::OnPointerEnter(eng::PointerEvent& event)
{
    m_pointer_inside = true;
    HoverAt(event.position);
}

void MinimapGraphic::OnPointerExit(eng::PointerEvent&)
{
    m_pointer_inside = false;
    if (InteractiveZones* buttons = m_interactive.Get()) buttons->HoverNone();
}

void MinimapGraphic::OnFrame()
{
    if (!m_pointer_inside) return;
    const eng::ScreenPoint at = eng::Engine::Current().GetInput().MousePosition();
    HoverAt({ at.x, at.y });
}

void MinimapGraphic::HoverAt(eng::Vector2 screen)
{
    Features();
    if (InteractiveZones* buttons = m_interactive.Get()) buttons->HoverAt(screen);
}

InteractiveZones* MinimapGraphic::Buttons() const
{
    return m_interactive.Get();
}

const std::string& MinimapGraphic::HoverText() const
{
    static const std::string kNone;
    const InteractiveZones* buttons = m_interactive.Get();
    return buttons != nullptr ? buttons->HoverText() : kNone;
}

void MinimapGraphic::Reflect(eng::Fields& f)
{
    Graphic::Reflect(f);
    f.Add("outlineColour", outlineColour);
    f.Add("hoverOutlineColour", hoverOutlineColour);
    f.Add("outlineWidth", outlineWidth);
    f.Add("padding", padding);
    f.Add("pictureFillAlpha", pictureFillAlpha);
    f.Add("backdropColour", backdropColour);
    f.Add("backdropPadding", backdropPadding);
    f.Add("waterColour", waterColour);
    f.Add("roadColour", roadColour);
    f.Add("roadWidth", roadWidth);
    f.Add("regionBorderColour", regionBorderColour);
    f.Add("regionBorderWidth", regionBorderWidth);
    f.Add("hoverBox", hoverBox);
    f.Add("hoverLabel", hoverLabel);
}

} // namespace korvun::game
