/*
 * Tests how decisions in a co-operative game reach the partner's region by named relay messages.
 * One group feeds messages straight into ReceiveMethod and compares the region with a snapshot
 * taken before. The other joins two complete games in one process, makes a choice in the first and
 * reads both regions. What a side knows of its partner comes from the last exchanged update, so
 * fields set after an exchange need another one before the other side can see them.
 */
#include "game/decisions/GameDecisions.h"
#include "game/decisions/PartnerGame.h"

#include "game/app/tables/Difficulty.h"

#include "tests/game/decisions/DecisionsRig.h"
#include "tests/game/decisions/InProcessPartners.h"
#include "tests/game/world/OpponentReport.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace korvun::game {
namespace {

using test::DecisionsRig;
using test::InProcessPartner;
using R = WorldSimulation;

/// Two co-operative games in one process whose decisions deliver their relays to each other.
struct CoopPair {
    CoopPair()
    {
        // toB is bound to game b and given to game a, so what a sends lands in b; toA is the way
        // back.
        toB = std::make_unique<InProcessPartner>(*b.decisions, b.Region());
        toA = std::make_unique<InProcessPartner>(*a.decisions, a.Region());
        // Plain pointers to objects this pair owns. The games also keep the addresses of aSees and
        // bSees, so the pair must stay where it was built.
        a.decisions->partnerGame = toB.get();
        b.decisions->partnerGame = toA.get();
        a.Region().opponentWorld = &aSees;
        b.Region().opponentWorld = &bSees;
        // Comes last so that both sides start with one update from the partner. A side without any
        // update would treat the match as Casual.
        Exchange();
    }
    /// Each side's quarter update to the other, as of now.
    void Exchange()
    {
        // A side's own world is never written to its own view: a sees b and b sees a.
        test::Report(aSees, b.World());
        test::Report(bSees, a.World());
    }
    // Both games are declared before the transports, so they are built first and destroyed last.
    // The transports refer to the games' decisions and regions.
    DecisionsRig a;
    DecisionsRig b;
    OpponentWorldInfo aSees;
    OpponentWorldInfo bSees;
    std::unique_ptr<InProcessPartner> toB;
    std::unique_ptr<InProcessPartner> toA;
};

/// The region's talks may open: nothing holds contact back.
void ReadyForContact(WorldSimulation& region)
{
    region.disable_peace = false;
    region.contact_timer = 0.0f;
    region.taliban_negotiation_started = false;
    region.unofficial_contact = false;
    region.taliban_contact_delay = 0.0f;
    region.taliban_open_to_peace = false;
}

/// The region fields the relays change, taken before a message to compare after it.
struct RelayedFields {
    // Takes copies and not references, so the values stay as they were while the message changes
    // the region.
    explicit RelayedFields(const R& r)
        : gov_perception_max(r.gov_perception_max)
        , hostile_perception_max(r.hostile_perception_max)
        , rebel_max_strength_local(r.rebel_max_strength_local)
        , max_num_rebel_base(r.max_num_rebel_base)
        , rebel_base_starting_spawn(r.rebel_base_starting_spawn)
        , auto_spawn_rebels(r.auto_spawn_rebels)
        , stab_change_rebel_activity(r.stab_change_rebel_activity)
        , negotiation_modifier(r.negotiation_modifier)
    {
    }
    float gov_perception_max;
    float hostile_perception_max;
    float rebel_max_strength_local;
    float max_num_rebel_base;
    // The two spawn counts are whole numbers, unlike the other fields, which is why a relay for
    // them refuses a fraction.
    int32_t rebel_base_starting_spawn;
    int32_t auto_spawn_rebels;
    float stab_change_rebel_activity;
    float negotiation_modifier;
};

// The parts run in the order they stand: given prepares the region, the snapshot is taken, the
// message is received, and check compares the two.
struct ReceiverCase {
    std::string name;
    std::function<void(R&)> given;
    RelayMessage message;
    std::function<void(const RelayedFields& before, const R& after)> check;
};

TEST(GameDecisionsRelaysTest, EachReceiverAppliesItsChangeToTheReceivingRegion)
{
    const std::vector<ReceiverCase> cases = {
        { "support fall", [](R&) {}, { "receive_multiplayer_generic_regional_support_level_fall", { 2.0f } },
            [](const RelayedFields& was, const R& now) {
                EXPECT_FLOAT_EQ(now.gov_perception_max, was.gov_perception_max - 2.0f);
                // A relayed support fall raises hostile opinion by six tenths of the fall: 2.0 x
                // 0.6 = 1.2. The justice case further down moves both sides by the full 2.5.
                EXPECT_FLOAT_EQ(now.hostile_perception_max, was.hostile_perception_max + 1.2f);
            } },
        { "threat carried as whole numbers is widened", [](R&) {},
            { "receive_taliban_contact_threaten", { int32_t { 1 }, 0.3f } },
            [](const RelayedFields& was, const R& now) {
                // The strength arrives as an integer although the field is a float. Widening is
                // allowed, while the reverse is refused in the next test.
                EXPECT_FLOAT_EQ(now.rebel_max_strength_local, was.rebel_max_strength_local + 1.0f);
                EXPECT_FLOAT_EQ(now.max_num_rebel_base, was.max_num_rebel_base + 0.3f);
            } },
        { "casual concession lowers strength and leaves the bases", [](R&) {},
            { "receive_taliban_contact_threaten", { int32_t { -1 }, int32_t { 0 } } },
            [](const RelayedFields& was, const R& now) {
                // A negative amount is applied as it stands, so the same receiver also serves to
                // lower strength.
                EXPECT_FLOAT_EQ(now.rebel_max_strength_local, was.rebel_max_strength_local - 1.0f);
                EXPECT_FLOAT_EQ(now.max_num_rebel_base, was.max_num_rebel_base);
            } },
        { "hard line's camp recruits", [](R&) {},
            { "receive_multiplayer_peace_negotiations_progov_option", { int32_t { 3 } } },
            [](const RelayedFields& was, const R& now) {
                EXPECT_EQ(now.rebel_base_starting_spawn, was.rebel_base_starting_spawn + 3);
            } },
        { "justice anger", [](R&) {}, { "receive_multiplayer_universal_justice_outcome", { 2.5f } },
            [](const RelayedFields& was, const R& now) {
                EXPECT_FLOAT_EQ(now.gov_perception_max, was.gov_perception_max - 2.5f);
                EXPECT_FLOAT_EQ(now.hostile_perception_max, was.hostile_perception_max + 2.5f);
            } },
        { "partner signed", [](R&) {}, { "receive_taliban_final_agree", { 0.75f } },
            [](const RelayedFields& was, const R& now) {
                EXPECT_FLOAT_EQ(now.stab_change_rebel_activity, was.stab_change_rebel_activity - 0.75f);
            } },
        { "partner demanded concessions", [](R& r) { r.total_negotiation_points = 40.0f; },
            { "receive_taliban_final_concessions", {} },
            [](const RelayedFields& was, const R& now) {
                EXPECT_EQ(now.auto_spawn_rebels, was.auto_spawn_rebels + 1);
                EXPECT_EQ(now.rebel_base_starting_spawn, was.rebel_base_starting_spawn + 1);
                EXPECT_FLOAT_EQ(now.rebel_max_strength_local, was.rebel_max_strength_local + 3.0f);
                EXPECT_FLOAT_EQ(now.max_num_rebel_base, was.max_num_rebel_base + 1.0f);
                // Of the 40 points 14 are set aside, a share of 0.35, and 26 remain. The two parts
                // must add up to the 40 again.
                EXPECT_FLOAT_EQ(now.temp_negotiation_points, 14.0f);
                EXPECT_FLOAT_EQ(now.total_negotiation_points, 26.0f);
                EXPECT_FLOAT_EQ(now.negotiation_modifier, was.negotiation_modifier * 0.8f);
            } },
        { "partner rejected with no points here", [](R& r) { r.total_negotiation_points = 0.0f; },
            { "receive_taliban_final_reject", {} },
            [](const RelayedFields& was, const R& now) {
                EXPECT_EQ(now.auto_spawn_rebels, was.auto_spawn_rebels + 3);
                EXPECT_EQ(now.rebel_base_starting_spawn, was.rebel_base_starting_spawn + 2);
                EXPECT_FLOAT_EQ(now.rebel_max_strength_local, was.rebel_max_strength_local + 5.0f);
                EXPECT_FLOAT_EQ(now.max_num_rebel_base, was.max_num_rebel_base + 2.0f);
                // A loss taken from nothing stays at nothing: the total must not fall below zero.
                EXPECT_FLOAT_EQ(now.total_negotiation_points, 0.0f);
                EXPECT_FLOAT_EQ(now.negotiation_modifier, was.negotiation_modifier * 0.7f);
                EXPECT_FALSE(now.taliban_negotiation_started) << "talks need not have started here";
            } },
    };
    for (const ReceiverCase& c : cases) {
        SCOPED_TRACE(c.name);
        DecisionsRig rig;
        // Must run before the snapshot, or the preparation would look like an effect of the
        // message.
        c.given(rig.Region());
        const RelayedFields before(rig.Region());
        EXPECT_TRUE(rig.decisions->ReceiveMethod(c.message));
        c.check(before, rig.Region());
        EXPECT_TRUE(rig.news.empty()) << "the receiving player is shown nothing";
    }
}

TEST(GameDecisionsRelaysTest, AMessageThatFitsNoReceiverChangesNothing)
{
    // The ways to be refused are a wrong name, a wrong number of parameters in either direction, a
    // value that would lose its fraction, and a value that is no number.
    const std::vector<std::pair<std::string, RelayMessage>> cases = {
        { "unknown name", { "receive_taliban_final_surrender", {} } },
        { "too few parameters", { "receive_taliban_contact_threaten", { 1.0f } } },
        { "parameters where none are taken", { "receive_taliban_final_reject", { int32_t { 1 } } } },
        { "fraction for a whole number", { "receive_multiplayer_peace_negotiations_progov_option", { 2.5f } } },
        { "not a number", { "receive_taliban_final_agree", { std::numeric_limits<float>::quiet_NaN() } } },
    };
    for (const auto& [name, message] : cases) {
        SCOPED_TRACE(name);
        DecisionsRig rig;
        const RelayedFields before(rig.Region());
        EXPECT_FALSE(rig.decisions->ReceiveMethod(message));
        EXPECT_EQ(rig.Region().rebel_base_starting_spawn, before.rebel_base_starting_spawn);
        EXPECT_FLOAT_EQ(rig.Region().rebel_max_strength_local, before.rebel_max_strength_local);
        EXPECT_EQ(rig.Region().auto_spawn_rebels, before.auto_spawn_rebels);
        // If the NaN had been applied, this comparison would fail, because NaN is equal to
        // nothing.
        EXPECT_FLOAT_EQ(rig.Region().stab_change_rebel_activity, before.stab_change_rebel_activity);
    }
}

TEST(GameDecisionsRelaysTest, ARelayedSupportFallArrivesAndIsAppliedInThePartnersGame)
{
    CoopPair pair;
    pair.a.Region().stability_perc = 0.5f; // certain: (0.8 + 0.4 x 0.5) x 1
    const float partnerSupport = pair.b.Region().gov_perception_max;
    const float ownSupport = pair.a.Region().gov_perception_max;
    // The callback runs both to fill in the card's lines and to carry out the choice, told apart
    // by outcome. A relay may leave on the second occasion alone. It holds the pair by reference,
    // so the pair has to outlive the card.
    auto& option = pair.a.Bench("Echo", [&pair](bool outcome) {
        pair.a.decisions->multiplayer_generic_regional_support_level_fall(
            outcome, 1.0f, pair.a.decisions->support_fall_medium);
    });
    EXPECT_TRUE(pair.toB->sent.empty()) << "refreshing the card sends nothing";
    ASSERT_EQ(option.flavours.size(), 1u);
    pair.a.Choose(option);
    // Read from the same level the decision was given, so the expected amount follows the table.
    const float value = pair.a.decisions->support_fall_medium.value;
    ASSERT_EQ(pair.toB->sent.size(), 1u);
    EXPECT_EQ(pair.toB->sent.front().receiver, "receive_multiplayer_generic_regional_support_level_fall");
    EXPECT_FLOAT_EQ(pair.a.Region().gov_perception_max, ownSupport - value);
    // The partner loses the same amount as the sender: the value travels with the message and is
    // not drawn again on arrival.
    EXPECT_FLOAT_EQ(pair.b.Region().gov_perception_max, partnerSupport - value);
    EXPECT_TRUE(pair.b.news.empty());
}

TEST(GameDecisionsRelaysTest, ASupportFallWithNoChanceShowsAndSendsNothing)
{
    CoopPair pair;
    const float partnerSupport = pair.b.Region().gov_perception_max;
    // The high level is passed with a chance of 0, so the chance alone must keep the line, the
    // change and the relay away.
    auto& option = pair.a.Bench("Echo", [&pair](bool outcome) {
        pair.a.decisions->multiplayer_generic_regional_support_level_fall(
            outcome, 0.0f, pair.a.decisions->support_fall_high);
    });
    // The line is left out altogether, instead of being shown with a chance of nothing.
    EXPECT_TRUE(option.flavours.empty());
    pair.a.Choose(option);
    EXPECT_TRUE(pair.toB->sent.empty());
    EXPECT_FLOAT_EQ(pair.b.Region().gov_perception_max, partnerSupport);
}

TEST(GameDecisionsRelaysTest, JusticeAngerCrossesOnlyToAPartnerWithTheSamePledge)
{
    for (const bool partnerPledged : { false, true }) {
        SCOPED_TRACE(partnerPledged ? "both pledged" : "only the own region pledged");
        CoopPair pair;
        pair.a.Region().universal_justice = true;
        pair.a.Region().pr_mod = 0.0f; // certain anger
        pair.b.Region().universal_justice = partnerPledged;
        // The update made when the pair was built is older than the pledges. Without this call,
        // the first game would not know of its partner's pledge.
        pair.Exchange();
        // Baselines for both regions: the own region loses support in either case, while the
        // partner's loss depends on its pledge.
        const float own = pair.a.Region().gov_perception_max;
        const float partner = pair.b.Region().gov_perception_max;
        auto& option = pair.a.Bench("Echo", [&pair](bool outcome) {
            pair.a.decisions->multiplayer_universal_justice_check(outcome, 1.0f, pair.a.decisions->support_fall_high);
        });
        pair.a.Choose(option);
        const float value = pair.a.decisions->support_fall_high.value;
        EXPECT_FLOAT_EQ(pair.a.Region().gov_perception_max, own - value);
        EXPECT_FLOAT_EQ(pair.b.Region().gov_perception_max, partnerPledged ? partner - value : partner);
        EXPECT_EQ(pair.toB->sent.size(), partnerPledged ? 1u : 0u);
    }
}

TEST(GameDecisionsRelaysTest, InsurgentObjectionsTakeTheLowerDifficultyAndSendNothing)
{
    CoopPair pair;
    pair.a.Region().difficulty = Difficulty::MegaBrutal;
    pair.b.Region().difficulty = Difficulty::Casual;
    // Carries the difficulties across, since each game works out the match from its own setting
    // and the last update.
    pair.Exchange();
    pair.a.Region().peace_deal_succeed_perc = 0.0f;
    pair.a.Region().total_negotiation_points = 50.0f;
    EXPECT_EQ(pair.a.decisions->MatchDifficulty(), Difficulty::Casual);
    auto& option = pair.a.Bench("Echo", [&pair](bool outcome) {
        pair.a.decisions->multiplayer_insurgent_negotiate_object(outcome, 2.0f); // certain
    });
    pair.a.Choose(option);
    // At Casual an objection takes a fifth of 50, which leaves 40. Three fifths would have left
    // 20, so the result shows which difficulty was used.
    EXPECT_FLOAT_EQ(pair.a.Region().total_negotiation_points, 40.0f) << "a fifth lost, not three fifths";
    EXPECT_TRUE(pair.toB->sent.empty());
}

TEST(GameDecisionsRelaysTest, BeforeThePartnersFirstUpdateTheMatchCountsAsCasual)
{
    // A single rig has had no update from a partner. Its own Brutal setting does not decide the
    // match in that case.
    DecisionsRig rig;
    rig.Region().difficulty = Difficulty::Brutal;
    EXPECT_EQ(rig.decisions->MatchDifficulty(), Difficulty::Casual);
}

TEST(GameDecisionsRelaysTest, ADisconnectedTransportDropsTheRelayAndTheOwnChangeStands)
{
    CoopPair pair;
    // Cut after the pair was joined, so the first update has arrived and the relay is the one
    // thing that fails.
    pair.toB->connected = false;
    pair.a.Region().stability_perc = 0.5f;
    const float own = pair.a.Region().gov_perception_max;
    const float partner = pair.b.Region().gov_perception_max;
    auto& option = pair.a.Bench("Echo", [&pair](bool outcome) {
        pair.a.decisions->multiplayer_generic_regional_support_level_fall(
            outcome, 1.0f, pair.a.decisions->support_fall_low);
    });
    pair.a.Choose(option);
    // The own loss is applied in full: it neither waits for the relay nor is taken back when the
    // relay is dropped.
    EXPECT_FLOAT_EQ(pair.a.Region().gov_perception_max, own - pair.a.decisions->support_fall_low.value);
    EXPECT_FLOAT_EQ(pair.b.Region().gov_perception_max, partner);
}

TEST(GameDecisionsRelaysTest, AfterThePartnerSignsNoNewCardIsEngagedButOpenOnesStay)
{
    // The run without a deal is the control: it shows that a card does open under these
    // conditions, which gives the empty list after a signature its meaning.
    for (const bool partnerSigned : { false, true }) {
        SCOPED_TRACE(partnerSigned ? "partner signed" : "no deal");
        DecisionsRig rig;
        ReadyForContact(rig.Region());
        // Sent before the first turn is played, so no card can be open yet when the partner signs.
        if (partnerSigned) rig.decisions->ReceiveMethod({ "receive_taliban_final_agree", { 1.0f } });
        int32_t turn = 10;
        // Plays turns 15, 20 and so on up to 160, and stops at the first open card. After a
        // signature the loop has to run to its end.
        for (int32_t later = 0; later < 30 && rig.decisions->engaged.empty(); ++later) {
            // Removes the spacing between cards as a possible reason for none to open.
            rig.decisions->SetTurnsSinceLastEngagement(100);
            rig.Turn(turn += 5);
        }
        EXPECT_EQ(rig.decisions->engaged.empty(), partnerSigned);
    }
}

} // namespace
} // namespace korvun::game
