/*
 * Draws one frame's draw list with GL: DrawPasses runs the camera passes, then DrawOverlay lays
 * the interface over them. Items of both go through DrawItemWith, which brings mesh and textures
 * up to date, picks a program variant, sets its uniforms and puts the GL state back for the next
 * item. DrawPasses may replace a plain full-screen overlay item by a tone held in m_cover, which
 * DrawOverlay reads and then drops, so the overlay must follow its passes with the same list.
 * Uploaded objects are cached by address with a weak pointer and a version, and those whose source
 * is gone are freed after the overlay.
 */
#include "eng/backends/sdlgl/GlRenderer.h"

#include "eng/core/Console.h"
#include "eng/render/Bounds.h"
#include "eng/render/Camera.h"
#include "eng/render/DrawList.h"
#include "eng/render/Material.h"
#include "eng/render/Mesh.h"
#include "eng/render/RenderTexture.h"
#include "eng/render/Shader.h"
#include "eng/render/ShaderProperties.h"
#include "eng/render/Texture.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstring>
#include <functional>
#include <optional>
#include <span>
#include <string>

namespace eng {

namespace {

// Position, two sets of texture coordinates and a colour: 11 floats, 44 bytes a vertex. The order
// in which Upload writes them and the offsets it gives the attributes must change together with
// this sum.
constexpr size_t kFloatsPerVertex = 3 + 2 + 2 + 4;
/// The multiply-and-xor hash that sums up what a still item's picture reads, and a run of them: its seed and prime.
constexpr uint64_t kStillHashSeed = 1469598103934665603ull;
constexpr uint64_t kStillHashPrime = 1099511628211ull;
const int kMainTex = Shader::PropertyToID("_MainTex");
const int kColor = Shader::PropertyToID("_Color");

template <class T> std::span<const std::byte> Bytes(const std::vector<T>& values)
{
    return std::as_bytes(std::span<const T>(values));
}

/// Pixels to clip space over the whole drawable: what the interface overlay draws in.
Matrix4x4 PixelProjection(int width, int height)
{
    // At a width of 800 the scale is 2 / 800, so pixel 0 lands at -1, pixel 400 at 0 and pixel 800
    // at 1. The lower bound of 1 keeps a drawable of no size from dividing by zero.
    Matrix4x4 p;
    p.Set(0, 0, 2.0f / static_cast<float>(std::max(width, 1)));
    p.Set(1, 1, 2.0f / static_cast<float>(std::max(height, 1)));
    p.Set(2, 2, 0.0f);
    p.Set(0, 3, -1.0f);
    p.Set(1, 3, -1.0f);
    return p;
}

/// The interface overlay's projection: the draw list's screen pixels, fitted to the drawable as it is now.
Matrix4x4 OverlayProjection(int list_width, int list_height, int drawable_width, int drawable_height)
{
    // For a list laid out 800 wide and a drawable 1600 wide, x = 400 is scaled to 800 and then
    // projected to 0, the middle again: a resize stretches the interface instead of cutting it.
    Matrix4x4 scale;
    scale.Set(0, 0, static_cast<float>(drawable_width) / static_cast<float>(std::max(list_width, 1)));
    scale.Set(1, 1, static_cast<float>(drawable_height) / static_cast<float>(std::max(list_height, 1)));
    return PixelProjection(drawable_width, drawable_height) * scale;
}

/// Whether a camera pass writes the interface's occluders into its depth: one on the screen that tests depth, or
/// a sorted one that cleared its depth, whose items then test against the occluders alone.
bool TakesOccluders(const CameraPass& pass)
{
    // A sorted pass that clears nothing is left out, since its depth buffer may still hold what an
    // earlier pass wrote, and its items would be tested against that too.
    return !pass.target
        && (pass.sort_mode == CameraSortMode::DepthTested || pass.clear_flags != CameraClearFlags::Nothing);
}

/// An item's value of a property, nearest first: the renderer's block, a sprite's own texture (for "_MainTex",
/// answered through `sprite_texture`), the material, the globals.
const ShaderValue* NearestValue(
    const DrawItem& item, int id, const ShaderProperties& globals, std::shared_ptr<Texture>& sprite_texture)
{
    // The order of these lookups is the precedence. When the item's own texture answers, the
    // result is null and the texture comes back through the parameter, so a caller must look at
    // `sprite_texture` before it takes null for "not set".
    const ShaderValue* value = item.block.Values().Find(id);
    if (value) return value;
    if (id == kMainTex && item.main_texture) {
        sprite_texture = item.main_texture;
        return nullptr;
    }
    if (item.material) value = item.material->Values().Find(id);
    return value ? value : globals.Find(id);
}

/// The picture an item's "_MainTex" reads; null: none (the white stand-in).
std::shared_ptr<Texture> MainTextureOf(const DrawItem& item, const ShaderProperties& globals)
{
    std::shared_ptr<Texture> sprite_texture;
    const ShaderValue* value = NearestValue(item, kMainTex, globals, sprite_texture);
    if (sprite_texture) return sprite_texture;
    // A value found nearer ends the search even when it holds a null texture or another type: the
    // item then has no picture, and the globals are not asked again.
    const auto* texture = value ? std::get_if<std::shared_ptr<Texture>>(value) : nullptr;
    return texture != nullptr ? *texture : nullptr;
}

/// The alpha of an item's "_Color" as its shader receives it.
float ColourAlphaOf(const DrawItem& item, const Shader& shader, const ShaderProperties& globals)
{
    std::shared_ptr<Texture> unused;
    const ShaderValue* value = NearestValue(item, kColor, globals, unused);
    if (const Vector4* colour = value ? std::get_if<Vector4>(value) : nullptr) return colour->w;
    // A missing value, or one that is not a vector, falls back to the shader's default and then to
    // 0, in the same order as DrawItemWith fills the uniform. If the two differed, an item could
    // be judged opaque and drawn see-through.
    const Vector4* fallback = shader.FindDefault(kColor);
    return fallback ? fallback->w : 0.0f;
}

// An empty list counts as opaque, which fits Upload: it gives white to the vertices that have no
// colour.
bool AllOpaque(const std::vector<Color>& colours)
{
    return std::ranges::all_of(colours, [](const Color& colour) { return colour.a >= 1.0f; });
}

/// Whether every pixel of a picture is opaque.
bool IsOpaquePicture(const Texture& texture)
{
    // RGB24 stores no alpha, and formats other than these two count as see-through without a look
    // at their pixels; that costs only a shortcut, not a wrong picture.
    if (texture.Format() == TextureFormat::RGB24) return true;
    if (texture.Format() != TextureFormat::RGBA32) return false;
    const std::vector<uint8_t>& pixels = texture.PixelData();
    // Four bytes make a pixel with alpha last, so the bytes read are 3, 7, 11 and so on; a single
    // one below 255 settles it.
    for (size_t alpha = 3; alpha < pixels.size(); alpha += 4)
        if (pixels[alpha] != 255) return false;
    return true;
}

/// The last overlay item that lays one plain colour over the whole screen (a message's dimming), which the frame can
/// lay as a tone on everything drawn before it instead.
std::optional<size_t> PlainCoverOf(const DrawList& list, const ShaderProperties& globals)
{
    // Counts down from the end, testing before it decrements, so index 0 is still visited and an
    // empty overlay ends at once. The last cover is wanted because the items before it are toned
    // and those after it are drawn over it as they are.
    for (size_t index = list.overlay.size(); index-- > 0;) {
        const DrawItem& item = list.overlay[index];
        if (!item.mesh || item.clip_rect || item.stencil_ref > 0 || item.mesh->SubMeshCount() != 1) continue;
        const Shader& shader = item.material ? item.material->GetShader() : Shader::Default();
        // Only a built-in program is known to give vertex colour x "_Color", and only without a picture (the
        // white stand-in) and without desaturation is that one colour everywhere.
        if (!shader.IsBuiltIn() || (shader.SamplesMainTexture() && MainTextureOf(item, globals) != nullptr)) continue;
        if (item.material && !item.material->ShaderKeywords().empty()) continue;
        const std::vector<Color>& colours = item.mesh->Colors();
        // For a mesh without colours the test is never run, so front() is not called on an empty
        // list; such a mesh is white throughout.
        if (std::ranges::any_of(colours, [&](const Color& colour) { return !(colour == colours.front()); })) continue;
        // One quad over the whole screen: its four corners are those of the rectangle it covers, and its two
        // triangles fill that rectangle.
        const std::vector<Vector3>& corners = item.mesh->Vertices();
        const std::vector<int32_t>& triangles = item.mesh->Triangles(0);
        if (corners.size() != 4 || triangles.size() != 6) continue;
        std::array<Vector2, 4> placed {};
        for (size_t i = 0; i < 4; ++i) {
            const Vector3 at = item.world.MultiplyPoint3x4(corners[i]);
            placed[i] = { at.x, at.y };
        }
        const float left = std::ranges::min(placed, {}, &Vector2::x).x;
        const float right = std::ranges::max(placed, {}, &Vector2::x).x;
        const float bottom = std::ranges::min(placed, {}, &Vector2::y).y;
        const float top = std::ranges::max(placed, {}, &Vector2::y).y;
        // Compared exactly: corners of an upright rectangle share their coordinates, while a
        // turned or skewed quad has a corner that lies on neither side and is refused.
        const bool cornered = std::ranges::all_of(
            placed, [&](const Vector2& p) { return (p.x == left || p.x == right) && (p.y == bottom || p.y == top); });
        float area = 0.0f;
        for (size_t t = 0; t < 6; t += 3) {
            // The clamp keeps an index outside the four corners from reading past the array.
            const auto corner
                = [&](size_t k) { return placed[static_cast<size_t>(std::clamp(triangles[t + k], 0, 3))]; };
            const Vector2 a = corner(0), b = corner(1), c = corner(2);
            // Half the cross product is a triangle's area. On a quad of 800 by 600 each half gives
            // 240000, together the whole 480000; if one triangle has collapsed to a line, half is
            // missing and the quad is refused. The tolerance of one part in ten thousand is for
            // rounding.
            area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
        }
        const float whole = (right - left) * (top - bottom);
        if (!cornered || std::abs(area - whole) > whole * 1e-4f) continue;
        // The rectangle may reach beyond the screen, but a gap at any edge would leave pixels that
        // the cover does not dim, and a tone would dim them.
        if (left <= 0.0f && bottom <= 0.0f && right >= static_cast<float>(list.screen_width)
            && top >= static_cast<float>(list.screen_height))
            return index;
    }
    return std::nullopt;
}

} // namespace

GlRenderer::GlRenderer()
    : m_white(GlTexture::Create())
{
    // One white texel stands in wherever a sampler has no picture: multiplying by it changes
    // nothing, and a sampler never keeps the texture of the item before.
    Texture white(1, 1);
    white.SetPixel32(0, 0, { 255, 255, 255, 255 });
    m_white.Upload(white);
}

GlRenderer::~GlRenderer()
{
    static_cast<void>(TakeCensus()); // frees a census's queries
}

void GlRenderer::Draw(const DrawList& list, const ShaderProperties& globals, int drawable_width, int drawable_height)
{
    DrawPasses(list, globals, drawable_width, drawable_height);
    DrawOverlay(list, globals, drawable_width, drawable_height);
}

void GlRenderer::DrawPasses(
    const DrawList& list, const ShaderProperties& globals, int drawable_width, int drawable_height)
{
    glDisable(GL_CULL_FACE); // mirrored sprites and both faces of flat meshes are drawn
    glEnable(GL_BLEND);
    // Alpha has factors of its own so that it adds up as coverage: 0.5 over 0.5 gives 0.5 + 0.5 *
    // 0.5 = 0.75. With the colour's factors it would be 0.25 + 0.25 = 0.5, and a picture kept in a
    // texture would come out too thin.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Kept for WriteOccluderDepth, which runs inside a pass and needs the overlay's own pixel size
    // rather than the pass's.
    m_list_width = list.screen_width;
    m_list_height = list.screen_height;
    m_occluders.Clear();
    if (std::ranges::any_of(list.passes, [](const CameraPass& pass) { return TakesOccluders(pass); }))
        for (const DrawItem& item : list.overlay)
            AddOccluder(item, globals);
    m_still.BeginFrame();
    m_batches.BeginFrame();
    // A plain colour over the whole screen (a message's dimming) is a blend at every pixel; each item under it,
    // and the clear colour, takes it as a tone in its own program instead. A pass keeping still pictures would lay
    // them untoned, so it keeps the cover as drawn.
    m_cover.reset();
    if (std::ranges::none_of(list.passes, [](const CameraPass& pass) { return KeepsStillPictures(pass); }))
        if (std::optional<size_t> cover = PlainCoverOf(list, globals)) {
            const DrawItem& item = list.overlay[*cover];
            const Color colour = item.mesh->Colors().empty() ? Color::White() : item.mesh->Colors().front();
            std::shared_ptr<Texture> unused;
            const ShaderValue* tint = NearestValue(item, kColor, globals, unused);
            const Vector4* tinted = tint ? std::get_if<Vector4>(tint) : nullptr;
            const Vector4 by = tinted ? *tinted : Vector4 { 1.0f, 1.0f, 1.0f, 1.0f };
            const float alpha = std::clamp(colour.a * by.w, 0.0f, 1.0f);
            // The tone is (1 - alpha, colour * alpha), applied as c * x + yzw. Black at alpha 0.6
            // gives (0.4, 0, 0, 0), so 0.5 becomes 0.2, just as blending the cover on top would.
            // Toning each layer first is the same as toning the blended result, because the two
            // blend weights add up to 1 and the added part passes through unchanged.
            m_cover = PlainCover { *cover,
                { 1.0f - alpha, colour.r * by.x * alpha, colour.g * by.y * alpha, colour.b * by.z * alpha } };
            m_toned = true;
            // What no pass clears shows the window's clear colour, which the cover lies over too.
            const bool cleared = std::ranges::any_of(list.passes, [&](const CameraPass& pass) {
                // Only a solid clear on the screen whose rectangle covers the pass's whole size
                // counts. A pass into a texture, or one over a part of the screen, leaves window
                // colour showing, which needs the tone too.
                return !pass.target && pass.clear_flags == CameraClearFlags::SolidColor && pass.pixel_rect.x <= 0.0f
                    && pass.pixel_rect.y <= 0.0f && pass.pixel_rect.width >= static_cast<float>(pass.target_width)
                    && pass.pixel_rect.height >= static_cast<float>(pass.target_height);
            });
            if (!cleared) {
                GLfloat clear[4] = {};
                glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
                const Vector4& tone = m_cover->tone;
                glBindFramebuffer(GL_FRAMEBUFFER, m_screen_framebuffer);
                glClearColor(
                    clear[0] * tone.x + tone.y, clear[1] * tone.x + tone.z, clear[2] * tone.x + tone.w, clear[3]);
                glClear(GL_COLOR_BUFFER_BIT);
            }
        }
    for (size_t index = 0; index < list.passes.size(); ++index) {
        // DrawCounted copies this index into each entry, so a draw can be traced to its pass.
        if (m_census) m_census->pass = static_cast<int>(index);
        DrawPass(list.passes[index], globals, drawable_width, drawable_height);
    }
    // The last draws are filled while the overlay is set up.
    HandOver();
    Finish();
}

void GlRenderer::DrawOverlay(
    const DrawList& list, const ShaderProperties& globals, int drawable_width, int drawable_height)
{
    if (!list.overlay.empty()) {
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glBindFramebuffer(GL_FRAMEBUFFER, m_overlay_framebuffer);
        glViewport(0, 0, drawable_width, drawable_height);
        glDisable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
        // Turns off three things in DrawItemWith that belong to camera passes: drawing opaque
        // items without blending, culling back faces and counting triangles towards a hand-over.
        m_in_camera_pass = false;
        // Items before the cover start out toned; the loop switches this off when it reaches the
        // cover.
        m_toned = m_cover.has_value();
        // Overlay items are in the draw list's screen pixels; the drawable may have been resized since.
        Vector2 pixel_scale { static_cast<float>(drawable_width) / static_cast<float>(std::max(list.screen_width, 1)),
            static_cast<float>(drawable_height) / static_cast<float>(std::max(list.screen_height, 1)) };
        Matrix4x4 projection
            = OverlayProjection(list.screen_width, list.screen_height, drawable_width, drawable_height);
        if (m_census) {
            // No camera pass has the index -1, so it marks the overlay's draws in the census.
            m_census->pass = -1;
            m_census->offscreen = false;
            m_census->depth_tested = false;
        }
        for (size_t index = 0; index < list.overlay.size(); ++index) {
            // The cover itself is not drawn: its colour is already in what lies below, and drawing
            // it as well would dim the screen twice.
            if (m_cover && index == m_cover->item) {
                m_toned = false; // laid on everything before it
                continue;
            }
            DrawItemWith(list.overlay[index], projection, globals, pixel_scale);
        }
        // Filled while the frame's sound and network calls run, before the swap waits for it.
        HandOver();
    }
    // Done for an empty overlay too, so that neither cover nor tone lives on into the next frame.
    m_cover.reset();
    m_toned = false;
    Finish();
    ForgetReleased();
}

void GlRenderer::CountTowardsHandOver(size_t triangles)
{
    // With a limit of 1000, draws of 400, 400 and 300 triangles reach 1100 and ask for a hand-over
    // at the third. If the last fence has not passed, the count is kept and each further draw asks
    // again. A limit of 0 turns this off.
    m_triangles_since_hand_over += triangles;
    if (m_hand_over_triangles == 0 || m_triangles_since_hand_over < m_hand_over_triangles) return;
    // While its threads still fill the last part, a new one would only queue behind it, and each part ends when
    // the slowest of them is done: on a busy machine, waiting for a thread that lost its core.
    if (m_handed_over.Passed()) HandOver();
}

void GlRenderer::HandOver()
{
    // The count starts again even when hand-overs are off; in that case no fence is placed, and
    // the calls at the end of the passes and of the overlay do nothing more.
    m_triangles_since_hand_over = 0;
    if (m_hand_over_triangles > 0) m_handed_over = GlFence::Place();
}

void GlRenderer::Finish()
{
    // Depth writes go back on because glClear obeys the depth mask: left off, a later clear of the
    // depth buffer would silently do nothing.
    glBindFramebuffer(GL_FRAMEBUFFER, m_screen_framebuffer);
    glDepthMask(GL_TRUE);
    glUseProgram(0);
    glBindVertexArray(0);
}

void GlRenderer::DrawPass(
    const CameraPass& pass, const ShaderProperties& globals, int drawable_width, int drawable_height)
{
    Rect rect = pass.pixel_rect;
    Vector2 pixel_scale { 1.0f, 1.0f };
    if (m_census) {
        m_census->offscreen = pass.target != nullptr;
        m_census->depth_tested = pass.sort_mode == CameraSortMode::DepthTested;
    }
    // A picture drawn into a texture is toned where the screen shows it.
    m_toned = m_cover.has_value() && !pass.target;
    if (pass.target) {
        Target* target = TargetFor(pass.target);
        // Without a framebuffer the whole pass is skipped, its clear included; drawing on would
        // put its items into whatever framebuffer is bound.
        if (!target) return;
        target->framebuffer.Bind();
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, m_screen_framebuffer);
        // The pass was laid out for the screen size of the draw list; fit it to the drawable as it is now.
        float sx = static_cast<float>(drawable_width) / static_cast<float>(std::max(pass.target_width, 1));
        float sy = static_cast<float>(drawable_height) / static_cast<float>(std::max(pass.target_height, 1));
        // A pass laid out for 1280 x 720 on a drawable of 1920 x 1080 has both factors at 1.5, so
        // a rectangle starting at x = 640 starts at 960. The factors are kept as `pixel_scale` for
        // the items' clip rectangles. Passes into a texture keep their own pixels.
        rect = { rect.x * sx, rect.y * sy, rect.width * sx, rect.height * sy };
        pixel_scale = { sx, sy };
    }
    GLint x = static_cast<GLint>(std::lround(rect.x));
    GLint y = static_cast<GLint>(std::lround(rect.y));
    GLsizei width = static_cast<GLsizei>(std::lround(rect.width));
    GLsizei height = static_cast<GLsizei>(std::lround(rect.height));
    // A rectangle that rounds to nothing has nothing to show, and a negative size would be a GL
    // error in glViewport and glScissor.
    if (width <= 0 || height <= 0) return;
    glViewport(x, y, width, height);

