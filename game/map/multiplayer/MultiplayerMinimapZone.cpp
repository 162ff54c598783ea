/*
 * Keeps a zone of the multiplayer map in step with its state: meshes, colours, icons, request
 * marks, flashes and support arrows. Init stores the outline in raw coordinates and Rescale turns
 * it into meshes and bounds, so hit tests and icon placement depend on Rescale having run. Changes
 * of metadata, card or ability go through UpdateControl, which works out the colours afresh.
 * OnLateFrame runs down the flash and the requests, while the combat tokens stretch their arrow
 * bands between zones. The raycaster picks the zone under a map point and tells its listeners when
 * that changes.
 */
#include "game/map/multiplayer/MultiplayerMinimapZone.h"

#include "game/map/multiplayer/MinimapRect.h"
#include "game/map/multiplayer/MinimapToken.h"
#include "game/view/CustomColors.h"

#include "foundation/core/Log.h"
#include "foundation/geometry/MeshTool2d.h"
#include "foundation/geometry/MutableMesh.h"
#include "foundation/geometry/SvgPolygon.h"
#include "foundation/geometry/UiMeshRenderer.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Scene.h"
#include "eng/core/Time.h"
#include "eng/core/Transform.h"
#include "eng/ui/Image.h"
#include "eng/ui/UiRect.h"

#include <algorithm>
#include <cmath>

