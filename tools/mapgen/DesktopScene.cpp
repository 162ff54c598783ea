/*
 * Turns a generated map into the files of its desktop scene: five meshes and the level document
 * that refers to them. DesktopSceneFiles raises a height grid, builds the terrain mesh from it and
 * wraps that mesh in a sampling tool. Borders, roads, site markers and ground decals take their
 * surface heights from that tool, so the terrain must be finished first, while water is laid flat
 * at a fixed level. Up is negative z in the meshes: the grid stores positive heights that are
 * negated when the mesh is built, and every lift is subtracted. The roughness of the ground comes
 * from a generator seeded by the sketch.
 */
#include "tools/mapgen/DesktopScene.h"

#include "tools/mapgen/GroundDecals.h"
#include "tools/mapgen/MapGeometry.h"
#include "tools/mapgen/SceneJson.h"
#include "tools/mapgen/SiteLook.h"

#include "foundation/core/Rand.h"
#include "foundation/geometry/ColouredTriangles.h"
#include "foundation/geometry/MeshBuilder.h"
#include "foundation/geometry/MeshTool3d.h"
#include "foundation/geometry/SvgPolygon.h"
#include "foundation/geometry/Triangle.h"
#include "foundation/geometry/TriangleGrid.h"
#include "foundation/geometry/Vertex.h"

#include <algorithm>
#include <cmath>