    if (pass.clear_flags != CameraClearFlags::Nothing) {
        // The viewport does not limit glClear, only the scissor does; without it a camera over
        // part of the screen would wipe the others.
        glEnable(GL_SCISSOR_TEST);
        glScissor(x, y, width, height);
        // The pass before may have left depth writes off, and the depth clear would then have no
        // effect.
        glDepthMask(GL_TRUE);
        GLbitfield bits = GL_DEPTH_BUFFER_BIT;
        if (pass.clear_flags == CameraClearFlags::SolidColor) {
            Color background = pass.background;
            if (m_toned) {
                // A clear runs no program, so the tone that items get in their shader is worked
                // into the colour here.
                const Vector4& tone = m_cover->tone;
                background = { background.r * tone.x + tone.y, background.g * tone.x + tone.z,
                    background.b * tone.x + tone.w, background.a };
            }
            glClearColor(background.r, background.g, background.b, background.a);
            bits |= GL_COLOR_BUFFER_BIT;
        }
        glClear(bits);
        glDisable(GL_SCISSOR_TEST);
    }
    bool depth_tested = pass.sort_mode == CameraSortMode::DepthTested;
    // The map under the interface's opaque panels fails the depth test before it is shaded.
    const bool occluded = TakesOccluders(pass) && !m_occluders.IsEmpty();
    if (occluded) {
        WriteOccluderDepth(drawable_width, drawable_height);
        // WriteDepth leaves the viewport over the whole framebuffer and the depth test passing
        // everything, so the pass's own viewport is set again here and its depth state just below,
        // in that order after the occluders.
        glViewport(x, y, width, height);
    }
    m_in_camera_pass = true;
    // Held as a function because it is needed twice: now, and each time a still picture has been
    // drawn and the pass goes on.
    const auto depth_state = [depth_tested, occluded] {
        if (depth_tested) {
            glEnable(GL_DEPTH_TEST);
            // Less-or-equal lets a later item at the same depth draw over an earlier one, so flat
            // items in one plane keep their draw order.
            glDepthFunc(GL_LEQUAL);
            glDepthMask(GL_TRUE);
        } else if (occluded) {
            // Sorted items test against the occluders alone: the pass cleared every other depth.
            glEnable(GL_DEPTH_TEST);
            glDepthFunc(GL_LEQUAL);
            // Sorted items must not write depth, or a nearer one drawn early would reject what the
            // sort order puts on top of it.
            glDepthMask(GL_FALSE);
        } else {
            glDisable(GL_DEPTH_TEST);
            glDepthMask(GL_FALSE);
        }
    };
    depth_state();
    Matrix4x4 view_projection = pass.projection * pass.view;
    if (KeepsStillPictures(pass)) {
        // Drawing into a still picture changes the framebuffer, the viewport and the depth state;
        // DrawKeepingStill calls this afterwards, or the rest of the pass would end up in the
        // picture.
        const auto resume = [&] {
            glBindFramebuffer(GL_FRAMEBUFFER, m_screen_framebuffer);
            glViewport(x, y, width, height);
            depth_state();
            if (m_census) m_census->offscreen = false;
        };
        GLint samples = 0;
        glGetIntegerv(GL_SAMPLES, &samples);
        DrawKeepingStill(pass, { view_projection, width, height, samples > 1 ? 2 : 1 }, globals, pixel_scale, resume);
        return;
    }
    DrawBatchingStill(pass, view_projection, globals, pixel_scale);
}

