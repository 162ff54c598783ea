#include "tools/mapgen/view/MapViewScene.h"

#include "eng/core/Entity.h"
#include "eng/core/Scene.h"
#include "eng/io/Files.h"
#include "eng/render/Camera.h"
#include "eng/render/LineRenderer.h"
#include "eng/render/Mesh.h"
#include "eng/render/MeshFilter.h"
#include "eng/render/MeshRenderer.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace korvun::mapgen {

namespace {

using Json = nlohmann::ordered_json;
using eng::Color;
using eng::Vector2;
using eng::Vector3;

constexpr float kPortraitAspect = 540.0f / 960.0f;

Color ZoneColour(int64_t core, std::size_t index)
{
    // Rural fields, urban grey-brown, remote highlands; neighbours of one kind alternate in shade.
    Color colour = core == 1 ? Color { 0.66f, 0.58f, 0.50f, 1 }
                             : (core == 2 ? Color { 0.55f, 0.52f, 0.48f, 1 } : Color { 0.76f, 0.73f, 0.44f, 1 });
    float shade = static_cast<float>(index % 3) * 0.03f;
    return { colour.r - shade, colour.g - shade, colour.b - shade, 1 };
}

/// The world points of an outline stored as the polygon type stores it: points relative to its position.
std::vector<Vector2> Points(const Json& outline)
{
    const Json& at = outline.contains("position") ? outline["position"] : Json::object();
    const Vector2 position { at.value("x", 0.0f), at.value("y", 0.0f) };
    std::vector<Vector2> points;
    if (!outline.contains("coordinates")) return points;
    for (const Json& p : outline["coordinates"])
        points.push_back(position + Vector2 { p.value("x", 0.0f), p.value("y", 0.0f) });
    return points;
}

/// A fan of triangles from a point that sees the whole outline (a zone's reference point does).
std::shared_ptr<eng::Mesh> FanMesh(Vector2 centre, const std::vector<Vector2>& outline, Color colour)
{
    auto mesh = std::make_shared<eng::Mesh>();
    std::vector<Vector3> vertices { { centre.x, centre.y, 0 } };
    std::vector<Color> colours { colour };
    std::vector<int32_t> triangles;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        vertices.push_back({ outline[i].x, outline[i].y, 0 });
        colours.push_back(colour);
        auto next = static_cast<int32_t>((i + 1) % outline.size() + 1);
        triangles.insert(triangles.end(), { 0, next, static_cast<int32_t>(i + 1) });
        triangles.insert(triangles.end(), { 0, static_cast<int32_t>(i + 1), next });
    }
    mesh->SetVertices(std::move(vertices));
    mesh->SetColors(std::move(colours));
    mesh->SetTriangles(std::move(triangles));
    return mesh;
}

void AddLoop(eng::Scene& scene, const std::string& name, const std::vector<Vector2>& points, float width, Color colour,
    int order)
{
    eng::Entity& entity = scene.CreateEntity(name);
    eng::LineRenderer& line = entity.Add<eng::LineRenderer>();
    std::vector<Vector3> positions;
    for (Vector2 p : points)
        positions.push_back({ p.x, p.y, 0 });
    line.SetPositions(std::move(positions));
    line.loop = true;
    line.startWidth = line.endWidth = width;
    line.startColor = line.endColor = colour;
    line.sortingOrder = order;
}

const Json* Fields(const Json& entity, std::string_view type)
{
    if (!entity.contains("components")) return nullptr;
    for (const Json& component : entity["components"])
        if (component.value("type", "") == type && component.contains("fields")) return &component["fields"];
    return nullptr;
}

} // namespace

eng::IoResult BuildMapViewScene(eng::Scene& scene, const std::string& level_file, const std::string& nexus)
{
    eng::IoValue<std::string> text = eng::ReadFileText(level_file);
    if (text.HasError()) return text.Result();
    Json level = Json::parse(text.Value(), nullptr, false);
    if (level.is_discarded() || !level.contains("entities") || level["entities"].empty())
        return eng::IoResult::Failure(level_file + ": is not a level scene");
    const Json* meta = nullptr;
    const Json* found_root = nullptr;
    for (const Json& entity : level["entities"])
        if ((meta = Fields(entity, "korvun.game.WorldMeta"))) {
            found_root = &entity;
            break;
        }
    if (!meta) return eng::IoResult::Failure(level_file + ": has no scene description");
    const Json& root = *found_root;
    const Vector2 world { (*meta)["worldsize"].value("x", 1000.0f), (*meta)["worldsize"].value("y", 1000.0f) };

    eng::Entity& camera_entity = scene.CreateEntity("Main Camera");
    camera_entity.tag = "MainCamera";
    camera_entity.GetTransform().SetLocalPosition({ 0, 0, -10 });
    eng::Camera& camera = camera_entity.Add<eng::Camera>();
    camera.orthographic = true;
    camera.orthographicSize = std::max(world.y / 2, world.x / 2 / kPortraitAspect) * 1.02f;
    camera.backgroundColor = { 0.12f, 0.14f, 0.18f, 1.0f };

    bool nexus_found = false;
    std::size_t index = 0;
    if (!root.contains("children")) return eng::IoResult::Failure(level_file + ": has no zones");
    for (const Json& child : root["children"]) {
        if (child.value("name", "") == "Zones") {
            if (!child.contains("children")) continue;
            for (const Json& zone : child["children"]) {
                const Json* controller = Fields(zone, "korvun.game.ZoneController");
                if (!controller) continue;
                std::vector<Vector2> outline = Points((*controller)["polygon"]);
                Vector2 centre { (*controller)["_position"].value("x", 0.0f),
                    (*controller)["_position"].value("y", 0.0f) };
                eng::Entity& fill = scene.CreateEntity(zone.value("name", "") + " fill");
                fill.Add<eng::MeshFilter>().mesh
                    = FanMesh(centre, outline, ZoneColour((*controller).value("core_zone_type", 0), index++));
                fill.Add<eng::MeshRenderer>();
                AddLoop(scene, zone.value("name", "") + " outline", outline, 4.0f, { 0.16f, 0.14f, 0.12f, 1 }, 2);
                if (zone.value("name", "") == nexus) {
                    nexus_found = true;
                    std::vector<Vector2> ring;
                    for (int k = 0; k < 32; ++k) {
                        float angle = 6.2831853f * static_cast<float>(k) / 32.0f;
                        ring.push_back(centre + Vector2 { std::cos(angle), std::sin(angle) } * 26.0f);
                    }
                    AddLoop(scene, "Nexus marker", ring, 9.0f, { 0.85f, 0.10f, 0.10f, 1 }, 4);
                }
            }
        }
    }
    if (meta->contains("water") && (*meta)["water"].is_array())
        for (const Json& body : (*meta)["water"])
            AddLoop(scene, body.value("ident", "") + " shore", Points(body.value("polygon", Json::object())), 5.0f,
                { 0.25f, 0.48f, 0.80f, 1 }, 3);
    if (!nexus_found) return eng::IoResult::Failure(level_file + ": has no zone " + nexus);
    return eng::IoResult::Success();
}

} // namespace korvun::mapgen
