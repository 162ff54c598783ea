#pragma once

#include "eng/core/Event.h"
#include "eng/render/DrawList.h"
#include "eng/render/ShaderProperties.h"

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace eng {

class Camera;
class Engine;
class RenderTexture;
class Scenes;

/// The render data of one engine, owned by its backend: global shader values, the screen size, and the draw
/// list built at the draw-list stage of every frame (kept until the next one, for the backend and for tests).
class RenderState {
public:
    /// Answers a render texture's pixels, bottom row first (the GL backend reads them from the GPU).
    using PixelReader = std::function<std::vector<uint8_t>(const RenderTexture&)>;
    /// Draws a list at once, between frames (the GL backend draws it into its render textures).
    using ImmediateDrawer = std::function<void(const DrawList&)>;

    RenderState() = default;
    RenderState(const RenderState&) = delete;
    RenderState& operator=(const RenderState&) = delete;

    /// The running engine's backend's render state; throws when there is no engine or its backend keeps none.
    static RenderState& Current();
    static RenderState* TryCurrent();

    /// Builds the draw list at the engine's draw-list stage from now on; attaching again to the same engine
    /// does nothing.
    void Attach(Engine& engine);
    /// Stops building the draw list each frame; the last one built is dropped.
    void Detach();

    ShaderProperties& Globals() { return m_globals; }
    const ShaderProperties& Globals() const { return m_globals; }

    /// The drawable size in pixels; at least 1 x 1.
    void SetScreenSize(int width, int height);
    int ScreenWidth() const { return m_screen_width; }
    int ScreenHeight() const { return m_screen_height; }

    /// Every drawing camera's pass with the renderers it sees (cameras into render textures first, then the
    /// screen's; each by camera depth, then scene order), then the overlay the interface adds through
    /// OverlayRequested.
    void BuildDrawList(const Scenes& scenes);
    const DrawList& LastDrawList() const { return m_draw_list; }
    /// Raised while the draw list is built, after the camera passes: the interface adds its screen-space items
    /// (DrawList::AddOverlay) in hierarchy order.
    Event<DrawList&>& OverlayRequested() { return m_overlay_requested; }

    void SetPixelReader(PixelReader reader) { m_pixel_reader = std::move(reader); }
    void SetImmediateDrawer(ImmediateDrawer drawer) { m_immediate_drawer = std::move(drawer); }

    /// The pass a camera draws this moment: the renderers it sees, sorted for drawing.
    CameraPass PassOf(const Camera& camera, const Scenes& scenes) const;
    /// Draws passes into their render textures now, outside the frame's draw list (Camera::Render, Blit); a
    /// backend that draws nothing keeps them, so reads answer what they cleared to.
    void DrawNow(DrawList list);
    /// Through the backend's reader; without one, the texture as its last camera cleared it (transparent
    /// black when none drew into it).
    std::vector<uint8_t> ReadPixels(const RenderTexture& texture) const;

private:
    using DrawOrder = std::pair<uint64_t, uint64_t>;
    /// Every drawn renderer's items in scene order, with what a pass needs to pick and order them.
    struct Collected {
        std::vector<DrawItem> items;
        std::vector<int> layers; ///< The entity layer of each item.
        std::vector<float> depths;
        std::vector<DrawOrder> order;
        std::vector<bool> placed;
    };
    static void CollectRenderers(const Scenes& scenes, Collected& collected);
    /// Fills the pass with the items the camera sees, sorted for drawing; on their last use the items move.
    static void MakePass(const Camera& camera, Collected& collected, bool last_use, CameraPass& pass);

    ShaderProperties m_globals;
    int m_screen_width = 540;
    int m_screen_height = 960;
    DrawList m_draw_list;
    Event<DrawList&> m_overlay_requested;
    PixelReader m_pixel_reader;
    ImmediateDrawer m_immediate_drawer;
    std::vector<CameraPass> m_drawn_now; ///< Headless: the last on-demand pass of each texture.
    Engine* m_attached = nullptr;
    Connection m_draw_step;
    // Kept from frame to frame, so a frame's list allocates only when it outgrows the last.
    Collected m_collected;
    std::vector<std::vector<DrawItem>> m_spare_items;
};

} // namespace eng
