#pragma once

#include "eng/backends/sdlgl/GlBuffer.h"
#include "eng/backends/sdlgl/GlDrawCensus.h"
#include "eng/backends/sdlgl/GlFence.h"
#include "eng/backends/sdlgl/GlFramebuffer.h"
#include "eng/backends/sdlgl/GlOverlayOccluders.h"
#include "eng/backends/sdlgl/GlShaderLibrary.h"
#include "eng/backends/sdlgl/GlStillBatches.h"
#include "eng/backends/sdlgl/GlStillPictures.h"
#include "eng/backends/sdlgl/GlTexture.h"
#include "eng/backends/sdlgl/GlVertexArray.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace eng {

class DrawList;
class Mesh;
class RenderTexture;
class ShaderProperties;
class Texture;
struct CameraPass;
struct DrawItem;
struct Matrix4x4;
struct Vector2;

/// Draws a draw list with OpenGL 3.3 core: every camera pass into its viewport (on the screen or into its
/// render texture), then the interface overlay over the whole screen. Meshes and textures are uploaded when
/// their version changes and forgotten once their last owner lets them go. Needs the GL context current for its
/// whole life.
class GlRenderer {
public:
    GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;
    ~GlRenderer();

    /// Draws into the screen framebuffer of that drawable size; leaves it bound.
    void Draw(const DrawList& list, const ShaderProperties& globals, int drawable_width, int drawable_height);
    /// The two halves of Draw: the camera passes, then the interface overlay (into the overlay framebuffer).
    void DrawPasses(const DrawList& list, const ShaderProperties& globals, int drawable_width, int drawable_height);
    void DrawOverlay(const DrawList& list, const ShaderProperties& globals, int drawable_width, int drawable_height);
    /// The render texture's last picture, bottom row first; empty when it was never drawn or GL failed.
    std::vector<uint8_t> ReadPixels(const RenderTexture& texture);

    size_t CachedMeshCount() const { return m_meshes.size(); }
    size_t CachedTextureCount() const { return m_textures.size(); }
    GlShaderLibrary& Shaders() { return m_shaders; }
    /// Where the screen's passes and the overlay draw: the window's picture (0) or a multisampled one.
    /// The overlay draws there too unless SetOverlayFramebuffer follows.
    void SetScreenFramebuffer(unsigned int framebuffer)
    {
        m_screen_framebuffer = framebuffer;
        m_overlay_framebuffer = framebuffer;
    }
    /// Where the interface overlay draws: the window's own picture once the multisampled passes are resolved, as
    /// its upright rectangles and text gain nothing from several samples per pixel.
    void SetOverlayFramebuffer(unsigned int framebuffer) { m_overlay_framebuffer = framebuffer; }

    /// Hands the rasteriser what the camera passes drew so far once they drew that many more triangles and it has
    /// filled what it was handed before, and again when they end and when the overlay ends; 0: only when the frame
    /// is shown. A software rasteriser fills only what it was handed: otherwise its threads stand idle while this
    /// thread sets up the whole frame.
    void SetHandOverTriangles(size_t triangles) { m_hand_over_triangles = triangles; }

    /// Counts every draw call from now until TakeCensus: the samples each fills (an occlusion query around each,
    /// which waits for the rasteriser: for measuring, not for play).
    void StartCensus(int width, int height, int samples_per_pixel);
    /// The draws counted since StartCensus, and counting stops; empty when none was started.
    DrawCensus TakeCensus();

private:
    struct UploadedMesh {
        std::weak_ptr<const Mesh> source;
        uint64_t version = 0;
        GlVertexArray vertex_array;
        GlBuffer vertices;
        GlBuffer indices;
        std::vector<std::pair<size_t, size_t>> submeshes; ///< First index and count of each.
        bool valid = false;
        bool opaque_colours = true; ///< Every vertex colour's alpha is 1 (no colours read as white).
    };
    struct UploadedTexture {
        std::weak_ptr<const Texture> source;
        uint64_t version = 0;
        GlTexture texture;
        bool opaque = false; ///< Every pixel's alpha is 1.
    };
    struct Target {
        std::weak_ptr<const Texture> source;
        GlFramebuffer framebuffer;
    };

