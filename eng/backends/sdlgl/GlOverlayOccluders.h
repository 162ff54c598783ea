#pragma once

#include "eng/backends/sdlgl/GlBuffer.h"
#include "eng/backends/sdlgl/GlProgram.h"
#include "eng/backends/sdlgl/GlVertexArray.h"

#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

namespace eng {

class Mesh;
class Texture;
struct Matrix4x4;

/// The triangles of the interface overlay that hide wholly what lies under them: opaque in every vertex colour and
/// in every texel their picture's filter reads. A camera pass on the screen writes them into its depth at the near
/// plane before its own items, so the rasteriser rejects the map's pixels under the panels before shading them;
/// the overlay paints over those pixels all the same. Needs the GL context current for its whole life.
class GlOverlayOccluders {
public:
    /// Starts a frame's set: none. What is remembered of pictures since let go is forgotten.
    void Clear();
    /// Takes the opaque triangles of a submesh, placed by `world` into the overlay's pixels. `picture` is what the
    /// item's program multiplies in (null: nothing, or white); an item with any other see-through part (its tint,
    /// its program) is for the caller to leave out.
    void Add(const Mesh& mesh, int submesh, const Matrix4x4& world, const std::shared_ptr<const Texture>& picture);
    bool IsEmpty() const { return m_positions.empty(); }
    size_t TriangleCount() const { return m_positions.size() / 6; }
    /// Writes the set's depth at the near plane through `projection` (overlay pixels to clip space) into the bound
    /// framebuffer, over the whole of its `width` x `height`; colour is left as it was. Leaves depth writes on, the
    /// depth test on and passing everything, and the viewport over the whole framebuffer.
    void WriteDepth(const Matrix4x4& projection, int width, int height);

private:
    /// Whether every texel a bilinear read inside that range of texture coordinates takes is opaque; remembered.
    bool OpaqueRegion(
        const std::shared_ptr<const Texture>& picture, float u_min, float v_min, float u_max, float v_max);

    std::vector<float> m_positions; ///< x, y per corner, three corners a triangle, in overlay pixels.
    bool m_uploaded = false;
    GlProgram m_program;
    int m_projection_location = -1;
    GlVertexArray m_array;
    GlBuffer m_buffer;
    /// A picture's regions by their texels (first and last column, first and last row), for one version of it.
    struct KnownRegions {
        std::weak_ptr<const Texture> source;
        uint64_t version = 0;
        std::map<std::tuple<int, int, int, int>, bool> opaque;
    };
    std::map<const Texture*, KnownRegions> m_pictures;
};

} // namespace eng