namespace korvun::mapgen {

namespace {

using eng::Color;
using eng::Vector2;
using eng::Vector3;
using engine::MeshTool3d;
using engine::TriangleRef;
using engine::VertexRef;
using Json = SceneJson;

constexpr const char* kMaterial = "materials/maps/DesktopMap";
constexpr const char* kWaterFillType = "korvun.game.WaterFill";
// Bed and water level are heights measured upward, so in the meshes they become z = 3 and z =
// -1.5. The bed must stay below the water level, or the terrain would hide the flat water.
constexpr float kRiverBed = -3.0f;
constexpr float kWaterLevel = 1.5f;
constexpr float kBorderLift = 0.8f; ///< Lines on the surface sit this far above it, so the terrain never hides them.
// Smaller than kBorderLift, so a zone border stays on top where a road runs across it.
constexpr float kRoadLift = 0.5f;
constexpr float kBorderHalfWidth = 1.6f;
constexpr float kCameraTilt = 30.0f; ///< Degrees the overview looks north of straight down.
constexpr float kCameraFieldOfView = 40.0f;

/// Vertices, colours and triangles of one mesh file.
struct MeshData : engine::ColouredTriangles {
    /// A built mesh's triangles in one colour, lifted toward the camera.
    void Append(const engine::MeshBuilder& built, Color colour, float lift)
    {
        // The built mesh counts its indices from 0, so they are shifted past the vertices already
        // here: with 100 vertices present, index 3 becomes 103. The count has to be read before
        // the first Add.
        const int32_t first = static_cast<int32_t>(positions.size());
        for (const VertexRef& v : built.vertices)
            Add(v->position - Vector3 { 0, 0, lift }, colour);
        for (int32_t index : built.indices)
            indices.push_back(first + index);
    }
};

float Rounded(float value, float step)
{
    // Rounds to the nearest multiple of step, so 12.346 with step 0.01 gives 12.35. It keeps the
    // mesh files short and free of digits that don't matter.
    return std::round(value / step) * step;
}

std::string MeshJson(const MeshData& mesh)
{
    Json vertices = Json::array();
    for (Vector3 p : mesh.positions)
        vertices.push_back(Json { { "x", JsonNumber(Rounded(p.x, 0.01f)) }, { "y", JsonNumber(Rounded(p.y, 0.01f)) },
            { "z", JsonNumber(Rounded(p.z, 0.01f)) } });
    // Colours run parallel to the vertices, one for each position in the same order. Alpha is
    // written as 1 whatever the mesh holds.
    Json colours = Json::array();
    for (Color c : mesh.colours)
        colours.push_back(Json { { "r", JsonNumber(Rounded(c.r, 0.001f)) }, { "g", JsonNumber(Rounded(c.g, 0.001f)) },
            { "b", JsonNumber(Rounded(c.b, 0.001f)) }, { "a", 1 } });
    return SceneText(Json { { "vertices", std::move(vertices) }, { "colors", std::move(colours) },
        { "submeshes", Json::array({ mesh.indices }) } });
}

Color Mix(Color a, Color b, float t)
{
    // A t of 0 gives a and 1 gives b. t is not clamped here, so callers keep it within that range;
    // the alpha of both inputs is ignored.
    return { a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1.0f };
}

Color Scaled(Color c, float f)
{
    // Brightening stops at 1 in each channel separately, so a strongly scaled colour can shift in
    // hue as well as in brightness.
    return { std::min(c.r * f, 1.0f), std::min(c.g * f, 1.0f), std::min(c.b * f, 1.0f), 1.0f };
}

/// How a zone's ground rises and looks, from its base terrain tag and its core.
struct GroundLook {
    float height = 6.0f;
    float roughness = 2.0f;
    Color colour { 0.56f, 0.67f, 0.37f, 1.0f };
};

GroundLook LookOf(const SketchZone& zone)
{
    // The first matching terrain tag wins, so a zone tagged both mountain and forest is a
    // mountain. With none of these tags the defaults of GroundLook stand.
    GroundLook look;
    if (zone.HasTag("mountain"))
        look = { 75.0f, 35.0f, { 0.56f, 0.51f, 0.45f, 1.0f } };
    else if (zone.HasTag("forest"))
        look = { 16.0f, 6.0f, { 0.31f, 0.47f, 0.27f, 1.0f } };
    else if (zone.HasTag("desert"))
        look = { 9.0f, 9.0f, { 0.87f, 0.76f, 0.52f, 1.0f } };
    else if (zone.HasTag("scrubland"))
        look = { 10.0f, 4.0f, { 0.67f, 0.63f, 0.43f, 1.0f } };
    // Only the height shrinks, not the roughness: a mountain valley starts at 75 * 0.4 = 30 and
    // still varies by up to 35.
    if (zone.HasTag("valley")) look.height *= 0.4f;
    if (zone.core == CoreZoneType::Urban) {
        look.colour = Mix(look.colour, { 0.63f, 0.61f, 0.58f, 1.0f }, 0.5f);
        // Runs after the tags and the valley factor, so a city is nearly flat on any terrain: an
        // urban mountain zone drops from 75 to 6. Ground that is already lower keeps its height.
        look.height = std::min(look.height, 6.0f);
        look.roughness = 0.5f;
    }
    return look;
}

/// The zone a point lies in: the first outline holding it, else the zone whose hub is nearest.
std::size_t ZoneAt(const GeneratedMap& map, Vector2 p)
{
    for (std::size_t z = 0; z < map.zones.size(); ++z)
        if (map.zones[z].polygon->Contains(p)) return z;
    // Reached when no outline holds the point, for example in a gap between outlines. On equal
    // distances the lower index stays. The result is used directly as an index into map.zones, so
    // the map needs at least one zone.
    std::size_t best = 0;
    for (std::size_t z = 1; z < map.zones.size(); ++z)
        if (Vector2::Distance(map.zones[z].hub, p) < Vector2::Distance(map.zones[best].hub, p)) best = z;
    return best;
}

/// The terrain as a height grid over the world and one cell beyond its edge, two hexes a cell.
struct HeightGrid {
    int columns = 0;
    int rows = 0;
    Vector2 origin;
    Vector2 step;
    std::vector<float> heights;
    std::vector<std::size_t> zones;

    Vector2 At(int x, int y) const
    {
        return origin + Vector2 { static_cast<float>(x) * step.x, static_cast<float>(y) * step.y };
    }
    // Row by row, x running fastest. RaiseTerrain fills heights and zones in this order and
    // TerrainMesh adds its vertices in it, so one index serves all three.
    std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y * columns + x); }
    float Height(int x, int y) const
    {
        // Coordinates beyond the grid are pulled back to its edge, which lets smoothing and slopes
        // ask for neighbours of edge points without special cases. At and Index do no such
        // clamping.
        return heights[Index(std::clamp(x, 0, columns - 1), std::clamp(y, 0, rows - 1))];
    }
};

