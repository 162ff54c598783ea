// The map's debug views: the world's hidden structure drawn through the debug drawer under named keys, so each
// view can be cleared as a whole.

#include "game/world/WorldDebugRender.h"
#include "game/world/DebugRenderMode.h"
#include "game/world/DebugViewHover.h"
#include "game/world/Hex.h"
#include "game/world/Lattice.h"
#include "game/world/Road.h"
#include "game/world/WorldController.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

#include "foundation/core/Colors.h"
#include "foundation/core/DebugGizmos.h"
#include "foundation/core/Format.h"
#include "foundation/core/Log.h"

#include "eng/core/Entity.h"
#include "eng/core/Scene.h"
#include "eng/core/Transform.h"
#include "eng/render/Mesh.h"
#include "eng/render/MeshFilter.h"
#include "eng/render/MeshRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <memory>
#include <string>

namespace korvun::game {

using korvun::engine::DebugGizmos;
using korvun::engine::Log;

namespace {

constexpr eng::Color kBlack { 0, 0, 0, 1 };
constexpr eng::Color kWhite { 1, 1, 1, 1 };
constexpr eng::Color kRed { 1, 0, 0, 1 };
constexpr eng::Color kMagenta { 1, 0, 1, 1 };
constexpr eng::Color kCrimson { 0.863f, 0.078f, 0.235f, 1 };
constexpr eng::Color kCyan { 0, 1, 1, 1 };
// The depth shared by the lines, cubes and labels drawn here; the hex colour mesh has its vertices
// at z 0 instead.
constexpr float kZ = -1.0f;

eng::Vector3 At(eng::Vector2 p)
{
    return { p.x, p.y, kZ };
}

// Approximates the circle with 24 chords of 15 degrees each. The last one ends at a full turn,
// which is the starting point, so the ring closes without a special case.
void Circle(std::string_view key, eng::Vector2 centre, float radius, eng::Color colour)
{
    constexpr int kSides = 24;
    for (int i = 0; i < kSides; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / kSides;
        const float b = 6.2831853f * static_cast<float>(i + 1) / kSides;
        DebugGizmos::DrawLine(key, centre + eng::Vector2 { std::cos(a), std::sin(a) } * radius,
            centre + eng::Vector2 { std::cos(b), std::sin(b) } * radius, colour, kZ);
    }
}

void Polyline(std::string_view key, const std::vector<eng::Vector2>& points, bool closed, eng::Color colour)
{
    // Written as i + 1 < size because size() - 1 would wrap around for an empty list.
    for (size_t i = 0; i + 1 < points.size(); ++i)
        DebugGizmos::DrawLine(key, points[i], points[i + 1], colour, kZ);
    // Two points need no closing stroke: it would only retrace the line between them.
    if (closed && points.size() > 2) DebugGizmos::DrawLine(key, points.back(), points.front(), colour, kZ);
}

// A value that has no registered name comes out as "?", so a label or log line can still be
// written.
template <class Enum> std::string EnumName(Enum value)
{
    return std::string(EngEnumInfo(eng::EnumTag<Enum> {}).NameOf(static_cast<int64_t>(value)).value_or("?"));
}

std::string ModeName(DebugRenderMode mode)
{
    return EnumName(mode);
}

constexpr std::string_view kHexColoursObject = "Debug hex colours";

/// The corners of a flat-topped hex of the lattice, counter-clockwise from the one on the right.
std::array<eng::Vector2, 6> HexCorners(const Lattice& lattice, const Hex& hex)
{
    const float r = static_cast<float>(lattice.radius);
    std::array<eng::Vector2, 6> corners;
    for (size_t k = 0; k < 6; ++k) {
        // Steps of 60 degrees: k = 0 points right, k = 1 to the upper right, k = 3 left. The
        // stretch is applied per axis after the rotation, so corners follow a lattice that is
        // squeezed in one direction.
        const float angle = 1.0471976f * static_cast<float>(k);
        corners[k] = hex.position()
            + eng::Vector2 { std::cos(angle) * r * lattice.stretch.x, std::sin(angle) * r * lattice.stretch.y };
    }
    return corners;
}

/// In the hex views, the lattice's hex colours as one mesh under the world's object, below the roads and
/// outlines: the colours live in a lookup image for the zone shader, which the map does not draw with yet.
/// Hexes without colour are left out; in the other views the mesh is empty.
void DrawHexColours(WorldController& world, bool show)
{
    if (world.lattice == nullptr) return;
    eng::Transform& parent = world.GetEntity().GetTransform();
    eng::Entity* holder = nullptr;
    // Looks for the object an earlier call created, by its name among the world's children, so
    // repeated view changes reuse one holder.
    for (eng::Transform* child : parent.Children())
        if (child->GetEntity().name == kHexColoursObject) holder = &child->GetEntity();
    std::vector<eng::Vector3> vertices;
    std::vector<eng::Color> colours;
    std::vector<int32_t> triangles;
    const std::vector<uint32_t>& pixels = world.lattice->TextureData();
    world.lattice->ForEachHex([&](Hex& hex) {
        // With show false every hex is skipped and the lists stay empty; the empty mesh assigned
        // at the end then replaces the old colours.
        if (!show || hex.index < 0 || static_cast<size_t>(hex.index) >= pixels.size()) return;
        const uint32_t pixel = pixels[static_cast<size_t>(hex.index)];
        // Zero alpha means no colour, which is also what SetDebugRenderMode writes to reset a hex.
        if ((pixel >> 24) == 0) return;
        // Red sits in the lowest byte and alpha in the highest: 0xBF0000FF reads as red 1, green
        // 0, blue 0, alpha 191/255, about 0.75.
        const auto channel = [pixel](int shift) { return static_cast<float>((pixel >> shift) & 0xFF) / 255.0f; };
        const eng::Color colour { channel(0), channel(8), channel(16), channel(24) };
        // Index of this hex's centre, taken before anything is pushed. Each hex adds seven
        // vertices, the centre and then its six corners, all with the same colour so that the fill
        // is flat.
        const auto first = static_cast<int32_t>(vertices.size());
        vertices.push_back({ hex.position().x, hex.position().y, 0 });
        colours.push_back(colour);
        for (const eng::Vector2 corner : HexCorners(*world.lattice, hex)) {
            vertices.push_back({ corner.x, corner.y, 0 });
            colours.push_back(colour);
        }
        // A fan around the centre, wound clockwise, against the order of the corners. k = 0 gives
        // first, first + 2, first + 1; for k = 5 the remainder wraps back to corner 0 and gives
        // first, first + 1, first + 6.
        for (int32_t k = 0; k < 6; ++k)
            triangles.insert(triangles.end(), { first, first + 1 + (k + 1) % 6, first + 1 + k });
    });
    // Nothing to show and nothing to empty, so no object is created just for a view without
    // colours.
    if (holder == nullptr && vertices.empty()) return;
    if (holder == nullptr) {
        holder = &world.GetEntity().GetScene().CreateEntity(std::string(kHexColoursObject), &parent);
        holder->Add<eng::MeshRenderer>().sortingOrder = -1;
    }
    eng::MeshFilter* filter = holder->Get<eng::MeshFilter>();
    if (filter == nullptr) filter = &holder->Add<eng::MeshFilter>();
    auto mesh = std::make_shared<eng::Mesh>();
    mesh->name = std::string(kHexColoursObject);
    mesh->SetVertices(std::move(vertices));
    mesh->SetColors(std::move(colours));
    mesh->SetTriangles(std::move(triangles));
    filter->mesh = mesh;
}

} // namespace

// Leaves the old view, then draws the new one: hex colours are reset, the mode is stored, the
// shared keys are cleared, the switch draws, and last the lattice colours and their mesh are
// refreshed. The views that answer Normal return from inside the switch, before that last part.
DebugRenderMode WorldDebugRender::SetDebugRenderMode(DebugRenderMode mode)
{
    // Asking for the view already shown draws nothing, so a view is only redrawn by leaving it and
    // coming back.
    if (mode == m_world.debugRenderMode) return mode;
    // The drawer has to exist before the views below draw, so it is added when no shared instance
    // is there yet.
    if (DebugGizmos::sharedInstance() == nullptr) m_world.GetEntity().Add<DebugGizmos>();
    Log::Info("Debug rendermode changed to '{0}'", ModeName(mode));
    const DebugRenderMode leaving = m_world.debugRenderMode;
    // These three views are the ones that write hex colours. They are wiped while debugRenderMode
    // still names the view being left, so the next coloured view starts from blank hexes.
    if (m_world.lattice != nullptr
        && (leaving == DebugRenderMode::Terrain || leaving == DebugRenderMode::ZoneHexes
            || leaving == DebugRenderMode::BorderHexes))
        m_world.lattice->ForEachHex([this](Hex& hex) { m_world.lattice->SetColor(hex, { 0, 0, 0, 0 }); });
    m_world.debugRenderMode = mode;
    DebugGizmos::Clear("debugrendermode");
    DebugGizmos::Clear("zone-idents");
    DebugGizmos::Clear("zone-tags");

    if (m_world.GetEntity().Get<DebugViewHover>() == nullptr) m_world.GetEntity().Add<DebugViewHover>();

    switch (mode) {
    // A pair linked both ways is drawn once, from the zone with the lower index: the link between
    // zones 3 and 7 is drawn at zone 3 and passed over at zone 7. Links whose weight is 0 or less
    // are reddish.
    case DebugRenderMode::Neighbours:
        // The whole web of links, faint; the zone selected or under the pointer gets its links spelled out.
        for (ZoneController* zone : m_world.zones)
            for (const Neighbour& link : zone->neighbours)
                if (const ZoneController* other = link.Zone(); other != nullptr && other->index > zone->index)
                    DebugGizmos::DrawLine("debugrendermode", zone->position(), other->position(),
                        link.weight() > 0.0f ? eng::Color { 1, 1, 1, 0.6f } : eng::Color { 1, 0.3f, 0.3f, 0.6f }, kZ);
        for (const ZoneController* zone : m_world.zones)
            Circle("debugrendermode", zone->position(), 4.0f, kWhite);
        break;
    case DebugRenderMode::Idents:
        for (const ZoneController* zone : m_world.zones)
            DebugGizmos::DrawText("zone-idents", zone->ident(), At(zone->position()), kBlack, 1.0f);
        break;
    case DebugRenderMode::Tags:
        for (const ZoneController* zone : m_world.zones) {
            std::string text = "core: " + std::to_string(static_cast<int32_t>(zone->core_zone_type));
            for (const std::string& tag : zone->tags)
                text += "\n" + tag;
            // Raises the label by 7 units per tag to make room for the extra lines: three tags put
            // it 21 units above the zone's position.
            const eng::Vector2 above
                = zone->position() + eng::Vector2 { 0, 7.0f * static_cast<float>(zone->tags.size()) };
            DebugGizmos::DrawText("zone-tags", text, At(above), kBlack, 1.0f);
        }
        break;
    case DebugRenderMode::Terrain:
        if (m_world.lattice != nullptr)
            m_world.lattice->ForEachHex([this](Hex& hex) {
                const auto terrain = static_cast<size_t>(hex.terrain);
                // A terrain value beyond the colour table falls back to white instead of reading
                // past its end.
                eng::Color colour
                    = terrain < m_world.lattice->hexColors.size() ? m_world.lattice->hexColors[terrain] : kWhite;
                // Road hexes are expected outside the zones, so they are not marked. Any other hex
                // outside gets a white cube and a fainter colour, alpha 0.45 instead of 0.75.
                const bool outside = !hex.isInsideZone && hex.terrain != Hex::Terrain::Road;
                if (outside) DebugGizmos::DrawCube("debugrendermode", At(hex.position()), kWhite, 6.0f);
                colour.a = outside ? 0.45f : 0.75f;
                m_world.lattice->SetColor(hex, colour);
            });
        break;
    case DebugRenderMode::ZoneHexes:
        if (m_world.lattice != nullptr) {
            // Shared by all calls of the lambda, so a map with many hexes without a zone logs one
            // warning per switch to this view, not one per hex.
            bool logged = false;
            m_world.lattice->ForEachHex([this, &logged](Hex& hex) {
                const ZoneController* zone = hex.zone.Get();
                if (zone == nullptr) {
                    if (!logged) Log::Warning("Hex has no zone -> unexpected.");
                    logged = true;
                    m_world.lattice->SetColor(hex, kBlack);
                } else {
                    // Spreads the zones around the colour circle by index: with 20 zones, zone 5
                    // gets hue 0.25 and zone 10 gets 0.5.
                    eng::Color colour = korvun::engine::Colors::HSVToRGB(
                        static_cast<float>(zone->index) / static_cast<float>(m_world.zones.size()), 1.0f, 1.0f);
                    colour.a = 0.75f;
                    m_world.lattice->SetColor(hex, colour);
                }
                // The cubes are independent of the fill: white marks a hex outside its zone, black
                // a border hex within. A hex without a zone passes through this check too.
                if (!hex.isInsideZone)
                    DebugGizmos::DrawCube("debugrendermode", At(hex.position()), kWhite, 4.0f);
                else if (hex.isBorder)
                    DebugGizmos::DrawCube("debugrendermode", At(hex.position()), kBlack, 4.0f);
            });
        }
        break;
    case DebugRenderMode::BorderHexes:
        if (m_world.lattice != nullptr)
            m_world.lattice->ForEachHex([this](Hex& hex) {
                if (hex.isInsideZone && hex.isBorder) m_world.lattice->SetColor(hex, kCrimson);
            });
        break;
    case DebugRenderMode::Center:
        for (const ZoneController* zone : m_world.zones)
            Circle(zone->ident() + ": midpoint", zone->position(), 5.0f, kMagenta);
        break;
    case DebugRenderMode::SupportArrows:
        if (m_world.selected == nullptr) {
            Log::Warning("select a zone first");
            m_world.debugRenderMode = DebugRenderMode::Normal;
        }
        return DebugRenderMode::Normal;
    case DebugRenderMode::ZonePopup:
    case DebugRenderMode::Hammers:
        return DebugRenderMode::Normal;
    case DebugRenderMode::RandomPoints:
        if (m_world.selected == nullptr) Log::Warning("Can't draw random points, no zone is selected.");
        return DebugRenderMode::Normal;
    case DebugRenderMode::ZonePosition:
        for (const ZoneController* zone : m_world.zones)
            DebugGizmos::DrawCube("debugrendermode", At(zone->position()), kRed, 6.0f);
        break;
    case DebugRenderMode::Hexes:
        // Every hex outlined; a label on every fourth row and column, since a label on each would cover the map.
        if (m_world.lattice != nullptr)
            m_world.lattice->ForEachHex([this](Hex& hex) {
                // Corners 1 to 4 lie at 60, 120, 180 and 240 degrees, so the strokes below are the
                // top, upper left and lower left sides.
                const std::array<eng::Vector2, 6> corners = HexCorners(*m_world.lattice, hex);
                // Three sides a hex: its neighbours draw the other three.
                for (size_t k = 1; k < 4; ++k)
                    DebugGizmos::DrawLine(
                        "debugrendermode", corners[k], corners[k + 1], eng::Color { 1, 1, 1, 0.5f }, kZ);
                // Both coordinates must be multiples of 4, which labels one hex in sixteen: 0,0
                // and 4,8 get a label, 4,6 does not.
                if (hex.row % 4 == 0 && hex.col % 4 == 0)
                    DebugGizmos::DrawText("debugrendermode", std::to_string(hex.row) + "," + std::to_string(hex.col),
                        At(hex.position()), kWhite, 0.9f);
            });
        break;
    // Each zone draws towards the midpoint of each of its own links, so a link held by both zones
    // gets a stroke from either side. No colour is passed; the drawer settles it.
    case DebugRenderMode::MidPoints:
        for (ZoneController* zone : m_world.zones)
            for (Neighbour& link : zone->neighbours)
                DebugGizmos::DrawLine(
                    "debugrendermode", zone->position(), link.ComputeMidPoint(*zone), std::nullopt, kZ);
        break;
    case DebugRenderMode::ConvoyRoads:
        for (const ZoneController* zone : m_world.zones)
            for (const Road* road : zone->roads) {
                // Only roads joined to another road are shown; the rest are passed over.
                if (road->connections.empty()) continue;
                std::vector<eng::Vector2> points;
                for (size_t i = 0; i < road->coordinates.size(); ++i)
                    points.push_back(road->VertexToWorld(i));
                Polyline("roadconnections", points, false, kRed);
            }
        break;
    case DebugRenderMode::Shrunk:
        for (const ZoneController* zone : m_world.zones) {
            // Shrunk and PolygonDirection both draw under the zone's own ident, so each clears
            // that key first or its lines would pile onto the other's.
            DebugGizmos::Clear(zone->ident());
            std::vector<eng::Vector2> points;
            // The stored corners are relative to the polygon's position, which has to be added to
            // get world coordinates.
            for (const eng::Vector2 p : zone->shrunk.coordinates)
                points.push_back(p + zone->shrunk.position);
            Polyline(zone->ident(), points, true, kCyan);
        }
        break;
    case DebugRenderMode::PolygonDirection:
        for (const ZoneController* zone : m_world.zones) {
            DebugGizmos::Clear(zone->ident());
            std::vector<eng::Vector2> points;
            for (const eng::Vector2 p : zone->polygon.coordinates)
                points.push_back(p + zone->polygon.position);
            // Draws each side as an arrow in the stored order of the corners, which makes the
            // winding visible. The remainder joins the last corner to the first, and an empty
            // polygon never reaches it.
            for (size_t i = 0; i < points.size(); ++i) {
                const eng::Vector2 from = points[i];
                const eng::Vector2 to = points[(i + 1) % points.size()];
                DebugGizmos::DrawLine(zone->ident(), from, to, kWhite, kZ);
                // The arrow's head, a short stroke back from the corner it points at.
                const eng::Vector2 back = (from - to) * (6.0f / std::max(eng::Vector2::Distance(from, to), 1e-3f));
                // For a side from (0, 0) to (30, 0), back is (-6, 0) and the stroke runs from (30,
                // 0) to (24, -3). The lower bound on the distance keeps coinciding corners from
                // dividing by zero.
                DebugGizmos::DrawLine(
                    zone->ident(), to, to + back + eng::Vector2 { -back.y, back.x } * 0.5f, kWhite, kZ);
            }
        }
        break;
    default:
        // The remaining views need pieces of the map presentation, the tokens or the zone actions that draw them.
        break;
    }

    // The detailed zone links belong to Neighbours and the road junctions to RoadNeighbours. Each
    // key is cleared on entering a view it does not belong to, as the selection may have drawn
    // under it since the last switch.
    if (m_world.debugRenderMode == DebugRenderMode::Neighbours) {
        DebugGizmos::Clear("road-debug-neighbours-key");
    } else {
        DebugGizmos::Clear("zone-debug-neighbours-key");
        if (m_world.debugRenderMode != DebugRenderMode::RoadNeighbours) DebugGizmos::Clear("road-debug-neighbours-key");
    }
    if (m_world.debugRenderMode == DebugRenderMode::RoadNeighbours) DrawRoadNeighbours();
    // Comes after the switch so that it takes in the colours the view has just set; the mesh is
    // built after it. For views without hex colours the call below passes false, which empties the
    // mesh.
    if (m_world.lattice != nullptr) m_world.lattice->UpdateColors(m_world.playerSettings());
    DrawHexColours(m_world,
        m_world.debugRenderMode == DebugRenderMode::Terrain || m_world.debugRenderMode == DebugRenderMode::ZoneHexes
            || m_world.debugRenderMode == DebugRenderMode::BorderHexes);
    return m_world.debugRenderMode;
}

// Rings both ends of each road and joins the middles of roads that share a junction. With only
// set, the roads of other zones are skipped, though a junction line may still lead to one of them.
void WorldDebugRender::DrawRoadNeighbours(const ZoneController* only)
{
    constexpr std::string_view kKey = "road-debug-neighbours-key";
    // The middle is a vertex, not a measured half length: index 2 for both four and five vertices.
    // The check for an empty road matters for the far side of a junction, which the loop below has
    // not tested.
    const auto middle = [](const Road& road) {
        return road.coordinates.empty() ? eng::Vector2 {} : road.VertexToWorld(road.coordinates.size() / 2);
    };
    for (const ZoneController* zone : m_world.zones)
        for (const Road* road : zone->roads) {
            // Must come before the ring at the last vertex, where size() - 1 would wrap around on
            // an empty road.
            if (road->coordinates.empty() || (only != nullptr && zone != only)) continue;
            Circle(kKey, road->VertexToWorld(0), 3.0f, kCyan);
            Circle(kKey, road->VertexToWorld(road->coordinates.size() - 1), 3.0f, kCyan);
            for (const RoadNeighbour& junction : road->connections)
                if (const Road* other = junction.Other(road))
                    DebugGizmos::DrawLine(kKey, middle(*road), middle(*other), kCyan, kZ);
        }
}

void WorldDebugRender::RenderSelectionDebug(ZoneController& zone)
{
    // Each case replaces what the previous selection drew. For RoadNeighbours that includes the
    // junctions of all zones drawn on entering the view, which give way to those of this zone.
    switch (m_world.debugRenderMode) {
    case DebugRenderMode::RoadNeighbours:
        DebugGizmos::Clear("road-debug-neighbours-key");
        DrawRoadNeighbours(&zone);
        break;
    // SetDebugRenderMode draws nothing for this view, since step counts need a zone to start from.
    // The labels appear with the first selection and include the zone itself.
    case DebugRenderMode::Steps:
        DebugGizmos::Clear("debugrendermode");
        for (const ZoneController* other : m_world.zones)
            DebugGizmos::DrawText("debugrendermode", korvun::engine::Format("{0} steps", zone.StepsTo(*other)),
                At(other->position()), kWhite, 1.0f);
        break;
    // The method clears its own key, so the faint web of all links under "debugrendermode" stays
    // visible beneath the details.
    case DebugRenderMode::Neighbours:
        zone.RenderExtendedNeighbourDebug();
        break;
    default:
        break;
    }
}

// Spells out the links of this one zone: an arrow and a block of text for each linked zone, then
// the shared edges in a colour per link.
void ZoneController::RenderExtendedNeighbourDebug()
{
    constexpr std::string_view kKey = "zone-debug-neighbours-key";
    constexpr float kLineHeight = 22.0f;
    DebugGizmos::Clear(kKey);
    const size_t count = neighbours.size();
    for (size_t i = 0; i < count; ++i) {
        const Neighbour& link = neighbours[i];
        const ZoneController* other = link.Zone();
        if (other == nullptr) continue;
        const eng::Vector2 from = position();
        const eng::Vector2 to = other->position();
        DebugGizmos::DrawLine(kKey, from, to, kWhite, kZ);
        // The arrow's head, two short strokes back from the linked zone.
        const eng::Vector2 back = (from - to) * (12.0f / std::max(eng::Vector2::Distance(from, to), 1e-3f));
        // Perpendicular to back and half as long. For an arrow from (0, 0) to (60, 0), back is
        // (-12, 0) and side is (0, -6), so the strokes end at (48, -6) and (48, 6).
        const eng::Vector2 side { -back.y * 0.5f, back.x * 0.5f };
        DebugGizmos::DrawLine(kKey, to, to + back + side, kWhite, kZ);
        DebugGizmos::DrawLine(kKey, to, to + back - side, kWhite, kZ);
        const std::string lines[] = {
            other->ident(),
            korvun::engine::Format("road: {0}", EnumName(link.connectionRoad)),
            korvun::engine::Format("terrain: {0}", EnumName(link.connectionTerrain)),
            korvun::engine::Format("computed: {0:0.00}", link.computedWeight),
            korvun::engine::Format("weight: {0:0.00}", link.weight()),
        };
        for (size_t line = 0; line < std::size(lines); ++line)
            DebugGizmos::DrawText(
                kKey, lines[line], At({ to.x, to.y + kLineHeight * static_cast<float>(line) }), kWhite, 1.0f);
        // Only the edge lines are skipped; the arrow and the text of this link are already drawn.
        if (link.edges.empty()) {
            Log::Warning("Neighbour edges are null.");
            continue;
        }
        // The hue follows the link's place in the list, so four links get 0, 0.25, 0.5 and 0.75.
        // Links without a zone keep their place in that count.
        const eng::Color hue
            = korvun::engine::Colors::HSVToRGB(static_cast<float>(i) / static_cast<float>(count), 0.8f, 0.85f);
        for (const korvun::engine::LineSegment& edge : link.edges)
            DebugGizmos::DrawLine(kKey, edge, hue, kZ);
    }
}

} // namespace korvun::game
