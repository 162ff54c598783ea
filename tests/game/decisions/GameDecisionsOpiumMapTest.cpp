/*
 * Checks the eleven opium decisions against a region with one poppy field: their registration, the
 * region and zone states that let them through, and the cards they raise. The fixture spawns the
 * field and lets it start before it overwrites the region's figures, and it offers helpers that
 * look up results by title. The card tests force a decision, read the options, choose one and
 * compare the region's money, support, reputation or production with values saved beforehand.
 * Governors and other inputs to the card's text go in before Force, or are followed by
 * ProcessEngaged, which refreshes an open card. Several tests carry on with the same game, so the
 * order of their steps matters.
 */
#include "game/decisions/GameDecisions.h"

#include "game/tokens/OpiumField.h"

#include "game/app/tables/Launcher.h"
#include "game/app/tables/Partner.h"

#include "tests/game/decisions/BuilderCases.h"
#include "tests/game/decisions/MapDecisionsRig.h"

#include "foundation/core/Rand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace korvun::game {
namespace {

using test::MapDecisionsRig;
using test::TestSymbols;

// Walked by the checks on other maps and with the opium economy switched off. It is separate from
// the limits table, so a new opium decision has to be entered in both.
const char* const kOpiumDecisions[] = { "opium_demand_compensation", "opium_farmers_under_threat", "opium_warlord_1",
    "opium_warlord_2", "opium_normal_farmers_struggling", "opium_international_pressure", "opium_smugglers",
    "opium_kingpin", "opium_addiction_rising", "opium_soldier_using_opium", "opium_bank_facilitating_trade" };

/// The opium map at turn 400 with its opium economy running: a found poppy field in Bravo, the region half
/// stable and producing, money to spare, every zone known and quiet.
class OpiumMapRig : public MapDecisionsRig {
public:
    // The order counts: the field is spawned and stepped first and the region's figures are
    // assigned last, so whatever those steps write to the same figures is replaced by known
    // values.
    OpiumMapRig()
        : MapDecisionsRig(Launcher::OpiumTrail())
    {
        field = &tokens.SpawnAs<OpiumField>("Bravo", OpiumField::kTemplatePath);
        tokens.fixture.harness.Step(2); // the field starts: the zone grows opium and the region counts it
        // Paused after the two steps and not before them, since the field needs them to start.
        tokens.fixture.Clock().Pause();
        // The warlord's first offer is refused for a field that has not been found.
        field->SetDiscovered(true);
        Simulator::SetGameturn(400);
        WorldSimulation& region = Region();
        region.opium_enabled = true;
        region.stability_perc = 0.5f;
        // Enough for most of the cards, but not for the international report, which is still
        // refused at 1.8; its rows raise the figure themselves.
        region.opium_total_production = 1.0f;
        // The smallest count that the gating table accepts for the compensation card; three is
        // refused.
        region.opium_fields_destroyed = 4;
        region.dollar_currency = 100.0f;
        region.corruption_max = 0.2f;
        region.total_nat_soldiers = 2;
        for (ZoneController* z : World().zones) {
            ZoneSimulate& s = z->local();
            s.full_intel = true;
            s.rebel_rebel = 0;
            s.zone_rebel_control = false;
            // Held by neither side, unlike on the oil map, because the smugglers' card turns down
            // a zone under government control.
            s.zone_gov_control = false;
            // Low enough for both cards that look for unstable zones: the warlord is refused at
            // 0.4 and the threatened farmers at 0.5.
            s.stability = 0.3f;
        }
    }

    /// The region's draws tried often enough for the rarest of these cards.
    bool RegionOften(const std::string& ident) { return RegionEverAllows(ident, 20000); }
    // Compares whole titles, and is false when the card has no results yet.
    bool HasResult(const std::string& title) const
    {
        return std::any_of(card->results.begin(), card->results.end(),
            [&title](const BaseGameDecisions::DecisionResult& r) { return r.title == title; });
    }
    // Returns the first result with this title by reference into the card, so it should be used
    // before the results change. A missing title throws, which GoogleTest reports as a failure of
    // the running test instead of letting it read past the end.
    const BaseGameDecisions::DecisionResult& Result(const std::string& title) const
    {
        const auto found = std::find_if(card->results.begin(), card->results.end(),
            [&title](const BaseGameDecisions::DecisionResult& r) { return r.title == title; });
        if (found == card->results.end()) throw std::runtime_error("no result " + title);
        return *found;
    }
    // Copies the titles in the order of the results, for tests that care which came first.
    std::vector<std::string> ResultTitles() const
    {
        std::vector<std::string> titles;
        for (const auto& r : card->results)
            titles.push_back(r.title);
        return titles;
    }

