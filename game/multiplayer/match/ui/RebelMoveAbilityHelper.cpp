/*
 * Runs the selection of one insurgent move as a small state machine around fromZone: while it is
 * null a drop picks the origin, afterwards a drop picks a target. Targets add up in targetZones
 * against the count taken at the origin, and once that is used up FinishSelectingTargets reports
 * the move and Reset clears the selection. The effects outside go through callbacks, each tested
 * before its call, so an unset one is skipped. The footprints are a separate pool of images,
 * hidden and reused as the pointed zone changes.
 */
#include "game/multiplayer/match/ui/RebelMoveAbilityHelper.h"

#include "game/map/ScreenSpaceFootprint.h"
#include "game/map/multiplayer/MultiplayerMinimapZone.h"

#include "foundation/view/StateSprite.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Transform.h"
#include "eng/res/Resources.h"
#include "eng/res/Template.h"
#include "eng/ui/Image.h"
#include "eng/ui/UiRect.h"

#include <algorithm>
#include <cmath>

namespace korvun::ui {

namespace {

/// A fight past this share of its progress keeps the insurgents in their zone.
constexpr float kHoldingFight = 0.2f;
/// The footprints' layout along a route.
constexpr float kPrintSpacing = 4.5f * 3.0f;
// Prints alternate between this distance on one side and the other, so the two rows stand 5 units
// apart.
constexpr float kPrintOffset = 2.5f;

} // namespace

// The world, the footprint parent and the raycaster are kept by reference and must outlive the
// helper.
RebelMoveAbilityHelper::RebelMoveAbilityHelper(korvun::game::WorldController& world, eng::Transform& footprintParent,
    MultiplayerMinimapZoneRaycaster& zoneRaycaster)
    : m_world(world)
    , m_footprintParent(footprintParent)
    , m_zoneRaycaster(zoneRaycaster)
{
    Reset();
    initialRebels = 0;
}

bool RebelMoveAbilityHelper::ProcessAbilityDrop(MultiplayerMinimapZone* zone)
{
    if (zone == nullptr) return false;
    // A refusal returns true: the player hears it and may drop again, with the selection
    // unchanged.
    const auto refused = [this] {
        if (refuse) refuse();
        return true;
    };
    if (zone->isShowingAsUndeployable()) return refused();
    const korvun::game::MultiplayerZoneMetadata& m = zone->metadata();
    if (fromZone == nullptr) {
        // The progress counts only while a fight is active, and exactly 0.2 still lets the
        // insurgents leave. An unfit origin ends the tool without the refusal sound.
        if (m.rebel_rebel <= 0 || !m.zone_rebel_control || (m.fight_active && m.fight_progress > kHoldingFight))
            return false;
        fromZone = zone;
        zone->AddRebelMoveToken(true);
        // The number is fixed here, so later changes in the zone's own count do not alter how many
        // this selection may send.
        initialRebels = m.rebel_rebel;
        return true;
    }
    if (zone == fromZone) {
        FinishSelectingTargets();
        return false;
    }
    // Both ends need a tunnel; the zones then need not be neighbours.
    const bool tunnel = fromZone->metadata().hasTunnel && m.hasTunnel;
    if (!tunnel && !fromZone->ContainsNeighbour(*zone)) return refused();
    // The block falls on the origin with its first accepted target and outlasts the selection, as
    // Reset does not lift it.
    fromZone->allowRebelMove = false;
    zone->AddRebelMoveToken(false);
    // With 12 insurgents, successive drops send 5, 5 and 2. The first two keep the tool armed, and
    // the third reaches the total and finishes the selection.
    const int32_t left = initialRebels - GetTotalRebelsSent();
    if (left > 0) SendToSelectedTargets(*zone, std::min(left, MAX_REBELS_SENT_PER_ZONE));
    if (GetTotalRebelsSent() < initialRebels) return true;
    FinishSelectingTargets();
    return false;
}

int32_t RebelMoveAbilityHelper::GetTotalRebelsSent() const
{
    int32_t total = 0;
    for (const auto& [zone, sent] : targetZones)
        total += sent;
    return total;
}

// Repeated drops on one zone add up in its entry. The amount is counted even without an origin,
// but then there is no index to send and no order goes out.
void RebelMoveAbilityHelper::SendToSelectedTargets(MultiplayerMinimapZone& zone, int32_t amount)
{
    targetZones[&zone] += amount;
    if (fromZone == nullptr) return;
    const bool tunnel = fromZone->metadata().hasTunnel && zone.metadata().hasTunnel;
    if (sendMove) sendMove(fromZone->zoneIndex, zone.zoneIndex, tunnel, amount);
}

void RebelMoveAbilityHelper::FinishSelectingTargets()
{
    if (isCoop && isCoop()) return;
    // Moves through tunnels end at once and are never reported as allowed again: their origin is free now.
    MultiplayerMinimapZone* origin = fromZone;
    // The test for an empty map is needed because all_of is true of an empty range, which would
    // free an origin nothing was sent from.
    const bool allThroughTunnels = origin != nullptr && !targetZones.empty()
        && std::all_of(targetZones.begin(), targetZones.end(), [origin](const auto& target) {
               return origin->metadata().hasTunnel && target.first->metadata().hasTunnel;
           });
    if (allThroughTunnels) origin->allowRebelMove = true;
    if (!targetZones.empty()) {
        // The total is summed from targetZones, so it must be reported before Reset empties them.
        if (recordMove) recordMove(GetTotalRebelsSent());
        // One target not held by the insurgents makes the whole selection an attack, and spendMove
        // is then not called.
        const bool attack = std::any_of(targetZones.begin(), targetZones.end(),
            [](const auto& target) { return !target.first->metadata().zone_rebel_control; });
        if (attack) {
            // The origin stays blocked until the other game reports its marches' end.
            Reset();
            return;
        }
    }
    if (spendMove) spendMove();
    Reset();
}

// The tokens come off before the map is cleared, as its keys are the only record of the target
// zones. initialRebels keeps its value until the next origin is picked.
void RebelMoveAbilityHelper::Reset()
{
    if (fromZone != nullptr) fromZone->RemoveRebelMoveTokens();
    for (const auto& [zone, sent] : targetZones)
        zone->RemoveRebelMoveTokens();
    fromZone = nullptr;
    targetZones.clear();
    targetSent.clear();
    RemoveFootprints();
}

void RebelMoveAbilityHelper::UpdateFootprints()
{
    // Hiding everything first means a shorter route, or none, leaves no prints over from the last
    // frame.
    RemoveFootprints();
    const MultiplayerMinimapZone* pointed = m_zoneRaycaster.highlighted;
    if (fromZone == nullptr || pointed == nullptr || pointed->isShowingAsUndeployable() || pointed == fromZone) return;
    const eng::Vector2 a = fromZone->centre();
    const eng::Vector2 b = pointed->centre();
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    // Written this way round, the test stops a NaN length as well as zero, before the division
    // below.
    if (!(length > 0.0f)) return;
    const eng::Vector2 along { dx / length, dy / length };
    const eng::Vector2 across { -along.y, along.x };
    const float degrees = std::atan2(dy, dx) * 57.2957795f;
    // Prints stand strictly between the centres: a route of 60 gives 60 / 13.5, cut to 4, so three
    // prints at 13.5, 27 and 40.5. Below 27 there are none.
    const auto count = static_cast<size_t>(length / kPrintSpacing);
    for (size_t i = 1; i < count; ++i) {
        // Left and right feet in turn, either side of the route.
        const float side = (i % 2 == 0) ? kPrintOffset : -kPrintOffset;
        const float t = static_cast<float>(i) * kPrintSpacing;
        const eng::Vector2 at { a.x + along.x * t + across.x * side, a.y + along.y * t + across.y * side };
        // Print i lives in slot i - 1. A slot whose image has been destroyed gives null and is
        // filled again in place, while a slot past the end is appended.
        eng::Image* print = i - 1 < spawnedPrints.size() ? spawnedPrints[i - 1].Get() : nullptr;
        if (print == nullptr) {
            eng::Entity& entity = eng::Copy(
                *eng::Resources::LoadTemplate(korvun::game::ScreenSpaceFootprint::kTemplate), &m_footprintParent);
            if (auto* footprint = entity.Get<korvun::game::ScreenSpaceFootprint>())
                if (korvun::engine::StateSprite* look = footprint->footprint.Get())
                    look->SwitchState(korvun::game::ScreenSpaceFootprint::kRebelState);
            eng::UiRect* rect = entity.Get<eng::UiRect>();
            if (rect == nullptr) rect = &entity.Add<eng::UiRect>();
            rect->SetAnchors({ 0.5f, 0.5f }, { 0.5f, 0.5f });
            print = entity.Get<eng::Image>();
            if (print == nullptr) print = &entity.Add<eng::Image>();
            if (i - 1 < spawnedPrints.size())
                spawnedPrints[i - 1] = *print;
            else
                spawnedPrints.emplace_back(*print);
        }
        print->GetEntity().SetActive(true);
        print->GetEntity().Get<eng::UiRect>()->SetAnchoredPosition(at);
        print->GetEntity().GetTransform().SetLocalEulerAngles({ 0.0f, 0.0f, degrees });
        // The negative height mirrors every other print, which makes a left and a right foot out
        // of one picture.
        print->GetEntity().GetTransform().SetLocalScale({ 0.5f, side < 0.0f ? -0.5f : 0.5f, 0.5f });
    }
}

// The images are only switched off, so UpdateFootprints can show them again without copying the
// template.
void RebelMoveAbilityHelper::RemoveFootprints()
{
    for (eng::Handle<eng::Image>& print : spawnedPrints)
        if (eng::Image* shown = print.Get()) shown->GetEntity().SetActive(false);
}

size_t RebelMoveAbilityHelper::footprintsShown() const
{
    return static_cast<size_t>(
        std::count_if(spawnedPrints.begin(), spawnedPrints.end(), [](const eng::Handle<eng::Image>& print) {
            return print.Get() != nullptr && print->GetEntity().ActiveSelf();
        }));
}

void RebelMoveAbilityHelper::ReceiveRebelMoveFinished(MultiplayerMinimapZone* origin)
{
    if (targetSent.empty() && origin != nullptr) origin->RemoveRebelMoveTokens();
}

// Lifts the block that ProcessAbilityDrop put on the origin, and touches no selection in progress.
void RebelMoveAbilityHelper::ReceiveRebelMoveAllowed(MultiplayerMinimapZone* origin)
{
    if (origin == nullptr) return;
    origin->RemoveRebelMoveTokens();
    origin->allowRebelMove = true;
}

} // namespace korvun::ui
