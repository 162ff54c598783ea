/*
 * Plays the co-operative peace talks with two complete games in one process and checks what an
 * answer in one does to both. CoopMatch joins two rigs: each game's relays go straight into the
 * other through an InProcessPartner, and each reads the other's state from a snapshot that
 * Exchange renews. Tests prepare the regions, let side A answer a card through Answer, then
 * compare both regions with values noted beforehand. Anything side B should reveal to A must
 * therefore be set before Answer, which renews the snapshots first.
 */
#include "game/decisions/GameDecisions.h"

#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Difficulty.h"

#include "tests/game/decisions/DecisionsRig.h"
#include "tests/game/decisions/InProcessPartners.h"
#include "tests/game/world/OpponentReport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace korvun::game {
namespace {

using test::BenchDecisions;
using test::DecisionsRig;
using test::InProcessPartner;
using Card = BaseGameDecisions::EngagedDecision;

/// The rig's game made a co-operative match: its decisions are made again, since the co-operative ones only
/// register in such a match.
void MakeCoopMatch(DecisionsRig& rig)
{
    rig.World().launchdata->lobbyID = 7;
    // The metadata is built in a lambda and assigned whole, with versus switched off, because a
    // versus match would not register the co-operative decisions.
    rig.World().launchdata->multiplayerMetadata = [&] {
        MultiplayerMetadata made;
        made.versus = false;
        return made;
    }();
    rig.RegisterAgain();
}

/// Two co-operative games in one process, each delivering its relays to the other and each holding the other's
/// last quarter update.
struct CoopMatch {
    // The order matters. Both rigs become co-operative first, since that makes their decisions
    // anew, and the partners are then bound to those new decisions. The snapshots are filled last
    // so that they carry the difficulty set just before.
    CoopMatch()
    {
        MakeCoopMatch(a);
        MakeCoopMatch(b);
        // A partner is named after the side it delivers to: what A relays goes into toB, which
        // acts on B's decisions and region. The games hold plain pointers, while this struct owns
        // the partners.
        toB = std::make_unique<InProcessPartner>(*b.decisions, b.Region());
        toA = std::make_unique<InProcessPartner>(*a.decisions, a.Region());
        a.decisions->partnerGame = toB.get();
        b.decisions->partnerGame = toA.get();
        // The regions point at members of this very struct, so a match has to stay at the address
        // where it was built.
        a.Region().opponentWorld = &aSees;
        b.Region().opponentWorld = &bSees;
        for (WorldSimulation* region : { &a.Region(), &b.Region() }) {
            region->difficulty = Difficulty::Casual;
            region->peace_deal_succeed_perc = 1.0f; // no objections drawn
        }
        Exchange();
    }
    /// Forces the decision in A and chooses its option of that place.
    std::shared_ptr<Card> Answer(const std::string& ident, size_t option)
    {
        // Renewed here as well, so that changes a test made after construction are known to the
        // other side before the card is built.
        Exchange();
        std::shared_ptr<Card> card = a.decisions->ForceDecision(ident, nullptr, nullptr, {});
        // A fatal assertion cannot be used in a function that returns a value. A missing card is
        // reported here and null is returned, so callers that read the card must check it
        // themselves.
        EXPECT_TRUE(card) << ident;
        if (!card) return card;
        a.card = card;
        a.Choose(*card->options.at(option));
        return card;
    }
    DecisionsRig a;
    /// Each side's quarter update to the other, as of now.
    void Exchange()
    {
        // The snapshots are crosswise: what A sees is taken from B's world, and the other way
        // round.
        test::Report(aSees, b.World());
        test::Report(bSees, a.World());
    }
    DecisionsRig b;
    OpponentWorldInfo aSees;
    OpponentWorldInfo bSees;
    std::unique_ptr<InProcessPartner> toB;
    std::unique_ptr<InProcessPartner> toA;
};

// Clears the conditions that would hold back a first contact: disabled peace, running timers or
// delays, and talks already begun. Whatever still blocks a contact afterwards is then the thing
// under test.
void ReadyForContact(WorldSimulation& region)
{
    region.disable_peace = false;
    region.contact_timer = 0.0f;
    region.taliban_negotiation_started = false;
    region.unofficial_contact = false;
    region.taliban_contact_delay = 0.0f;
    region.taliban_open_to_peace = false;
}

TEST(GameDecisionsCoopPeaceTest, TheCoopDecisionsExistOnlyInACoopMatch)
{
    const char* idents[] = { "taliban_contact_coop", "taliban_peace_issue_1_coop", "taliban_peace_issue_5_coop",
        "taliban_peace_final_coop" };
    DecisionsRig single;
    CoopMatch match;
    for (const char* ident : idents) {
        SCOPED_TRACE(ident);
        EXPECT_EQ(single.decisions->Find(ident), nullptr);
        EXPECT_NE(match.a.decisions->Find(ident), nullptr);
    }
    EXPECT_NE(match.a.decisions->Find("taliban_contact"), nullptr) << "the single-player talks stay";
}

// The single-player contact passes on the same region, which shows that the co-operative one is
// refused for want of the negotiator role and not because the region is unprepared. Granting the
// role then changes the answer.
TEST(GameDecisionsCoopPeaceTest, OnlyThePeaceNegotiatorIsContacted)
{
    CoopMatch match;
    ReadyForContact(match.a.Region());
    auto& contact = *match.a.decisions->Find("taliban_contact_coop");
    EXPECT_FALSE(match.a.decisions->MeetsGlobalCondition(contact));
    EXPECT_TRUE(match.a.decisions->MeetsGlobalCondition(*match.a.decisions->Find("taliban_contact")));
    match.a.Region().coop_peace_negotiator = true;
    EXPECT_TRUE(match.a.decisions->MeetsGlobalCondition(contact));
}

// Option 2 is the threat. Reputation is shared out, 3 shown and 1.5 to each side, whereas the
// antagonism is not halved: both regions gain a full point of insurgent strength.
TEST(GameDecisionsCoopPeaceTest, AThreatIsSharedAndAntagonisesBothRegions)
{
    CoopMatch match;
    const float ownStrength = match.a.Region().rebel_max_strength_local;
    const float partnerStrength = match.b.Region().rebel_max_strength_local;
    const float partnerBases = match.b.Region().max_num_rebel_base;
    match.Answer("taliban_contact_coop", 2);
    EXPECT_FLOAT_EQ(match.a.Region().auth_change_other, 1.5f) << "half of the 3 shown";
    EXPECT_FLOAT_EQ(match.b.Region().auth_change_other, 1.5f);
    EXPECT_FLOAT_EQ(match.a.Region().rebel_max_strength_local, ownStrength + 1.0f);
    EXPECT_FLOAT_EQ(match.b.Region().rebel_max_strength_local, partnerStrength + 1.0f);
    EXPECT_FLOAT_EQ(match.b.Region().max_num_rebel_base, partnerBases + 0.3f);
}

// The partner's strength rises by 0.4 x 2 + 1 = 1.8, where the factor 0.4 follows from its zones
// being free of insurgents. The shown 8 Reputation splits into 4 and 4.
TEST(GameDecisionsCoopPeaceTest, TheHardLineShowsEightGivesFourEachAndArmsThePartner)
{
    CoopMatch match;
    match.a.Region().taliban_negotiation_started = true;
    match.a.Region().negotiation_rounds_complete = 2;
    // Done before Answer, whose exchange tells A about the emptied zones. Later it would come too
    // late for the factor.
    for (ZoneController* zone : match.b.World().zones)
        zone->local().rebel_rebel = 0; // the partner's insurgents are gone: kp = 0.4
    const float partnerStrength = match.b.Region().rebel_max_strength_local;
    const int32_t partnerSpawn = match.b.Region().rebel_base_starting_spawn;
    std::shared_ptr<Card> card = match.Answer("taliban_peace_issue_3_coop", 2);
    ASSERT_TRUE(card);
    EXPECT_EQ(card->results.front().body.find("Gain 8 Reputation") != std::string::npos, true);
    EXPECT_FLOAT_EQ(match.a.Region().auth_change_other, 4.0f);
    EXPECT_FLOAT_EQ(match.b.Region().auth_change_other, 4.0f);
    EXPECT_FLOAT_EQ(match.b.Region().rebel_max_strength_local, partnerStrength + 0.4f * 2.0f + 1.0f);
    EXPECT_EQ(match.b.Region().rebel_base_starting_spawn, partnerSpawn + 1);
    EXPECT_EQ(match.a.Region().negotiation_rounds_complete, 3);
    EXPECT_EQ(match.b.Region().negotiation_rounds_complete, 0) << "the partner's own talks are untouched";
}

// A stays at the Casual difficulty set by the match while B is raised to the hardest, yet B's
// insurgents still lose a full point. The Reputation cost is shared evenly, so both balances are
// equal and below zero.
TEST(GameDecisionsCoopPeaceTest, ACasualConcessionWeakensBothInsurgenciesAndIsLockedOnTheWholeCost)
{
    CoopMatch match;
    match.b.Region().difficulty = Difficulty::MegaBrutal; // the lower difficulty counts
    match.a.Region().taliban_negotiation_started = true;
    const float partnerStrength = match.b.Region().rebel_max_strength_local;
    const float partnerBases = match.b.Region().max_num_rebel_base;
    match.Answer("taliban_peace_issue_4_coop", 0);
    EXPECT_FLOAT_EQ(match.b.Region().rebel_max_strength_local, partnerStrength - 1.0f);
    EXPECT_FLOAT_EQ(match.b.Region().max_num_rebel_base, partnerBases);
    EXPECT_FLOAT_EQ(match.a.Region().auth_change_other, match.b.Region().auth_change_other);
    EXPECT_LT(match.a.Region().auth_change_other, 0.0f);
}

TEST(GameDecisionsCoopPeaceTest, ASignedDealStopsNewCardsInBothGames)
{
    CoopMatch match;
    WorldSimulation& own = match.a.Region();
    own.taliban_negotiation_started = true;
    // The points are raised exactly to the requirement, which is enough for the final deal to be
    // chosen.
    own.total_negotiation_points = own.required_negotiation_points;
    std::shared_ptr<Card> deal = match.Answer("taliban_peace_final_coop", 0);
    ASSERT_TRUE(deal);
    EXPECT_EQ(deal->results.front().title, "Permanent peace agreed");
    EXPECT_TRUE(own.peace_complete);
    ASSERT_FALSE(match.toB->sent.empty());
    EXPECT_EQ(match.toB->sent.back().receiver, "receive_taliban_final_agree");
    EXPECT_FLOAT_EQ(match.b.Region().stab_change_rebel_activity, own.stab_change_rebel_activity)
        << "each region pays half";
    EXPECT_FALSE(match.b.Region().peace_complete) << "the partner completes at its next quarter update";

    // Both regions are made ready for a new contact again, so the silence that follows is owed to
    // the signed deal and not to a leftover timer.
    ReadyForContact(own);
    ReadyForContact(match.b.Region());
    int32_t turn = 10;
    for (int32_t later = 0; later < 30; ++later) {
        // Reset in every round so that the spacing between cards cannot be what keeps them away
        // during turns 15 to 160.
        match.a.decisions->SetTurnsSinceLastEngagement(100);
        match.b.decisions->SetTurnsSinceLastEngagement(100);
        match.a.Turn(turn += 5);
        match.b.Turn(turn);
    }
    EXPECT_TRUE(match.a.decisions->engaged.empty());
    EXPECT_TRUE(match.b.decisions->engaged.empty());
}

// The setback crosses over, the rejection does not: B loses its 30 points and gains 3 automatic
// insurgents, while peace_rejected stays false on both sides.
TEST(GameDecisionsCoopPeaceTest, ACoopRejectionRelaysTheSetbackButRejectsPeaceInNeitherRegion)
{
    CoopMatch match;
    match.a.Region().taliban_negotiation_started = true;
    match.b.Region().total_negotiation_points = 30.0f;
    const int32_t partnerAuto = match.b.Region().auto_spawn_rebels;
    match.Answer("taliban_peace_final_coop", 2);
    EXPECT_FALSE(match.a.Region().peace_rejected);
    EXPECT_FALSE(match.b.Region().peace_rejected);
    EXPECT_EQ(match.b.Region().auto_spawn_rebels, partnerAuto + 3);
    EXPECT_FLOAT_EQ(match.b.Region().total_negotiation_points, 0.0f);
    EXPECT_FLOAT_EQ(match.a.Region().auth_change_other, 10.0f) << "half of the 20 shown";
    EXPECT_FLOAT_EQ(match.b.Region().auth_change_other, 10.0f);
}

} // namespace
} // namespace korvun::game