HeightGrid RaiseTerrain(const GeneratedMap& map)
{
    const MapSketch& sketch = map.sketch;
    const float cell = 2 * sketch.hex_radius;
    HeightGrid grid;
    const int across = static_cast<int>(std::ceil(sketch.world.x / cell));
    const int down = static_cast<int>(std::ceil(sketch.world.y / cell));
    // The cell count was rounded up, so a step is at most one cell long and the steps fit the
    // world exactly. A world 1010 wide with hex_radius 10 has cell 20, 51 cells across and a step
    // of about 19.8.
    grid.step = { sketch.world.x / static_cast<float>(across), sketch.world.y / static_cast<float>(down) };
    // 51 cells need 52 points, and one extra point on each side makes 54, hence the + 3. The
    // origin is moved out by one step to match.
    grid.columns = across + 3;
    grid.rows = down + 3;
    grid.origin = sketch.world * -0.5f - grid.step;
    // The same sketch always gives the same ground. One number is drawn per grid point in row
    // order, so adding a draw or swapping the loops changes the terrain of existing seeds.
    engine::Rand rand(sketch.seed + 303);
    for (int y = 0; y < grid.rows; ++y)
        for (int x = 0; x < grid.columns; ++x) {
            // Points on the world's edge are looked up a little inside it, where the outlines are.
            const Vector2 p = grid.At(x, y);
            // Only the zone lookup uses the shifted point; the vertex stays where it is. The outer
            // ring thus takes the zone of the nearest spot just inside the world.
            const Vector2 inside { std::clamp(p.x, -sketch.world.x / 2 + 1, sketch.world.x / 2 - 1),
                std::clamp(p.y, -sketch.world.y / 2 + 1, sketch.world.y / 2 - 1) };
            const std::size_t zone = ZoneAt(map, inside);
            const GroundLook look = LookOf(map.zones[zone].sketch);
            grid.zones.push_back(zone);
            grid.heights.push_back(look.height + rand.RandomFloat(0.0f, look.roughness));
        }
    // Smoothing lets mountains fall away into their neighbours instead of standing as walls on the borders.
    for (int pass = 0; pass < 3; ++pass) {
        // Each pass reads the old heights and writes to a copy, so the result does not depend on
        // the order in which points are visited. The weights, 2 for the point and 1 for each of
        // four neighbours, add up to 6, which leaves level ground unchanged.
        std::vector<float> smoothed = grid.heights;
        for (int y = 0; y < grid.rows; ++y)
            for (int x = 0; x < grid.columns; ++x)
                smoothed[grid.Index(x, y)] = (2 * grid.Height(x, y) + grid.Height(x - 1, y) + grid.Height(x + 1, y)
                                                 + grid.Height(x, y - 1) + grid.Height(x, y + 1))
                    / 6.0f;
        grid.heights = std::move(smoothed);
    }
    // The volcano's cone rises around its crater, with the crater's bowl sunk into its top.
    for (const MapZone& zone : map.zones)
        for (const MapSite& site : zone.sites) {
            if (site.kind != ZoneSite::Crater) continue;
            // Cone and bowl are added after smoothing, which would otherwise flatten them. The
            // middle gains 110 - 45 = 65, while the rim at two hex radii gains about 84, so the
            // crater floor lies roughly 19 below its rim on level ground.
            const float cone = 12 * sketch.hex_radius;
            const float bowl = 2 * sketch.hex_radius;
            for (int y = 0; y < grid.rows; ++y)
                for (int x = 0; x < grid.columns; ++x) {
                    const float d = Vector2::Distance(grid.At(x, y), site.position);
                    float& h = grid.heights[grid.Index(x, y)];
                    if (d < cone) h += 110.0f * std::pow(1.0f - d / cone, 1.5f);
                    if (d < bowl) h -= 45.0f * (1.0f - d / bowl);
                }
        }
    // Rivers cut their beds below the water's surface, with sloping banks.
    for (int y = 0; y < grid.rows; ++y)
        for (int x = 0; x < grid.columns; ++x)
            for (const SketchRiver& river : sketch.rivers) {
                // Distance from the river's edge, negative inside the river, where t becomes 0 and
                // the ground drops to the bed. The bank climbs over 1.5 cells on a smooth curve:
                // halfway up, t = 0.5 and ground of height 6 is lowered to -3 + 9 * 0.5 = 1.5.
                // Rivers come last, so they also cut through a cone.
                const float d = DistanceToPolyline(grid.At(x, y), river.points) - river.width / 2;
                const float t = std::clamp(d / (1.5f * cell), 0.0f, 1.0f);
                float& h = grid.heights[grid.Index(x, y)];
                h = std::min(h, kRiverBed + (h - kRiverBed) * t * t * (3 - 2 * t));
            }
    return grid;
}

