/*
 * Builds the catalogue of co-operative gift cards and gives each card its behaviour. Fill makes
 * one card object per kind, and the soldier cards differ only by their row in kSoldierCards, which
 * the lookups from kind to soldier and back read as well. On the giver's side, HowManyAvailable
 * reads the region's counts and Send passes the gift to the interactor. On the receiver's side,
 * Activate applies an opened gift through the effects, and ReturnGiftCard passes one back through
 * the interactor. The cards hold references to the match's objects, so these must outlive the
 * catalogue's entries.
 */
#include "game/multiplayer/match/play/CoopGiftCards.h"

#include "game/app/shell/Analytics.h"
#include "game/multiplayer/match/play/CardEffects.h"
#include "game/multiplayer/match/play/MatchGiftCard.h"
#include "game/multiplayer/match/play/MultiplayerInteractor.h"
#include "game/tokens/Ability.h"
#include "game/tokens/AbilitySystem.h"
#include "game/tokens/Deployment.h"
#include "game/tokens/SoldierKinds.h"
#include "game/world/SoldierWithdrawal.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"

#include "eng/core/Entity.h"

#include <array>
#include <cmath>
#include <memory>
#include <string>

namespace korvun::game {

namespace {

using AttachmentType = CoopGiftCards::AttachmentType;
using AbilityType = CoopGiftCards::AbilityType;

// Soldier and money gifts share this event name; the label sent with it tells them apart.
constexpr const char* kGiftEvent = "coop_gift";

/// One soldier card's kind, texts and analytics label, in the catalogue's order.
struct SoldierCardRow {
    // The key of the card in the catalogue, so no two rows may share it: Fill would overwrite the
    // earlier card.
    GiftCard::Type type;
    Partisan party;
    // None stands for the plain soldier and Tank for the tank; the other three are specialists.
    AttachmentType attachment;
    // Must not be null, since Report builds a std::string from it.
    const char* label;
};

// Two parties times five attachments (None included) make the ten rows. The size is written out,
// so a removed row without a smaller size would leave an empty last entry with a null label. The
// lookups return the first match, so each pair of party and attachment must stay unique too.
constexpr std::array<SoldierCardRow, 10> kSoldierCards { {
    { GiftCard::Type::IntSoldier, Partisan::International, AttachmentType::None, "Coalition" },
    { GiftCard::Type::IntRural, Partisan::International, AttachmentType::RuralSpecialist, "Coalition_rural" },
    { GiftCard::Type::IntRemote, Partisan::International, AttachmentType::RemoteSpecialist, "Coalition_remote" },
    { GiftCard::Type::IntUrban, Partisan::International, AttachmentType::UrbanSpecialist, "Coalition_urban" },
    { GiftCard::Type::IntTank, Partisan::International, AttachmentType::Tank, "Coalition_tank" },
    { GiftCard::Type::NatSoldier, Partisan::National, AttachmentType::None, "National" },
    { GiftCard::Type::NatRural, Partisan::National, AttachmentType::RuralSpecialist, "National_rural" },
    { GiftCard::Type::NatRemote, Partisan::National, AttachmentType::RemoteSpecialist, "National_remote" },
    { GiftCard::Type::NatUrban, Partisan::National, AttachmentType::UrbanSpecialist, "National_urban" },
    { GiftCard::Type::NatTank, Partisan::National, AttachmentType::Tank, "National_tank" },
} };

void Report(const char* label)
{
    const std::array<std::string, 1> texts { label };
    Analytics::Kibana(kGiftEvent, texts);
}

/// A co-operative card: a gift handed to the partner, never played onto a zone.
class CoopCard : public MatchGiftCard {
public:
    using MatchGiftCard::MatchGiftCard;
    bool targetZone() const override { return false; }
    bool isGift() const override { return true; }
};

/// A soldier or tank for the partner, from the training queue or taken off the map; the partner trains it for
/// the way it has to come.
class SoldierGiftCard final : public CoopCard {
public:
    SoldierGiftCard(WorldController& runningWorld, MultiplayerInteractor& sender, CardEffects& giftEffects,
        SteamNetworkManager* transport, const SoldierCardRow& row)
        : CoopCard(runningWorld, sender, giftEffects, transport)
        , m_row(row)
    {
    }

