// The one source that includes Boost.Geometry (slow to compile): everything else clips through
// PolygonClipper.h.

#include "foundation/geometry/PolygonClipper.h"

#include "foundation/core/Log.h"

#include <boost/geometry.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>
#include <string>
#include <type_traits>

namespace korvun::engine {

namespace bg = boost::geometry;

namespace {

using Point = bg::model::d2::point_xy<double>;
using Polygon = bg::model::polygon<Point, false /* counter-clockwise */, true /* closed */>;
using MultiPolygon = bg::model::multi_polygon<Polygon>;
using Ring = Polygon::ring_type;

Polygon ToPolygon(const std::vector<Point>& points)
{
    Polygon polygon;
    for (const Point& p : points)
        polygon.outer().push_back(p);
    if (!points.empty()) polygon.outer().push_back(points.front());
    bg::correct(polygon);
    return polygon;
}

/// A closed ring without its repeated end point, turned to the wanted sense.
std::vector<Point> OpenRing(const Ring& ring, bool counter_clockwise)
{
    std::vector<Point> points(ring.begin(), ring.end());
    if (points.size() > 1 && bg::equals(points.front(), points.back())) points.pop_back();
    double twice_area = 0.0;
    for (size_t i = 0; i < points.size(); ++i) {
        const Point& p = points[i];
        const Point& q = points[(i + 1) % points.size()];
        twice_area += p.x() * q.y() - q.x() * p.y();
    }
    if ((twice_area > 0.0) != counter_clockwise) std::reverse(points.begin(), points.end());
    return points;
}

/// Drops repeated points and points on the straight line between their neighbours, which the clipper leaves
/// where it joined pieces.
void RemoveCollinear(std::vector<Point>& points)
{
    bool changed = true;
    while (changed && points.size() > 3) {
        changed = false;
        for (size_t i = 0; i < points.size() && points.size() > 3; ++i) {
            const Point& a = points[(i + points.size() - 1) % points.size()];
            const Point& b = points[i];
            const Point& c = points[(i + 1) % points.size()];
            const double abx = b.x() - a.x(), aby = b.y() - a.y();
            const double bcx = c.x() - b.x(), bcy = c.y() - b.y();
            const double lengths = std::hypot(abx, aby) * std::hypot(bcx, bcy);
            const double cross = abx * bcy - aby * bcx;
            const double dot = abx * bcx + aby * bcy;
            if (lengths < 1e-18 || (std::fabs(cross) <= 1e-9 * lengths && dot > 0.0)) {
                points.erase(points.begin() + static_cast<ptrdiff_t>(i));
                changed = true;
            }
        }
    }
}

enum class Collinear { Keep, Drop };

/// Outer rings counter-clockwise, holes clockwise, in the order the clipper answers them.
std::vector<std::vector<Point>> Loops(const MultiPolygon& shapes, Collinear collinear)
{
    std::vector<std::vector<Point>> loops;
    for (const Polygon& polygon : shapes) {
        loops.push_back(OpenRing(polygon.outer(), true));
        for (const Ring& hole : polygon.inners())
            loops.push_back(OpenRing(hole, false));
    }
    if (collinear == Collinear::Drop)
        for (std::vector<Point>& loop : loops)
            RemoveCollinear(loop);
    return loops;
}

double Cross(const Point& o, const Point& a, const Point& b)
{
    return (a.x() - o.x()) * (b.y() - o.y()) - (a.y() - o.y()) * (b.x() - o.x());
}

double TwiceArea(const std::vector<Point>& points)
{
    double twice = 0.0;
    for (size_t i = 0; i < points.size(); ++i) {
        const Point& p = points[i];
        const Point& q = points[(i + 1) % points.size()];
        twice += p.x() * q.y() - q.x() * p.y();
    }
    return twice;
}

bool SamePoint(const Point& a, const Point& b)
{
    return a.x() == b.x() && a.y() == b.y();
}

/// Drops repeated points and spikes (a point where the outline runs out and straight back), again and again
/// until neither is left: removing one spike can bare the next.
void RemoveSpikes(std::vector<Point>& points)
{
    bool changed = true;
    while (changed && !points.empty()) {
        changed = false;
        for (size_t i = 0; i < points.size() && points.size() > 1;) {
            const size_t n = points.size();
            const Point& a = points[(i + n - 1) % n];
            const Point& b = points[i];
            const Point& c = points[(i + 1) % n];
            const double abx = b.x() - a.x(), aby = b.y() - a.y();
            const double bcx = c.x() - b.x(), bcy = c.y() - b.y();
            const double lengths = std::hypot(abx, aby) * std::hypot(bcx, bcy);
            const bool repeated = SamePoint(a, b);
            const bool spike = std::fabs(Cross(a, b, c)) <= 1e-12 * lengths && abx * bcx + aby * bcy <= 0.0;
            if (repeated || spike) {
                points.erase(points.begin() + static_cast<ptrdiff_t>(i));
                changed = true;
            } else {
                ++i;
            }
        }
        if (points.size() < 3) points.clear();
    }
}

/// Where edge p0-p1 meets edge q0-q1 away from the ends they share, as parameters along the first edge with
/// the points there: a crossing, an end of one lying on the other, or the ends of a run both edges cover.
void Meetings(const Point& p0, const Point& p1, const Point& q0, const Point& q1, double grid,
    std::vector<std::pair<double, Point>>& on_p, std::vector<std::pair<double, Point>>& on_q)
{
    const double d1 = Cross(q0, q1, p0), d2 = Cross(q0, q1, p1);
    const double d3 = Cross(p0, p1, q0), d4 = Cross(p0, p1, q1);
    auto along = [](const Point& a, const Point& b, const Point& x) {
        const double dx = b.x() - a.x(), dy = b.y() - a.y();
        const double length = dx * dx + dy * dy;
        return length > 0.0 ? ((x.x() - a.x()) * dx + (x.y() - a.y()) * dy) / length : 0.0;
    };
    auto inside = [](double t) { return t > 0.0 && t < 1.0; };
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) {
        const double t = d1 / (d1 - d2);
        // On a grid far finer than the paths' units, so that crossings of three edges at one point, each worked
        // out from another pair, come out as one point rather than a speck of three.
        const auto snap = [grid](double v) { return std::round(v / grid) * grid; };
        const Point x(snap(p0.x() + t * (p1.x() - p0.x())), snap(p0.y() + t * (p1.y() - p0.y())));
        on_p.emplace_back(t, x);
        on_q.emplace_back(along(q0, q1, x), x);
        return;
    }
    // Touches: an end of one edge on the inside of the other (this also covers runs the two edges share).
    if (d3 == 0.0 && inside(along(p0, p1, q0))) on_p.emplace_back(along(p0, p1, q0), q0);
    if (d4 == 0.0 && inside(along(p0, p1, q1))) on_p.emplace_back(along(p0, p1, q1), q1);
    if (d1 == 0.0 && inside(along(q0, q1, p0))) on_q.emplace_back(along(q0, q1, p0), p0);
    if (d2 == 0.0 && inside(along(q0, q1, p1))) on_q.emplace_back(along(q0, q1, p1), p1);
}

/// Hands each pair of boxes (lowest x, lowest y, highest x, highest y) that share a cell of a grid laid over all
/// of them to visit once, the lower index first: the pairs that may meet, without trying every pair.
/// Items filed by the cells of a grid that each covers, in one list counted first and then filed rather than a
/// list of each cell's own: the items of cell c are `filed[starts[c]]` up to `filed[starts[c + 1]]`.
struct FiledCells {
    std::vector<uint32_t> starts;
    std::vector<uint32_t> filed;
};

/// `eachCell(i, visit)` visits every cell index item i covers.
template <typename EachCell> FiledCells FileIntoCells(size_t items, size_t cells, const EachCell& eachCell)
{
    FiledCells grid { std::vector<uint32_t>(cells + 1, 0), {} };
    for (size_t i = 0; i < items; ++i)
        eachCell(i, [&](size_t c) { ++grid.starts[c + 1]; });
    for (size_t c = 0; c < cells; ++c)
        grid.starts[c + 1] += grid.starts[c];
    grid.filed.resize(grid.starts.back());
    std::vector<uint32_t> next(grid.starts.begin(), grid.starts.end() - 1);
    for (size_t i = 0; i < items; ++i)
        eachCell(i, [&](size_t c) { grid.filed[next[c]++] = static_cast<uint32_t>(i); });
    return grid;
}

template <typename Visit> void ForEachPairOfNearBoxes(const std::vector<std::array<double, 4>>& boxes, Visit&& visit)
{
    if (boxes.size() < 2) return;
    std::array<double, 4> all = boxes.front();
    for (const std::array<double, 4>& box : boxes) {
        all[0] = std::min(all[0], box[0]);
        all[1] = std::min(all[1], box[1]);
        all[2] = std::max(all[2], box[2]);
        all[3] = std::max(all[3], box[3]);
    }
    const int side = std::max(1, static_cast<int>(std::sqrt(static_cast<double>(boxes.size()))));
    const double width = (all[2] - all[0]) / side;
    const double height = (all[3] - all[1]) / side;
    // Clamped before it becomes a whole number, so that no box, however far or not a number, leaves the grid.
    const auto cell = [side](double at, double low, double size) {
        const double column = size > 0.0 ? (at - low) / size : 0.0;
        return column >= side - 1 ? side - 1 : column > 0.0 ? static_cast<int>(column) : 0;
    };
    struct Cells {
        int column0, row0, column1, row1;
    };
    std::vector<Cells> spans;
    spans.reserve(boxes.size());
    for (const std::array<double, 4>& box : boxes)
        spans.push_back({ cell(box[0], all[0], width), cell(box[1], all[1], height), cell(box[2], all[0], width),
            cell(box[3], all[1], height) });
    const size_t cell_count = static_cast<size_t>(side) * static_cast<size_t>(side);
    const FiledCells grid = FileIntoCells(spans.size(), cell_count, [&](size_t i, const auto& at) {
        const Cells& span = spans[i];
        for (int row = span.row0; row <= span.row1; ++row)
            for (int column = span.column0; column <= span.column1; ++column)
                at(static_cast<size_t>(row) * static_cast<size_t>(side) + static_cast<size_t>(column));
    });
    const std::vector<uint32_t>& starts = grid.starts;
    const std::vector<uint32_t>& filed = grid.filed;
    for (size_t c = 0; c < cell_count; ++c)
        for (size_t x = starts[c]; x < starts[c + 1]; ++x)
            for (size_t y = x + 1; y < starts[c + 1]; ++y) {
                const size_t a = filed[x];
                const size_t b = filed[y];
                const Cells& p = spans[a];
                const Cells& q = spans[b];
                // A pair sharing several cells is visited in the first of them only.
                const size_t first = static_cast<size_t>(std::max(p.row0, q.row0)) * static_cast<size_t>(side)
                    + static_cast<size_t>(std::max(p.column0, q.column0));
                if (first == c) visit(std::min(a, b), std::max(a, b));
            }
}

/// The paths without their spikes, every meeting of two of their edges (of one path or of two) made a point of
/// both, so that the walks pass the very same points where they meet.
std::vector<std::vector<Point>> WalksThroughMeetings(std::vector<std::vector<Point>> paths)
{
    struct EdgeOf {
        size_t path;
        size_t index;
    };
    std::vector<EdgeOf> edges;
    std::vector<std::array<double, 4>> boxes;
    std::vector<std::vector<std::vector<std::pair<double, Point>>>> extra(paths.size());
    for (size_t k = 0; k < paths.size(); ++k) {
        RemoveSpikes(paths[k]);
        const std::vector<Point>& points = paths[k];
        extra[k].resize(points.size());
        for (size_t i = 0; i < points.size(); ++i) {
            const Point& a = points[i];
            const Point& b = points[(i + 1) % points.size()];
            edges.push_back({ k, i });
            boxes.push_back(
                { std::min(a.x(), b.x()), std::min(a.y(), b.y()), std::max(a.x(), b.x()), std::max(a.y(), b.y()) });
        }
    }
    double largest = 1.0;
    for (const std::array<double, 4>& box : boxes)
        for (const double v : box)
            largest = std::max(largest, std::fabs(v));
    const double grid = std::isfinite(largest) ? std::ldexp(1.0, std::ilogb(largest) - 30) : 1.0;
    ForEachPairOfNearBoxes(boxes, [&](size_t first, size_t second) {
        const EdgeOf& e = edges[first];
        const EdgeOf& f = edges[second];
        const std::vector<Point>& p = paths[e.path];
        const std::vector<Point>& q = paths[f.path];
        if (e.path == f.path) {
            const size_t n = p.size();
            if (f.index == e.index + 1 || (e.index == 0 && f.index == n - 1)) return;
        }
        Meetings(p[e.index], p[(e.index + 1) % p.size()], q[f.index], q[(f.index + 1) % q.size()], grid,
            extra[e.path][e.index], extra[f.path][f.index]);
    });
    std::vector<std::vector<Point>> walks;
    for (size_t k = 0; k < paths.size(); ++k) {
        std::vector<Point>& walk = walks.emplace_back();
        for (size_t i = 0; i < paths[k].size(); ++i) {
            walk.push_back(paths[k][i]);
            std::vector<std::pair<double, Point>>& on = extra[k][i];
            std::stable_sort(on.begin(), on.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
            for (const auto& [t, p] : on)
                if (!SamePoint(walk.back(), p)) walk.push_back(p);
        }
    }
    return walks;
}

/// Cuts a loop off wherever the walk comes back to a point it already passed, the loops in the order they close.
std::vector<std::vector<Point>> CutAtPointsPassedTwice(const std::vector<Point>& walk)
{
    std::vector<std::vector<Point>> loops;
    std::vector<Point> open;
    for (const Point& p : walk) {
        const auto again = std::find_if(open.begin(), open.end(), [&](const Point& q) { return SamePoint(p, q); });
        if (again != open.end()) {
            loops.emplace_back(again, open.end());
            open.erase(again + 1, open.end());
        } else {
            open.push_back(p);
        }
    }
    loops.push_back(std::move(open));
    return loops;
}

/// The simple loops of an outline that has spikes, touches itself or crosses itself, covering what the
/// outline covers under the even-odd rule: every meeting of two edges becomes a shared point, the outline
/// is cut into loops at each point it passes twice, and parts without area are dropped.
std::vector<std::vector<Point>> SimpleLoops(const std::vector<Point>& walk)
{
    std::vector<std::vector<Point>> kept;
    for (std::vector<Point>& loop : CutAtPointsPassedTwice(walk)) {
        RemoveSpikes(loop);
        if (loop.size() >= 3 && std::fabs(TwiceArea(loop)) > 1e-9) kept.push_back(std::move(loop));
    }
    return kept;
}

using Box = bg::model::box<Point>;

/// Whether two boxes are clear of each other, not even touching.
bool Apart(const Box& a, const Box& b)
{
    return a.max_corner().x() < b.min_corner().x() || b.max_corner().x() < a.min_corner().x()
        || a.max_corner().y() < b.min_corner().y() || b.max_corner().y() < a.min_corner().y();
}

/// The even-odd union's next step, result toggled by polygon. The library's symmetric difference costs three
/// overlays (both differences and their union) of everything it is given, so only the parts of the result whose
/// boxes meet the polygon's go through it, and only where their insides meet the polygon's: a polygon apart from
/// everything is added as it is, one that merely touches the parts near it leaves no overlap to cut out, so their
/// union is the same area, and where one lies within the other the overlap is all of the inner one. The parts further
/// off, or whose boxes meet but not the parts themselves, cannot change and are kept as they are (a repaired
/// outline's many small loops no longer each take the whole result through the library). The shape toggled is one
/// polygon, or the pieces a repaired outline's loops already united.
///
/// Where the insides are apart and the outlines meet at points alone, the union is the pieces of both side by side;
/// `Touching::KeptApart` takes them so without an overlay. Only a repaired outline's loops go that way: their
/// pieces touch at the outline's crossings again and again, while a map's zones keep the library's order and start
/// of each loop.
enum class Touching { United, KeptApart };

template <typename Shape>
void Toggle(MultiPolygon& result, std::vector<Box>& boxes, const Shape& polygon, PolygonClipper::Route route,
    Touching touching = Touching::United)
{
    if (route == PolygonClipper::Route::Library) {
        MultiPolygon next;
        bg::sym_difference(result, polygon, next);
        result = std::move(next);
        return;
    }
    const Box box = bg::return_envelope<Box>(polygon);
    MultiPolygon near;
    MultiPolygon kept;
    std::vector<Box> kept_boxes;
    for (size_t i = 0; i < result.size(); ++i) {
        if (Apart(box, boxes[i]) || bg::disjoint(result[i], polygon)) {
            kept.push_back(std::move(result[i]));
            kept_boxes.push_back(boxes[i]);
        } else {
            near.push_back(std::move(result[i]));
        }
    }
    MultiPolygon next;
    if (near.empty()) {
        if constexpr (std::is_same_v<Shape, Polygon>)
            next.push_back(polygon);
        else
            next = polygon;
    } else {
        // How the two lie (interiors, boundaries and exteriors against each other, row by row): a polygon whose
        // inside meets none of theirs is joined, and one lying wholly within them (or they within it) only cuts
        // a hole (or is cut), each one overlay where the symmetric difference takes three.
        const std::string lie = bg::relation(near, polygon).str();
        const bool insides_apart = lie[0] == 'F';
        const bool polygon_within = lie[6] == 'F' && lie[7] == 'F';
        const bool near_within = lie[2] == 'F' && lie[5] == 'F';
        const bool outlines_meet_at_points = lie[4] != '1';
        if (insides_apart && outlines_meet_at_points && touching == Touching::KeptApart) {
            next = std::move(near);
            if constexpr (std::is_same_v<Shape, Polygon>)
                next.push_back(polygon);
            else
                next.insert(next.end(), polygon.begin(), polygon.end());
        } else if (insides_apart)
            bg::union_(near, polygon, next);
        else if (polygon_within)
            bg::difference(near, polygon, next);
        else if (near_within)
            bg::difference(polygon, near, next);
        else
            bg::sym_difference(near, polygon, next);
    }
    result = std::move(kept);
    boxes = std::move(kept_boxes);
    for (Polygon& part : next) {
        boxes.push_back(bg::return_envelope<Box>(part));
        result.push_back(std::move(part));
    }
}

/// Whether the point lies inside the closed ring (its first point repeated at its end), by the crossings of a ray
/// from it along x.
bool InsideRing(const Ring& ring, const Point& p)
{
    bool inside = false;
    for (size_t i = 0; i + 1 < ring.size(); ++i) {
        const Point& a = ring[i];
        const Point& b = ring[i + 1];
        if ((a.y() > p.y()) == (b.y() > p.y())) continue;
        if (a.x() + (p.y() - a.y()) * (b.x() - a.x()) / (b.y() - a.y()) > p.x()) inside = !inside;
    }
    return inside;
}

/// What a walk through an outline's meetings covers under the even-odd rule, traced from its stretches at once
/// where uniting its loops one by one took the library's overlays for each: a stretch passed an even number of
/// times bounds nothing, each other one is turned to have the inside on its left (the crossings of a ray from its
/// middle tell), and they chain into loops as the tiles' outline does, turning as far left as they can at a point
/// where loops touch and cut apart there. None where the stretches do not chain or the pieces are not valid, for
/// the loops to be united one by one instead.
///
/// Pieces that go on through the library's overlays must be valid as the library judges them (`Check::Library`).
/// Pieces that are the answer need only bound what they cover: stretches that meet nowhere but at their ends
/// chain into simple loops apart from one another (`Check::Stretches`, far cheaper than the library's check).
enum class Check { Library, Stretches };

std::optional<MultiPolygon> EvenOddPieces(const std::vector<std::vector<Point>>& walks, Check check)
{
    const auto before
        = [](const Point& a, const Point& b) { return a.x() < b.x() || (a.x() == b.x() && a.y() < b.y()); };
    struct Stretch {
        Point from;
        Point to;
    };
    std::vector<Stretch> passed;
    for (const std::vector<Point>& walk : walks)
        for (size_t i = 0; i < walk.size(); ++i) {
            Point from = walk[i];
            Point to = walk[(i + 1) % walk.size()];
            if (SamePoint(from, to)) continue;
            if (before(to, from)) std::swap(from, to);
            passed.push_back({ from, to });
        }
    std::sort(passed.begin(), passed.end(), [&](const Stretch& a, const Stretch& b) {
        return before(a.from, b.from) || (SamePoint(a.from, b.from) && before(a.to, b.to));
    });
    std::vector<Stretch> bounds;
    for (size_t i = 0; i < passed.size();) {
        size_t j = i + 1;
        while (j < passed.size() && SamePoint(passed[j].from, passed[i].from) && SamePoint(passed[j].to, passed[i].to))
            ++j;
        if ((j - i) % 2 == 1) bounds.push_back(passed[i]);
        i = j;
    }
    // Each stretch's ends as points met, in the points' order: a point that two stretches alone meet lies on one
    // line of the outline, so the second is turned as the first, and a ray is cast once for each such line.
    struct End {
        Point at;
        size_t stretch;
    };
    std::vector<End> ends;
    ends.reserve(2 * bounds.size());
    for (size_t i = 0; i < bounds.size(); ++i) {
        ends.push_back({ bounds[i].from, i });
        ends.push_back({ bounds[i].to, i });
    }
    std::sort(ends.begin(), ends.end(), [&](const End& a, const End& b) {
        return before(a.at, b.at) || (SamePoint(a.at, b.at) && a.stretch < b.stretch);
    });
    // The one other stretch meeting each stretch's end there, where only two meet.
    const auto other_at = [&](size_t stretch, const Point& at) -> std::optional<size_t> {
        const auto first = std::lower_bound(
            ends.begin(), ends.end(), at, [&](const End& e, const Point& p) { return before(e.at, p); });
        if (first + 1 >= ends.end() || !SamePoint((first + 1)->at, at)) return std::nullopt;
        if (first + 2 < ends.end() && SamePoint((first + 2)->at, at)) return std::nullopt;
        return first->stretch == stretch ? (first + 1)->stretch : first->stretch;
    };
    std::vector<bool> turned(bounds.size(), false);
    for (size_t i = 0; i < bounds.size(); ++i) {
        if (turned[i]) continue;
        const Point& a = bounds[i].from;
        const Point& b = bounds[i].to;
        const Point middle((a.x() + b.x()) / 2.0, (a.y() + b.y()) / 2.0);
        const bool across_y = a.y() != b.y();
        // Crossings of a ray from the middle along x (or along y for a stretch along x) with the other stretches.
        bool inside_ahead = false;
        for (size_t k = 0; k < bounds.size(); ++k) {
            if (k == i) continue;
            const Point& c = bounds[k].from;
            const Point& d = bounds[k].to;
            if (across_y) {
                if ((c.y() > middle.y()) == (d.y() > middle.y())) continue;
                if (c.x() + (middle.y() - c.y()) * (d.x() - c.x()) / (d.y() - c.y()) > middle.x())
                    inside_ahead = !inside_ahead;
            } else {
                if ((c.x() > middle.x()) == (d.x() > middle.x())) continue;
                if (c.y() + (middle.x() - c.x()) * (d.y() - c.y()) / (d.x() - c.x()) > middle.y())
                    inside_ahead = !inside_ahead;
            }
        }
        // Ahead along x lies to the right of a stretch running up; ahead along y to the left of one running along x.
        const bool inside_left = across_y ? (b.y() > a.y()) != inside_ahead : (b.x() > a.x()) == inside_ahead;
        if (!inside_left) std::swap(bounds[i].from, bounds[i].to);
        turned[i] = true;
        // Along the line both ways: forwards each next stretch leaves where the last one arrived, backwards each
        // arrives where the last one left.
        for (const bool forwards : { true, false }) {
            size_t at = i;
            while (true) {
                const Point corner = forwards ? bounds[at].to : bounds[at].from;
                const std::optional<size_t> next = other_at(at, corner);
                if (!next || turned[*next]) break;
                Stretch& line = bounds[*next];
                if (!SamePoint(forwards ? line.from : line.to, corner)) std::swap(line.from, line.to);
                turned[*next] = true;
                at = *next;
            }
        }
    }
    if (check == Check::Stretches) {
        // A crossing moved onto the grid may land across another stretch, or on one.
        std::vector<std::array<double, 4>> boxes;
        boxes.reserve(bounds.size());
        for (const Stretch& e : bounds)
            boxes.push_back({ std::min(e.from.x(), e.to.x()), std::min(e.from.y(), e.to.y()),
                std::max(e.from.x(), e.to.x()), std::max(e.from.y(), e.to.y()) });
        bool meet = false;
        std::vector<std::pair<double, Point>> on_first;
        std::vector<std::pair<double, Point>> on_second;
        ForEachPairOfNearBoxes(boxes, [&](size_t first, size_t second) {
            if (meet) return;
            Meetings(
                bounds[first].from, bounds[first].to, bounds[second].from, bounds[second].to, 1.0, on_first, on_second);
            meet = !on_first.empty() || !on_second.empty();
        });
        if (meet) return std::nullopt;
    }
    std::sort(bounds.begin(), bounds.end(), [&](const Stretch& a, const Stretch& b) { return before(a.from, b.from); });
    const auto successor = [&](size_t at) -> std::optional<size_t> {
        const Point& corner = bounds[at].to;
        const auto found = std::lower_bound(
            bounds.begin(), bounds.end(), corner, [&](const Stretch& e, const Point& p) { return before(e.from, p); });
        const double dx = corner.x() - bounds[at].from.x();
        const double dy = corner.y() - bounds[at].from.y();
        std::optional<size_t> best;
        double leftmost = -std::numeric_limits<double>::infinity();
        for (auto e = found; e != bounds.end() && SamePoint(e->from, corner); ++e) {
            const double ux = e->to.x() - corner.x();
            const double uy = e->to.y() - corner.y();
            const double turn = std::atan2(dx * uy - dy * ux, dx * ux + dy * uy);
            if (turn > leftmost) {
                leftmost = turn;
                best = static_cast<size_t>(e - bounds.begin());
            }
        }
        return best;
    };
    std::vector<std::vector<Point>> outers;
    std::vector<std::vector<Point>> holes;
    std::vector<bool> walked(bounds.size(), false);
    for (size_t first = 0; first < bounds.size(); ++first) {
        if (walked[first]) continue;
        std::vector<Point> loop;
        size_t at = first;
        while (!walked[at]) {
            walked[at] = true;
            loop.push_back(bounds[at].from);
            const std::optional<size_t> next = successor(at);
            if (!next) return std::nullopt;
            at = *next;
        }
        if (at != first) return std::nullopt;
        for (std::vector<Point>& piece : CutAtPointsPassedTwice(loop)) {
            const double twice = TwiceArea(piece);
            if (piece.size() < 3 || twice == 0.0) continue;
            (twice > 0.0 ? outers : holes).push_back(std::move(piece));
        }
    }
    MultiPolygon pieces;
    std::vector<double> areas;
    for (std::vector<Point>& outer : outers) {
        areas.push_back(TwiceArea(outer));
        Polygon& polygon = pieces.emplace_back();
        outer.push_back(outer.front());
        polygon.outer().assign(outer.begin(), outer.end());
    }
    // A hole belongs to the least outer loop around it; the middle of its first stretch lies on no other loop.
    for (std::vector<Point>& hole : holes) {
        const Point middle((hole[0].x() + hole[1].x()) / 2.0, (hole[0].y() + hole[1].y()) / 2.0);
        std::optional<size_t> around;
        for (size_t k = 0; k < pieces.size(); ++k)
            if ((!around || areas[k] < areas[*around]) && InsideRing(pieces[k].outer(), middle)) around = k;
        if (!around) return std::nullopt;
        hole.push_back(hole.front());
        pieces[*around].inners().emplace_back(hole.begin(), hole.end());
    }
    if (check == Check::Library && !bg::is_valid(pieces)) return std::nullopt;
    return pieces;
}

/// `check` says how pieces traced at once are checked: by the library where they go on into an overlay.
std::optional<MultiPolygon> EvenOddUnion(const std::vector<std::vector<Point>>& paths, std::vector<size_t>* repaired,
    Check check, PolygonClipper::Route route = PolygonClipper::Route::Shortest)
{
    try {
        // Where a path needs repair, all of them are traced at once: the toggles of its loops, one overlay or three
        // each, were nearly all of a union's time. Paths that need none keep the library's answer, point for point.
        if (route == PolygonClipper::Route::Shortest) {
            std::vector<size_t> broken;
            std::vector<std::vector<Point>> closed;
            for (size_t k = 0; k < paths.size(); ++k) {
                if (paths[k].size() < 3) continue;
                closed.push_back(paths[k]);
                if (!bg::is_valid(ToPolygon(paths[k]))) broken.push_back(k);
            }
            if (!broken.empty())
                if (std::optional<MultiPolygon> traced = EvenOddPieces(WalksThroughMeetings(closed), check)) {
                    if (repaired) repaired->insert(repaired->end(), broken.begin(), broken.end());
                    return traced;
                }
        }
        MultiPolygon result;
        std::vector<Box> boxes;
        for (size_t k = 0; k < paths.size(); ++k) {
            if (paths[k].size() < 3) continue;
            std::vector<Polygon> parts { ToPolygon(paths[k]) };
            std::vector<Point> walk;
            if (!bg::is_valid(parts.front())) {
                parts.clear();
                walk = WalksThroughMeetings({ paths[k] }).front();
                for (const std::vector<Point>& loop : SimpleLoops(walk)) {
                    Polygon part = ToPolygon(loop);
                    // What still cannot be clipped is left out rather than costing the whole union.
                    if (bg::is_valid(part)) parts.push_back(std::move(part));
                }
                if (repaired) repaired->push_back(k);
            }
            // Even-odd: each new path toggles what it covers, so overlaps of two cancel out.
            if (parts.size() == 1 || route == PolygonClipper::Route::Library) {
                for (const Polygon& polygon : parts)
                    Toggle(result, boxes, polygon, route);
                continue;
            }
            // A repaired outline's own area, traced from its walk (or, where that is not valid, its loops united
            // one by one); the result is then toggled by all of it at once, where each loop overlapping the paths
            // before would take three overlays of its own.
            if (const std::optional<MultiPolygon> traced = EvenOddPieces({ walk }, Check::Library)) {
                if (!traced->empty()) Toggle(result, boxes, *traced, route, Touching::KeptApart);
                continue;
            }
            MultiPolygon own;
            std::vector<Box> own_boxes;
            for (const Polygon& polygon : parts)
                Toggle(own, own_boxes, polygon, route, Touching::KeptApart);
            if (!own.empty()) Toggle(result, boxes, own, route, Touching::KeptApart);
        }
        return result;
    } catch (const std::exception& e) {
        Log::Warning("Clipping failed: {0}", e.what());
        return std::nullopt;
    }
}

/// Each set under the even-odd rule, then the two united.
std::optional<MultiPolygon> UnionOfSets(const std::vector<std::vector<Point>>& subjects,
    const std::vector<std::vector<Point>>& clips, std::vector<size_t>* repaired)
{
    const std::optional<MultiPolygon> subject = EvenOddUnion(subjects, repaired, Check::Library);
    std::vector<size_t> clip_repaired;
    const std::optional<MultiPolygon> clip
        = EvenOddUnion(clips, repaired != nullptr ? &clip_repaired : nullptr, Check::Library);
    if (!subject || !clip) return std::nullopt;
    if (repaired != nullptr)
        for (const size_t k : clip_repaired)
            repaired->push_back(subjects.size() + k);
    try {
        MultiPolygon united;
        bg::union_(*subject, *clip, united);
        return united;
    } catch (const std::exception& e) {
        Log::Warning("Clipping failed: {0}", e.what());
        return std::nullopt;
    }
}

std::vector<std::vector<Point>> PointsOf(const std::vector<PolygonClipper::Path>& paths)
{
    std::vector<std::vector<Point>> input;
    for (const PolygonClipper::Path& path : paths) {
        std::vector<Point>& points = input.emplace_back();
        for (const eng::Vector2& p : path)
            points.emplace_back(p.x, p.y);
    }
    return input;
}

std::vector<std::vector<Point>> PointsOf(const std::vector<PolygonClipper::BorderLoop>& loops)
{
    std::vector<std::vector<Point>> input;
    for (const PolygonClipper::BorderLoop& loop : loops) {
        std::vector<Point>& points = input.emplace_back();
        for (const BorderVertex& v : loop)
            points.emplace_back(static_cast<double>(v.x()), static_cast<double>(v.y()));
    }
    return input;
}

eng::Vector2 ToVector(const Point& p)
{
    return { static_cast<float>(p.x()), static_cast<float>(p.y()) };
}

} // namespace

std::vector<PolygonClipper::Path> PolygonClipper::OffsetMitred(const Path& path, double delta)
{
    std::vector<Point> points;
    for (const eng::Vector2& p : path)
        points.emplace_back(p.x, p.y);
    if (points.size() < 3) return {};
    MultiPolygon grown;
    try {
        const Polygon source = ToPolygon(points);
        bg::strategy::buffer::distance_symmetric<double> distance(delta);
        bg::strategy::buffer::join_miter join(2.0);
        bg::strategy::buffer::end_flat end;
        bg::strategy::buffer::point_square point;
        bg::strategy::buffer::side_straight side;
        bg::buffer(source, grown, distance, side, join, end, point);
    } catch (const std::exception& e) {
        Log::Warning("Offsetting failed: {0}", e.what());
        return {};
    }
    std::vector<Path> answers;
    for (const std::vector<Point>& loop : Loops(grown, Collinear::Drop)) {
        Path answer;
        for (const Point& p : loop)
            answer.push_back(ToVector(p));
        if (answer.empty()) continue;
        // Start where the source started, so that point i of a simple offset is the offset of point i.
        size_t nearest = 0;
        float best = std::numeric_limits<float>::infinity();
        for (size_t i = 0; i < answer.size(); ++i) {
            const eng::Vector2 d = answer[i] - path.front();
            const float distance = d.x * d.x + d.y * d.y;
            if (distance < best) {
                best = distance;
                nearest = i;
            }
        }
        std::rotate(answer.begin(), answer.begin() + static_cast<ptrdiff_t>(nearest), answer.end());
        answers.push_back(std::move(answer));
    }
    return answers;
}

namespace {

std::vector<PolygonClipper::Path> PathsOf(const MultiPolygon& united)
{
    std::vector<PolygonClipper::Path> answers;
    for (const std::vector<Point>& loop : Loops(united, Collinear::Drop)) {
        PolygonClipper::Path& answer = answers.emplace_back();
        for (const Point& p : loop)
            answer.push_back(ToVector(p));
    }
    return answers;
}

std::vector<PolygonClipper::BorderLoop> BorderLoopsOf(
    const MultiPolygon& united, const std::vector<const PolygonClipper::BorderLoop*>& loops);

} // namespace

bool PolygonClipper::IsSliver(const Path& loop, size_t fewest, float area)
{
    if (loop.size() >= fewest) return false;
    float twice_area = 0.0f;
    for (size_t i = 0, j = loop.size() - 1; i < loop.size(); j = i++)
        twice_area += loop[j].x * loop[i].y - loop[i].x * loop[j].y;
    return std::fabs(twice_area) * 0.5f < area;
}

double PolygonClipper::SignedArea(const Path& loop)
{
    if (loop.size() < 3) return 0.0;
    double twice = 0.0;
    for (size_t i = 0, j = loop.size() - 1; i < loop.size(); j = i++)
        twice += static_cast<double>(loop[j].x) * loop[i].y - static_cast<double>(loop[i].x) * loop[j].y;
    return twice / 2.0;
}

std::optional<std::vector<PolygonClipper::Path>> PolygonClipper::UnionEvenOdd(
    const std::vector<Path>& paths, std::vector<size_t>* repaired, Route route)
{
    const std::optional<MultiPolygon> united = EvenOddUnion(PointsOf(paths), repaired, Check::Stretches, route);
    if (!united) return std::nullopt;
    return PathsOf(*united);
}

namespace {

struct TileEdge {
    eng::Vector2 from;
    eng::Vector2 to;
};

/// Whether two edges of an outline cross, touch away from a shared end, or run over one another from one: where
/// tiles overlap a little or leave a gap, their outline is not simply their edges that no two share.
bool EdgesMeet(const std::vector<TileEdge>& edges)
{
    if (edges.size() < 2) return false;
    const auto cross = [](eng::Vector2 o, eng::Vector2 a, eng::Vector2 b) {
        return (static_cast<double>(a.x) - o.x) * (static_cast<double>(b.y) - o.y)
            - (static_cast<double>(a.y) - o.y) * (static_cast<double>(b.x) - o.x);
    };
    const auto within = [](eng::Vector2 a, eng::Vector2 b, eng::Vector2 p) {
        return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y
            && p.y <= std::max(a.y, b.y);
    };
    const auto same = [](eng::Vector2 a, eng::Vector2 b) { return a.x == b.x && a.y == b.y; };
    const auto meet = [&](const TileEdge& e, const TileEdge& f) {
        const double d1 = cross(f.from, f.to, e.from), d2 = cross(f.from, f.to, e.to);
        const double d3 = cross(e.from, e.to, f.from), d4 = cross(e.from, e.to, f.to);
        const bool sharesEnd = same(e.from, f.from) || same(e.from, f.to) || same(e.to, f.from) || same(e.to, f.to);
        if (!sharesEnd)
            return (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0)))
                || (d1 == 0 && within(f.from, f.to, e.from)) || (d2 == 0 && within(f.from, f.to, e.to))
                || (d3 == 0 && within(e.from, e.to, f.from)) || (d4 == 0 && within(e.from, e.to, f.to));
        // From a shared end, the two only meet again where they run along one line.
        if (d1 != 0 || d2 != 0) return false;
        const eng::Vector2 shared = same(e.from, f.from) || same(e.from, f.to) ? e.from : e.to;
        const eng::Vector2 a = same(shared, e.from) ? e.to : e.from;
        const eng::Vector2 b = same(shared, f.from) ? f.to : f.from;
        return (static_cast<double>(a.x) - shared.x) * (b.x - shared.x)
            + (static_cast<double>(a.y) - shared.y) * (b.y - shared.y)
            > 0.0;
    };
    // Edges are only compared within the cells of a grid their bounds share.
    float minX = edges.front().from.x, maxX = minX, minY = edges.front().from.y, maxY = minY;
    for (const TileEdge& e : edges)
        for (const eng::Vector2 p : { e.from, e.to }) {
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
    const int side = std::max(1, static_cast<int>(std::sqrt(static_cast<double>(edges.size()))));
    const double cellX = std::max(1e-6, (static_cast<double>(maxX) - minX) / side);
    const double cellY = std::max(1e-6, (static_cast<double>(maxY) - minY) / side);
    const auto column = [&](float x) { return std::clamp(static_cast<int>((x - minX) / cellX), 0, side - 1); };
    const auto row = [&](float y) { return std::clamp(static_cast<int>((y - minY) / cellY), 0, side - 1); };
    const size_t cellCount = static_cast<size_t>(side) * static_cast<size_t>(side);
    const FiledCells grid = FileIntoCells(edges.size(), cellCount, [&](size_t i, const auto& visit) {
        const TileEdge& e = edges[i];
        for (int c = column(std::min(e.from.x, e.to.x)); c <= column(std::max(e.from.x, e.to.x)); ++c)
            for (int r = row(std::min(e.from.y, e.to.y)); r <= row(std::max(e.from.y, e.to.y)); ++r)
                visit(static_cast<size_t>(r) * static_cast<size_t>(side) + static_cast<size_t>(c));
    });
    const std::vector<uint32_t>& starts = grid.starts;
    const std::vector<uint32_t>& filed = grid.filed;
    for (size_t cell = 0; cell < cellCount; ++cell)
        for (uint32_t i = starts[cell]; i < starts[cell + 1]; ++i)
            for (uint32_t j = i + 1; j < starts[cell + 1]; ++j)
                if (meet(edges[filed[i]], edges[filed[j]])) return true;
    return false;
}

} // namespace