void GlRenderer::DrawBatchingStill(
    const CameraPass& pass, const Matrix4x4& view_projection, const ShaderProperties& globals, Vector2 pixel_scale)
{
    const std::vector<DrawItem>& items = pass.items;
    // An entry stays empty for an item that must be drawn by itself: one that fails the test
    // below, or one for which StillLookOf gives nothing because it reads a render texture.
    std::vector<std::optional<uint64_t>> looks(items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        const DrawItem& item = items[i];
        // Only geometry placed by its own matrix merges: lines are in world space, billboards turn, masks clip.
        if (item.still && item.source == DrawSource::Mesh && item.mesh && !item.billboard && !item.clip_rect
            && item.stencil_ref == 0)
            looks[i] = StillLookOf(item, globals);
    }
    // Two items join when their look and their world matrix are equal. The matrix is compared byte
    // by byte, so 0 and -0 count as different, which costs a merge but never misplaces an item.
    const auto joins = [&](size_t first, size_t next) {
        return looks[next] && *looks[next] == *looks[first]
            && std::memcmp(items[next].world.m, items[first].world.m, sizeof(items[first].world.m)) == 0;
    };
    // Only neighbours are merged, which keeps the draw order. Looks A A B A give one merged draw,
    // then B, then A alone: pulling the last A forward would put it under B.
    for (size_t first = 0; first < items.size();) {
        size_t end = first + 1;
        if (looks[first])
            while (end < items.size() && joins(first, end))
                ++end;
        if (end - first < 2) {
            DrawItemWith(items[first], view_projection, globals, pixel_scale);
            first = end;
            continue;
        }
        // A copy of the first item can speak for the run, since the others share its material
        // values and its matrix. Only the geometry is replaced, and the merged mesh is drawn as
        // submesh 0.
        DrawItem merged = items[first];
        merged.mesh = m_batches.Merged(pass.camera, std::span(items).subspan(first, end - first));
        merged.submesh = 0;
        DrawItemWith(merged, view_projection, globals, pixel_scale);
        first = end;
    }
}

