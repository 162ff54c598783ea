#include "eng/ui/UiSystem.h"

#include "eng/core/Console.h"
#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/ExactComponent.h"
#include "eng/core/Scene.h"
#include "eng/core/Scenes.h"
#include "eng/render/DrawList.h"
#include "eng/render/RenderState.h"
#include "eng/ui/Canvas.h"
#include "eng/ui/Graphic.h"
#include "eng/ui/Mask.h"
#include "eng/ui/PanelGroup.h"
#include "eng/ui/RectMask2D.h"
#include "eng/ui/Selectable.h"
#include "eng/ui/TextService.h"
#include "eng/ui/UiRect.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
constexpr const char* kEntityName = "eng.UiSystem"; // a name no game object takes

/// Places every rectangle of the canvases' trees against the screen.
void LayOutUiSystemCanvases(const std::vector<Canvas*>& canvases, Vector2 screen)
{
    for (Canvas* canvas : canvases) {
        canvas->Apply(screen);
        UiLayout::UpdateTree(canvas->Rect());
    }
}
} // namespace

UiSystem::UiSystem(Engine& engine)
    : m_engine(engine)
    , m_font_files(FontFiles::SystemDefaults())
{
    m_routing_step = engine.AddFrameStep(FrameStage::PointerRouting, [this] { RouteFrame(); });
    m_layout_step = engine.AddFrameStep(FrameStage::Services, [this] {
        UpdateLayouts();
        // Looks follow their state whether or not a draw list is built this frame.
        RefreshLooks();
    });
    if (RenderState* render = engine.GetBackend().GetRenderState())
        m_overlay = render->OverlayRequested().Connect([this](DrawList& list) { AddOverlay(list); });
}

UiSystem::~UiSystem() = default;

UiSystem* UiSystem::Find(Engine& engine)
{
    for (Entity* root : engine.GetScenes().KeptAcrossLoads().RootEntities())
        if (root->name == kEntityName)
            if (UiSystem* system = root->Get<UiSystem>()) return system;
    return nullptr;
}

UiSystem& UiSystem::Of(Engine& engine)
{
    if (UiSystem* system = Find(engine)) return *system;
    Entity& entity = engine.GetScenes().KeptAcrossLoads().CreateEntity(kEntityName);
    return entity.Add<UiSystem>(engine);
}

Vector2 UiSystem::ScreenSize() const
{
    if (RenderState* render = m_engine.GetBackend().GetRenderState())
        return { static_cast<float>(render->ScreenWidth()), static_cast<float>(render->ScreenHeight()) };
    return m_screen_size;
}

void UiSystem::SetScreenSize(Vector2 pixels)
{
    m_screen_size = { std::max(pixels.x, 1.0f), std::max(pixels.y, 1.0f) };
    if (RenderState* render = m_engine.GetBackend().GetRenderState())
        render->SetScreenSize(
            static_cast<int>(std::lround(m_screen_size.x)), static_cast<int>(std::lround(m_screen_size.y)));
}

TextService& UiSystem::Text()
{
    if (!m_text) m_text = std::make_unique<TextService>(m_font_files);
    return *m_text;
}

void UiSystem::SetFontFiles(FontFiles files)
{
    if (m_text) {
        Console::PrintError("eng::UiSystem: the fonts are already open; new font files apply to no label");
        return;
    }
    m_font_files = std::move(files);
}

Entity* UiSystem::Raycast(Vector2 screen_point) const
{
    return PointerRouter::Raycast(screen_point, RootCanvases());
}

std::vector<Entity*> UiSystem::RaycastAll(Vector2 screen_point) const
{
    return PointerRouter::RaycastAll(screen_point, RootCanvases());
}

void UiSystem::AddCanvas(Canvas& canvas)
{
    for (const Handle<Canvas>& handle : m_canvases)
        if (handle.Get() == &canvas) return;
    m_canvases.emplace_back(canvas);
}

void UiSystem::RemoveCanvas(Canvas& canvas)
{
    std::erase_if(m_canvases, [&](const Handle<Canvas>& handle) { return !handle || handle.Get() == &canvas; });
}

std::vector<Canvas*> UiSystem::RootCanvases() const
{
    std::vector<Canvas*> canvases;
    CollectRootCanvases(canvases);
    return canvases;
}

void UiSystem::CollectRootCanvases(std::vector<Canvas*>& canvases) const
{
    canvases.clear();
    for (const Handle<Canvas>& handle : m_canvases) {
        Canvas* canvas = handle.Get();
        if (!canvas || !canvas->IsActiveAndEnabled()) continue;
        Entity* parent = canvas->GetEntity().ParentEntity();
        if (parent && FindExactInParents<Canvas>(*parent)) continue; // drawn with the canvas it sits in
        canvases.push_back(canvas);
    }
    // Few canvases stand at the root, mostly one: sorting them in place, in their order where they tie, asks for
    // no scratch buffer, which the library's stable sort takes at every call.
    for (size_t i = 1; i < canvases.size(); ++i)
        for (size_t j = i; j > 0 && canvases[j]->sortOrder < canvases[j - 1]->sortOrder; --j)
            std::swap(canvases[j], canvases[j - 1]);
}

