/*
 * Collects the interface's opaque triangles and writes them into the depth buffer at the near
 * plane, so that depth-tested drawing behind them is rejected before it is shaded. A round starts
 * with Clear, gathers triangles through Add and ends in WriteDepth, which has to run after the
 * depth is cleared and before the passes draw. Whatever cannot be shown to be opaque is left out:
 * that only saves less, while a wrong inclusion would leave a hole in the scene.
 */
#include "eng/backends/sdlgl/GlOverlayOccluders.h"

#include "eng/core/Math.h"
#include "eng/render/Mesh.h"
#include "eng/render/Texture.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <span>

namespace eng {

namespace {

constexpr const char* kOccluderVertex = R"(#version 330 core
layout(location = 0) in vec2 a_position;
uniform mat4 eng_ViewProjection;
void main()
{
    vec4 clip = eng_ViewProjection * vec4(a_position, 0.0, 1.0);
    gl_Position = vec4(clip.xy, -clip.w, clip.w); // the near plane: nearer than anything a camera draws
}
)";

constexpr const char* kOccluderFragment = R"(#version 330 core
out vec4 o_colour;
void main()
{
    o_colour = vec4(0.0);
}
)";

/// More regions than an interface shows at once: a picture whose regions keep changing starts over.
constexpr size_t kMostRegionsKept = 4096;

} // namespace

void GlOverlayOccluders::Clear()
{
    m_positions.clear();
    m_uploaded = false;
    // Findings about living pictures outlast the round; only those whose texture is gone are
    // dropped.
    std::erase_if(m_pictures, [](const auto& entry) { return entry.second.source.expired(); });
}

// Call this between Clear and the round's first WriteDepth, as only Clear marks the positions for
// a new upload. Of each placed vertex x and y are kept; the shader supplies the depth.
void GlOverlayOccluders::Add(
    const Mesh& mesh, int submesh, const Matrix4x4& world, const std::shared_ptr<const Texture>& picture)
{
    if (submesh < 0 || submesh >= mesh.SubMeshCount()) return;
    const std::vector<int32_t>& triangles = mesh.Triangles(submesh);
    const std::vector<Vector3>& vertices = mesh.Vertices();
    const std::vector<Vector2>& uvs = mesh.UVs(0);
    const std::vector<Color>& colours = mesh.Colors();
    // Trailing indices that do not make a whole triangle are ignored: 7 indices give two
    // triangles.
    for (size_t first = 0; first + 2 < triangles.size(); first += 3) {
        const std::span<const int32_t> corners(triangles.data() + first, 3);
        const bool inside = std::ranges::all_of(
            corners, [&](int32_t index) { return index >= 0 && static_cast<size_t>(index) < vertices.size(); });
        // A bad index ends the whole submesh, though triangles already added stay; the checks
        // below skip just one triangle.
        if (!inside) return;
        const bool opaque_colours = std::ranges::all_of(corners, [&](int32_t index) {
            // A vertex without a colour counts as opaque.
            return static_cast<size_t>(index) >= colours.size() || colours[static_cast<size_t>(index)].a >= 1.0f;
        });
        if (!opaque_colours) continue;
        if (picture) {
            if (uvs.size() < vertices.size()) continue;
            // The triangle's bounding box in the picture is tested, which may take in texels
            // outside the triangle, so it can only err towards leaving it out.
            float u_min = 1e30f, v_min = 1e30f, u_max = -1e30f, v_max = -1e30f;
            for (int32_t index : corners) {
                const Vector2 uv = uvs[static_cast<size_t>(index)];
                u_min = std::min(u_min, uv.x);
                v_min = std::min(v_min, uv.y);
                u_max = std::max(u_max, uv.x);
                v_max = std::max(v_max, uv.y);
            }
            if (!OpaqueRegion(picture, u_min, v_min, u_max, v_max)) continue;
        }
        for (int32_t index : corners) {
            const Vector3 placed = world.MultiplyPoint3x4(vertices[static_cast<size_t>(index)]);
            m_positions.push_back(placed.x);
            m_positions.push_back(placed.y);
        }
    }
}

