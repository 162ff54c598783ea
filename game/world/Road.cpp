/*
 * Draws a road segment as a textured ribbon and answers questions about the roads it meets.
 * CreateRoadMesh smooths the polyline, stores the result in curve and widens it into quads;
 * RoadsToVertices later walks those stored curves to give a route over several segments, so the
 * meshes must be built before a route is asked for. Junctions enter through AddConnection and are
 * looked up by the road on their far side. ApplyLevel turns a zone's assessment into a road level
 * and has the material applied again.
 */
#include "game/world/Road.h"

#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

#include "foundation/core/Log.h"

#include "eng/core/Entity.h"
#include "eng/core/Transform.h"
#include "eng/render/Mesh.h"
#include "eng/render/MeshFilter.h"
#include "eng/render/MeshRenderer.h"

#include <algorithm>
#include <cmath>

namespace korvun::game {

using korvun::engine::Log;

int32_t Road::LastGeneration = -1;

// Fields are filed under the strings given here, so a renamed member keeps its key unless the
// string changes as well.
void RoadLayout::Reflect(eng::Fields& f)
{
    f.Add("name", name);
    f.Add("coordinates", coordinates);
    f.Add("roadType", roadType);
    f.Add("roadLevel", roadLevel).Min(0).Max(3);
    f.Add("curveType", curveType);
    f.Add("textureShift", textureShift);
    f.Add("textureFlip", textureFlip);
    f.Add("verticesPerSegment", verticesPerSegment).Min(1).Max(100);
    f.Add("deckingStretch", deckingStretch);
    f.Add("roadThickness", roadThickness).Min(1.0f).Max(20.0f);
    f.Add("useExtensions", useExtensions);
}

// Works from either side, so both roads of a junction can ask it for the other one.
Road* RoadNeighbour::Other(const Road* road) const
{
    if (road == intersecting) return origin;
    if (road == origin) return intersecting;
    return nullptr;
}

RoadNeighbour RoadNeighbour::Mirrored() const
{
    // The initialiser follows the declaration order of RoadNeighbour: the two roads change places
    // and so do their vertex indices, while the distance is the same from both sides.
    return RoadNeighbour { origin, intersecting, remoteCoordIndex, originCoordIndex, distance };
}

// Takes the present search count instead of the field's default of -1, so a road made after some
// searches carries the latest number.
Road::Road()
    : generation(LastGeneration)
{
}

Road::~Road() = default;

// A second junction with the same road is dropped and the first one kept. RoadsToVertices reads
// originCoordIndex as a vertex of this road, so the junction must be filed with this road as its
// origin; Mirrored gives the form the far road needs.
void Road::AddConnection(const RoadNeighbour& connection)
{
    if (IsConnectedTo(connection.Other(this))) return;
    connections.push_back(connection);
}

const RoadNeighbour* Road::FindConnection(const Road* road) const
{
    for (const RoadNeighbour& connection : connections)
        if (connection.Other(this) == road) return &connection;
    return nullptr;
}

eng::Vector3 Road::ToWorld(eng::Vector3 local) const
{
    return GetTransform().TransformPoint(local);
}

eng::Vector2 Road::VertexToWorld(size_t index) const
{
    const eng::Vector3 p = ToWorld({ coordinates[index].x, coordinates[index].y, 0.0f });
    return { p.x, p.y };
}

// Vertices go to world space before smoothing, and neither the extensions nor the curve member
// takes part, unlike in CreateRoadMesh.
std::vector<eng::Vector2> Road::GetCurvedPoints() const
{
    std::vector<eng::Vector2> world;
    world.reserve(coordinates.size());
    for (size_t i = 0; i < coordinates.size(); ++i)
        world.push_back(VertexToWorld(i));
    return korvun::engine::CatmullRom::Interpolate(world, verticesPerSegment, curveType);
}

// A pair 8 apart at sample level 4 gives a step of 2 and points at 0, 2, 4, 6 and 8, after the
// start point already added. Fewer than two points give an empty list.
std::vector<eng::Vector2> Road::QuantiseCurvePoints(const std::vector<eng::Vector2>& points, int sampleLevel)
{
    std::vector<eng::Vector2> out;
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const eng::Vector2 a = points[i];
        const eng::Vector2 b = points[i + 1];
        const float length = eng::Vector2::Distance(a, b);
        out.push_back(a);
        // Equal points would never advance; they add their start point once and nothing else.
        if (length <= 0.0f || sampleLevel <= 0) continue;
        const float step = length / static_cast<float>(sampleLevel);
        for (int k = 0;; ++k) {
            // Multiplying by k instead of adding the step each time keeps rounding errors from
            // piling up.
            const float t = step * static_cast<float>(k);
            if (t > length) break;
            out.push_back(a + (b - a) * std::clamp(t / length, 0.0f, 1.0f));
        }
    }
    return out;
}