    // Points at the token spawned in the constructor, so that tests can hide or reveal the field;
    // the rig does not delete it through this pointer.
    OpiumField* field = nullptr;
};

// Compares each registered decision with its row; attributes common to all are written into the
// loop. Two other maps, one of them the oil map, must not know any of the idents.
TEST(GameDecisionsOpiumMapTest, TheOpiumDecisionsRegisterOnlyOnTheOpiumMapWithTheirLimits)
{
    struct Row {
        const char* ident;
        int32_t maxfire;
        int32_t deadline;
        const char* mutex;
        float speed;
        bool hasLocal;
    };
    // In every row the shared mutex named opium goes with a speed of 5, and the two cards with a
    // mutex of their own have a speed of 1. The smugglers may come three times, which the
    // trafficking test needs for its three stages. Four cards check a zone as well as the region.
    const Row rows[] = {
        { "opium_demand_compensation", 1, 20, "opium", 5.0f, false },
        { "opium_farmers_under_threat", 1, 32, "opium", 5.0f, true },
        { "opium_warlord_1", 1, 20, "opium", 5.0f, true },
        { "opium_warlord_2", 1, 20, "opium_warlord_end_opium", 1.0f, true },
        { "opium_normal_farmers_struggling", 1, 20, "opium", 5.0f, false },
        { "opium_international_pressure", 1, 20, "opium", 5.0f, false },
        { "opium_smugglers", 3, 20, "opium_smuggler", 1.0f, true },
        { "opium_kingpin", 1, 20, "opium", 5.0f, false },
        { "opium_addiction_rising", 1, 20, "opium", 5.0f, false },
        { "opium_soldier_using_opium", 1, 20, "opium", 5.0f, false },
        { "opium_bank_facilitating_trade", 1, 20, "opium", 5.0f, false },
    };
    OpiumMapRig rig;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.ident);
        const BaseGameDecisions::Decision* decision = rig.decisions->Find(row.ident);
        // Ends the test on a missing decision, because the lookup result is dereferenced next.
        ASSERT_NE(decision, nullptr);
        const VeskoDecisionAttribute& meta = *decision->meta;
        EXPECT_EQ(meta.maxfire, row.maxfire);
        EXPECT_EQ(meta.recent_event_and_dec_counter, 6);
        EXPECT_TRUE(meta.reset_event_counter);
        EXPECT_EQ(meta.repeat_interval, 0);
        EXPECT_EQ(meta.deadline, row.deadline);
        EXPECT_FALSE(meta.do_not_serialize);
        EXPECT_FALSE(meta.trigger.has_value());
        EXPECT_EQ(meta.token, "default");
        EXPECT_TRUE(meta.kibana);
        // Compared as an optional, so a decision without a mutex fails the check instead of being
        // dereferenced.
        EXPECT_EQ(meta.mutex, std::optional<std::string>(row.mutex));
        EXPECT_FLOAT_EQ(meta.mutex_speed_mod, row.speed);
        EXPECT_TRUE(decision->hasGlobal);
        EXPECT_EQ(decision->hasLocal, row.hasLocal);
    }
    for (const Launcher* map : { &Launcher::FloodPlains(), &Launcher::BlackGold() }) {
        MapDecisionsRig elsewhere(*map);
        for (const char* ident : kOpiumDecisions)
            EXPECT_EQ(elsewhere.decisions->Find(ident), nullptr) << ident;
    }
}

// Applies one change to a fresh rig for each row and asks whether the region ever lets the card
// through. Many rows come in pairs on either side of a limit, so a limit moved by one turn shows
// up.
TEST(GameDecisionsOpiumMapTest, TheOpiumCardsWaitForTheOpiumEconomyTheirTurnAndTheRegionsState)
{
    struct Case {
        const char* ident;
        const char* name;
        std::function<void(OpiumMapRig&)> change;
        bool engages;
    };
    // Builds a change for the table. The inner lambda takes the number by value, as it runs long
    // after the outer call and its parameter are gone.
    const auto turn = [](int32_t t) { return [t](OpiumMapRig&) { Simulator::SetGameturn(t); }; };
    // Sets the region's total production, again captured by value for use after this call has
    // returned.
    const auto production = [](float p) { return [p](OpiumMapRig& rig) { rig.Region().opium_total_production = p; }; };
    const auto stability = [](float p) { return [p](OpiumMapRig& rig) { rig.Region().stability_perc = p; }; };
    // The turn limits are strict: 120 refuses the threatened farmers and 121 accepts them, and the
    // same holds for 220 and 221, 100 and 101, 300 and 301, 140 and 141. Rows with an empty change
    // show that the default state is enough on its own, or, for the second warlord card, that it
    // is not.
    const Case cases[] = {
        { "opium_demand_compensation", "four fields destroyed", [](OpiumMapRig&) {}, true },
        { "opium_demand_compensation", "three destroyed", [](OpiumMapRig& r) { r.Region().opium_fields_destroyed = 3; },
            false },
        { "opium_demand_compensation", "farmers already compensated",
            [](OpiumMapRig& r) { r.Region().opium_compensation = true; }, false },
        { "opium_demand_compensation", "turn 200", turn(200), false },
        { "opium_demand_compensation", "stable region", stability(0.7f), false },
        { "opium_farmers_under_threat", "turn 121", turn(121), true },
        { "opium_farmers_under_threat", "turn 120", turn(120), false },
        { "opium_farmers_under_threat", "little production", production(0.5f), false },
        { "opium_warlord_1", "turn 221", turn(221), true },
        { "opium_warlord_1", "turn 220", turn(220), false },
        { "opium_warlord_1", "stable region", stability(0.75f), false },
        { "opium_warlord_2", "no deal made", [](OpiumMapRig&) {}, false },
        { "opium_normal_farmers_struggling", "turn 101", turn(101), true },
        { "opium_normal_farmers_struggling", "production 0.9", production(0.9f), false },
        { "opium_normal_farmers_struggling", "turn 100", turn(100), false },
        { "opium_international_pressure", "turn 301, big trade",
            [](OpiumMapRig& r) {
                // Two changes together, because the default production of 1 would refuse the card
                // at any turn.
                Simulator::SetGameturn(301);
                r.Region().opium_total_production = 1.9f;
            },
            true },
        { "opium_international_pressure", "production 1.8", production(1.8f), false },
        { "opium_international_pressure", "turn 300",
            [](OpiumMapRig& r) {
                // Production is raised here too, which leaves the turn as the reason for the
                // refusal.
                Simulator::SetGameturn(300);
                r.Region().opium_total_production = 1.9f;
            },
            false },
        { "opium_smugglers", "turn 141", turn(141), true },
        { "opium_smugglers", "turn 140", turn(140), false },
        { "opium_smugglers", "production 0.2", production(0.2f), false },
        { "opium_kingpin", "two fields", [](OpiumMapRig& r) { r.Region().opium_num_fields = 2; }, true },
        { "opium_kingpin", "one field", [](OpiumMapRig& r) { r.Region().opium_num_fields = 1; }, false },
        { "opium_kingpin", "stable region",
            [](OpiumMapRig& r) {
                // The second field is set so that the refusal comes from the stability of 0.65 and
                // not from the number of fields, one being refused in the row above.
                r.Region().opium_num_fields = 2;
                r.Region().stability_perc = 0.65f;
            },
            false },
        { "opium_addiction_rising", "producing", [](OpiumMapRig&) {}, true },
        { "opium_addiction_rising", "no production", production(0.0f), false },
        { "opium_soldier_using_opium", "national soldiers", [](OpiumMapRig&) {}, true },
        { "opium_soldier_using_opium", "no national soldiers",
            [](OpiumMapRig& r) { r.Region().total_nat_soldiers = 0; }, false },
        { "opium_bank_facilitating_trade", "counter narcotics under way",
            [](OpiumMapRig& r) { r.Region().opium_start = true; }, true },
        { "opium_bank_facilitating_trade", "without counter narcotics", [](OpiumMapRig&) {}, false },
        { "opium_bank_facilitating_trade", "turn 200",
            [](OpiumMapRig& r) {
                // Counter narcotics are switched on as in the accepted row, so turn 200 is what
                // stops the card.
                r.Region().opium_start = true;
                Simulator::SetGameturn(200);
            },
            false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ident << ": " << c.name);
        OpiumMapRig rig;
        c.change(rig);
        // Uses the helper with 20000 tries. A rare card could miss a shorter run and make an
        // accepted row fail by chance.
        EXPECT_EQ(rig.RegionOften(c.ident), c.engages);
    }
    // Registered but idle where the map's opium economy is switched off.
    OpiumMapRig off;
    // The flags after this one give the bank and the kingpin the extra conditions they need in the
    // table above, so their refusal comes from the switch and not from a missing field or
    // initiative.
    off.Region().opium_enabled = false;
    off.Region().opium_start = true;
    off.Region().opium_num_fields = 2;
    for (const char* ident : kOpiumDecisions)
        EXPECT_FALSE(off.RegionEverAllows(ident, 3000)) << ident;
}

