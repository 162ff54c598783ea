/*
 * Tests the decisions that belong to the dam map: when each may come, what its card says, and what
 * the answers do to money, Reputation, the dam and the convoys. DamMapRig prepares a region in
 * which the decisions' conditions are largely met, and tests then spoil one condition or force a
 * card and choose an option. The cards share convoy state in the region, above all
 * convoy_force_stop and convoy_delay_count, so a stop set by one card has to be lifted by its
 * answer, its withdrawal or a follow-up card. The last test runs 200 turns without forcing
 * anything.
 */
#include "game/decisions/GameDecisions.h"

#include "game/tokens/Infrastructure.h"
#include "game/tokens/WorldTokens.h"

#include "game/app/tables/Launcher.h"
#include "game/app/tables/Partner.h"

#include "tests/game/decisions/BuilderCases.h"
#include "tests/game/decisions/MapDecisionsRig.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace korvun::game {
namespace {

using test::MapDecisionsRig;
using test::TestSymbols;

// Used to show that another map lacks these decisions and to add up how often they fired in the
// long run. The list has to match the rows of the registration test.
const char* const kDamDecisions[] = { "convoy_damage", "wildlife_impacted", "dam_emergency_repairs",
    "construction_blackout", "drivers_suspicion", "driver_skimming_review", "heavy_truck_disruption" };

/// The dam map with the restoration under way: the dam standing in Delta (the only site tagged "lip"), convoys
/// needed, money and reputation to spare and a quiet region.
class DamMapRig : public MapDecisionsRig {
public:
    // Starts from a quiet region so that a refused decision can be blamed on the one thing a test
    // changed. Insurgents are removed from all zones, and money and Reputation are raised so that
    // options are not locked for lack of them.
    DamMapRig()
        : MapDecisionsRig(Launcher::AzureDam())
    {
        for (ZoneController* z : World().zones) {
            // The tag is taken off all zones before Delta receives it, which makes Delta the
            // single dam site whatever the map came with.
            std::erase(z->tags, std::string("lip"));
            ZoneSimulate& s = z->local();
            s.rebel_rebel = 0;
            s.rebels_present = false;
            s.zone_rebel_control = false;
        }
        Zone("Delta").tags.push_back("lip");
        // The token's pointer is kept so that tests can set and read the dam's health. The rig
        // does not delete it.
        dam = tokens.tokens->SpawnToken<Dam>(Zone("Delta"), Zone("Delta").position(), Dam::kTemplatePath, true);
        WorldSimulation& region = Region();
        region.lip_started = true;
        // One project in need is enough to keep convoy cards alive. Tests set this to 0 to see
        // them withdrawn.
        region.lip_num_needing_convoy = 1;
        region.dollar_currency = 100.0f;
        region.auth_change_other += 50.0f;
        region.stability_perc = 0.5f;
        region.convoy_force_stop = false;
        region.convoy_supplies_missing_mod = 0.0f;
        // The strike test relies on these 10 remaining turns, as its delay is counted from the
        // next regular convoy.
        region.convoy_turns_since_last_deployment = 30; // the next regular convoy in 10 turns
    }

    Dam* dam = nullptr;
};

/// A change to the prepared region and whether the decision may then come.
struct EngageCase {
    const char* name;
    std::function<void(DamMapRig&)> change;
    bool engages;
};

// Every case gets its own rig, on which ready sets up a region that allows the decision and change
// then alters it. That order matters, because change has to override what ready wrote. With tries
// above 1 a case that engages needs one success, while a case that does not must fail every time.
void RunRegionCases(const char* ident, const std::function<void(DamMapRig&)>& ready,
    const std::vector<EngageCase>& cases, int32_t tries)
{
    for (const EngageCase& c : cases) {
        SCOPED_TRACE(c.name);
        DamMapRig rig;
        ready(rig);
        c.change(rig);
        EXPECT_EQ(rig.RegionEverAllows(ident, tries), c.engages);
    }
}

// Compares the registered limits of all seven decisions with a table, then looks for the same
// idents on another map. The settings they have in common, such as the deadline of 20, are checked
// in the loop instead of filling a column.
TEST(GameDecisionsDamMapTest, TheDamDecisionsRegisterOnlyOnTheDamMapWithTheirLimits)
{
    // One row per decision. A maxfire of -1 belongs to convoy_damage and drivers_suspicion, the
    // two cards that other tests here bring up several times in one game.
    struct Row {
        const char* ident;
        int32_t maxfire;
        int32_t recent;
        int32_t repeat;
        const char* mutex; ///< none when null
        float mutexSpeed;
        bool hasGlobal;
        bool hasLocal;
        bool hasValidCheck;
    };
    const Row rows[] = {
        { "convoy_damage", -1, 5, 24, nullptr, 1.0f, true, false, true },
        { "wildlife_impacted", 1, 5, 0, "narrative", 1.5f, true, true, false },
        { "dam_emergency_repairs", 1, 1, 0, nullptr, 1.0f, false, true, true },
        { "construction_blackout", 1, 5, 0, "narrative", 1.5f, true, true, false },
        { "drivers_suspicion", -1, 5, 36, nullptr, 1.0f, true, false, true },
        { "driver_skimming_review", 1, 5, 5, nullptr, 1.0f, true, false, true },
        { "heavy_truck_disruption", 1, 5, 0, "narrative", 1.5f, true, true, false },
    };
    DamMapRig rig;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.ident);
        const BaseGameDecisions::Decision* decision = rig.decisions->Find(row.ident);
        // Fatal, since the lines below dereference the decision and its metadata.
        ASSERT_NE(decision, nullptr);
        ASSERT_TRUE(decision->meta.has_value());
        const VeskoDecisionAttribute& meta = *decision->meta;
        EXPECT_EQ(meta.maxfire, row.maxfire);
        EXPECT_EQ(meta.recent_event_and_dec_counter, row.recent);
        EXPECT_TRUE(meta.reset_event_counter);
        EXPECT_EQ(meta.repeat_interval, row.repeat);
        EXPECT_EQ(meta.deadline, 20);
        EXPECT_FALSE(meta.do_not_serialize);
        EXPECT_FALSE(meta.trigger.has_value());
        EXPECT_EQ(meta.token, "default");
        EXPECT_TRUE(meta.kibana);
        // A null entry must match an absent mutex, which is not the same as an empty name. The
        // conversion is needed because a null pointer cannot be made into a std::string.
        EXPECT_EQ(meta.mutex, row.mutex ? std::optional<std::string>(row.mutex) : std::nullopt);
        EXPECT_FLOAT_EQ(meta.mutex_speed_mod, row.mutexSpeed);
        EXPECT_EQ(decision->hasGlobal, row.hasGlobal);
        EXPECT_EQ(decision->hasLocal, row.hasLocal);
        EXPECT_EQ(decision->hasValidCheck, row.hasValidCheck);
    }

    MapDecisionsRig elsewhere(Launcher::FloodPlains());
    for (const char* ident : kDamDecisions) {
        SCOPED_TRACE(ident);
        EXPECT_EQ(elsewhere.decisions->Find(ident), nullptr);
        EXPECT_EQ(elsewhere.Force(ident, "Delta"), nullptr) << "a decision the map leaves out cannot be forced";
    }
}

