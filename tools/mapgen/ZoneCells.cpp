/*
 * Divides the world rectangle into one cell per seed by cutting it along the bisector to each
 * other seed, then turns the cells into land-like outlines. Corners go into one shared point
 * table, and from then on cells are loops of point numbers, which is what makes neighbours agree
 * exactly. The order matters: corners are numbered, short edges merged, points snapped to the
 * grid, and then each inner border gets its wandering points once for both zones. Outlines,
 * neighbour pairs and the final spacing check are all derived from those finished loops.
 */
#include "tools/mapgen/ZoneCells.h"

#include "foundation/core/Rand.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

namespace korvun::mapgen {

namespace {

struct Point {
    double x = 0;
    double y = 0;
};

/// Keeps the part of a convex loop on the seed's side of the bisector between the seed and another seed.
std::vector<Point> ClipToNearerHalf(const std::vector<Point>& loop, Point seed, Point other)
{
    const double nx = other.x - seed.x;
    const double ny = other.y - seed.y;
    const double mx = (seed.x + other.x) / 2;
    const double my = (seed.y + other.y) / 2;
    // The value is the dot product with the direction towards the other seed, measured from the
    // midpoint. With seeds (0,0) and (10,0) the midpoint is (5,0): point (2,0) gives -30 and is
    // kept, (8,0) gives 30 and is dropped.
    auto side = [&](Point p) { return (p.x - mx) * nx + (p.y - my) * ny; }; // <= 0: nearer the seed
    std::vector<Point> kept;
    for (std::size_t i = 0; i < loop.size(); ++i) {
        Point a = loop[i];
        Point b = loop[(i + 1) % loop.size()];
        double sa = side(a);
        double sb = side(b);
        if (sa <= 0) kept.push_back(a);
        // The signs are compared strictly because a corner exactly on the bisector was already
        // kept by the test above; counting it as a crossing would add it twice. For -30 and 30, t
        // is -30 / -60 = 0.5, the middle of the edge.
        if ((sa < 0 && sb > 0) || (sa > 0 && sb < 0)) {
            double t = sa / (sa - sb);
            kept.push_back({ a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t });
        }
    }
    return kept;
}

double Snap(double value, double grid)
{
    // Halves round up, for negative values too: on a grid of 0.5, 1.25 becomes 1.5 and -1.25
    // becomes -1.0.
    return std::floor(value / grid + 0.5) * grid;
}

bool OnWorldEdge(Point p, eng::Vector2 world)
{
    // Rounded points still pass this test when half the world size is itself a multiple of the
    // grid; otherwise snapping moves them off the edge.
    return std::abs(std::abs(p.x) - world.x / 2) < 1e-6 || std::abs(std::abs(p.y) - world.y / 2) < 1e-6;
}

/// Shared border points, each stored once, and each zone's loop as point numbers.
struct PointTable {
    std::vector<Point> points;
    // Runs parallel to points. A point that is its own parent is a root and stands for everything
    // merged into it.
    std::vector<int> merged_into; ///< Union-find parent of each point.