std::optional<std::vector<PolygonClipper::Path>> PolygonClipper::UnionOfTiles(std::span<const Path* const> tiles)
{
    using Edge = TileEdge;
    const auto before = [](eng::Vector2 a, eng::Vector2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); };
    const auto same = [](eng::Vector2 a, eng::Vector2 b) { return a.x == b.x && a.y == b.y; };
    // A corner as one number in the corners' order (x, then y) and equal exactly where they are, so the sorts
    // compare numbers instead of pairs of floats; -0 counts as 0, as the comparisons of floats take it.
    const auto keyOf = [](eng::Vector2 p) {
        const auto ordered = [](float f) {
            const uint32_t bits = std::bit_cast<uint32_t>(f + 0.0f);
            return (bits & 0x80000000u) != 0 ? ~bits : bits | 0x80000000u;
        };
        return (static_cast<uint64_t>(ordered(p.x)) << 32) | ordered(p.y);
    };
    // Each edge with its two ends in order, worked out once rather than at every comparison of the sort.
    struct Ordered {
        uint64_t low;
        uint64_t high;
        Edge edge;
    };
    std::vector<Ordered> edges;
    for (const Path* tile : tiles) {
        const double area = SignedArea(*tile);
        // Not a number has no place in the order: the clipper answers such a tile.
        if (area == 0.0 || std::isnan(area)) return std::nullopt;
        const size_t n = tile->size();
        for (size_t i = 0; i < n; ++i) {
            // Every tile counter-clockwise, so the outline's outer loops come out counter-clockwise, its holes not.
            eng::Vector2 from = (*tile)[i];
            eng::Vector2 to = (*tile)[(i + 1) % n];
            if (same(from, to)) return std::nullopt;
            if (area < 0.0) std::swap(from, to);
            const bool forward = before(from, to);
            edges.push_back({ keyOf(forward ? from : to), keyOf(forward ? to : from), { from, to } });
        }
    }
    // An edge two tiles share runs once each way: sorted by its two ends, the pair lies side by side.
    std::sort(edges.begin(), edges.end(),
        [](const Ordered& a, const Ordered& b) { return a.low != b.low ? a.low < b.low : a.high < b.high; });
    std::vector<Edge> outline;
    for (size_t i = 0; i < edges.size();) {
        size_t j = i + 1;
        while (j < edges.size() && edges[j].low == edges[i].low && edges[j].high == edges[i].high)
            ++j;
        if (j - i == 1)
            outline.push_back(edges[i].edge);
        else if (j - i != 2 || same(edges[i].edge.from, edges[i + 1].edge.from))
            return std::nullopt;
        i = j;
    }
    if (EdgesMeet(outline)) return std::nullopt;
    // The loops are walked from corner to corner. A corner where two loops touch starts two edges (and ends
    // two): the walk turns as far left as it can there, keeping to the side it came along, and a loop that
    // passed such a corner twice is cut there, so the loops come out apart as the clipper gives them.
    struct Keyed {
        uint64_t from;
        Edge edge;
    };
    std::vector<Keyed> walk;
    walk.reserve(outline.size());
    for (const Edge& e : outline)
        walk.push_back({ keyOf(e.from), e });
    std::sort(walk.begin(), walk.end(), [](const Keyed& a, const Keyed& b) { return a.from < b.from; });
    std::vector<uint64_t> pinches;
    for (size_t i = 1; i < walk.size(); ++i)
        if (walk[i - 1].from == walk[i].from && (pinches.empty() || pinches.back() != walk[i].from))
            pinches.push_back(walk[i].from);
    const auto successor = [&](size_t at) -> std::optional<size_t> {
        const eng::Vector2 corner = walk[at].edge.to;
        const uint64_t key = keyOf(corner);
        const auto found = std::lower_bound(
            walk.begin(), walk.end(), key, [](const Keyed& e, uint64_t point) { return e.from < point; });
        if (found == walk.end() || found->from != key) return std::nullopt;
        // Only a corner where loops touch offers a choice of turns to weigh.
        if (found + 1 == walk.end() || (found + 1)->from != key) return static_cast<size_t>(found - walk.begin());
        auto best = found;
        const double dx = static_cast<double>(corner.x) - walk[at].edge.from.x;
        const double dy = static_cast<double>(corner.y) - walk[at].edge.from.y;
        double leftmost = -std::numeric_limits<double>::infinity();
        for (auto e = found; e != walk.end() && e->from == key; ++e) {
            const double ux = static_cast<double>(e->edge.to.x) - corner.x;
            const double uy = static_cast<double>(e->edge.to.y) - corner.y;
            const double turn = std::atan2(dx * uy - dy * ux, dx * ux + dy * uy);
            if (turn > leftmost) {
                leftmost = turn;
                best = e;
            }
        }
        return static_cast<size_t>(best - walk.begin());
    };
    std::vector<Path> answers;
    const auto keep = [&answers](std::vector<Point> loop) {
        RemoveCollinear(loop);
        if (loop.size() < 3) return;
        Path& answer = answers.emplace_back();
        for (const Point& p : loop)
            answer.push_back(ToVector(p));
    };
    std::vector<bool> walked(walk.size(), false);
    for (size_t first = 0; first < walk.size(); ++first) {
        if (walked[first]) continue;
        std::vector<Point> loop;
        // The touching corners the loop holds, each with its place in the loop.
        std::vector<std::pair<uint64_t, size_t>> open;
        size_t at = first;
        while (!walked[at]) {
            walked[at] = true;
            const eng::Vector2 corner = walk[at].edge.from;
            const uint64_t key = walk[at].from;
            if (!pinches.empty() && std::ranges::binary_search(pinches, key)) {
                const auto again = std::ranges::find_if(open, [key](const auto& held) { return held.first == key; });
                if (again != open.end()) {
                    const size_t from = again->second;
                    keep(std::vector<Point>(loop.begin() + static_cast<ptrdiff_t>(from), loop.end()));
                    loop.resize(from);
                    std::erase_if(open, [from](const auto& held) { return held.second >= from; });
                }
                open.emplace_back(key, loop.size());
            }
            loop.emplace_back(corner.x, corner.y);
            const std::optional<size_t> next = successor(at);
            if (!next) return std::nullopt;
            at = *next;
        }
        if (at != first) return std::nullopt;
        keep(std::move(loop));
    }
    return answers;
}

