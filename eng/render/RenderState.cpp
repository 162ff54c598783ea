#include "eng/render/RenderState.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Scenes.h"
#include "eng/core/Transform.h"
#include "eng/render/Camera.h"
#include "eng/render/Mesh.h"
#include "eng/render/RenderTexture.h"
#include "eng/render/Renderer.h"
#include "eng/render/Texture.h"

#include <algorithm>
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

struct SeenRenderer {
    int layer;
    std::vector<DrawItem> items;
};

std::vector<SeenRenderer> CollectRenderers(const Scenes& scenes)
{
    std::vector<SeenRenderer> renderers;
    uint64_t sequence = 0;
    for (Renderer* renderer : scenes.FindAllOfType<Renderer>()) {
        if (!renderer->IsDrawn()) continue;
        SeenRenderer seen { renderer->GetEntity().layer, {} };
        renderer->AppendDrawItems(seen.items);
        for (DrawItem& item : seen.items)
            item.sequence = sequence++;
        if (!seen.items.empty()) renderers.push_back(std::move(seen));
    }
    return renderers;
}

CameraPass MakePass(const Camera& camera, const std::vector<SeenRenderer>& renderers)
{
    CameraPass pass;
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
    for (const SeenRenderer& seen : renderers) {
        if (!camera.SeesLayer(seen.layer)) continue;
        for (const DrawItem& item : seen.items) {
            DrawItem& added = pass.items.emplace_back(item);
            if (item.billboard) {
                Vector3 position { item.world.m[3][0], item.world.m[3][1], item.world.m[3][2] };
                Vector3 scale { Vector3 { item.world.m[0][0], item.world.m[0][1], item.world.m[0][2] }.Magnitude(),
                    Vector3 { item.world.m[1][0], item.world.m[1][1], item.world.m[1][2] }.Magnitude(),
                    Vector3 { item.world.m[2][0], item.world.m[2][1], item.world.m[2][2] }.Magnitude() };
                added.world = Matrix4x4::TRS(position, camera.GetTransform().Rotation(), scale);
            }
            Vector3 origin { item.world.m[3][0], item.world.m[3][1], item.world.m[3][2] };
            if (item.source == DrawSource::Line && item.mesh) origin = item.mesh->GetBounds().center;
            added.depth = pass.view.MultiplyPoint3x4(origin).z;
        }
    }
    SortForDrawing(pass.items);
    return pass;
}

} // namespace

CameraPass RenderState::PassOf(const Camera& camera, const Scenes& scenes) const
{
    return MakePass(camera, CollectRenderers(scenes));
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

void RenderState::SetScreenSize(int width, int height)
{
    m_screen_width = std::max(width, 1);
    m_screen_height = std::max(height, 1);
}

void RenderState::BuildDrawList(const Scenes& scenes)
{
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
    std::vector<SeenRenderer> renderers = CollectRenderers(scenes);
    for (const Camera* camera : cameras)
        m_draw_list.passes.push_back(MakePass(*camera, renderers));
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