void GlRenderer::DrawKeepingStill(const CameraPass& pass, const StillView& view, const ShaderProperties& globals,
    Vector2 pixel_scale, const std::function<void()>& resume)
{
    // Fewer still items in a row than this are drawn as they are: their picture's quad would cost as much.
    constexpr size_t kLeastItemsKept = 4;
    const std::vector<DrawItem>& items = pass.items;
    // Both lists run parallel to the items: the hash of what each item reads, and whether it may
    // go into a picture. Items skipped in the loop below stay not keepable and break a run.
    std::vector<uint64_t> values(items.size(), 0);
    std::vector<bool> keepable(items.size(), false);
    for (size_t i = 0; i < items.size(); ++i) {
        const DrawItem& item = items[i];
        if (!item.still || item.clip_rect || item.stencil_ref > 0 || item.renderer.generation == 0) continue;
        std::optional<uint64_t> read = StillValuesOf(item, globals);
        if (!read) continue;
        values[i] = *read;
        // One that changed since the last frame may be changing at every frame (a pulse): drawn as it is.
        keepable[i] = m_still.Settled(item.renderer, item.submesh, *read);
    }
    const auto draw_live = [&](const DrawItem& item) {
        // Still items outside the view are dropped here, before DrawItemWith would upload their
        // mesh and set up a draw.
        if (item.still && LiesBesideView(item, view.view_projection)) return;
        DrawItemWith(item, view.view_projection, globals, pixel_scale);
    };
    // The longest runs become pictures; each costs a quad over its extent, so the few short runs left between
    // items that keep changing (roads with cars among still ones) are drawn as they are.
    constexpr size_t kMostPictures = 2;
    std::vector<std::pair<size_t, size_t>> runs; // length, first item
    for (size_t first = 0; first < items.size();) {
        size_t end = first;
        while (end < items.size() && keepable[end])
            ++end;
        if (end - first >= kLeastItemsKept) runs.emplace_back(end - first, first);
        // An item that is not keepable gives an empty run with `end` equal to `first`; the maximum
        // steps past it, where the loop would otherwise stand still.
        first = std::max(end, first + 1);
    }
    // Runs of 9, 3, 6 and 12 items: the 3 was never listed, 12 and 9 become pictures, and 6 is
    // drawn live. The sort is stable, so among runs of equal length the earlier ones win, and the
    // choice does not change between frames with the same runs.
    std::stable_sort(runs.begin(), runs.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    if (runs.size() > kMostPictures) runs.resize(kMostPictures);
    const auto chosen = [&runs](size_t first) {
        return std::ranges::any_of(runs, [first](const auto& run) { return run.second == first; });
    };
    // Numbers the chosen runs in draw order, not by length. With the camera it is the key under
    // which Prepare and Show refer to the same picture, so it is raised only after both are done.
    int run = 0;
    // A second walk finds the same runs again, now in draw order, so that pictures and live items
    // are laid over each other just as the single items would be.
    for (size_t first = 0; first < items.size();) {
        if (!keepable[first]) {
            draw_live(items[first++]);
            continue;
        }
        size_t end = first;
        while (end < items.size() && keepable[end])
            ++end;
        bool kept = false;
        if (chosen(first)) {
            // Starts from the number of items and mixes in their values in order, so adding,
            // removing, swapping or changing an item gives another signature and the picture is
            // not taken for current.
            uint64_t signature = kStillHashSeed ^ (end - first);
            // The bounds start inside out, so the first corner sets all four.
            float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
            for (size_t i = first; i < end; ++i) {
                signature = (signature ^ values[i]) * kStillHashPrime;
                const Bounds& bounds = items[i].mesh->GetBounds();
                // The eight corners of each item's box are placed in the world and only their x
                // and y kept. Their smallest and largest values enclose the whole run, turned
                // items included, though the rectangle may be larger than needed.
                for (int corner = 0; corner < 8; ++corner) {
                    const Vector3 placed = items[i].world.MultiplyPoint3x4(bounds.Corner(corner));
                    x0 = std::min(x0, placed.x);
                    y0 = std::min(y0, placed.y);
                    x1 = std::max(x1, placed.x);
                    y1 = std::max(y1, placed.y);
                }
            }
            // The matrix is stored by columns, so m[3] is the translation and m[3][2] its z: the
            // picture stands at the depth of the run's first item.
            const float z = items[first].world.m[3][2];
            GlStillPictures::Picture picture
                = m_still.Prepare(pass.camera, run, signature, { x0, y0, x1 - x0, y1 - y0 }, z, view);
            // The items are drawn into the picture only when Prepare hands back a target;
            // otherwise this whole step is spared.
            if (picture.target != nullptr) {
                picture.target->Bind();
                glViewport(0, 0, picture.target->Width(), picture.target->Height());
                glDisable(GL_DEPTH_TEST);
                glDepthMask(GL_FALSE);
                glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
                glClear(GL_COLOR_BUFFER_BIT);
                if (m_census) m_census->offscreen = true;
                // Over a clear picture the passes' blending leaves colour weighed by coverage, and coverage.
                for (size_t i = first; i < end; ++i)
                    DrawItemWith(items[i], picture.drawing, globals, { 1.0f, 1.0f });
                resume();
            }
            if (picture.shown) {
                // The picture replaces the run by a single quad, so the census is told of two
                // triangles, whatever number the items have.
                DrawCensusEntry counted;
                counted.source = DrawSource::Mesh;
                counted.shader = "still picture";
                counted.triangles = 2;
                DrawCounted(std::move(counted), [&] { m_still.Show(pass.camera, run, view); });
                kept = true;
            }
            ++run;
        }
        // Reached by runs that were not chosen and by a chosen one whose picture cannot be shown;
        // either way its items must still appear.
        if (!kept)
            for (size_t i = first; i < end; ++i)
                draw_live(items[i]);
        first = end;
    }
}

std::optional<uint64_t> GlRenderer::StillValuesOf(const DrawItem& item, const ShaderProperties& globals)
{
    std::optional<uint64_t> look = StillLookOf(item, globals);
    if (!look) return std::nullopt;
    // Goes on from the hash of the look and adds place and geometry, so two equal items at
    // different spots share a look but not this value.
    uint64_t hash = *look;
    const auto mix = [&hash](const void* data, size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i)
            hash = (hash ^ bytes[i]) * kStillHashPrime;
    };
    const auto mix_value = [&mix](const auto& value) { mix(&value, sizeof(value)); };
    mix(item.world.m, sizeof(item.world.m));
    // The address tells which mesh it is and the version whether it was edited in place; either
    // alone would miss one of the two changes.
    mix_value(item.mesh.get());
    mix_value(item.mesh ? item.mesh->Version() : 0);
    mix_value(item.submesh);
    return hash;
}

