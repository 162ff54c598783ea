#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Event.h"
#include "eng/core/Math.h"
#include "eng/core/Script.h"

#include <concepts>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace korvun::engine {

/// Where debug shapes are drawn: the engine's immediate-mode pass in the game, a recorder in tests.
class IGizmoPainter {
public:
    virtual ~IGizmoPainter() = default;
    virtual eng::Color DrawingColor() const = 0;
    virtual void SetDrawingColor(eng::Color color) = 0;
    virtual void Line(eng::Vector3 a, eng::Vector3 b) = 0;
    virtual void SolidCube(eng::Vector3 center, float edge) = 0;
    virtual void Sphere(eng::Vector3 center, float radius) = 0;
    /// Text centred at a world point, at a pixel size, in the drawing colour.
    virtual void Text(eng::Vector3 position, std::string_view text, int32_t fontSize) = 0;
};

/// Geometry code (border merging, meshes, triangulation, zone grouping) records debug shapes under a tag while
/// it works; this component keeps them and draws them every frame in the engine's debug pass, so a developer can
/// look at intermediate results. Tags group shapes so that a whole group can be hidden or cleared.
class DebugGizmos : public eng::Script {
    ENG_SCRIPT(DebugGizmos, 0)

public:
    class IGizmo {
    public:
        virtual ~IGizmo() = default;
        virtual void Draw(IGizmoPainter& target) = 0;
        eng::Color color { 1, 0, 0, 1 };
        float scale = 1;
    };
    class GizmoLine : public IGizmo {
    public:
        void Draw(IGizmoPainter& target) override { target.Line(a, b); }
        eng::Vector3 a;
        eng::Vector3 b;
    };
    class GizmoCube : public IGizmo {
    public:
        void Draw(IGizmoPainter& target) override { target.SolidCube(position, scale * 0.04f); }
        eng::Vector3 position;
    };
    class GizmoText : public IGizmo {
    public:
        static constexpr float defaultFontSize = 11;
        static constexpr float maxFontSize = 32;
        /// The size the shared style takes: scale times the screen-scaled default, to the nearest integer.
        int32_t FontSize() const;
        void Draw(IGizmoPainter& target) override { target.Text(position, text, FontSize()); }
        eng::Vector3 position;
        std::string text;
    };
    /// An outline drawn by the polygon type's own debug drawing (DrawGizmos(painter, colour, z, vertexColour,
    /// vertexSize)); a template, so the shape types that sit above this library can be recorded.
    template <class Polygon> class GizmoPolygon : public IGizmo {
    public:
        void Draw(IGizmoPainter& target) override { poly.DrawGizmos(target, color, z, vertexColor, vertexSize); }
        Polygon poly;
        float z = 0;
        eng::Color vertexColor;
        float vertexSize = 0;
    };

    struct IGizmoData {
        std::vector<std::unique_ptr<IGizmo>> gizmos;
        bool enabled = true;
    };

    DebugGizmos();
    DebugGizmos(const DebugGizmos& other);
    DebugGizmos& operator=(const DebugGizmos& other);
    ~DebugGizmos() override;

    /// The instance most recently made, or none.
    static DebugGizmos* sharedInstance();

    /// Records a shape under the tag; nothing without a live instance.
    template <std::derived_from<IGizmo> T> static void DrawGizmo(std::string_view tag, std::unique_ptr<T> gizmo)
    {
        Record(tag, std::move(gizmo));
    }
    static void DrawLine(std::string_view tag, eng::Vector3 a, eng::Vector3 b, std::optional<eng::Color> color);
    static void DrawLine(
        std::string_view tag, eng::Vector2 a, eng::Vector2 b, std::optional<eng::Color> color, float z);
    /// A segment's two 2D end points (any type with `a` and `b`) at depth z.
    template <class Segment>
    requires requires(const Segment& s)
    {
        s.a.x;
        s.b.y;
    }
    static void DrawLine(std::string_view tag, const Segment& line, std::optional<eng::Color> color, float z)
    {
        DrawLine(tag, eng::Vector2 { line.a.x, line.a.y }, eng::Vector2 { line.b.x, line.b.y }, color, z);
    }
    static void DrawCube(std::string_view tag, eng::Vector3 position, std::optional<eng::Color> color, float scale);
    static void DrawText(
        std::string_view tag, std::string text, eng::Vector3 position, std::optional<eng::Color> color, float scale);
    template <class Polygon>
    static void DrawPolygon(std::string_view tag, const Polygon& poly, std::optional<eng::Color> color, float z,
        std::optional<eng::Color> vertexColor, float vertexSize)
    {
        if (!sharedInstance()) return;
        auto gizmo = std::make_unique<GizmoPolygon<Polygon>>();
        gizmo->color = ColorOrCurrent(color);
        gizmo->poly = poly;
        gizmo->z = z;
        gizmo->vertexColor = vertexColor.value_or(eng::Color { 0, 0, 0, 0 });
        gizmo->vertexSize = vertexSize;
        Record(tag, std::move(gizmo));
    }
    /// A closed outline through the points, labelled with each index when asked (vertex 0 last).
    static void DrawList(
        std::string_view tag, std::span<const eng::Vector3> vertices, eng::Color color, bool withLabels);
    static void DrawList(
        std::string_view tag, std::span<const eng::Vector2> vertices, eng::Color color, bool withLabels, float z);
    /// The same for any vertex type, through its 3D position.
    template <class V, class Position>
    static void DrawList(
        std::string_view tag, std::span<const V> vertices, eng::Color color, bool withLabels, Position position)
    {
        std::vector<eng::Vector3> points;
        points.reserve(vertices.size());
        for (const V& vertex : vertices)
            points.push_back(position(vertex));
        DrawList(tag, std::span<const eng::Vector3>(points), color, withLabels);
    }

    /// Removes the tag; true only when it was removed and OnChange has listeners (who are told).
    static bool Clear(std::string_view tag);
    /// Shows or hides the tag's shapes; false for a tag the instance does not hold.
    static bool SetEnabled(std::string_view tag, bool doEnable);
    static void Clear();

    /// Draws every enabled tag's shapes, tags and shapes in recording order, each in its colour.
    void DrawAll(IGizmoPainter& target);

    eng::Event<DebugGizmos&> OnChange;
    /// The tags in the order first recorded, each with its shapes.
    std::vector<std::pair<std::string, IGizmoData>> gizmos;
    eng::Color defaultColor { 1, 0, 0, 1 };
    /// The painter the engine pass draws with; none: the engine's immediate-mode pass.
    IGizmoPainter* painter = nullptr;

    void OnEnabled() override;
    void OnDisabled() override;

private:
    static void Record(std::string_view tag, std::unique_ptr<IGizmo> gizmo);
    static eng::Color ColorOrCurrent(std::optional<eng::Color> color);
    void Changed();
    IGizmoData* Find(std::string_view tag);

    eng::Connection m_drawing;
};

/// Readable ids for debug output: prefix + "_" + a running number of the run, from 0.
class DebugId {
public:
    explicit DebugId(std::string_view prefix);
    std::string ToString() const { return id; }
    static int& lastGeneratedId();
    std::string id;
};

} // namespace korvun::engine