    // Two tests give four texts: only the tank differs from the rest, so the plain soldier and the
    // three specialists of a party share one name. Code that must tell them apart has to use the
    // card kind or the row.
    std::string name() const override
    {
        const bool tank = m_row.attachment == AttachmentType::Tank;
        if (Coalition()) return tank ? "Unit - Coalition Tank" : "Unit - Coalition Soldier";
        return tank ? "Unit - National Tank" : "Unit - National Soldier";
    }
    std::string description() const override
    {
        const bool tank = m_row.attachment == AttachmentType::Tank;
        if (Coalition()) return tank ? "Send a Coalition Tank" : "Send a Coalition Soldier";
        return tank ? "Send a National Tank" : "Send a National Soldier";
    }

    int32_t HowManyAvailable() override
    {
        const WorldSimulation& region = *world->simulation;
        const Deployment* deployment = Deployment::Of(world);
        // Without a deployment nothing counts as ready, and the soldiers on the map alone decide.
        const int32_t ready = deployment != nullptr ? deployment->NumSoldierReady(m_row.party, m_row.attachment) : 0;
        // The soldier class is a template argument and must be known at compile time, hence one
        // call for each party instead of a value passed in.
        const int32_t engaged = Coalition() ? world->GetWithdrawCandidateCount<IntSoldier>(m_row.attachment)
                                            : world->GetWithdrawCandidateCount<NatSoldier>(m_row.attachment);
        // Adds soldiers on the map to those ready in the deployment, then takes off the withdraw
        // candidates: 5 on the map, 2 ready and 3 candidates leave 4 to give.
        return OnMap(region) + ready - engaged;
    }

    using MatchGiftCard::Send;
    void Send() override
    {
        MatchGiftCard::Send();
        Report(m_row.label);
        // Each call sends exactly one soldier, so a larger gift takes as many calls.
        interactor.SendSoldier(m_row.party, m_row.attachment, 1);
    }

    // The layout of the values depends on the party. A Coalition gift needs three, with the travel
    // turns last and the first two passed on behind the turns; a National gift needs only the
    // travel turns, as its first value. A shorter list falls through to the last branch instead of
    // being read past its end.
    void Activate(const std::vector<float>& floatMeta) override
    {
        const WorldSimulation& region = *world->simulation;
        // The gift's travel turns are added in whole turns before the partner's factor stretches them.
        const auto stretched = [&region](float travel) {
            // Rounding happens twice, and the order matters. With a train time of 2, a travel of
            // 1.4 and a factor of 1.5, the travel becomes 1, the sum 3 and the product 4.5, which
            // nearbyint takes to 4 in the default mode (halves go to the even number). Rounding
            // only once at the end would give 5.
            const auto turns = region.coop_train_time + static_cast<int32_t>(std::nearbyint(travel));
            return static_cast<int32_t>(std::nearbyint(static_cast<float>(turns) * region.coop_train_time_mod));
        };
        if (Coalition() && floatMeta.size() >= 3) {
            effects.GiftSoldier(m_row.party, m_row.attachment, stretched(floatMeta[2]), floatMeta[0], floatMeta[1]);
        } else if (!Coalition() && !floatMeta.empty()) {
            effects.GiftSoldier(m_row.party, m_row.attachment, stretched(floatMeta[0]));
        } else {
            // No travel turns came with the gift, so the region's train time is used as it stands,
            // without the factor.
            effects.GiftSoldier(m_row.party, m_row.attachment, region.coop_train_time);
        }
    }

    void ReturnGiftCard(const std::vector<float>& floatMeta, int32_t count) override
    {
        // The values go back in the layout they came in; nothing here reads or reorders them.
        interactor.ReturnSoldier(m_row.party, m_row.attachment, count, floatMeta);
    }

private:
    bool Coalition() const { return m_row.party == Partisan::International; }

