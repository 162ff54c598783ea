#include "eng/backends/sdlgl/GlStillPictures.h"

#include "eng/backends/sdlgl/GlStillFrames.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace eng {

namespace {

constexpr const char* kStillVertex = R"(#version 330 core
layout(location = 0) in vec2 a_corner;
uniform mat4 eng_ViewProjection;
uniform vec4 u_area;
uniform float u_z;
out vec2 v_uv;
void main()
{
    v_uv = a_corner;
    gl_Position = eng_ViewProjection * vec4(u_area.xy + a_corner * u_area.zw, u_z, 1.0);
}
)";

constexpr const char* kStillFragment = R"(#version 330 core
uniform sampler2D u_picture;
in vec2 v_uv;
out vec4 o_colour;
void main()
{
    o_colour = texture(u_picture, v_uv);
}
)";

/// How far beyond the view, in views, a picture reaches, so that a panning view keeps it for a while.
constexpr float kReachBeyondView = 0.25f;
/// Relative slack in comparing densities, against float rounding.
constexpr float kDensitySlack = 1e-4f;

bool SameMatrix(const Matrix4x4& a, const Matrix4x4& b)
{
    return std::memcmp(a.m, b.m, sizeof(a.m)) == 0;
}

Rect Intersection(Rect a, Rect b)
{
    const float x0 = std::max(a.xMin(), b.xMin());
    const float y0 = std::max(a.yMin(), b.yMin());
    const float x1 = std::min(a.xMax(), b.xMax());
    const float y1 = std::min(a.yMax(), b.yMax());
    return { x0, y0, std::max(x1 - x0, 0.0f), std::max(y1 - y0, 0.0f) };
}

bool Encloses(Rect outer, Rect inner, float slack)
{
    return inner.xMin() >= outer.xMin() - slack && inner.yMin() >= outer.yMin() - slack
        && inner.xMax() <= outer.xMax() + slack && inner.yMax() <= outer.yMax() + slack;
}

/// What the view shows in map space, and where its pixels' edges lie: the left and bottom edges of the viewport.
Rect ViewedArea(const Matrix4x4& vp)
{
    const float x0 = (-1.0f - vp.Get(0, 3)) / vp.Get(0, 0);
    const float x1 = (1.0f - vp.Get(0, 3)) / vp.Get(0, 0);
    const float y0 = (-1.0f - vp.Get(1, 3)) / vp.Get(1, 1);
    const float y1 = (1.0f - vp.Get(1, 3)) / vp.Get(1, 1);
    return { std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0) };
}

/// How far `at` lies off the grid of step 1/density through `origin`, in steps (0 on it, at most 0.5).
float OffGrid(float at, float origin, float density)
{
    const float steps = (at - origin) * density;
    return std::abs(steps - std::round(steps));
}

} // namespace

bool GlStillPictures::Settled(ObjectId renderer, int submesh, uint64_t values)
{
    Seen& seen = m_seen[{ renderer.index, renderer.generation, submesh }];
    const bool settled = seen.frame != 0 && seen.values == values;
    seen.values = values;
    seen.frame = m_frame;
    return settled;
}

void GlStillPictures::BeginFrame()
{
    ++m_frame;
    if (m_frame % kStillFramesKeptUnseen != 0) return;
    std::erase_if(m_seen, [&](const auto& entry) { return m_frame - entry.second.frame > kStillFramesKeptUnseen; });
    std::erase_if(m_pictures, [&](const auto& entry) { return m_frame - entry.second.frame > kStillFramesKeptUnseen; });
}