std::optional<uint64_t> GlRenderer::StillLookOf(const DrawItem& item, const ShaderProperties& globals)
{
    uint64_t hash = kStillHashSeed;
    const auto mix = [&hash](const void* data, size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i)
            hash = (hash ^ bytes[i]) * kStillHashPrime;
    };
    const auto mix_value = [&mix](const auto& value) { mix(&value, sizeof(value)); };
    const Shader& shader = item.material ? item.material->GetShader() : Shader::Default();
    static const std::vector<std::string> no_keywords;
    const GlShaderVariant* variant
        = m_shaders.Variant(shader, item.material ? item.material->ShaderKeywords() : no_keywords,
            !shader.SamplesMainTexture() || MainTextureOf(item, globals) != nullptr);
    mix_value(variant);
    // DrawItemWith draws nothing for an item without a program, so there are no further values to
    // tell such items apart by.
    if (!variant) return hash;
    // Culled and unculled faces are drawn by draws of their own.
    mix_value(item.material && item.material->CullsBackFaces());
    for (const GlUniform& uniform : variant->uniforms) {
        // Values are looked up just as DrawItemWith looks them up. A source added to one and not
        // to the other would leave pictures and merged meshes showing old values.
        std::shared_ptr<Texture> sprite_texture;
        const ShaderValue* value = NearestValue(item, uniform.property_id, globals, sprite_texture);
        mix_value(uniform.property_id);
        if (!sprite_texture && value != nullptr) {
            if (const auto* texture = std::get_if<std::shared_ptr<Texture>>(value))
                sprite_texture = *texture;
            else if (const auto* number = std::get_if<float>(value))
                mix_value(*number);
            else if (const auto* vector = std::get_if<Vector4>(value))
                mix_value(*vector);
            else if (const auto* matrix = std::get_if<Matrix4x4>(value))
                mix(matrix->m, sizeof(matrix->m));
        }
        if (sprite_texture) {
            // A render texture gets new pixels from camera passes, not through the version check
            // in Upload, so no hash can vouch for it. The empty result makes both callers draw the
            // item by itself.
            if (sprite_texture->IsRenderTarget()) return std::nullopt;
            mix_value(sprite_texture.get());
            mix_value(sprite_texture->Version());
        }
    }
    return hash;
}