std::optional<std::vector<PolygonClipper::Path>> PolygonClipper::Union(
    const std::vector<Path>& subjects, const std::vector<Path>& clips, std::vector<size_t>* repaired)
{
    const std::optional<MultiPolygon> united = UnionOfSets(PointsOf(subjects), PointsOf(clips), repaired);
    if (!united) return std::nullopt;
    return PathsOf(*united);
}

std::optional<std::vector<PolygonClipper::BorderLoop>> PolygonClipper::UnionBorderLoops(
    const std::vector<BorderLoop>& subjects, const std::vector<BorderLoop>& clips, std::vector<size_t>* repaired)
{
    const std::optional<MultiPolygon> united = UnionOfSets(PointsOf(subjects), PointsOf(clips), repaired);
    if (!united) return std::nullopt;
    std::vector<const BorderLoop*> sources;
    for (const BorderLoop& loop : subjects)
        sources.push_back(&loop);
    for (const BorderLoop& loop : clips)
        sources.push_back(&loop);
    return BorderLoopsOf(*united, sources);
}

std::optional<std::vector<PolygonClipper::BorderLoop>> PolygonClipper::UnionBorderLoops(
    const std::vector<BorderLoop>& loops, std::vector<size_t>* repaired)
{
    const std::optional<MultiPolygon> united = EvenOddUnion(PointsOf(loops), repaired, Check::Stretches);
    if (!united) return std::nullopt;
    std::vector<const BorderLoop*> sources;
    for (const BorderLoop& loop : loops)
        sources.push_back(&loop);
    return BorderLoopsOf(*united, sources);
}