namespace {

// Lengths below 1e-5 give zero instead of a division by almost nothing, so coincident points yield
// no direction.
eng::Vector2 NormaliseOrZero(eng::Vector2 v)
{
    const float length = v.Magnitude();
    return length < 1e-5f ? eng::Vector2 { 0.0f, 0.0f } : v / length;
}

} // namespace

eng::Mesh Road::CreateRoadMesh(const std::vector<eng::Vector2>& waypoints, float scaleFactor)
{
    eng::Mesh mesh;
    if (waypoints.size() < 2) {
        Log::Verbose("Can't construct a road with fewer than 2 waypoints, received {0} waypoint(s). Things may now "
                     "visually explode.",
            waypoints.size());
        return mesh;
    }
    std::vector<eng::Vector2> points;
    if (useExtensions) {
        const size_t n = waypoints.size();
        // front1 lies 2 units before the first waypoint and front2 another 4 beyond it, 6 in all;
        // the back end is treated alike. The lengths are divided by scaleFactor, as are the width
        // and the texture repeat below. If the two end waypoints coincide there is no direction,
        // and both extra points fall on the waypoint.
        const eng::Vector2 front1 = waypoints[0] + NormaliseOrZero(waypoints[0] - waypoints[1]) * (2.0f / scaleFactor);
        const eng::Vector2 front2 = front1 + NormaliseOrZero(front1 - waypoints[0]) * (4.0f / scaleFactor);
        const eng::Vector2 back1
            = waypoints[n - 1] + NormaliseOrZero(waypoints[n - 1] - waypoints[n - 2]) * (2.0f / scaleFactor);
        const eng::Vector2 back2 = back1 + NormaliseOrZero(back1 - waypoints[n - 1]) * (4.0f / scaleFactor);
        points.reserve(n + 4);
        points.push_back(front2);
        points.push_back(front1);
        points.insert(points.end(), waypoints.begin(), waypoints.end());
        points.push_back(back1);
        points.push_back(back2);
    } else {
        points = waypoints;
    }
    const std::vector<eng::Vector2> smooth
        = korvun::engine::CatmullRom::Interpolate(points, verticesPerSegment, curveType);
    curve.clear();
    for (const eng::Vector2 p : smooth)
        curve.push_back({ p.x, p.y, 0.0f });

    const float k = roadThickness / scaleFactor;
    const size_t n = smooth.size();
    std::vector<eng::Vector3> sides;
    sides.reserve(2 * n);
    for (size_t j = 0; j < n; ++j) {
        const eng::Vector2 p = smooth[j];
        // The neighbours wrap round only to keep the indices in range; the first and last points
        // take their direction from their one real neighbour.
        const eng::Vector2 next = smooth[j + 1 < n ? j + 1 : 0];
        const eng::Vector2 previous = smooth[j > 0 ? j - 1 : n - 1];
        const eng::Vector2 d = NormaliseOrZero(next - p);
        const eng::Vector2 back = NormaliseOrZero(previous - p);
        // On a straight stretch d and back cancel out, so the bisector and c are zero and the
        // plain normal is kept.
        const eng::Vector2 bisector = NormaliseOrZero(d + back);
        eng::Vector2 direction { d.y, -d.x };
        float factor = 1.0f;
        if (j + 1 == n) {
            const eng::Vector2 e = NormaliseOrZero(p - previous);
            direction = { e.y, -e.x };
        } else if (j > 0) {
            // A mitre along the bisector keeps the ribbon's width through a bend.
            const float c = d.y * bisector.x - d.x * bisector.y;
            // c is the cosine between the segment's normal and the bisector, sign included. For a
            // bend from (0, 0) over (1, 0) to (1, 1) the bisector is (-0.71, 0.71) and c is -0.71,
            // so the offset becomes (1, -1) times k: the outer corner, on the same side as the
            // normal.
            if (c != 0.0f) {
                direction = bisector;
                factor = 1.0f / c;
            }
        }
        const eng::Vector2 offset = direction * (factor * k);
        // With x to the right and y up, even entries lie left of the direction of travel and odd
        // ones right; the quads below rely on this order.
        sides.push_back({ p.x - offset.x, p.y - offset.y, 0.0f });
        sides.push_back({ p.x + offset.x, p.y + offset.y, 0.0f });
    }

    std::vector<eng::Vector3> vertices;
    std::vector<eng::Vector2> uvs;
    std::vector<int32_t> triangles;
    const float repeat = deckingStretch / scaleFactor;
    float run = textureShift;
    // Follows the push order below: left start, right end, right start, left end. Without a flip
    // the left side gets 1 and the right side 0.
    const float v[4] = { textureFlip ? 0.0f : 1.0f, textureFlip ? 1.0f : 0.0f, textureFlip ? 1.0f : 0.0f,
        textureFlip ? 0.0f : 1.0f };
    for (size_t i = 0; i + 1 < n; ++i) {
        // u carries on from the segment before, so the texture has no seam at a joint: with a
        // repeat of 128, a piece 64 long moves u on by 0.5.
        const float s = eng::Vector2::Distance(smooth[i], smooth[i + 1]);
        const float u0 = run / repeat;
        const float u1 = (run + s) / repeat;
        run += s;
        const auto a = static_cast<int32_t>(vertices.size());
        vertices.push_back(sides[2 * i]);
        uvs.push_back({ u0, v[0] });
        vertices.push_back(sides[2 * i + 3]);
        uvs.push_back({ u1, v[1] });
        vertices.push_back(sides[2 * i + 1]);
        uvs.push_back({ u0, v[2] });
        vertices.push_back(sides[2 * i + 2]);
        uvs.push_back({ u1, v[3] });
        // Both triangles share the diagonal from a to a + 1 and wind the same way, so they face
        // the same side.
        triangles.insert(triangles.end(), { a, a + 1, a + 2, a + 3, a + 1, a });
    }
    mesh.name = name;
    mesh.SetVertices(std::move(vertices));
    mesh.SetUVs(0, std::move(uvs));
    mesh.SetTriangles(std::move(triangles));
    mesh.RecalculateBounds();
    return mesh;
}