Color GroundColour(const GeneratedMap& map, const HeightGrid& grid, int x, int y)
{
    const std::size_t zone = grid.zones[grid.Index(x, y)];
    Color colour = LookOf(map.zones[zone].sketch).colour;
    // Neighbouring zones differ a little in shade, so each reads as a field of its own.
    static constexpr float kZoneShades[] = { 0.93f, 1.0f, 1.06f };
    // Goes by zone index alone, so the shades repeat every three zones.
    colour = Scaled(colour, kZoneShades[zone % 3]);
    const float h = grid.Height(x, y);
    // High ground wears snow, or ash on a volcano's slopes.
    const bool volcanic = map.zones[zone].sketch.HasSite(ZoneSite::SulfurMine);
    const Color peak = volcanic ? Color { 0.36f, 0.33f, 0.31f, 1.0f } : Color { 0.92f, 0.92f, 0.9f, 1.0f };
    // The peak colour fades in from height 85 and is complete at 115; at 100 it is mixed half and
    // half. The crater colour below replaces this result, so the crater floor shows no snow or
    // ash.
    if (h > 85) colour = Mix(colour, peak, std::min((h - 85) / 30, 1.0f));
    for (const MapSite& site : map.zones[zone].sites)
        if (site.kind == ZoneSite::Crater
            && Vector2::Distance(grid.At(x, y), site.position) < 3 * map.sketch.hex_radius)
            colour = { 0.35f, 0.12f, 0.06f, 1.0f };
    // Ground less than one unit above the water level takes on a shore tone, which marks river
    // beds and the foot of their banks.
    if (h < kWaterLevel + 1) colour = Mix(colour, { 0.62f, 0.58f, 0.45f, 1.0f }, 0.7f);
    // Light from the north-west: slopes facing it are brighter.
    const Vector3 normal = Vector3 { -(grid.Height(x + 1, y) - grid.Height(x - 1, y)) / (2 * grid.step.x),
        -(grid.Height(x, y + 1) - grid.Height(x, y - 1)) / (2 * grid.step.y), 1.0f }
                               .Normalized();
    // Normal and light are worked out with z pointing up, unlike the mesh's own z. Level ground
    // comes out at about 0.97 of its colour, and slopes turned away from the light never fall
    // below half.
    const Vector3 light = Vector3 { -1.0f, 1.0f, 1.4f }.Normalized();
    const float lit = std::clamp(0.72f + 0.35f * Vector3::Dot(normal, light), 0.5f, 1.15f);
    return Scaled(colour, lit);
}

/// The terrain mesh: two triangles a cell, each vertex coloured by its zone's ground and lit by its slope.
MeshData TerrainMesh(const GeneratedMap& map, const HeightGrid& grid)
{
    MeshData mesh;
    for (int y = 0; y < grid.rows; ++y)
        for (int x = 0; x < grid.columns; ++x) {
            const Vector2 p = grid.At(x, y);
            mesh.Add({ p.x, p.y, -grid.Height(x, y) }, GroundColour(map, grid, x, y));
        }
    for (int y = 0; y + 1 < grid.rows; ++y)
        for (int x = 0; x + 1 < grid.columns; ++x) {
            // Relies on the mesh being empty before the loop above, so that a vertex's number
            // equals its grid index.
            const auto at = [&](int dx, int dy) { return static_cast<int32_t>(grid.Index(x + dx, y + dy)); };
            mesh.Quad(at(0, 0), at(0, 1), at(1, 1), at(1, 0));
        }
    return mesh;
}

/// The terrain as the mesh tool holds it, to sample the surface and lay lines on it.
MeshTool3d TerrainTool(const MeshData& terrain, const MapSketch& sketch)
{
    // Triangles share these vertex objects instead of holding copies, so neighbouring triangles
    // refer to the same corners, as the index list does.
    std::vector<VertexRef> vertices;
    for (std::size_t i = 0; i < terrain.positions.size(); ++i) {
        auto vertex = std::make_shared<engine::Vertex>(terrain.positions[i]);
        vertex->color = terrain.colours[i];
        vertices.push_back(std::move(vertex));
    }
    std::vector<TriangleRef> triangles;
    for (std::size_t t = 0; t + 2 < terrain.indices.size(); t += 3)
        triangles.push_back(std::make_shared<engine::Triangle>(vertices[static_cast<std::size_t>(terrain.indices[t])],
            vertices[static_cast<std::size_t>(terrain.indices[t + 1])],
            vertices[static_cast<std::size_t>(terrain.indices[t + 2])]));
    // The terrain reaches at most two hex radii past the world on each side, four in all; adding
    // eight leaves room around it.
    const int32_t width = static_cast<int32_t>(std::ceil(sketch.world.x + 8 * sketch.hex_radius));
    const int32_t height = static_cast<int32_t>(std::ceil(sketch.world.y + 8 * sketch.hex_radius));
    return MeshTool3d(std::move(triangles), engine::TriangleGrid(width, height, width / 40, height / 40, 0, 0));
}