namespace {

std::vector<PolygonClipper::BorderLoop> BorderLoopsOf(
    const MultiPolygon& united, const std::vector<const PolygonClipper::BorderLoop*>& loops)
{
    using BorderLoop = PolygonClipper::BorderLoop;

    auto to_int = [](double value) {
        const double clamped = std::clamp(std::round(value), static_cast<double>(std::numeric_limits<int32_t>::min()),
            static_cast<double>(std::numeric_limits<int32_t>::max()));
        return static_cast<int32_t>(clamped);
    };
    auto distance_to_edge = [](const Point& p, const BorderVertex& a, const BorderVertex& b) {
        const bg::model::segment<Point> edge(Point(a.x(), a.y()), Point(b.x(), b.y()));
        return bg::distance(p, edge);
    };

    // The clipper does not carry per-vertex data, so it is put back from the source edges afterwards.
    std::vector<BorderLoop> answers;
    for (const std::vector<Point>& loop : Loops(united, Collinear::Keep)) {
        BorderLoop& answer = answers.emplace_back();
        for (const Point& p : loop) {
            BorderVertex vertex(to_int(p.x()), to_int(p.y()), 0);
            const BorderVertex* source = nullptr;
            for (const BorderLoop* source_loop : loops) {
                for (const BorderVertex& candidate : *source_loop)
                    if (candidate == vertex) {
                        source = &candidate;
                        break;
                    }
                if (source) break;
            }
            if (source) {
                BorderVertex::ZAssignFunction(*source, vertex);
            } else {
                // A new crossing: the two source edges passing nearest to it.
                struct Nearby {
                    double distance = std::numeric_limits<double>::infinity();
                    const BorderVertex* bottom = nullptr;
                    const BorderVertex* top = nullptr;
                };
                Nearby first;
                Nearby second;
                for (const BorderLoop* source_loop : loops) {
                    const BorderLoop& original = *source_loop;
                    for (size_t i = 0; i < original.size(); ++i) {
                        const BorderVertex& a = original[i];
                        const BorderVertex& b = original[(i + 1) % original.size()];
                        const Nearby edge { distance_to_edge(p, a, b), &a, &b };
                        if (edge.distance < first.distance) {
                            second = first;
                            first = edge;
                        } else if (edge.distance < second.distance) {
                            second = edge;
                        }
                    }
                }
                if (first.bottom && second.bottom)
                    BorderVertex::ZFillFunction(*first.bottom, *first.top, *second.bottom, *second.top, vertex);
            }
            answer.push_back(vertex);
        }
    }
    return answers;
}

} // namespace

} // namespace korvun::engine