void GlRenderer::DrawItemWith(
    const DrawItem& item, const Matrix4x4& view_projection, const ShaderProperties& globals, Vector2 pixel_scale)
{
    UploadedMesh* mesh = Upload(item.mesh);
    // An entry that is not valid had an index outside its vertices or no GL objects; its ranges
    // may be incomplete and must not be drawn.
    if (!mesh || !mesh->valid || mesh->submeshes.empty()) return;
    // A submesh number out of range takes the nearest: 5 in a mesh of two draws submesh 1, and -1
    // draws submesh 0.
    size_t submesh = static_cast<size_t>(std::clamp(item.submesh, 0, static_cast<int>(mesh->submeshes.size()) - 1));
    auto [first, count] = mesh->submeshes[submesh];
    if (count == 0) return;

    const Shader& shader = item.material ? item.material->GetShader() : Shader::Default();
    static const std::vector<std::string> no_keywords;
    // The third argument is false only for a shader that samples "_MainTex" while the item has no
    // picture; one that does not sample it counts as having one. The answer changes the variant,
    // so it is part of the look hashed in StillLookOf too.
    const GlShaderVariant* variant
        = m_shaders.Variant(shader, item.material ? item.material->ShaderKeywords() : no_keywords,
            !shader.SamplesMainTexture() || MainTextureOf(item, globals) != nullptr, m_toned);
    if (!variant) return;
    // An opaque item in a camera's pass is drawn without blending: what it covers is replaced all the same, and
    // reading that back costs a software rasteriser at every pixel.
    const bool opaque = m_in_camera_pass && DrawsOpaque(item, shader, *mesh, globals);
    if (opaque) glDisable(GL_BLEND);
    // The uniform calls that follow act on the program in use, so this has to come before them.
    variant->program.Use();
    glUniformMatrix4fv(variant->model_location, 1, GL_FALSE, &item.world.m[0][0]);
    glUniformMatrix4fv(variant->view_projection_location, 1, GL_FALSE, &view_projection.m[0][0]);
    if (m_toned) {
        // `m_toned` is set only while `m_cover` holds a value, which is what allows the access
        // here without a test.
        const Vector4& tone = m_cover->tone;
        glUniform4f(variant->tone_location, tone.x, tone.y, tone.z, tone.w);
    }

    for (const GlUniform& uniform : variant->uniforms) {
        std::shared_ptr<Texture> sprite_texture;
        const ShaderValue* value = NearestValue(item, uniform.property_id, globals, sprite_texture);
        const Vector4* fallback = shader.FindDefault(uniform.property_id);

        // The type declared in the program decides. A value of another type counts as missing, and
        // then the shader's default steps in, then zero, or for a matrix the identity. A float
        // takes its default from the x of a vector.
        switch (uniform.type) {
        case GL_FLOAT: {
            const float* number = value ? std::get_if<float>(value) : nullptr;
            glUniform1f(uniform.location, number ? *number : (fallback ? fallback->x : 0.0f));
            break;
        }
        case GL_FLOAT_VEC4: {
            const Vector4* vector = value ? std::get_if<Vector4>(value) : nullptr;
            Vector4 v = vector ? *vector : (fallback ? *fallback : Vector4 {});
            glUniform4f(uniform.location, v.x, v.y, v.z, v.w);
            break;
        }
        case GL_FLOAT_MAT4: {
            const Matrix4x4* matrix = value ? std::get_if<Matrix4x4>(value) : nullptr;
            Matrix4x4 m = matrix ? *matrix : Matrix4x4::Identity();
            glUniformMatrix4fv(uniform.location, 1, GL_FALSE, &m.m[0][0]);
            break;
        }
        case GL_SAMPLER_2D: {
            if (!sprite_texture && value)
                if (const auto* texture = std::get_if<std::shared_ptr<Texture>>(value)) sprite_texture = *texture;
            // Upload gives null for a missing picture or one that got no GL texture; white takes
            // its place, so the unit is always bound anew.
            const GlTexture* bound = sprite_texture ? Upload(sprite_texture) : nullptr;
            (bound ? *bound : m_white).Bind(uniform.texture_unit);
            break;
        }
        default:
            break;
        }
    }
    if (item.clip_rect) {
        const Rect& clip = *item.clip_rect;
        glEnable(GL_SCISSOR_TEST);
        // The scissor works in framebuffer pixels and ignores the projection, so the scale is
        // applied by hand: x = 100 and width 50 at 1.5 give 150 and 75. A negative size is a GL
        // error, hence the floor of 0.
        glScissor(static_cast<GLint>(std::lround(clip.x * pixel_scale.x)),
            static_cast<GLint>(std::lround(clip.y * pixel_scale.y)),
            static_cast<GLsizei>(std::max(std::lround(clip.width * pixel_scale.x), 0L)),
            static_cast<GLsizei>(std::max(std::lround(clip.height * pixel_scale.y), 0L)));
    }
    if (item.stencil_ref > 0) {
        // Masks nest by counting. A writer with ref 2 passes where the stencil holds 1, inside the
        // mask around it, and raises it to 2; a reader with ref 2 then draws only where it finds
        // 2. The outermost writer, ref 1, expects 0. A writer without colour shapes the mask but
        // paints nothing.
        glEnable(GL_STENCIL_TEST);
        glStencilMask(0xFF);
        if (item.stencil_write) {
            glStencilFunc(GL_EQUAL, item.stencil_ref - 1, 0xFF);
            glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
            if (!item.stencil_color) glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        } else {
            glStencilFunc(GL_EQUAL, item.stencil_ref, 0xFF);
            glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
        }
    }
    mesh->vertex_array.Bind();
    DrawCensusEntry counted;
    // The names are copied only while a census runs, which spares every ordinary draw those
    // strings.
    if (m_census) {
        counted.source = item.source;
        counted.entity = item.entity;
        counted.shader = shader.Name();
        counted.material = item.material ? item.material->name : std::string {};
        counted.mesh = item.mesh->name;
        counted.triangles = count / 3;
    }
    // Counter-clockwise on the screen faces the camera, as the window's default has it.
    const bool culls = m_in_camera_pass && item.material && item.material->CullsBackFaces();
    if (culls) glEnable(GL_CULL_FACE);
    DrawCounted(std::move(counted), [&] {
        // With an element buffer bound, the pointer argument is a byte offset into it: a submesh
        // starting at index 6 begins at byte 24.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
            reinterpret_cast<const void*>(first * sizeof(uint32_t)));
    });
    if (culls) glDisable(GL_CULL_FACE);
    // From here on the state goes back to what the next item expects: blending on, culling,
    // scissor and stencil off, all colour channels written.
    if (opaque) glEnable(GL_BLEND);
    if (m_in_camera_pass) CountTowardsHandOver(count / 3);
    if (item.clip_rect) glDisable(GL_SCISSOR_TEST);
    if (item.stencil_ref > 0) {
        glDisable(GL_STENCIL_TEST);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    }
}