    int Add(Point p, double tolerance)
    {
        // The first stored point within the tolerance on both axes wins. Points are appended and
        // never removed, so a number handed out earlier stays valid.
        for (std::size_t i = 0; i < points.size(); ++i)
            if (std::abs(points[i].x - p.x) <= tolerance && std::abs(points[i].y - p.y) <= tolerance)
                return static_cast<int>(i);
        points.push_back(p);
        merged_into.push_back(static_cast<int>(points.size()) - 1);
        return static_cast<int>(points.size()) - 1;
    }
    int Root(int i)
    {
        // The walk ends because merging links one root to another root, which cannot form a ring.
        while (merged_into[static_cast<std::size_t>(i)] != i)
            i = merged_into[static_cast<std::size_t>(i)];
        return i;
    }
};

double Cross(Point o, Point a, Point b)
{
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

bool SegmentsMeet(Point a, Point b, Point c, Point d)
{
    // Each pair of values tells on which side of one segment's line the other segment's ends lie.
    // Both pairs must have strictly opposite signs, so segments that merely touch or lie along
    // each other do not count as meeting.
    double d1 = Cross(c, d, a);
    double d2 = Cross(c, d, b);
    double d3 = Cross(a, b, c);
    double d4 = Cross(a, b, d);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

/// The wandering points inside one border edge, from its lower-numbered end to the other.
std::vector<Point> WobblePoints(Point from, Point to, int from_id, int to_id, const ZoneCellOptions& options)
{
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    const double length = std::sqrt(dx * dx + dy * dy);
    // An edge shorter than 72 units is one piece and stays straight. One of 100 units gives 2
    // pieces and so one inner point; from 360 units on there are 10 pieces and nine inner points.
    const int pieces = std::clamp(static_cast<int>(length / 36.0), 1, 10);
    std::vector<Point> inner;
    if (pieces < 2 || options.wobble <= 0) return inner;
    // One generator per edge, so an edge's shape does not depend on the order edges are visited in.
    engine::Rand rand(options.seed ^ (from_id * 7919 + to_id * 104729 + 17));
    // The unit normal of the edge. An edge that gets this far is at least 72 units long, so length
    // is not zero.
    const double nx = -dy / length;
    const double ny = dx / length;
    // The cap keeps very long borders from swinging ever wider: with a wobble of 0.1, a border of
    // 400 units gets an amplitude of 24, not 40.
    const double amplitude = options.wobble * std::min(length, 240.0);
    double offset = 0;
    for (int k = 1; k < pieces; ++k) {
        // A random walk pulled back to the straight line keeps neighbouring points close to each other.
        offset = offset * 0.5 + (rand.RandomInt(0, 2001) - 1000) / 1000.0 * amplitude * 0.6;
        double t = static_cast<double>(k) / pieces;
        inner.push_back(
            { Snap(from.x + dx * t + nx * offset, options.grid), Snap(from.y + dy * t + ny * offset, options.grid) });
    }
    return inner;
}

} // namespace

bool OutlineCrossesItself(const std::vector<eng::Vector2>& outline)
{
    const std::size_t n = outline.size();
    auto at = [&](std::size_t i) { return Point { outline[i % n].x, outline[i % n].y }; };
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue;
            if (SegmentsMeet(at(i), at(i + 1), at(j), at(j + 1))) return true;
        }
    return false;
}

eng::IoValue<ZoneCells> BuildZoneCells(const std::vector<eng::Vector2>& seeds, const ZoneCellOptions& options)
{
    const double hw = options.world.x / 2;
    const double hh = options.world.y / 2;
    PointTable table;
    std::vector<std::vector<int>> loops;
    for (std::size_t i = 0; i < seeds.size(); ++i) {
        // The rectangle runs counter-clockwise and clipping keeps the order of the corners, so
        // every cell runs that way too. The neighbour search below depends on it.
        std::vector<Point> loop { { -hw, -hh }, { hw, -hh }, { hw, hh }, { -hw, hh } };
        Point seed { seeds[i].x, seeds[i].y };
        for (std::size_t j = 0; j < seeds.size() && !loop.empty(); ++j)
            if (j != i) loop = ClipToNearerHalf(loop, seed, { seeds[j].x, seeds[j].y });
        std::vector<int> ids;
        for (Point p : loop) {
            // Each zone computes a common corner by its own series of cuts, so the results can
            // differ in the last digits. The small tolerance gives them one number; without it
            // neighbours would not have an edge in common.
            int id = table.Add(p, 1e-6);
            if (ids.empty() || ids.back() != id) ids.push_back(id);
        }
        while (ids.size() > 1 && ids.front() == ids.back())
            ids.pop_back();
        loops.push_back(std::move(ids));
    }

    // Short edges collapse into one point: the shape import snaps points closer than 6 units together.
    for (const std::vector<int>& ids : loops)
        for (std::size_t k = 0; k < ids.size(); ++k) {
            // Roots are looked up anew for each edge, since an earlier merge may already have
            // joined its two ends.
            int a = table.Root(ids[k]);
            int b = table.Root(ids[(k + 1) % ids.size()]);
            if (a == b) continue;
            Point pa = table.points[static_cast<std::size_t>(a)];
            Point pb = table.points[static_cast<std::size_t>(b)];
            if (std::hypot(pa.x - pb.x, pa.y - pb.y) < options.min_point_spacing) {
                // Keep the point on the world edge, or else the lower number.
                bool b_on_edge = OnWorldEdge(pb, options.world) && !OnWorldEdge(pa, options.world);
                if (b_on_edge)
                    table.merged_into[static_cast<std::size_t>(a)] = b;
                else
                    table.merged_into[static_cast<std::size_t>(std::max(a, b))] = std::min(a, b);
            }
        }
    // Snapping waits until distances have been compared on the exact positions. With the default
    // grid of 0.5 a point moves at most 0.25 on each axis, so two points 8 units apart come at
    // most about 0.71 closer and stay above the import's 6.
    for (Point& p : table.points) {
        p.x = Snap(p.x, options.grid);
        p.y = Snap(p.y, options.grid);
    }

    ZoneCells cells;
    std::map<std::pair<int, int>, std::vector<Point>> edge_points;
    std::map<std::pair<int, int>, int> edge_users;
    for (std::vector<int>& ids : loops) {
        std::vector<int> rooted;
        for (int id : ids) {
            // Merged corners turn into repeats of one root. They are dropped here and at the
            // loop's seam, so no edge runs from a point to itself unless the whole loop has shrunk
            // to one point.
            int root = table.Root(id);
            if (rooted.empty() || rooted.back() != root) rooted.push_back(root);
        }
        while (rooted.size() > 1 && rooted.front() == rooted.back())
            rooted.pop_back();
        ids = std::move(rooted);
        for (std::size_t k = 0; k < ids.size(); ++k) {
            int a = ids[k];
            int b = ids[(k + 1) % ids.size()];
            // The key has the lower number first, so both zones count the same edge whichever way
            // they walk it.
            edge_users[{ std::min(a, b), std::max(a, b) }] += 1;
        }
    }
    for (auto& [edge, users] : edge_users) {
        Point a = table.points[static_cast<std::size_t>(edge.first)];
        Point b = table.points[static_cast<std::size_t>(edge.second)];
        // Two users mean an inner border. An edge with one user gets no entry and stays straight,
        // which keeps the world's rim a rectangle.
        if (users == 2) edge_points[edge] = WobblePoints(a, b, edge.first, edge.second, options);
    }

    for (std::size_t i = 0; i < loops.size(); ++i) {
        const std::vector<int>& ids = loops[i];
        std::vector<eng::Vector2> outline;
        bool on_edge = false;
        for (std::size_t k = 0; k < ids.size(); ++k) {
            int a = ids[k];
            int b = ids[(k + 1) % ids.size()];
            Point pa = table.points[static_cast<std::size_t>(a)];
            on_edge = on_edge || OnWorldEdge(pa, options.world);
            outline.push_back({ static_cast<float>(pa.x), static_cast<float>(pa.y) });
            auto found = edge_points.find({ std::min(a, b), std::max(a, b) });
            if (found == edge_points.end()) continue;
            // The inner points are stored from the lower-numbered end to the higher. For edge {4,
            // 9}, the zone walking 4 to 9 takes them as stored and the zone walking 9 to 4 takes
            // them backwards, so both have identical points.
            if (a < b) {
                for (Point p : found->second)
                    outline.push_back({ static_cast<float>(p.x), static_cast<float>(p.y) });
            } else {
                for (auto p = found->second.rbegin(); p != found->second.rend(); ++p)
                    outline.push_back({ static_cast<float>(p->x), static_cast<float>(p->y) });
            }
        }
        if (outline.size() < 3)
            return eng::IoValue<ZoneCells>::Failure("zone " + std::to_string(i) + " has no area left");
        if (OutlineCrossesItself(outline))
            return eng::IoValue<ZoneCells>::Failure(
                "the outline of zone " + std::to_string(i) + " crosses itself; lower the border wobble");
        cells.outlines.push_back(std::move(outline));
        cells.on_world_edge.push_back(on_edge);
    }

    // Neighbours: zones that walk one border edge in opposite senses.
    std::map<std::pair<int, int>, int> edge_owner;
    for (std::size_t i = 0; i < loops.size(); ++i)
        for (std::size_t k = 0; k < loops[i].size(); ++k) {
            int a = loops[i][k];
            int b = loops[i][(k + 1) % loops[i].size()];
            // The key keeps the walking direction. If zone 0 walks 4 to 9 and zone 3 walks 9 to 4,
            // zone 3 finds zone 0 under {4, 9} and adds the pair (0, 3).
            auto other = edge_owner.find({ b, a });
            if (other != edge_owner.end()) {
                int lo = std::min(other->second, static_cast<int>(i));
                int hi = std::max(other->second, static_cast<int>(i));
                cells.neighbours.emplace_back(lo, hi);
            }
            edge_owner[{ a, b }] = static_cast<int>(i);
        }
    std::sort(cells.neighbours.begin(), cells.neighbours.end());
    cells.neighbours.erase(std::unique(cells.neighbours.begin(), cells.neighbours.end()), cells.neighbours.end());

    // Distinct points of different outlines must stay apart, or the import would pull them together.
    for (std::size_t i = 0; i < cells.outlines.size(); ++i)
        for (std::size_t j = i + 1; j < cells.outlines.size(); ++j)
            for (eng::Vector2 p : cells.outlines[i])
                for (eng::Vector2 q : cells.outlines[j]) {
                    float d = eng::Vector2::Distance(p, q);
                    // A distance of zero is a shared border point and is expected; only a gap
                    // between zero and 6 is refused.
                    if (d > 0 && d < 6.0f)
                        return eng::IoValue<ZoneCells>::Failure("border points of zones " + std::to_string(i) + " and "
                            + std::to_string(j) + " lie " + std::to_string(d) + " units apart");
                }
    return cells;
}

} // namespace korvun::mapgen
