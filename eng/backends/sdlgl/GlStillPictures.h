#pragma once

#include "eng/backends/sdlgl/GlBuffer.h"
#include "eng/backends/sdlgl/GlFramebuffer.h"
#include "eng/backends/sdlgl/GlProgram.h"
#include "eng/backends/sdlgl/GlVertexArray.h"
#include "eng/core/Math.h"
#include "eng/core/Object.h"

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <tuple>

namespace eng {

/// Where a screen pass stands this frame, as a still picture needs it: its view-projection (orthographic, with
/// no turn) and its viewport's size in drawable pixels.
struct StillView {
    Matrix4x4 view_projection;
    int width = 0;
    int height = 0;
    /// Texels a picture takes along each side of a screen pixel where the view rests: 2 on a screen of several
    /// samples per pixel, whose edges the picture then smooths alike.
    int texels_per_pixel = 1;
};

/// Pictures of runs of still items (`DrawItem::still`) in map space, one per run of a camera's pass, so that a
/// frame draws each run as one quad instead of its many thin bands and ribbons. A picture is redrawn when any
/// value its items' programs read changes (the caller's signature), when the view leaves it or zooms past it,
/// and once the view comes to rest where its texels no longer fall on the screen's pixels: at rest the quad gives
/// back exactly what the items would have drawn. Needs the GL context current for its whole life.
class GlStillPictures {
public:
    /// A run's picture as the frame needs it.
    struct Picture {
        GlFramebuffer* target = nullptr; ///< Set when it must be redrawn now, through `drawing`.
        Matrix4x4 drawing; ///< Map space into the picture's clip space.
        bool shown = false; ///< Whether there is a picture to lay on the screen at all (false: draw live).
    };

    /// Whether an item's values are those it had when last seen; remembers them for the next frame.
    bool Settled(ObjectId renderer, int submesh, uint64_t values);
    /// Starts a frame: what was not seen for a while is let go.
    void BeginFrame();

    /// The picture of run `run` of the camera's pass, over `area` (the run's items' extent in map space) at the
    /// depth `z`: whether it can stand for the run, and whether it must be drawn first.
    Picture Prepare(ObjectId camera, int run, uint64_t signature, Rect area, float z, const StillView& view);
    /// Lays the picture of that run over the bound framebuffer through the view, as premultiplied colour; leaves
    /// the blending as the camera passes have it.
    void Show(ObjectId camera, int run, const StillView& view);

    /// The texels of the largest side a picture takes; a run seen larger is drawn live.
    static constexpr int kLargestSide = 4096;

private:
    struct Kept {
        GlFramebuffer framebuffer;
        Rect area; ///< In map space, on the texel grid.
        float density = 0.0f; ///< Texels per map unit.
        float rest_density = 0.0f; ///< The screen's pixels per map unit where the view last stood still.
        uint64_t signature = 0;
        float z = 0.0f;
        Matrix4x4 seen; ///< The view-projection of the frame it was last laid on.
        uint64_t frame = 0;
        bool drawn = false;
    };
    struct Seen {
        uint64_t values = 0;
        uint64_t frame = 0;
    };

    bool BuildProgram();

    uint64_t m_frame = 0;
    std::map<std::tuple<uint32_t, uint32_t, int>, Kept> m_pictures;
    std::map<std::tuple<uint32_t, uint32_t, int>, Seen> m_seen;
    GlProgram m_program;
    int m_view_projection_location = -1;
    int m_area_location = -1;
    int m_z_location = -1;
    int m_picture_location = -1;
    GlVertexArray m_quad;
    GlBuffer m_corners;
};

} // namespace eng
