#pragma once

#include "eng/core/Math.h"
#include "eng/core/Object.h"
#include "eng/render/PropertyBlock.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace eng {

class Material;
class Mesh;
class RenderTexture;
class Texture;
enum class CameraClearFlags;
enum class CameraSortMode;

/// What made a draw item.
enum class DrawSource { Sprite, Mesh, Line, Overlay, Immediate };

/// One mesh (or one submesh of it) to draw with one material. Items own what they refer to, so a kept draw list
/// stays readable after the renderers that made it are gone.
struct DrawItem {
    DrawSource source = DrawSource::Mesh;
    ObjectId renderer; ///< The component that made the item (empty for items added by hand).
    ObjectId entity;
    std::shared_ptr<const Mesh> mesh;
    int submesh = 0;
    Matrix4x4 world; ///< Local to world; for overlay items local to screen pixels.
    std::shared_ptr<const Material> material; ///< Null: the default shader without properties.
    PropertyBlock block; ///< Per-renderer values, nearer than the material's.
    std::shared_ptr<Texture> main_texture; ///< A sprite's texture: "_MainTex" unless the block sets it.
    int sorting_layer = 0;
    int sorting_order = 0;
    float depth = 0.0f; ///< Along the camera's view direction from the camera to the item's origin.
    uint64_t sequence = 0; ///< Scene order; the last tie-break, so equal keys keep a stable order.
    /// Turned to face each camera that draws it (its world matrix's position and scale kept): billboard sprites
    /// on the tilted desktop map.
    bool billboard = false;
    /// Changes only with its own values (`Renderer::drawsStill`): kept in the pass even beside the view.
    bool still = false;
    /// Only pixels inside this rectangle are drawn (interface masks): pixels of the target from the bottom-left,
    /// for overlay items pixels of the draw list's screen.
    std::optional<Rect> clip_rect;
    /// Masks of any shape (interface stencil masks): with a reference above 0 the item draws only where the
    /// stencil holds it. A mask's own graphic instead raises the stencil from reference - 1 to reference where it
    /// covers, drawing its colour too only when stencil_color is set.
    int stencil_ref = 0;
    bool stencil_write = false;
    bool stencil_color = true;
};

/// Everything one camera draws this frame, in drawing order.
struct CameraPass {
    ObjectId camera;
    Matrix4x4 view; ///< World to camera space: +x right, +y up, +z along the view direction.
    Matrix4x4 projection; ///< Camera space to clip space (depth grows with z).
    Rect pixel_rect; ///< Where on the target it draws, pixels from the bottom-left.
    int target_width = 0; ///< The screen's or the render texture's size.
    int target_height = 0;
    std::shared_ptr<RenderTexture> target; ///< Null: the screen.
    CameraClearFlags clear_flags {};
    Color background;
    CameraSortMode sort_mode {};
    float depth = 0.0f; ///< The camera's depth order.
    std::vector<DrawItem> items;
};

/// One frame's drawing: camera passes by camera depth, then the screen-space interface items in the order they
/// were added. Built at the draw-list stage; both backends draw (or keep) exactly this.
class DrawList {
public:
    std::vector<CameraPass> passes;
    std::vector<DrawItem> overlay;
    int screen_width = 0;
    int screen_height = 0;

    /// A screen-space item drawn after every camera, over the whole screen, in pixels from the bottom-left; its
    /// source becomes Overlay unless it comes from the immediate-mode pass.
    void AddOverlay(DrawItem item);
    void Clear();
    bool IsEmpty() const { return passes.empty() && overlay.empty(); }
    /// Items of every pass, then the overlay, in drawing order (tests).
    std::vector<const DrawItem*> AllItems() const;
};

/// Whether the item lies wholly beside the view of that view-projection: every corner of its mesh's bounds beyond
/// one edge of it. Items a vertex stage of their own may move, billboards, masks and items without bounds never do.
bool LiesBesideView(const DrawItem& item, const Matrix4x4& view_projection);

/// Whether a pass may keep runs of still items in pictures of their own: drawn on the screen, sorted, through an
/// orthographic projection and a view that only moves (no turn), so that a picture in map space stays true while
/// the view pans and zooms.
bool KeepsStillPictures(const CameraPass& pass);

/// Sorts a pass's items into drawing order: sorting layer, sorting order, then back to front by depth, then
/// scene order.
void SortForDrawing(std::vector<DrawItem>& items);

} // namespace eng
