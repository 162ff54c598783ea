/*
 * Covers the civil projects in two layers. The project builders are first run on their own, with
 * fixed costs and an explicit overrun argument; then the decisions are opened as cards, where
 * costs are drawn and a zone has to qualify. Prosperous is the shared baseline: it overwrites
 * regional and zone values, so a test calls it before changing single values. Gating goes through
 * the rig's initiativeApplied hook, which the tests replace to say which initiative is in force.
 */
#include "game/decisions/CivilProjectDecisions.h"
#include "game/decisions/GameDecisions.h"

#include "game/app/progress/Achievement.h"
#include "game/app/tables/Partner.h"

#include "tests/game/decisions/BuilderCases.h"
#include "tests/game/decisions/DecisionsRig.h"
#include "tests/game/decisions/StoryEvents.h"
#include "tests/game/decisions/ThemeCards.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvun::game {
namespace {

using test::BuilderCase;
using test::DecisionsRig;
using test::Expected;
using test::StoryEvents;
using test::TestSymbols;

/// Rich, corruption-proof, every zone known, secure and governed, no eruption: only the rule under test decides.
void Prosperous(DecisionsRig& rig)
{
    Simulator::SetGameturn(100);
    WorldSimulation& region = rig.Region();
    region.dollar_currency = 100.0f;
    region.corruption_reduction_perc = 1.0f;
    region.insurgency_started = true;
    region.num_zone_rebel_control = 0;
    region.rebel_rebel = 0;
    region.rebel_rebel_traveling = 0;
    region.rebel_rebel_hiding = 0;
    // The regional totals are written by hand beside the zone flags and must agree with them: six
    // zones held here, and the loop below gives the same flag to the zones from Alpha to Foxtrot.
    region.num_zone_gov_control = 6;
    for (ZoneController* zone : rig.World().zones) {
        ZoneSimulate& z = zone->local();
        z.security_level_perc = 1.0f;
        z.stability = 1.0f;
        z.full_intel = true;
        z.zone_gov_control = true;
        z.zone_rebel_control = false;
    }
}

// A row gives a name, a setup, the builder applied to an outcome flag, the option's lines, its
// lock as title and text, the expected result, and the changes in region and zone fields. Listing
// a field with 0.0, as the rejection does, pins that it stays put.
TEST(GameDecisionsCivilProjectsTest, TheProjectBuildersPayForSupportRegionWideOrInTheZone)
{
    // Gives 50 to spend, well above the highest cost of 10 used here, so the funds lock stays out
    // of these rows.
    const auto noRisk = [](WorldSimulation& region, ZoneSimulate& zone) {
        region.dollar_currency = 50.0f;
        region.corruption_reduction_perc = 1.0f;
        zone.full_intel = true;
    };
    std::vector<BuilderCase> cases = {
        { "a regional approval pays for region-wide support", noRisk,
            [](GameDecisions& g, bool outcome) {
                // The last argument governs the overrun: with 0.0 no overrun line is shown even at
                // high corruption. The hostile value falls by half of what the government one
                // gains, 1.5 against 3.0.
                g.civilProjects().approve_regional_project("build park", "Park built", 10, g.corruption_high,
                    g.support_high, "Approve project", 0.0f)(outcome);
            },
            { "Agree to build park.\nSignificantly increase Support Level.\nCosts $10." }, std::nullopt,
            Expected { "good", "Park built", "The project has been completed.\nSignificantly increase Support Level." },
            { { &WorldSimulation::gov_perception_max, 3.0f }, { &WorldSimulation::hostile_perception_max, -1.5f },
                { &WorldSimulation::dollar_currency, -10.0f } },
            {} },
        { "a regional approval risks an overrun of 70%", noRisk,
            [](GameDecisions& g, bool outcome) {
                // The argument is not the printed chance: 1.0 with medium corruption shows as 70%,
                // and the overrun gets a line of its own.
                g.civilProjects().approve_regional_project("build park", "Park built", 2, g.corruption_medium,
                    g.support_low, "Approve project", 1.0f)(outcome);
            },
            { "Agree to build park.\nSlightly increase Support Level.\nCosts $2.",
                "<i>70% chance:</i> Costs overrun." },
            std::nullopt, std::nullopt, {}, {}, true },
        { "oversight needs to know the zone",
            [](WorldSimulation& region, ZoneSimulate& zone) {
                region.dollar_currency = 50.0f;
                zone.full_intel = false;
            },
            [](GameDecisions& g, bool outcome) {
                g.civilProjects().oversight_regional_project(
                    "build museum", "Museum built", 4, g.corruption_low, g.support_low, 0.0f)(outcome);
            },
            { "Agree to build museum with rigorous oversight.\nSlightly increase Support Level.\nCosts $4." },
            std::make_pair(std::string("No Intel"),
                std::string("The Mission doesn't know enough about the zone to choose this option.")),
            std::nullopt, {}, {} },
        { "without the money the funds lock replaces the intel lock",
            [](WorldSimulation& region, ZoneSimulate& zone) {
                // Both reasons for a lock hold here, 1 against a cost of 4 and no intel; the
                // expected texts pin that the funds lock wins.
                region.dollar_currency = 1.0f;
                zone.full_intel = false;
            },
            [](GameDecisions& g, bool outcome) {
                g.civilProjects().oversight_regional_project(
                    "build museum", "Museum built", 4, g.corruption_low, g.support_low, 0.0f)(outcome);
            },
            { "Agree to build museum with rigorous oversight.\nSlightly increase Support Level.\nCosts $4." },
            std::make_pair(
                std::string("Insufficient Funds"), std::string("To choose this option, The Mission needs $4.")),
            std::nullopt, {}, {} },
        { "a regional oversight completes under scrutiny", noRisk,
            [](GameDecisions& g, bool outcome) {
                // The same call as in the two locked rows, now with money and intel: cost, texts
                // and support show what the locks held back. Low support gives a third of the high
                // one, 1.0 and -0.5.
                g.civilProjects().oversight_regional_project(
                    "build museum", "Museum built", 4, g.corruption_low, g.support_low, 0.0f)(outcome);
            },
            { "Agree to build museum with rigorous oversight.\nSlightly increase Support Level.\nCosts $4." },
            std::nullopt,
            Expected { "good", "Museum built",
                "The project has been completed with rigorous oversight.\nSlightly increase Support Level." },
            { { &WorldSimulation::gov_perception_max, 1.0f }, { &WorldSimulation::hostile_perception_max, -0.5f },
                { &WorldSimulation::dollar_currency, -4.0f } },
            {} },
        { "a local approval changes only the zone", noRisk,
            [](GameDecisions& g, bool outcome) {
                // The option title comes first here, while the regional builder takes it after the
                // support level; the first three arguments are all strings, so a swap would still
                // compile. In the zone the hostile side falls by 0.6 of the gain: 2.7 against 4.5.
                g.civilProjects().approve_local_project("Approve project", "build factory", "Factory built", 4,
                    g.corruption_medium, g.loc_support_high, 0.0f)(outcome);
            },
            { "Agree to build factory.\nSignificantly increase zone Support Level.\nCosts $4." }, std::nullopt,
            Expected { "good", "Factory built",
                "The project has been completed.\nSignificantly increase zone Support Level." },
            { { &WorldSimulation::gov_perception_max, 0.0f }, { &WorldSimulation::dollar_currency, -4.0f } },
            { { &ZoneSimulate::gov_perception_local_mod, 4.5f },
                { &ZoneSimulate::hostile_perception_local_gov_mod, -2.7f } } },
        { "a local oversight needs no intel",
            [](WorldSimulation& region, ZoneSimulate& zone) {
                // The same lack of intel that locks the regional oversight must leave this option
                // open.
                region.dollar_currency = 50.0f;
                zone.full_intel = false;
            },
            [](GameDecisions& g, bool outcome) {
                g.civilProjects().oversight_local_project(
                    "build centre", "Centre built", 6, g.corruption_medium, g.loc_support_medium, 0.0f)(outcome);
            },
            { "Agree to build centre with rigorous oversight.\nIncrease zone Support Level.\nCosts $6." }, std::nullopt,
            Expected { "good", "Centre built",
                "The project has been completed with rigorous oversight.\nIncrease zone Support Level." },
            { { &WorldSimulation::dollar_currency, -6.0f } },
            { { &ZoneSimulate::gov_perception_local_mod, 2.5f },
                { &ZoneSimulate::hostile_perception_local_gov_mod, -1.5f } } },
        { "a rejection changes nothing", noRisk,
            [](GameDecisions& g, bool outcome) { g.civilProjects().reject_civil_project("build park")(outcome); },
            { "Refuse to build park." }, std::nullopt,
            Expected { "neutral", "Project rejected", "Refused to build park." },
            { { &WorldSimulation::dollar_currency, 0.0f }, { &WorldSimulation::gov_perception_max, 0.0f } }, {} },
    };
    test::RunBuilderCases(cases);
}

struct ProposalCase {
    const char* ident;
    const char* initiative; ///< none for a proposal no initiative gates
    // Must not be empty: the eruption check takes the first entry.
    std::vector<std::string> zones; ///< the fixture zones it may come to
};

// For a gated proposal the refusal is checked first, then the hook is set and the offer must come.
// After that the zones are checked in both directions: the listed ones qualify and the others do
// not.
TEST(GameDecisionsCivilProjectsTest, EachProposalWaitsForItsInitiativeAndComesOnlyToItsKindOfZone)
{
    // Alpha, Delta and Echo are rural, Bravo urban, Charlie and Foxtrot remote; Alpha is grassland and Charlie
    // forest here, Bravo a city.
    const std::vector<ProposalCase> cases = {
        { "build_power_station", "electricity_1", { "Alpha", "Bravo", "Delta", "Echo" } },
        { "build_hospital", "core_health_care", { "Bravo" } },
        { "build_university", "school_regeneration", { "Bravo" } },
        { "build_museum", "development_bank", { "Bravo" } },
        { "build_park", "urban_outreach_1", { "Bravo" } },
        { "build_juice_factory", "crop_development", { "Alpha" } },
        { "build_pistachio_production", "crop_development", { "Charlie" } },
        { "breeding_program", "livestock_development", { "Alpha", "Charlie", "Delta", "Echo", "Foxtrot" } },
        { "fund_a_sport", nullptr, { "Bravo" } },
        { "import_tv", "telecoms_1", { "Bravo" } },
        { "luxury_hotel", nullptr, { "Bravo" } },
    };
    const std::vector<std::string> all = { "Alpha", "Bravo", "Charlie", "Delta", "Echo", "Foxtrot" };
    for (const ProposalCase& c : cases) {
        SCOPED_TRACE(c.ident);
        // A rig of its own for each proposal, since the hook, the tags and the eruption flag are
        // all changed below.
        DecisionsRig rig;
        Prosperous(rig);
        // Wiped first, so only the three zones tagged below carry a tag; breeding_program, which
        // still fits Delta, Echo and Foxtrot, shows that some proposals need none.
        for (ZoneController* zone : rig.World().zones)
            zone->tags.clear();
        rig.Zone("Alpha").tags = { "grassland" };
        rig.Zone("Charlie").tags = { "forest" };
        rig.Zone("Bravo").tags = { "city" };
        if (c.initiative != nullptr) {
            EXPECT_FALSE(test::OfferedWithin(rig, c.ident, 5000)) << "without " << c.initiative;
            const std::string needed = c.initiative;
            // The lambda owns a copy of the name, because the hook outlives this block and the
            // local string with it.
            rig.decisions->initiativeApplied = [needed](std::string_view ident) { return ident == needed; };
        }
        // The bound is four times the one used for the refusal, since here too low a bound would
        // fail a correct proposal.
        EXPECT_TRUE(test::OfferedWithin(rig, c.ident, 20000));
        for (const std::string& zone : all) {
            const bool expected = std::find(c.zones.begin(), c.zones.end(), zone) != c.zones.end();
            EXPECT_EQ(test::ZoneQualifies(rig, c.ident, zone), expected) << zone;
        }
        // A zone about to erupt never gets a proposal.
        rig.Local(c.zones.front()).eruption_zone_picked = true;
        // The zone qualified a moment ago in the loop, so the eruption flag alone explains the
        // change; it comes last because it spoils the zone for other checks.
        EXPECT_FALSE(test::ZoneQualifies(rig, c.ident, c.zones.front())) << "erupting";
    }
    DecisionsRig rig;
    Prosperous(rig);
    // Lowered after Prosperous, which would put it back to 1.0. As 1.0 qualified above and 0.9
    // does not, the limit lies above 0.9.
    rig.Local("Bravo").security_level_perc = 0.9f;
    EXPECT_FALSE(test::ZoneQualifies(rig, "build_hospital", "Bravo")) << "not secure";
    EXPECT_FALSE(test::ZoneQualifies(rig, "import_tv", "Bravo")) << "not secure";
    rig.Zone("Bravo").tags = { "city" };
    EXPECT_TRUE(test::ZoneQualifies(rig, "luxury_hotel", "Bravo")) << "a hotel needs no security";
    // Government control is left on from Prosperous, so the rebel flag alone is enough to rule the
    // zone out.
    rig.Local("Bravo").zone_rebel_control = true;
    EXPECT_FALSE(test::ZoneQualifies(rig, "luxury_hotel", "Bravo")) << "insurgent-held";
}

TEST(GameDecisionsCivilProjectsTest, BuildingsCostTheirDrawsAndPlainApprovalsOfCheapOnesNeverVary)
{
    const korvun::engine::SymbolSet symbols = TestSymbols();
    struct Case {
        const char* ident;
        const char* title;
        // Both ends count. Equal ends mean a fixed price: a museum costs 2 on plain approval,
        // while its oversight is drawn from 4 to 5.
        int32_t approveLeast, approveMost, oversightLeast, oversightMost;
    };
    const Case cases[] = {
        { "build_power_station", "New power station proposed", 9, 11, 15, 19 },
        { "build_hospital", "New hospital proposed", 4, 4, 6, 7 },
        { "build_university", "New university proposed", 3, 4, 6, 7 },
        { "build_museum", "New museum proposed", 2, 2, 4, 5 },
        { "build_park", "New park proposed", 2, 2, 4, 5 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ident);
        DecisionsRig rig;
        Prosperous(rig);
        // A cost is drawn when the card is built, so the card is destroyed at the end of each
        // round and opened anew; twelve rounds sample the range without proving that its ends are
        // reached.
        for (int32_t draw = 0; draw < 12; ++draw) {
            test::ThemeCard& card = test::Open(rig, c.ident, "Bravo");
            EXPECT_EQ(card.title, c.title);
            EXPECT_EQ(card.image, "city");
            EXPECT_EQ(test::OptionTitles(card),
                (std::vector<std::string> { "Approve project", "Approve with oversight", "Reject project" }));
            // An option that shows no cost becomes -1, which the lower bound then rejects.
            const int32_t approve = test::CostShown(test::OptionOf(card, "approve_regional_project")).value_or(-1);
            const int32_t oversight = test::CostShown(test::OptionOf(card, "oversight_regional_project")).value_or(-1);
            EXPECT_GE(approve, c.approveLeast);
            EXPECT_LE(approve, c.approveMost);
            EXPECT_GE(oversight, c.oversightLeast);
            EXPECT_LE(oversight, c.oversightMost);
            rig.decisions->DestroyDecisions(c.ident);
        }
        test::Open(rig, c.ident, "Bravo");
        const float support = rig.Region().gov_perception_max;
        test::ChooseOption(rig, "oversight_regional_project");
        EXPECT_GT(rig.Region().gov_perception_max, support) << "region-wide support";
    }
}

TEST(GameDecisionsCivilProjectsTest, ProductionSitesSportsAndLivestockAreLocalProjects)
{
    const korvun::engine::SymbolSet symbols = TestSymbols();
    struct Case {
        const char* ident;
        const char* zone;
        const char* option;
        const Achievement* achievement;
        std::vector<std::string> titles;
    };
    const std::vector<Case> cases = {
        { "build_juice_factory", "Alpha", "approve_local_project", &Achievement::juice_factory(),
            { "Approve project", "Approve with oversight", "Reject project" } },
        { "build_pistachio_production", "Charlie", "oversight_local_project", &Achievement::pistachio_factory(),
            { "Approve project", "Approve with oversight", "Reject project" } },
        { "breeding_program", "Alpha", "limited", nullptr,
            { "Approve Project", "Approve (limited)", "Reject project" } },
        { "fund_a_sport", "Bravo", "significant", &Achievement::sports_league(),
            { "Significant funding", "Limited funding", "Reject project" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ident);
        DecisionsRig rig;
        Prosperous(rig);
        test::ThemeCard& card = test::Open(rig, c.ident, c.zone);
        EXPECT_EQ(test::OptionTitles(card), c.titles);
        // Compares addresses, so the achievement accessor has to hand out the same object each
        // time; nullptr stands for an option that carries none.
        EXPECT_EQ(test::OptionOf(card, c.option).achievement, c.achievement);
        // Starting values are read once the card is open and before the choice, so that the
        // differences come from the chosen option.
        const float regionSupport = rig.Region().gov_perception_max;
        const float zoneSupport = rig.Local(c.zone).gov_perception_local_mod;
        const int32_t cost = test::CostShown(test::OptionOf(card, c.option)).value_or(-1);
        const float funds = rig.Region().dollar_currency;
        test::ChooseOption(rig, c.option);
        EXPECT_FLOAT_EQ(rig.Region().gov_perception_max, regionSupport) << "the region is untouched";
        EXPECT_GT(rig.Local(c.zone).gov_perception_local_mod, zoneSupport);
        // An upper limit, not an equality: with funds of 100 and a shown cost of 4, any balance of
        // 96 or less is accepted.
        EXPECT_LE(rig.Region().dollar_currency, funds - static_cast<float>(cost)) << "an overrun may add to it";
    }
    // Livestock of a remote zone: goats or poultry, never cattle.
    DecisionsRig rig;
    Prosperous(rig);
    for (int32_t draw = 0; draw < 20; ++draw) {
        const std::string title = test::Open(rig, "breeding_program", "Charlie").title;
        EXPECT_TRUE(title == "New Breeding programme for goats" || title == "New Breeding programme for poultry")
            << title;
        rig.decisions->DestroyDecisions("breeding_program");
    }
}

TEST(GameDecisionsCivilProjectsTest, TaxingTelevisionGainsWithSupportAndPaysTheBillionairesDividend)
{
    const korvun::engine::SymbolSet symbols = TestSymbols();
    struct Case {
        const char* name;
        const Partner* governor;
        float supporters;
        bool investing;
        float funds;
        // Built up from the rows: the base is 1, half support adds 15, the Billionaire adds 1, and
        // investing adds 25 on funds of 100 but 5 on funds of 30.
        float gain; ///< with the dividend
    };
    const Case cases[] = {
        { "half support", nullptr, 0.5f, false, 100.0f, 16.0f },
        { "no support", nullptr, 0.0f, false, 100.0f, 1.0f },
        { "the Billionaire, not investing", &Partner::Billionaire(), 0.0f, false, 100.0f, 2.0f },
        { "the Billionaire investing, rich", &Partner::Billionaire(), 0.0f, true, 100.0f, 27.0f },
        { "the Billionaire investing, poor", &Partner::Billionaire(), 0.0f, true, 30.0f, 7.0f },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DecisionsRig rig;
        Prosperous(rig);
        WorldSimulation& region = rig.Region();
        // Set before the card is opened, because the bonus line on the tax option depends on the
        // governor.
        rig.World().partner = c.governor;
        region.gov_supporter_perc = c.supporters;
        region.billionaire_excess_fund_investment = c.investing;
        region.dollar_currency = c.funds;
        // A known start above 0 makes the governor's share visible: 0.1 becomes 0.114 with the
        // Billionaire and stays 0.1 without.
        region.corruption = 0.1f;
        test::ThemeCard& card = test::Open(rig, "import_tv", "Bravo");
        EXPECT_EQ(card.title, "Demand for TV and media soars");
        EXPECT_EQ(test::OptionIdents(card), (std::vector<std::string> { "subsidise", "tax_tv", "get_involved" }));
        EXPECT_EQ(test::OptionOf(card, "subsidise").title, "Subsidise TV");
        const test::ThemeOption& tax = test::OptionOf(card, "tax_tv");
        EXPECT_EQ(test::ShowsLine(tax, "<i>100% chance:</i> Governor Bonus."), c.governor != nullptr);
        test::ChooseOption(rig, "tax_tv");
        EXPECT_FLOAT_EQ(region.dollar_currency, c.funds + c.gain);
        EXPECT_FLOAT_EQ(region.corruption, 0.1f + (c.governor != nullptr ? 0.014f : 0.0f));
        EXPECT_EQ(test::ResultTitles(rig).back(), "Networks taxed");
    }
}

TEST(GameDecisionsCivilProjectsTest, AHotelWithoutSecurityTellsTheAttackStoryAndSecurityNeedsAnInitiative)
{
    const korvun::engine::SymbolSet symbols = TestSymbols();
    // Pairs a story event with the one it waits for: the attack follows a hotel without funded
    // security, the tourism follows a hotel that was built. Plain approval therefore tells both,
    // approval with security only the tourism, and refusal neither.
    const StoryEvents::Waits hotelStories
        = { { "hotel_attack", "hotel_security_not_funded" }, { "hotel_tourism", "hotel_built" } };
    struct Case {
        const char* option;
        const char* result;
        // Refusing is not neutral: it takes 4.5 from the zone's support, while both approvals add
        // the same 2.5.
        float zoneSupport;
        bool attackTold;
        bool tourismTold;
    };
    const Case cases[] = {
        { "approve_hotel", "Approved project", 2.5f, true, true },
        { "approve_plus_security", "Approved project plus security", 2.5f, false, true },
        { "refuse_to_fund_project", "Reject project", -4.5f, false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        DecisionsRig rig;
        StoryEvents& events = StoryEvents::Join(rig.World(), hotelStories);
        Prosperous(rig);
        // Needed for the second row, whose option is locked without a security initiative; it is
        // applied to the others as well.
        rig.decisions->initiativeApplied = [](std::string_view ident) { return ident == "local_militia"; };
        const float support = rig.Local("Bravo").gov_perception_local_mod;
        const float funds = rig.Region().dollar_currency;
        test::ThemeCard& card = test::Open(rig, "luxury_hotel", "Bravo");
        EXPECT_EQ(card.title, "Luxury hotel proposed in " + rig.Local("Bravo").real_zone_name);
        // An option that shows no cost counts as 0, so the funds check then expects an unchanged
        // balance.
        const int32_t cost = test::CostShown(test::OptionOf(card, c.option)).value_or(0);
        EXPECT_EQ(test::ChooseOption(rig, c.option), c.result);
        EXPECT_FLOAT_EQ(rig.Local("Bravo").gov_perception_local_mod, support + c.zoneSupport);
        EXPECT_FLOAT_EQ(rig.Region().dollar_currency, funds - static_cast<float>(cost));
        events.Pass();
        EXPECT_EQ(events.EventFired("hotel_attack"), c.attackTold);
        EXPECT_EQ(events.EventFired("hotel_tourism"), c.tourismTold);
    }
    // One initiative at a time is reported as applied, so the named ones are each shown to be
    // enough alone, as local_militia was above.
    for (const char* initiative : { "", "local_police_recruitment", "e306b03b-fa49-41f6-a296-03840537efad",
             "eab2e6db-0e23-42bd-896c-fde509b80010" }) {
        SCOPED_TRACE(initiative);
        DecisionsRig rig;
        Prosperous(rig);
        const std::string applied = initiative;
        rig.decisions->initiativeApplied = [applied](std::string_view ident) { return ident == applied; };
        const test::ThemeOption& guarded
            = test::OptionOf(test::Open(rig, "luxury_hotel", "Bravo"), "approve_plus_security");
        EXPECT_EQ(guarded.isLocked(), applied.empty());
        if (applied.empty()) {
            EXPECT_EQ(guarded.lockedTitle, "Security Initiatives required");
        }
    }
}

} // namespace
} // namespace korvun::game