// Asks the zone checks directly, with no draws repeated. For each card it starts from an accepted
// zone and breaks one condition at a time, putting it right before the next.
TEST(GameDecisionsOpiumMapTest, TheZoneCardsPickTheirZones)
{
    OpiumMapRig rig;
    ZoneController& charlie = rig.Zone("Charlie");
    // A reference to the live zone, so the assignments below are seen by the next check.
    ZoneSimulate& c = charlie.local();
    charlie.core_zone_type = CoreZoneType::Rural;
    // The rig sets no such neighbours itself, and without them the card is refused, as one of the
    // steps below shows.
    c.neighbour_rebels_territory_count = 1.0f;
    EXPECT_TRUE(rig.ZoneAllows("opium_farmers_under_threat", "Charlie"));
    // Each entry spoils one condition and the rest stay good. The lambdas capture by reference and
    // act on the zone of this test, not on a copy.
    for (const auto& [name, change] :
        std::vector<std::pair<const char*, std::function<void()>>> { { "unknown", [&] { c.full_intel = false; } },
            { "urban", [&] { charlie.core_zone_type = CoreZoneType::Urban; } },
            { "stable", [&] { c.stability = 0.5f; } },
            { "no insurgent neighbours", [&] { c.neighbour_rebels_territory_count = 0.0f; } },
            { "a field of its own", [&] { c.has_opium = true; } } }) {
        SCOPED_TRACE(name);
        change();
        EXPECT_FALSE(rig.ZoneAllows("opium_farmers_under_threat", "Charlie"));
        // All five conditions are restored whichever was broken. A new entry in the list needs its
        // counterpart here, or the steps after it would be refused for the wrong reason.
        c.full_intel = true;
        charlie.core_zone_type = CoreZoneType::Rural;
        c.stability = 0.3f;
        c.neighbour_rebels_territory_count = 1.0f;
        c.has_opium = false;
    }

    // The warlord comes only where a found field stands in an unstable zone.
    EXPECT_TRUE(rig.ZoneAllows("opium_warlord_1", "Bravo"));
    EXPECT_FALSE(rig.ZoneAllows("opium_warlord_1", "Charlie")) << "no field";
    // The field still stands in Bravo; hiding it is enough to keep the warlord away.
    rig.field->SetDiscovered(false);
    EXPECT_FALSE(rig.ZoneAllows("opium_warlord_1", "Bravo")) << "a field not yet found";
    rig.field->SetDiscovered(true);
    // Compared with the rig's 0.3, which was accepted just above, so the limit lies between the
    // two. Bravo keeps this value for the rest of the test, which goes on in Delta.
    rig.Local("Bravo").stability = 0.4f;
    EXPECT_FALSE(rig.ZoneAllows("opium_warlord_1", "Bravo"));

    // Traffickers leave by a road at the map's edge, through a zone neither side holds.
    ZoneController& delta = rig.Zone("Delta");
    delta.is_on_edge_of_map = true;
    // Either a tarmac or a road tag will do, and further tags do no harm; a zone with neither is
    // refused.
    delta.tags = { "tarmac" };
    EXPECT_TRUE(rig.ZoneAllows("opium_smugglers", "Delta"));
    delta.tags = { "road", "urban" };
    EXPECT_TRUE(rig.ZoneAllows("opium_smugglers", "Delta"));
    delta.tags = { "urban" };
    EXPECT_FALSE(rig.ZoneAllows("opium_smugglers", "Delta")) << "no road";
    // The road is given back before the control, insurgent and edge checks, so that none of them
    // is refused for lack of a road.
    delta.tags = { "road" };
    delta.local().zone_gov_control = true;
    EXPECT_FALSE(rig.ZoneAllows("opium_smugglers", "Delta")) << "held by the government";
    delta.local().zone_gov_control = false;
    delta.local().rebel_rebel = 1;
    EXPECT_FALSE(rig.ZoneAllows("opium_smugglers", "Delta")) << "insurgents there";
    delta.local().rebel_rebel = 0;
    delta.is_on_edge_of_map = false;
    EXPECT_FALSE(rig.ZoneAllows("opium_smugglers", "Delta")) << "inland";
}

