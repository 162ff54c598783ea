/*
 * Runs a drag onto the map, from making the token that follows the pointer to reporting where the
 * touch ended. Each move repaints the highlights, moves the token and calls the subclass's
 * FindTarget, which sets current and failReason before the status text is worked out from them.
 * Zones are picked by the point under the pointer, tokens by distance within a radius. A touch
 * begin retains the shared active-ability state and the touch end releases it, so the two must
 * stay paired.
 */
#include "game/tokens/UIToken.h"

#include "game/tokens/Token.h"
#include "game/tokens/WorldTokens.h"

#include "game/map/ZoneLooks.h"
#include "game/map/ZoneRenderer.h"
#include "game/world/GlobalState.h"
#include "game/world/WorldController.h"
#include "game/world/ZoneController.h"

#include "foundation/core/Log.h"
#include "foundation/geometry/InputEvents.h"
#include "foundation/geometry/TouchEvent.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Transform.h"
#include "eng/res/Resources.h"
#include "eng/res/Template.h"

#include <limits>

namespace korvun::game {

using korvun::engine::Log;
using korvun::engine::TouchEvent;

namespace {

/// Drag tokens stand in front of the map and every token on it.
constexpr float kDragDepth = -40.0f;

// Copies the template at path if it is found and loads, and otherwise makes a bare entity named
// after the path. Either way the entity ends up with a Kind component, since one is added when the
// template has none.
template <typename Kind> Kind& SpawnDragToken(WorldController& world, eng::Vector2 point, const char* path)
{
    eng::Entity* made = nullptr;
    // The span holds a single extension, the third in the list, so a file with another extension
    // is not found here and the bare entity is used.
    if (eng::Resources::FindFile(path, std::span<const std::string_view>(&eng::Resources::kTextExtensions[2], 1)))
        if (std::shared_ptr<const eng::Template> original = eng::Resources::LoadTemplate(path))
            made = &eng::Copy(*original);
    if (made == nullptr) made = &eng::CreateEntity(path);
    Kind* kind = made->Get<Kind>();
    if (kind == nullptr) kind = &made->Add<Kind>();
    kind->world = &world;
    kind->worldPosition = point;
    made->GetTransform().SetPosition({ point.x, point.y, kDragDepth });
    return *kind;
}

} // namespace

template <typename T> void UIToken<T>::TakeTouchFrom(korvun::engine::IEventHandler& holder)
{
    if (world != nullptr && world->input() != nullptr) world->input()->SwapHandler(holder, *this, true);
}

// The drag token sits under the pointer and can be hit itself, so a lone hit on its own entity
// still counts as the map. The token plus a button gives two hits and counts as interface.
template <typename T> bool UIToken<T>::PointerIsOverTheMap(TouchEvent& touch) const
{
    const std::vector<eng::Entity*>& hits = touch.raycastGuiResults();
    return hits.empty() || (hits.size() == 1 && hits.front() == &GetEntity());
}

// Reads failReason, so callers must set it first. An empty answer leaves the previous text
// standing; TouchEnd is what clears it.
template <typename T> void UIToken<T>::ShowStatus(T* subject)
{
    Status status = TopbarStatusImpl(subject, failReason);
    if (status) shownStatus = std::move(status);
}

template <typename T> typename UIToken<T>::Outcome UIToken<T>::TouchBegin(TouchEvent&)
{
    GlobalState::IsActiveAbility().Retain();
    UpdateSelection(false);
    return Outcome::Claim;
}

template <typename T> typename UIToken<T>::Outcome UIToken<T>::TouchMove(TouchEvent& touch)
{
    UpdateSelection(false);
    worldPosition = touch.world;
    // Only x and y follow the pointer; the old z is kept so the token stays at the depth it was
    // spawned with.
    const eng::Vector3 at = GetEntity().GetTransform().Position();
    GetEntity().GetTransform().SetPosition({ touch.world.x, touch.world.y, at.z });
    FindTarget(touch);
    return Outcome::Claim;
}

template <typename T> void UIToken<T>::TouchEnd(TouchEvent& touch)
{
    // A second end must do nothing, or the ability state would be released twice and Ended raised
    // twice.
    if (ended) return;
    ended = true;
    GlobalState::IsActiveAbility().Release();
    shownStatus.reset();
    // Raised before the hover and highlights are cleared and before the entity is destroyed, so
    // listeners can still read current and the reason.
    Ended.Invoke(touch, failReason);
    if (world != nullptr) world->OnZoneHover(nullptr, touch, FailReason::None);
    UpdateSelection(true);
    if (world != nullptr && world->input() != nullptr) world->input()->SetFirstResponder(nullptr);
    // The picture's fade-out ends by removing it.
    eng::Destroy(GetEntity());
}

// The member templates are defined in this file and the header declares these instantiations
// extern, so a new target type needs a line in both places.
template class UIToken<ZoneController>;
template class UIToken<Token>;

// ---- Onto zones ----

UITokenZone& UITokenZone::Spawn(WorldController& world, eng::Vector2 worldPoint)
{
    return SpawnDragToken<UITokenZone>(world, worldPoint, kTemplatePath);
}

void UITokenZone::FindTarget(TouchEvent& touch)
{
    ZoneController* previous = current;
    if (PointerIsOverTheMap(touch)) {
        ZoneController* under = world != nullptr ? world->GetZoneAt(touch.world, false) : nullptr;
        if (under != nullptr && IsApplicableImpl(*under)) {
            current = under;
            failReason = FailReason::None;
        } else {
            current = nullptr;
            // No zone under the pointer gives Hinterlands; a zone that IsApplicable refuses gives
            // CantHoverZone.
            failReason = under == nullptr ? FailReason::Hinterlands : FailReason::CantHoverZone;
        }
        // Passes the zone under the pointer even when it was refused, whereas current is null in
        // that case.
        if (world != nullptr) world->OnZoneHover(under, touch, failReason);
        ShowStatus(under);
    } else {
        // Over interface current keeps the last zone, so failReason is what tells that the pointer
        // has left the map.
        failReason = FailReason::UI;
        ShowStatus(nullptr);
    }
    if (current != previous) OnHoverChanged.Invoke(current, previous);
}

// Gives each zone one of three looks: accepted shows the outline, refused shows the bars, and
// forceHide shows neither. With forceHide the IsApplicable callback isn't called at all.
void UITokenZone::UpdateSelection(bool forceHide)
{
    if (world == nullptr) return;
    for (ZoneController* zone : world->zones) {
        ZoneRenderer* look = LookOf(*zone);
        if (look == nullptr) continue;
        const bool refused = forceHide || !IsApplicableImpl(*zone);
        look->ShowOutline(!refused);
        if (refused && !forceHide)
            look->ShowBars();
        else
            look->HideBars();
    }
}

// ---- Onto tokens ----

UITokenToken& UITokenToken::Spawn(WorldController& world, eng::Vector2 worldPoint)
{
    return SpawnDragToken<UITokenToken>(world, worldPoint, kTemplatePath);
}

void UITokenToken::FindTarget(TouchEvent& touch)
{
    Token* previous = current;
    if (PointerIsOverTheMap(touch) && world != nullptr && world->tokens != nullptr) {
        // Two candidates are tracked so that an acceptable token wins over a nearer refused one:
        // refused at 20 units and accepted at 100 picks the latter. The nearest token of either
        // kind only supplies the status text when none is acceptable.
        Token* nearestAcceptable = nullptr;
        Token* nearest = nullptr;
        float bestAcceptable = std::numeric_limits<float>::infinity();
        float best = std::numeric_limits<float>::infinity();
        // Strictly nearer only: of tokens at the same distance the first in the collection wins.
        for (Token* token : world->tokens->All()) {
            const eng::Vector2 d = token->position() - touch.world;
            const float squared = d.x * d.x + d.y * d.y;
            // Compares squares to avoid a root, and the edge is outside: an offset of (90, 120)
            // gives 8100 + 14400 = 22500, exactly 150 squared, and is skipped.
            if (squared >= kPickRadius * kPickRadius) continue;
            if (squared < best) {
                best = squared;
                nearest = token;
            }
            // The distance is tested first, so the callback runs only for tokens that could become
            // the new best.
            if (squared < bestAcceptable && IsApplicableImpl(*token)) {
                bestAcceptable = squared;
                nearestAcceptable = token;
            }
        }
        if (nearestAcceptable != nullptr) {
            current = nearestAcceptable;
            failReason = FailReason::None;
            ShowStatus(nearestAcceptable);
        } else {
            current = nullptr;
            failReason = FailReason::CantHoverZone;
            // With no token in range this passes null, so a TopbarStatus callback must accept a
            // null subject.
            ShowStatus(nearest);
        }
    } else {
        failReason = FailReason::UI;
        ShowStatus(nullptr);
    }
    // Raised on every call, even when current equals previous, unlike the zone version, which
    // raises it only on a change.
    OnHoverChanged.Invoke(current, previous);
}

void UITokenToken::UpdateSelection(bool forceHide)
{
    if (world == nullptr || world->tokens == nullptr) return;
    for (Token* token : world->tokens->All()) {
        const bool refused = forceHide || !IsApplicableImpl(*token);
        token->ApplicableIndicatorActive(!refused);
        token->InapplicableIndicatorActive(refused && !forceHide);
    }
}

} // namespace korvun::game
