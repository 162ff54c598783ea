/*
 * Plays the three volcano decisions, eruption_evacuation, eruption_study and eruption_mine, on the
 * map where they are registered. VolcanoMapRig clears the zones to a quiet state, and a test then
 * changes just the fields its case is about. Conditions are asked through RegionAllows and
 * ZoneEverAllows, while Force raises a card without them so that options and results can be
 * checked alone. The cards are linked through the region: the strike on the mine sets
 * eruption_decision_override, which lets the evacuation come early, and the evacuation card clears
 * it again. The last test leaves Force out and runs 200 turns.
 */
#include "game/decisions/GameDecisions.h"

#include "game/world/Neighbour.h"

#include "game/app/tables/Launcher.h"
#include "game/app/tables/Partner.h"

#include "tests/game/decisions/BuilderCases.h"
#include "tests/game/decisions/MapDecisionsRig.h"

#include "foundation/core/Rand.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace korvun::game {
namespace {

using test::MapDecisionsRig;
using test::TestSymbols;

// Used for the check that none of these exists on another map.
const char* const kVolcanoDecisions[] = { "eruption_evacuation", "eruption_study", "eruption_mine" };

/// The volcano map with its eruptions on, four zones erupted so far, the headquarters in Echo and no soldier
/// anywhere; money and reputation to spare.
class VolcanoMapRig : public MapDecisionsRig {
public:
    // The values let the region conditions pass by default. With the start at turn 0, turn 100 is
    // well past the 30 turns of warning, and a total of 4 is the least that eruption_mine accepts,
    // as 3 is refused.
    VolcanoMapRig()
        : MapDecisionsRig(Launcher::Eruption())
    {
        WorldSimulation& region = Region();
        region.eruption_enabled = true;
        region.eruption_num_zones_total = 4;
        region.eruption_start_turn = 0;
        region.dollar_currency = 100.0f;
        region.auth_change_other += 50.0f;
        // Every zone is cleared, not just those under test, because soldiers and fights next door
        // also decide whether an evacuation option is locked.
        for (ZoneController* z : World().zones) {
            ZoneSimulate& s = z->local();
            s.num_int_soldiers = s.num_nat_soldiers = 0;
            s.fight_active = false;
            s.zone_rebel_control = false;
            s.eruption_zone_picked = s.eruption_zone_active = s.eruption_zone_evacuated = false;
            // The test about leaving a zone takes 0 here to mean that no insurgents have been
            // added yet.
            s.r2rr = 0.0f;
        }
    }
    /// A neighbour of the zone.
    ZoneController& NeighbourOf(const std::string& ident) const { return *Zone(ident).neighbours.front().Zone(); }
};

TEST(GameDecisionsVolcanoMapTest, TheVolcanoDecisionsRegisterOnlyOnTheVolcanoMapWithTheirLimits)
{
    struct Row {
        const char* ident;
        int32_t maxfire;
        int32_t recent;
        int32_t deadline;
        const char* token;
    };
    // Holds just the limits that differ between the three decisions; those they share are checked
    // as constants in the loop.
    const Row rows[] = {
        { "eruption_evacuation", -1, 0, 8, "erupt" },
        { "eruption_study", 1, 5, 20, "default" },
        { "eruption_mine", 1, 0, 20, "default" },
    };
    VolcanoMapRig rig;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.ident);
        const BaseGameDecisions::Decision* decision = rig.decisions->Find(row.ident);
        ASSERT_NE(decision, nullptr);
        const VeskoDecisionAttribute& meta = *decision->meta;
        EXPECT_EQ(meta.maxfire, row.maxfire);
        EXPECT_EQ(meta.recent_event_and_dec_counter, row.recent);
        EXPECT_TRUE(meta.reset_event_counter);
        EXPECT_EQ(meta.repeat_interval, 0);
        EXPECT_EQ(meta.deadline, row.deadline);
        EXPECT_FALSE(meta.do_not_serialize);
        EXPECT_FALSE(meta.trigger.has_value());
        EXPECT_EQ(meta.token, row.token);
        EXPECT_TRUE(meta.kibana);
        EXPECT_FALSE(meta.mutex.has_value());
        EXPECT_FLOAT_EQ(meta.mutex_speed_mod, 1.0f);
        EXPECT_TRUE(decision->hasGlobal);
        EXPECT_TRUE(decision->hasLocal);
    }
    // The plain base rig is used because VolcanoMapRig always loads the eruption map.
    MapDecisionsRig elsewhere(Launcher::BlackGold());
    for (const char* ident : kVolcanoDecisions)
        EXPECT_EQ(elsewhere.decisions->Find(ident), nullptr) << ident;
}