eng::Color Road::LookColor() const
{
    // Paved roads dark, ordinary roads brown, trails pale; a road not yet upgraded fades towards a trail.
    static constexpr eng::Color kLooks[]
        = { { 0.24f, 0.24f, 0.26f, 1 }, { 0.42f, 0.35f, 0.27f, 1 }, { 0.66f, 0.57f, 0.42f, 1 } };
    const auto type = static_cast<size_t>(std::clamp(static_cast<int32_t>(roadType), 0, 2));
    const eng::Color full = kLooks[type];
    const eng::Color faded = kLooks[2];
    // Level 3 gives 0, level 1 gives 0.4 and level 0 gives 0.6. A trail looks the same at every
    // level, since it is blended with its own colour.
    const float t = static_cast<float>(3 - std::clamp(roadLevel, 0, 3)) / 3.0f * 0.6f;
    return { full.r + (faded.r - full.r) * t, full.g + (faded.g - full.g) * t, full.b + (faded.b - full.b) * t, 1 };
}

void Road::ApplyLevel(WorldController*, ZoneController* of, Taxonomy subject, float level)
{
    if (subject != Taxonomy::Roads) return;
    // A passed zone goes before the road's own; with neither, or with no simulation in it, the
    // road shows cars.
    const ZoneController* owner = of != nullptr ? of : zone;
    bool cars = true;
    if (owner != nullptr && owner->simulation != nullptr) {
        const ZoneSimulate& z = *owner->simulation;
        cars = z.rebel_rebel == 0 && !z.zone_rebel_control && z.neighbours_with_rebels == 0;
    }
    SetRoadAssessment(level, cars);
}

