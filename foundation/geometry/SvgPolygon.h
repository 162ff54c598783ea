#pragma once

#include "foundation/core/Error.h"
#include "foundation/geometry/BorderVertex.h"
#include "foundation/geometry/LineSegment.h"
#include "foundation/geometry/Stretchable.h"
#include "foundation/geometry/UIAnchors.h"

#include "eng/core/Math.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class Fields;
}

namespace korvun::engine {

class IGizmoPainter;
class IRand;
enum class CatmullRomType : int32_t;

/// The one outline type of the game: zones, regions, water bodies, minimap zones and scenario zones. Points
/// are relative to `position`, run counter-clockwise with y up, and the loop closes implicitly (the first
/// point is never repeated). Polygons are shared by reference (std::shared_ptr); every operation that derives
/// an outline answers a new polygon and leaves its sources untouched.
class SvgPolygon : public Stretchable {
public:
    /// The loop direction every imported outline is brought to (counter-clockwise in the y-up world).
    static constexpr int CorrectDirection = -1;
    static constexpr float worldMapScale = 1.0f;

    using List = std::vector<std::shared_ptr<SvgPolygon>>;

    /// The border polygon `a` shares with polygon `b`, as consecutive world segments along `a`.
    class BorderDetail {
    public:
        std::shared_ptr<const SvgPolygon> a;
        std::shared_ptr<const SvgPolygon> b;
        std::vector<LineSegment> linesegments;
        std::array<int, 2> offsets_a { 0, 0 }; ///< Start and end of the shared run in a.coordinates.
        std::array<int, 2> offsets_b { 0, 0 }; ///< The matching indices in b.coordinates.
        float edgeLength = 0.0f;
    };

    SvgPolygon() = default;
    /// The bounds are computed from the points; the world size is zero.
    SvgPolygon(eng::Vector2 position, std::vector<eng::Vector2> coordinates);
    SvgPolygon(eng::Vector2 position, std::vector<eng::Vector2> coordinates, eng::Vector2 worldsize);
    SvgPolygon(eng::Vector2 position, std::vector<eng::Vector2> coordinates, eng::Rect bounds);
    SvgPolygon(eng::Vector2 position, std::vector<eng::Vector2> coordinates, eng::Vector2 worldsize, eng::Rect bounds);

    /// Position, world size and points of another polygon; the ident stays empty and the bounds zero until
    /// RecomputeBounds.
    static std::shared_ptr<SvgPolygon> CopyOf(const SvgPolygon& other);

    // ---- Shape files ----

    /// The most points a shape file may hold in all its polygons: the largest map has some 600, and reading
    /// snaps every point to every later shape's, so a file far past this would take hours rather than fail.
    static constexpr size_t kMaxShapeFilePoints = 20000;

    /// The polygons of an SVG document, for a map of worldsize (width, height). A document that is not XML,
    /// has no svg element, holds a polygon whose points cannot be read or more than kMaxShapeFilePoints points
    /// in all fails whole, naming the element and its line; repairable faults (missing or repeated ids, a repeated
    /// closing point, a clockwise loop) are repaired with a logged message.
    static com::korvunworks::foundation::Error<List> ParseFromXml(std::string_view xmldata, eng::Vector2 worldsize);
    /// ParseFromXml of a file; errors name the file.
    static com::korvunworks::foundation::Error<List> ParseFromFile(const std::string& path, eng::Vector2 worldsize);

    // ---- Queries ----

    eng::Rect absBounds() const
    {
        return { bounds.x + position.x, bounds.y + position.y, bounds.width, bounds.height };
    }
    static eng::Rect ComputeBounds(eng::Vector2 position, const std::vector<eng::Vector2>& coordinates);
    void RecomputeBounds() { bounds = ComputeBounds(position, coordinates); }
    void ReverseLoopDirection();
    /// -1 (counter-clockwise) or 1; -1 for fewer than 3 points.
    int ComputeLoopDirection() const;
    /// Reverses the points unless the loop runs counter-clockwise; true when it reversed.
    bool FixLoopDirection();
    /// A copy (as CopyOf) whose position and points are scaled per axis.
    std::shared_ptr<SvgPolygon> CopyAndScale(float x, float y) const;
    /// Whether the world point is inside: an odd number of crossings of the ray from it along (1, 1), a corner
    /// on the ray counted once. Allocates nothing. `scale` is not used.
    bool Contains(eng::Vector2 point, float scale = 1.0f) const;
    /// The first edge the world segment a->b crosses, or none.
    std::optional<LineIntersectsPolygon> Intersection(eng::Vector2 a, eng::Vector2 b) const;
    std::vector<LineIntersectsPolygon> IntersectionAll(eng::Vector2 a, eng::Vector2 b) const;
    eng::Vector2 ComputeAverage() const;
    /// The area centroid, in world coordinates.
    eng::Vector2 ComputeCentroid() const;
    /// A random world point inside, from the shared generator.
    eng::Vector2 RandomPoint() const;
    /// Re-seeds the shared generator with seed first.
    eng::Vector2 RandomPoint(int32_t seed) const;
    /// Up to timeout - 1 draws of a point in the world bounds; the position (with a warning) when none fell
    /// inside.
    eng::Vector2 RandomPoint(IRand& rng, int timeout) const;
    /// The world points truncated toward zero.
    std::vector<eng::Vector2> ToPath() const;
    /// The world points through transform (z = 0), times upscale, truncated toward zero.
    std::vector<eng::Vector2> ToPath(float upscale, const eng::Matrix4x4& transform) const;
    /// The middles of the world bounds' sides and their centre (z 0), each mapped through `transform`
    /// (world to screen, for instance).
    UIAnchors GetAnchors(const std::function<eng::Vector3(eng::Vector3)>& transform) const;
    /// The nearest point of the outline to a world position; zero (with a warning) below two points.
    eng::Vector2 NearestPointOnBorder(eng::Vector2 worldpos) const;
    void Stretch(eng::Vector2 stretch) override;

