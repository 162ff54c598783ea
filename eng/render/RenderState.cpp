#include "eng/render/RenderState.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Scenes.h"
#include "eng/core/Transform.h"
#include "eng/render/Bounds.h"
#include "eng/render/Camera.h"
#include "eng/render/Material.h"
#include "eng/render/Mesh.h"
#include "eng/render/RenderTexture.h"
#include "eng/render/Renderer.h"
#include "eng/render/Shader.h"
#include "eng/render/Texture.h"

#include <algorithm>
#include <bit>
#include <stdexcept>

namespace eng {

RenderState* RenderState::TryCurrent()
{
    Engine* engine = Engine::TryCurrent();
    return engine ? engine->GetBackend().GetRenderState() : nullptr;
}

RenderState& RenderState::Current()
{
    RenderState* state = TryCurrent();
    if (!state) throw std::logic_error("eng::RenderState: no running engine with a render state");
    return *state;
}

namespace {

/// A float's order as an unsigned number (both zeros alike).
uint32_t OrderedBits(float value)
{
    if (value == 0.0f) value = 0.0f;
    auto bits = std::bit_cast<uint32_t>(value);
    return (bits & 0x80000000u) ? ~bits : bits | 0x80000000u;
}

uint64_t Biased(int value)
{
    return static_cast<uint64_t>(static_cast<uint32_t>(value) ^ 0x80000000u);
}

} // namespace

/// Whether the item lies wholly beside the camera's view: every corner of its mesh's bounds beyond one edge of the
/// view (left, right, top or bottom) in clip space. The rasteriser would set up its triangles and draw nothing.
/// Items a vertex stage of their own may move, billboards (turned at the camera later), masks and items without
/// bounds are kept, and so is what lies before or behind the view: the draw list holds it as it always did.
bool LiesBesideView(const DrawItem& item, const Matrix4x4& view_projection)
{
    if (!item.mesh || item.billboard || item.stencil_ref > 0 || item.source == DrawSource::Immediate) return false;
    if (item.material && !item.material->GetShader().VertexSource().empty()) return false;
    const Bounds& bounds = item.mesh->GetBounds();
    if (bounds.extents == Vector3 {}) return false;
    const Matrix4x4 to_clip = view_projection * item.world;
    // Bit k of `outside` stays set while every corner so far lies beyond edge k (x or y below -w or above w).
    unsigned outside = 0xF;
    for (int corner = 0; corner < 8 && outside != 0; ++corner) {
        const Vector3 p = bounds.Corner(corner);
        const Vector4 c = to_clip * Vector4 { p.x, p.y, p.z, 1.0f };
        const unsigned beyond
            = (c.x < -c.w ? 1u : 0u) | (c.x > c.w ? 2u : 0u) | (c.y < -c.w ? 4u : 0u) | (c.y > c.w ? 8u : 0u);
        outside &= beyond;
    }
    return outside != 0;
}

void RenderState::CollectRenderers(const Scenes& scenes, Collected& collected)
{
    collected.items.clear();
    collected.layers.clear();
    uint64_t sequence = 0;
    // IsDrawn covers what FindAllOfType would leave out but an entity pending destruction.
    for (Renderer* renderer : scenes.Index().All<Renderer>()) {
        if (!renderer->IsDrawn() || renderer->GetEntity().IsDestroyPending()) continue;
        size_t before = collected.items.size();
        renderer->AppendDrawItems(collected.items);
        collected.layers.resize(collected.items.size(), renderer->GetEntity().layer);
        for (size_t i = before; i < collected.items.size(); ++i)
            collected.items[i].sequence = sequence++;
    }
}

void RenderState::MakePass(const Camera& camera, Collected& collected, bool last_use, CameraPass& pass)
{
    pass.camera = camera.GetObjectId();
    pass.view = camera.WorldToCameraMatrix();
    pass.projection = camera.ProjectionMatrix();
    pass.pixel_rect = camera.PixelRect();
    pass.target_width = camera.TargetWidth();
    pass.target_height = camera.TargetHeight();
    pass.target = camera.targetTexture;
    pass.clear_flags = camera.clearFlags;
    pass.background = camera.backgroundColor;
    pass.sort_mode = camera.sortMode;
    pass.depth = camera.depth;

    // Drawing order as two numbers per item (sorting layer and order; depth, farther first; scene order), so
    // the sort moves small keys and each item is copied once, into its place.
    std::vector<DrawOrder>& order = collected.order;
    order.clear();
    std::vector<float>& depths = collected.depths;
    depths.resize(collected.items.size());
    const Matrix4x4 view_projection = pass.projection * pass.view;
    const bool keeps_still = KeepsStillPictures(pass);
    for (size_t i = 0; i < collected.items.size(); ++i) {
        if (!camera.SeesLayer(collected.layers[i])) continue;
        const DrawItem& item = collected.items[i];
        // A still item is kept for the picture its run is drawn into; the screen leaves it out when drawn alone.
        if (!(keeps_still && item.still) && LiesBesideView(item, view_projection)) continue;
        Vector3 origin { item.world.m[3][0], item.world.m[3][1], item.world.m[3][2] };
        if (item.source == DrawSource::Line && item.mesh) origin = item.mesh->GetBounds().center;
        float depth = pass.view.MultiplyPoint3x4(origin).z;
        depths[i] = depth;
        order.push_back({ Biased(item.sorting_layer) << 32 | Biased(item.sorting_order),
            static_cast<uint64_t>(~OrderedBits(depth)) << 32 | static_cast<uint32_t>(i) });
    }
    // Scene order is often drawing order already (one depth, one sorting layer).
    bool in_order = std::is_sorted(order.begin(), order.end());
    if (!in_order) std::sort(order.begin(), order.end());

    pass.items.clear();
    if (last_use && order.size() == collected.items.size()) {
        // The last camera sees every item (the usual single camera): they are put in order where they are.
        std::swap(pass.items, collected.items);
        std::vector<bool>& placed = collected.placed;
        placed.assign(order.size(), false);
        for (size_t start = 0; start < order.size() && !in_order; ++start) {
            if (placed[start] || static_cast<uint32_t>(order[start].second) == start) continue;
            DrawItem held = std::move(pass.items[start]);
            size_t at = start;
            for (;;) {
                placed[at] = true;
                auto from = static_cast<uint32_t>(order[at].second);
                if (from == start) break;
                pass.items[at] = std::move(pass.items[from]);
                at = from;
            }
            pass.items[at] = std::move(held);
        }
    } else {
        pass.items.reserve(order.size());
        for (const DrawOrder& key : order) {
            DrawItem& item = collected.items[static_cast<uint32_t>(key.second)];
            if (last_use)
                pass.items.emplace_back(std::move(item));
            else
                pass.items.emplace_back(item);
        }
    }
    for (size_t i = 0; i < order.size(); ++i) {
        DrawItem& added = pass.items[i];
        added.depth = depths[static_cast<uint32_t>(order[i].second)];
        if (added.billboard) {
            const Matrix4x4& world = added.world;
            Vector3 position { world.m[3][0], world.m[3][1], world.m[3][2] };
            Vector3 scale { Vector3 { world.m[0][0], world.m[0][1], world.m[0][2] }.Magnitude(),
                Vector3 { world.m[1][0], world.m[1][1], world.m[1][2] }.Magnitude(),
                Vector3 { world.m[2][0], world.m[2][1], world.m[2][2] }.Magnitude() };
            added.world = Matrix4x4::TRS(position, camera.GetTransform().Rotation(), scale);
        }
    }
}

CameraPass RenderState::PassOf(const Camera& camera, const Scenes& scenes) const
{
    Collected collected;
    CollectRenderers(scenes, collected);
    CameraPass pass;
    MakePass(camera, collected, true, pass);
    return pass;
}

void RenderState::DrawNow(DrawList list)
{
    list.screen_width = m_screen_width;
    list.screen_height = m_screen_height;
    list.overlay.clear(); // on-demand drawing goes into textures only
    if (m_immediate_drawer) {
        m_immediate_drawer(list);
        return;
    }
    for (CameraPass& pass : list.passes) {
        std::erase_if(m_drawn_now, [&](const CameraPass& kept) { return kept.target == pass.target; });
        pass.items.clear(); // only what the pass cleared to is read back
        m_drawn_now.push_back(std::move(pass));
    }
}

void RenderState::Attach(Engine& engine)
{
    if (m_attached == &engine && m_draw_step.Connected()) return;
    m_attached = &engine;
    m_draw_step = engine.AddFrameStep(FrameStage::DrawList, [this, &engine] { BuildDrawList(engine.GetScenes()); });
}

void RenderState::Detach()
{
    m_draw_step.Disconnect();
    m_attached = nullptr;
    m_draw_list.Clear();
}

void RenderState::SetScreenSize(int width, int height)
{
    m_screen_width = std::max(width, 1);
    m_screen_height = std::max(height, 1);
}

void RenderState::BuildDrawList(const Scenes& scenes)
{
    // Last frame's item storage is kept for this one's passes.
    for (CameraPass& pass : m_draw_list.passes) {
        pass.items.clear();
        m_spare_items.push_back(std::move(pass.items));
    }
    m_draw_list.Clear();
    m_draw_list.screen_width = m_screen_width;
    m_draw_list.screen_height = m_screen_height;

    std::vector<Camera*> cameras;
    for (Camera* camera : scenes.FindAllOfType<Camera>())
        if (camera->IsDrawing()) cameras.push_back(camera);
    // Cameras into render textures draw first, so what they drew can be shown on the screen in the same frame.
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
        bool a_offscreen = a->targetTexture != nullptr;
        bool b_offscreen = b->targetTexture != nullptr;
        if (a_offscreen != b_offscreen) return a_offscreen;
        return a->depth < b->depth;
    });

    // Every renderer's items once, in scene order; each camera then takes the ones of layers it sees.
    if (!cameras.empty()) CollectRenderers(scenes, m_collected);
    for (size_t i = 0; i < cameras.size(); ++i) {
        CameraPass& pass = m_draw_list.passes.emplace_back();
        if (!m_spare_items.empty()) {
            pass.items = std::move(m_spare_items.back());
            m_spare_items.pop_back();
        }
        MakePass(*cameras[i], m_collected, i + 1 == cameras.size(), pass);
    }
    m_collected.items.clear();
    m_overlay_requested.Invoke(m_draw_list);
}

std::vector<uint8_t> RenderState::ReadPixels(const RenderTexture& texture) const
{
    if (m_pixel_reader) {
        std::vector<uint8_t> pixels = m_pixel_reader(texture);
        if (pixels.size() == static_cast<size_t>(texture.Width()) * static_cast<size_t>(texture.Height()) * 4)
            return pixels;
    }
    Color32 cleared { 0, 0, 0, 0 };
    for (const CameraPass& pass : m_drawn_now)
        if (pass.target.get() == &texture && pass.clear_flags == CameraClearFlags::SolidColor)
            cleared = Color32::From(pass.background);
    for (const CameraPass& pass : m_draw_list.passes)
        if (pass.target.get() == &texture && pass.clear_flags == CameraClearFlags::SolidColor)
            cleared = Color32::From(pass.background);
    std::vector<uint8_t> pixels(static_cast<size_t>(texture.Width()) * static_cast<size_t>(texture.Height()) * 4);
    for (size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = cleared.r;
        pixels[i + 1] = cleared.g;
        pixels[i + 2] = cleared.b;
        pixels[i + 3] = cleared.a;
    }
    return pixels;
}

} // namespace eng