// Raises the card while the assistance programme is missing, unlocks that option on the open card,
// then pays. A second game covers doing nothing, as the first card has been decided by then.
TEST(GameDecisionsOpiumMapTest, TheProtestingFarmersAreCompensatedOfferedTheProgrammeOrIgnored)
{
    const korvun::engine::SymbolSet symbols = TestSymbols();
    OpiumMapRig rig;
    ASSERT_TRUE(rig.Force("opium_demand_compensation"));
    EXPECT_EQ(rig.card->title, "Mass protests after repeated Poppy Field destruction");
    EXPECT_EQ(rig.card->image, "opiumfielddestroyed");
    EXPECT_EQ(rig.Idents(), (std::vector<std::string> { "compensation", "expand_support", "do_nothing" }));
    EXPECT_EQ(rig.Titles(), (std::vector<std::string> { "Pay Compensation", "Announce Assistance", "Ignore" }));
    // Used only until the card is refreshed. After that the option is looked up again, so the test
    // does not depend on the block staying in the same place.
    BaseGameDecisions::OptionBlock& programme = rig.OptionOf("expand_support");
    ASSERT_TRUE(programme.isLocked());
    EXPECT_EQ(programme.lockedTitle, "Employment Support Programme needed");
    EXPECT_EQ(programme.lockedMessage,
        "The Mission needs the Employment Support Programme initiative to choose this option.");
    rig.Region().opium_compensation = true; // the programme applied while the card waits
    // Setting the flag alone is not what the test relies on: the lock is read again after this
    // pass over the card.
    rig.decisions->ProcessEngaged(*rig.card); // the next refresh of the open card
    EXPECT_FALSE(rig.OptionOf("expand_support").isLocked());

    // Copied before the choice. The price is drawn, so the exact amount is read from the card and
    // then expected to leave the region's money.
    const std::string costLine = rig.OptionOf("compensation").flavours[1];
    const int32_t cost = std::stoi(costLine.substr(costLine.find('$') + 1));
    EXPECT_TRUE(cost == 7 || cost == 8) << costLine;
    const float money = rig.Region().dollar_currency;
    // Saved because the choice adds to this counter, and the starting value is not fixed by the
    // rig.
    const int32_t wait = rig.Region().opium_turns_since_field;
    rig.Choose("compensation");
    EXPECT_TRUE(rig.HasResult("Farmers Compensated"));
    EXPECT_TRUE(rig.HasResult("Poppy growing frenzy"));
    EXPECT_FLOAT_EQ(rig.Region().dollar_currency, money - static_cast<float>(cost));
    // Checked as a difference of 100 turns, while the spawn delay factor below is checked as a
    // plain value.
    EXPECT_EQ(rig.Region().opium_turns_since_field, wait + 100);
    EXPECT_FLOAT_EQ(rig.Region().opium_field_spawn_delay_mod, 0.7f);

    OpiumMapRig ignored;
    ASSERT_TRUE(ignored.Force("opium_demand_compensation"));
    // Copied so that the lines can be read without regard to what the choice does to the card.
    const std::vector<std::string> lines = ignored.OptionOf("do_nothing").flavours;
    EXPECT_EQ(lines[1], "Decrease Support Level.");
    ignored.Choose("do_nothing");
    EXPECT_EQ(ignored.Result("Ignored").body, "No action taken.");
}

// Looks at the locked protection with a governor in one game, then pays the debt in another
// without him, so his bonus cannot blur the counted turns.
TEST(GameDecisionsOpiumMapTest, IndebtedFarmersAreProtectedBailedOutOrLeftToTheInsurgents)
{
    const korvun::engine::SymbolSet symbols = TestSymbols();
    {
        OpiumMapRig rig;
        // Set before the card is forced, because his line is part of the option's text.
        rig.World().partner = &Partner::General();
        ASSERT_TRUE(rig.Force("opium_farmers_under_threat", "Charlie"));
        EXPECT_EQ(rig.card->title, "Indebted poppy farmers threatened by Insurgents");
        EXPECT_EQ(rig.card->image, "opiumfield");
        EXPECT_EQ(rig.Titles(), (std::vector<std::string> { "Protect", "Pay Debt", "Do nothing" }));
        const BaseGameDecisions::OptionBlock& protect = rig.OptionOf("protect");
        EXPECT_TRUE(protect.isLocked()) << "no soldiers in Charlie";
        EXPECT_EQ(protect.lockedTitle, "Soldiers required");
        // The real name of the zone is taken from the game and not written out, since it need not
        // match the ident Charlie.
        EXPECT_EQ(protect.flavours.front(),
            "Soldiers in " + rig.Local("Charlie").real_zone_name + " will defend the farmers from the Insurgents.");
        EXPECT_EQ(protect.flavours.back(), "<i>100% chance:</i> Governor Bonus.")
            << "the governor's lines close the flavour even while locked";
    }
    OpiumMapRig rig;
    ASSERT_TRUE(rig.Force("opium_farmers_under_threat", "Charlie"));
    const int32_t wait = rig.Region().opium_turns_since_field;
    rig.Choose("pay_debt");
    // The titles are copied into one vector so that both searches return iterators into the same
    // sequence, which the comparison of their positions needs.
    const std::vector<std::string> titles = rig.ResultTitles();
    const auto appeal = std::find(titles.begin(), titles.end(), "Opium Production increased");
    const auto paid = std::find(titles.begin(), titles.end(), "Pay Debt");
    // Both titles must be there before their order says anything: a missing one would give the end
    // of the list and could pass the comparison.
    ASSERT_NE(appeal, titles.end());
    ASSERT_NE(paid, titles.end());
    // The result about production has to stand before the one about the payment.
    EXPECT_LT(appeal, paid);
    const int32_t sooner = rig.Region().opium_turns_since_field - wait;
    // The smallest sum is 12 + 12 = 24 and the largest 15 + 15 = 30, so one draw alone could not
    // reach the lower bound.
    EXPECT_GE(sooner, 24) << "two draws of 12 to 15";
    EXPECT_LE(sooner, 30);
}