namespace korvun::ui {

namespace {

using korvun::engine::Log;
using korvun::engine::MeshTool2d;
using korvun::engine::MutableMesh;
using korvun::engine::SvgPolygon;
using korvun::engine::UiMeshRenderer;
using korvun::game::MultiplayerTokenMetadata;
using TokenType = MinimapToken::TokenType;
using AbilityType = MultiplayerMinimapZone::AbilityType;

/// A fight past this share of its progress keeps insurgents from moving out of the zone.
constexpr float kHoldingFight = 0.2f;

UiMeshRenderer& MeshLayer(eng::Transform& parent, const char* name)
{
    UiMeshRenderer& renderer = AddMinimapRect(parent, name).GetEntity().Add<UiMeshRenderer>();
    renderer.raycastTarget = false;
    return renderer;
}

MultiplayerTokenMetadata Icon(TokenType type, float health)
{
    MultiplayerTokenMetadata made;
    made.type = static_cast<int32_t>(type);
    made.health = health;
    return made;
}

/// How far a zone's icons keep from the edge of its bounds: past its outline, drawn inside the edge.
constexpr float kZoneIconInset = 4.0f;

// Slots 0 to 2 index m_requestShown, and -1 marks an ability that cannot be requested, which
// callers have to rule out before indexing.
int RequestSlot(AbilityType ability)
{
    switch (ability) {
    case AbilityType::Airstrike:
        return 0;
    case AbilityType::Drone:
        return 1;
    case AbilityType::Fort:
        return 2;
    default:
        return -1;
    }
}

// Fort falls to the default and shows as Garrison. Other abilities have to be kept out beforehand,
// as ToggleRequest does with RequestSlot.
TokenType RequestIcon(AbilityType ability)
{
    switch (ability) {
    case AbilityType::Airstrike:
        return TokenType::Airstrike;
    case AbilityType::Drone:
        return TokenType::Drone;
    default:
        return TokenType::Garrison;
    }
}

bool HoldsOutInFight(const korvun::game::MultiplayerZoneMetadata& zone)
{
    return zone.fight_active && zone.fight_progress > kHoldingFight;
}

} // namespace

MultiplayerMinimapZone::Look MultiplayerMinimapZone::LookOf(Fill look)
{
    switch (look) {
    case Fill::Rebel:
        return { { 0.62f, 0.16f, 0.14f, 0.75f }, { 0.95f, 0.32f, 0.26f, 1.0f } };
    case Fill::Gov:
        return { { 0.16f, 0.45f, 0.62f, 0.75f }, { 0.35f, 0.78f, 0.96f, 1.0f } };
    case Fill::NoIntel:
        return { { 0.18f, 0.19f, 0.21f, 0.8f }, { 0.45f, 0.46f, 0.50f, 1.0f } };
    case Fill::CannotDeploy:
        return { { 0.10f, 0.10f, 0.10f, 0.9f }, { 0.30f, 0.30f, 0.30f, 1.0f } };
    case Fill::Neutral:
        break;
    }
    return { { 0.52f, 0.50f, 0.38f, 0.75f }, { 0.86f, 0.82f, 0.60f, 1.0f } };
}

// Request times are stored and compared on this clock, so realTime has to be set before a request
// starts and not swapped while one runs.
float MultiplayerMinimapZone::Now() const
{
    return realTime ? realTime() : static_cast<float>(eng::Time::realtimeSinceStartup());
}

void MultiplayerMinimapZone::Init(
    eng::Vector2 zonePos, std::vector<eng::Vector2> rawPositions, int32_t index, std::string name)
{
    UpdateControl();
    rawPosition = zonePos;
    // The outline is kept unscaled, so a later Rescale starts from the raw points again and
    // rounding errors do not pile up.
    rawZoneOutline = std::move(rawPositions);
    displayName = std::move(name);
    zoneIndex = index;
    if (MinimapTokenCluster* cluster = tokenCluster.Get()) cluster->Init();
}

void MultiplayerMinimapZone::Rescale(const std::function<eng::Vector2(eng::Vector2)>& scalePosition)
{
    m_scaledOutline.clear();
    m_scaledOutline.reserve(rawZoneOutline.size());
    for (const eng::Vector2 point : rawZoneOutline)
        m_scaledOutline.push_back(scalePosition(point));
    m_scaledPosition = scalePosition(rawPosition);
    SvgPolygon polygon({ 0.0f, 0.0f }, m_scaledOutline, kPolygonWorldSize);
    polygon.RecomputeBounds();
    MeshTool2d tool(polygon);
    // A mirrored map turns the loop round; the outlines' sides are those of a counter-clockwise loop.
    tool.FixLoopDirection();
    const auto outline = [&tool](float thickness, MeshTool2d::Outline side) {
        return std::make_shared<MutableMesh>(
            tool.GenerateOutline(thickness, side, false, MeshTool2d::OverlapStrategy::None, 15));
    };
    if (UiMeshRenderer* r = zoneFill.Get()) r->SetSharedMesh(std::make_shared<MutableMesh>(tool.GenerateMesh()));
    if (UiMeshRenderer* r = zoneOutline.Get()) r->SetSharedMesh(outline(3.0f, MeshTool2d::Outline::Inside));
    highlightMesh = outline(4.0f, MeshTool2d::Outline::Outside);
    if (UiMeshRenderer* r = opponentSelectOutline.Get()) r->SetSharedMesh(highlightMesh);
    if (UiMeshRenderer* r = pingOutline.Get()) r->SetSharedMesh(outline(6.5f, MeshTool2d::Outline::Inside));
    const eng::Rect bounds = box();
    // Build leaves the icons' root inactive; the first Rescale switches it on, once there are
    // bounds to centre it in.
    if (eng::UiRect* root = tokensRoot.Get()) {
        root->GetEntity().SetActive(true);
        root->SetAnchoredPosition(bounds.Center());
    }
    // A small zone draws its icons smaller rather than over its neighbours or its own edge.
    if (MinimapTokenCluster* cluster = tokenCluster.Get())
        cluster->FitWithin({ bounds.width * 0.5f - kZoneIconInset, bounds.height * 0.5f - kZoneIconInset });
    updatedTokenRootSinceRescale = false;
}

// The middle of the bounds, not rawPosition scaled; in an L-shaped zone it can fall outside the
// outline.
eng::Vector2 MultiplayerMinimapZone::centre() const
{
    return box().Center();
}

eng::Rect MultiplayerMinimapZone::box() const
{
    if (m_scaledOutline.empty()) return { m_scaledPosition.x, m_scaledPosition.y, 0.0f, 0.0f };
    eng::Vector2 low = m_scaledOutline.front();
    eng::Vector2 high = low;
    for (const eng::Vector2 p : m_scaledOutline) {
        low = { std::min(low.x, p.x), std::min(low.y, p.y) };
        high = { std::max(high.x, p.x), std::max(high.y, p.y) };
    }
    return { low.x, low.y, high.x - low.x, high.y - low.y };
}

// Counts how many edges a ray from the point towards greater x crosses; an odd count means inside.
// In a square from 0 to 10, the point (5, 5) crosses just the edge at x = 10 and is inside, while
// (15, 5) crosses none.
bool MultiplayerMinimapZone::Contains(eng::Vector2 p) const
{
    bool inside = false;
    const size_t n = m_scaledOutline.size();
    // With an empty outline n - 1 wraps to the largest size_t, but the loop does not start, so j
    // is never used as an index.
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const eng::Vector2 a = m_scaledOutline[i];
        const eng::Vector2 b = m_scaledOutline[j];
        // The first test passes when the edge's ends lie on different sides of p.y, so b.y - a.y
        // cannot be 0 in the division, and flat edges are passed over.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

void MultiplayerMinimapZone::SetMetadata(const korvun::game::MultiplayerZoneMetadata& record)
{
    m_metadata = record;
    UpdateControl();
    UpdateSelectedState();
}

// Settles the fill in layers, later ones overriding earlier ones: intel, control, a card in hand,
// an ability in hand. The outline colour is fixed after the first two, so it still tells who holds
// a zone while the fill answers whether something can be deployed there.
void MultiplayerMinimapZone::UpdateControl()
{
    Fill chosen = Fill::Neutral;
    Look outlineLook = LookOf(Fill::Neutral);
    // In co-op a zone without full intel gets the NoIntel fill, yet its outline keeps the
    // controlling side's colour, so a rebel zone there is grey inside a red outline.
    if (!m_metadata.full_intel && isCoop) {
        chosen = Fill::NoIntel;
        outlineLook = LookOf(m_metadata.zone_rebel_control ? Fill::Rebel
                : m_metadata.zone_gov_control              ? Fill::Gov
                                                           : Fill::NoIntel);
    } else if (m_metadata.zone_rebel_control) {
        chosen = Fill::Rebel;
        outlineLook = LookOf(chosen);
    } else if (m_metadata.zone_gov_control) {
        chosen = Fill::Gov;
        outlineLook = LookOf(chosen);
    }
    m_outlineColor = outlineLook.outline;
    if (cardBeingDeployed != nullptr) {
        if (cardBlock)
            chosen = Fill::CannotDeploy;
        else if (chosen == Fill::NoIntel)
            chosen = Fill::Neutral;
    }
    if (abilityBeingDeployed != AbilityType::None) {
        if (!isCoop) chosen = Fill::Neutral;
        if (!CanDeployCurrentAbility()) chosen = Fill::CannotDeploy;
    }
    m_fill = chosen;
    if (UiMeshRenderer* r = zoneFill.Get()) {
        // The opacity is multiplied into a fresh copy of the look, so repeated calls do not fade
        // the fill further: 0.75 at an opacity of 0.5 gives 0.375 each time.
        r->color = LookOf(chosen).fill;
        r->color.a *= fillOpacity;
    }
    if (UiMeshRenderer* r = zoneOutline.Get()) r->color = m_outlineColor;
}

void MultiplayerMinimapZone::UpdateSelectedState()
{
    if (!isCoop) return;
    if (UiMeshRenderer* r = opponentSelectOutline.Get()) r->GetEntity().SetActive(m_metadata.isSelectedByOpponent);
}

bool MultiplayerMinimapZone::selectOutlineShown() const
{
    const UiMeshRenderer* r = opponentSelectOutline.Get();
    return r != nullptr && r->GetEntity().ActiveSelf();
}

bool MultiplayerMinimapZone::hasPendingRequest() const
{
    const float now = Now();
    for (const float at : { airstrikeRequestTime, droneRequestTime, fortRequestTime })
        if (at != kNoTime && now - at <= kRequestSeconds) return true;
    return false;
}

// A fort or HQ rules spawning out even over the zone's own camp. Otherwise a camp here or in a
// neighbour is enough, and range_spawn on this zone widens the search by one step: where A borders
// B and B borders C, a camp in C alone lets A spawn if A has range_spawn.
bool MultiplayerMinimapZone::canSpawnRebels() const
{
    if (m_metadata.hasFort || m_metadata.hasHQ) return false;
    if (m_metadata.hasCamp) return true;
    if (!zoneByIndex) return false;
    for (const int32_t near : neighbourZoneIndexes) {
        const MultiplayerMinimapZone* next = zoneByIndex(near);
        if (next == nullptr) continue;
        if (next->m_metadata.hasCamp) return true;
        if (!m_metadata.range_spawn) continue;
        for (const int32_t further : next->neighbourZoneIndexes)
            if (const MultiplayerMinimapZone* far = zoneByIndex(further); far != nullptr && far->m_metadata.hasCamp)
                return true;
    }
    return false;
}

bool MultiplayerMinimapZone::CanDeployCurrentAbility() const
{
    switch (abilityBeingDeployed) {
    case AbilityType::Airstrike:
        return m_metadata.canAirstrike;
    case AbilityType::Fort:
        return m_metadata.canFort;
    case AbilityType::Drone:
        return m_metadata.canDrone;
    case AbilityType::Ping:
        return true;
    case AbilityType::RebelCamp:
        return m_metadata.canRebelBase;
    case AbilityType::RebelAttackMission:
        return m_metadata.rebel_rebel > 0;
    case AbilityType::RebelMove:
        return CanPerformForRebelMove();
    case AbilityType::RebelSpawn:
        return canSpawnRebels();
    default:
        break;
    }
    // Reached for None and for abilities without a case. UpdateControl and ShouldShowHoverOutline
    // test for None first, so the warning does not fire when nothing is being deployed.
    Log::Warning("Currently deployed ability not processed by CanDeployCurrentAbility, returning false");
    return false;
}

// Answers two questions in turn. Without a source it says whether a move may start here; with one
// it says whether the move may end here.
bool MultiplayerMinimapZone::CanPerformForRebelMove() const
{
    const MultiplayerMinimapZone* source = rebelMoveSource ? rebelMoveSource() : nullptr;
    if (source == nullptr)
        return allowRebelMove && m_metadata.zone_rebel_control && m_metadata.rebel_rebel > 0
            && !HoldsOutInFight(m_metadata);
    const bool tunnel = source->m_metadata.hasTunnel && m_metadata.hasTunnel;
    const bool neighbour = source->ContainsNeighbour(*this);
    // Tunnels at both ends win over distance and over a fight at the source, so this comes before
    // both checks.
    if (tunnel) return true;
    if (!neighbour) return source == this;
    const korvun::game::MultiplayerZoneMetadata& from = source->m_metadata;
    // A fight past the limit stops the move unless rebels control the source and are present
    // there: at progress 0.5, control with 3 rebels lets them go, control with 0 does not.
    return !(HoldsOutInFight(from) && (!from.zone_rebel_control || from.rebel_rebel == 0));
}

bool MultiplayerMinimapZone::ShouldShowHoverOutline() const
{
    if (cardBeingDeployed != nullptr) return !cardBlock;
    if (abilityBeingDeployed != AbilityType::None) return CanDeployCurrentAbility();
    return true;
}

void MultiplayerMinimapZone::ToggleDeployingAA(AbilityType ability)
{
    abilityBeingDeployed = ability;
    UpdateControl();
}

void MultiplayerMinimapZone::ToggleDeployingCard(const korvun::game::GiftCard::Card* card, bool blocked)
{
    cardBeingDeployed = card;
    cardBlock = blocked;
    UpdateControl();
}

void MultiplayerMinimapZone::AddNeighbours(const std::vector<int32_t>& indices)
{
    // Adds to what is already there, with repeats merged. The link is one-way: the neighbour needs
    // this zone's index added as well for ContainsNeighbour to hold from both sides.
    neighbourZoneIndexes.insert(indices.begin(), indices.end());
}

bool MultiplayerMinimapZone::ContainsNeighbour(const MultiplayerMinimapZone& zone) const
{
    return neighbourZoneIndexes.contains(zone.zoneIndex);
}

// Abilities other than Airstrike and Drone land on the fort's time, so RequestSlot has to filter
// them first. The reference lets ToggleRequest write through it.
float& MultiplayerMinimapZone::RequestTime(AbilityType ability)
{
    return ability == AbilityType::Airstrike ? airstrikeRequestTime
        : ability == AbilityType::Drone      ? droneRequestTime
                                             : fortRequestTime;
}

float MultiplayerMinimapZone::RequestTime(AbilityType ability) const
{
    return const_cast<MultiplayerMinimapZone*>(this)->RequestTime(ability);
}

bool MultiplayerMinimapZone::requestShown(AbilityType ability) const
{
    const int slot = RequestSlot(ability);
    return slot >= 0 && m_requestShown[slot];
}

// Records the request, stamps or clears its time and passes the cluster an icon with health 1 or
// 0, which adds or removes it. Airstrike and Drone go to the ability slot, a fort to bottom slot 0
// as Garrison.
void MultiplayerMinimapZone::ToggleRequest(AbilityType ability, bool show)
{
    const int slot = RequestSlot(ability);
    if (slot < 0) {
        Log::Error("Received unsupported request type {0}", static_cast<int32_t>(ability));
        return;
    }
    m_requestShown[slot] = show;
    RequestTime(ability) = show ? Now() : kNoTime;
    if (show) Flash();
    if (MinimapTokenCluster* cluster = tokenCluster.Get())
        cluster->UpdateToken(Icon(RequestIcon(ability), show ? 1.0f : 0.0f));
}

void MultiplayerMinimapZone::ShowPing(float alpha)
{
    flashAlpha = alpha;
    if (UiMeshRenderer* r = pingOutline.Get()) r->color = { 1.0f, 1.0f, 1.0f, alpha };
}

void MultiplayerMinimapZone::Flash()
{
    m_flashLeft = kFlashSeconds;
    if (UiMeshRenderer* r = pingOutline.Get()) r->GetEntity().SetActive(true);
    ShowPing(1.0f);
}

void MultiplayerMinimapZone::StopFlashing()
{
    m_flashLeft = 0.0f;
    ShowPing(0.0f);
    if (UiMeshRenderer* r = pingOutline.Get()) r->GetEntity().SetActive(false);
    UpdateSelectedState();
}

void MultiplayerMinimapZone::ToggleRebelFocus(bool hasFocus)
{
    MultiplayerMinimapCombatToken* focus = rebelFocus.Get();
    if (focus == nullptr || focus->GetEntity().ActiveSelf() == hasFocus) return;
    focus->GetEntity().SetActive(hasFocus);
}

bool MultiplayerMinimapZone::showsRebelFocus() const
{
    const MultiplayerMinimapCombatToken* focus = rebelFocus.Get();
    return focus != nullptr && focus->GetEntity().ActiveSelf();
}

void MultiplayerMinimapZone::AddRebelMoveToken(bool isFrom)
{
    m_moveMark = isFrom ? 1 : 2;
    if (MinimapTokenCluster* cluster = tokenCluster.Get())
        cluster->UpdateToken(Icon(isFrom ? TokenType::Move1 : TokenType::Move2, 1.0f));
}

void MultiplayerMinimapZone::RemoveRebelMoveTokens()
{
    m_moveMark = 0;
    if (MinimapTokenCluster* cluster = tokenCluster.Get()) {
        // Both marks are taken down without asking which was set; for one that is not in the
        // cluster's queue there is simply nothing to erase.
        cluster->UpdateToken(Icon(TokenType::Move2, 0.0f));
        cluster->UpdateToken(Icon(TokenType::Move1, 0.0f));
    }
}

void MultiplayerMinimapZone::DrawCombatSupportArrows(MultiplayerMinimapZone& otherZone)
{
    // Set before the early returns, so the call counts as this frame's update even when there is
    // nothing to point at.
    updatedSupportArrowsThisFrame = true;
    MinimapTokenCluster* mine = tokenCluster.Get();
    MinimapTokenCluster* theirs = otherZone.tokenCluster.Get();
    if (mine == nullptr || theirs == nullptr) return;
    if (!theirs->IsShowingIntSoldier() && !theirs->IsShowingNatSoldier()) return;
    MultiplayerMinimapCombatToken* target = theirs->supportArrow.Get();
    if (target == nullptr) return;
    if (m_metadata.hasFort)
        if (MultiplayerMinimapCombatToken* fort = mine->fortSupportArrow.Get())
            fort->DrawSupportArrowTo(*target, korvun::game::CustomColors::FortSupportArrow);
    if (m_metadata.total_soldier_strength > 0.0f)
        if (MultiplayerMinimapCombatToken* soldier = mine->supportArrow.Get())
            soldier->DrawSupportArrowTo(*target,
                mine->IsShowingIntSoldier() ? korvun::game::CustomColors::IntSoldierSupportArrow
                                            : korvun::game::CustomColors::NatSoldierSupportArrow);
}

// Belongs after the frame's DrawCombatSupportArrows calls: a zone that made none loses its arrows,
// and the flag is reset for the next frame.
void MultiplayerMinimapZone::ClearStaleSupportArrows()
{
    if (!updatedSupportArrowsThisFrame)
        if (MinimapTokenCluster* cluster = tokenCluster.Get())
            for (MultiplayerMinimapCombatToken* token :
                { cluster->supportArrow.Get(), cluster->fortSupportArrow.Get() })
                if (token != nullptr) token->HideArrows();
    updatedSupportArrowsThisFrame = false;
}

void MultiplayerMinimapZone::OnLateFrame()
{
    if (!updatedTokenRootSinceRescale) {
        if (eng::UiRect* root = tokensRoot.Get()) root->SetAnchoredPosition(centre());
        updatedTokenRootSinceRescale = true;
    }
    if (m_flashLeft > 0.0f) {
        m_flashLeft -= eng::Time::unscaledDeltaTime();
        // With half the time left the sine of 1.5 pi gives alpha 1, and with a third left the sine
        // of pi gives 0; fabs turns the negative half-waves into beats.
        if (m_flashLeft <= 0.0f)
            StopFlashing();
        else // three beats of the ping outline, fading as the flash ends
            ShowPing(std::fabs(std::sin(m_flashLeft / kFlashSeconds * 3.0f * 3.14159265f)));
    }
    const float now = Now();
    for (const AbilityType ability : { AbilityType::Airstrike, AbilityType::Drone, AbilityType::Fort }) {
        const int slot = std::max(0, RequestSlot(ability));
        if (!m_requestShown[slot] || now - RequestTime(ability) < kRequestSeconds) continue;
        // Dropping the flag means the removal is sent to the cluster once and not on each later
        // frame. The stored time can stay, as hasPendingRequest judges it by age.
        m_requestShown[slot] = false;
        if (MinimapTokenCluster* cluster = tokenCluster.Get()) cluster->UpdateToken(Icon(RequestIcon(ability), 0.0f));
    }
}

MultiplayerMinimapZone& MultiplayerMinimapZone::Build(eng::Transform& parent)
{
    eng::UiRect& rect = AddMinimapRect(parent, "Zone");
    MultiplayerMinimapZone& zone = rect.GetEntity().Add<MultiplayerMinimapZone>();
    eng::Transform& root = rect.GetTransform();
    zone.zoneFill = MeshLayer(root, "Fill");
    zone.zoneOutline = MeshLayer(root, "Outline");
    zone.opponentSelectOutline = MeshLayer(root, "PartnerSelection");
    zone.opponentSelectOutline->color = { 1.0f, 0.93f, 0.55f, 1.0f };
    zone.opponentSelectOutline->GetEntity().SetActive(false);
    zone.pingOutline = MeshLayer(root, "Ping");
    zone.pingOutline->GetEntity().SetActive(false);
    eng::UiRect& tokens = AddMinimapRect(root, "TokensRoot");
    zone.tokensRoot = tokens;
    MinimapTokenCluster& cluster = MinimapTokenCluster::Build(tokens.GetTransform());
    zone.tokenCluster = cluster;
    // The units' arrows start from and end at the icons' root, in the zone's middle, so this token
    // sits on the root's own entity.
    cluster.supportArrow = tokens.GetEntity().Add<MultiplayerMinimapCombatToken>();
    eng::UiRect& fortMark = AddMinimapRect(tokens.GetTransform(), "FortArrows");
    // The same place as the cluster's bottom slot 0 at full scale, where Garrison is drawn: x =
    // -2.5 * 16 and y = -8.
    fortMark.SetAnchoredPosition({ -40.0f, -8.0f });
    cluster.fortSupportArrow = fortMark.GetEntity().Add<MultiplayerMinimapCombatToken>();
    eng::UiRect& focus = AddMinimapRect(tokens.GetTransform(), "RebelFocus");
    focus.SetSizeDelta({ 14.0f, 14.0f });
    focus.SetAnchoredPosition({ 0.0f, 34.0f });
    eng::Image& focusIcon = focus.GetEntity().Add<eng::Image>();
    focusIcon.color = { 0.95f, 0.32f, 0.26f, 1.0f };
    focusIcon.raycastTarget = false;
    zone.rebelFocus = focus.GetEntity().Add<MultiplayerMinimapCombatToken>();
    focus.GetEntity().SetActive(false);
    tokens.GetEntity().SetActive(false);
    return zone;
}

// ---- Support arrows ----

MultiplayerMinimapCombatToken::ArrowPair& MultiplayerMinimapCombatToken::GetArrow(MultiplayerMinimapCombatToken& target)
{
    // One band per target is kept and reused, so drawing every frame does not pile up entities.
    for (auto& [to, pair] : m_arrows)
        if (to.Get() == &target) return pair;
    eng::Transform& parent = arrowParent.Get() != nullptr ? *arrowParent.Get() : GetEntity().GetTransform();
    eng::UiRect& band = AddMinimapRect(parent, "SupportArrow");
    // The pivot at the middle of the left end makes the band start at this token and stretch and
    // turn from there.
    band.SetPivot({ 0.0f, 0.5f });
    eng::Image& image = band.GetEntity().Add<eng::Image>();
    image.raycastTarget = false;
    m_arrows.emplace_back(eng::Handle<MultiplayerMinimapCombatToken>(target), ArrowPair { band.GetEntity(), {} });
    // Refers into m_arrows, so it must not be held across another GetArrow or HideArrows call.
    return m_arrows.back().second;
}

void MultiplayerMinimapCombatToken::DrawSupportArrowTo(MultiplayerMinimapCombatToken& other, eng::Color arrowColor)
{
    ArrowPair& pair = GetArrow(other);
    pair.color = arrowColor;
    if (eng::Entity* arrow = pair.mainArrow.Get())
        if (eng::Image* image = arrow->Get<eng::Image>()) image->color = arrowColor;
    // Lays the band out at once, so a new one does not wait for the next late frame to get its
    // length and angle.
    OnLateFrame();
}

const MultiplayerMinimapCombatToken::ArrowPair* MultiplayerMinimapCombatToken::ArrowTo(
    const MultiplayerMinimapCombatToken& target) const
{
    for (const auto& [to, pair] : m_arrows)
        if (to.Get() == &target) return &pair;
    return nullptr;
}

void MultiplayerMinimapCombatToken::HideArrows()
{
    for (auto& [to, pair] : m_arrows)
        if (eng::Entity* arrow = pair.mainArrow.Get()) eng::Destroy(*arrow);
    m_arrows.clear();
}

// Scales from the alpha stored by DrawSupportArrowTo, not the image's current one, so repeated
// calls do not multiply: 0.8 with 0.5 gives 0.4 each time.
void MultiplayerMinimapCombatToken::SetAlpha(float alpha)
{
    for (auto& [to, pair] : m_arrows)
        if (eng::Entity* arrow = pair.mainArrow.Get())
            if (eng::Image* image = arrow->Get<eng::Image>()) image->color.a = pair.color.a * alpha;
}

void MultiplayerMinimapCombatToken::OnLateFrame()
{
    // The band runs from this token to its target in the arrows' parent's units.
    eng::Transform& parent = arrowParent.Get() != nullptr ? *arrowParent.Get() : GetEntity().GetTransform();
    // World positions go through the parent's inverse matrix, so tokens in different zones end up
    // in one set of units.
    const eng::Matrix4x4 toParent = parent.WorldToLocalMatrix();
    const eng::Vector3 from = toParent.MultiplyPoint(GetEntity().GetTransform().Position());
    for (auto& [to, pair] : m_arrows) {
        const MultiplayerMinimapCombatToken* target = to.Get();
        eng::Entity* arrow = pair.mainArrow.Get();
        if (target == nullptr || arrow == nullptr) continue;
        const eng::Vector3 end = toParent.MultiplyPoint(target->GetEntity().GetTransform().Position());
        const float dx = end.x - from.x;
        const float dy = end.y - from.y;
        eng::UiRect* band = arrow->Get<eng::UiRect>();
        band->SetAnchoredPosition({ from.x, from.y });
        // For dx = 30 and dy = 40 the band is 50 long and turned by about 53.13 degrees.
        band->SetSizeDelta({ std::sqrt(dx * dx + dy * dy), 3.0f });
        arrow->GetTransform().SetLocalEulerAngles({ 0.0f, 0.0f, std::atan2(dy, dx) * 57.2957795f });
    }
}

// ---- The zone under the pointer ----

void MultiplayerMinimapZoneRaycaster::Update(
    eng::Vector2 mapPoint, const std::vector<MultiplayerMinimapZone*>& candidates)
{
    if (!allowZoneRaycasts) {
        ClearCurrentlyHighlighted();
        return;
    }
    MultiplayerMinimapZone* hit = nullptr;
    for (MultiplayerMinimapZone* zone : candidates)
        if (zone != nullptr && zone->Contains(mapPoint)) {
            // The first match ends the search, so where zones overlap the order of the candidates
            // decides.
            hit = zone;
            break;
        }
    if (hit == nullptr) {
        ClearCurrentlyHighlighted();
        return;
    }
    if (hit == highlighted) return;
    // Moving from one zone straight to another sends two calls: null for the old zone, then the
    // new one.
    ClearCurrentlyHighlighted();
    highlighted = hit;
    onZoneHighlightChanged.Invoke(hit);
}

void MultiplayerMinimapZoneRaycaster::ClearCurrentlyHighlighted()
{
    if (highlighted == nullptr) return;
    // Cleared before the call, so a listener that looks at it sees no highlighted zone.
    highlighted = nullptr;
    onZoneHighlightChanged.Invoke(nullptr);
}

void MultiplayerMinimapZoneRaycaster::OnDisabled()
{
    ClearCurrentlyHighlighted();
}

} // namespace korvun::ui
