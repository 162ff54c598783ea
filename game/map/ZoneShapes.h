#pragma once

#include "eng/core/Math.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {
class Entity;
class Material;
class Mesh;
class MeshRenderer;
} // namespace eng

namespace korvun::engine {
class SvgPolygon;
}

namespace korvun::game {

class WorldController;

/// The terrain mesh of a desktop scene (the "Terrain" object beside the zones); none on a flat map.
const eng::Mesh* TerrainMeshOf(const WorldController& world);

/// The height of a terrain mesh under a map point, so that the looks drawn over a desktop map lie on its hills
/// instead of cutting through them. Heights grow towards the camera as negative z, as the terrain keeps them.
class TerrainHeights {
public:
    explicit TerrainHeights(const eng::Mesh& terrain);
    /// The terrain's z under the point; none off the terrain.
    std::optional<float> At(eng::Vector2 point) const;
    /// Whether the terrain stands more than `margin` before the triangle a, b, c (towards the camera) over all of
    /// it, so that a camera above the terrain sees none of it: bounded by the deepest terrain of the cells its box
    /// touches; false where a corner lies off the terrain.
    bool Hides(eng::Vector3 a, eng::Vector3 b, eng::Vector3 c, float margin) const;
    /// Appends the flat triangle a, b, c cut along the terrain's own triangles, every piece on its terrain
    /// triangle's plane `lift` above it: it follows the ground exactly, in the fewest pieces. Appends nothing and
    /// answers false where part of the triangle lies off the terrain.
    bool Drape(eng::Vector2 a, eng::Vector2 b, eng::Vector2 c, float lift, std::vector<eng::Vector3>& out) const;
    /// Appends the closed outline, whose triangles are `ears` (three point indices each), draped as Drape drapes
    /// each of them, except that the part of the outline on each terrain triangle is laid in as few triangles as
    /// it takes rather than in the pieces the ears cut it into: the same surface in far fewer triangles. Appends
    /// nothing and answers false where part of the outline lies off the terrain.
    bool DrapeOutline(const std::vector<eng::Vector2>& outline, const std::vector<int32_t>& ears, float lift,
        std::vector<eng::Vector3>& out) const;

private:
    struct Triangle {
        eng::Vector3 a, b, c;
    };
    /// Drape, each piece appended to the pieces of the terrain triangle it lies on when `by_triangle` is given
    /// (one list per terrain triangle).
    bool DrapeInto(eng::Vector2 a, eng::Vector2 b, eng::Vector2 c, float lift,
        std::vector<std::vector<eng::Vector3>>* by_triangle, std::vector<eng::Vector3>& out) const;
    /// The terrain triangles in the cells a box touches, each once.
    std::vector<int> Near(eng::Vector2 low, eng::Vector2 high) const;

    std::vector<Triangle> m_triangles;
    std::vector<std::vector<int>> m_cells;
    /// The deepest z (the largest) of the corners of each cell's triangles.
    std::vector<float> m_cell_deepest;
    eng::Vector2 m_min;
    eng::Vector2 m_cell_size { 1, 1 };
    int m_columns = 0;
    int m_rows = 0;
};

/// Where the zone looks lie: the flat map at a depth, or a terrain's surface lifted towards the camera.
struct ShapeGround {
    float depth = 0.0f; ///< z of the flat map, or the lift above the terrain (negative: towards the camera).
    const TerrainHeights* terrain = nullptr;
    /// How far apart a draped shape samples the ground, and its pieces' longest edge where the ground bends; on
    /// flat ground the pieces stay larger.
    float step = 12.0f;
    float ZAt(eng::Vector2 point) const;
};

/// The meshes of the zone looks, made from outlines in map coordinates. The window draws both faces of a
/// triangle, so one winding shows whichever way the camera looks at it.
class ZoneShapes {
public:
    /// The keyword of every material that draws these meshes: the looks were laid on as two coats of their colour
    /// (each triangle twice), and keep that depth of colour drawn once.
    static constexpr const char* kTwoCoats = "TWO_COATS";
    /// The outline filled, in one colour.
    static std::shared_ptr<eng::Mesh> Fill(
        const std::vector<eng::Vector2>& outline, eng::Color colour, const ShapeGround& ground);
    /// A band along the closed outline, from `from` to `to` units inside it (negative: outside), in one colour.
    static std::shared_ptr<eng::Mesh> Band(
        const std::vector<eng::Vector2>& outline, float from, float to, eng::Color colour, const ShapeGround& ground);
    /// Whether the points turn counter-clockwise (positive area).
    static bool CounterClockwise(const std::vector<eng::Vector2>& outline);

    /// A shape's points in map coordinates.
    static std::vector<eng::Vector2> WorldPoints(const korvun::engine::SvgPolygon& shape);
    /// A material of one of the game's shaders, named after the look it draws.
    static std::shared_ptr<eng::Material> MaterialOf(const char* shader, const std::string& name, eng::Color colour);
    /// A child object drawing one of these meshes with the material (made to lay its two coats), at a drawing
    /// order.
    static eng::MeshRenderer& AddShape(eng::Entity& parent, const char* name, std::shared_ptr<eng::Mesh> mesh,
        std::shared_ptr<eng::Material> material, int order);
};

} // namespace korvun::game