// One game carried through the first deal, the wait, a second payment and a refusal. Each stage
// builds on the state left by the one before, so the stages cannot be reordered.
TEST(GameDecisionsOpiumMapTest, TheWarlordsDealRemovesTheFieldAndTheSecondDemandFollowsAfter72Turns)
{
    const korvun::engine::SymbolSet symbols = TestSymbols();
    OpiumMapRig rig;
    // Fixes the turn of the deal, from which the wait for the second demand is counted.
    Simulator::SetGameturn(300);
    ASSERT_TRUE(rig.Force("opium_warlord_1", "Bravo"));
    // A copy of the zone's display name, used in the expected texts down to the end of the test.
    const std::string bravo = rig.Local("Bravo").real_zone_name;
    EXPECT_EQ(rig.card->title, "Warlord offers end to opium in " + bravo);
    EXPECT_EQ(rig.card->image, "opiumfieldbusy");
    EXPECT_EQ(rig.Titles(), (std::vector<std::string> { "Make a Deal", "Arrest Them", "Ignore Them" }));
    // Saved before the deal, since it moves both counts.
    const int32_t destroyed = rig.Region().opium_fields_destroyed;
    const int32_t fields = rig.Region().opium_num_fields;
    rig.Choose("pay");
    EXPECT_FALSE(rig.Local("Bravo").has_opium);
    EXPECT_TRUE(rig.Local("Bravo").opium_warlord_shutdown);
    // The deal counts as a destroyed field: the rig's four become five, and the region has one
    // field fewer.
    EXPECT_EQ(rig.Region().opium_fields_destroyed, destroyed + 1);
    EXPECT_EQ(rig.Region().opium_num_fields, fields - 1);
    EXPECT_EQ(rig.Result("Make a Deal").body, "The warlord will prevent Opium Production in " + bravo + ".");

    Simulator::SetGameturn(372);
    // Turn 372 is exactly 72 turns after the deal and is still too early; 373 is the first that
    // passes.
    EXPECT_FALSE(rig.RegionAllows("opium_warlord_2"));
    Simulator::SetGameturn(373);
    EXPECT_TRUE(rig.RegionAllows("opium_warlord_2")) << "no chance drawn";
    EXPECT_TRUE(rig.ZoneAllows("opium_warlord_2", "Bravo"));
    EXPECT_FALSE(rig.ZoneAllows("opium_warlord_2", "Charlie")) << "no deal there";

    // Paying again finds no field (the deal kept them out): the rest still applies.
    ASSERT_TRUE(rig.Force("opium_warlord_2", "Bravo"));
    EXPECT_EQ(rig.card->title, "Warlord demands another payment for opium policing");
    EXPECT_EQ(rig.Titles(), (std::vector<std::string> { "Send Payment", "Arrest Them", "Ignore Them" }));
    rig.Choose("pay");
    EXPECT_TRUE(rig.Local("Bravo").opium_warlord_shutdown);
    // Still one more than at the start and not two, because the first deal has already removed the
    // field.
    EXPECT_EQ(rig.Region().opium_fields_destroyed, destroyed + 1);
    EXPECT_TRUE(rig.HasResult("Make a Deal"));

    ASSERT_TRUE(rig.Force("opium_warlord_2", "Bravo"));
    // Refusing clears the shutdown flag that both payments left set.
    rig.Choose("reject");
    EXPECT_FALSE(rig.Local("Bravo").opium_warlord_shutdown) << "fields may come back";
    EXPECT_EQ(rig.Result("Warlord ends protection").body,
        "The warlord rescinds his opium prevention efforts in " + bravo + ".");
}

// Plays the arrest with 20 seeds and sorts the games by outcome. An escape must be the sole
// result; an arrest must change corruption and reputation by fixed amounts.
TEST(GameDecisionsOpiumMapTest, AnArrestedWarlordLowersCorruptionAndGivesReputationUnlessHeEscapes)
{
    const korvun::engine::SymbolSet symbols = TestSymbols();
    int32_t arrested = 0;
    for (int32_t seed = 0; seed < 20; ++seed) {
        OpiumMapRig rig;
        // A different seed for each game, set before the card is forced, so that the card and the
        // choice draw from a known sequence.
        korvun::engine::Rand::Default().Seed(seed);
        rig.Local("Bravo").num_int_soldiers = 1; // soldiers at hand make an escape rare
        ASSERT_TRUE(rig.Force("opium_warlord_1", "Bravo"));
        const float corruption = rig.Region().corruption_max;
        const float reputation = rig.Region().auth_change_other;
        rig.Choose("arrest");
        if (rig.HasResult("Warlord escapes arrest")) {
            EXPECT_EQ(rig.card->results.size(), 1u);
            // An escape has nothing more to check and does not count towards the arrests.
            continue;
        }
        ++arrested;
        EXPECT_EQ(rig.Result("Warlord arrested").body,
            "The warlord is charged with corruption offences and successfully arrested.\nDecrease Corruption.\nGain "
            "3 Reputation.");
        // Corruption falls by a tenth of its value, here from 0.2 to 0.18, while reputation rises
        // by a flat 3.
        EXPECT_FLOAT_EQ(rig.Region().corruption_max, corruption * 0.9f);
        EXPECT_FLOAT_EQ(rig.Region().auth_change_other, reputation + 3.0f);
    }
    // Ensures that the checks on an arrest have really run, in more than half of the 20 games.
    EXPECT_GT(arrested, 10);
}

