// Initiatives of a co-operative match that one partner alone may hold, or that a partner's purchase applies in
// both games: the buying game claims them from the partner's before they apply, the host winning when both claim
// at once; and the notices that tell the partner what was bought or removed.

#include "game/initiatives/Tech.h"
#include "game/initiatives/TechCard.h"
#include "game/matchrecords/lobby/SteamNetworkManager.h"
#include "game/multiplayer/match/play/MultiplayerInteractor.h"
#include "game/multiplayer/match/play/MultiplayerMatchDriver.h"
#include "game/world/OpponentWorldInfo.h"

#include <algorithm>
#include <array>
#include <functional>
#include <string_view>

namespace korvun::game {

using Target = KorvunPacket::Target;

namespace {

/// The co-op roles: a claim allowed applies them free.
constexpr std::array<std::string_view, 3> kRoleInitiatives { "airstrikes", "surveillance_drones", "garrisons" };

} // namespace

// Each name must match the string that a sender below gives to SendMethod, and the template
// arguments the order and types of its values. Renaming on one side alone cuts the two games off
// from each other.
void MultiplayerInteractor::AddClaimReceivers()
{
    m_members
        .Method<std::string>("RequestExclusiveTech",
            std::function<void(std::string)>([this](std::string ident) { RequestExclusiveTech(ident); }))
        .Method<std::string, bool>("RecieveTechClaimResponse",
            std::function<void(std::string, bool)>(
                [this](std::string ident, bool allow) { RecieveTechClaimResponse(ident, allow); }))
        .Method<std::string, bool>("RecieveTechPurchaseNotification",
            std::function<void(std::string, bool)>(
                [this](std::string ident, bool purchased) { RecieveTechPurchaseNotification(ident, purchased); }));
}

bool MultiplayerInteractor::isCoopMatch() const
{
    return m_multiController.isCoopMatch();
}

bool MultiplayerInteractor::NeedsClaim(const Tech& tech) const
{
    // The sign of coop_player_exclusive selects the kind: 0 needs no claim, below 0 is shared by
    // both partners, above 0 is held by one alone. An entry in claimedTechs settles the matter
    // whether it holds true or false.
    return m_multiController.isCoopMatch() && tech.coop_player_exclusive != 0 && !claimedTechs.contains(tech.ident);
}

void MultiplayerInteractor::ClaimExclusiveTech(const std::string& ident)
{
    if (std::find(pendingTechs.begin(), pendingTechs.end(), ident) != pendingTechs.end()) return;
    network().SendMethod(Target::Player, "RequestExclusiveTech", { ident });
    // The entry stays until RecieveTechClaimResponse removes it. Meanwhile RequestExclusiveTech
    // reads it to notice that both games claimed the same initiative at once.
    pendingTechs.push_back(ident);
    ++m_claimTally.claimed;
}

void MultiplayerInteractor::SendTechClaimResponse(const std::string& ident, bool allowClaim)
{
    network().SendMethod(Target::Player, "RecieveTechClaimResponse", { ident, allowClaim });
}

// Every path sends exactly one answer, because the claimant's pending entry blocks a further claim
// until an answer arrives. An initiative not found here conflicts with nothing, so it is allowed
// and leaves no record.
void MultiplayerInteractor::RequestExclusiveTech(const std::string& ident)
{
    ++m_claimTally.answered;
    ui::TechCard* card = ui::TechCard::Of(m_world);
    Tech* tech = card != nullptr ? card->Find(ident) : nullptr;
    if (tech == nullptr) {
        SendTechClaimResponse(ident, true);
        return;
    }
    const bool ownPending = std::find(pendingTechs.begin(), pendingTechs.end(), ident) != pendingTechs.end();
    const bool recorded = claimedTechs.contains(ident);
    const int32_t exclusive = tech->coop_player_exclusive;
    if (exclusive < 0) {
        if (!ownPending) {
            // Shared: the partner's purchase applies it here too, free.
            claimedTechs[ident] = true;
            if (!tech->is_applied) {
                card->Apply(*tech, 1, true, true, true);
                ++m_claimTally.applied;
                claimChanged.Invoke(ident);
            }
            SendTechClaimResponse(ident, true);
            return;
        }
        // Both partners claimed a shared initiative at once. The host answers false and the other
        // game true, so the two answers agree on the host's claim.
        SendTechClaimResponse(ident, !network().isHosting());
        claimedTechs[ident] = true;
        return;
    }
    if (exclusive == 0) {
        SendTechClaimResponse(ident, true);
        return;
    }
    // For one holder alone, any earlier record refuses the claim. When two claims cross, the host
    // refuses because its own is pending, while the other game grants the host's and padlocks its
    // own copy.
    const bool allow = !recorded && !(network().isHosting() && ownPending);
    SendTechClaimResponse(ident, allow);
    if (!recorded && allow) {
        // Granted to the partner: this game's copy is locked for the rest of the match.
        tech->padlock = true;
        // The false value still counts as an entry: NeedsClaim stops asking for this initiative,
        // and a repeated claim by the partner is refused above.
        claimedTechs[ident] = false;
        ++m_claimTally.padlocked;
        card->ForceReloadTechUI(*tech);
        claimChanged.Invoke(ident);
    }
}

void MultiplayerInteractor::RecieveTechClaimResponse(const std::string& ident, bool allowClaim)
{
    // Must be read before the store below, which would make every answer look recorded already. An
    // earlier record keeps its value.
    const bool recorded = claimedTechs.contains(ident);
    const bool paid = !recorded
        && std::find(kRoleInitiatives.begin(), kRoleInitiatives.end(), std::string_view(ident))
            == kRoleInitiatives.end();
    if (!recorded) claimedTechs[ident] = allowClaim;
    // Cleared before the card is looked up, so even a game without the card can claim this
    // initiative again later.
    pendingTechs.erase(std::remove(pendingTechs.begin(), pendingTechs.end(), ident), pendingTechs.end());
    ui::TechCard* card = ui::TechCard::Of(m_world);
    Tech* tech = card != nullptr ? card->Find(ident) : nullptr;
    if (tech == nullptr) return;
    if (allowClaim) {
        // Applied once: a shared purchase of the partner's may have applied it here meanwhile.
        if (!tech->is_applied) {
            // The third argument is the free flag, hence the negation: "garrisons" passes true,
            // while an initiative outside the role list with no earlier record passes false.
            card->Apply(*tech, 1, !paid, true, true);
            ++m_claimTally.applied;
            SendTechPurchaseNotification(*tech, true);
        }
    } else {
        tech->padlock = true;
        ++m_claimTally.padlocked;
        card->ForceReloadTechUI(*tech);
    }
    claimChanged.Invoke(ident);
}

void MultiplayerInteractor::SendTechPurchaseNotification(const Tech& tech, bool purchased)
{
    network().SendMethod(Target::Player, "RecieveTechPurchaseNotification", { tech.ident, purchased });
}

// The purchased list may hold an ident twice, and a removal takes out only its first entry.
// Without a received opponent world the list is skipped, but the card is still refreshed.
void MultiplayerInteractor::RecieveTechPurchaseNotification(const std::string& ident, bool purchased)
{
    if (OpponentWorldInfo* other = m_multiController.receivedOpponentWorld()) {
        std::vector<std::string>& bought = other->opponentTechsPurchased;
        if (purchased) {
            bought.push_back(ident);
        } else if (const auto first = std::find(bought.begin(), bought.end(), ident); first != bought.end()) {
            bought.erase(first);
        }
    }
    ui::TechCard* card = ui::TechCard::Of(m_world);
    if (Tech* tech = card != nullptr ? card->Find(ident) : nullptr) {
        tech->isMultiplayerVisible = true;
        card->ForceReloadTechUI(*tech);
        claimChanged.Invoke(ident);
    }
}

} // namespace korvun::game
