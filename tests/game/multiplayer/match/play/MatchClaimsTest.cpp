// Initiatives of a co-operative match that one partner alone may hold, or that a partner's purchase applies in
// both games: a purchase claims them from the partner's game first and applies (or padlocks) by its answer, the
// host winning when both claim at once; purchase notices tell the partner what was bought.

#include "game/initiatives/Tech.h"
#include "game/initiatives/TechCard.h"
#include "game/multiplayer/match/play/MultiplayerInteractor.h"
#include "game/multiplayer/match/play/MultiplayerMatchDriver.h"
#include "game/world/OpponentWorldInfo.h"

#include "foundation/data/CSVContainer.h"
#include "tests/game/initiatives/CardRig.h"
#include "tests/game/multiplayer/match/play/MatchRig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvun::game {
namespace {

using test::MatchRig;
using Refusal = korvun::ui::TechCard::Refusal;

/// A match whose region can afford any initiative.
struct ClaimRig : MatchRig {
    explicit ClaimRig(bool versus = false)
        : MatchRig(versus)
    {
        Region().dollar_currency = 100000.0f;
        korvun::engine::CSVContainer sheet(test::CardRig::Quoted(kSheet), "test initiatives", true, 0);
        Card().InitFromSheet(sheet, *fixture.world->launchdata);
    }
    /// An initiative of each claim kind, and a co-op role.
    static constexpr const char* kSheet = "ident,tab_classification,dollar_cost_to_do,coop_player_exclusive\n"
                                          "lone_wells,Civilian,5,1\n"
                                          "shared_audits,Government,4,-1\n"
                                          "open_roads,Civilian,3,0\n"
                                          "airstrikes,Military,6,1\n";
    korvun::ui::TechCard& Card() { return *korvun::ui::TechCard::Of(*fixture.world); }
    MultiplayerInteractor& Interactor() { return *driver->interactor(); }
    /// The sheet's initiative of that claim kind: held by one partner (1), shared (-1) or free for both (0).
    Tech& Buyable(int32_t exclusive)
    {
        for (Tech* tech : Card().Lookup())
            if (tech != nullptr && tech->coop_player_exclusive == exclusive && tech->ident != "airstrikes")
                return *tech;
        throw std::runtime_error("no initiative of that kind in the sheet");
    }
    /// The peer claims the initiative; its answer arrived.
    PacketValues AnswerTo(const std::string& ident)
    {
        const size_t before = peer.calls["RecieveTechClaimResponse"].size();
        peer.transport->SendMethod(test::Target::Player, "RequestExclusiveTech", { ident });
        PumpUntil([&] { return peer.calls["RecieveTechClaimResponse"].size() > before; });
        return peer.calls["RecieveTechClaimResponse"].back();
    }
};

TEST(MatchClaims, APurchaseOfAClaimedInitiativeWaitsForThePartnerAndAppliesPaidOrEndsPadlocked)
{
    for (const bool allowed : { true, false }) {
        SCOPED_TRACE(allowed);
        ClaimRig rig;
        Tech& tech = rig.Buyable(1);
        const float money = rig.Region().dollar_currency;
        const int32_t price = rig.Card().GetCostToDo(tech, true);
        EXPECT_EQ(rig.Card().Buy(tech.ident), Refusal::AwaitingPartner);
        EXPECT_EQ(rig.Card().Buy(tech.ident), Refusal::AwaitingPartner) << "a second press sends no second claim";
        ASSERT_TRUE(rig.PumpUntil([&] { return !rig.peer.calls["RequestExclusiveTech"].empty(); }));
        rig.Settle();
        EXPECT_EQ(rig.peer.calls["RequestExclusiveTech"], (std::vector<PacketValues> { { tech.ident } }));
        EXPECT_FALSE(tech.is_applied);
        EXPECT_EQ(rig.Region().dollar_currency, money);
        rig.FromPeer("RecieveTechClaimResponse", { tech.ident, allowed });
        EXPECT_EQ(tech.is_applied, allowed);
        EXPECT_EQ(tech.padlock, !allowed);
        EXPECT_EQ(rig.Region().dollar_currency, allowed ? money - static_cast<float>(price) : money);
        EXPECT_TRUE(rig.Interactor().pendingTechs.empty());
        EXPECT_EQ(rig.Interactor().claimedTechs.at(tech.ident), allowed);
        if (allowed) {
            ASSERT_TRUE(rig.PumpUntil([&] { return !rig.peer.calls["RecieveTechPurchaseNotification"].empty(); }));
            EXPECT_EQ(rig.peer.calls["RecieveTechPurchaseNotification"][0], (PacketValues { tech.ident, true }));
        }
    }
    // A competitive match claims nothing: the purchase applies at once.
    ClaimRig versus(true);
    Tech& tech = versus.Buyable(1);
    EXPECT_EQ(versus.Card().Buy(tech.ident), Refusal::None);
    EXPECT_TRUE(tech.is_applied);
}

TEST(MatchClaims, ThePartnersClaimIsAnsweredByWhetherTheInitiativeIsSharedExclusiveOrFreeAndWhoHosts)
{
    struct Case {
        const char* what;
        int32_t exclusive;
        bool ownClaimPending;
        bool allowed;
        bool appliedHere;
        bool padlockedHere;
        std::optional<bool> recorded;
    };
    const Case cases[] = {
        { "exclusive, unclaimed: granted", 1, false, true, false, true, false },
        { "exclusive, the host claims too", 1, true, false, false, false, std::nullopt },
        { "shared: applied here free", -1, false, true, true, false, true },
        { "shared, the host claims too", -1, true, false, false, false, true },
        { "free for both", 0, false, true, false, false, std::nullopt },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClaimRig rig;
        Tech& tech = rig.Buyable(c.exclusive);
        const float money = rig.Region().dollar_currency;
        if (c.ownClaimPending) rig.Interactor().ClaimExclusiveTech(tech.ident);
        EXPECT_EQ(rig.AnswerTo(tech.ident), (PacketValues { tech.ident, c.allowed }));
        EXPECT_EQ(tech.is_applied, c.appliedHere);
        EXPECT_EQ(tech.padlock, c.padlockedHere);
        EXPECT_EQ(rig.Region().dollar_currency, money) << "nothing is paid here";
        const auto recorded = rig.Interactor().claimedTechs.find(tech.ident);
        EXPECT_EQ(recorded == rig.Interactor().claimedTechs.end() ? std::nullopt : std::optional(recorded->second),
            c.recorded);
    }
    // A second claim on an exclusive initiative already granted is refused; an unknown one is allowed.
    ClaimRig rig;
    Tech& tech = rig.Buyable(1);
    ASSERT_EQ(rig.AnswerTo(tech.ident), (PacketValues { tech.ident, true }));
    EXPECT_EQ(rig.AnswerTo(tech.ident), (PacketValues { tech.ident, false }));
    EXPECT_EQ(rig.AnswerTo("no_such_initiative"), (PacketValues { std::string("no_such_initiative"), true }));
    EXPECT_EQ(rig.Interactor().claimTally().answered, 3);
}

TEST(MatchClaims, BothClaimingAtOnceTheHostsCopyAppliesPaidAndARoleInitiativeComesFree)
{
    ClaimRig rig;
    Tech& tech = rig.Buyable(1);
    const int32_t price = rig.Card().GetCostToDo(tech, true);
    const float money = rig.Region().dollar_currency;
    ASSERT_EQ(rig.Card().Buy(tech.ident), Refusal::AwaitingPartner);
    // The partner's claim crosses the host's: the host refuses it, the partner grants the host's.
    EXPECT_EQ(rig.AnswerTo(tech.ident), (PacketValues { tech.ident, false }));
    rig.FromPeer("RecieveTechClaimResponse", { tech.ident, true });
    EXPECT_TRUE(tech.is_applied);
    EXPECT_EQ(rig.Region().dollar_currency, money - static_cast<float>(price));
    // The co-op role initiative comes free when the claim is allowed.
    Tech* role = rig.Card().Find("airstrikes");
    ASSERT_NE(role, nullptr);
    role->padlock = false;
    const float before = rig.Region().dollar_currency;
    rig.Interactor().ClaimExclusiveTech("airstrikes");
    rig.FromPeer("RecieveTechClaimResponse", { std::string("airstrikes"), true });
    EXPECT_TRUE(role->is_applied);
    EXPECT_EQ(rig.Region().dollar_currency, before);
}

TEST(MatchClaims, PurchaseNoticesKeepThePartnersListAndShowItsInitiativesHere)
{
    ClaimRig rig;
    Tech& tech = rig.Buyable(0);
    for (const bool purchased : { true, true, false })
        rig.peer.transport->SendMethod(
            test::Target::Player, "RecieveTechPurchaseNotification", { tech.ident, purchased });
    ASSERT_TRUE(
        rig.PumpUntil([&] { return rig.Interactor().claimTally().answered == 0 && tech.isMultiplayerVisible; }));
    rig.Settle();
    EXPECT_EQ(rig.Seen().opponentTechsPurchased, (std::vector<std::string> { tech.ident }));
    EXPECT_TRUE(tech.isMultiplayerVisible);
}

} // namespace
} // namespace korvun::game