    /// The region's soldiers of this card's party and attachment on the map; the plain card counts those who
    /// carry no attachment.
    int32_t OnMap(const WorldSimulation& region) const
    {
        // All four attachment totals are read up front because the plain card needs every one of
        // them for its subtraction.
        const bool coalition = Coalition();
        const int32_t rural = coalition ? region.total_int_soldier_rural : region.total_nat_soldier_rural;
        const int32_t remote = coalition ? region.total_int_soldier_remote : region.total_nat_soldier_remote;
        const int32_t urban = coalition ? region.total_int_soldier_urban : region.total_nat_soldier_urban;
        const int32_t tank = coalition ? region.total_int_soldier_tank : region.total_nat_soldier_tank;
        switch (m_row.attachment) {
        case AttachmentType::RuralSpecialist:
            return rural;
        case AttachmentType::RemoteSpecialist:
            return remote;
        case AttachmentType::UrbanSpecialist:
            return urban;
        case AttachmentType::Tank:
            return tank;
        default:
            // The party's total includes the soldiers with attachments, so these are taken off: 12
            // in all with 3 rural, 2 remote, 1 urban and 2 tanks leave 4 plain ones. A new
            // attachment counted in the total needs its own case and a place in this subtraction.
            return (coalition ? region.total_int_soldiers : region.total_nat_soldiers) - rural - remote - urban - tank;
        }
    }

    // A copy of the row, so the card does not depend on the table it was made from.
    SoldierCardRow m_row;
};

/// Money for the partner: one card while the funds hold the gift.
class DollarGiftCard final : public CoopCard {
public:
    using CoopCard::CoopCard;
    // Follows kMoneyGift, cut to whole dollars. The name and description below spell the amount
    // out as text and must be changed along with it.
    static constexpr int32_t dollars = static_cast<int32_t>(CoopGiftCards::kMoneyGift);

    std::string name() const override { return "Economic Aid - $10"; }
    std::string description() const override { return "Transfer $10 to the other player."; }
    int32_t HowManyAvailable() override
    {
        // The answer is one or none, however rich the region is: 9.5 gives 0, while 10 and 35 both
        // give 1.
        return world->simulation->dollar_currency >= static_cast<float>(dollars) ? 1 : 0;
    }
    using MatchGiftCard::Send;
    void Send() override
    {
        MatchGiftCard::Send();
        Report("Dollars");
        interactor.SendMoney(static_cast<float>(dollars));
    }
    /// Whatever the box carries, an opened money gift is the card's amount.
    void Activate(const std::vector<float>&) override { effects.GiftMoney(static_cast<float>(dollars)); }
    void ReturnGiftCard(const std::vector<float>&, int32_t count) override
    {
        interactor.ReturnMoney(static_cast<float>(count));
    }
};

/// An airstrike, drone or garrison charge for the partner. The panel never offers one (it counts 0): asking the
/// count keeps the passive support in step with the charges the region holds.
class SupportGiftCard final : public CoopCard {
public:
    // Serves twice: as the cooldown factor set for two or more charges and as the value handed to
    // GiftSupport when a gift is opened.
    static constexpr float cooldown_reduction_perc = 0.5f;

    SupportGiftCard(WorldController& runningWorld, MultiplayerInteractor& sender, CardEffects& giftEffects,
        SteamNetworkManager* transport, AbilityType kind)
        : CoopCard(runningWorld, sender, giftEffects, transport)
        , m_kind(kind)
    {
    }

    std::string name() const override
    {
        switch (m_kind) {
        case AbilityType::Airstrike:
            return "<PH> Airstrike";
        case AbilityType::Drone:
            return "<PH> Drone";
        default:
            return "<PH> Garrison";
        }
    }
    std::string description() const override
    {
        switch (m_kind) {
        case AbilityType::Airstrike:
            return "<PH> Authorise airstrikes and bombing runs against Insurgent fighters. Provides significant combat "
                   "bonuses to soldiers.Warning: civilian casualties are possible.";
        case AbilityType::Drone:
            return "<PH> Authorise use of Unmanned Aerial Vehicles to provide surveillance capability and track "
                   "threats on the ground.\nProvides temporary Intel on a zone and identifies enemy activity.";
        default:
            return "<PH> Authorise construction of Garrisons in zones with intel.Suitable locations will be identified "
                   "over time. Garrisons provide Intel and combat support to nearby soldiers";
        }
    }

