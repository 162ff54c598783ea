#pragma once

#include "foundation/geometry/BorderVertex.h"

#include "eng/core/Math.h"

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

namespace korvun::engine {

/// The polygon clipping and offsetting the outlines need, kept behind one small interface so that the clipping
/// library's headers stay in one source file. Answers follow the outline conventions: closed implicitly (no
/// repeated end point), outer loops counter-clockwise with y up, holes clockwise. The float operations drop
/// points that lie on the straight line between their neighbours; the border union keeps them.
class PolygonClipper {
public:
    using Path = std::vector<eng::Vector2>;
    using BorderLoop = std::vector<BorderVertex>;

    /// One closed path offset by delta (outward for a positive delta, when the path runs counter-clockwise)
    /// with mitred joins: a corner whose mitre would reach beyond 2 x |delta| is squared off there. Each answer
    /// starts at its point nearest the source's first point. Empty when the shape vanishes.
    static std::vector<Path> OffsetMitred(const Path& path, double delta);

    /// A merge's loop is a sliver to drop when it has fewer points than `fewest` and less area than `area`: a
    /// loop of few points around real land (a rectangular map's whole outline) is kept.
    static bool IsSliver(const Path& loop, size_t fewest, float area);
    /// The area the loop encloses, positive for counter-clockwise points (so loops with clockwise holes add up to
    /// the area they cover together); 0 for fewer than three points.
    static double SignedArea(const Path& loop);

    /// How an even-odd union is reached: `Shortest` keeps a path apart from the others as it is and joins one
    /// whose inside meets none of theirs by a plain union, leaving the library's symmetric difference to overlaps;
    /// where a path needs repair, it traces what all the paths cover from their edges at once instead (the same
    /// area, each crossing on a grid of about a billionth of the paths' extent), and goes path by path only where
    /// that does not come out valid. `Library` takes every path through the symmetric difference, the reference
    /// the shortcuts are checked against.
    enum class Route { Shortest, Library };

    /// The union of closed paths under the even-odd rule: where an odd number of paths overlap the area is
    /// inside, so an overlap of two becomes a hole. Outer loops and holes come back as separate paths. A path
    /// with spikes, or one that touches or crosses itself, is first cut into the simple loops that cover the
    /// same area (spikes and parts without area dropped); the index of each path so repaired is appended to
    /// `repaired` when given. None only when the clipping library itself fails.
    static std::optional<std::vector<Path>> UnionEvenOdd(
        const std::vector<Path>& paths, std::vector<size_t>* repaired = nullptr, Route route = Route::Shortest);

    /// The union of tiles that meet only along whole shared edges (each edge two tiles share runs between the
    /// same two points in both, as when both come from one map's corners): the edges shared cancel and the rest
    /// chain into the outline, following the outline conventions with collinear points dropped; loops that touch
    /// at a corner come out apart, as the clipper gives them. None where that does not hold (an edge met twice
    /// the same way, a tile without area or with a repeated point), for the clipping library to answer instead.
    static std::optional<std::vector<Path>> UnionOfTiles(std::span<const Path* const> tiles);

    /// The even-odd union of border loops in clipper units. Every output vertex that coincides (x and y)
    /// with an end of a source edge takes that vertex's z and bisector (BorderVertex::ZAssignFunction, first
    /// match in loop order); a new crossing takes z from the ends of the two source edges it lies on
    /// (BorderVertex::ZFillFunction) and no bisector. Loops are repaired as in UnionEvenOdd. None only when the
    /// clipping library itself fails.
    static std::optional<std::vector<BorderLoop>> UnionBorderLoops(
        const std::vector<BorderLoop>& loops, std::vector<size_t>* repaired = nullptr);

    /// The union of two sets of closed paths, each set first taken under the even-odd rule on its own: where a
    /// subject and a clip overlap the area stays inside. Repaired paths are indexed subjects first, then clips.
    static std::optional<std::vector<Path>> Union(
        const std::vector<Path>& subjects, const std::vector<Path>& clips, std::vector<size_t>* repaired = nullptr);
    /// The same for border loops, their vertices keeping z and bisector as in UnionBorderLoops.
    static std::optional<std::vector<BorderLoop>> UnionBorderLoops(const std::vector<BorderLoop>& subjects,
        const std::vector<BorderLoop>& clips, std::vector<size_t>* repaired = nullptr);
};

} // namespace korvun::engine