float SurfaceAt(const MeshTool3d& tool, Vector2 p)
{
    // Points that hit no triangle get z = 0, the level of height 0, so callers need no failure
    // case.
    const std::optional<Vector3> at = tool.PositionAt(p);
    return at ? at->z : 0.0f;
}

/// A band of the given half width along a polyline, following the surface.
void AddBand(MeshData& mesh, const MeshTool3d* tool, const std::vector<Vector2>& line, float half_width, float step,
    float flat_z, float lift, Color colour, Vector2 world)
{
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        const Vector2 a = line[i];
        const Vector2 b = line[i + 1];
        const float length = Vector2::Distance(a, b);
        // Repeated points have no direction, and dividing by their distance would give invalid
        // coordinates.
        if (length < 1e-3f) continue;
        const Vector2 along = (b - a) / length;
        const Vector2 side { -along.y * half_width, along.x * half_width };
        // Rounding up keeps every piece at most one step long: a length of 25 with step 10 makes
        // three pieces of 8.33. Shorter pieces follow the ground more closely.
        const int pieces = std::max(1, static_cast<int>(std::ceil(length / step)));
        // Vertex numbers of the previous cross-section, or -1 when there is none to join to. They
        // start afresh with each segment, so segments are separate strips that share no vertices
        // at bends.
        int32_t left = -1;
        int32_t right = -1;
        for (int k = 0; k <= pieces; ++k) {
            const Vector2 centre = a + (b - a) * (static_cast<float>(k) / static_cast<float>(pieces));
            const bool inside = std::abs(centre.x) <= world.x / 2 && std::abs(centre.y) <= world.y / 2;
            if (!inside) {
                // Forgetting the last cross-section stops a quad from bridging the part outside
                // the world. Only the centre is tested, so an edge of the band may reach out by up
                // to half its width.
                left = right = -1;
                continue;
            }
            // Each edge is sampled at its own position, so the band tilts with a side slope.
            // Without a tool both edges lie at flat_z.
            const auto z = [&](Vector2 p) { return (tool ? SurfaceAt(*tool, p) : flat_z) - lift; };
            const Vector2 l = centre + side;
            const Vector2 r = centre - side;
            const int32_t next_left = mesh.Add({ l.x, l.y, z(l) }, colour);
            const int32_t next_right = mesh.Add({ r.x, r.y, z(r) }, colour);
            if (left >= 0) mesh.Quad(left, next_left, next_right, right);
            left = next_left;
            right = next_right;
        }
    }
}

/// A small pyramid standing on the surface, so a site shows from any camera angle.
void AddMarker(MeshData& mesh, const MeshTool3d& tool, Vector2 at, Color colour, float size)
{
    const float ground = SurfaceAt(tool, at);
    // Subtracting moves up: a marker of size 7 has its tip 12.6 above the surface. The ground is
    // sampled only at the centre, so on a slope the base does not follow the surface.
    const int32_t apex = mesh.Add({ at.x, at.y, ground - 1.8f * size }, colour);
    int32_t corners[4];
    const Vector2 offsets[4] = { { -size, -size }, { size, -size }, { size, size }, { -size, size } };
    for (int i = 0; i < 4; ++i)
        corners[i] = mesh.Add(
            { at.x + offsets[i].x, at.y + offsets[i].y, ground - 0.5f }, Scaled(colour, i % 2 == 0 ? 0.75f : 1.0f));
    for (int i = 0; i < 4; ++i)
        mesh.Triangle(corners[i], corners[(i + 1) % 4], apex);
}