    // Despite its name this changes the region: it sets the passive flag and the ability's
    // cooldown from the charges held, and returns 0 on every path. Calling it again with the same
    // charges sets the same flag and factor.
    int32_t HowManyAvailable() override
    {
        WorldSimulation& region = *world->simulation;
        const int32_t* charges = MultiplayerInteractor::CoopSupportCount(region, m_kind);
        // A reference into the region, so the assignments below write the region's own flag for
        // this kind of support.
        bool& passive = m_kind == AbilityType::Airstrike ? region.has_airstrike
            : m_kind == AbilityType::Drone               ? region.drone_passive
                                                         : region.fort_passive;
        // A kind without a counter is treated like one with no charges left: the passive support
        // goes off.
        if (charges == nullptr || *charges < 1) {
            passive = false;
            return 0;
        }
        passive = true;
        AbilitySystem* abilities = world->GetEntity().Get<AbilitySystem>();
        // The flag is already set here; without an ability system only the unlock and the cooldown
        // are left out.
        if (abilities == nullptr) return 0;
        // Of the three kinds, only the airstrike has its passive ability unlocked here; drone and
        // garrison rely on the flag and the cooldown alone.
        if (m_kind == AbilityType::Airstrike) abilities->Unlock(m_kind, SubAbilityType::passive, false);
        // One charge sets the factor to 1, two or more set it to 0.5; a third charge shortens
        // nothing further.
        if (Ability* ability = abilities->GetAbility(m_kind))
            ability->ModifyCooldown(*charges >= 2 ? cooldown_reduction_perc : 1.0f);
        return 0;
    }

    using MatchGiftCard::Send;
    void Send() override
    {
        MatchGiftCard::Send();
        interactor.SendSupport(m_kind, 1);
    }

    void Activate(const std::vector<float>&) override
    {
        effects.GiftSupport(m_kind, cooldown_reduction_perc);
        // Called for its side effects and not for its result: it runs after the gift so that the
        // flag and cooldown follow the charges as they stand then.
        HowManyAvailable();
    }

    void ReturnGiftCard(const std::vector<float>&, int32_t count) override { interactor.ReturnSupport(m_kind, count); }

private:
    AbilityType m_kind;
};

} // namespace

// Scans the table for the row with both values: National with UrbanSpecialist gives NatUrban.
std::optional<GiftCard::Type> CoopGiftCards::SoldierCard(Partisan party, AttachmentType attachment)
{
    for (const SoldierCardRow& row : kSoldierCards)
        if (row.party == party && row.attachment == attachment) return row.type;
    return std::nullopt;
}

// The reverse of SoldierCard over the same table: NatTank gives National with Tank, and Money
// gives none.
std::optional<CoopGiftCards::SoldierKind> CoopGiftCards::SoldierOf(GiftCard::Type type)
{
    for (const SoldierCardRow& row : kSoldierCards)
        if (row.type == type) return SoldierKind { row.party, row.attachment };
    return std::nullopt;
}

// The default branch also covers the soldier and money kinds, so a caller can use the empty result
// to tell supports from the rest.
std::optional<AbilityType> CoopGiftCards::SupportOf(GiftCard::Type type)
{
    switch (type) {
    case GiftCard::Type::Airstrike:
        return AbilityType::Airstrike;
    case GiftCard::Type::Drone:
        return AbilityType::Drone;
    case GiftCard::Type::Fort:
        return AbilityType::Fort;
    default:
        return std::nullopt;
    }
}

void CoopGiftCards::Fill(GiftCard::Catalogue& cards, WorldController& world, MultiplayerInteractor& interactor,
    CardEffects& effects, SteamNetworkManager* network)
{
    // Drops the catalogue's hold on the cards of an earlier match first, since those refer to that
    // match's world, interactor and effects.
    cards.clear();
    for (const SoldierCardRow& row : kSoldierCards)
        cards[row.type] = std::make_shared<SoldierGiftCard>(world, interactor, effects, network, row);
    cards[GiftCard::Type::Airstrike]
        = std::make_shared<SupportGiftCard>(world, interactor, effects, network, AbilityType::Airstrike);
    cards[GiftCard::Type::Money] = std::make_shared<DollarGiftCard>(world, interactor, effects, network);
    cards[GiftCard::Type::Drone]
        = std::make_shared<SupportGiftCard>(world, interactor, effects, network, AbilityType::Drone);
    cards[GiftCard::Type::Fort]
        = std::make_shared<SupportGiftCard>(world, interactor, effects, network, AbilityType::Fort);
}

} // namespace korvun::game
