/*
 * Plays insurgency cards against a small test world, checking where a card may come, what opening
 * it changes and what its options cost or give. A test builds a DecisionsRig, runs Incidents for a
 * known baseline, changes the few zone values it is about, and then opens a card or asks whether
 * the zone qualifies. Effects are measured as differences from values read beforehand, so where
 * such a reading stands, before or after Open, decides what is being measured. The region's 100 in
 * funds is the base for the money checks.
 */
#include "game/decisions/GameDecisions.h"

#include "game/app/tables/Partner.h"

#include "tests/game/decisions/BuilderCases.h"
#include "tests/game/decisions/DecisionsRig.h"
#include "tests/game/decisions/ThemeCards.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace korvun::game {
namespace {

using test::DecisionsRig;
using test::TestSymbols;

/// Past the quiet start, the insurgency under way but no insurgents about, money to spend, nothing corrupt.
void Incidents(DecisionsRig& rig)
{
    // The turn is set through Simulator and not through the rig, so a new rig does not reset it;
    // calling this first gives each rig the same turn.
    Simulator::SetGameturn(100);
    WorldSimulation& region = rig.Region();
    region.insurgency_started = true;
    region.num_zone_rebel_control = 0;
    region.rebel_rebel = 0;
    region.rebel_rebel_traveling = 0;
    region.rebel_rebel_hiding = 0;
    // The money checks below count from exactly this sum: a cost of 7 must leave 93.
    region.dollar_currency = 100.0f;
    region.corruption_reduction_perc = 1.0f;
    region.pr_mod = 0.0f; // no good publicity drawn
    for (ZoneController* zone : rig.World().zones) {
        // With no tags left, a case that wants grassland, mountain or city has to add the tag
        // itself.
        zone->tags.clear();
        ZoneSimulate& z = zone->local();
        // Cases with an empty arrange step rest on these values. The smugglers' card, for one,
        // comes to Alpha at stability 0 and is refused at 0.5, so a change here can flip
        // expectations further down.
        z.security_level_perc = 1.0f;
        z.full_intel = true;
        z.stability = 0.0f;
        z.num_int_soldiers = 0;
        z.num_nat_soldiers = 0;
    }
}

/// A zone prepared for a card and whether that card may then come to it.
struct ZoneCase {
    // Shown through SCOPED_TRACE when a check fails, so it should tell one row from the others.
    const char* name;
    const char* ident;
    const char* zone;
    // Runs after Incidents, so it needs to set only what differs from that baseline.
    std::function<void(ZoneController&, ZoneSimulate&)> arrange;
    bool qualifies;
};

// Qualifying and refused rows are paired for the same card, mostly one value or one zone apart, so
// that a failure points at the condition that broke.
TEST(GameDecisionsInsurgencyTest, EachIncidentComesOnlyToItsKindOfZone)
{
    // A zone where field_ambushes qualifies. The refused rows start from it and spoil one value.
    const auto grassField = [](ZoneController& c, ZoneSimulate& z) {
        c.tags = { "grassland" };
        z.num_int_soldiers = 2;
        z.fight_counter = 11.0f;
        z.fight_progress = 0.5f;
    };
    const auto mountainRuins = [](ZoneController& c, ZoneSimulate&) { c.tags = { "mountain" }; };
    const std::vector<ZoneCase> cases = {
        { "aphids on a rural farm", "rural_infestation", "Alpha", [](ZoneController&, ZoneSimulate&) {}, true },
        { "aphids in town", "rural_infestation", "Bravo", [](ZoneController&, ZoneSimulate&) {}, false },
        { "aphids where it is insecure", "rural_infestation", "Alpha",
            [](ZoneController&, ZoneSimulate& z) { z.security_level_perc = 0.5f; }, false },
        { "ambushes from wheat", "field_ambushes", "Alpha", grassField, true },
        { "ambushes, the fight going well", "field_ambushes", "Alpha",
            [&](ZoneController& c, ZoneSimulate& z) {
                // The shared setup has to run first, since it writes a fight_progress of 0.5 that
                // would overwrite the 0.7 being tested.
                grassField(c, z);
                z.fight_progress = 0.7f;
            },
            false },
        { "ambushes without coalition soldiers", "field_ambushes", "Alpha",
            [&](ZoneController& c, ZoneSimulate& z) {
                // The same order matters here: grassField puts 2 soldiers in, and this row then
                // takes them out.
                grassField(c, z);
                z.num_int_soldiers = 0;
            },
            false },
        { "ruins in remote mountains", "archeology", "Charlie", mountainRuins, true },
        { "ruins in rural mountains", "archeology", "Alpha", mountainRuins, false },
        { "statues under insurgent control", "bombing_statues", "Charlie",
            [&](ZoneController& c, ZoneSimulate& z) {
                mountainRuins(c, z);
                z.zone_rebel_control = true;
            },
            true },
        { "statues still held", "bombing_statues", "Charlie",
            [&](ZoneController& c, ZoneSimulate& z) {
                mountainRuins(c, z);
                // Incidents clears the region's count of rebel zones but not this flag on the
                // zone, so the row sets it explicitly.
                z.zone_rebel_control = false;
            },
            false },
        { "smugglers in an unstable village", "tribal_arms_deal", "Alpha", [](ZoneController&, ZoneSimulate&) {},
            true },
        { "smugglers in a city", "tribal_arms_deal", "Bravo",
            [](ZoneController& c, ZoneSimulate&) { c.tags = { "city" }; }, false },
        { "smugglers in a stable village", "tribal_arms_deal", "Alpha",
            [](ZoneController&, ZoneSimulate& z) { z.stability = 0.5f; }, false },
        { "searches by coalition soldiers", "soldier_frisking", "Alpha",
            [](ZoneController&, ZoneSimulate& z) { z.num_int_soldiers = 1; }, true },
        { "searches without them", "soldier_frisking", "Alpha", [](ZoneController&, ZoneSimulate&) {}, false },
        { "a cell in a calm village", "underground_cell", "Alpha",
            [](ZoneController&, ZoneSimulate& z) { z.stability = 0.3f; }, true },
        { "a cell where nothing is known", "underground_cell", "Alpha",
            [](ZoneController&, ZoneSimulate& z) {
                // Stability matches the qualifying row above, which leaves full_intel as the one
                // difference.
                z.stability = 0.3f;
                z.full_intel = false;
            },
            false },
    };
    for (const ZoneCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new rig for each row keeps tags and zone values from leaking into the next.
        DecisionsRig rig;
        Incidents(rig);
        c.arrange(rig.Zone(c.zone), rig.Local(c.zone));
        EXPECT_EQ(test::ZoneQualifies(rig, c.ident, c.zone), c.qualifies);
        // For a row that has just qualified, this flag is the one thing changed between the two
        // checks, so the refusal must come from it.
        rig.Local(c.zone).eruption_zone_picked = true;
        EXPECT_FALSE(test::ZoneQualifies(rig, c.ident, c.zone)) << "about to erupt";
    }
}

// First shows that the card's conditions can be met, then runs 300 turns in which it must not open
// by itself, and last opens it directly.
TEST(GameDecisionsInsurgencyTest, TheUndergroundCellComesOnlyWhenForced)
{
    // Declared before the rig, so it is destroyed after it and stays alive for the whole test.
    const korvun::engine::SymbolSet symbols = TestSymbols();
    DecisionsRig rig;
    Incidents(rig);
    for (ZoneController* zone : rig.World().zones)
        zone->local().stability = 0.3f;
    // Without this check the loop below would prove little: the card might stay away simply
    // because its conditions never held.
    ASSERT_TRUE(test::OfferedWithin(rig, "underground_cell", 20000)) << "its conditions can pass";
    for (int32_t turn = 100; turn < 400; ++turn) {
        // Put back to 100 before each turn, so that a card opened on one turn does not change the
        // count the next turn starts from.
        rig.decisions->SetTurnsSinceLastEngagement(100);
        rig.Turn(turn);
        // The names are copied out first, because destroying cards while walking engaged could
        // invalidate the iteration.
        std::vector<std::string> opened;
        for (const auto& card : rig.decisions->engaged)
            opened.push_back(card->decision->ident);
        for (const std::string& ident : opened) {
            ASSERT_NE(ident, "underground_cell") << "turn " << turn;
            // Removes what this turn opened, so that those cards do not stay engaged into the
            // following turns.
            rig.decisions->DestroyDecisions(ident);
        }
    }
    test::ThemeCard& card = test::Open(rig, "underground_cell", "Alpha");
    EXPECT_EQ(card.zone, &rig.Zone("Alpha"));
    // The title carries the zone's real_zone_name, not the key used to look the zone up.
    EXPECT_EQ(card.title, "Rumours of underground Insurgent cell in " + rig.Local("Alpha").real_zone_name);
}

// Runs the same choice under two governors. The card shows a price of 6 to 8 under both, but under
// the Billionaire it is not charged.
TEST(GameDecisionsInsurgencyTest, PesticidesAreFreeUnderTheBillionaireWhoPaysADividendInstead)
{
    const korvun::engine::SymbolSet symbols = TestSymbols();
    for (const bool billionaire : { false, true }) {
        SCOPED_TRACE(billionaire ? "the Billionaire" : "another governor");
        DecisionsRig rig;
        Incidents(rig);
        // Set before the card opens, so that both the presentation and the choice take place under
        // this governor.
        rig.World().partner = billionaire ? &Partner::Billionaire() : &Partner::CivilServant();
        ZoneSimulate& alpha = rig.Local("Alpha");
        alpha.relative_zone_size = 0.0f; // farms never collapse
        // Read before Open, so the rise of 3 checked at the end covers opening and choosing
        // together.
        const float support = alpha.gov_perception_local_mod;
        test::ThemeCard& card = test::Open(rig, "rural_infestation", "Alpha");
        EXPECT_EQ(test::OptionTitles(card), (std::vector<std::string> { "Advice", "Pesticides", "Do nothing" }));
        const test::ThemeOption& pesticides = test::OptionOf(card, "chemical_training");
        // If no cost is shown, -1 stands in and fails the lower bound, so a missing price cannot
        // slip through.
        const int32_t cost = test::CostShown(pesticides).value_or(-1);
        EXPECT_GE(cost, 6);
        EXPECT_LE(cost, 8);
        test::ChooseOption(rig, "chemical_training");
        const std::vector<std::string> results = test::ResultTitles(rig);
        ASSERT_FALSE(results.empty());
        // The governor's result comes first when there is one, so the option's own result is last
        // in both runs.
        EXPECT_EQ(results.back(), "Chemical training provided");
        EXPECT_EQ(results.size(), billionaire ? 2u : 1u) << "the governor's result first";
        // With a shown cost of 7 the other governor ends at 93, while the Billionaire ends at 101:
        // nothing deducted and 1 added.
        EXPECT_FLOAT_EQ(rig.Region().dollar_currency, billionaire ? 101.0f : 100.0f - static_cast<float>(cost));
        EXPECT_FLOAT_EQ(alpha.gov_perception_local_mod, support + 3.0f);
    }
}

TEST(GameDecisionsInsurgencyTest, WheatFieldAmbushesDoubleTheInsurgentsUntilTheFieldsBurn)
{
    const korvun::engine::SymbolSet symbols = TestSymbols();
    DecisionsRig rig;
    Incidents(rig);
    ZoneSimulate& alpha = rig.Local("Alpha");
    // Coalition soldiers are what keeps this card open; removing them at the end of the test
    // withdraws it.
    alpha.num_int_soldiers = 2;
    // A known value other than zero, so that doubling shows: 1 becomes 2 on opening and returns to
    // 1 once the fields are destroyed.
    alpha.rebel_strength_mod = 1.0f;
    test::ThemeCard& card = test::Open(rig, "field_ambushes", "Alpha");
    EXPECT_FLOAT_EQ(alpha.rebel_strength_mod, 2.0f) << "doubled when presented";
    const int32_t cost = test::CostShown(test::OptionOf(card, "compensate_farmer")).value_or(-1);
    EXPECT_GE(cost, 4);
    EXPECT_LE(cost, 6);
    // Read after Open, so the fall of 2.5 belongs to the choice alone.
    const float support = alpha.gov_perception_local_mod;
    EXPECT_EQ(test::ChooseOption(rig, "compensate_farmer"), "Destroyed & compensated");
    EXPECT_FLOAT_EQ(alpha.rebel_strength_mod, 1.0f);
    EXPECT_FLOAT_EQ(alpha.gov_perception_local_mod, support - 2.5f);
    EXPECT_FLOAT_EQ(rig.Region().dollar_currency, 100.0f - static_cast<float>(cost));

    // The soldiers leave while the card waits: it is withdrawn.
    test::Open(rig, "field_ambushes", "Alpha");
    alpha.num_int_soldiers = 0;
    // Changing the zone is not enough by itself for this check; the turn is run so that the
    // waiting card is looked at again.
    rig.Turn(101);
    EXPECT_TRUE(rig.decisions->engaged.empty());
}

TEST(GameDecisionsInsurgencyTest, TheTempleIsExcavatedSoldOrLeftAlone)
{
    const korvun::engine::SymbolSet symbols = TestSymbols();
    struct Case {
        const char* option;
        const char* result;
        // Compared only when above zero, so 0 here means not checked, not that support must stay
        // unchanged.
        float zoneSupport;
        // Signed change in funds, lowest first: -8 to -6 means 6 to 8 was spent, 4 to 6 means
        // money came in, and 0 to 0 demands no change at all.
        int32_t fundsLeast, fundsMost;
    };
    const Case cases[] = {
        { "fund_loads", "Excavation funded", 0.0f, -8, -6 },
        { "privatise", "Discovery privatised", 0.0f, 4, 6 },
        { "do_nothing", "Do nothing", 2.5f, 0, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        DecisionsRig rig;
        Incidents(rig);
        rig.Zone("Charlie").tags = { "mountain" };
        ZoneSimulate& charlie = rig.Local("Charlie");
        charlie.stability = 1.0f;
        const float support = charlie.gov_perception_local_mod;
        test::ThemeCard& card = test::Open(rig, "archeology", "Charlie");
        EXPECT_EQ(
            test::OptionTitles(card), (std::vector<std::string> { "Fund excavation", "Privatise", "Do nothing" }));
        EXPECT_EQ(test::ChooseOption(rig, c.option), c.result);
        // Funds of 93 give -7, which fits the excavation's range; funds of 105 give 5, which fits
        // the sale's.
        const float change = rig.Region().dollar_currency - 100.0f;
        EXPECT_GE(change, static_cast<float>(c.fundsLeast));
        EXPECT_LE(change, static_cast<float>(c.fundsMost));
        if (c.zoneSupport > 0.0f) {
            EXPECT_FLOAT_EQ(charlie.gov_perception_local_mod, support + c.zoneSupport);
        }
    }
}

// The first half follows one option from locked to chosen as the zone changes under an open card.
// The second uses a new rig for negotiations, so the fighting's effects do not mix with them.
TEST(GameDecisionsInsurgencyTest, DefendingTheSitesNeedsSoldiersAndBlindFightingDestroysMore)
{
    const korvun::engine::SymbolSet symbols = TestSymbols();
    DecisionsRig rig;
    Incidents(rig);
    ZoneSimulate& charlie = rig.Local("Charlie");
    test::ThemeCard& card = test::Open(rig, "bombing_statues", "Charlie");
    EXPECT_EQ(card.image, "explosion");
    const test::ThemeOption& deploy = test::OptionOf(card, "military_offensive");
    // Incidents left no soldiers in the zone, which is what locks the option.
    ASSERT_TRUE(deploy.isLocked());
    EXPECT_EQ(deploy.lockedTitle, "Soldiers required");
    EXPECT_EQ(deploy.lockedMessage, "You need Soldiers in the zone to do this option.");

    charlie.num_nat_soldiers = 1;
    charlie.full_intel = false;
    charlie.fight_progress = 0.5f;
    // Brings the open card up to date with the zone values just changed. The option is then looked
    // up again instead of being read through the earlier reference.
    rig.decisions->ProcessEngaged(card);
    // Read after the card is reprocessed, so the difference below covers only the choice.
    const float reputation = rig.Region().auth_change_other;
    EXPECT_TRUE(
        test::ShowsLine(test::OptionOf(card, "military_offensive"), "<i>100% chance:</i> Additional destruction."));
    EXPECT_EQ(test::ChooseOption(rig, "military_offensive"), "Deploy Military");
    EXPECT_EQ(test::ResultTitles(rig).back(), "Additional destruction caused");
    const float change = rig.Region().auth_change_other - reputation;
    // The net change is minus half of R: 2 gives -1, 3 gives -1.5 and 4 gives -2. R is rolled, so
    // any of the three is accepted.
    EXPECT_TRUE(change == -1.0f || change == -1.5f || change == -2.0f) << "R - 1.5 R for R of 2 to 4: " << change;

    // Negotiation bribes are paid whether or not the talks hold.
    DecisionsRig talks;
    Incidents(talks);
    test::ThemeCard& offer = test::Open(talks, "bombing_statues", "Charlie");
    const std::string& bribe = test::OptionOf(offer, "Enlist UNESCO").flavours.at(1);
    // Must hold before the number is parsed: the next line skips exactly the 13 characters of this
    // prefix.
    ASSERT_EQ(bribe.rfind("Bribes cost $", 0), 0u) << bribe;
    // std::stoi stops at the first character that is not a digit, so text after the amount does no
    // harm. The amount is rolled, so it is taken from the card and not fixed here.
    const int32_t cost = std::stoi(bribe.substr(13));
    const float strength = talks.Region().rebel_max_strength_local;
    EXPECT_EQ(test::ChooseOption(talks, "Enlist UNESCO"), "Negotiations begin");
    EXPECT_FLOAT_EQ(talks.Region().dollar_currency, 100.0f - static_cast<float>(cost));
    EXPECT_FLOAT_EQ(talks.Region().rebel_max_strength_local, strength + 1.0f);
    const std::string ending = test::ResultTitles(talks).back();
    // The talks can go either way, so both endings pass; the payment and the rise in strength
    // above are checked regardless.
    EXPECT_TRUE(ending == "Insurgents stop destruction" || ending == "Negotiations fail") << ending;
}

// Checks the chance lines of two options. Incidents leaves full_intel on, yet the blind row still
// shows unknown odds; the rows with a soldier present show figures.
TEST(GameDecisionsInsurgencyTest, ASmugglingRumoursOddsAreUnknownWhereNobodyCanJudgeThem)
{
    const korvun::engine::SymbolSet symbols = TestSymbols();
    struct Case {
        const char* name;
        std::function<void(ZoneSimulate&)> arrange;
        std::string raidLine;
        std::string dismissLine; ///< empty: none shown
    };
    const std::vector<Case> cases = {
        { "blind", [](ZoneSimulate&) {}, "<i>Unknown chance:</i> It's a local tribal dispute.",
            "<i>Unknown chance:</i> Neighbouring tribe is working for the Insurgents." },
        { "soldiers there, few hostiles",
            [](ZoneSimulate& z) {
                z.num_nat_soldiers = 1;
                // The two options show complementary odds: 30% for a local dispute leaves 70% for
                // the neighbouring tribe working for the Insurgents.
                z.hostile_support_perc = 0.1f;
            },
            "<i>30% chance:</i> It's a local tribal dispute.",
            "<i>70% chance:</i> Neighbouring tribe is working for the Insurgents." },
        { "soldiers there, hostile through and through",
            [](ZoneSimulate& z) {
                z.num_nat_soldiers = 1;
                // At 100% for a dispute nothing is left for the other outcome, so the dismissing
                // option must show no chance line.
                z.hostile_support_perc = 0.6f;
            },
            "<i>100% chance:</i> It's a local tribal dispute.", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DecisionsRig rig;
        Incidents(rig);
        ZoneSimulate& alpha = rig.Local("Alpha");
        // Government control, forts and hostile support are cleared before the row's own step,
        // which may then put in a soldier or a hostile share.
        alpha.zone_gov_control = false;
        alpha.num_forts = 0;
        alpha.hostile_support_perc = 0.0f;
        c.arrange(alpha);
        test::ThemeCard& card = test::Open(rig, "tribal_arms_deal", "Alpha");
        EXPECT_EQ(test::OptionOf(card, "Launch raid").flavours.back(), c.raidLine);
        const std::vector<std::string>& dismiss = test::OptionOf(card, "Resolve it themselves").flavours;
        if (c.dismissLine.empty()) {
            // One line of text remains on the option, so a chance line added by mistake would make
            // the size 2.
            EXPECT_EQ(dismiss.size(), 1u) << "no chance line and no roll";
        } else {
            EXPECT_EQ(dismiss.back(), c.dismissLine);
        }
    }
}

TEST(GameDecisionsInsurgencyTest, AnInvestigationOfTheSearchesUndoesWhatTheComplaintsCost)
{
    const korvun::engine::SymbolSet symbols = TestSymbols();
    struct Case {
        const char* option;
        const char* result;
        // Total change since before the card opened. Backing the soldiers gives -3, which is 1 on
        // opening and 2 more on choosing; backing the villagers gives 0, as the 1 comes back.
        float support; ///< after the presentation's fall of 1
        float soldierStrength;
    };
    const Case cases[] = {
        { "back_soldiers", "Backed soldiers", -3.0f, 0.0f },
        { "back_villagers", "Backed villagers", 0.0f, -2.0f },
        { "Investigate further", "Investigation complete", 0.0f, 0.0f },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        DecisionsRig rig;
        Incidents(rig);
        rig.Local("Alpha").num_int_soldiers = 1;
        WorldSimulation& region = rig.Region();
        // These three are read before Open, because opening already moves support and hostility.
        const float support = region.gov_perception_max;
        const float hostility = region.hostile_perception_max;
        const float strength = region.int_soldier_strength_mult;
        test::Open(rig, "soldier_frisking", "Alpha");
        EXPECT_FLOAT_EQ(region.gov_perception_max, support - 1.0f) << "the complaints cost support at once";
        EXPECT_FLOAT_EQ(region.hostile_perception_max, hostility + 1.0f);
        EXPECT_EQ(test::ChooseOption(rig, c.option), c.result);
        EXPECT_FLOAT_EQ(region.gov_perception_max, support + c.support);
        EXPECT_FLOAT_EQ(region.int_soldier_strength_mult, strength + c.soldierStrength);
        // Made into a std::string so that the text is compared; two char pointers would compare
        // addresses.
        if (c.option == std::string("Investigate further")) {
            EXPECT_FLOAT_EQ(region.hostile_perception_max, hostility) << "exactly undone";
            EXPECT_EQ(test::ResultTitles(rig).back(), "Situation resolved");
        }
    }
}

// The raids cost the same goodwill with or without interpreters; what differs is one more line on
// the option and a second result after the choice.
TEST(GameDecisionsInsurgencyTest, NightRaidsFindNothingWithoutInterpreters)
{
    const korvun::engine::SymbolSet symbols = TestSymbols();
    for (const bool interpreters : { false, true }) {
        SCOPED_TRACE(interpreters ? "interpreters" : "no interpreters");
        DecisionsRig rig;
        Incidents(rig);
        if (interpreters)
            rig.decisions->initiativeApplied = [](std::string_view ident) { return ident == "interpreters_&_guides"; };
        ZoneSimulate& alpha = rig.Local("Alpha");
        alpha.num_int_soldiers = 1;
        const float support = alpha.gov_perception_local_mod;
        const float hostility = alpha.hostile_perception_local_gov_mod;
        test::ThemeCard& card = test::Open(rig, "underground_cell", "Alpha");
        const test::ThemeOption& raids = test::OptionOf(card, "authorise_night_raids");
        EXPECT_FALSE(raids.isLocked());
        EXPECT_EQ(raids.flavours.size(), interpreters ? 4u : 3u);
        test::ChooseOption(rig, "authorise_night_raids");
        const std::vector<std::string> results = test::ResultTitles(rig);
        // With interpreters a second result follows, so the authorisation is looked for at the
        // front, not the back.
        EXPECT_EQ(results.front(), "Authorised Night Raids");
        EXPECT_EQ(results.size(), interpreters ? 2u : 1u);
        // Both changes are counted from before the card opened and are expected in both runs.
        EXPECT_FLOAT_EQ(alpha.gov_perception_local_mod, support - 4.0f);
        EXPECT_FLOAT_EQ(alpha.hostile_perception_local_gov_mod, hostility + 2.0f);
    }
}

} // namespace
} // namespace korvun::game
