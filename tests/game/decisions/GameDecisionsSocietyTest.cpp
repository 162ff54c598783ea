/*
 * Tests the society decision cards: the two-card women's rights and refugee chains, prison reform
 * and the corrupt judge. Offer conditions are listed as EngagementCase rows and polled, while
 * OutcomeCase rows go through ExpectOutcomes, which opens a card, answers it and compares the
 * region with values noted before. The chains share state in two ways: an answer to the first card
 * unlocks options on the second, and it also releases a story event that lets the second card be
 * offered. The last test plays both chains through the turn loop, where the second card has to
 * turn up by itself.
 */
#include "game/decisions/GameDecisions.h"

#include "tests/game/decisions/BuilderCases.h"
#include "tests/game/decisions/DecisionsRig.h"
#include "tests/game/decisions/StoryEvents.h"
#include "tests/game/decisions/ThemeCards.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvun::game {
namespace {

using test::DecisionsRig;
using test::StoryEvents;
using test::TestSymbols;

/// The stand-ins of the two chains' story events.
const StoryEvents::Waits kChains = {
    { "womens_rights_narrative", "decision_womens_rights_1" },
    { "womens_rights_failstate", "decision_womens_rights_fail" },
    { "refugee_resettlement_narrative", "decision_refugee_resettlement_1" },
    { "refugee_resettlement_failstate", "decision_refugee_resettlement_fail" },
};

/// Past the quiet start, a governed zone, no insurgents: every story draw passes.
void StoryTime(DecisionsRig& rig, int32_t turn = 100)
{
    // The default of 100 lies well past the turn 30 gate that some rows test by setting the turn
    // back to 20.
    Simulator::SetGameturn(turn);
    WorldSimulation& region = rig.Region();
    // One governed zone is enough for the cards that need one; the row without a governed zone
    // sets this to 0 again.
    region.num_zone_gov_control = 1;
    region.num_zone_rebel_control = 0;
    region.rebel_rebel = 0;
    region.rebel_rebel_traveling = 0;
    region.rebel_rebel_hiding = 0;
    // Halfway, so that the refugee card can come; the row with 0.05 shows it refused when hardly
    // anything is stabilised.
    region.average_zone_stability_progress = 0.5f;
    region.dollar_currency = 100.0f;
    test::SetReputation(region, 30.0f);
}

struct EngagementCase {
    const char* name;
    const char* ident;
    // Runs after StoryTime, so it can override the baseline, and before the story pass, so a
    // trigger fired here already counts when the card is asked for.
    std::function<void(DecisionsRig&)> arrange;
    bool offered;
};

// Pairs of rows differ in one arranged fact, which ties a refusal to that fact. The two chains
// differ in their failure branch: women's rights protests need the success story, while the camp
// crisis follows either ending.
TEST(GameDecisionsSocietyTest, StoryCardsComeOnlyInQuietGovernedTimesAfterTheirStoryMovedOn)
{
    const std::vector<EngagementCase> cases = {
        { "reform proposed", "womens_rights_1", [](DecisionsRig&) {}, true },
        { "reform before turn 30", "womens_rights_1", [](DecisionsRig&) { Simulator::SetGameturn(20); }, false },
        { "reform without a governed zone", "womens_rights_1",
            [](DecisionsRig& rig) { rig.Region().num_zone_gov_control = 0; }, false },
        { "protests before the success story", "womens_rights_2", [](DecisionsRig&) {}, false },
        { "protests after the success story", "womens_rights_2",
            [](DecisionsRig& rig) { rig.decisions->FireStoryTrigger("decision_womens_rights_1"); }, true },
        { "protests after the failure story", "womens_rights_2",
            [](DecisionsRig& rig) { rig.decisions->FireStoryTrigger("decision_womens_rights_fail"); }, false },
        { "refugees predicted", "refugee_resettlement_1", [](DecisionsRig&) {}, true },
        { "refugees predicted while nothing is stabilised", "refugee_resettlement_1",
            [](DecisionsRig& rig) { rig.Region().average_zone_stability_progress = 0.05f; }, false },
        { "camp crisis before any story", "refugee_resettlement_2", [](DecisionsRig&) {}, false },
        { "camp crisis after resettlement", "refugee_resettlement_2",
            [](DecisionsRig& rig) { rig.decisions->FireStoryTrigger("decision_refugee_resettlement_1"); }, true },
        { "camp crisis after refusal", "refugee_resettlement_2",
            [](DecisionsRig& rig) { rig.decisions->FireStoryTrigger("decision_refugee_resettlement_fail"); }, true },
        { "prison reform", "prison_reform", [](DecisionsRig&) {}, true },
        { "corrupt judge", "corrupt_official", [](DecisionsRig&) {}, true },
        { "corrupt judge before turn 30", "corrupt_official", [](DecisionsRig&) { Simulator::SetGameturn(20); },
            false },
    };
    for (const EngagementCase& c : cases) {
        SCOPED_TRACE(c.name);
        DecisionsRig rig;
        StoryEvents& events = StoryEvents::Join(rig.World(), kChains);
        StoryTime(rig);
        c.arrange(rig);
        // Has to come between arrange and the polling, because a fired trigger moves its story on
        // only with this pass.
        events.Pass();
        // The rarest draw is 1 in 1000 a turn: 20000 asks find it unless it cannot pass.
        EXPECT_EQ(test::OfferedWithin(rig, c.ident, 20000), c.offered);
    }
}

TEST(GameDecisionsSocietyTest, TheCampCrisisComesOnlyToAQuietRuralZone)
{
    DecisionsRig rig;
    // Insurgents are cleared from all zones first, so that in the table below only the kind of
    // zone can decide.
    for (ZoneController* zone : rig.World().zones) {
        zone->local().rebel_rebel = 0;
        zone->local().neighbours_with_rebels = 0;
    }
    const std::vector<std::pair<std::string, bool>> types
        = { { "Alpha", true }, { "Bravo", false }, { "Charlie", false }, { "Delta", true }, { "Foxtrot", false } };
    for (const auto& [zone, rural] : types)
        EXPECT_EQ(test::ZoneQualifies(rig, "refugee_resettlement_2", zone), rural) << zone;
    // Alpha has just qualified on this same rig, so the refusal can only come from the new
    // neighbour.
    rig.Local("Alpha").neighbours_with_rebels = 1;
    EXPECT_FALSE(test::ZoneQualifies(rig, "refugee_resettlement_2", "Alpha")) << "insurgents next door";
    // Delta is used for the second refusal because Alpha is already ruled out and would hide the
    // effect of the eruption flag.
    rig.Local("Delta").eruption_zone_picked = true;
    EXPECT_FALSE(test::ZoneQualifies(rig, "refugee_resettlement_2", "Delta")) << "about to erupt";
}

/// One option of one card and what choosing it does.
struct OutcomeCase {
    const char* ident;
    const char* option;
    // May be nullptr. It runs before the snapshots, so whatever it changes, such as the answer to
    // an earlier card, belongs to the baseline and not to the tested option.
    std::function<void(DecisionsRig&)> arrange;
    const char* title;
    std::vector<std::string> idents; ///< The card's options in order.
    const char* result;
    // Change in auth_change_other caused by the choice, with 0 meaning it must stay put.
    float reputation;
    // When false, the funds must not move, even if the option shows a cost.
    bool paysItsCost;
    // Pairs a region field with the change expected in it; listing a field with 0.0f asserts that
    // the option leaves it alone.
    std::vector<std::pair<float WorldSimulation::*, float>> changes;
    // With no value, none of the four story events may have fired.
    std::optional<std::string> storyTold; ///< The story event the choice releases.
};

// Plays one row per fresh rig: baseline, arrange, snapshots, open, choose, then the story pass.
// This order is what the rows rely on, since their numbers are differences from the state just
// before the card opens.
void ExpectOutcomes(const std::vector<OutcomeCase>& cases)
{
    const korvun::engine::SymbolSet symbols = TestSymbols();
    for (const OutcomeCase& c : cases) {
        SCOPED_TRACE(std::string(c.ident) + " " + c.option);
        DecisionsRig rig;
        StoryEvents& events = StoryEvents::Join(rig.World(), kChains);
        StoryTime(rig);
        WorldSimulation& region = rig.Region();
        // No international anger, conservative backlash or corruption to blur the option's own effects.
        region.pr_mod = 2.0f * region.total_pr_mod;
        region.average_zone_stability_progress = 1.0f;
        region.corruption_reduction_perc = 1.0f;
        region.universal_justice = false;
        // Rows without preparation pass nullptr, and calling an empty std::function would throw.
        if (c.arrange) c.arrange(rig);
        std::vector<float> before;
        // Filled in the order of c.changes, because the comparison below pairs the two lists by
        // index.
        for (const auto& [field, delta] : c.changes)
            before.push_back(region.*field);
        const float reputation = region.auth_change_other;
        const float funds = region.dollar_currency;
        // Alpha is passed for all rows, including cards whose engagement does not hang on a zone.
        // Open does not need the offer conditions to hold: second cards are opened here even where
        // no first story was told.
        test::ThemeCard& card = test::Open(rig, c.ident, "Alpha");
        EXPECT_EQ(card.title, c.title);
        EXPECT_EQ(test::OptionIdents(card), c.idents);
        const int32_t cost = test::CostShown(test::OptionOf(card, c.option)).value_or(0);
        EXPECT_EQ(test::ChooseOption(rig, c.option), c.result);
        EXPECT_FLOAT_EQ(region.auth_change_other, reputation + c.reputation);
        // The funds were noted after arrange, so when a first card has already been paid for, only
        // the second card's cost is expected to go.
        EXPECT_FLOAT_EQ(region.dollar_currency, funds - (c.paysItsCost ? static_cast<float>(cost) : 0.0f));
        for (size_t i = 0; i < c.changes.size(); ++i)
            EXPECT_NEAR(region.*c.changes[i].first, before[i] + c.changes[i].second, 1e-4f);
        events.Pass();
        // Checks all four stories and not just the expected one, so an option that also releases
        // the opposite ending fails. An empty storyTold equals no name and therefore expects false
        // throughout.
        for (const auto& [story, trigger] : kChains)
            EXPECT_EQ(events.EventFired(story), c.storyTold == story) << story;
    }
}

// Covers the options with a fixed outcome. Rolling back the laws carries a random hate crime risk
// and is tested separately below.
TEST(GameDecisionsSocietyTest, WomensRightsReformsMoveUrbanSupportAndTellTheStoryOn)
{
    // Option order is part of the check, so these lists have to match the card's order exactly.
    const std::vector<std::string> first = { "Refuse_reform", "Back gradual reform", "back_reform" };
    const std::vector<std::string> second = { "Roll back new laws", "Negotiate funding", "Reject concerns" };
    // Pointers to members let a row name the region field it expects to change, and ExpectOutcomes
    // then reads that field on the rig of the row.
    const auto urban = &WorldSimulation::urban_civilian_terrain_mod;
    const auto rural = &WorldSimulation::rural_civilian_terrain_mod;
    const auto remote = &WorldSimulation::remote_civilian_terrain_mod;
    // Plays the first card to its full answer on the same rig, which is what unlocks "Negotiate
    // funding" on the second.
    const auto fullyBacked = [](DecisionsRig& rig) {
        test::Open(rig, "womens_rights_1");
        test::ChooseOption(rig, "back_reform");
    };
    // Full backing adds 0.1 to urban support, yet the "Negotiate funding" row expects 0.0, because
    // fullyBacked runs before the snapshot.
    ExpectOutcomes({
        { "womens_rights_1", "Refuse_reform", nullptr, "Women’s rights laws proposed", first, "Reform refused", 0.0f,
            false, { { urban, 0.0f } }, "womens_rights_failstate" },
        { "womens_rights_1", "Back gradual reform", nullptr, "Women’s rights laws proposed", first,
            "Gradual reform backed", 0.0f, false, { { urban, 0.1f } }, "womens_rights_narrative" },
        { "womens_rights_1", "back_reform", nullptr, "Women’s rights laws proposed", first, "Full reform backed", 4.0f,
            false, { { urban, 0.1f }, { rural, 0.0f } }, "womens_rights_narrative" },
        // After full reform the story event of the first card has been told already.
        { "womens_rights_2", "Negotiate funding", fullyBacked, "Protests against new women's rights laws", second,
            "Critics won over", 0.0f, true, { { urban, 0.0f } }, "womens_rights_narrative" },
        { "womens_rights_2", "Reject concerns", nullptr, "Protests against new women's rights laws", second,
            "Concerns rejected", 0.0f, false,
            { { rural, -0.1f }, { remote, -0.1f }, { &WorldSimulation::hostile_perception_max, 1.0f } }, std::nullopt },
    });
}

// The risk is read from the option's text instead of being played out, which keeps the random
// result out of the test. Either a militia or police recruitment halves 60% to 30%.
TEST(GameDecisionsSocietyTest, RollingBackTheLawsRisksHateCrimeLessWhereThereArePolice)
{
    const korvun::engine::SymbolSet symbols = TestSymbols();
    struct Case {
        const char* initiative;
        const char* line;
    };
    const Case cases[] = {
        { "", "<i>60% chance:</i> Hate crime rise." },
        { "local_militia", "<i>30% chance:</i> Hate crime rise." },
        { "local_police_recruitment", "<i>30% chance:</i> Hate crime rise." },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        DecisionsRig rig;
        StoryTime(rig);
        // Copied into a std::string that the lambda captures by value, so the hook owns its text
        // and depends on nothing in the loop.
        const std::string applied = c.initiative;
        // Has to be installed before the card opens, since the chance line is read right after
        // that.
        rig.decisions->initiativeApplied = [applied](std::string_view ident) { return ident == applied; };
        const test::ThemeOption& back = test::OptionOf(test::Open(rig, "womens_rights_2"), "Roll back new laws");
        // The chance line is the last flavour, so text added after it would break this check.
        EXPECT_EQ(back.flavours.back(), c.line);
        EXPECT_FALSE(back.isLocked());
    }
    // Engaging the critics needs a full reform before.
    DecisionsRig rig;
    // A new rig has no reform behind it, so the option that fullyBacked unlocked earlier must be
    // locked here.
    StoryTime(rig);
    const test::ThemeOption& engage = test::OptionOf(test::Open(rig, "womens_rights_2"), "Negotiate funding");
    ASSERT_TRUE(engage.isLocked());
    EXPECT_EQ(engage.lockedTitle, "Not available");
    EXPECT_EQ(engage.lockedMessage,
        "This choice can only be selected if you have fully backed women's rights reforms in the past.");
}

TEST(GameDecisionsSocietyTest, RefugeePoliciesCostTheirDrawAndDecideTheCampCrisisOptions)
{
    const std::vector<std::string> first = { "decline_support", "Provide limited refugee help", "full_support" };
    const std::vector<std::string> second = { "do_nothing", "pay_off", "offer_land" };
    // Full support is the one first answer that opens the land option, so the offer_land row needs
    // it played beforehand.
    const auto resettled = [](DecisionsRig& rig) {
        test::Open(rig, "refugee_resettlement_1");
        test::ChooseOption(rig, "full_support");
    };
    // The offer_land row still expects the narrative story, because the full support answered in
    // its arrange step released it before the pass.
    ExpectOutcomes({
        { "refugee_resettlement_1", "decline_support", nullptr, "Refugee crisis predicted", first, "Refugees refused",
            0.0f, false, {}, "refugee_resettlement_failstate" },
        { "refugee_resettlement_1", "Provide limited refugee help", nullptr, "Refugee crisis predicted", first,
            "Limited preparations made", 1.0f, true, {}, "refugee_resettlement_narrative" },
        { "refugee_resettlement_1", "full_support", nullptr, "Refugee crisis predicted", first, "Land being prepared",
            2.0f, true, {}, "refugee_resettlement_narrative" },
        { "refugee_resettlement_2", "offer_land", resettled, "Refugee crisis reaches breaking point", second,
            "Land given", 4.0f, true, {}, "refugee_resettlement_narrative" },
    });

    // Which camp options a first answer leaves open.
    struct Chain {
        const char* first;
        bool payOff;
        bool land;
    };
    // The options open up step by step: refusing leaves only do_nothing, limited help adds
    // pay_off, and full support adds offer_land as well.
    const Chain chains[] = {
        { "decline_support", false, false },
        { "Provide limited refugee help", true, false },
        { "full_support", true, true },
    };
    const korvun::engine::SymbolSet symbols = TestSymbols();
    for (const Chain& c : chains) {
        SCOPED_TRACE(c.first);
        DecisionsRig rig;
        StoryTime(rig);
        // The first card is answered on the same rig and no story events are joined, so the camp's
        // locks have to follow from the answer itself and not from a told story.
        test::Open(rig, "refugee_resettlement_1");
        test::ChooseOption(rig, c.first);
        test::ThemeCard& camp = test::Open(rig, "refugee_resettlement_2", "Alpha");
        EXPECT_FALSE(test::OptionOf(camp, "do_nothing").isLocked());
        EXPECT_EQ(!test::OptionOf(camp, "pay_off").isLocked(), c.payOff);
        EXPECT_EQ(!test::OptionOf(camp, "offer_land").isLocked(), c.land);
        // Checked for all three answers, so a locked offer_land has to show its price as well; a
        // missing one would read as 0 and fall below 2.
        const int32_t landCost = test::CostShown(test::OptionOf(camp, "offer_land")).value_or(0);
        EXPECT_GE(landCost, 2);
        EXPECT_LE(landCost, 4);
    }
}

TEST(GameDecisionsSocietyTest, DoingNothingAtTheCampRisksClashesThatASoldierHalves)
{
    const korvun::engine::SymbolSet symbols = TestSymbols();
    struct Case {
        float security;
        int32_t soldiers;
        const char* line;
    };
    // One soldier turns 10% into 5% at the same security. The last row's 100% makes the clash
    // certain, so its effects can be checked.
    const Case cases[] = {
        { 0.95f, 0, "<i>10% chance:</i> Violent clashes." },
        { 0.95f, 1, "<i>5% chance:</i> Violent clashes." },
        { 0.0f, 0, "<i>100% chance:</i> Violent clashes." },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        DecisionsRig rig;
        StoryTime(rig);
        ZoneSimulate& alpha = rig.Local("Alpha");
        // Security and soldiers are set before the card opens, because the chance line below is
        // read without another ProcessEngaged call.
        alpha.security_level_max = c.security;
        alpha.num_int_soldiers = c.soldiers;
        alpha.num_nat_soldiers = 0;
        test::ThemeOption& nothing = test::OptionOf(test::Open(rig, "refugee_resettlement_2", "Alpha"), "do_nothing");
        EXPECT_EQ(nothing.flavours.back(), c.line);
        // The first two rows end after their text, as their clash may or may not happen; only the
        // certain one goes on to be chosen.
        if (c.security > 0.0f) continue;
        const float reputation = rig.Region().auth_change_other;
        const float hostile = alpha.n2r;
        test::ChooseOption(rig, "do_nothing");
        const std::vector<std::string> results = test::ResultTitles(rig);
        EXPECT_EQ(results.back(), "Violent clashes");
        // With 50 neutral supporters, n2r would rise by 0.04 x 50 + 1 = 3.
        EXPECT_FLOAT_EQ(alpha.n2r, hostile + 0.04f * alpha.neutral_supporter + 1.0f);
        // Only an upper bound, because a further random loss may come on top of the 3 points.
        EXPECT_LE(rig.Region().auth_change_other, reputation - 3.0f) << "and maybe international anger";
    }
}

// Fixed outcomes go through the shared table. Full prison reform and the judge's dismissal without
// support have random parts, so they are checked afterwards by range and by text.
TEST(GameDecisionsSocietyTest, PrisonReformAndTheCorruptJudge)
{
    const std::vector<std::string> prison = { "back_reform", "Refuse to back reform", "Back gradual reform" };
    const std::vector<std::string> judge = { "fire_them", "do_nothing", "cover_up" };
    ExpectOutcomes({
        { "prison_reform", "Back gradual reform", nullptr, "Prison reforms considered", prison, "Gradual reform backed",
            0.0f, true, {}, std::nullopt },
        { "prison_reform", "Refuse to back reform", nullptr, "Prison reforms considered", prison, "No reform", 0.0f,
            false, {}, std::nullopt },
        { "corrupt_official", "do_nothing", nullptr, "Judge at centre of corruption scandal", judge, "Do Nothing", 0.0f,
            false,
            { { &WorldSimulation::gov_perception_max, -2.0f }, { &WorldSimulation::hostile_perception_max, 2.0f } },
            std::nullopt },
        { "corrupt_official", "cover_up", nullptr, "Judge at centre of corruption scandal", judge, "Covered up", 0.0f,
            true, {}, std::nullopt },
        // Everyone backs the government: a replacement is found for sure.
        { "corrupt_official", "fire_them",
            [](DecisionsRig& rig) {
                // Support of 0.8 removes the chance of finding no replacement, which would make
                // the expected changes uncertain; the end of this test shows the opposite case
                // with 0.
                rig.Region().gov_supporter_perc = 0.8f;
                // Leaves room for the expected drop of 0.05, which takes it to 0.45.
                rig.Region().corruption_max = 0.5f;
            },
            "Judge at centre of corruption scandal", judge, "Arrested them", 0.0f, false,
            { { &WorldSimulation::gov_perception_max, 3.0f }, { &WorldSimulation::corruption_max, -0.05f } },
            std::nullopt },
    });

    const korvun::engine::SymbolSet symbols = TestSymbols();
    DecisionsRig rig;
    StoryTime(rig);
    test::ThemeCard& card = test::Open(rig, "prison_reform");
    const int32_t full = test::CostShown(test::OptionOf(card, "back_reform")).value_or(0);
    const int32_t gradual = test::CostShown(test::OptionOf(card, "Back gradual reform")).value_or(0);
    EXPECT_GE(full, 6);
    EXPECT_LE(full, 9);
    // The gradual price behaves like a third of the full one, rounded to the nearest whole: 6 and
    // 7 give 2, 8 and 9 give 3.
    EXPECT_EQ(gradual, full >= 8 ? 3 : 2);
    const float reputation = rig.Region().auth_change_other;
    EXPECT_EQ(test::ChooseOption(rig, "back_reform"), "Full reform backed");
    // The gain varies between 2 and 4, so it is bounded from both sides instead of compared with
    // one value.
    EXPECT_GE(rig.Region().auth_change_other - reputation, 2.0f);
    EXPECT_LE(rig.Region().auth_change_other - reputation, 4.0f);

    // Set before the judge's card opens, so that its chance line is worked out with nobody backing
    // the government.
    rig.Region().gov_supporter_perc = 0.0f;
    const test::ThemeOption& fire = test::OptionOf(test::Open(rig, "corrupt_official"), "fire_them");
    EXPECT_EQ(fire.flavours.back(), "<i>75% chance:</i> No qualified replacement");
}

/// The women's rights and refugee chains played through the turn loop: the first card is answered, its story
/// event fires in the next first quarter, and the second card then comes by itself once the story pacing allows.
TEST(GameDecisionsSocietyTest, BothChainsRunFromTheFirstAnswerToTheSecondCard)
{
    const korvun::engine::SymbolSet symbols = TestSymbols();
    struct Chain {
        const char* first;
        const char* answer;
        const char* second;
        const char* unlocked;
    };
    const Chain chains[] = {
        { "womens_rights_1", "back_reform", "womens_rights_2", "Negotiate funding" },
        { "refugee_resettlement_1", "full_support", "refugee_resettlement_2", "offer_land" },
    };
    for (const Chain& c : chains) {
        SCOPED_TRACE(c.first);
        DecisionsRig rig;
        StoryEvents& events = StoryEvents::Join(rig.World(), kChains);
        StoryTime(rig, 100);
        rig.Region().dollar_currency = 60.0f; // no surplus card in the way
        // The camp crisis comes only to a quiet rural zone, so insurgents left in or beside the
        // zones could keep the second card away.
        for (ZoneController* zone : rig.World().zones) {
            zone->local().rebel_rebel = 0;
            zone->local().neighbours_with_rebels = 0;
        }
        test::Open(rig, c.first);
        test::ChooseOption(rig, c.answer);
        // Fires the story event released by the answer; without it the second card's engagement
        // condition would stay unmet through the whole loop.
        events.Pass();
        // Shares ownership of the card, so it stays alive for the checks after the loop whatever
        // happens to the engaged list.
        std::shared_ptr<BaseGameDecisions::EngagedDecision> second;
        // Ends as soon as the card is found, and the bound of 600 turns a card that never comes
        // into a failure instead of an endless loop.
        for (int32_t turn = 101; turn < 600 && !second; ++turn) {
            // Put back to 100 before every turn, so that this counter is not what holds the second
            // card up.
            rig.decisions->SetTurnsSinceLastEngagement(100);
            rig.Turn(turn);
            for (const auto& open : rig.decisions->engaged)
                if (open->decision->ident == c.second) second = open;
            // Another story card that drew its chance first would hold the pacing: it is set aside.
            if (!second && !rig.decisions->engaged.empty())
                rig.decisions->DestroyDecisions(rig.decisions->engaged.front()->decision->ident);
        }
        // Has to stop the test here, because the lines below dereference the pointer.
        ASSERT_TRUE(second) << "the second card never came";
        // The first card was answered on turn 100, so 100 + 45 = 145 is the earliest turn allowed.
        EXPECT_GE(second->engagedtime, 145) << "the story pacing keeps 45 turns after the first answer";
        // ChooseOption receives only the rig, so a card that came through the turn loop has to be
        // handed to it this way first.
        rig.card = second;
        EXPECT_FALSE(test::OptionOf(*second, c.unlocked).isLocked()) << "the first answer unlocks it";
        EXPECT_FALSE(test::ChooseOption(rig, c.unlocked).empty());
    }
}

} // namespace
} // namespace korvun::game