    // ---- Debug drawing ----

    /// Each edge (previous point to point i) as a line at depth z in `color`, and, unless `vertexColor` is
    /// transparent, a sphere of radius `vertexSize` at each edge's first point. Nothing for no points.
    void DrawGizmos(IGizmoPainter& painter, eng::Color color, float z, eng::Color vertexColor, float vertexSize) const;
    /// Records that drawing under the tag in the debug drawing (nothing without a live debug drawing).
    void DrawGizmos(std::string_view tag, eng::Color color, float z = 0.0f,
        eng::Color vertexColor = eng::Color { 0, 0, 0, 0 }, float vertexSize = 2.0f) const;
    /// The same with each point placed by the matrix, as vectors (its translation not applied): the position
    /// with z 1 plus the relative point with z 0.
    void DrawGizmos(std::string_view tag, eng::Color color, const eng::Matrix4x4& matrix,
        eng::Color vertexColor = eng::Color { 0, 0, 0, 0 }, float vertexSize = 2.0f) const;

    // ---- Borders, offsets and merges ----

    /// Moves the tip of every corner sharper than the threshold (degrees) to the midpoint of its neighbours,
    /// in place and in order; answers how many moved.
    int RemoveAcuteAngles(float degreeThreshold);
    /// The border a shares with b: from their closest points, two walks in opposite senses while the
    /// outlines stay within maxDivergence of each other (at most 100 steps each).
    static BorderDetail SharedBorder(const std::shared_ptr<const SvgPolygon>& a,
        const std::shared_ptr<const SvgPolygon>& b, float maxDivergence, bool spam);
    /// Each point moved along its corner bisector (outward for a positive offset); fast, may fold.
    std::shared_ptr<SvgPolygon> Grow(float offset) const;
    std::shared_ptr<SvgPolygon> Shrink(float offset) const { return Grow(-offset); }
    /// Offset through the polygon offsetter (mitred joins, miter limit 2); null when the shape vanishes.
    std::shared_ptr<SvgPolygon> GrowSlowAndAccurate(float offset) const;
    std::shared_ptr<SvgPolygon> ShrinkSlowAndAccurate(float offset) const { return GrowSlowAndAccurate(-offset); }
    /// a and b joined along their shared border, placed halfway between their positions; bounds stay zero
    /// until RecomputeBounds.
    static std::shared_ptr<SvgPolygon> Merge(
        const std::shared_ptr<const SvgPolygon>& a, const std::shared_ptr<const SvgPolygon>& b);
    /// The even-odd union of the polygons, each placed by its matrix; outlines of 5 points or fewer are
    /// dropped. Empty on failure (logged).
    static List Merge(const List& polygons, const std::vector<eng::Matrix4x4>& matrices);
    std::vector<eng::Vector2> BezierCurve(int quality) const;
    std::vector<eng::Vector2> MidPointCubicCurve(int quality) const;
    std::vector<eng::Vector2> CatmullSpline(CatmullRomType type, int quality) const;
    /// A closed uniform Catmull-Rom loop with quality samples per point.
    std::vector<eng::Vector2> CatmullSpline(int quality) const;
    /// Border vertices of the world points truncated toward zero, z = 0.
    std::vector<BorderVertex> ToBorder() const;
    /// (b - a) rem modspace >= (value - a) rem modspace, remainders keeping the dividend's sign.
    static bool InModRange(int a, int b, int value, int modspace);

    void Reflect(eng::Fields& f);

    std::string ident;
    std::vector<eng::Vector2> coordinates;
    eng::Vector2 position;
    eng::Vector2 worldsize;
    eng::Rect bounds;
};

} // namespace korvun::engine