void Road::SetRoadAssessment(float assessment, bool showCars)
{
    const auto type = static_cast<size_t>(std::clamp(static_cast<int32_t>(roadType), 0, 2));
    // Each pass moves at most one level, so a call climbs or falls as far as the assessment allows.
    for (;;) {
        int32_t a = roadLevel;
        if (a >= 4 || a < 0) {
            Log::Warning("Road level was out of bounds.");
            a = 3;
        }
        // low is what the present level needs and high what the next one needs. A paved road at
        // level 0 with an assessment of 0.45 passes 0.05 and 0.4, misses 0.6 and stops at level 2.
        // The bound that lifts a road is the low bound of the level it reaches, so it cannot step
        // straight back and the loop ends.
        const float low = kAssessmentThresholds[type][static_cast<size_t>(a)];
        const float high = a == 3 ? 1.0f : kAssessmentThresholds[type][static_cast<size_t>(a) + 1];
        if (assessment >= high) {
            if (a < 3) roadLevel = a + 1;
            ApplyMaterial(showCars);
            // Nothing lies above level 3, so going round again would meet the same test for ever.
            if (a == 3) return;
            continue;
        }
        if (assessment < low && a > 0) {
            roadLevel = a - 1;
            ApplyMaterial(showCars);
            continue;
        }
        ApplyMaterial(showCars);
        return;
    }
}

// Hands back the material in use, so ApplyMaterial leaves a plain road looking as it did; a road
// without a renderer gives null.
std::shared_ptr<eng::Material> Road::GetMaterial(bool)
{
    const eng::MeshRenderer* renderer = GetEntity().Get<eng::MeshRenderer>();
    return renderer != nullptr ? renderer->SharedMaterial() : nullptr;
}

void Road::ApplyMaterial(bool showCars)
{
    // Noted even when there is no renderer or material, so ShowsCars answers for the latest call
    // either way.
    m_show_cars = showCars;
    std::shared_ptr<eng::Material> material = GetMaterial(showCars);
    if (eng::MeshRenderer* renderer = GetEntity().Get<eng::MeshRenderer>(); renderer != nullptr && material)
        renderer->SetSharedMaterial(std::move(material));
}

void Road::RecreateMesh()
{
    eng::MeshFilter* filter = GetEntity().Get<eng::MeshFilter>();
    if (filter == nullptr) filter = &GetEntity().Add<eng::MeshFilter>();
    eng::Mesh mesh = CreateRoadMesh(coordinates, 1.0f);
    // There is one colour per vertex, so their number is known only after the mesh is built; a
    // mesh without vertices gets none.
    mesh.SetColors(std::vector<eng::Color>(static_cast<size_t>(mesh.VertexCount()), LookColor()));
    filter->GetOrCreateMesh() = std::move(mesh);
    eng::MeshRenderer* renderer = GetEntity().Get<eng::MeshRenderer>();
    // Only a renderer added here gets the sorting order; one already present keeps its own.
    if (renderer == nullptr) {
        renderer = &GetEntity().Add<eng::MeshRenderer>();
        renderer->sortingOrder = 1;
    }
    // Cars drive along a road only in a material of their own, whose clock the screen sees change.
    renderer->drawsStill = true;
}