MeshData SiteMarkers(const GeneratedMap& map, const MeshTool3d& tool)
{
    MeshData mesh;
    const float size = map.sketch.hex_radius * 0.7f;
    for (const MapZone& zone : map.zones) {
        for (auto [type, site] :
            { std::pair { PositionType::Cave, ZoneSite::Cave }, std::pair { PositionType::Lip, ZoneSite::Lip },
                std::pair { PositionType::OpiumField, ZoneSite::OpiumField } }) {
            const MapPosition& position = zone.positions[static_cast<std::size_t>(type)];
            // A zone with a dam gets no lip marker; its dam is drawn from zone.sites below, at 1.6
            // times the usual size.
            if (position.enabled && !(site == ZoneSite::Lip && zone.sketch.HasSite(ZoneSite::Dam)))
                AddMarker(mesh, tool, position.position, SiteColour(site), size);
        }
        for (const MapSite& site : zone.sites)
            AddMarker(
                mesh, tool, site.position, SiteColour(site.kind), site.kind == ZoneSite::Dam ? size * 1.6f : size);
    }
    return mesh;
}

Json MeshObject(const GeneratedMap& map, const std::string& part)
{
    // The part name serves both as the object's name and as the end of its mesh path, so it must
    // match a file name written by DesktopSceneFiles.
    return Json {
        { "name", part },
        { "components",
            Json::array(
                { Json { { "type", "eng.MeshFilter" }, { "fields", { { "mesh", DesktopMeshPath(map, part) } } } },
                    Json { { "type", "eng.MeshRenderer" },
                        { "fields", { { "materials", Json::array({ kMaterial }) } } } } }) },
    };
}

/// The overview: the camera north of straight down over the world's centre, far enough to see all of it.
Json CameraObject(const GeneratedMap& map, const DesktopCameraBounds& bounds)
{
    constexpr float kRadians = 3.14159265f / 180.0f;
    const float tilt = kCameraTilt * kRadians;
    // The near half of a tilted view looks larger: the aim sits a little south of the centre.
    const Vector2 centre = (bounds.min + bounds.max) * 0.5f - Vector2 { 0.0f, (bounds.max.y - bounds.min.y) * 0.07f };
    const float distance = bounds.max_height;
    // The camera steps back from its aim along this direction, which puts it south of the aim and
    // above the ground. With a distance of 1500 it sits 750 south and about 1299 up, at negative
    // z. The rotation below is the same tilt as a quaternion about x; its minus sign turns the
    // view north, so both must change together.
    const Vector3 forward { 0.0f, std::sin(tilt), std::cos(tilt) };
    const Vector3 position = Vector3 { centre.x, centre.y, 0.0f } - forward * distance;
    (void)map;
    return Json {
        { "name", "Desktop Camera" },
        { "tag", "MainCamera" },
        { "position",
            { { "x", JsonNumber(Rounded(position.x, 0.01f)) }, { "y", JsonNumber(Rounded(position.y, 0.01f)) },
                { "z", JsonNumber(Rounded(position.z, 0.01f)) } } },
        { "rotation",
            { { "x", JsonNumber(-std::sin(tilt / 2)) }, { "y", 0 }, { "z", 0 },
                { "w", JsonNumber(std::cos(tilt / 2)) } } },
        { "components",
            Json::array({ Json { { "type", "eng.Camera" },
                { "fields",
                    { { "orthographic", false }, { "fieldOfView", kCameraFieldOfView }, { "nearClipPlane", 10 },
                        { "farClipPlane", JsonNumber(bounds.max_height * 3) }, { "clearFlags", "SolidColor" },
                        { "backgroundColor", { { "r", 0.62 }, { "g", 0.72 }, { "b", 0.8 }, { "a", 1 } } },
                        { "sortMode", "DepthTested" } } } } }) },
    };
}

} // namespace

DesktopCameraBounds CameraBoundsOf(const GeneratedMap& map)
{
    const Vector2 half = map.sketch.world * 0.5f;
    // Far enough that the taller side fills the view; close enough to read one zone's hexes.
    const float overview = std::max(map.sketch.world.x, map.sketch.world.y) * 1.5f;
    // At 1.5 times the longer side, a 40 degree view looking straight down spans 2 * 1.5 *
    // tan(20°), about 1.09 times that side, which leaves a narrow margin. CameraObject uses this
    // greatest height as its distance, and three times it as the far plane.
    return { half * -1.0f, half, map.sketch.hex_radius * 12, overview };
}