void GlRenderer::AddOccluder(const DrawItem& item, const ShaderProperties& globals)
{
    // A clipped or masked item paints only a part of its triangles, and as an occluder it would
    // also hide the map where the interface shows nothing.
    if (!item.mesh || item.clip_rect || item.stencil_ref > 0 || item.mesh->SubMeshCount() == 0) return;
    const Shader& shader = item.material ? item.material->GetShader() : Shader::Default();
    // Only the built-in programs are known to give vertex colour x "_Color" x "_MainTex" as their alpha.
    if (!shader.IsBuiltIn() || ColourAlphaOf(item, shader, globals) < 1.0f) return;
    std::shared_ptr<const Texture> picture = shader.SamplesMainTexture() ? MainTextureOf(item, globals) : nullptr;
    // Clamped as in DrawItemWith, so the triangles that hide the map are those the overlay later
    // paints.
    m_occluders.Add(*item.mesh, std::clamp(item.submesh, 0, item.mesh->SubMeshCount() - 1), item.world, picture);
}

void GlRenderer::WriteOccluderDepth(int drawable_width, int drawable_height)
{
    DrawCensusEntry counted;
    counted.source = DrawSource::Overlay;
    counted.shader = "interface depth";
    counted.triangles = m_occluders.TriangleCount();
    DrawCounted(std::move(counted), [&] {
        // The same projection as DrawOverlay uses; with another one the depth would not match the
        // panels, and strips of the map would be missing at their edges.
        m_occluders.WriteDepth(OverlayProjection(m_list_width, m_list_height, drawable_width, drawable_height),
            drawable_width, drawable_height);
    });
}

void GlRenderer::DrawCounted(DrawCensusEntry entry, const std::function<void()>& draw)
{
    if (!m_census) {
        draw();
        return;
    }
    // One query for each draw. GL allows a single active query of this kind at a time, so `draw`
    // must not go through DrawCounted again.
    unsigned int query = 0;
    glGenQueries(1, &query);
    glFinish(); // what came before is not this draw's cost
    const auto started = std::chrono::steady_clock::now();
    glBeginQuery(GL_SAMPLES_PASSED, query);
    draw();
    glEndQuery(GL_SAMPLES_PASSED);
    // Waits until the draw has really been carried out; without it the clock would measure only
    // how long it took to queue the commands.
    glFinish();
    entry.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    entry.pass = m_census->pass;
    entry.offscreen = m_census->offscreen;
    entry.depth_tested = m_census->depth_tested;
    m_census->draws.push_back({ std::move(entry), query });
}

bool GlRenderer::DrawsOpaque(
    const DrawItem& item, const Shader& shader, const UploadedMesh& mesh, const ShaderProperties& globals)
{
    // Only the built-in programs are known to give vertex colour x "_Color" x "_MainTex" as their alpha.
    if (!shader.IsBuiltIn() || !mesh.opaque_colours || ColourAlphaOf(item, shader, globals) < 1.0f) return false;
    if (!shader.SamplesMainTexture()) return true;
    const std::shared_ptr<Texture> picture = MainTextureOf(item, globals);
    if (!picture) return true; // the white stand-in
    // Upload is called for its effect as well: it brings the entry up to date, so the `opaque`
    // flag read next belongs to the picture's present version. Render textures have no entry there
    // and count as see-through.
    if (picture->IsRenderTarget() || Upload(picture) == nullptr) return false;
    auto uploaded = m_textures.find(picture.get());
    return uploaded != m_textures.end() && uploaded->second.opaque;
}

