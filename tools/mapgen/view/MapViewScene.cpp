/*
 * Turns a level file into a flat picture of its map inside a scene. The level is read twice: the
 * scene reader gives live objects, from which come the world size and the zones' outlines and
 * kinds, while the raw JSON gives reference points, roads, sites and shores. All of it is gathered
 * first; then the level's own objects are switched off and a camera, filled meshes and lines are
 * added. Lines and site meshes are layered by sorting order: zone outlines 2, roads and shores 3,
 * the nexus ring 4, sites 5 and their outlines 6.
 */
#include "tools/mapgen/view/MapViewScene.h"

#include "tools/mapgen/SiteLook.h"

#include "game/world/WorldMeta.h"
#include "game/world/ZoneController.h"

#include "foundation/geometry/Triangulator.h"

#include "eng/core/Entity.h"
#include "eng/core/Scene.h"
#include "eng/io/Files.h"
#include "eng/io/Folders.h"
#include "eng/io/Json.h"
#include "eng/render/Camera.h"
#include "eng/render/LineRenderer.h"
#include "eng/render/Mesh.h"
#include "eng/render/MeshFilter.h"
#include "eng/render/MeshRenderer.h"
#include "eng/res/SceneFile.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <system_error>
#include <utility>
#include <vector>

namespace korvun::mapgen {

namespace {

using Json = nlohmann::ordered_json;
using eng::Color;
using eng::Vector2;
using eng::Vector3;

// Width over height of the upright view, 0.5625; the camera size is worked out from it.
constexpr float kPortraitAspect = 540.0f / 960.0f;

Color ZoneColour(int64_t core, std::size_t index)
{
    // Rural fields, urban grey-brown, remote highlands; neighbours of one kind alternate in shade.
    Color colour = core == 1 ? Color { 0.66f, 0.58f, 0.50f, 1 }
                             : (core == 2 ? Color { 0.55f, 0.52f, 0.48f, 1 } : Color { 0.76f, 0.73f, 0.44f, 1 });
    // The shade follows the zone's place in the list: index 4 gives 4 % 3 = 1, so each channel is
    // 0.03 darker, and index 3 is back at the plain colour.
    float shade = static_cast<float>(index % 3) * 0.03f;
    return { colour.r - shade, colour.g - shade, colour.b - shade, 1 };
}

/// The world points of an outline stored as the polygon type stores it: points relative to its position.
std::vector<Vector2> Points(const Json& outline)
{
    // The key is checked first because operator[] on a const object must not be given a missing
    // key. A missing position leaves the points where they are, as an offset of zero.
    const Json& at = outline.contains("position") ? outline["position"] : Json::object();
    const Vector2 position { at.value("x", 0.0f), at.value("y", 0.0f) };
    std::vector<Vector2> points;
    if (!outline.contains("coordinates")) return points;
    for (const Json& p : outline["coordinates"])
        points.push_back(position + Vector2 { p.value("x", 0.0f), p.value("y", 0.0f) });
    return points;
}

/// The outline filled by the game's own ear clipping, so that a zone whose reference point sits on its edge
/// fills as well as any other; both windings are kept, so the fill shows whichever way the camera looks.
std::shared_ptr<eng::Mesh> FillMesh(const std::vector<Vector2>& outline, Color colour)
{
    std::vector<Vector3> vertices;
    for (const Vector2 p : outline)
        vertices.push_back({ p.x, p.y, 0 });
    std::vector<int32_t> triangles = korvun::engine::Triangulator(vertices).Triangulate();
    // The count is taken before the loop because the list grows inside it; without that the loop
    // would go on to mirror its own additions. Triangle (0, 1, 2) adds (0, 2, 1).
    const size_t one_side = triangles.size();
    for (size_t t = 0; t + 2 < one_side; t += 3)
        triangles.insert(triangles.end(), { triangles[t], triangles[t + 2], triangles[t + 1] });
    auto mesh = std::make_shared<eng::Mesh>();
    // The colours must be made before the vertices are moved away, since their number comes from
    // the vertex list.
    std::vector<Color> colours(vertices.size(), colour);
    mesh->SetVertices(std::move(vertices));
    mesh->SetColors(std::move(colours));
    mesh->SetTriangles(std::move(triangles));
    return mesh;
}

void AddLine(eng::Scene& scene, const std::string& name, const std::vector<Vector2>& points, float width, Color colour,
    int order, bool loop)
{
    // Every line gets an entity of its own, so width, colour and sorting order can differ from
    // line to line.
    eng::Entity& entity = scene.CreateEntity(name);
    eng::LineRenderer& line = entity.Add<eng::LineRenderer>();
    std::vector<Vector3> positions;
    for (Vector2 p : points)
        positions.push_back({ p.x, p.y, 0 });
    line.SetPositions(std::move(positions));
    line.loop = loop;
    line.startWidth = line.endWidth = width;
    line.startColor = line.endColor = colour;
    line.sortingOrder = order;
}

void AddLoop(eng::Scene& scene, const std::string& name, const std::vector<Vector2>& points, float width, Color colour,
    int order)
{
    AddLine(scene, name, points, width, colour, order, true);
}

/// A road segment or a site of a zone as the level's file keeps them.
struct ZoneMark {
    std::string name;
    std::vector<Vector2> points;
    Color colour;
    float width = 0.0f; ///< Roads are lines this wide; a site is a diamond.
};

Color SiteColourNamed(const std::string& kind)
{
    const std::optional<ZoneSite> site = SiteNamed(kind);
    // An unknown name gets the same magenta as an unhandled site, so it shows on the map instead
    // of vanishing.
    return site ? SiteColour(*site) : Color { 1, 0, 1, 1 };
}

std::optional<Vector2> PointOf(const Json& json)
{
    // Tells a missing point from one at the origin. The null value that callers pass for an absent
    // "position" ends here as no point.
    if (!json.is_object() || !json.contains("x") || !json.contains("y")) return std::nullopt;
    return Vector2 { json.value("x", 0.0f), json.value("y", 0.0f) };
}

/// The roads and the sites of every zone controller below the entity: stored positions of caves, projects and
/// opium fields that are enabled, and the listed sites.
void CollectMarks(const Json& entity, std::vector<ZoneMark>& marks)
{
    if (entity.contains("components"))
        for (const Json& component : entity["components"]) {
            if (component.value("type", "") != "korvun.game.ZoneController" || !component.contains("fields")) continue;
            const Json& fields = component["fields"];
            static constexpr Color kRoadColours[]
                = { { 0.22f, 0.22f, 0.24f, 1 }, { 0.45f, 0.37f, 0.28f, 1 }, { 0.6f, 0.5f, 0.36f, 1 } };
            for (const Json& road : fields.value("roads", Json::array())) {
                const int kind = std::clamp(road.value("roadType", 1), 0, 2);
                ZoneMark mark { "road", {}, kRoadColours[kind], 10.0f - 2.0f * static_cast<float>(kind) };
                for (const Json& p : road.value("coordinates", Json::array()))
                    if (std::optional<Vector2> point = PointOf(p)) mark.points.push_back(*point);
                marks.push_back(std::move(mark));
            }
            for (const char* kind : { "cave", "lip", "opiumField" }) {
                const Json positions = fields.value("positions", Json::object());
                const Json position = positions.value(kind, Json::object());
                // A stored position must say that it is enabled; without the flag it counts as
                // off. The listed sites below have no such test.
                if (!position.value("enabled", false)) continue;
                if (std::optional<Vector2> point = PointOf(position.value("position", Json())))
                    marks.push_back({ kind, { *point }, SiteColourNamed(kind) });
            }
            for (const Json& site : fields.value("sites", Json::array()))
                if (std::optional<Vector2> point = PointOf(site.value("position", Json())))
                    marks.push_back({ site.value("kind", ""), { *point }, SiteColourNamed(site.value("kind", "")) });
        }
    // An entity's own marks come before those of its children, so marks keep the order of the
    // file.
    for (const Json& child : entity.value("children", Json::array()))
        CollectMarks(child, marks);
}

const Json* Fields(const Json& entity, std::string_view type)
{
    if (!entity.contains("components")) return nullptr;
    for (const Json& component : entity["components"])
        if (component.value("type", "") == type && component.contains("fields")) return &component["fields"];
    return nullptr;
}

/// The reference point of every zone object below `entity`, by the object's name, as the file stores it.
void CollectReferencePoints(const Json& entity, std::map<std::string, Vector2>& points)
{
    if (const Json* zone = Fields(entity, "korvun.game.ZoneController"); zone && zone->contains("_position")) {
        const Json& at = (*zone)["_position"];
        // The name is the key by which BuildMapViewScene later finds the point for the live
        // object. If two zone objects share a name, the one read last wins.
        points[entity.value("name", "")] = { at.value("x", 0.0f), at.value("y", 0.0f) };
    }
    if (entity.contains("children") && entity["children"].is_array())
        for (const Json& child : entity["children"])
            CollectReferencePoints(child, points);
}

} // namespace

// Fills the scene from a level file and marks the zone named by nexus, if one is given. Every
// failure text starts with the file's path. All failing checks come before the first drawing is
// added, though the level's objects may be in the scene by then.
eng::IoResult BuildMapViewScene(
    eng::Scene& scene, const std::filesystem::path& level_file, const std::optional<std::string>& nexus)
{
    const std::string name = level_file.string();
    std::error_code error;
    if (!std::filesystem::is_regular_file(level_file, error))
        return eng::IoResult::Failure(name + ": does not exist or is not a file");
    // A level lives in a folder of a data folder, beside the sheets it names; the scene reader finds it by
    // the resource path under that data folder.
    eng::SetPackagedDataFolder(level_file.parent_path().parent_path());
    // For a file data/levels/north.json the data folder is "data" and the resource path
    // "levels/north", without the extension.
    const std::string resource = level_file.parent_path().filename().string() + "/" + level_file.stem().string();
    const std::string refused = eng::LoadSceneFile(resource, scene);
    if (!refused.empty()) return eng::IoResult::Failure(name + ": " + refused);
    // Taken before the camera and the drawings exist. Switching off a list fetched later would
    // hide those as well.
    const std::vector<eng::Entity*> level_roots = scene.RootEntities();

    const game::WorldMeta* meta = nullptr;
    // The first entity with a description is used; if the loop finds none, meta is left null and
    // the load fails.
    for (const std::unique_ptr<eng::Entity>& entity : scene.Entities())
        if ((meta = entity->Get<game::WorldMeta>())) break;
    if (!meta) return eng::IoResult::Failure(name + ": has no scene description (korvun.game.WorldMeta)");
    struct ZoneLook {
        std::string ident;
        std::vector<Vector2> outline;
        Vector2 centre;
        int64_t core = 0;
    };
    // The level's objects stay switched off, so the zones never place their reference points themselves: the
    // points are read from the file as it keeps them, in each zone object's own space.
    eng::IoValue<std::string> text = eng::ReadFileText(level_file);
    // A text that cannot be read leaves a null document. The is_object tests below then skip every
    // part taken from the file, and the zones are still drawn from the live objects.
    const Json level = text.HasError() ? Json() : eng::ParseOrderedJsonOrDiscarded(text.Value());
    std::map<std::string, Vector2> reference_points;
    if (level.is_object() && level.contains("entities"))
        for (const Json& entity : level["entities"])
            CollectReferencePoints(entity, reference_points);
    std::vector<ZoneLook> zones;
    for (const eng::Handle<game::ZoneController>& handle : meta->zones) {
        const game::ZoneController* zone = handle.Get();
        // An entry that refers to no zone is passed over, so a zone's index here can be lower than
        // its place in the description.
        if (!zone) continue;
        ZoneLook& look = zones.emplace_back();
        look.ident = zone->ident();
        for (const Vector2 p : zone->polygon.coordinates)
            look.outline.push_back(p + zone->polygon.position);
        const auto local = reference_points.find(zone->GetEntity().name);
        // The stored point is in the zone object's own space, and the transform takes it to the
        // world. A zone without a stored point falls back to the object's origin.
        const Vector3 centre = zone->GetEntity().GetTransform().TransformPoint(
            local == reference_points.end() ? Vector3 {} : Vector3 { local->second.x, local->second.y, 0 });
        look.centre = { centre.x, centre.y };
        look.core = static_cast<int64_t>(zone->core_zone_type);
    }
    if (zones.empty()) return eng::IoResult::Failure(name + ": its scene description lists no zones");
    // Checked before drawing so that a mistyped name ends in an error listing the zones, not in a
    // picture that silently lacks its marker.
    if (nexus && std::none_of(zones.begin(), zones.end(), [&](const ZoneLook& z) { return z.ident == *nexus; })) {
        std::string idents;
        for (const ZoneLook& z : zones)
            idents += (idents.empty() ? "" : ", ") + z.ident;
        return eng::IoResult::Failure(name + ": has no zone '" + *nexus + "'; its zones are " + idents);
    }
    const Vector2 world = meta->worldsize;
    // The game has no water objects yet: the shores come from the description as the file keeps them.
    std::vector<std::pair<std::string, std::vector<Vector2>>> shores;
    std::vector<ZoneMark> marks;
    if (level.is_object() && level.contains("entities"))
        for (const Json& entity : level["entities"])
            CollectMarks(entity, marks);
    if (level.is_object() && level.contains("entities"))
        for (const Json& entity : level["entities"])
            if (const Json* fields = Fields(entity, "korvun.game.WorldMeta");
                fields && fields->contains("water") && (*fields)["water"].is_array())
                for (const Json& body : (*fields)["water"])
                    shores.emplace_back(body.value("ident", ""), Points(body.value("polygon", Json::object())));
    for (eng::Entity* root : level_roots)
        root->SetActive(false);

    eng::Entity& camera_entity = scene.CreateEntity("Main Camera");
    camera_entity.tag = "MainCamera";
    // Everything is drawn in the plane z = 0, so the camera must stand off it.
    camera_entity.GetTransform().SetLocalPosition({ 0, 0, -10 });
    eng::Camera& camera = camera_entity.Add<eng::Camera>();
    camera.orthographic = true;
    // The orthographic size is half the visible height, so the half width is divided by the aspect
    // to see what height it needs. A world of 1000 by 1600 needs 800 for its height but 500 /
    // 0.5625 = 888.9 for its width; the larger, plus 2 percent of margin, gives about 906.7.
    camera.orthographicSize = std::max(world.y / 2, world.x / 2 / kPortraitAspect) * 1.02f;
    camera.backgroundColor = { 0.12f, 0.14f, 0.18f, 1.0f };

    for (std::size_t index = 0; index < zones.size(); ++index) {
        const ZoneLook& zone = zones[index];
        eng::Entity& fill = scene.CreateEntity(zone.ident + " fill");
        fill.Add<eng::MeshFilter>().mesh = FillMesh(zone.outline, ZoneColour(zone.core, index));
        fill.Add<eng::MeshRenderer>();
        AddLoop(scene, zone.ident + " outline", zone.outline, 4.0f, { 0.16f, 0.14f, 0.12f, 1 }, 2);
        if (nexus && zone.ident == *nexus) {
            std::vector<Vector2> ring;
            // 32 points on a circle of radius 26 around the reference point. The first is not
            // repeated, because AddLoop closes the ring.
            for (int k = 0; k < 32; ++k) {
                float angle = 6.2831853f * static_cast<float>(k) / 32.0f;
                ring.push_back(zone.centre + Vector2 { std::cos(angle), std::sin(angle) } * 26.0f);
            }
            AddLoop(scene, "Nexus marker", ring, 9.0f, { 0.85f, 0.10f, 0.10f, 1 }, 4);
        }
    }
    for (const auto& [ident, points] : shores)
        AddLoop(scene, ident + " shore", points, 5.0f, { 0.25f, 0.48f, 0.80f, 1 }, 3);
    constexpr float kSiteSize = 11.0f;
    for (const ZoneMark& mark : marks) {
        if (mark.width > 0) {
            // Roads are left open; closing them would draw a line from the last point back to the
            // first.
            AddLine(scene, mark.name, mark.points, mark.width, mark.colour, 3, false);
            continue;
        }
        const Vector2 at = mark.points.front();
        // The corners run top, right, bottom, left, which is clockwise with y up. The direction
        // does not matter, because FillMesh keeps both windings. The diamond is 22 units across.
        const std::vector<Vector2> diamond { at + Vector2 { 0, kSiteSize }, at + Vector2 { kSiteSize, 0 },
            at + Vector2 { 0, -kSiteSize }, at + Vector2 { -kSiteSize, 0 } };
        eng::Entity& site = scene.CreateEntity(mark.name + " site");
        site.Add<eng::MeshFilter>().mesh = FillMesh(diamond, mark.colour);
        site.Add<eng::MeshRenderer>().sortingOrder = 5;
        AddLoop(scene, mark.name + " site outline", diamond, 2.0f, { 0.1f, 0.1f, 0.1f, 1 }, 6);
    }
    return eng::IoResult::Success();
}

} // namespace korvun::mapgen
