/*
 * Sorts triangles by their corner points into nested rectangles and finds them again by point or
 * at random. A new triangle descends from the root while its corners lie in one half only. It
 * stays at the first node where both halves hold a corner, or ends in a leaf, which splits once it
 * exceeds the threshold. Additions pass the tree down because a split updates its counters.
 */
#include "foundation/geometry/TriangleIntersectTree.h"

#include "foundation/core/Extensions.h"
#include "foundation/core/Log.h"
#include "foundation/core/Rand.h"

#include <algorithm>

namespace korvun::engine {

using eng::Vector2;

namespace {

struct Sides {
    bool in0 = false;
    bool in1 = false;
};

// Only corners are tested, in x and y. Areas are half-open, so a corner on the dividing line
// belongs to the second half alone: with x from 0 to 8 split at 4, a corner at x = 4 sets in1, not
// in0.
Sides SidesOf(const Triangle& triangle, const std::array<TriangleIntersectTree::TriangleTreeNode, 2>& children)
{
    Sides sides;
    for (const VertexRef& corner : triangle.vertices) {
        const Vector2 p { corner->position.x, corner->position.y };
        sides.in0 = sides.in0 || children[0].rectArea.Contains(p);
        sides.in1 = sides.in1 || children[1].rectArea.Contains(p);
    }
    return sides;
}

bool Erase(std::vector<TriangleRef>& list, const TriangleRef& t)
{
    const auto found = std::find(list.begin(), list.end(), t);
    if (found == list.end()) return false;
    list.erase(found);
    return true;
}

} // namespace

void TriangleIntersectTree::TriangleTreeNode::Add(const TriangleRef& triangle, TriangleIntersectTree& tree)
{
    for (TriangleTreeNode* node = this; node;) {
        // The constructor gives the root no area, so the first addition fills it in here; children
        // get theirs in Split.
        if (node->rectArea.width == 0.0f || node->rectArea.height == 0.0f) node->rectArea = tree.triangleSource;
        if (!node->children) {
            node->triangles.push_back(triangle);
            // Checked after the push: with a threshold of 10, the eleventh triangle splits the
            // leaf.
            if (static_cast<int32_t>(node->triangles.size()) > tree.m_split_threshold) node->Split(tree);
            return;
        }
        const Sides sides = SidesOf(*triangle, *node->children);
        if (sides.in0 && sides.in1) {
            node->overlapping.push_back(triangle);
            return;
        }
        if (!sides.in0 && !sides.in1) {
            Log::Warning("Triangle is outside the tree (Add)!?");
            return;
        }
        node = &(*node->children)[sides.in1 ? 1 : 0];
    }
}

void TriangleIntersectTree::TriangleTreeNode::Add(const std::vector<TriangleRef>& list, TriangleIntersectTree& tree)
{
    for (const TriangleRef& triangle : list)
        Add(triangle, tree);
}

void TriangleIntersectTree::TriangleTreeNode::Split(TriangleIntersectTree& tree)
{
    children = std::make_unique<std::array<TriangleTreeNode, 2>>();
    const eng::Rect r = rectArea;
    auto& [first, second] = *children;
    // The level must be set before triangles are handed down, as a child may split at once and
    // picks its axis from its level.
    for (TriangleTreeNode* child : { &first, &second }) {
        child->level = level + 1;
        child->parent = this;
    }
    // An 8 x 4 area at level 0 becomes two of 4 x 4, and each of those at level 1 two of 4 x 2.
    if (level % 2 == 0) {
        first.rectArea = { r.x, r.y, r.width / 2.0f, r.height };
        second.rectArea = { r.x + r.width / 2.0f, r.y, r.width / 2.0f, r.height };
    } else {
        first.rectArea = { r.x, r.y, r.width, r.height / 2.0f };
        second.rectArea = { r.x, r.y + r.height / 2.0f, r.width, r.height / 2.0f };
    }
    std::vector<TriangleRef> held = std::move(triangles);
    triangles.clear();
    for (const TriangleRef& triangle : held) {
        const Sides sides = SidesOf(*triangle, *children);
        if (sides.in0 && sides.in1)
            overlapping.push_back(triangle);
        else if (sides.in1)
            second.Add(triangle, tree);
        else if (sides.in0)
            first.Add(triangle, tree);
        else
            Log::Warning("Triangle is outside the tree (Split)!?");
    }
    // Splits nested in the loop above have already added theirs: three splits in a new tree give 7
    // nodes and a depth of 3.
    tree.m_node_count += 2;
    tree.m_depth += 1;
}

// The first match wins, so where triangles overlap, one held higher up hides those below it.
TriangleRef TriangleIntersectTree::TriangleTreeNode::FindAt(Vector2 point) const
{
    if (!rectArea.Contains(point)) return nullptr;
    for (const TriangleRef& triangle : overlapping)
        if (triangle->Contains(point)) return triangle;
    if (children) {
        if (TriangleRef found = (*children)[0].FindAt(point)) return found;
        return (*children)[1].FindAt(point);
    }
    for (const TriangleRef& triangle : triangles)
        if (triangle->Contains(point)) return triangle;
    return nullptr;
}

// Skips a branch in which no corner lies and stops at the first list that held the triangle.
// Emptied nodes are not merged back.
bool TriangleIntersectTree::TriangleTreeNode::Remove(const TriangleRef& t)
{
    bool touches = false;
    for (const VertexRef& corner : t->vertices)
        touches = touches || rectArea.Contains({ corner->position.x, corner->position.y });
    if (!touches) return false;
    if (Erase(overlapping, t) || Erase(triangles, t)) return true;
    if (children) return (*children)[0].Remove(t) || (*children)[1].Remove(t);
    return false;
}

void TriangleIntersectTree::TriangleTreeNode::Clear()
{
    children.reset();
    triangles.clear();
    overlapping.clear();
}

TriangleIntersectTree::TriangleIntersectTree(eng::Rect rootArea, int32_t triangleThreshold)
    : triangleSource(rootArea)
    , m_split_threshold(triangleThreshold)
{
}

void TriangleIntersectTree::Add(const TriangleRef& triangle)
{
    ++m_count;
    root.Add(triangle, *this);
}

void TriangleIntersectTree::Add(const std::vector<TriangleRef>& list)
{
    m_count += static_cast<int32_t>(list.size());
    root.Add(list, *this);
}

void TriangleIntersectTree::Add(
    const std::vector<int32_t>& meshTriangles, const std::vector<eng::Vector3>& meshVertices)
{
    for (size_t t = 0; t + 2 < meshTriangles.size(); t += 3)
        Add(std::make_shared<Triangle>(std::make_shared<Vertex>(meshVertices[static_cast<size_t>(meshTriangles[t])]),
            std::make_shared<Vertex>(meshVertices[static_cast<size_t>(meshTriangles[t + 1])]),
            std::make_shared<Vertex>(meshVertices[static_cast<size_t>(meshTriangles[t + 2])])));
}

std::optional<Vertex> TriangleIntersectTree::SampleAt(Vector2 p) const
{
    const TriangleRef triangle = GetTriangle(p);
    if (!triangle) return std::nullopt;
    return Vertex(p, *triangle);
}

// Walks down a random number of steps, picking a half by chance at each, so triangles are not
// equally likely. Null can come back even from a tree that holds triangles.
TriangleRef TriangleIntersectTree::GetRandomTriangle() const
{
    int steps = Rand::Int(0, m_depth);
    const TriangleTreeNode* node = &root;
    for (int j = 0; j < steps && node->children; ++j) {
        node = &(*node->children)[Rand::Bool() ? 1 : 0];
        // An inner node without overlapping triangles has none to offer, so the walk goes one step
        // further, up to the depth counter.
        if (j == steps - 1 && node->children && node->overlapping.empty() && steps != m_depth) ++steps;
    }
    const std::vector<TriangleRef>* list = &node->triangles;
    if (!node->overlapping.empty() && Rand::Float(0.0f, 1.0f) <= 0.33f) list = &node->overlapping;
    if (list->empty()) return nullptr;
    return Extensions::Random(*list);
}

std::optional<Vector2> TriangleIntersectTree::GetRandomPoint() const
{
    const TriangleRef triangle = GetRandomTriangle();
    if (!triangle) return std::nullopt;
    const eng::Vector3 p = triangle->RandomPoint();
    return Vector2 { p.x, p.y };
}

void TriangleIntersectTree::Clear()
{
    root.Clear();
    m_depth = 0;
    m_count = 0;
    // The root survives as an empty leaf that keeps its area, hence one node.
    m_node_count = 1;
}

} // namespace korvun::engine