std::string DesktopMeshPath(const GeneratedMap& map, const std::string& part)
{
    // Without the leading data/ and the .json ending, which DesktopSceneFiles adds for the files
    // on disk. An empty part gives the folder with its closing slash.
    return "meshes/levels/" + map.sketch.desktop_scene + "/" + part;
}

std::vector<MapFile> DesktopSceneFiles(const GeneratedMap& map)
{
    const HeightGrid grid = RaiseTerrain(map);
    const MeshData terrain = TerrainMesh(map, grid);
    const MeshTool3d tool = TerrainTool(terrain, map.sketch);
    // Spacing of the samples along borders and roads: half a hex radius, a quarter of a terrain
    // cell, so the lines stay close to the surface.
    const float interval = map.sketch.hex_radius / 2;

    MeshData borders;
    for (const MapZone& zone : map.zones) {
        const engine::MeshBuilder strip = tool.GenerateStrip(
            tool.GenerateLineLoop(*zone.polygon), { &tool }, interval, kBorderHalfWidth, kBorderHalfWidth);
        borders.Append(strip, { 0.13f, 0.12f, 0.1f, 1.0f }, kBorderLift);
    }
    MeshData roads;
    for (const MapZone& zone : map.zones)
        for (const MapRoad& road : zone.roads) {
            static constexpr Color kRoadColours[]
                = { { 0.22f, 0.22f, 0.24f, 1.0f }, { 0.45f, 0.37f, 0.28f, 1.0f }, { 0.6f, 0.5f, 0.36f, 1.0f } };
            // Road types outside 0 to 2 take the nearest colour in the table instead of reading
            // past it.
            AddBand(roads, &tool, road.coordinates, road.thickness / 2, interval, 0, kRoadLift,
                kRoadColours[std::clamp(road.road_type, 0, 2)], map.sketch.world);
        }
    MeshData water;
    for (const SketchRiver& river : map.sketch.rivers)
        AddBand(water, nullptr, river.points, river.width / 2 + 3, interval * 2, -kWaterLevel, 0,
            { 0.26f, 0.47f, 0.7f, 1.0f }, map.sketch.world);
    const MeshData sites = SiteMarkers(map, tool);

    const DesktopCameraBounds bounds = CameraBoundsOf(map);
    Json scene = LevelSceneDocument(map);
    // Relies on the shape of the document from LevelSceneDocument: the map's root is the second
    // entity, and its first component holds the fields set here.
    Json& root = scene["entities"][1];
    Json& meta = root["components"][0]["fields"];
    meta["terrainMesh"] = map.sketch.map + "/Terrain#eng.MeshFilter";
    meta["waterMesh"] = map.sketch.map + "/Water#eng.MeshFilter";
    meta["cameraBounds"] = Json { { "min", JsonPoint(bounds.min) }, { "max", JsonPoint(bounds.max) },
        { "minHeight", JsonNumber(bounds.min_height) }, { "maxHeight", JsonNumber(bounds.max_height) } };
    // These names recur in the terrainMesh and waterMesh references above, in the search for the
    // water child and in the file names below; renaming a part means changing all of them.
    for (const char* part : { "Terrain", "Water", "Borders", "Roads", "Sites" })
        root["children"].push_back(MeshObject(map, part));
    root["children"].push_back(GroundDecalsObject(map, [&](Vector2 p) { return SurfaceAt(tool, p); }));
    // The water's mesh is marked as the scene's water fill.
    for (Json& child : root["children"])
        if (child["name"] == "Water")
            child["components"].push_back(Json { { "type", kWaterFillType }, { "fields", Json::object() } });
    // Added last because growing the entities array can move its elements, after which root and
    // meta would no longer be valid.
    scene["entities"].push_back(CameraObject(map, bounds));

    const auto bytes = [](const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); };
    // The empty part yields the mesh folder, to which each file name is appended.
    const std::string meshes = "data/" + DesktopMeshPath(map, "");
    return {
        { "data/levels/" + map.sketch.desktop_scene + ".json", bytes(SceneText(scene)) },
        { meshes + "Terrain.json", bytes(MeshJson(terrain)) },
        { meshes + "Water.json", bytes(MeshJson(water)) },
        { meshes + "Borders.json", bytes(MeshJson(borders)) },
        { meshes + "Roads.json", bytes(MeshJson(roads)) },
        { meshes + "Sites.json", bytes(MeshJson(sites)) },
    };
}

} // namespace korvun::mapgen
