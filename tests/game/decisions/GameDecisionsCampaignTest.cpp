/*
 * Covers three campaign decisions whose state lives in a CampaignNarrative record that the test
 * owns and hands to the rig by pointer. The record decides which of the three is registered, and
 * opening a card or choosing an option writes back to it. The order therefore matters: record
 * first, then rig, then region or turn values, then Open, then ChooseOption. The later tests check
 * what the choices do to money, support, reputation and the counts kept in the shared settings.
 */
#include "game/decisions/GameDecisions.h"

#include "game/app/settings/CloudSettings.h"
#include "game/app/settings/GameSettings.h"
#include "game/app/shell/App.h"

#include "tests/game/decisions/BuilderCases.h"
#include "tests/game/decisions/DecisionsRig.h"
#include "tests/game/decisions/ThemeCards.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace korvun::game {
namespace {

using test::DecisionsRig;
using test::TestSymbols;
using Narrative = CampaignNarrative::DecisionNarrative;

// The order is shared by the exists flags and the kinds array below, which are matched to these
// names by index alone.
const std::array<const char*, 3> kNarratives { "campaign_care_package", "campaign_bank_grant", "campaign_refugees" };

// narrativeMap is the map the narrative starts on and mapNumber the one being played; size is what
// is still left to hand out. The turn field keeps its default, so a test that depends on it sets
// it itself.
CampaignNarrative Record(Narrative kind, int32_t narrativeMap, int32_t mapNumber, int32_t size = 2)
{
    CampaignNarrative c;
    c.d_narrative_enabled = kind;
    c.d_narrative_map = narrativeMap;
    c.mapNumber = mapNumber;
    c.d_narrative_size = size;
    return c;
}

TEST(GameDecisionsCampaignTest, ANarrativeExistsOnlyInItsCampaignFromItsMapWhileSomethingIsLeft)
{
    struct Case {
        const char* name;
        bool campaign;
        CampaignNarrative record;
        std::array<bool, 3> exists;
    };
    // Each refused row breaks one condition: the grant set for map 3 is absent on map 2 and
    // present on map 3, and refugees with size 0 are absent although their map has come.
    const Case cases[] = {
        { "not a campaign", false, Record(Narrative::GRANT, 2, 3), { false, false, false } },
        { "a campaign without a narrative", true, Record(Narrative::NONE, 2, 3), { false, false, false } },
        { "the grant before its map", true, Record(Narrative::GRANT, 3, 2), { false, false, false } },
        { "the grant on its map", true, Record(Narrative::GRANT, 3, 3), { false, true, false } },
        { "the aid on a later map", true, Record(Narrative::CAREPACKAGE, 2, 4, 1), { true, false, false } },
        { "the refugees all housed", true, Record(Narrative::REFUGEES, 2, 4, 0), { false, false, false } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rig takes a pointer it can write through, so it gets a copy and the const table
        // stays as it is.
        CampaignNarrative record = c.record;
        DecisionsRig rig(c.campaign ? &record : nullptr);
        for (size_t i = 0; i < kNarratives.size(); ++i)
            EXPECT_EQ(rig.decisions->Find(kNarratives[i]) != nullptr, c.exists[i]) << kNarratives[i];
    }
    const std::array<Narrative, 3> kinds { Narrative::CAREPACKAGE, Narrative::GRANT, Narrative::REFUGEES };
    for (size_t i = 0; i < kinds.size(); ++i) {
        CampaignNarrative record = Record(kinds[i], 2, 2);
        DecisionsRig rig(&record);
        test::ExpectLimits(
            rig, { kNarratives[i], 1, 6, true, 0, 20, false, std::nullopt, "default", true, "narrative", 1.0f });
        EXPECT_FALSE(rig.decisions->Find(kNarratives[i])->hasLocal) << "placed at the headquarters";
    }
}

TEST(GameDecisionsCampaignTest, TheOfferComesWhileTheRegionHangsInTheBalanceThenAtItsOwnTurnOnLaterMaps)
{
    struct Case {
        float stability;
        bool offered;
    };
    // Both ends are inclusive: 0.2 and 0.85 still bring the offer, a hundredth beyond either end
    // does not.
    const Case cases[] = { { 0.2f, true }, { 0.85f, true }, { 0.19f, false }, { 0.86f, false } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stability);
        CampaignNarrative record = Record(Narrative::GRANT, 2, 2);
        DecisionsRig rig(&record);
        rig.Region().stability_perc = c.stability;
        EXPECT_EQ(test::OfferedWithin(rig, "campaign_bank_grant", 3000), c.offered);
    }
    // Starts on map 2 and is played on map 3, so the stored turn rules. The bound is 1 at turn 77,
    // where the offer must come at once, while 100 is allowed at turn 76 to show that it does not
    // come early.
    CampaignNarrative record = Record(Narrative::GRANT, 2, 3, 1);
    record.d_narrative_turn = 77;
    DecisionsRig rig(&record);
    rig.Region().stability_perc = 0.5f;
    Simulator::SetGameturn(76);
    EXPECT_FALSE(test::OfferedWithin(rig, "campaign_bank_grant", 100));
    Simulator::SetGameturn(77);
    EXPECT_TRUE(test::OfferedWithin(rig, "campaign_bank_grant", 1));
}

TEST(GameDecisionsCampaignTest, TheBankGrantIsTakenSharedOrPassedOn)
{
    const korvun::engine::SymbolSet symbols = TestSymbols();
    struct Case {
        const char* option;
        const char* result;
        // The grant starts with 2 parts: taking it all leaves 0, sharing leaves 1 and passing it
        // on leaves 2.
        int32_t sizeAfter;
        std::vector<int32_t> gains; ///< the money it may give
    };
    const std::vector<Case> cases = {
        { "accept", "Accept all", 0, { 16, 17, 18, 19, 20 } },
        { "accept_partial", "Share funds", 1, { 10, 11, 12 } },
        { "reject", "Redirect funds", 2, { 0 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        CampaignNarrative record = Record(Narrative::GRANT, 2, 2);
        DecisionsRig rig(&record);
        // Set before the card is opened, because opening is what stores the turn in the record,
        // whichever option follows.
        Simulator::SetGameturn(64);
        rig.Region().dollar_currency = 10.0f;
        test::ThemeCard& card = test::Open(rig, "campaign_bank_grant");
        EXPECT_EQ(record.d_narrative_turn, 64) << "the turn later maps wait for";
        EXPECT_EQ(card.title, "Bank offers large donation");
        EXPECT_EQ(
            test::OptionTitles(card), (std::vector<std::string> { "Accept all", "Share funds", "Redirect funds" }));
        EXPECT_EQ(test::ChooseOption(rig, c.option), c.result);
        EXPECT_EQ(record.d_narrative_size, c.sizeAfter);
        // The cast drops the fraction; the starting 10 is taken off first, so a balance of 27
        // counts as a gain of 17.
        const auto gain = static_cast<int32_t>(rig.Region().dollar_currency - 10.0f);
        EXPECT_NE(std::find(c.gains.begin(), c.gains.end(), gain), c.gains.end()) << gain;
    }
    // On the next map the part passed on is offered as the remainder, with a draw of its own.
    CampaignNarrative record = Record(Narrative::GRANT, 2, 3, 1);
    // With 1 of 2 parts left there is nothing to split: the accept_partial option now reads as
    // taking the rest, and the plain accept is gone.
    DecisionsRig rig(&record);
    test::ThemeCard& card = test::Open(rig, "campaign_bank_grant");
    EXPECT_EQ(test::OptionTitles(card), (std::vector<std::string> { "Accept remaining", "Redirect funds" }));
    EXPECT_EQ(test::ChooseOption(rig, "accept_partial"), "Accept remaining");
    EXPECT_EQ(record.d_narrative_size, 0);
}

TEST(GameDecisionsCampaignTest, AidAndRefugeesMoveSupportAndTheLifetimeCounts)
{
    const korvun::engine::SymbolSet symbols = TestSymbols();
    struct Case {
        Narrative kind;
        const char* ident;
        const char* option;
        float support;
        int32_t aid;
        int32_t refugees;
    };
    // Only full acceptance counts towards the lifetime totals; a partial one moves support and
    // leaves both counts alone. Sending refugees on is measured in the next test.
    const Case cases[] = {
        { Narrative::CAREPACKAGE, "campaign_care_package", "accept", 5.0f, 1, 0 },
        { Narrative::CAREPACKAGE, "campaign_care_package", "accept_partial", 3.0f, 0, 0 },
        { Narrative::CAREPACKAGE, "campaign_care_package", "reject", 0.0f, 0, 0 },
        { Narrative::REFUGEES, "campaign_refugees", "accept", -5.0f, 0, 1 },
        { Narrative::REFUGEES, "campaign_refugees", "accept_partial", -3.0f, 0, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.ident) + " " + c.option);
        CampaignNarrative record = Record(c.kind, 2, 2);
        DecisionsRig rig(&record);
        const float support = rig.Region().gov_perception_max;
        // The settings are shared by the whole process, so counts from earlier rows are still
        // there; the row checks the change against a value read just before.
        const int32_t aid = App::sharedSettings().cloud.aid_programs_accepted;
        const int32_t refugees = App::sharedSettings().cloud.refugee_groups_accepted;
        test::Open(rig, c.ident);
        test::ChooseOption(rig, c.option);
        EXPECT_FLOAT_EQ(rig.Region().gov_perception_max, support + c.support);
        EXPECT_EQ(App::sharedSettings().cloud.aid_programs_accepted, aid + c.aid);
        EXPECT_EQ(App::sharedSettings().cloud.refugee_groups_accepted, refugees + c.refugees);
    }
}

TEST(GameDecisionsCampaignTest, RefugeesCostMoreReputationToSendOnLaterAndNothingCanBePassedOnFromMapFive)
{
    const korvun::engine::SymbolSet symbols = TestSymbols();
    {
        CampaignNarrative record = Record(Narrative::REFUGEES, 2, 3, 1);
        DecisionsRig rig(&record);
        test::SetReputation(rig.Region(), 30.0f);
        const float reputation = rig.Region().auth_change_other;
        test::Open(rig, "campaign_refugees");
        EXPECT_EQ(test::ChooseOption(rig, "reject"), "Redirect refugees");
        const float cost = reputation - rig.Region().auth_change_other;
        EXPECT_TRUE(cost == 2.0f || cost == 3.0f || cost == 4.0f) << cost;
        EXPECT_EQ(record.d_narrative_size, 1) << "everything left passes on";
    }
    // Map 5 with 2 parts left: the size would allow a split, so it is the map number that locks
    // it.
    CampaignNarrative record = Record(Narrative::REFUGEES, 2, 5);
    DecisionsRig rig(&record);
    test::SetReputation(rig.Region(), 30.0f);
    test::ThemeCard& card = test::Open(rig, "campaign_refugees");
    EXPECT_FALSE(test::OptionOf(card, "accept").isLocked());
    for (const char* locked : { "accept_partial", "reject" }) {
        const test::ThemeOption& option = test::OptionOf(card, locked);
        ASSERT_TRUE(option.isLocked()) << locked;
        EXPECT_EQ(option.lockedTitle, "Unable to redirect") << locked;
        EXPECT_EQ(option.lockedMessage, "No maps remain to redirect to") << locked;
    }
}

} // namespace
} // namespace korvun::game
