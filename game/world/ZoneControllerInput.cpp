// How a zone reacts to the pointer (headquarters placement, selection, hover) and which units may pass
// through it or end a move in it.

#include "game/world/ITokenWorld.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Launcher.h"
#include "game/app/tables/Partner.h"

#include "foundation/core/Log.h"
#include "foundation/geometry/TouchEvent.h"

#include "eng/render/Camera.h"

#include <algorithm>

namespace korvun::game {

using korvun::engine::Log;
using korvun::engine::TouchEvent;

// ---- Touch, hover and selection ----

ZoneController::Outcome ZoneController::TouchBegin(TouchEvent& touch)
{
    // Once the headquarters stands, or before the zone has its world, the touch is only observed,
    // not claimed.
    if (world == nullptr || world->nexus != nullptr) return Outcome::Observed;
    // A headquarters is placed once a game: one that was lost is not built again.
    if (world->simulator != nullptr && world->simulator->nexusSpawned) return Outcome::Observed;
    // The callback is optional: with none set, no zone is ruled out here.
    if (world->events.tutorialAllowsSelection && !world->events.tutorialAllowsSelection(this)) return Outcome::Observed;
    // During the tutorial the bubble goes to the zone's cached position, wherever in the zone the
    // touch landed.
    const eng::Vector2 spot = world->IsTutorialActive() ? position() : touch.world;
    const ZoneSimulate& s = local();
    // The scenario is matched by the address of its launcher object, and missing launch data makes
    // this false, so an oil derrick blocks placement in that scenario alone.
    const bool oil_derrick_on_black_gold = world->launchdata && world->launchdata->meta == &Launcher::BlackGold()
        && HasGenericBuilding(WorldSimulation::kOilDerrickBuilding);
    if (s.zone_rebel_control || oil_derrick_on_black_gold || s.has_vip) {
        // The in-game error box shows this text; without the interface only the log tells.
        Log::Info("invalid hq location: {0}", ToString());
        return Outcome::Observed;
    }
    if (world->tokenWorld == nullptr) {
        Log::Warning("No token collection to place the headquarters' bubble in {0}.", ToString());
        return Outcome::Observed;
    }
    world->tokenWorld->PlaceNexusBubble(*this, spot);
    return Outcome::Claim;
}

void ZoneController::TouchEnd(TouchEvent&)
{
    if (world == nullptr) return;
    // A tutorial step may hold the selection where it points.
    const auto& allows = world->events.tutorialAllowsSelection;
    // The callback is asked about the selection this touch would lead to: null when the zone is
    // already selected and may be deselected, otherwise this zone.
    if (allows && !allows(world->selected == this && world->allowZoneDeselect ? nullptr : this)) return;
    world->SetZoneSelected(this, FailReason::None, false);
}

void ZoneController::OnSelect(ZoneController*, FailReason failReason)
{
    // The flag is set before the event fires, so listeners that read it see the new state.
    isSelected = true;
    selectionChanged.Invoke(true, failReason);
    if (world != nullptr) world->RenderSelectionDebug(*this);
}

void ZoneController::OnDeselect(ZoneController*)
{
    isSelected = false;
    selectionChanged.Invoke(false, FailReason::None);
}

void ZoneController::OnHoverBegin(ZoneController*, FailReason failReason)
{
    isHovered = true;
    hoverChanged.Invoke(true);
    // Hovering also selects, and passes on the reason so that listeners of selectionChanged can
    // show why the zone refuses.
    if (world != nullptr) world->SetZoneSelected(this, failReason, false);
}

void ZoneController::OnHoverEnd(ZoneController* next)
{
    isHovered = false;
    hoverChanged.Invoke(false);
    // The selection is cleared only when the pointer leaves for no zone; with a next zone, that
    // zone's OnHoverBegin replaces it.
    if (next == nullptr && world != nullptr) world->SetZoneSelected(nullptr, FailReason::None, false);
}

// ---- Movement rules ----

bool ZoneController::IsHeldForMovement() const
{
    // Dereferences the simulation unchecked, so callers must test it first, as AnyLinkedZone and
    // CanSoldierStepThroughHere do.
    const ZoneSimulate& s = *simulation;
    return s.has_fort() || s.has_militairy_hq || s.has_vip || s.has_expert;
}

bool ZoneController::IsOccupiedForMovement() const
{
    return simulation->num_soldiers() >= 1;
}

bool ZoneController::AnyLinkedZone(const std::function<bool(const ZoneController&)>& test) const
{
    // Links of weight 0 are skipped, so a fort or soldiers across such a link lend no support.
    return std::any_of(neighbours.begin(), neighbours.end(), [&](const Neighbour& link) {
        const ZoneController* other = link.Zone();
        return link.weight() > 0.0f && other != nullptr && other->simulation && test(*other);
    });
}

bool ZoneController::CanSoldierStepThroughHere(Partisan party, const std::vector<AttachmentType>& attachments,
    const ZoneController* origin, const ZoneController* stepOrigin) const
{
    if (world == nullptr || !world->simulation || !simulation) return false;
    const WorldSimulation& global = *world->simulation;
    const ZoneSimulate& s = *simulation;
    if (!global.soldier_can_enter_no_intel && !s.full_intel) return false;
    // Exempt units skip both the limited movement rule and the coalition's control bans; the other
    // checks still apply.
    const bool exempt = party == Partisan::International && world->partner == &Partner::Billionaire();

    if (global.unit_limited_movement && !exempt) {
        const auto held = [](const ZoneController& zone) { return zone.IsHeldForMovement(); };
        const bool support = IsHeldForMovement() || AnyLinkedZone(held);
        // Soldiers in the origin don't count, or the moving unit's own zone could support the
        // move. With no fort or other holder near, an empty zone whose only occupied neighbour is
        // the origin is refused; a fort in the origin would allow it, since support does not leave
        // the origin out.
        if (!IsOccupiedForMovement() && !support && !AnyLinkedZone([origin](const ZoneController& zone) {
                return &zone != origin && zone.IsOccupiedForMovement();
            }))
            return false;
        // The origin needs backing too: it must be held itself or have a linked zone that is held
        // or occupied. Its own soldiers are not enough.
        if (origin != nullptr && origin->simulation && !origin->IsHeldForMovement()
            && !origin->AnyLinkedZone(
                [](const ZoneController& zone) { return zone.IsHeldForMovement() || zone.IsOccupiedForMovement(); }))
            return false;
    }

    if (stepOrigin != nullptr && stepOrigin != this) {
        const auto link = std::find_if(neighbours.begin(), neighbours.end(),
            [stepOrigin](const Neighbour& candidate) { return candidate.Zone() == stepOrigin; });
        // Only a found link of weight exactly 0 is restricted: experts never cross it, others only
        // with soldiers_traverse_water. An origin that isn't a neighbour passes this test.
        if (link != neighbours.end() && link->weight() == 0.0f) {
            if (party == Partisan::Expert) return false;
            if (!global.soldiers_traverse_water) return false;
        }
    }

    const bool tank = std::find(attachments.begin(), attachments.end(), AttachmentType::Tank) != attachments.end();
    // Either tag is enough to stop a tank on poor roads: an assessment of 0.29 refuses it, 0.3
    // lets it through.
    if (tank && !global.tanks_ignore_terrain && (HasTag("mountain") || HasTag("forest")) && s.road_assessment < 0.3f)
        return false;

    if (party == Partisan::Expert && s.zone_rebel_control) return false;
    if (party == Partisan::International && !exempt) {
        if (s.zone_gov_control && global.coalition_prevent_move_gov_control) return false;
        if (s.zone_rebel_control && global.coalition_prevent_move_rebel_control) return false;
    }

    // The suit lets units pass through an erupting zone, but CanSoldierMoveHere still refuses to
    // let them stop there.
    if (global.eruption_enabled && s.eruption_zone_active && !global.eruption_fire_prox_suit) return false;
    return true;
}

bool ZoneController::CanSoldierMoveHere(
    Partisan party, const std::vector<AttachmentType>& attachments, const ZoneController* origin) const
{
    if (world == nullptr || !world->simulation || !simulation) return false;
    const ZoneSimulate& s = *simulation;
    // Experts need full intel here even when soldier_can_enter_no_intel lets units pass without
    // it.
    if (party == Partisan::Expert && (s.num_soldiers() > 0 || s.has_expert || !s.full_intel || s.total_rebels() > 0))
        return false;
    if (world->tokenWorld != nullptr && world->tokenWorld->HoldsActiveSoldier(*this)) return false;
    if (world->simulation->eruption_enabled && s.eruption_zone_active) return false;
    // With no step origin the link weight test is skipped, so a caller that cares about
    // zero-weight crossings must check the steps of the route separately.
    return CanSoldierStepThroughHere(party, attachments, origin, nullptr);
}

korvun::engine::UIAnchors ZoneController::GetAnchors() const
{
    const eng::Camera* camera = eng::Camera::Main();
    // The camera is looked up once per call, so all anchors are projected through the same one.
    return polygon.GetAnchors(
        [camera](eng::Vector3 point) { return camera != nullptr ? camera->WorldToScreenPoint(point) : point; });
}

} // namespace korvun::game