// The baseline sits right on the limits: 3 trucks and turn 73. One truck or one turn less and the
// strike stays away, and so it does when the loss window has run out or no project needs convoys.
TEST(GameDecisionsDamMapTest, DriversStrikeAfterEnoughTrucksAreLostAndTheWaitHasPassed)
{
    const auto ready = [](DamMapRig& rig) {
        WorldSimulation& r = rig.Region();
        r.convoy_num_trucks_destroyed_recently = 3;
        r.convoy_truck_destroyed_window = 10;
        r.convoy_turns_since_last_decision = 73;
    };
    RunRegionCases("convoy_damage", ready,
        {
            { "three trucks lost, 73 turns on", [](DamMapRig&) {}, true },
            { "only 72 turns on", [](DamMapRig& rig) { rig.Region().convoy_turns_since_last_decision = 72; }, false },
            { "two trucks lost", [](DamMapRig& rig) { rig.Region().convoy_num_trucks_destroyed_recently = 2; }, false },
            { "the last loss long ago", [](DamMapRig& rig) { rig.Region().convoy_truck_destroyed_window = 0; }, false },
            { "no project needs convoys", [](DamMapRig& rig) { rig.Region().lip_num_needing_convoy = 0; }, false },
        },
        1);
}

// The wait follows answers x (36 - 3 x trucks) + 72, with at most 4 answers counted. Six answers
// and 3 trucks give 4 x 27 + 72 = 180, and 2 answers with 14 trucks give 2 x -6 + 72 = 60.
TEST(GameDecisionsDamMapTest, EachStrikeAnsweredLengthensTheWaitUnlessTrucksFallFast)
{
    struct Case {
        int32_t answered;
        int32_t recently;
        int32_t wait; ///< turns that must be exceeded
    };
    const Case cases[] = {
        { 1, 3, 99 }, // 1 x (36 - 9) + 72
        { 6, 3, 180 }, // at most four answers count
        { 3, 12, 72 }, // twelve trucks: no extra wait
        { 2, 14, 60 }, // above twelve the wait shortens
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.answered << " answers, " << c.recently << " trucks");
        DamMapRig rig;
        WorldSimulation& r = rig.Region();
        // The count of answers is raised by really answering the card. The truck count is set
        // again in each round because an answer resets it to zero.
        for (int32_t i = 0; i < c.answered; ++i) {
            r.convoy_num_trucks_destroyed_recently = 3;
            ASSERT_TRUE(rig.Force("convoy_damage"));
            rig.Choose("convoy_fund");
        }
        // These come after the loop for the same reason: the last answer has just cleared the
        // counters.
        r.convoy_num_trucks_destroyed_recently = c.recently;
        r.convoy_truck_destroyed_window = 10;
        // Tested on both sides of the limit, so a wait of 99 refuses at 99 and allows at 100.
        r.convoy_turns_since_last_decision = c.wait;
        EXPECT_FALSE(rig.RegionAllows("convoy_damage"));
        r.convoy_turns_since_last_decision = c.wait + 1;
        EXPECT_TRUE(rig.RegionAllows("convoy_damage"));
    }
}