bool GlOverlayOccluders::OpaqueRegion(
    const std::shared_ptr<const Texture>& picture, float u_min, float v_min, float u_max, float v_max)
{
    const Texture& texture = *picture;
    const bool readable = !texture.IsRenderTarget() && !texture.HasMipmaps()
        && (texture.Format() == TextureFormat::RGB24 || texture.Format() == TextureFormat::RGBA32);
    // A repeating picture read beyond its edge would need its other side too; a region beyond it is left out.
    const bool within = u_min >= 0.0f && v_min >= 0.0f && u_max <= 1.0f && v_max <= 1.0f;
    if (!readable || !within || texture.Width() <= 0 || texture.Height() <= 0) return false;
    // This format has no alpha, so there are no pixels to look at.
    if (texture.Format() == TextureFormat::RGB24) return true;
    const int width = texture.Width();
    const int height = texture.Height();
    const std::vector<uint8_t>& pixels = texture.PixelData();
    if (pixels.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4) return false;
    // A bilinear read at a coordinate takes the texels half a texel either side of it; point reads take fewer.
    const auto column = [&](float u, float towards) {
        return std::clamp(static_cast<int>(std::floor(u * static_cast<float>(width) - 0.5f + towards)), 0, width - 1);
    };
    const auto row = [&](float v, float towards) {
        return std::clamp(static_cast<int>(std::floor(v * static_cast<float>(height) - 0.5f + towards)), 0, height - 1);
    };
    // At a width of 8, u from 0.25 to 0.5 gives floor(1.5) = 1 to floor(4.5) = 4. At the picture's
    // edges, -1 and 8 are clamped to 0 and 7.
    const int x0 = column(u_min, 0.0f), x1 = column(u_max, 1.0f);
    const int y0 = row(v_min, 0.0f), y1 = row(v_max, 1.0f);

    KnownRegions& known = m_pictures[picture.get()];
    // The map is keyed by address, which a new texture may reuse, so the weak pointer has to lead
    // to this very picture. A new entry's weak pointer is empty and fails that test too, which
    // fills the entry in.
    if (known.source.lock() != picture || known.version != texture.Version()
        || known.opaque.size() >= kMostRegionsKept) {
        known.source = picture;
        known.version = texture.Version();
        known.opaque.clear();
    }
    // Keyed by texels rather than coordinates, so slightly different coordinates over the same
    // texels share one answer.
    const auto key = std::tuple { x0, x1, y0, y1 };
    if (auto found = known.opaque.find(key); found != known.opaque.end()) return found->second;
    bool opaque = true;
    for (int y = y0; y <= y1 && opaque; ++y)
        for (int x = x0; x <= x1 && opaque; ++x)
            opaque
                = pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4 + 3] == 255;
    known.opaque.emplace(key, opaque);
    return opaque;
}

void GlOverlayOccluders::WriteDepth(const Matrix4x4& projection, int width, int height)
{
    if (m_positions.empty()) return;
    // Built on first use, when a context is current. A failed build is tried again at the next
    // call.
    if (!m_program.IsValid()) {
        m_program = GlProgram::Build("interface depth", kOccluderVertex, kOccluderFragment);
        if (!m_program.IsValid()) return;
        m_projection_location = glGetUniformLocation(m_program.Id(), "eng_ViewProjection");
        m_array = GlVertexArray::Create();
        m_buffer = GlBuffer::Create();
    }
    if (!m_array.IsValid() || !m_buffer.IsValid()) return;
    // Several calls in one round, with different projections or sizes, share a single upload.
    if (!m_uploaded) {
        m_buffer.UploadStaticVertices(std::as_bytes(std::span<const float>(m_positions)));
        m_array.SetFloatAttribute(0, 2, m_buffer, 2 * sizeof(float), 0);
        m_uploaded = true;
    }
    glViewport(0, 0, width, height);
    glEnable(GL_DEPTH_TEST);
    // GL writes depth only while the depth test is enabled, so the test is on but lets everything
    // pass.
    glDepthFunc(GL_ALWAYS);
    glDepthMask(GL_TRUE);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    // The overlay covers a pixel by its centre, drawn at one sample after the passes are resolved: an occluder
    // covering only some of a pixel's samples would leave the clear colour in the rest.
    glDisable(GL_MULTISAMPLE);
    m_program.Use();
    glUniformMatrix4fv(m_projection_location, 1, GL_FALSE, &projection.m[0][0]);
    m_array.Bind();
    // Two floats make a vertex: 12 floats draw 6 vertices, or two triangles.
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(m_positions.size() / 2));
    // Only multisampling and colour writes are switched back on. The depth test stays enabled with
    // GL_ALWAYS, and the viewport, program and vertex array stay as set here, so later drawing has
    // to set its own.
    glEnable(GL_MULTISAMPLE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

} // namespace eng