// Uses a game of its own for each answer, because all three change figures that the next would
// start from. The Economist is present in the first alone.
TEST(GameDecisionsOpiumMapTest, CollapsingCropPricesAreSubsidisedMetByDevaluationOrLeftToOpium)
{
    const korvun::engine::SymbolSet symbols = TestSymbols();
    OpiumMapRig rig;
    rig.World().partner = &Partner::Economist();
    ASSERT_TRUE(rig.Force("opium_normal_farmers_struggling"));
    EXPECT_EQ(rig.card->title, "Devastating collapse in crop export value");
    EXPECT_EQ(rig.card->image, "rural");
    EXPECT_EQ(rig.Titles(), (std::vector<std::string> { "Subsidise Farming", "Market Manipulation", "Do nothing" }));
    EXPECT_EQ(rig.OptionOf("devalue").flavours.front(),
        "Devalue local currency against the dollar, boosting exports.\nPermanently increase inflation.");
    const float money = rig.Region().dollar_currency;
    const float support = rig.Region().gov_perception_max;
    const std::string costLine = rig.OptionOf("subsidise").flavours[1];
    // Read from the card because the price is drawn: $6 or $7.
    const int32_t cost = std::stoi(costLine.substr(costLine.find('$') + 1));
    EXPECT_TRUE(cost == 6 || cost == 7);
    rig.Choose("subsidise");
    EXPECT_TRUE(rig.HasResult("Farmers Subsided"));
    // The governor's $3 comes on top of the price: with a cost of 7 the region ends at 100 - 7 + 3
    // = 96, with a cost of 6 at 97.
    EXPECT_FLOAT_EQ(rig.Region().dollar_currency, money - static_cast<float>(cost) + 3.0f) << "the economist's $3";
    EXPECT_FLOAT_EQ(rig.Region().gov_perception_max, support + 3.0f + 1.0f);

    OpiumMapRig devalued;
    ASSERT_TRUE(devalued.Force("opium_normal_farmers_struggling"));
    const float inflation = devalued.Region().inflation_multiplier;
    devalued.Choose("devalue");
    // Inflation is multiplied, so the expected value is built from the one saved before the
    // choice.
    EXPECT_FLOAT_EQ(devalued.Region().inflation_multiplier, inflation * 1.1f);

    OpiumMapRig collapsed;
    // Chosen to show both sides of the cap. Each zone gains 0.2: Bravo goes from 0.5 to 0.7, while
    // Charlie's 0.9 would reach 1.1 and stops at 1.
    collapsed.Local("Bravo").opium_production = 0.5f;
    collapsed.Local("Charlie").opium_production = 0.9f;
    ASSERT_TRUE(collapsed.Force("opium_normal_farmers_struggling"));
    const int32_t wait = collapsed.Region().opium_turns_since_field;
    collapsed.Choose("do_nothing");
    EXPECT_TRUE(collapsed.HasResult("Farms Collapse"));
    // A far longer jump than the 100 turns that follow from paying compensation.
    EXPECT_EQ(collapsed.Region().opium_turns_since_field, wait + 1000);
    EXPECT_FLOAT_EQ(collapsed.Local("Bravo").opium_production, 0.7f);
    EXPECT_FLOAT_EQ(collapsed.Local("Charlie").opium_production, 1.0f) << "held at 1";
}

