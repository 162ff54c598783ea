/*
 * Each frame the mouse position becomes a world point, and Follow looks up the zone there and
 * compares its ident with m_drawn. Drawing happens only when the two differ, so a pointer resting
 * in one zone costs a lookup but no redraw.
 */
#include "game/world/DebugViewHover.h"

#include "game/world/DebugRenderMode.h"
#include "game/world/WorldController.h"
#include "game/world/ZoneController.h"

#include "foundation/core/DebugGizmos.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/input/Input.h"
#include "eng/render/Camera.h"

namespace korvun::game {

ZoneController* DebugViewHover::ZoneAt(const std::vector<ZoneController*>& zones, eng::Vector2 point)
{
    for (ZoneController* zone : zones)
        if (zone != nullptr && zone->polygon.Contains(point)) return zone;
    return nullptr;
}

void DebugViewHover::Follow(WorldController& world, std::optional<eng::Vector2> pointer)
{
    const bool follows
        = world.debugRenderMode == DebugRenderMode::Neighbours || world.debugRenderMode == DebugRenderMode::Steps;
    // Only the remembered ident is dropped here, no gizmo is cleared. Once hovering resumes, even
    // the same zone counts as changed and is drawn again.
    if (!follows || world.selected != nullptr) {
        m_drawn.clear();
        return;
    }
    ZoneController* under = pointer ? ZoneAt(world.zones, *pointer) : nullptr;
    const std::string ident = under != nullptr ? under->ident() : std::string();
    // No zone gives an empty ident, which equals an empty m_drawn, so the clearing below runs only
    // once after the pointer leaves a drawn zone.
    if (ident == m_drawn) return;
    m_drawn = ident;
    if (under != nullptr) {
        world.RenderSelectionDebug(*under);
        return;
    }
    korvun::engine::DebugGizmos::Clear(
        world.debugRenderMode == DebugRenderMode::Neighbours ? "zone-debug-neighbours-key" : "debugrendermode");
}

void DebugViewHover::OnFrame()
{
    WorldController* world = GetEntity().Get<WorldController>();
    if (world == nullptr) return;
    std::optional<eng::Vector2> pointer;
    const eng::Input& input = eng::Engine::Current().GetInput();
    if (const eng::Camera* camera = eng::Camera::Main(); camera != nullptr && input.MousePresent()) {
        const eng::Vector3 at = camera->ScreenToWorldPoint({ input.MousePosition().x, input.MousePosition().y, 10 });
        pointer = eng::Vector2 { at.x, at.y };
    }
    Follow(*world, pointer);
}

} // namespace korvun::game
