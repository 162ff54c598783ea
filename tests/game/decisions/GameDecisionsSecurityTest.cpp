/*
 * Tests four security decision cards (abusive police chief, warlord, kidnapped journalist,
 * embedded journalist): when they are offered, what they show and what an answer changes. Offer
 * tests poll with OfferedWithin or ZoneQualifies; answer tests open a card, choose an option and
 * compare the region or zone with values noted beforehand. Costs and some fates are drawn at
 * random, so those checks accept a range or read the amount off the card. Snapshots have to come
 * before the choice, and a world change made after the card opens needs ProcessEngaged before its
 * locks follow.
 */
#include "game/decisions/GameDecisions.h"

#include "game/app/progress/Achievement.h"
#include "game/app/tables/Partner.h"

#include "tests/game/decisions/BuilderCases.h"
#include "tests/game/decisions/DecisionsRig.h"
#include "tests/game/decisions/StoryEvents.h"
#include "tests/game/decisions/ThemeCards.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace korvun::game {
namespace {

using test::DecisionsRig;
using test::StoryEvents;
using test::TestSymbols;

/// The police chief's story and the embedded journalist's article, as stand-ins.
const StoryEvents::Waits kStories = {
    { "police_chief_narrative", "police_chief_recruited" },
    { "hq_journalist_story", "hq_journalist_true" },
};

/// Past the quiet start with the insurgency under way but no insurgents about: every story draw passes.
void StoryTime(DecisionsRig& rig)
{
    // The turn goes in through a static call and not through the rig, unlike the region fields set
    // below.
    Simulator::SetGameturn(100);
    WorldSimulation& region = rig.Region();
    region.insurgency_started = true;
    region.num_zone_rebel_control = 0;
    region.rebel_rebel = 0;
    region.rebel_rebel_traveling = 0;
    region.rebel_rebel_hiding = 0;
    // Payment checks count from this amount: a card priced at 5 has to leave exactly 95, so
    // changing it means changing the 100.0f in the assertions too.
    region.dollar_currency = 100.0f;
    region.universal_justice = false;
    region.pr_mod = 2.0f * region.total_pr_mod; // no international anger
    region.average_zone_stability_progress = 1.0f; // no protests or recruits
    region.corruption_reduction_perc = 1.0f; // no corruption
    test::SetReputation(region, 30.0f);
}

// The loop flag is both the input and the expected answer: without the trigger the card must be
// refused in all 2000 asks, with it one offer is enough.
TEST(GameDecisionsSecurityTest, TheAbusivePoliceChiefComesOnlyAfterHisStory)
{
    for (const bool told : { false, true }) {
        SCOPED_TRACE(told ? "story told" : "no story");
        DecisionsRig rig;
        StoryEvents& events = StoryEvents::Join(rig.World(), kStories);
        StoryTime(rig);
        // The trigger has to come before Pass, which lets the waiting story events go ahead; both
        // runs call Pass, so the trigger is the only difference between them.
        if (told) events.Trigger("police_chief_recruited");
        events.Pass();
        EXPECT_EQ(test::OfferedWithin(rig, "police_chief_abuse", 2000), told);
    }
}

TEST(GameDecisionsSecurityTest, ThePoliceChiefIsKeptArrestedOrRewarded)
{
    const korvun::engine::SymbolSet symbols = TestSymbols();
    struct Case {
        const char* option;
        const char* result;
        // Change added to the starting bonus, not the final value.
        float bonus;
        bool pays;
    };
    const Case cases[] = {
        { "let_continue", "Ignored police chief", 0.0f, false },
        { "arrest_him", "Arrested chief", -0.3f, false },
        { "reward_police_chief", "Chief rewarded", 0.1f, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        DecisionsRig rig;
        StoryTime(rig);
        WorldSimulation& region = rig.Region();
        // Starting at 0.3 makes the three answers distinguishable: ignoring leaves 0.3, arresting
        // brings it to 0.0 and rewarding raises it to 0.4.
        region.global_security_level_bonus = 0.3f;
        test::ThemeCard& card = test::Open(rig, "police_chief_abuse");
        EXPECT_EQ(card.title, "New police chief committing human rights abuses");
        EXPECT_EQ(card.image, "natsoldiers");
        EXPECT_EQ(test::OptionTitles(card), (std::vector<std::string> { "Ignore", "Arrest", "Reward" }));
        EXPECT_EQ(test::OptionOf(card, "arrest_him").achievement, &Achievement::arrest_chief());
        // An option that shows no cost counts as 0, so the funds check at the end of the loop then
        // demands that the full 100 is still there.
        const int32_t cost = test::CostShown(test::OptionOf(card, c.option)).value_or(0);
        if (c.pays) {
            EXPECT_GE(cost, 3);
            EXPECT_LE(cost, 5);
        }
        EXPECT_EQ(test::ChooseOption(rig, c.option), c.result);
        // A tolerance is used because 0.3f plus or minus a fraction need not come out as the exact
        // float the game computes.
        EXPECT_NEAR(region.global_security_level_bonus, 0.3f + c.bonus, 1e-5f);
        EXPECT_FLOAT_EQ(region.dollar_currency, 100.0f - static_cast<float>(cost));
    }
}

// The loop first gives the zone values that qualify, then lets a row spoil one of them or name
// another zone, so a refusal points at a single condition.
TEST(GameDecisionsSecurityTest, AWarlordOffersSupportOnlyInAQuietUnstableHostileCountryZone)
{
    struct Case {
        const char* name;
        const char* zone;
        // Runs after the common zone values are set; an empty lambda keeps them as they are.
        std::function<void(ZoneSimulate&)> change;
        bool qualifies;
    };
    const std::vector<Case> cases = {
        { "rural, unstable and hostile", "Alpha", [](ZoneSimulate&) {}, true },
        { "remote", "Charlie", [](ZoneSimulate&) {}, true },
        { "urban", "Bravo", [](ZoneSimulate&) {}, false },
        { "insurgents next door", "Alpha", [](ZoneSimulate& z) { z.neighbours_with_rebels = 1; }, false },
        { "stable", "Alpha", [](ZoneSimulate& z) { z.stability = 0.7f; }, false },
        { "no hostiles", "Alpha", [](ZoneSimulate& z) { z.hostile_support_perc = 0.0f; }, false },
        { "erupting", "Alpha", [](ZoneSimulate& z) { z.eruption_zone_active = true; }, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DecisionsRig rig;
        ZoneSimulate& zone = rig.Local(c.zone);
        zone.rebel_rebel = 0;
        zone.neighbours_with_rebels = 0;
        zone.stability = 0.0f;
        zone.hostile_support_perc = 1.0f;
        c.change(zone);
        bool qualified = false;
        // Asks up to 100 times and stops at the first yes, so one refusal does not fail a
        // qualifying zone, while a row expecting false must be refused every time.
        for (int32_t i = 0; i < 100 && !qualified; ++i)
            qualified = test::ZoneQualifies(rig, "warlord_decision", c.zone);
        EXPECT_EQ(qualified, c.qualifies);
    }
}

// The arrest option appears twice because its result hangs on the zone's security: the rows with
// 1.0 and 0.0 pin down both ends and take chance out of the outcome.
TEST(GameDecisionsSecurityTest, TheWarlordIsPaidArrestedOrIgnored)
{
    const korvun::engine::SymbolSet symbols = TestSymbols();
    struct Case {
        const char* name;
        const char* option;
        float security; ///< 0 lets the warlord escape for sure, 1 never
        const char* result;
        float reputation;
        // Multiplies the starting corruption, while reputation and zoneSupport are added: the
        // arrested row takes 0.2 down to 0.18, and 1.0 means unchanged.
        float corruptionFactor;
        float zoneSupport;
    };
    const Case cases[] = {
        { "paid", "pay_in_full", 1.0f, "Paid in full", 0.0f, 1.0f, 0.0f },
        { "arrested", "arrest", 1.0f, "Warlord arrested", 3.0f, 0.9f, 0.0f },
        { "escaped", "arrest", 0.0f, "Warlord escapes arrest", 0.0f, 1.0f, 0.0f },
        { "ignored", "dont_pay", 1.0f, "Warlord ignored", 0.0f, 1.0f, -4.5f },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DecisionsRig rig;
        StoryTime(rig);
        WorldSimulation& region = rig.Region();
        ZoneSimulate& alpha = rig.Local("Alpha");
        alpha.hostile_support_perc = 0.35f;
        alpha.gov_support_perc = 0.5f;
        alpha.security_level_max = c.security;
        // Neither kind of soldier is present in any row, which leaves security_level_max as the
        // zone value that differs between them.
        alpha.num_int_soldiers = 0;
        alpha.num_nat_soldiers = 0;
        region.corruption = 0.2f;
        // Only the escape row has security 0, so it alone runs with corruption_max at 1.0; the
        // others get 0.1.
        region.corruption_max = c.security > 0.0f ? 0.1f : 1.0f;
        // The four values are noted before the choice, because the expectations below are changes
        // relative to them.
        const float corruption = region.corruption;
        const float reputation = region.auth_change_other;
        const float support = alpha.gov_perception_local_mod;
        const float hostileFlow = alpha.n2r;
        test::ThemeCard& card = test::Open(rig, "warlord_decision", "Alpha");
        EXPECT_EQ(card.title, "Warlord offers support in " + alpha.real_zone_name);
        EXPECT_EQ(test::OptionIdents(card), (std::vector<std::string> { "pay_in_full", "arrest", "dont_pay" }));
        const int32_t cost = test::CostShown(test::OptionOf(card, "pay_in_full")).value_or(0);
        // The lowest draw gives 3.5, rounded up to 4, and the highest gives 5.5, rounded up to 6.
        // A card without a shown cost would read as 0 and fail here.
        EXPECT_GE(cost, 4) << "ceil(3.5 + 0..2)";
        EXPECT_LE(cost, 6);
        EXPECT_EQ(test::ChooseOption(rig, c.option), c.result);
        EXPECT_FLOAT_EQ(region.auth_change_other, reputation + c.reputation);
        EXPECT_FLOAT_EQ(region.corruption, corruption * c.corruptionFactor);
        EXPECT_FLOAT_EQ(alpha.gov_perception_local_mod, support + c.zoneSupport);
        // Wrapping one side in std::string compares the text; two plain char pointers would
        // compare addresses.
        if (c.option == std::string("pay_in_full")) {
            EXPECT_FLOAT_EQ(region.dollar_currency, 100.0f - static_cast<float>(cost));
            // Payment also lowers n2r by 0.7 of the zone's hostile supporters: with 10 of them it
            // drops by 7.
            EXPECT_FLOAT_EQ(alpha.n2r, hostileFlow - 0.7f * alpha.hostile_supporter);
        }
    }
}

TEST(GameDecisionsSecurityTest, TheBillionaireNeverPaysAWarlord)
{
    const korvun::engine::SymbolSet symbols = TestSymbols();
    DecisionsRig rig;
    StoryTime(rig);
    // The partner is set before the card opens because the lock is read straight afterwards, with
    // no ProcessEngaged call in between.
    rig.World().partner = &Partner::Billionaire();
    const test::ThemeOption& pay = test::OptionOf(test::Open(rig, "warlord_decision", "Alpha"), "pay_in_full");
    // Stops the test if the option is open, since the locked texts mean nothing then.
    ASSERT_TRUE(pay.isLocked());
    EXPECT_EQ(pay.lockedTitle, "Locked");
    EXPECT_EQ(pay.lockedMessage, "The Billionaire will not work with third-party middlemen.");
}

// One ask per row decides, without the repeated polling used for the warlord, so the qualifying
// row has to be accepted at the first try.
TEST(GameDecisionsSecurityTest, AJournalistIsKidnappedOnlyWhereInsurgentsHoldABaseWithoutSoldiers)
{
    struct Case {
        const char* name;
        std::function<void(ZoneSimulate&)> change;
        bool qualifies;
    };
    const std::vector<Case> cases = {
        { "insurgent base, no soldiers", [](ZoneSimulate&) {}, true },
        { "no base", [](ZoneSimulate& z) { z.has_rebel_base = false; }, false },
        { "a soldier", [](ZoneSimulate& z) { z.num_nat_soldiers = 1; }, false },
        { "no insurgents", [](ZoneSimulate& z) { z.rebel_rebel = 0; }, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DecisionsRig rig;
        ZoneSimulate& delta = rig.Local("Delta");
        // These values form the qualifying state; the three other rows take away the base, add a
        // soldier or remove the insurgents.
        delta.has_rebel_base = true;
        delta.num_int_soldiers = 0;
        delta.num_nat_soldiers = 0;
        delta.rebel_rebel = 2;
        delta.rebel_rebel_traveling = 0;
        c.change(delta);
        EXPECT_EQ(test::ZoneQualifies(rig, "journalist_kidnap", "Delta"), c.qualifies);
    }
}

// Follows one card from a locked raid to its result. The fate itself is random, so both endings
// are accepted and only the size of the reputation change is fixed for them.
TEST(GameDecisionsSecurityTest, TheKidnappedJournalistsFateFollowsTheAnswer)
{
    const korvun::engine::SymbolSet symbols = TestSymbols();
    DecisionsRig rig;
    StoryTime(rig);
    ZoneSimulate& delta = rig.Local("Delta");
    delta.num_int_soldiers = 0;
    delta.num_nat_soldiers = 0;
    test::ThemeCard& card = test::Open(rig, "journalist_kidnap", "Delta");
    EXPECT_EQ(card.title, "Foreign Journalist kidnapped");
    EXPECT_EQ(test::OptionTitles(card), (std::vector<std::string> { "Ignore", "Pay ransom", "Rescue Raid" }));
    test::ThemeOption& raid = test::OptionOf(card, "Attempt rescue raid");
    ASSERT_TRUE(raid.isLocked()) << "no soldiers where the card comes";
    EXPECT_EQ(raid.lockedTitle, "Option Locked");
    EXPECT_EQ(raid.lockedMessage, "You need to have soldiers in the zone to unlock this option.");

    // Soldiers reach the zone while the card waits: the next check unlocks the raid.
    delta.num_int_soldiers = 2;
    // Locks are worked out again here, so without this call the raid would still show the state
    // from when the card opened.
    rig.decisions->ProcessEngaged(card);
    ASSERT_FALSE(test::OptionOf(card, "Attempt rescue raid").isLocked());
    // Noted only now, just before the raid, so nothing that happened while the card waited counts
    // as its effect.
    const float casualties = delta.r2rr;
    const float reputation = rig.Region().auth_change_other;
    EXPECT_EQ(test::ChooseOption(rig, "Attempt rescue raid"), "Rescue raid authorised");
    EXPECT_FLOAT_EQ(delta.r2rr, casualties - 1.0f);
    // Has to be an ASSERT, because the next line indexes the second result.
    ASSERT_EQ(rig.card->results.size(), 2u) << "the raid, then the journalist's fate";
    const auto& fate = rig.card->results[1];
    const float change = rig.Region().auth_change_other - reputation;
    // The stake is ceil(1.2 x 4..6): 5, 6 or 8, won in full or lost.
    if (fate.title == "Journalist released") {
        // 1.2 x 4 = 4.8 rounds up to 5, 1.2 x 5 is 6 and 1.2 x 6 = 7.2 rounds up to 8, which is
        // why 7 is not accepted.
        EXPECT_TRUE(change == 5.0f || change == 6.0f || change == 8.0f) << change;
    } else {
        EXPECT_EQ(fate.title, "Journalist missing");
        EXPECT_TRUE(change == -5.0f || change == -6.0f || change == -8.0f) << change;
    }
}

TEST(GameDecisionsSecurityTest, ARansomArmsTheInsurgentsAndIgnoringThemRisksTheJournalist)
{
    const korvun::engine::SymbolSet symbols = TestSymbols();
    for (const char* option : { "ransom", "Ignore" }) {
        SCOPED_TRACE(option);
        DecisionsRig rig;
        StoryTime(rig);
        const float strength = rig.Region().rebel_max_strength_local;
        test::ThemeCard& card = test::Open(rig, "journalist_kidnap", "Delta");
        const std::string& demand = test::OptionOf(card, "ransom").flavours.front();
        // Searching backwards from position 0 makes this a prefix test. It guards the next line:
        // "Pay $" is five characters long, so substr(5) starts at the number, and std::stoi would
        // throw if no number stood there.
        ASSERT_EQ(demand.rfind("Pay $", 0), 0u) << demand;
        const int32_t cost = std::stoi(demand.substr(5));
        const bool ransom = option == std::string("ransom");
        test::ChooseOption(rig, option);
        // Both answers leave two results, first the answer's own and last the journalist's fate,
        // which front and back read below.
        ASSERT_EQ(rig.card->results.size(), 2u);
        EXPECT_EQ(rig.card->results.front().title, ransom ? "Ransom paid" : "Ignore");
        const std::string fate = rig.card->results.back().title;
        EXPECT_TRUE(fate == "Journalist released" || fate == "Journalist missing") << fate;
        EXPECT_FLOAT_EQ(rig.Region().rebel_max_strength_local, strength + (ransom ? 3.0f : 0.0f));
        if (ransom) {
            EXPECT_GE(cost, 6);
            EXPECT_LE(cost, 8);
            EXPECT_FLOAT_EQ(rig.Region().dollar_currency, 100.0f - static_cast<float>(cost));
        }
    }
}

// Unlike the police chief test, no trigger is fired by hand: the chosen option has to release the
// story itself.
TEST(GameDecisionsSecurityTest, AnEmbeddedJournalistsStoryWaitsForTheApproval)
{
    const korvun::engine::SymbolSet symbols = TestSymbols();
    struct Case {
        const char* option;
        const char* result;
        bool told;
    };
    const Case cases[] = {
        { "approve", "Approved", true },
        { "refuse invitation", "Journalist refused", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        DecisionsRig rig;
        StoryEvents& events = StoryEvents::Join(rig.World(), kStories);
        StoryTime(rig);
        test::ThemeCard& card = test::Open(rig, "journalist_embed");
        EXPECT_EQ(card.title, "Journalist requesting access to The Mission");
        EXPECT_EQ(test::OptionTitles(card), (std::vector<std::string> { "Approve", "Refuse" }));
        EXPECT_EQ(test::ChooseOption(rig, c.option), c.result);
        // The story event can only be seen as fired after this pass, so it has to follow the
        // choice.
        events.Pass();
        EXPECT_EQ(events.EventFired("hq_journalist_story"), c.told);
    }
    // It needs soldiers on the map and a started insurgency.
    DecisionsRig rig;
    // One rig serves all three polls and one field changes between them, so the soldier and the
    // insurgency conditions are proved separately. The soldier stays in place for the last poll,
    // leaving the insurgency flag as the sole reason for refusal.
    StoryTime(rig);
    rig.Region().total_soldiers = 0;
    EXPECT_FALSE(test::OfferedWithin(rig, "journalist_embed", 20000));
    rig.Region().total_soldiers = 1;
    EXPECT_TRUE(test::OfferedWithin(rig, "journalist_embed", 20000));
    rig.Region().insurgency_started = false;
    EXPECT_FALSE(test::OfferedWithin(rig, "journalist_embed", 20000));
}

} // namespace
} // namespace korvun::game
