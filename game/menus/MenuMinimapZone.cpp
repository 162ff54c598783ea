/*
 * Draws one campaign minimap marker from a polygon and colours it by four flags kept in the
 * marker's animator. Build adds land, fill and outline as child rects, makes their meshes and
 * leaves the zone locked. The Mark methods and SetSelected write flags and then repaint through
 * ApplyLook, so the colours are derived from the animator and hold no state of their own. A win
 * also switches the fill object on, and the other two results switch it off.
 */
#include "game/menus/MenuMinimapZone.h"

#include "game/menus/MenuWidgets.h"

#include "foundation/geometry/MeshTool2d.h"
#include "foundation/geometry/MutableMesh.h"
#include "foundation/geometry/SvgPolygon.h"
#include "foundation/geometry/UiMeshRenderer.h"

#include "eng/anim/Animator.h"
#include "eng/anim/AnimatorController.h"
#include "eng/core/Entity.h"
#include "eng/core/Transform.h"
#include "eng/ui/UiRect.h"

#include <utility>

namespace korvun::game {

namespace {

/// The marker's state machine: its four marks, and one state the look follows.
std::shared_ptr<const eng::AnimatorController> MarkerController()
{
    // Parsed on the first call and shared by the markers after that. A parse error leaves a null
    // pointer here for the rest of the run, as the static is not made again.
    static const std::shared_ptr<const eng::AnimatorController> made = [] {
        auto parsed = eng::AnimatorController::Parse("MenuMinimapZone", R"({ "parameters": [
            { "name": "isSelected", "type": "bool" }, { "name": "isPlayed", "type": "bool" },
            { "name": "isWon", "type": "bool" }, { "name": "isPlayable", "type": "bool" } ],
            "layers": [ { "name": "Base Layer", "defaultState": "Idle", "states": [ { "name": "Idle", "loop": true } ] } ] })");
        return parsed.HasError() ? nullptr : parsed.Value();
    }();
    return made;
}

} // namespace

using korvun::engine::MeshTool2d;
using korvun::engine::MutableMesh;
using korvun::engine::SvgPolygon;
using korvun::engine::UiMeshRenderer;

void MenuMinimapZone::SetState(const char* parameter, bool value)
{
    if (eng::Animator* states = alert.Get()) states->SetBool(parameter, value);
}

bool MenuMinimapZone::IsState(const char* parameter) const
{
    // A marker without an animator reads false for each flag, which ApplyLook paints as locked.
    const eng::Animator* states = alert.Get();
    return states != nullptr && states->GetBool(parameter);
}

void MenuMinimapZone::SetSelected(bool selected)
{
    SetState("isSelected", selected);
    ApplyLook();
}

void MenuMinimapZone::MarkCompleted()
{
    if (UiMeshRenderer* shown = fill.Get()) shown->GetEntity().SetActive(true);
    SetState("isPlayed", true);
    SetState("isWon", true);
    SetState("isPlayable", false);
    ApplyLook();
}

void MenuMinimapZone::MarkDefeated()
{
    if (UiMeshRenderer* shown = fill.Get()) shown->GetEntity().SetActive(false);
    SetState("isPlayed", true);
    SetState("isWon", false);
    SetState("isPlayable", false);
    ApplyLook();
}

void MenuMinimapZone::MarkUncompleted(bool isPlayable)
{
    if (UiMeshRenderer* shown = fill.Get()) shown->GetEntity().SetActive(false);
    // isWon is left as it was: ApplyLook reads it only once isPlayed is true, so an earlier win
    // does not show here.
    SetState("isPlayed", false);
    SetState("isPlayable", isPlayable);
    ApplyLook();
}

void MenuMinimapZone::ApplyLook()
{
    if (UiMeshRenderer* shown = fill.Get()) shown->color = kWon;
    // The result is tested before playability, so a played and lost zone gets kLandLost whatever
    // isPlayable says. With neither isPlayed nor isPlayable set it falls through to kLandLocked.
    if (UiMeshRenderer* ground = land.Get())
        ground->color = IsState("isPlayed") ? (IsState("isWon") ? kWon : kLandLost)
            : IsState("isPlayable")         ? kLandPlayable
                                            : kLandLocked;
    UiMeshRenderer* line = outline.Get();
    if (line == nullptr) return;
    // Selection outranks the result, but for the outline alone: a lost zone that is selected has a
    // kSelected line around kLandLost ground, and deselecting it brings kLost back from the flags.
    if (IsState("isSelected"))
        line->color = kSelected;
    else if (IsState("isPlayed"))
        line->color = IsState("isWon") ? kWon : kLost;
    else
        line->color = IsState("isPlayable") ? kPlayable : kLocked;
}

void MenuMinimapZone::RecreateMeshes()
{
    if (!svgPolygon) return;
    MeshTool2d tool(*svgPolygon);
    // Land and fill are handed the same mesh object, so they cover exactly the same area.
    auto area = std::make_shared<MutableMesh>(tool.GenerateMesh());
    if (UiMeshRenderer* ground = land.Get()) ground->SetSharedMesh(area);
    if (UiMeshRenderer* shown = fill.Get()) shown->SetSharedMesh(area);
    if (UiMeshRenderer* line = outline.Get())
        line->SetSharedMesh(std::make_shared<MutableMesh>(
            tool.GenerateOutline(1, MeshTool2d::Outline::Outside, false, MeshTool2d::OverlapStrategy::None, 15)));
}

MenuMinimapZone& MenuMinimapZone::Build(
    eng::Transform& parent, const std::string& name, std::vector<eng::Vector2> points)
{
    eng::UiRect& rect = AddRect(parent, name, { 0.5f, 0.5f }, { 0.5f, 0.5f }, { 0, 0 });
    MenuMinimapZone& zone = rect.GetEntity().Add<MenuMinimapZone>();
    zone.alert = &rect.GetEntity().Add<eng::Animator>();
    zone.alert->SetController(MarkerController());
    zone.land = &AddRect(rect.GetTransform(), "Land", { 0.5f, 0.5f }, { 0.5f, 0.5f }, { 0, 0 })
                     .GetEntity()
                     .Add<UiMeshRenderer>();
    zone.fill = &AddRect(rect.GetTransform(), "Fill", { 0.5f, 0.5f }, { 0.5f, 0.5f }, { 0, 0 })
                     .GetEntity()
                     .Add<UiMeshRenderer>();
    zone.outline = &AddRect(rect.GetTransform(), "Outline", { 0.5f, 0.5f }, { 0.5f, 0.5f }, { 0, 0 })
                        .GetEntity()
                        .Add<UiMeshRenderer>();
    // The shape and the three renderers have to be set before RecreateMeshes, which returns early
    // without a shape and passes over a missing renderer.
    zone.svgPolygon = std::make_shared<SvgPolygon>(eng::Vector2 { 0, 0 }, std::move(points));
    zone.RecreateMeshes();
    zone.MarkUncompleted(false);
    return zone;
}

void MenuMinimapPreset::ResetFromChildren()
{
    root = &GetEntity().GetTransform();
    // Cleared first, so that a second call replaces the list instead of adding the same zones
    // again.
    zones.clear();
    for (MenuMinimapZone* zone : GetEntity().GetAllInChildren<MenuMinimapZone>(true))
        zones.emplace_back(zone);
}

} // namespace korvun::game
