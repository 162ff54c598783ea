#pragma once

#include "foundation/geometry/Triangle.h"

#include "eng/core/Math.h"

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace korvun::engine {

/// A binary space-partitioning tree of triangles (splits alternate between x and y) with point lookup and
/// random sampling. Areas contain points half-open: x <= p.x < x + width.
class TriangleIntersectTree {
public:
    class TriangleTreeNode {
    public:
        void Add(const TriangleRef& triangle, TriangleIntersectTree& tree);
        void Add(const std::vector<TriangleRef>& list, TriangleIntersectTree& tree);
        void Split(TriangleIntersectTree& tree);
        TriangleRef FindAt(eng::Vector2 point) const;
        bool Remove(const TriangleRef& t);
        const std::vector<TriangleRef>& GetTriangles() const { return triangles; }
        const std::vector<TriangleRef>& GetOverlapping() const { return overlapping; }
        void Clear();

        eng::Rect rectArea;
        TriangleTreeNode* parent = nullptr;
        std::unique_ptr<std::array<TriangleTreeNode, 2>> children; ///< Null for a leaf.
        int32_t level = 0;
        std::vector<TriangleRef> triangles; ///< Held by a leaf.
        std::vector<TriangleRef> overlapping; ///< Touching both children of a split node.
    };

    TriangleIntersectTree(eng::Rect rootArea, int32_t triangleThreshold);

    int32_t splitThreshold() const { return m_split_threshold; }
    int32_t depth() const { return m_depth; } ///< Splits since construction or Clear, not the height.
    int32_t Count() const { return m_count; }
    int32_t nodeCount() const { return m_node_count; }

    void Add(const TriangleRef& triangle);
    void Add(const std::vector<TriangleRef>& list);
    /// One triangle of new position-only vertices for every three indices.
    void Add(const std::vector<int32_t>& meshTriangles, const std::vector<eng::Vector3>& meshVertices);
    bool Remove(const TriangleRef& t) { return root.Remove(t); }
    TriangleRef GetTriangle(eng::Vector2 p) const { return root.FindAt(p); }
    std::optional<Vertex> SampleAt(eng::Vector2 p) const;
    TriangleRef GetRandomTriangle() const;
    std::optional<eng::Vector2> GetRandomPoint() const;
    void Clear();

    TriangleTreeNode root;
    eng::Rect triangleSource;

private:
    friend class TriangleTreeNode;
    int32_t m_split_threshold = 0;
    int32_t m_depth = 0;
    int32_t m_count = 0;
    int32_t m_node_count = 1;
};

} // namespace korvun::engine
