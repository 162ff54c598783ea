// A token under the pointer: taps click it, a press and move drags it over the map with every zone it may
// enter outlined, and the drop moves it into the zone under it or puts it back where it was picked up.

#include "game/tokens/Token.h"
#include "game/tokens/TokenHandle.h"
#include "game/tokens/WorldTokens.h"

#include "game/map/ZoneLooks.h"
#include "game/map/ZoneRenderer.h"
#include "game/view/ToolTip.h"
#include "game/world/GlobalState.h"
#include "game/world/PathSearch.h"
#include "game/world/Simulator.h"
#include "game/world/WorldController.h"
#include "game/world/ZoneController.h"

#include "foundation/core/Log.h"
#include "foundation/geometry/TouchEvent.h"

#include "eng/core/Entity.h"
#include "eng/core/Transform.h"

namespace korvun::game {

using korvun::engine::Log;
using korvun::engine::TouchEvent;

// Null when there is no world or the world holds no simulation yet, so each caller tests the
// result before using it.
WorldSimulation* Token::global() const
{
    return world != nullptr ? world->simulation.get() : nullptr;
}

std::string Token::HandlerName() const
{
    return GetEntity().name;
}

// A plain token is not limited by reach. UpdateZoneOutlines also takes a null map to mean no
// limit, so an override may return none.
std::shared_ptr<const IReachableMap> Token::GetReach()
{
    return std::make_shared<ReachableEverywhere>();
}

bool Token::MayMoveTo(WorldSimulation& global, WorldController& world_controller, ZoneController& to)
{
    return CanMove(global, world_controller, to) && Reaches(to);
}

void Token::OnClick(WorldSimulation&, WorldController& world_controller, ZoneController& zone)
{
    world_controller.SetZoneSelected(&zone, FailReason::None, false);
}

ZoneController* Token::DetermineZone(bool relaxed)
{
    if (world == nullptr) {
        Log::Error("Token.DetermineZone({0}) world is null. Returning null. Is this==null? {1}.", relaxed, false);
        return nullptr;
    }
    const eng::Vector3 local = GetEntity().GetTransform().LocalPosition();
    return world->GetZoneAt({ local.x, local.y }, relaxed);
}

// Writes the new x and y and keeps z, so dragging leaves the token's depth alone. The relaxed
// lookup then works from the transform just written, so the position has to be set first.
ZoneController* Token::TryPlaceAt(eng::Vector2 point)
{
    eng::Transform& transform = GetEntity().GetTransform();
    transform.SetLocalPosition({ point.x, point.y, transform.LocalPosition().z });
    return DetermineZone(true);
}

// Settles a drop. An accepted move sets the zone before OnMove, so overrides already see the new
// zone there. A refused one, a null zone included, calls CouldNotMove and then OnMove with the old
// zone on both sides. Without a world or simulation it returns false and calls neither.
bool Token::MoveTokenToZone(ZoneController* next)
{
    WorldSimulation* region = global();
    if (world == nullptr || region == nullptr) return false;
    ZoneController* from = zone();
    const bool moved = next != nullptr && MayMoveTo(*region, *world, *next);
    if (moved) {
        SetZone(next);
        OnMove(*region, *world, from, next);
    } else {
        CouldNotMove(*region, *world, from, next);
        OnMove(*region, *world, from, from);
    }
    // Runs for a refused move as well as for an accepted one.
    if (world->simulator != nullptr) world->simulator->ResetTurn();
    return moved;
}

// Keeps the gap between token and pointer so the token does not jump to the pointer on the first
// move. With the token at (10, 4) and the touch at (12, 5) the offset is (-2, -1), and a later
// touch at (20, 9) places the token at (18, 8).
void Token::SetPickupPosition(eng::Vector2 touchWorld)
{
    pickupPosition = position();
    touchOffset = pickupPosition - touchWorld;
}

// Leaves each drawn zone in one of three states: allowed shows the outline without bars, refused
// shows bars without an outline, and forceHide clears both, which is how TouchEnd tidies up after
// a drag.
void Token::UpdateZoneOutlines(bool forceHide)
{
    WorldSimulation* region = global();
    if (world == nullptr || region == nullptr) return;
    // Fetched once before the loop, since an override may have to search the map to build it.
    const std::shared_ptr<const IReachableMap> reach = GetReach();
    for (ZoneController* candidate : world->zones) {
        ZoneRenderer* look = LookOf(*candidate);
        if (look == nullptr) continue;
        const bool refused
            = forceHide || !CanMove(*region, *world, *candidate) || (reach != nullptr && !reach->CanMove(*candidate));
        look->ShowOutline(!refused);
        if (refused && !forceHide)
            look->ShowBars();
        else
            look->HideBars();
    }
}

Token::Outcome Token::TouchBegin(TouchEvent& touch)
{
    if (!enabledDuringLimitedInteraction && GlobalState::LimitedInteraction().Count() != 0) return Outcome::Ignored;
    isMoving = true;
    m_touchMoved = false;
    TokenHandle* handle = tokenHandle();
    korvun::ui::ToolTip* status_tip = handle != nullptr ? handle->Tooltip() : nullptr;
    if (status_tip != nullptr) status_tip->autoHide = false;
    shownStatus = GetTopBarStatus();
    // With a handle the status is its tooltip; without one it is the info box's line.
    if (status_tip != nullptr && shownStatus) status_tip->SetText(shownStatus->second);
    // A locked token still claims the touch, so a tap can reach OnClick in TouchEnd, but it gets
    // no outlines and no pick-up point.
    if (lockMovement) return Outcome::Claim;
    if (world != nullptr && world->tokens != nullptr) world->tokens->MoveToTop(*this);
    GlobalState::IsActiveAbility().Retain(uniqueid());
    UpdateZoneOutlines(false);
    SetPickupPosition(touch.world);
    return Outcome::Claim;
}

Token::Outcome Token::TouchMove(TouchEvent& touch)
{
    // The event's own flag tells only this frame's movement; a tap is a touch that never moved.
    if (touch.hasMoved()) m_touchMoved = true;
    if (!lockMovement && isMoving && world != nullptr) {
        const eng::Vector2 point = touch.world + touchOffset;
        TryPlaceAt(point);
        // The strict lookup, unlike the relaxed one in TryPlaceAt, so a point outside the zones
        // can give null and count as leaving the last zone.
        ZoneController* under = world->GetZoneAt(point, false);
        // Hover work runs only when the zone under the token changes. This matters because
        // OnHoverChange can start a path search, which would otherwise run on every move.
        if (under != hover) {
            ZoneController* previous = hover;
            hover = under;
            WorldSimulation* region = global();
            if (under != nullptr) {
                const bool can = region != nullptr && CanMove(*region, *world, *under);
                world->OnZoneHover(under, touch, can ? FailReason::None : FailReason::CantHoverZone);
            } else {
                world->OnZoneHover(nullptr, touch, FailReason::None);
            }
            // Fires once per drag, before the first OnHoverChange; TouchEnd clears the flag for
            // the next one.
            if (!isHovering) {
                isHovering = true;
                OnHoverBegin();
            }
            OnHoverChange(previous, under);
        }
    }
    return clickable ? Outcome::Claim : Outcome::Ignored;
}

void Token::TouchEnd(TouchEvent& touch)
{
    isMoving = false;
    if (TokenHandle* handle = tokenHandle())
        if (korvun::ui::ToolTip* status_tip = handle->Tooltip()) status_tip->autoHide = true;
    shownStatus.reset();
    isHovering = false;
    // Both flags must be clear for a tap: m_touchMoved remembers earlier frames, while hasMoved
    // covers movement in the closing frame that TouchMove may not have seen.
    if (!m_touchMoved && !touch.hasMoved()) {
        WorldSimulation* region = global();
        if (zone() != nullptr && region != nullptr && world != nullptr)
            OnClick(*region, *world, *zone());
        else
            Log::Warning("A token click took place without a zone associated. Click is ignored.");
    }
    GlobalState::IsActiveAbility().Release(uniqueid());
    if (lockMovement || destroyAndDissipate) return;
    UpdateZoneOutlines(true);
    // The strict lookup gives null off the map, which MoveTokenToZone refuses, so the token goes
    // back to the point stored by SetPickupPosition.
    if (!MoveTokenToZone(DetermineZone(false))) Relocate(pickupPosition);
    if (hover != nullptr && world != nullptr) {
        world->OnZoneHover(nullptr, touch, FailReason::None);
        hover = nullptr;
    }
}

bool Token::HandleShowsByZoom() const
{
    return world != nullptr && world->tokens != nullptr && world->tokens->ShouldTokenHandleShow();
}

Token::Outcome Token::HoverBegin(TouchEvent& touch)
{
    // The badge hears of the hover before its visibility is worked out again; HoverEnd keeps the
    // same order.
    if (TokenHandle* handle = tokenHandle()) handle->HoverBegin(touch);
    isPointerOver = true;
    ToggleTokenHandleVisibility(HandleShowsByZoom());
    return Outcome::Claim;
}

Token::Outcome Token::HoverMove(TouchEvent&)
{
    isPointerOver = true;
    ToggleTokenHandleVisibility(HandleShowsByZoom());
    return Outcome::Claim;
}

void Token::HoverEnd(TouchEvent& touch)
{
    if (TokenHandle* handle = tokenHandle()) handle->HoverEnd(touch);
    isPointerOver = false;
    ToggleTokenHandleVisibility(HandleShowsByZoom());
}

} // namespace korvun::game