// The stop is already in force when the card appears, before anything is chosen. Any of the three
// answers lifts it and clears the truck and turn counters; what differs is the price, which is
// money, Reputation or a long delay.
TEST(GameDecisionsDamMapTest, TheStrikeCardStopsConvoysAndEachAnswerSendsThemAgain)
{
    const korvun::engine::SymbolSet symbols = TestSymbols();
    struct Case {
        const char* option;
        const char* result;
        float money;
        bool delayed;
    };
    // Four trucks lost with no stability progress: the pay rise costs 1.5 x 4 = 6.
    const Case cases[] = {
        { "convoy_fund", "Increase Pay", -6.0f, false },
        { "convoy_threaten", "Threaten Repercussions", 0.0f, false },
        { "convoy_strike", "Allow Strikes", 0.0f, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        DamMapRig rig;
        WorldSimulation& r = rig.Region();
        r.convoy_num_trucks_destroyed_recently = 4;
        // Set to 90 so that the later 0 proves a reset and not a value that was never touched.
        r.convoy_turns_since_last_decision = 90;
        r.average_zone_stability_progress = 0.0f;
        ASSERT_TRUE(rig.Force("convoy_damage"));
        EXPECT_EQ(rig.card->zone, &rig.Zone("Echo")) << "at the headquarters";
        EXPECT_EQ(rig.card->title, "Convoy drivers going on strike");
        EXPECT_EQ(rig.card->image, "convoy");
        EXPECT_NE(rig.card->description.find("4 trucks"), std::string::npos) << rig.card->description;
        EXPECT_TRUE(r.convoy_force_stop) << "no convoy leaves while the drivers think it over";
        EXPECT_EQ(rig.Idents(), (std::vector<std::string> { "convoy_fund", "convoy_threaten", "convoy_strike" }));
        EXPECT_EQ(rig.Titles(), (std::vector<std::string> { "Increase Pay", "Threaten", "Accept Strikes" }));
        EXPECT_EQ(rig.OptionOf("convoy_fund").flavours.back(), "Costs $6.");
        // Copied before the choice, because the promised months are later compared with the delay
        // that was actually set.
        const std::string strikeLine = rig.OptionOf("convoy_strike").flavours.front();
        // Money and Reputation are noted after the card has opened, so that the differences belong
        // to the answer alone.
        const float money = r.dollar_currency;
        const float reputation = r.auth_change_other;
        rig.Choose(c.option);
        ASSERT_FALSE(rig.card->results.empty());
        EXPECT_EQ(rig.card->results.back().title, c.result) << "a threat's drawn consequences come first";
        EXPECT_FALSE(r.convoy_force_stop);
        EXPECT_EQ(r.convoy_num_trucks_destroyed_recently, 0);
        EXPECT_EQ(r.convoy_turns_since_last_decision, 0);
        EXPECT_FLOAT_EQ(r.dollar_currency, money + c.money);
        // Wrapped in std::string so that the text is compared and not the addresses of two
        // literals.
        if (c.option == std::string("convoy_threaten"))
            EXPECT_LE(r.auth_change_other, reputation - 1.0f) << "a threat costs at least one Reputation";
        else
            EXPECT_FLOAT_EQ(r.auth_change_other, reputation);
        if (c.delayed) {
            // 20 + 4 x 4 + 0..10 turns from the next regular convoy, 10 turns away.
            EXPECT_GE(r.convoy_delay_count, 46);
            EXPECT_LE(r.convoy_delay_count, 56);
            // Takes off the 10 turns that the convoy was away in any case and rounds up to months
            // of six turns. A delay of 46 gives 41 / 6 = 6 months, and 56 gives 51 / 6 = 8.
            const int32_t months = (r.convoy_delay_count - 10 + 5) / 6;
            EXPECT_EQ(strikeLine,
                "Wait out the strike action.\nThere will be no new Convoys for " + std::to_string(months) + " months.");
        } else {
            EXPECT_EQ(r.convoy_delay_count, 0);
        }
    }
}

// Withdrawing a card leaves nobody to answer it, so the stop has to be released at that moment.
// Otherwise it would outlast the card and hold back the convoys of any later project.
TEST(GameDecisionsDamMapTest, AStopEndsWithTheCardThatHeldItWhenNoProjectNeedsConvoysAnyMore)
{
    struct Case {
        const char* ident;
        std::function<void(DamMapRig&)> before;
    };
    const Case cases[] = {
        { "convoy_damage", [](DamMapRig&) {} },
        { "driver_skimming_review",
            [](DamMapRig& rig) {
                // The review inherits its stop from the investigation, so that has to be chosen
                // first. A fatal failure here leaves just this lambda, not the whole test.
                ASSERT_TRUE(rig.Force("drivers_suspicion"));
                rig.Choose("review");
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ident);
        DamMapRig rig;
        c.before(rig);
        ASSERT_TRUE(rig.Force(c.ident));
        // Demands the stop from the strike card alone; for the review the condition is met by its
        // ident.
        EXPECT_TRUE(rig.Region().convoy_force_stop || c.ident != std::string("convoy_damage"));
        // With no project in need, the next ProcessEngaged finds the open card no longer valid and
        // removes it.
        rig.Region().lip_num_needing_convoy = 0;
        rig.decisions->ProcessEngaged();
        EXPECT_TRUE(rig.decisions->engaged.empty()) << "withdrawn";
        EXPECT_FALSE(rig.Region().convoy_force_stop) << "a later project still gets its convoys";
    }
}

// For this partner a threat turns into a payment: 2 to 4 in money and a high step of corruption,
// with Reputation untouched. The lock on the option still looks at Reputation, as the second rig
// with none at all shows.
TEST(GameDecisionsDamMapTest, TheBillionaireEndsTheStrikeWithMoneyButStillNeedsTheReputation)
{
    const korvun::engine::SymbolSet symbols = TestSymbols();
    DamMapRig rig;
    // Set before the card is forced, so that the options are built for this partner.
    rig.World().partner = &Partner::Billionaire();
    WorldSimulation& r = rig.Region();
    r.convoy_num_trucks_destroyed_recently = 3;
    ASSERT_TRUE(rig.Force("convoy_damage"));
    const float money = r.dollar_currency;
    const float reputation = r.auth_change_other;
    const float corruption = r.corruption;
    EXPECT_FALSE(rig.OptionOf("convoy_threaten").isLocked());
    rig.Choose("convoy_threaten");
    // The partner's own result comes first and the end of the strike second, so both positions are
    // checked.
    ASSERT_EQ(rig.card->results.size(), 2u);
    EXPECT_EQ(rig.card->results[0].ident, "special");
    EXPECT_EQ(rig.card->results[1].title, "Strikes End");
    EXPECT_FLOAT_EQ(r.auth_change_other, reputation) << "the Billionaire pays no reputation";
    EXPECT_GE(money - r.dollar_currency, 2.0f);
    EXPECT_LE(money - r.dollar_currency, 4.0f);
    EXPECT_FLOAT_EQ(r.corruption, corruption + rig.decisions->corruption_high.value);
    EXPECT_FALSE(r.convoy_force_stop);

    DamMapRig poor;
    poor.World().partner = &Partner::Billionaire();
    test::SetReputation(poor.Region(), 0.0f);
    ASSERT_TRUE(poor.Force("convoy_damage"));
    EXPECT_TRUE(poor.OptionOf("convoy_threaten").isLocked()) << "no reputation, no threat, even for the Billionaire";
}

// All conditions are needed together, and each case breaks one of them: 3 convoys arrived, health
// of at least 80%, the restoration begun and a region that is not unstable. The 3000 tries give a
// decision that comes by chance enough room to appear.
TEST(GameDecisionsDamMapTest, TheFishMigrationComesOnceTheDamStandsAndConvoysHaveArrived)
{
    const auto ready = [](DamMapRig& rig) {
        rig.Region().convoy_num_arrived = 3;
        rig.dam->health = 0.9f;
    };
    RunRegionCases("wildlife_impacted", ready,
        {
            { "restored dam, three convoys", [](DamMapRig&) {}, true },
            { "only two convoys", [](DamMapRig& rig) { rig.Region().convoy_num_arrived = 2; }, false },
            { "dam below 80%", [](DamMapRig& rig) { rig.dam->health = 0.79f; }, false },
            { "restoration not begun", [](DamMapRig& rig) { rig.Region().lip_started = false; }, false },
            { "region unstable", [](DamMapRig& rig) { rig.Region().stability_perc = 0.05f; }, false },
        },
        3000);
    DamMapRig rig;
    EXPECT_TRUE(rig.ZoneEverAllows("wildlife_impacted", "Delta", 1));
    EXPECT_FALSE(rig.ZoneEverAllows("wildlife_impacted", "Bravo", 1)) << "only at the dam site";
}

// The three answers pay, earn or leave the money alone. Protecting the fish brings 2 or more
// Reputation, while the other two can never raise it.
TEST(GameDecisionsDamMapTest, TheFishCanBeProtectedHarvestedOrIgnored)
{
    const korvun::engine::SymbolSet symbols = TestSymbols();
    struct Case {
        const char* option;
        const char* result;
        int32_t moneySign; ///< -1 pays 6..8, +1 gains 6..8
        bool reputationGain;
    };
    const Case cases[] = {
        { "fish_cannon", "Fish Cannon Installed", -1, true },
        { "cut_corners", "Harvest Fish", 1, false },
        { "do_nothing", "Ignore Concerns", 0, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        DamMapRig rig;
        WorldSimulation& r = rig.Region();
        ASSERT_TRUE(rig.Force("wildlife_impacted", "Delta"));
        EXPECT_EQ(rig.card->title, "Marine Conservatists Request The Mission Aid");
        EXPECT_EQ(rig.card->image, "dam");
        EXPECT_EQ(rig.Titles(), (std::vector<std::string> { "Protect Fish", "Harvest Fish", "Ignore Concerns" }));
        EXPECT_EQ(rig.OptionOf("do_nothing").flavours.front(), "Ignore the Marine Conservation report.");
        const float money = r.dollar_currency;
        const float reputation = r.auth_change_other;
        rig.Choose(c.option);
        ASSERT_FALSE(rig.card->results.empty());
        EXPECT_EQ(rig.card->results.front().title, c.result);
        const float moneyChange = r.dollar_currency - money;
        if (c.moneySign == 0) {
            EXPECT_FLOAT_EQ(moneyChange, 0.0f);
        } else {
            // Multiplying by the sign lets one range serve both directions: paying 7 is -7 x -1 =
            // 7, and earning 7 is 7 x 1 = 7.
            EXPECT_GE(moneyChange * static_cast<float>(c.moneySign), 6.0f);
            EXPECT_LE(moneyChange * static_cast<float>(c.moneySign), 8.0f);
        }
        if (c.reputationGain) {
            EXPECT_GE(r.auth_change_other - reputation, 2.0f);
            EXPECT_LE(r.auth_change_other - reputation, 3.0f);
        } else {
            EXPECT_LE(r.auth_change_other, reputation) << "only anger abroad can follow";
        }
    }
}

// The limits are tested from both sides: health of 0.05 and 21 turns without repair allow the
// card, 0.06 or 20 turns refuse it. Insurgents at the site block it unless a soldier is there too.
TEST(GameDecisionsDamMapTest, EmergencyRepairsComeOnlyForACrumblingUnrepairedDamThatIsSafeToReach)
{
    struct Case {
        const char* name;
        std::function<void(DamMapRig&)> change;
        bool engages;
    };
    const Case cases[] = {
        { "crumbling and long unrepaired", [](DamMapRig&) {}, true },
        { "insurgents at the dam, no soldiers", [](DamMapRig& rig) { rig.Local("Delta").rebel_rebel = 2; }, false },
        { "insurgents at the dam but soldiers too",
            [](DamMapRig& rig) {
                rig.Local("Delta").rebel_rebel = 2;
                rig.Local("Delta").num_nat_soldiers = 1;
            },
            true },
        { "above 5% integrity", [](DamMapRig& rig) { rig.dam->health = 0.06f; }, false },
        { "repaired 20 turns ago", [](DamMapRig& rig) { rig.Region().lip_turns_since_last_repaired = 20; }, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DamMapRig rig;
        rig.dam->health = 0.05f;
        rig.Region().lip_turns_since_last_repaired = 21;
        c.change(rig);
        // The decision is drawn, so the dam site gets 200 tries to allow it, and Bravo must refuse
        // in all of its 50.
        EXPECT_EQ(rig.ZoneEverAllows("dam_emergency_repairs", "Delta", 200), c.engages);
        EXPECT_FALSE(rig.ZoneEverAllows("dam_emergency_repairs", "Bravo", 50)) << "only at the dam site";
    }
}

// Both funds turn the 30 turns since the last repair into 6, which buys 24 turns. The large fund
// also heals in step with what was paid: 10 adds 10 / 200 = 0.05, and 18 adds 0.09.
TEST(GameDecisionsDamMapTest, EmergencyRepairsBuyTheDamTimeAndTheLargeFundHealsIt)
{
    const korvun::engine::SymbolSet symbols = TestSymbols();
    struct Case {
        const char* option;
        const char* result;
        float leastCost;
        float mostCost;
        int32_t sinceRepaired;
        bool healed;
    };
    const Case cases[] = {
        { "emergency_nothing", "Ignore", 0.0f, 0.0f, 30, false },
        { "emergency_small_fund", "Temporary Repairs", 3.0f, 5.0f, 6, false },
        { "emergency_large_fund", "Permanant Fixes", 10.0f, 18.0f, 6, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        DamMapRig rig;
        WorldSimulation& r = rig.Region();
        // Low enough that even the dearest repair, adding 0.09, ends at 0.13 and is not cut short
        // by an upper limit.
        rig.dam->health = 0.04f;
        r.lip_turns_since_last_repaired = 30;
        ASSERT_TRUE(rig.Force("dam_emergency_repairs", "Delta"));
        EXPECT_EQ(rig.card->title, "Dam needs emergency repairs");
        EXPECT_EQ(rig.Titles(), (std::vector<std::string> { "Ignore", "Temporary Repairs", "Permanant Fixes" }));
        const float money = r.dollar_currency;
        rig.Choose(c.option);
        EXPECT_EQ(rig.card->results.front().title, c.result);
        const float paid = money - r.dollar_currency;
        EXPECT_GE(paid, c.leastCost);
        EXPECT_LE(paid, c.mostCost);
        EXPECT_EQ(r.lip_turns_since_last_repaired, c.sinceRepaired);
        // The healed value is compared with a tolerance, because the amount paid is itself a
        // difference of two floats.
        if (c.healed)
            EXPECT_NEAR(rig.dam->health, 0.04f + paid / 200.0f, 1e-5f);
        else
            EXPECT_FLOAT_EQ(rig.dam->health, 0.04f);
    }

    // Forced in a zone without a dam, the fund must cope with finding nothing to heal. The money
    // is spent all the same, and the dam in Delta keeps the health it was built with.
    DamMapRig empty;
    empty.Region().dollar_currency = 100.0f;
    ASSERT_TRUE(empty.Force("dam_emergency_repairs", "Bravo"));
    empty.Choose("emergency_large_fund");
    EXPECT_LT(empty.Region().dollar_currency, 100.0f) << "paid although nothing stands there to heal";
    EXPECT_EQ(empty.Region().lip_turns_since_last_repaired, 0);
    EXPECT_FLOAT_EQ(empty.dam->health, Infrastructure::kStartHealth);

    // With 2 in hand even the small fund, which costs at least 3, is out of reach. Doing nothing
    // stays open, so the card can still be answered.
    DamMapRig broke;
    broke.Region().dollar_currency = 2.0f;
    ASSERT_TRUE(broke.Force("dam_emergency_repairs", "Delta"));
    EXPECT_TRUE(broke.OptionOf("emergency_small_fund").isLocked());
    EXPECT_TRUE(broke.OptionOf("emergency_large_fund").isLocked());
    EXPECT_FALSE(broke.OptionOf("emergency_nothing").isLocked());

    DamMapRig finished;
    ASSERT_TRUE(finished.Force("dam_emergency_repairs", "Delta"));
    finished.Region().lip_num_needing_convoy = 0;
    finished.decisions->ProcessEngaged();
    EXPECT_TRUE(finished.decisions->engaged.empty()) << "withdrawn once no project needs convoys";
}

// The better the answer, the shorter the delay: none with generators, about 50 turns with overtime
// and about 90 when ignored. All three lift the stop that the card imposed.
TEST(GameDecisionsDamMapTest, ThePowerOutagePausesConvoysUntilItIsAnswered)
{
    const korvun::engine::SymbolSet symbols = TestSymbols();
    struct Case {
        const char* option;
        bool electricity;
        const char* result;
        int32_t leastDelay;
        int32_t mostDelay;
    };
    const Case cases[] = {
        { "fix", true, "Provide Generators", 0, 0 },
        { "fund", false, "Overtime Shifts", 45, 55 },
        { "do_nothing", false, "Ignore", 82, 98 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        DamMapRig rig;
        // Put in place before the card is forced, because the generators option is locked or
        // unlocked according to this lookup.
        rig.decisions->initiativeApplied
            = [&c](std::string_view ident) { return c.electricity && ident == "electricity_1"; };
        WorldSimulation& r = rig.Region();
        ASSERT_TRUE(rig.Force("construction_blackout", "Delta"));
        EXPECT_EQ(rig.card->title, "Dam site power outage");
        EXPECT_TRUE(r.convoy_force_stop);
        EXPECT_EQ(
            rig.Titles(), (std::vector<std::string> { "Provide Generators", "Overtime Shifts", "Standard Shifts" }));
        EXPECT_EQ(rig.OptionOf("fix").isLocked(), !c.electricity);
        if (!c.electricity) {
            EXPECT_EQ(rig.OptionOf("fix").lockedTitle, "Electricity 1 needed");
            EXPECT_EQ(rig.OptionOf("fix").lockedMessage,
                "The Mission needs the Electricity 1 Initiative to choose this option.");
        }
        rig.Choose(c.option);
        EXPECT_EQ(rig.card->results.front().title, c.result);
        EXPECT_FALSE(r.convoy_force_stop);
        EXPECT_GE(r.convoy_delay_count, c.leastDelay);
        EXPECT_LE(r.convoy_delay_count, c.mostDelay);
    }

    const auto ready = [](DamMapRig& rig) { rig.Region().convoy_num_arrived = 2; };
    RunRegionCases("construction_blackout", ready,
        {
            { "two convoys arrived", [](DamMapRig&) {}, true },
            { "one convoy arrived", [](DamMapRig& rig) { rig.Region().convoy_num_arrived = 1; }, false },
            { "region unstable", [](DamMapRig& rig) { rig.Region().stability_perc = 0.1f; }, false },
        },
        3000);
    DamMapRig rig;
    EXPECT_TRUE(rig.ZoneEverAllows("construction_blackout", "Delta", 1));
    // Changes one field on the same rig that was accepted just before, so the refusal can come
    // from nothing else.
    rig.Local("Delta").rebels_present = true;
    EXPECT_FALSE(rig.ZoneEverAllows("construction_blackout", "Delta", 1)) << "not with insurgents at the site";
}

// The missing share lives in the region and builds up from one report to the next. Ignoring it
// keeps it, ordering extra clears it, and investigating stops the convoys and rules out further
// reports.
TEST(GameDecisionsDamMapTest, MissingMaterialsGrowWithEachReportAndAnInvestigationStopsTheConvoys)
{
    const korvun::engine::SymbolSet symbols = TestSymbols();
    DamMapRig rig;
    WorldSimulation& r = rig.Region();
    r.convoy_num_arrived = 4;
    r.lip_turns_since_last_repaired = 2;
    EXPECT_TRUE(rig.RegionEverAllows("drivers_suspicion", 3000));

    ASSERT_TRUE(rig.Force("drivers_suspicion"));
    const float first = r.convoy_supplies_missing_mod;
    // The rig starts the share at 0, so this is the bare first draw, between 0.005 and 0.03.
    EXPECT_GE(first, 0.005f);
    EXPECT_LE(first, 0.03f);
    EXPECT_EQ(rig.card->title, "Materials missing from recent Convoy deliveries");
    EXPECT_EQ(rig.Titles(), (std::vector<std::string> { "Investigate", "Order Extra", "Ignore" }));
    EXPECT_EQ(rig.OptionOf("over_compensate").flavours.back(), "Costs $1.") << "taken before the share rose";
    rig.Choose("nothing");
    EXPECT_FLOAT_EQ(r.convoy_supplies_missing_mod, first) << "ignored, the share stays";

    ASSERT_TRUE(rig.Force("drivers_suspicion"));
    // After one answer the old share plus a new draw is multiplied by 1.8. A first share of 0.005
    // would thus reach at least 0.01 x 1.8 = 0.018. The small subtraction absorbs float rounding.
    EXPECT_GT(r.convoy_supplies_missing_mod, (first + 0.005f) * 1.8f - 1e-6f) << "one answer: times 1.8";
    rig.Choose("over_compensate");
    EXPECT_FLOAT_EQ(r.convoy_supplies_missing_mod, 0.0f);

    // Far beyond any real share, to show that the report brings it back to between 0.85 and 0.95.
    r.convoy_supplies_missing_mod = 2.0f;
    ASSERT_TRUE(rig.Force("drivers_suspicion"));
    EXPECT_LE(r.convoy_supplies_missing_mod, 0.95f) << "never all the materials";
    EXPECT_GE(r.convoy_supplies_missing_mod, 0.85f);
    const float money = r.dollar_currency;
    rig.Choose("review");
    EXPECT_EQ(rig.card->results.front().title, "Investigate");
    // Unlike the other answers, this one leaves the convoys stopped; the drivers' review is what
    // ends it.
    EXPECT_TRUE(r.convoy_force_stop);
    EXPECT_GE(money - r.dollar_currency, 2.0f);
    EXPECT_LE(money - r.dollar_currency, 3.0f);
    EXPECT_GE(r.convoy_delay_count, 64);
    EXPECT_LE(r.convoy_delay_count, 76);

    // The stop is lifted by hand so that the refusal below is due to the investigation and not to
    // the halted convoys.
    r.convoy_force_stop = false;
    EXPECT_FALSE(rig.RegionEverAllows("drivers_suspicion", 500)) << "an investigated theft is not reported again";
}

// Plays the two cards in sequence. The review needs an investigation that was answered more than
// 72 turns ago, clears the missing share when it opens, and leaves it to the answer whether theft
// begins again.
TEST(GameDecisionsDamMapTest, TheDriversReviewFollowsTheInvestigationAndEachAnswerSendsConvoysAgain)
{
    const korvun::engine::SymbolSet symbols = TestSymbols();
    struct Case {
        const char* option;
        const char* result;
        int32_t trucks;
        bool skimming;
    };
    const Case cases[] = {
        { "arrest", "Arrest Them", -1, false },
        { "safeguard", "Implement Safeguards", 0, false },
        { "get_involved", "Make a Deal", 0, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        DamMapRig rig;
        WorldSimulation& r = rig.Region();
        EXPECT_FALSE(rig.RegionAllows("driver_skimming_review")) << "no investigation yet";
        ASSERT_TRUE(rig.Force("drivers_suspicion"));
        rig.Choose("review");
        // The turns are set relative to the recorded answer, so the test does not depend on the
        // turn at which the rig began.
        const int32_t answered = rig.decisions->LastDecisionMade("drivers_suspicion");
        Simulator::SetGameturn(answered + 72);
        EXPECT_FALSE(rig.RegionAllows("driver_skimming_review")) << "72 turns are not enough";
        Simulator::SetGameturn(answered + 73);
        EXPECT_TRUE(rig.RegionAllows("driver_skimming_review"));

        // A share of 0.3 is put in so that the 0 after the card opens proves that the card cleared
        // it.
        r.convoy_supplies_missing_mod = 0.3f;
        ASSERT_TRUE(rig.Force("driver_skimming_review"));
        EXPECT_FLOAT_EQ(r.convoy_supplies_missing_mod, 0.0f);
        EXPECT_EQ(rig.card->title, "Convoy drivers responsible for missing materials");
        EXPECT_EQ(rig.Titles(), (std::vector<std::string> { "Arrest Them", "Implement Safeguards", "Make a Deal" }));
        EXPECT_TRUE(r.convoy_force_stop) << "the investigation's stop holds until the answer";
        rig.Choose(c.option);
        EXPECT_EQ(rig.card->results.front().title, c.result);
        EXPECT_FALSE(r.convoy_force_stop);
        EXPECT_EQ(r.convoy_num_trucks_mod, c.trucks);
        EXPECT_EQ(r.convoy_skimming_supplies, c.skimming);
        // The deal brings the theft back on purpose, with a new share of 0.35 to 0.45. The other
        // two answers keep it at zero.
        if (c.skimming) {
            EXPECT_GE(r.convoy_supplies_missing_mod, 0.35f);
            EXPECT_LE(r.convoy_supplies_missing_mod, 0.45f);
        } else {
            EXPECT_FLOAT_EQ(r.convoy_supplies_missing_mod, 0.0f);
        }
    }
}

// The ranges do not overlap: 6 to 10 without help, 3 to 5 with police recruitment and 1 to 2 with
// police expansion. A single payment is therefore enough to tell which price applied.
TEST(GameDecisionsDamMapTest, PoliceMakeTheDriversSafeguardsCheaper)
{
    struct Case {
        const char* initiative;
        int32_t least;
        int32_t most;
    };
    const Case cases[] = { { "", 6, 10 }, { "local_police_expansion", 1, 2 }, { "local_police_recruitment", 3, 5 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.initiative);
        DamMapRig rig;
        // Held as a std::string and captured by copy, so the lookup stays valid for as long as the
        // decisions keep it.
        const std::string initiative = c.initiative;
        rig.decisions->initiativeApplied = [initiative](std::string_view ident) { return ident == initiative; };
        ASSERT_TRUE(rig.Force("driver_skimming_review"));
        const float money = rig.Region().dollar_currency;
        rig.Choose("safeguard");
        const float paid = money - rig.Region().dollar_currency;
        EXPECT_GE(paid, static_cast<float>(c.least));
        EXPECT_LE(paid, static_cast<float>(c.most));
    }
}

// Each answer pays in a different way: one truck fewer for 3 support, urban speed cut to 0.4 for
// 2, or 8 to 10 in money for none. The unaffected values are checked too, so an answer cannot
// charge twice.
TEST(GameDecisionsDamMapTest, ConvoysThroughATownCanBeMadeSmallerSlowerOrPaidFor)
{
    const korvun::engine::SymbolSet symbols = TestSymbols();
    struct Case {
        const char* option;
        const char* result;
        float support;
        int32_t trucks;
        float urbanSpeed;
        bool pays;
    };
    const Case cases[] = {
        { "less_trucks", "Reduce Convoy Size", 3.0f, -1, 1.0f, false },
        { "slow_partial", "Limit Speeds", 2.0f, 0, 0.4f, false },
        { "pay_off", "Compensate", 0.0f, 0, 1.0f, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        DamMapRig rig;
        WorldSimulation& r = rig.Region();
        ASSERT_TRUE(rig.Force("heavy_truck_disruption", "Bravo"));
        EXPECT_EQ(rig.card->title, "Convoys causing complaints");
        EXPECT_EQ(rig.Titles(), (std::vector<std::string> { "Reduce Convoy Size", "Limit Speeds", "Compensate" }));
        EXPECT_EQ(rig.OptionOf("slow_partial").flavours.front(),
            "Order Convoys to drive slowly when in urbans zones.\nIncrease Support Level.");
        const float perception = r.gov_perception;
        const float money = r.dollar_currency;
        rig.Choose(c.option);
        EXPECT_EQ(rig.card->results.front().title, c.result);
        EXPECT_FLOAT_EQ(r.gov_perception, perception + c.support);
        EXPECT_EQ(r.convoy_num_trucks_mod, c.trucks);
        EXPECT_FLOAT_EQ(r.convoy_urban_speed_perc, c.urbanSpeed);
        if (c.pays) {
            EXPECT_GE(money - r.dollar_currency, 8.0f);
            EXPECT_LE(money - r.dollar_currency, 10.0f);
        } else {
            EXPECT_FLOAT_EQ(r.dollar_currency, money);
        }
    }

    // Here the zone qualifies as urban but no convoy is in it, and that alone is enough to refuse
    // the card.
    DamMapRig rig;
    rig.Zone("Bravo").core_zone_type = CoreZoneType::Urban;
    EXPECT_FALSE(rig.ZoneEverAllows("heavy_truck_disruption", "Bravo", 1)) << "no convoy in town";
}

} // namespace
} // namespace korvun::game

namespace korvun::game {
namespace {

// No card is forced here, so the decisions have to come by themselves through the normal turn.
TEST(GameDecisionsDamMapTest, TwoHundredTurnsOfConvoysOnTheDamMapBringTheDriversCards)
{
    // The decision pass runs every turn while the convoys' counters move as the convoys would move them: one
    // arriving every 12 turns, a truck lost every 9, the dam rising. Overdue cards decide themselves.
    DamMapRig rig;
    rig.World().launchdata->staff.Add(test::StaffNamed("TrainedMonkey"));
    WorldSimulation& r = rig.Region();
    rig.dam->health = 0.3f;
    // The counters move before rig.Turn, so the decision pass sees the state of the current turn.
    // Up to 16 arrivals and exactly 22 lost trucks fit into the 200 turns.
    for (int32_t turn = 1; turn <= 200; ++turn) {
        ++r.lip_turns_since_last_repaired;
        ++r.convoy_turns_since_last_decision;
        ++r.convoy_turns_since_last_deployment;
        // Both countdowns are held at zero, since a negative delay would never equal the 0 that an
        // arrival asks for.
        r.convoy_delay_count = std::max(0, r.convoy_delay_count - 1);
        r.convoy_truck_destroyed_window = std::max(0, r.convoy_truck_destroyed_window - 1);
        // A convoy that is stopped or delayed on its turn is lost and not postponed: the next
        // chance comes 12 turns later. Cards that halt convoys therefore slow the dam as well,
        // which rises from 0.3 to its cap of 0.95 in 13 arrivals.
        if (turn % 12 == 0 && !r.convoy_force_stop && r.convoy_delay_count == 0) {
            ++r.convoy_num_arrived;
            r.lip_turns_since_last_repaired = 0;
            r.convoy_turns_since_last_deployment = 0;
            rig.dam->health = std::min(0.95f, rig.dam->health + 0.05f);
        }
        // Trucks are lost even while convoys are stopped, which keeps the strike's conditions
        // building up throughout the run.
        if (turn % 9 == 0) {
            ++r.convoy_num_trucks_destroyed_recently;
            r.convoy_truck_destroyed_window = WorldSimulation::convoy_damage_window_max;
        }
        rig.Turn(turn);
    }
    const BaseGameDecisions::Decision& strike = *rig.decisions->Find("convoy_damage");
    EXPECT_GE(strike.numfired, 1) << "trucks keep being lost";
    // A strike that fired must have been answered or still be open. The second term counts open
    // cards of any kind, so the sum also demands that no other card is waiting at the end.
    EXPECT_EQ(strike.numchosen + static_cast<int32_t>(rig.decisions->engaged.size()), strike.numfired);
    int32_t engaged = 0;
    for (const char* ident : kDamDecisions)
        engaged += rig.decisions->Find(ident)->numfired;
    // At least two cards in total, which may both be strikes; which of the seven come is left to
    // the draws.
    EXPECT_GE(engaged, 2);
}

} // namespace
} // namespace korvun::game