TEST(GameDecisionsVolcanoMapTest, TheEvacuationComesForAPickedZoneOnceTheWarningsHaveRun)
{
    struct Case {
        const char* name;
        std::function<void(VolcanoMapRig&)> change;
        bool region;
        bool zone;
    };
    // Region and zone answer separately, and a refusal in one leaves the other at true, which
    // shows which side holds the rule. The wait is strict: 100 - 69 = 31 turns pass, 100 - 70 = 30
    // do not, and with the override even 100 - 90 = 10 are enough.
    const Case cases[] = {
        { "31 turns after the start, Bravo picked", [](VolcanoMapRig&) {}, true, true },
        { "30 turns after the start", [](VolcanoMapRig& rig) { rig.Region().eruption_start_turn = 70; }, false, true },
        { "early, but a strike forced it",
            [](VolcanoMapRig& rig) {
                rig.Region().eruption_start_turn = 90;
                rig.Region().eruption_decision_override = true;
            },
            true, true },
        { "the peace signed", [](VolcanoMapRig& rig) { rig.Region().peace_victory_override = true; }, false, true },
        { "already evacuated", [](VolcanoMapRig& rig) { rig.Local("Bravo").eruption_zone_evacuated = true; }, true,
            false },
        { "already erupting", [](VolcanoMapRig& rig) { rig.Local("Bravo").eruption_zone_active = true; }, true, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VolcanoMapRig rig;
        rig.Region().eruption_start_turn = 69; // the rig plays turn 100
        rig.Local("Bravo").eruption_zone_picked = true;
        // Applied after the defaults above, so that a case can replace the start turn or alter the
        // picked zone.
        c.change(rig);
        EXPECT_EQ(rig.RegionAllows("eruption_evacuation"), c.region);
        // One try is enough, since no chance is involved in this condition.
        EXPECT_EQ(rig.ZoneEverAllows("eruption_evacuation", "Bravo", 1), c.zone);
        EXPECT_FALSE(rig.ZoneEverAllows("eruption_evacuation", "Alpha", 1)) << "not picked";
    }
}

TEST(GameDecisionsVolcanoMapTest, AControlledEvacuationNeedsASoldierAtHand)
{
    const korvun::engine::SymbolSet symbols = TestSymbols();
    struct Case {
        const char* name;
        std::function<void(VolcanoMapRig&)> place;
        bool locked;
    };
    // A soldier in the zone counts even while fighting, but one next door counts only if his zone
    // is not fighting.
    const Case cases[] = {
        { "no soldier", [](VolcanoMapRig&) {}, true },
        { "a soldier in the zone, fighting",
            [](VolcanoMapRig& rig) {
                rig.Local("Bravo").num_nat_soldiers = 1;
                rig.Local("Bravo").fight_active = true;
            },
            false },
        { "a soldier next door", [](VolcanoMapRig& rig) { rig.NeighbourOf("Bravo").local().num_nat_soldiers = 1; },
            false },
        { "a soldier next door, fighting",
            [](VolcanoMapRig& rig) {
                rig.NeighbourOf("Bravo").local().num_nat_soldiers = 1;
                // NeighbourOf returns the zone's first neighbour each time, so both lines change
                // the same zone.
                rig.NeighbourOf("Bravo").local().fight_active = true;
            },
            true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VolcanoMapRig rig;
        c.place(rig);
        // Switched on beforehand, because otherwise the check that the card clears it would pass
        // without testing anything.
        rig.Region().eruption_decision_override = true;
        ASSERT_TRUE(rig.Force("eruption_evacuation", "Bravo"));
        EXPECT_FALSE(rig.Region().eruption_decision_override) << "the card clears the strike's override";
        EXPECT_EQ(rig.card->title, "Eruption Imminent");
        EXPECT_EQ(rig.card->image, "event_eruption");
        EXPECT_EQ(rig.Idents(), (std::vector<std::string> { "fullevac", "midevac", "poorevac" }));
        EXPECT_EQ(
            rig.Titles(), (std::vector<std::string> { "Controlled Evacuation", "Emergency Evacuation", "Ignore" }));
        EXPECT_EQ(rig.OptionOf("fullevac").isLocked(), c.locked);
        // A locked option cannot be played, so the results are checked just for the cases that
        // leave it open.
        if (c.locked) continue;
        const float money = rig.Region().dollar_currency;
        rig.Choose("fullevac");
        EXPECT_EQ(rig.card->results.front().title, "Bravo Town Evacuated");
        EXPECT_TRUE(rig.Local("Bravo").eruption_zone_evacuated);
        EXPECT_FLOAT_EQ(rig.Region().dollar_currency, money) << "at no cost";
    }
}

TEST(GameDecisionsVolcanoMapTest, AnEmergencyEvacuationCostsByPeopleAndUnrest)
{
    const korvun::engine::SymbolSet symbols = TestSymbols();
    struct Case {
        float population;
        float stability;
        const Partner* governor;
        float paid;
    };
    // The cost is population x 120 + 5, at most 10, times (1 - stability), rounded up and never
    // under 3. For 0.1 of the people that is 12 + 5 = 17, cut to 10, and at stability 0.5 it comes
    // to 5. For 0.01 at stability 0 it is 1.2 + 5 = 6.2, so 7 is paid.
    const Case cases[] = {
        { 0.1f, 0.5f, nullptr, 5.0f }, // min(17, 10) x 0.5
        { 0.1f, 1.0f, nullptr, 3.0f }, // never below 3
        { 0.01f, 0.0f, nullptr, 7.0f }, // 1.2 + 5 rounded up
        { 0.1f, 0.5f, &Partner::General(), 4.0f }, // the General's refund of 1
        { 0.1f, 0.0f, &Partner::General(), 8.0f }, // 10 less a refund of 2
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.population << " of the people, stability " << c.stability
                                        << (c.governor ? ", the General" : ""));
        VolcanoMapRig rig;
        // Null means no governor. No new registration is needed, as the partner matters here when
        // the card is raised and played, not when the decisions are registered.
        rig.World().partner = c.governor;
        rig.Local("Bravo").zone_pop_perc = c.population;
        rig.Local("Bravo").stability = c.stability;
        ASSERT_TRUE(rig.Force("eruption_evacuation", "Bravo"));
        // Read after Force, so the difference is what the option itself takes.
        const float money = rig.Region().dollar_currency;
        rig.Choose("midevac");
        EXPECT_FLOAT_EQ(money - rig.Region().dollar_currency, c.paid);
        EXPECT_TRUE(rig.Local("Bravo").eruption_zone_evacuated);
    }

    VolcanoMapRig held;
    // Insurgent control locks the emergency evacuation, but the option to ignore must stay open so
    // that the card can still be answered.
    held.Local("Bravo").zone_rebel_control = true;
    ASSERT_TRUE(held.Force("eruption_evacuation", "Bravo"));
    EXPECT_EQ(held.OptionOf("midevac").lockedTitle, "Insurgent Controlled");
    EXPECT_FALSE(held.OptionOf("poorevac").isLocked()) << "leaving them is always possible";
}

TEST(GameDecisionsVolcanoMapTest, LeavingTheHeadquartersZoneLosesTheHeadquartersWithoutFireSuits)
{
    const korvun::engine::SymbolSet symbols = TestSymbols();
    VolcanoMapRig rig;
    // The rest of the test depends on the headquarters being in Echo, so it stops here if the map
    // says otherwise.
    ASSERT_TRUE(rig.Local("Echo").has_militairy_hq);
    ASSERT_TRUE(rig.Force("eruption_evacuation", "Echo"));
    EXPECT_EQ(rig.OptionOf("poorevac").flavours.front(),
        "Leave the local population to fend for themselves, sacrificing the HQ in the process.\n"
        "<i>100% chance:</i> HQ destroyed.");
    const float support = rig.Region().gov_perception_max;
    rig.Choose("poorevac");
    // Exactly one result: losing the headquarters replaces the usual effects of leaving a zone,
    // which is why support must not move either.
    ASSERT_EQ(rig.card->results.size(), 1u);
    EXPECT_EQ(rig.card->results.front().title, "HQ Destroyed");
    EXPECT_EQ(rig.Region().eruption_hq_gamble, 1);
    EXPECT_TRUE(rig.Local("Echo").eruption_zone_evacuated);
    EXPECT_FLOAT_EQ(rig.Region().gov_perception_max, support) << "nothing else follows";

    int32_t survived = 0;
    for (int32_t i = 0; i < 40; ++i) {
        VolcanoMapRig suited;
        // Seeded after the rig is built, since building it would otherwise leave all 40 games with
        // the same roll. The fixed seeds 100 to 139 also make the count repeatable from run to
        // run.
        korvun::engine::Rand::Default().Seed(100 + i); // every game is seeded alike
        // Answers true for the fire suits alone, so no other initiative can affect the outcome.
        suited.decisions->initiativeApplied = [](std::string_view ident) { return ident == "eruption_fire_suit"; };
        ASSERT_TRUE(suited.Force("eruption_evacuation", "Echo"));
        suited.Choose("poorevac");
        if (suited.card->results.front().title == "HQ Survives") {
            ++survived;
            // The gamble is 0 when the headquarters survives and 1 when it is lost, as in the
            // first half of the test. On survival the ordinary consequence follows and support
            // falls.
            EXPECT_EQ(suited.Region().eruption_hq_gamble, 0);
            EXPECT_EQ(suited.card->results.back().title, "Support Level falls");
        }
    }
    // At even odds 40 games give 20 on average with a standard deviation of about 3.2. The failing
    // counts 8 and 32 lie 12 away, so the bounds tell an even chance from a rare or near certain
    // one without demanding an exact number.
    EXPECT_GT(survived, 8) << "the suits save it about half of the time";
    EXPECT_LT(survived, 32);
}

TEST(GameDecisionsVolcanoMapTest, LeavingAZoneRaisesInsurgentsNextDoorAndCostsSupport)
{
    const korvun::engine::SymbolSet symbols = TestSymbols();
    VolcanoMapRig rig;
    // All neighbours get government control first and one loses it afterwards. The order matters,
    // because the loop also covers the zone that is to be the only target.
    for (const Neighbour& link : rig.Zone("Bravo").neighbours)
        link.Zone()->local().zone_gov_control = true;
    ZoneController& unruly = rig.NeighbourOf("Bravo");
    unruly.local().zone_gov_control = false;
    ASSERT_TRUE(rig.Force("eruption_evacuation", "Bravo"));
    const float support = rig.Region().gov_perception_max;
    float insurgents = 0.0f;
    // Insurgents do not have to appear on the first try, so the card is played up to 20 times
    // until they do. Stopping at the first success keeps the amount at that of a single arrival.
    for (int32_t tries = 0; tries < 20 && insurgents == 0.0f; ++tries) {
        rig.Force("eruption_evacuation", "Bravo");
        // Cleared before each choice, so the flag checked at the end was set by the last one.
        rig.Local("Bravo").eruption_zone_evacuated = false;
        rig.Choose("poorevac");
        insurgents = unruly.local().r2rr;
    }
    EXPECT_FLOAT_EQ(insurgents, 3.0f) << "into the neighbour without government control";
    // Support may have dropped on several tries, so only the direction is checked and not an
    // amount.
    EXPECT_LT(rig.Region().gov_perception_max, support);
    EXPECT_EQ(rig.card->results.back().title, "Support Level falls");
    EXPECT_TRUE(rig.Local("Bravo").eruption_zone_evacuated);
}

TEST(GameDecisionsVolcanoMapTest, TheVolcanologistsAreGuidedHiredForOrLeftToTheirLuck)
{
    const korvun::engine::SymbolSet symbols = TestSymbols();
    struct Case {
        const Partner* governor;
        std::vector<std::string> idents;
    };
    // The governor changes the first option: the Billionaire gets guide_billionaire in place of
    // guide, while the other two stay the same.
    const Case cases[] = {
        { nullptr, { "guide", "unguided", "reject" } },
        { &Partner::Billionaire(), { "guide_billionaire", "unguided", "reject" } },
    };
    for (const Case& c : cases) {
        VolcanoMapRig rig;
        rig.World().partner = c.governor;
        EXPECT_TRUE(rig.ZoneEverAllows("eruption_study", "Echo", 1));
        EXPECT_FALSE(rig.ZoneEverAllows("eruption_study", "Bravo", 1)) << "only at the headquarters";
        ASSERT_TRUE(rig.Force("eruption_study", "Echo"));
        EXPECT_EQ(rig.card->title, "Volcanic Study proposed");
        EXPECT_EQ(rig.Idents(), c.idents);
    }

    VolcanoMapRig guided;
    ASSERT_TRUE(guided.Force("eruption_study", "Echo"));
    EXPECT_EQ(guided.OptionOf("guide").lockedTitle, "National Soldier required");
    guided.Region().total_nat_soldiers = 1;
    // The soldier arrives after the card was raised, so the engaged card is processed again before
    // its lock is read. Compare the locked title checked just above.
    guided.decisions->ProcessEngaged();
    EXPECT_FALSE(guided.OptionOf("guide").isLocked());
    const float money = guided.Region().dollar_currency;
    guided.Choose("guide");
    EXPECT_EQ(guided.card->results.back().title, "Volcanic Study Successful");
    EXPECT_TRUE(guided.Region().eruption_early_warning);
    // The study pays between 3 and 5, so the gain is checked as a range.
    EXPECT_GE(guided.Region().dollar_currency - money, 3.0f);
    EXPECT_LE(guided.Region().dollar_currency - money, 5.0f);

    VolcanoMapRig hired;
    hired.World().partner = &Partner::Billionaire();
    ASSERT_TRUE(hired.Force("eruption_study", "Echo"));
    const float before = hired.Region().dollar_currency;
    hired.Choose("guide_billionaire");
    // A net cost of 20 to 22 is as wide as the 3 to 5 paid above: a price of 25 less that reward
    // gives 25 - 5 = 20 up to 25 - 3 = 22.
    EXPECT_GE(before - hired.Region().dollar_currency, 20.0f);
    EXPECT_LE(before - hired.Region().dollar_currency, 22.0f);
    EXPECT_TRUE(hired.Region().eruption_early_warning);

    VolcanoMapRig stable;
    // At this stability the unguided journey has a 100% chance, so the result below does not
    // depend on a roll.
    stable.Region()._stability = 70.0f;
    ASSERT_TRUE(stable.Force("eruption_study", "Echo"));
    EXPECT_EQ(stable.OptionOf("unguided").flavours.front(),
        "Grant the volcanologists unguided passage to the Volcano.\n<i>100% chance:</i> Volcanologists arrive.");
    stable.Choose("unguided");
    EXPECT_EQ(stable.card->results.back().title, "Volcanic Study Successful");
    EXPECT_TRUE(stable.Region().eruption_early_warning);
}

TEST(GameDecisionsVolcanoMapTest, TheSulfurMineIsFloodedSealedByAStrikeThatWakesTheVolcanoOrIgnored)
{
    const korvun::engine::SymbolSet symbols = TestSymbols();
    VolcanoMapRig where;
    where.Local("Charlie").zone_rebel_control = true;
    where.Local("Alpha").zone_rebel_control = true;
    // With one chance in six a single try would often fail. Missing 300 times in a row has a
    // probability of about 2 in 10 to the 24th, so a false answer means a rule refuses.
    EXPECT_TRUE(where.ZoneEverAllows("eruption_mine", "Charlie", 300)) << "one chance in six";
    // Held by the insurgents like Charlie, so the zone itself is the only reason left for the
    // refusal.
    EXPECT_FALSE(where.ZoneEverAllows("eruption_mine", "Alpha", 300)) << "no mine in that zone";
    EXPECT_FALSE(where.ZoneEverAllows("eruption_mine", "Delta", 300)) << "not held by the insurgents";
    where.Region().eruption_num_zones_total = 3;
    // The total goes from the rig's 4 down to 3, just under the limit. The many tries rule out
    // that the refusal is bad luck.
    EXPECT_FALSE(where.RegionEverAllows("eruption_mine", 500)) << "only after four eruptions";

    struct Case {
        const char* option;
        const char* result;
        float capability;
        float reputation;
        bool erupts;
    };
    // The numbers are changes, not totals. Flooding and striking both lower the insurgents'
    // capability by 1, but the strike also costs 2 Reputation and is the one option that starts an
    // eruption.
    const Case cases[] = {
        { "flood", "Sulfur Mine Flooded", -1.0f, 0.0f, false },
        { "strike", "Sulfur Mine Sealed", -1.0f, -2.0f, true },
        { "reject", "Ignored", 1.0f, 0.0f, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        VolcanoMapRig rig;
        // Charlie is not held by the insurgents in this fresh rig, and Force raises the card all
        // the same.
        ASSERT_TRUE(rig.Force("eruption_mine", "Charlie"));
        EXPECT_EQ(rig.card->title, "Insurgents harvesting Sulfur");
        EXPECT_EQ(rig.Titles(), (std::vector<std::string> { "Flood", "Destroy", "Ignore" }));
        const float capability = rig.Region().rebel_max_strength_local;
        const float reputation = rig.Region().auth_change_other;
        rig.Choose(c.option);
        EXPECT_EQ(rig.card->results.front().title, c.result);
        EXPECT_FLOAT_EQ(rig.Region().rebel_max_strength_local, capability + c.capability);
        EXPECT_FLOAT_EQ(rig.Region().auth_change_other, reputation + c.reputation);
        // Checked for all three options, so flooding or ignoring must leave both flags off.
        EXPECT_EQ(rig.Local("Charlie").eruption_zone_picked, c.erupts);
        EXPECT_EQ(rig.Region().eruption_decision_override, c.erupts);
        if (c.erupts) {
            // The zone's timer is already at its maximum or above, and the override set with it
            // removes the region's wait of 30 turns, so the evacuation can follow without delay.
            EXPECT_GE(rig.Local("Charlie").eruption_zone_timer, rig.Region().eruption_zone_timer_max);
            EXPECT_TRUE(rig.ZoneEverAllows("eruption_evacuation", "Charlie", 1)) << "evacuation at once";
        }
    }
}

TEST(GameDecisionsVolcanoMapTest, TwoHundredTurnsOfEruptionsBringTheEvacuationCards)
{
    // The eruption cycle picks a zone every 50 turns, as the scripted events would; the cards decide themselves.
    VolcanoMapRig rig;
    rig.World().launchdata->staff.Add(test::StaffNamed("TrainedMonkey"));
    const char* const picks[] = { "Alpha", "Bravo", "Charlie", "Delta" };
    for (int32_t turn = 1; turn <= 200; ++turn) {
        // True on turns 1, 51, 101 and 151, where turn / 50 gives 0, 1, 2 and 3 and so goes once
        // through the four names. Each pick restarts the warning time, so its card can come 31
        // turns later at the earliest, for example on turn 32 for Alpha.
        if (turn % 50 == 1) {
            rig.Region().eruption_start_turn = turn;
            rig.Local(picks[turn / 50]).eruption_zone_picked = true;
        }
        // Runs after the pick, so the turn already sees the new zone. Nothing in this test calls
        // Force or Choose: cards have to be raised and settled by the turns themselves.
        rig.Turn(turn);
    }
    const BaseGameDecisions::Decision& evacuation = *rig.decisions->Find("eruption_evacuation");
    // The decision has no firing limit, so 4 also proves that no zone gets a second card and that
    // none is skipped.
    EXPECT_EQ(evacuation.numfired, 4) << "one card for each picked zone";
    for (const char* zone : picks)
        EXPECT_TRUE(rig.Local(zone).eruption_zone_evacuated || rig.decisions->engaged.size() == 1) << zone;
}

} // namespace
} // namespace korvun::game