namespace {

/// The curve index of a polyline vertex: the last vertex is the curve's end, the others spread evenly.
int32_t CurveIndexOfVertex(const Road& road, int32_t vertex)
{
    // Uses whole-number division: 31 curve points over 4 vertices give 7 each, so vertex 2 maps to
    // index 14 while the last vertex takes 30. With an empty curve the last vertex gives -1, which
    // the caller's range check catches.
    const auto curve_length = static_cast<int32_t>(road.curve.size());
    if (vertex == road.LastCoordIndex()) return curve_length - 1;
    const auto vertex_count = static_cast<int32_t>(road.coordinates.size());
    return vertex * (vertex_count > 0 ? curve_length / vertex_count : 0);
}

} // namespace

std::vector<eng::Vector3> Road::RoadsToVertices(const std::vector<Road*>& roads)
{
    std::vector<eng::Vector3> out;
    if (roads.size() < 2) return out;
    const RoadNeighbour* toward_second = roads[0]->FindConnection(roads[1]);
    // The route starts at the end of the first road away from its junction: at vertex 0 if the
    // junction lies further along, otherwise at the last vertex.
    int32_t start = toward_second != nullptr && toward_second->originCoordIndex > 0 ? 0 : roads[0]->LastCoordIndex();
    for (size_t i = 0; i < roads.size(); ++i) {
        const Road& road = *roads[i];
        const RoadNeighbour* ahead = i + 1 < roads.size() ? road.FindConnection(roads[i + 1]) : nullptr;
        int32_t end = 0;
        if (i + 1 < roads.size()) {
            end = ahead != nullptr ? ahead->originCoordIndex : road.LastCoordIndex();
        } else {
            // The last road is followed away from the junction it was entered by: to its last
            // vertex, or to vertex 0 if the junction is already at the last one or is not found.
            const RoadNeighbour* behind = road.FindConnection(roads[i - 1]);
            end = behind != nullptr && behind->originCoordIndex < road.LastCoordIndex() ? road.LastCoordIndex() : 0;
        }
        const auto curve_length = static_cast<int32_t>(road.curve.size());
        int32_t from = CurveIndexOfVertex(road, start);
        int32_t to = CurveIndexOfVertex(road, end);
        if (from < 0 || to < 0 || from >= curve_length || to >= curve_length) {
            Log::Error("Roads pathing error! Start or end index of curve is out of range. Defaulting to beginning and "
                       "end of the curve.");
            const bool downwards = from > to;
            from = downwards ? curve_length - 1 : 0;
            to = downwards ? 0 : curve_length - 1;
        }
        const int32_t step = from > to ? -1 : 1;
        // The end test comes after the point is handled, so both ends are covered in either
        // direction; an empty curve never enters the loop.
        for (int32_t c = from; curve_length > 0; c += step) {
            const eng::Vector3 p = road.ToWorld(road.curve[static_cast<size_t>(c)]);
            // The unit gap lets the very first point in. After that a point within about 1e-5 of
            // the one before is dropped, which keeps a shared junction point from appearing twice.
            const eng::Vector3 gap = out.empty() ? eng::Vector3 { 1.0f, 0.0f, 0.0f } : p - out.back();
            if (eng::Vector3::Dot(gap, gap) > 1e-10f) out.push_back(p);
            if (c == to) break;
        }
        // The next road is entered at the vertex where this junction touches it.
        if (ahead != nullptr) start = ahead->remoteCoordIndex;
    }
    return out;
}

} // namespace korvun::game