void UiSystem::AddSelectable(Selectable& selectable)
{
    for (const Handle<Selectable>& handle : m_selectables)
        if (handle.Get() == &selectable) return;
    m_selectables.emplace_back(selectable);
}

void UiSystem::RemoveSelectable(Selectable& selectable)
{
    std::erase_if(
        m_selectables, [&](const Handle<Selectable>& handle) { return !handle || handle.Get() == &selectable; });
}

void UiSystem::UpdateLayouts()
{
    std::vector<Canvas*> canvases = std::move(m_laid_out_canvases);
    CollectRootCanvases(canvases);
    LayOutUiSystemCanvases(canvases, ScreenSize());
    m_laid_out_canvases = std::move(canvases);
}

void UiSystem::RouteFrame()
{
    const Input& input = m_engine.GetInput();
    // A headless run with no pointer about (a simulation, most tests) tests no pointer against any rectangle: the
    // layout step later in the frame places them before a draw list is built or a test reads them, as it always
    // did, and the router only lets go of pointers that left.
    if (m_engine.GetBackend().IsHeadless() && input.Touches().empty() && !input.MousePresent()) {
        m_routed_canvases.clear();
        m_router.Route(input, m_routed_canvases);
        return;
    }
    // Layouts changed by last frame's code are placed before the pointer is tested against them. Placing
    // rectangles turns no canvas on or off, so the same canvases are routed.
    std::vector<Canvas*> canvases = std::move(m_routed_canvases);
    CollectRootCanvases(canvases);
    LayOutUiSystemCanvases(canvases, ScreenSize());
    m_router.Route(input, canvases);
    m_routed_canvases = std::move(canvases);
}

const UiSkin& UiSystem::Skin()
{
    if (!m_skin) m_skin = UiSkin::FromData();
    return *m_skin;
}

void UiSystem::RefreshLooks()
{
    std::erase_if(m_selectables, [](const Handle<Selectable>& handle) { return !handle; });
    std::vector<Handle<Selectable>> selectables = m_selectables;
    for (const Handle<Selectable>& handle : selectables)
        if (Selectable* selectable = handle.Get()) selectable->RefreshLook();
}

void UiSystem::AppendDrawItems(std::vector<DrawItem>& items)
{
    RefreshLooks();
    for (Canvas* canvas : RootCanvases()) {
        size_t canvas_first = items.size();
        for (const GraphicInCanvas& entry : PointerRouter::GraphicsInDrawOrder({ canvas })) {
            if (entry.groups.alpha <= 0.0f) continue;
            std::size_t first = items.size();
            entry.graphic->AddDrawItems(items, { entry.groups.alpha, entry.world });
            Entity& entity = entry.graphic->GetEntity();
            if (std::optional<Rect> clip = RectMask2D::ClipFor(entity))
                for (std::size_t i = first; i < items.size(); ++i)
                    items[i].clip_rect = *clip;
            int depth = Mask::DepthAbove(entity);
            auto* own_mask = entity.Get<Mask>();
            bool writes = own_mask && own_mask->IsActiveAndEnabled();
            if (depth > 0 || writes)
                for (std::size_t i = first; i < items.size(); ++i) {
                    items[i].stencil_ref = depth + (writes ? 1 : 0);
                    items[i].stencil_write = writes;
                    items[i].stencil_color = !writes || own_mask->showMaskGraphic;
                }
        }
        // A canvas drawn through a camera shows only inside that camera's viewport.
        std::optional<Rect> viewport = canvas->CameraViewport();
        if (!viewport) continue;
        for (size_t i = canvas_first; i < items.size(); ++i) {
            Rect clip = items[i].clip_rect.value_or(*viewport);
            float x_min = std::max(clip.xMin(), viewport->xMin());
            float y_min = std::max(clip.yMin(), viewport->yMin());
            float x_max = std::min(clip.xMax(), viewport->xMax());
            float y_max = std::min(clip.yMax(), viewport->yMax());
            items[i].clip_rect = Rect { x_min, y_min, std::max(x_max - x_min, 0.0f), std::max(y_max - y_min, 0.0f) };
        }
    }
}

void UiSystem::AddOverlay(DrawList& list)
{
    std::vector<DrawItem> items;
    AppendDrawItems(items);
    for (DrawItem& item : items)
        list.AddOverlay(std::move(item));
    if (m_text) m_text->NoticeAtlasChanges();
    if (!m_immediate.IsEmpty() || m_immediate.Drawing().ListenerCount() > 0) m_immediate.AppendTo(list, Text());
}

} // namespace eng