// The table covers the public statement at several levels of production, and a last game covers
// spraying the fields. Lobbying appears as a title but is not chosen.
TEST(GameDecisionsOpiumMapTest, TheDrugReportIsLobbiedAnsweredOrMetBySprayingEveryField)
{
    const korvun::engine::SymbolSet symbols = TestSymbols();
    struct Case {
        const char* name;
        float production;
        // Both settings are tried because the rig does not set this flag; each row states its own.
        bool diplomacy;
        const Partner* governor;
        std::string backfireLine; ///< none for the civil servant
        int32_t loss;
    };
    // The first three rows sit where the statement is sure to backfire, so the loss can be checked
    // exactly: 11 at a production of 5, 12 at 5.5. The last has a still higher production, yet the
    // governor turns it into a success.
    const Case cases[] = {
        { "production 5 with diplomats", 5.0f, true, nullptr, "<i>100% chance:</i> Statement backfires.", 11 },
        { "production 10/3 without", 10.0f / 3.0f, false, nullptr, "<i>100% chance:</i> Statement backfires.", 7 },
        { "production 5.5", 5.5f, true, nullptr, "<i>100% chance:</i> Statement backfires.", 12 },
        { "the civil servant always convinces", 6.0f, false, &Partner::CivilServant(), "", 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpiumMapRig rig;
        rig.World().partner = c.governor;
        // Written before the card is forced, as the chance is already printed on the option.
        rig.Region().opium_total_production = c.production;
        rig.Region().diplomacy_team = c.diplomacy;
        ASSERT_TRUE(rig.Force("opium_international_pressure"));
        EXPECT_EQ(rig.card->title, "Damning report on drug trade");
        EXPECT_EQ(
            rig.Titles(), (std::vector<std::string> { "Hire Lobbyists", "Public Statement", "Take Direct Action" }));
        // Copied before the choice so that the printed chance can be compared afterwards.
        const std::vector<std::string> lines = rig.OptionOf("defend").flavours;
        const float reputation = rig.Region().auth_change_other;
        rig.Choose("defend");
        if (c.governor == nullptr) {
            // Guards the index below. The governor's row has no such check, since its backfire
            // line is left empty in the table.
            ASSERT_EQ(lines.size(), 2u);
            EXPECT_EQ(lines[1], c.backfireLine);
            EXPECT_EQ(rig.Result("Public Statement backfires").body,
                "The Mission's public response has angered it's partners in the coalition.\nLose "
                    + std::to_string(c.loss) + " Reputation.");
            EXPECT_FLOAT_EQ(rig.Region().auth_change_other, reputation - static_cast<float>(c.loss));
        } else {
            EXPECT_TRUE(rig.HasResult("Public Statement successful"));
            // Success gains 2 reputation, where the other rows lose between 7 and 12.
            EXPECT_FLOAT_EQ(rig.Region().auth_change_other, reputation + 2.0f);
        }
    }

    OpiumMapRig rig;
    ASSERT_TRUE(rig.Force("opium_international_pressure"));
    // The rig has one field, in Bravo, so the number promised on the option and the one reported
    // after it are both 1.
    EXPECT_EQ(rig.OptionOf("spray").flavours[1], "Destroy 1 Poppy Fields.");
    const float support = rig.Region().gov_perception_max;
    rig.Choose("spray");
    EXPECT_EQ(rig.Result("Poppy Fields Destroyed").body, "1 Poppy Fields destroyed by herbicides.")
        << "the zones without a field count nothing";
    EXPECT_EQ(rig.Result("Collateral Damage").body,
        "Agricultural land in the region has been devastated.\nCatastrophically decrease Support Level.");
    // Spraying ends the field in Bravo as well as being counted in the report.
    EXPECT_FALSE(rig.Local("Bravo").has_opium);
    EXPECT_FLOAT_EQ(rig.Region().opium_field_spawn_delay_mod, 1.3f);
    EXPECT_FLOAT_EQ(rig.Region().gov_perception_max, support - 15.0f);
}

// One game in which the same card is forced three times and observed twice. The amounts grow with
// each observation, the third card locks further watching, and that card is then raided.
TEST(GameDecisionsOpiumMapTest, TrafficersWatchedTwiceCarryMoreAndARaidThenEarnsTheMostReputation)
{
    const korvun::engine::SymbolSet symbols = TestSymbols();
    OpiumMapRig rig;
    ZoneController& delta = rig.Zone("Delta");
    // Delta needs both the map's edge and a road to pass the zone check of this card.
    delta.is_on_edge_of_map = true;
    delta.tags = { "road" };
    struct Stage {
        float kgLow, kgHigh;
        // The bribes that may be drawn at this stage, in whole dollars.
        std::vector<int32_t> bribes;
        bool observeLocked;
    };
    // Indexed by the number of observations made so far. The ranges do not overlap, so a stage
    // that failed to advance would be caught by the weight as well as by the bribe.
    const Stage stages[] = {
        { 90.0f, 120.0f, { 5, 6 }, false },
        { 190.0f, 220.0f, { 8, 9 }, false },
        { 310.0f, 340.0f, { 10, 12 }, true },
    };
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(testing::Message() << "after " << i << " observations");
        ASSERT_TRUE(rig.Force("opium_smugglers", "Delta"));
        EXPECT_EQ(rig.card->title, "Large-scale opium trafficking detected");
        EXPECT_EQ(rig.Titles(), (std::vector<std::string> { "Raid", "Cut Deal", "Observe" }));
        const std::string raidLine = rig.OptionOf("raid").flavours.front();
        // Skips the eight characters of the word and its space to reach the number. stof stops at
        // the first character that cannot belong to it, so a unit after the weight does no harm.
        const size_t at = raidLine.find("destroy ") + 8;
        const float kg = std::stof(raidLine.substr(at));
        EXPECT_GE(kg, stages[i].kgLow);
        EXPECT_LE(kg, stages[i].kgHigh);
        const std::string bribeLine = rig.OptionOf("cut_deal").flavours[1];
        const int32_t bribe = std::stoi(bribeLine.substr(bribeLine.find('$') + 1));
        EXPECT_NE(std::find(stages[i].bribes.begin(), stages[i].bribes.end(), bribe), stages[i].bribes.end())
            << bribeLine;
        EXPECT_TRUE(rig.OptionOf("raid").isLocked()) << "no Counter Narcotics yet";
        EXPECT_EQ(rig.OptionOf("observe").isLocked(), stages[i].observeLocked);
        // The third card is left undecided on purpose; the raid after the loop is carried out on
        // it.
        if (i < 2) {
            // Asked before the observation, to show that the region would still let the card
            // through.
            EXPECT_TRUE(rig.RegionOften("opium_smugglers"));
            rig.Choose("observe");
        }
    }
    EXPECT_EQ(rig.OptionOf("observe").lockedTitle, "Surveillance Complete");
    EXPECT_EQ(rig.OptionOf("raid").lockedTitle, "Counter Narcotics needed");
    rig.Region().opium_start = true;
    // Refreshes the open card, after which the raid is expected to have a second line with the
    // reputation it earns.
    rig.decisions->ProcessEngaged(*rig.card);
    const std::vector<std::string> raid = rig.OptionOf("raid").flavours;
    ASSERT_EQ(raid.size(), 2u);
    EXPECT_EQ(raid[1], "Gain 4 Reputation.");
    const float reputation = rig.Region().auth_change_other;
    const float capability = rig.Region().rebel_max_strength_local;
    // Set just before the raid to give a known start: it brings Bravo down from 0.8 to 0.6.
    rig.Local("Bravo").opium_production = 0.8f;
    rig.Choose("raid");
    EXPECT_TRUE(rig.HasResult("Traffickers Arrested"));
    EXPECT_FLOAT_EQ(rig.Region().auth_change_other, reputation + 4.0f);
    EXPECT_FLOAT_EQ(rig.Region().rebel_max_strength_local, capability - 0.16f);
    EXPECT_FLOAT_EQ(rig.Local("Bravo").opium_production, 0.6f);
    EXPECT_FALSE(rig.RegionEverAllows("opium_smugglers", 3000)) << "a raid ends the trafficking";

    // The counterpart to the watched game: the raid is available at once, so the missing second
    // line is down to the missing observations and not to the initiative.
    OpiumMapRig first;
    first.Zone("Delta").is_on_edge_of_map = true;
    first.Zone("Delta").tags = { "road" };
    first.Region().opium_start = true;
    ASSERT_TRUE(first.Force("opium_smugglers", "Delta"));
    EXPECT_EQ(first.OptionOf("raid").flavours.size(), 1u) << "no Reputation line without an observation";
}

// Uses separate games because the chances depend on corruption, which has to be set before the
// card is raised. It covers a fair trial, the ceiling on a show trial, the governor's bonus and
// extradition.
TEST(GameDecisionsOpiumMapTest, TheKingpinsTrialsDependOnCorruptionAndTheTankCommanderSettlesIt)
{
    const korvun::engine::SymbolSet symbols = TestSymbols();
    {
        OpiumMapRig rig;
        // High enough to push the printed chance of a fair trial below 1%; the rig's own value is
        // 0.2.
        rig.Region().corruption_max = 0.5f;
        ASSERT_TRUE(rig.Force("opium_kingpin"));
        EXPECT_EQ(rig.card->title, "Drug Kingpin captured");
        EXPECT_EQ(rig.card->image, "drugs");
        EXPECT_EQ(rig.Titles(), (std::vector<std::string> { "Fair Trial", "Show Trial", "Extradition" }));
        EXPECT_EQ(rig.OptionOf("fair_trial").flavours[1], "<i><1% chance:</i> Successful Trial.");
        rig.Choose("fair_trial");
        EXPECT_TRUE(rig.HasResult("Kingpin Released"));
        EXPECT_FLOAT_EQ(rig.Region().opium_field_spawn_delay_mod, 0.95f);
    }
    {
        OpiumMapRig rig;
        rig.Region().corruption_max = 0.9f;
        ASSERT_TRUE(rig.Force("opium_kingpin"));
        const std::vector<std::string> lines = rig.OptionOf("show_trial").flavours;
        // Searched in the whole list, so the position of the line does not matter here.
        EXPECT_NE(std::find(lines.begin(), lines.end(), "<i>83% chance:</i> Successful Trial."), lines.end())
            << "never above 83%";
    }
    OpiumMapRig rig;
    rig.World().partner = &Partner::TankCommander();
    ASSERT_TRUE(rig.Force("opium_kingpin"));
    EXPECT_EQ(rig.OptionOf("show_trial").flavours.back(), "<i>100% chance:</i> Governor Bonus.");
    rig.Choose("show_trial");
    const float mod = rig.Region().opium_field_spawn_delay_mod;
    // The trial may go either way, so two end values are right: 1.09 from the governor alone, or
    // 0.92 * 1.09 = 1.0028 when the trial adds its own factor. The tolerance of 0.00001 keeps the
    // two well apart.
    EXPECT_TRUE(std::abs(mod - 1.09f) < 1e-5f || std::abs(mod - 0.92f * 1.09f) < 1e-5f) << mod;

    OpiumMapRig sent;
    ASSERT_TRUE(sent.Force("opium_kingpin"));
    const float reputation = sent.Region().auth_change_other;
    sent.Choose("extradition");
    EXPECT_EQ(sent.Result("Trial Successful").body,
        "The kingpin was imprisoned.\nGain 2 Reputation.\nDecrease Support Level.");
    EXPECT_FLOAT_EQ(sent.Region().auth_change_other, reputation + 2.0f);
}