GlStillPictures::Picture GlStillPictures::Prepare(
    ObjectId camera, int run, uint64_t signature, Rect area, float z, const StillView& view)
{
    Picture picture;
    const Matrix4x4& vp = view.view_projection;
    const auto per_pixel = static_cast<float>(std::max(view.texels_per_pixel, 1));
    const float density = vp.Get(0, 0) * 0.5f * static_cast<float>(view.width) * per_pixel;
    const float density_y = vp.Get(1, 1) * 0.5f * static_cast<float>(view.height) * per_pixel;
    // A picture keeps square texels upright: a view that stretches or mirrors the map draws it live.
    if (!(density > 0.0f) || std::abs(density_y - density) > density * 1e-3f) return picture;
    const Rect viewed = ViewedArea(vp);
    const Rect visible = Intersection(area, viewed);
    Kept& kept = m_pictures[{ camera.index, camera.generation, run }];
    const bool at_rest = kept.frame + 1 == m_frame && SameMatrix(kept.seen, vp);
    kept.seen = vp;
    kept.frame = m_frame;
    if (visible.width <= 0.0f || visible.height <= 0.0f) {
        picture.shown = true; // nothing of the run is in view
        kept.drawn = kept.drawn && kept.signature == signature;
        return picture;
    }

    const float texel = kept.density > 0.0f ? 1.0f / kept.density : 0.0f;
    const bool fits = kept.drawn && kept.signature == signature && kept.z == z
        && Encloses(kept.area, visible, texel * 0.01f) && kept.density >= density * (1.0f - kDensitySlack)
        && kept.density <= 2.0f * density * (1.0f + kDensitySlack);
    // The screen's pixel edges: the picture's texels fall on them when it is drawn at the screen's density.
    const float edge_x = viewed.xMin();
    const float edge_y = viewed.yMin();
    const bool exact = fits && std::abs(kept.density - density) <= density * kDensitySlack
        && OffGrid(kept.area.xMin(), edge_x, density) < 1e-3f && OffGrid(kept.area.yMin(), edge_y, density) < 1e-3f;
    if (at_rest) kept.rest_density = density;
    if (fits && (exact || !at_rest)) {
        picture.shown = true;
        return picture;
    }

    // Drawn at the screen's density where the view rests; while it moves, at the resting density times a power
    // of two at or above the screen's, so that a zoom in or out redraws it once and not at every frame.
    float drawn_density = density;
    if (!at_rest && kept.rest_density > 0.0f) {
        const float steps = std::ceil(std::log2(density / kept.rest_density) - kDensitySlack);
        drawn_density = kept.rest_density * std::exp2(steps);
    }
    const auto on_grid = [&](Rect wanted) {
        const float x0 = edge_x + std::floor((wanted.xMin() - edge_x) * drawn_density) / drawn_density;
        const float y0 = edge_y + std::floor((wanted.yMin() - edge_y) * drawn_density) / drawn_density;
        const float x1 = edge_x + std::ceil((wanted.xMax() - edge_x) * drawn_density) / drawn_density;
        const float y1 = edge_y + std::ceil((wanted.yMax() - edge_y) * drawn_density) / drawn_density;
        return Rect { x0, y0, x1 - x0, y1 - y0 };
    };
    const Rect reach { viewed.x - viewed.width * kReachBeyondView, viewed.y - viewed.height * kReachBeyondView,
        viewed.width * (1.0f + 2.0f * kReachBeyondView), viewed.height * (1.0f + 2.0f * kReachBeyondView) };
    Rect drawn_area = on_grid(Intersection(area, reach));
    const auto texels = [&](float extent) { return static_cast<int>(std::lround(extent * drawn_density)); };
    if (texels(drawn_area.width) > kLargestSide || texels(drawn_area.height) > kLargestSide)
        drawn_area = on_grid(visible);
    const int width = std::max(texels(drawn_area.width), 1);
    const int height = std::max(texels(drawn_area.height), 1);
    if (width > kLargestSide || height > kLargestSide) {
        kept.drawn = false;
        return picture;
    }
    if (!kept.framebuffer.IsValid() || kept.framebuffer.Width() != width || kept.framebuffer.Height() != height)
        kept.framebuffer = GlFramebuffer::Create(width, height, false);
    if (!kept.framebuffer.IsValid()) {
        kept.drawn = false;
        return picture;
    }
    kept.area = drawn_area;
    kept.density = drawn_density;
    kept.signature = signature;
    kept.z = z;
    kept.drawn = true;

    // Map space onto the picture; depth as the camera has it, so the items clip alike.
    Matrix4x4 drawing = vp;
    drawing.Set(0, 0, 2.0f / drawn_area.width);
    drawing.Set(0, 1, 0.0f);
    drawing.Set(0, 2, 0.0f);
    drawing.Set(0, 3, -1.0f - 2.0f * drawn_area.x / drawn_area.width);
    drawing.Set(1, 0, 0.0f);
    drawing.Set(1, 1, 2.0f / drawn_area.height);
    drawing.Set(1, 2, 0.0f);
    drawing.Set(1, 3, -1.0f - 2.0f * drawn_area.y / drawn_area.height);
    picture.target = &kept.framebuffer;
    picture.drawing = drawing;
    picture.shown = true;
    return picture;
}

void GlStillPictures::Show(ObjectId camera, int run, const StillView& view)
{
    auto found = m_pictures.find({ camera.index, camera.generation, run });
    if (found == m_pictures.end() || !found->second.drawn || !BuildProgram()) return;
    const Kept& kept = found->second;
    m_program.Use();
    glUniformMatrix4fv(m_view_projection_location, 1, GL_FALSE, &view.view_projection.m[0][0]);
    glUniform4f(m_area_location, kept.area.x, kept.area.y, kept.area.width, kept.area.height);
    glUniform1f(m_z_location, kept.z);
    glUniform1i(m_picture_location, 0);
    kept.framebuffer.ColourTexture().Bind(0);
    // The picture holds its items' colours already weighed by their coverage.
    glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    m_quad.Bind();
    glDrawArrays(GL_TRIANGLES, 0, 6);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

bool GlStillPictures::BuildProgram()
{
    if (m_program.IsValid()) return m_quad.IsValid();
    m_program = GlProgram::Build("still picture", kStillVertex, kStillFragment);
    if (!m_program.IsValid()) return false;
    m_view_projection_location = glGetUniformLocation(m_program.Id(), "eng_ViewProjection");
    m_area_location = glGetUniformLocation(m_program.Id(), "u_area");
    m_z_location = glGetUniformLocation(m_program.Id(), "u_z");
    m_picture_location = glGetUniformLocation(m_program.Id(), "u_picture");
    m_quad = GlVertexArray::Create();
    m_corners = GlBuffer::Create();
    if (!m_quad.IsValid() || !m_corners.IsValid()) return false;
    constexpr std::array<float, 12> kCorners { 0, 0, 1, 0, 1, 1, 0, 0, 1, 1, 0, 1 };
    m_corners.UploadStaticVertices(std::as_bytes(std::span<const float>(kCorners)));
    m_quad.SetFloatAttribute(0, 2, m_corners, 2 * sizeof(float), 0);
    glBindVertexArray(0);
    return true;
}

} // namespace eng