GlRenderer::UploadedMesh* GlRenderer::Upload(const std::shared_ptr<const Mesh>& mesh)
{
    if (!mesh) return nullptr;
    UploadedMesh& entry = m_meshes[mesh.get()];
    // The same address may hold a new mesh once the old one is gone.
    bool same_mesh = entry.source.lock() == mesh;
    if (same_mesh && entry.version == mesh->Version()) return &entry;
    if (!same_mesh) entry = UploadedMesh {};
    entry.source = mesh;
    // Recorded before the data is checked, so a faulty mesh is examined and reported once per
    // version; later calls return early with `valid` still false.
    entry.version = mesh->Version();
    entry.valid = false;
    entry.submeshes.clear();

    const std::vector<Vector3>& positions = mesh->Vertices();
    const std::vector<Vector2>& uv0 = mesh->UVs(0);
    const std::vector<Vector2>& uv1 = mesh->UVs(1);
    const std::vector<Color>& colours = mesh->Colors();
    entry.opaque_colours = AllOpaque(colours);
    std::vector<float> vertices;
    vertices.reserve(positions.size() * kFloatsPerVertex);
    for (size_t i = 0; i < positions.size(); ++i) {
        // Texture coordinates and colours may be shorter than the positions: the vertices left
        // over get zero and white.
        Vector2 a = i < uv0.size() ? uv0[i] : Vector2 {};
        Vector2 b = i < uv1.size() ? uv1[i] : Vector2 {};
        Color c = i < colours.size() ? colours[i] : Color::White();
        vertices.insert(
            vertices.end(), { positions[i].x, positions[i].y, positions[i].z, a.x, a.y, b.x, b.y, c.r, c.g, c.b, c.a });
    }
    std::vector<uint32_t> indices;
    for (int submesh = 0; submesh < mesh->SubMeshCount(); ++submesh) {
        const std::vector<int32_t>& triangles = mesh->Triangles(submesh);
        // Submeshes share one index buffer, each kept as start and length: with 6 and 12 indices
        // the ranges are (0, 6) and (6, 12).
        entry.submeshes.emplace_back(indices.size(), triangles.size());
        for (int32_t index : triangles) {
            // Refused before upload, because the GPU would read outside the vertex buffer; one bad
            // index leaves the whole mesh undrawn.
            if (index < 0 || static_cast<size_t>(index) >= positions.size()) {
                Console::PrintError("mesh \"" + mesh->name + "\" is not drawn: an index is outside its vertices");
                return &entry;
            }
            indices.push_back(static_cast<uint32_t>(index));
        }
    }
    if (!entry.vertex_array.IsValid()) {
        entry.vertex_array = GlVertexArray::Create();
        entry.vertices = GlBuffer::Create();
        entry.indices = GlBuffer::Create();
    }
    if (!entry.vertex_array.IsValid() || !entry.vertices.IsValid() || !entry.indices.IsValid()) return &entry;
    entry.vertices.UploadStaticVertices(Bytes(vertices));
    size_t stride = kFloatsPerVertex * sizeof(float);
    // The offsets in bytes are 0, 12, 20 and 28 within a stride of 44, following the order of the
    // insert above.
    entry.vertex_array.SetFloatAttribute(0, 3, entry.vertices, stride, 0);
    entry.vertex_array.SetFloatAttribute(1, 2, entry.vertices, stride, 3 * sizeof(float));
    entry.vertex_array.SetFloatAttribute(2, 2, entry.vertices, stride, 5 * sizeof(float));
    entry.vertex_array.SetFloatAttribute(3, 4, entry.vertices, stride, 7 * sizeof(float));
    // A buffer takes any data; bound as the element buffer it belongs to this vertex array.
    entry.indices.UploadStaticVertices(Bytes(indices));
    entry.vertex_array.Bind();
    // The element buffer is remembered by the vertex array bound at this moment. So the array is
    // bound first, and unbound afterwards lest a later binding replace its indices.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.indices.Id());
    glBindVertexArray(0);
    entry.valid = true;
    return &entry;
}

const GlTexture* GlRenderer::Upload(const std::shared_ptr<Texture>& texture)
{
    if (!texture) return nullptr;
    if (texture->IsRenderTarget()) {
        // The pixels are already on the GPU, so the framebuffer's own colour texture is handed out
        // and nothing is copied. One read before any pass drew it gets its framebuffer here.
        Target* target = TargetFor(std::static_pointer_cast<RenderTexture>(texture));
        return target ? &target->framebuffer.ColourTexture() : nullptr;
    }
    UploadedTexture& entry = m_textures[texture.get()];
    // As with meshes, an address alone proves nothing: it may belong to a new texture, whose
    // version could happen to equal the old one's.
    bool same_texture = entry.source.lock() == texture;
    if (same_texture && entry.version == texture->Version()) return &entry.texture;
    if (!same_texture) entry = UploadedTexture {};
    if (!entry.texture.IsValid()) entry.texture = GlTexture::Create();
    entry.source = texture;
    entry.version = texture->Version();
    entry.texture.Upload(*texture);
    entry.opaque = IsOpaquePicture(*texture);
    return entry.texture.IsValid() ? &entry.texture : nullptr;
}

GlRenderer::Target* GlRenderer::TargetFor(const std::shared_ptr<RenderTexture>& texture)
{
    Target& entry = m_targets[texture.get()];
    bool same_texture = entry.source.lock() == std::static_pointer_cast<const Texture>(texture);
    // A render texture that went from 256 to 512 wide no longer fits and gets a new framebuffer;
    // what was drawn into the old one is lost. A failed creation is not valid either, so the next
    // call tries again.
    bool fits = entry.framebuffer.IsValid() && entry.framebuffer.Width() == texture->Width()
        && entry.framebuffer.Height() == texture->Height();
    if (same_texture && fits) return &entry;
    entry.source = texture;
    entry.framebuffer = GlFramebuffer::Create(texture->Width(), texture->Height(), texture->DepthBits() > 0);
    return entry.framebuffer.IsValid() ? &entry : nullptr;
}

void GlRenderer::StartCensus(int width, int height, int samples_per_pixel)
{
    static_cast<void>(TakeCensus()); // the queries of one not taken
    m_census.emplace();
    m_census->census.width = width;
    m_census->census.height = height;
    m_census->census.samples_per_pixel = samples_per_pixel;
}

DrawCensus GlRenderer::TakeCensus()
{
    if (!m_census) return {};
    // Moved out and reset first, so that draws from now on go uncounted again.
    RunningCensus running = std::move(*m_census);
    m_census.reset();
    for (CountedDraw& draw : running.draws) {
        GLuint64 samples = 0;
        // Asking for the result waits until the GPU has it. That is why results are read here,
        // after the drawing, and not in DrawCounted, and why a GL context must be current, even in
        // the destructor.
        glGetQueryObjectui64v(draw.query, GL_QUERY_RESULT, &samples);
        glDeleteQueries(1, &draw.query);
        draw.entry.samples = samples;
        running.census.entries.push_back(std::move(draw.entry));
    }
    return std::move(running.census);
}

std::vector<uint8_t> GlRenderer::ReadPixels(const RenderTexture& texture)
{
    auto found = m_targets.find(&texture);
    // Empty when no pass or item has used the texture yet, or when the entry found at its address
    // belongs to one already gone.
    if (found == m_targets.end() || found->second.source.expired()) return {};
    return found->second.framebuffer.ReadPixels();
}

void GlRenderer::ForgetReleased()
{
    // The weak pointers let meshes and textures die while cached here; erasing the entry is what
    // frees their GL objects, at most one overlay later.
    std::erase_if(m_meshes, [](const auto& entry) { return entry.second.source.expired(); });
    std::erase_if(m_textures, [](const auto& entry) { return entry.second.source.expired(); });
    std::erase_if(m_targets, [](const auto& entry) { return entry.second.source.expired(); });
}

} // namespace eng