    void DrawPass(const CameraPass& pass, const ShaderProperties& globals, int drawable_width, int drawable_height);
    /// Takes into the occluders the parts of an overlay item that hide what lies under them: a built-in program's
    /// opaque triangles, unmasked and unclipped.
    void AddOccluder(const DrawItem& item, const ShaderProperties& globals);
    /// Writes the overlay's occluders into the depth of a camera pass drawn on the screen, counted in a census.
    void WriteOccluderDepth(int drawable_width, int drawable_height);
    /// Draws a screen pass's items that may keep runs of still items in pictures: each run of settled still items
    /// as its picture's quad (redrawn first where it must be), the rest as they are. `resume` puts the pass's own
    /// target, viewport and depth state back after a picture was drawn.
    void DrawKeepingStill(const CameraPass& pass, const StillView& view, const ShaderProperties& globals,
        Vector2 pixel_scale, const std::function<void()>& resume);
    /// Draws a pass's items, each run of still items that one draw can stand for (the same program, values and
    /// placing) as one merged mesh.
    void DrawBatchingStill(
        const CameraPass& pass, const Matrix4x4& view_projection, const ShaderProperties& globals, Vector2 pixel_scale);
    /// Everything a still item's draw reads that can change (its program, placing, mesh, and each value its
    /// program takes, globals included); none for an item that reads a render target, which may change unseen.
    std::optional<uint64_t> StillValuesOf(const DrawItem& item, const ShaderProperties& globals);
    /// The part of those values its program and its program's values make, without its placing and mesh.
    std::optional<uint64_t> StillLookOf(const DrawItem& item, const ShaderProperties& globals);
    /// pixel_scale: from the draw list's pixels to the drawable's (clip rectangles).
    void DrawItemWith(
        const DrawItem& item, const Matrix4x4& view_projection, const ShaderProperties& globals, Vector2 pixel_scale);
    /// Whether the item covers what lies under it wholly: a built-in program, whose alpha is vertex colour x
    /// "_Color" x "_MainTex", with all three opaque.
    bool DrawsOpaque(
        const DrawItem& item, const Shader& shader, const UploadedMesh& mesh, const ShaderProperties& globals);
    /// Draws, and while a census runs counts the draw's samples and time as `entry`.
    void DrawCounted(DrawCensusEntry entry, const std::function<void()>& draw);
    UploadedMesh* Upload(const std::shared_ptr<const Mesh>& mesh);
    const GlTexture* Upload(const std::shared_ptr<Texture>& texture);
    Target* TargetFor(const std::shared_ptr<RenderTexture>& texture);
    void ForgetReleased();
    /// Counts a camera pass's triangles towards the next hand-over, and hands over once they reach it and the
    /// rasteriser is done with the last.
    void CountTowardsHandOver(size_t triangles);
    /// Hands what was drawn so far to the rasteriser, when hand-overs are on.
    void HandOver();
    /// Leaves the screen framebuffer bound and no program or vertex array in use.
    void Finish();

    struct CountedDraw {
        DrawCensusEntry entry;
        unsigned int query = 0;
    };
    /// Set while a census runs: the pass being drawn (-1 the overlay) and its draws so far.
    struct RunningCensus {
        DrawCensus census;
        std::vector<CountedDraw> draws;
        int pass = -1;
        bool offscreen = false;
        bool depth_tested = false;
    };

    GlShaderLibrary m_shaders;
    std::optional<RunningCensus> m_census;
    size_t m_hand_over_triangles = 0;
    size_t m_triangles_since_hand_over = 0;
    GlFence m_handed_over; ///< After the last hand-over.
    bool m_in_camera_pass = false; ///< Drawing a camera's pass rather than the interface overlay.
    /// The frame's plain cover laid as a tone (its overlay item, and the tone: the share of colour it leaves,
    /// then the colour it adds), and whether what is drawn now takes it.
    struct PlainCover {
        size_t item = 0;
        Vector4 tone;
    };
    std::optional<PlainCover> m_cover;
    bool m_toned = false;
    unsigned int m_screen_framebuffer = 0;
    unsigned int m_overlay_framebuffer = 0;
    GlTexture m_white;
    GlOverlayOccluders m_occluders;
    GlStillPictures m_still;
    GlStillBatches m_batches;
    int m_list_width = 0; ///< The screen size the draw list being drawn was laid out for.
    int m_list_height = 0;
    std::map<const Mesh*, UploadedMesh> m_meshes;
    std::map<const Texture*, UploadedTexture> m_textures;
    std::map<const Texture*, Target> m_targets;
};

} // namespace eng