// Two cards on two games: soldiers with the Warlord as governor, then the towns without one.
TEST(GameDecisionsOpiumMapTest, AddictionAmongTheSoldiersAndInTheTownsIsTreatedHiddenOrIgnored)
{
    const korvun::engine::SymbolSet symbols = TestSymbols();
    OpiumMapRig rig;
    // Set before Force; with him the option to ignore shows a certain addiction, so the outcome
    // can be checked without trying several seeds.
    rig.World().partner = &Partner::Warlord();
    ASSERT_TRUE(rig.Force("opium_soldier_using_opium"));
    EXPECT_EQ(rig.card->title, "National Soldiers found using opium");
    EXPECT_EQ(rig.card->image, "natsoldiers");
    EXPECT_EQ(rig.Titles(), (std::vector<std::string> { "Prevent", "Threaten", "Ignore" }));
    EXPECT_EQ(rig.OptionOf("ignore").flavours[1], "<i>100% chance:</i> Soldiers become addicted.");
    const int32_t tour = rig.Region().warlord_deployment_time;
    const float strength = rig.Region().nat_soldier_strength_mult;
    rig.Choose("ignore");
    // The plain result of ignoring the matter must not appear beside the addiction.
    EXPECT_FALSE(rig.HasResult("Ignored"));
    EXPECT_TRUE(rig.HasResult("Opium Addiction"));
    // Strength is scaled, losing 15% of its saved value, while the deployment time below grows by
    // a flat 22.
    EXPECT_FLOAT_EQ(rig.Region().nat_soldier_strength_mult, strength * 0.85f);
    EXPECT_EQ(rig.Region().warlord_deployment_time, tour + 22);

    OpiumMapRig towns;
    ASSERT_TRUE(towns.Force("opium_addiction_rising"));
    EXPECT_EQ(towns.card->title, "Opium addiction rising");
    EXPECT_EQ(towns.Titles(), (std::vector<std::string> { "Take Action", "Cover Up", "Ignore" }));
    // Saved before the choice because the result must repeat this text word for word, whatever it
    // says. That ties the effect announced on the card to the one reported.
    const std::string action = towns.OptionOf("action").flavours.front();
    towns.Choose("action");
    EXPECT_EQ(towns.Result("Locals Rehabilitated").body, action);
}

// Reports the bank under the Banker and blackmails it under the Billionaire, each in its own game.
// Infiltration is checked by its printed chance alone.
TEST(GameDecisionsOpiumMapTest, TheLaunderingBankIsReportedBlackmailedOrInfiltrated)
{
    const korvun::engine::SymbolSet symbols = TestSymbols();
    OpiumMapRig rig;
    rig.World().partner = &Partner::Banker();
    // Fixed before the card is raised, in place of the rig's 1, for the texts checked below.
    rig.Region().opium_total_production = 0.8f;
    ASSERT_TRUE(rig.Force("opium_bank_facilitating_trade"));
    EXPECT_EQ(rig.card->title, "International Bank facilitating Opium Trade");
    EXPECT_EQ(rig.Titles(), (std::vector<std::string> { "Report", "Blackmail", "Infiltrate" }));
    EXPECT_EQ(rig.OptionOf("infiltrate").flavours[2], "<i>60% chance:</i> Infiltration attempt succeeds.");
    const float capability = rig.Region().rebel_max_strength_local;
    const float money = rig.Region().dollar_currency;
    const std::string costLine = rig.OptionOf("report").flavours[1];
    const int32_t cost = std::stoi(costLine.substr(costLine.find('$') + 1));
    rig.Choose("report");
    EXPECT_EQ(rig.Result("Reported").body,
        "Evidence handed over to international authorities.\nDecrease Insurgent Capability.");
    EXPECT_FLOAT_EQ(rig.Region().rebel_max_strength_local, capability - 1.0f);
    // The price is paid and the governor's $5 comes in: a cost of 6, for example, would leave 100
    // - 6 + 5 = 99.
    EXPECT_FLOAT_EQ(rig.Region().dollar_currency, money - static_cast<float>(cost) + 5.0f) << "the banker's $5";

    OpiumMapRig blackmail;
    blackmail.World().partner = &Partner::Billionaire();
    // With this flag the dividend is 2 to 5, whereas the oil company's test, which does not set
    // it, expects 1 to 2.
    blackmail.Region().billionaire_excess_fund_investment = true;
    ASSERT_TRUE(blackmail.Force("opium_bank_facilitating_trade"));
    const float before = blackmail.Region().dollar_currency;
    blackmail.Choose("blackmail");
    EXPECT_TRUE(blackmail.HasResult("Bank blackmailed"));
    const float gained = blackmail.Region().dollar_currency - before;
    // The donation of 4 is fixed and the dividend drawn, so the gain lies between 6 and 9.
    EXPECT_GE(gained, 4.0f + 2.0f) << "the donation and the billionaire's dividend of 2 to 5";
    EXPECT_LE(gained, 4.0f + 5.0f);
}

} // namespace
} // namespace korvun::game
