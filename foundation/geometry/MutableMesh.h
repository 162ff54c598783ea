#pragma once

#include "foundation/geometry/Extrema.h"

#include "eng/core/Math.h"
#include "eng/render/Texture.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {
class Mesh;
class MeshFilter;
class UiRect;
} // namespace eng

namespace korvun::engine {

/// The game's own editable mesh: one plain array per vertex channel plus the triangle index list, built,
/// merged and measured without the engine, then turned into an engine mesh or an interface graphic's
/// vertices. A channel other than vertices and triangles is absent (empty) or has one entry per vertex.
class MutableMesh {
public:
    MutableMesh() = default;
    /// Every channel of the engine mesh (absent ones arrive empty); no name.
    explicit MutableMesh(const eng::Mesh& mesh);
    explicit MutableMesh(const eng::MeshFilter& meshFilter);

    bool hasUv1() const { return !uv1.empty(); }
    bool hasUv2() const { return !uv2.empty(); }
    bool hasUv3() const { return !uv3.empty(); }
    bool hasUv4() const { return !uv4.empty(); }
    bool hasUv5() const { return !uv5.empty(); }
    bool hasUv6() const { return !uv6.empty(); }
    bool hasUv7() const { return !uv7.empty(); }
    bool hasUv8() const { return !uv8.empty(); }
    bool hasNormals() const { return !normals.empty(); }
    bool hasTangents() const { return !tangents.empty(); }
    bool hasColors() const { return !colors.empty(); }
    bool hasColors32() const { return !colors32.empty(); }

    /// x and y bounds of the vertices: +infinity corner and -infinity size for a mesh without vertices.
    eng::Rect ComputeBounds() const;
    /// The same over UV set 0..7; another index is a programming error (throws).
    eng::Rect ComputeUvBounds(int channel) const;
    /// UV set 0..7 (uv1..uv8); null for any other index.
    const std::vector<eng::Vector2>* GetUvChannel(int index) const;
    std::vector<eng::Vector2>* GetUvChannel(int index);

    /// Appends every vertex and triangle to an interface graphic's mesh, in the colour given where the mesh
    /// has no colours of its own; positions go in unchanged. The rectangle takes no part.
    void PopulateVertexHelper(eng::Mesh& vh, const eng::UiRect* rt) const
    {
        PopulateVertexHelper(vh, rt, eng::Color::White());
    }
    void PopulateVertexHelper(eng::Mesh& vh, const eng::UiRect* rt, eng::Color color) const;

    /// A new engine mesh of every channel present (an absent one leaves the engine mesh without it); then
    /// normals, tangents and bounds are recomputed, each only when asked.
    std::shared_ptr<eng::Mesh> ToMesh(bool recalculateNormals, bool recalculateTangents, bool recalculateBounds) const;

    /// The meshes one after the other, indices shifted onto the merged vertices; channels are those the
    /// first mesh has. None for an empty list.
    static std::optional<MutableMesh> Merge(const std::vector<MutableMesh>& meshes);

    /// A zero-filled array of count elements when predicate holds, else empty.
    template <class T> static void AllocIf(bool predicate, size_t count, std::vector<T>& res)
    {
        res = predicate ? std::vector<T>(count) : std::vector<T> {};
    }
    /// Copies source into dst from element offset when predicate holds; what would run past dst's end is
    /// left out.
    template <class T>
    static void CopyIf(bool predicate, const std::vector<T>& source, std::vector<T>& dst, size_t offset)
    {
        if (!predicate || offset >= dst.size()) return;
        const size_t count = std::min(source.size(), dst.size() - offset);
        std::copy_n(source.begin(), count, dst.begin() + static_cast<ptrdiff_t>(offset));
    }

    std::optional<std::string> name;
    std::vector<eng::Vector3> vertices;
    std::vector<eng::Vector3> normals;
    std::vector<eng::Vector4> tangents;
    std::vector<eng::Color> colors;
    std::vector<eng::Color32> colors32;
    std::vector<int32_t> triangles;
    std::vector<eng::Vector2> uv1;
    std::vector<eng::Vector2> uv2;
    std::vector<eng::Vector2> uv3;
    std::vector<eng::Vector2> uv4;
    std::vector<eng::Vector2> uv5;
    std::vector<eng::Vector2> uv6;
    std::vector<eng::Vector2> uv7;
    std::vector<eng::Vector2> uv8;
};

/// The float tracker whose items are their own scores.
class ExtremaExtensions {
public:
    static bool Consider(Extrema<float>& extrema, float value) { return extrema.Consider(value, value); }
};

} // namespace korvun::engine
