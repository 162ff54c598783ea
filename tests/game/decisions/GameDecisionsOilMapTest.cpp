/*
 * Checks the four oil decisions from registration to outcome: which maps have them, which region
 * and zone states let them through, what the raised card shows and what its options do to the
 * region. The fixture prepares a state in which the cards may appear; a test then either breaks a
 * condition and asks whether the card can still come, or forces a card into Bravo, reads it,
 * chooses an option and compares the region before and after. Whatever shapes the card, such as
 * the governor or soldiers, is set before Force, and whatever a choice changes is read before
 * Choose. The last test runs the ordinary turns instead of forcing anything.
 */
#include "game/decisions/GameDecisions.h"

#include "game/tokens/GenericBuildingToken.h"

#include "game/app/tables/Launcher.h"
#include "game/app/tables/Partner.h"

#include "tests/game/decisions/BuilderCases.h"
#include "tests/game/decisions/MapDecisionsRig.h"

#include "foundation/core/Rand.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace korvun::game {
namespace {

using test::MapDecisionsRig;
using test::TestSymbols;

// Kept by hand and walked by the checks for other maps, for zones and for the long run. A new oil
// decision needs an entry here as well as a row in the limits table, because neither is derived
// from the other.
const char* const kOilDecisions[] = { "oil_sandworms", "oil_company_demands", "oil_rights", "oil_equipment_damaged" };

/// The oil map at turn 300 with its oil economy on, the insurgency under way and a derrick in Bravo, a known,
/// quiet, government-held zone; money to spare.
class OilMapRig : public MapDecisionsRig {
public:
    OilMapRig()
        : MapDecisionsRig(Launcher::BlackGold())
    {
        // The turn is set through a static call and not on this rig, so building another rig moves
        // it back to 300. A test that wants a different turn has to set it after construction.
        Simulator::SetGameturn(300);
        WorldSimulation& region = Region();
        region.oil_enabled = true;
        region.insurgency_started = true;
        // Half stable sits between the values that the gating table expects to be refused: 0.2 is
        // too low for the company's demands and 0.75 too high for the sand worms.
        region.stability_perc = 0.5f;
        region.dollar_currency = 100.0f;
        // Every zone gets the same state, so Bravo and Charlie differ, as far as this constructor
        // goes, by the derrick alone. The zone checks rely on that to blame a refusal on the
        // missing building.
        for (ZoneController* z : World().zones) {
            ZoneSimulate& s = z->local();
            s.rebel_active = false;
            s.zone_rebel_control = false;
            s.zone_gov_control = true;
            s.full_intel = true;
            s.rebel_rebel = 0;
        }
        // The list of buildings holds plain integers, hence the cast from the enum.
        Local("Bravo").genericBuildingsPresent.Add(static_cast<int32_t>(GenericBuildingToken::Type::OilDerrick));
    }
};

// Looks up each decision by its ident and compares the registered attributes with a table. Values
// shared by all four are written into the loop; those that differ come from the row. The same
// idents must then be absent on two other maps.
TEST(GameDecisionsOilMapTest, TheOilDecisionsRegisterOnlyOnTheOilMapWithTheirLimits)
{
    struct Row {
        const char* ident;
        int32_t maxfire;
        bool hasValidCheck;
    };
    // The equipment card is the odd one out: it alone has a limit of -1 and a validity check, the
    // latter being what lets open reports be dropped in the equipment test below.
    const Row rows[] = {
        { "oil_sandworms", 1, false },
        { "oil_company_demands", 1, false },
        { "oil_rights", 1, false },
        { "oil_equipment_damaged", -1, true },
    };
    OilMapRig rig;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.ident);
        const BaseGameDecisions::Decision* decision = rig.decisions->Find(row.ident);
        // An assertion and not an expectation, because the next line dereferences the pointer. A
        // missing decision therefore ends the whole test and the rows after it are not checked.
        ASSERT_NE(decision, nullptr);
        const VeskoDecisionAttribute& meta = *decision->meta;
        EXPECT_EQ(meta.maxfire, row.maxfire);
        EXPECT_EQ(meta.recent_event_and_dec_counter, 6);
        EXPECT_TRUE(meta.reset_event_counter);
        EXPECT_EQ(meta.repeat_interval, 0);
        EXPECT_EQ(meta.deadline, 20);
        EXPECT_FALSE(meta.do_not_serialize);
        EXPECT_FALSE(meta.trigger.has_value());
        EXPECT_EQ(meta.token, "default");
        EXPECT_TRUE(meta.kibana);
        // The oil cards carry no mutex and a neutral speed of 1, unlike the opium cards, most of
        // which share one.
        EXPECT_FALSE(meta.mutex.has_value());
        EXPECT_FLOAT_EQ(meta.mutex_speed_mod, 1.0f);
        EXPECT_TRUE(decision->hasGlobal);
        EXPECT_TRUE(decision->hasLocal);
        EXPECT_EQ(decision->hasValidCheck, row.hasValidCheck);
    }
    for (const Launcher* map : { &Launcher::FloodPlains(), &Launcher::AzureDam() }) {
        // Built anew for each map, since the map is handed over at construction.
        MapDecisionsRig elsewhere(*map);
        for (const char* ident : kOilDecisions)
            EXPECT_EQ(elsewhere.decisions->Find(ident), nullptr) << ident;
    }
}

// Works in two halves. The table puts one region condition at a time to the test over many tries,
// and the loop after it checks the zone conditions for all four cards on one rig.
TEST(GameDecisionsOilMapTest, TheOilCardsWaitForTheOilEconomyAndTheirTurn)
{
    struct Case {
        const char* ident;
        const char* name;
        // Runs on a finished rig, so it overrides the defaults of the constructor, including the
        // turn.
        std::function<void(OilMapRig&)> change;
        bool engages;
    };
    // A row changes at most one thing from the default state, so a refusal points to a single
    // condition. The turn limit of the oil rights card is strict: 120 is refused and 121 accepted.
    // The company's demands still come with the oil flag off, which is intended by the table.
    const Case cases[] = {
        { "oil_sandworms", "turn 300", [](OilMapRig&) {}, true },
        { "oil_sandworms", "turn 220", [](OilMapRig&) { Simulator::SetGameturn(220); }, false },
        { "oil_sandworms", "no oil economy", [](OilMapRig& rig) { rig.Region().oil_enabled = false; }, false },
        { "oil_sandworms", "stable region", [](OilMapRig& rig) { rig.Region().stability_perc = 0.75f; }, false },
        { "oil_company_demands", "turn 300", [](OilMapRig&) {}, true },
        { "oil_company_demands", "without the oil flag too", [](OilMapRig& rig) { rig.Region().oil_enabled = false; },
            true },
        { "oil_company_demands", "barely stable", [](OilMapRig& rig) { rig.Region().stability_perc = 0.2f; }, false },
        { "oil_rights", "turn 121", [](OilMapRig&) { Simulator::SetGameturn(121); }, true },
        { "oil_rights", "turn 120", [](OilMapRig&) { Simulator::SetGameturn(120); }, false },
        { "oil_equipment_damaged", "insurgency under way", [](OilMapRig&) {}, true },
        { "oil_equipment_damaged", "no insurgency yet", [](OilMapRig& rig) { rig.Region().insurgency_started = false; },
            false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ident << ": " << c.name);
        OilMapRig rig;
        c.change(rig);
        // The card may depend on a draw, so one try proves little. An accepted row needs one
        // success among 3000 tries, while a refused row must fail in all of them.
        EXPECT_EQ(rig.RegionEverAllows(c.ident, 3000), c.engages);
    }

    OilMapRig rig;
    for (const char* ident : kOilDecisions) {
        SCOPED_TRACE(ident);
        // One try is enough here: with the derrick, full intelligence and a quiet zone, the zone
        // check is expected to pass without luck.
        EXPECT_TRUE(rig.ZoneEverAllows(ident, "Bravo", 1));
        EXPECT_FALSE(rig.ZoneEverAllows(ident, "Charlie", 1)) << "no derrick there";
        rig.Local("Bravo").full_intel = false;
        EXPECT_FALSE(rig.ZoneEverAllows(ident, "Bravo", 1)) << "an unknown zone";
        // Put back for the next ident, whose first expectation on Bravo would fail otherwise.
        rig.Local("Bravo").full_intel = true;
    }
}

// Checks the card's texts and the full effect of rescuing on one game, then compares how often the
// worms die under the two other options over many seeded games.
TEST(GameDecisionsOilMapTest, TheSandWormsCanBeRescuedRelocatedOrLeftToTheDrills)
{
    // Given a name so that it lives until the test ends; a bare temporary would be gone before the
    // first card is raised.
    const korvun::engine::SymbolSet symbols = TestSymbols();
    OilMapRig rig;
    ASSERT_TRUE(rig.Force("oil_sandworms", "Bravo"));
    EXPECT_EQ(rig.card->title, "Oil drilling endangering local fauna");
    EXPECT_EQ(rig.card->image, "event_worm");
    EXPECT_EQ(rig.Idents(), (std::vector<std::string> { "rescue", "relocate", "continue" }));
    EXPECT_EQ(rig.Titles(), (std::vector<std::string> { "Rescue", "Relocate", "Continue" }));
    const std::vector<std::string>& rescue = rig.OptionOf("rescue").flavours;
    ASSERT_EQ(rescue.size(), 3u);
    EXPECT_EQ(rescue[2], "Significantly increase Support Level.");
    // The cost is drawn, so the test reads it from the card. Parsing starts after the dollar sign
    // and stops at the first character that is no digit. Without a dollar sign, npos plus 1 wraps
    // to 0, and a line that starts with a letter makes stoi throw.
    const int32_t cost = std::stoi(rescue[1].substr(rescue[1].find('$') + 1));
    EXPECT_GE(cost, 6);
    EXPECT_LE(cost, 8);
    // Integer division rounds down: a rescue for $7 goes with a move for $3, and so does one for
    // $6.
    EXPECT_EQ(rig.OptionOf("relocate").flavours[1], "Costs $" + std::to_string(cost / 2) + ".");

    const float money = rig.Region().dollar_currency;
    const float support = rig.Region().gov_perception_max;
    rig.Choose("rescue");
    EXPECT_EQ(rig.card->results.front().title, "Protected");
    EXPECT_FLOAT_EQ(rig.Region().dollar_currency, money - static_cast<float>(cost));
    EXPECT_FLOAT_EQ(rig.Region().gov_perception_max, support + 3.0f);

    // Left to the drills the worms die far more often than when moved.
    int32_t deathsContinuing = 0;
    int32_t deathsRelocating = 0;
    for (int32_t i = 0; i < 40; ++i) {
        for (const char* option : { "continue", "relocate" }) {
            OilMapRig again;
            // Seeded after the rig is built, so draws made during construction do not shift the
            // sequence, and both options start from the same seed.
            korvun::engine::Rand::Default().Seed(100 + i); // every game is seeded alike
            ASSERT_TRUE(again.Force("oil_sandworms", "Bravo"));
            again.Choose(option);
            const std::string& title = again.card->results.front().title;
            // Either title counts as a death whichever option was chosen, so the two tallies
            // measure the same thing.
            const bool died = title == "Habitat Destroyed" || title == "New habitat unsuitable";
            (option == std::string("continue") ? deathsContinuing : deathsRelocating) += died ? 1 : 0;
        }
    }
    // The margins are wide on purpose: more than 30 deaths in 40 games when drilling goes on,
    // fewer than 25 when the worms are moved.
    EXPECT_GT(deathsContinuing, 30);
    EXPECT_LT(deathsRelocating, 25);
}

// Plays each option on a fresh game and judges it by the title of the first result and the change
// in money. Rejection has two outcomes by chance, so the expected change follows the title that
// came up.
TEST(GameDecisionsOilMapTest, TheOilCompanyIsBailedOutNationalisedOrRejected)
{
    const korvun::engine::SymbolSet symbols = TestSymbols();
    struct Case {
        const char* option;
        std::vector<std::string> results; ///< any of these first
        // Null means a game without a governor.
        const Partner* governor;
    };
    const std::vector<Case> cases = {
        { "A", { "Bailed Out" }, nullptr },
        { "A", { "The Governor" }, &Partner::Billionaire() },
        { "B", { "Nationalised", "Corruption Increases" }, nullptr },
        { "C", { "Drillzero Inc. withdraws", "Drillzero Inc. remains" }, nullptr },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.option << (c.governor ? " under the Billionaire" : ""));
        OilMapRig rig;
        rig.World().partner = c.governor;
        ASSERT_TRUE(rig.Force("oil_company_demands", "Bravo"));
        EXPECT_EQ(rig.card->title, "Oil Company demands support");
        EXPECT_EQ(rig.card->image, "corruption");
        EXPECT_EQ(rig.Titles(), (std::vector<std::string> { "Bailout", "Nationalise", "Reject" }));
        const float money = rig.Region().dollar_currency;
        rig.Choose(c.option);
        const std::string& first = rig.card->results.front().title;
        EXPECT_NE(std::find(c.results.begin(), c.results.end(), first), c.results.end()) << first;
        const float change = rig.Region().dollar_currency - money;
        // Asked before the title, because the governor's case has a money range of its own and
        // would fail the exact checks below.
        if (c.governor != nullptr) {
            EXPECT_GE(change, 1.0f) << "the Billionaire's dividend";
            EXPECT_LE(change, 2.0f);
        } else if (first == "Drillzero Inc. withdraws") {
            // A withdrawal takes the region from $100 to $96; the other results without a governor
            // leave the money as it was.
            EXPECT_FLOAT_EQ(change, -4.0f);
        } else {
            EXPECT_FLOAT_EQ(change, 0.0f);
        }
    }
}

// Compares the net change in money for each answer, with the Banker added to one of them to show
// his part.
TEST(GameDecisionsOilMapTest, TheLocalsShareOfTheProceedsAndTheBankersInvestment)
{
    const korvun::engine::SymbolSet symbols = TestSymbols();
    struct Case {
        const char* option;
        const Partner* governor;
        const char* result;
        float money;
    };
    // The Banker's row differs from the one above it by $6: reducing the share brings 4 without
    // him and 10 with him.
    const Case cases[] = {
        { "increase_share", nullptr, "Profits Given", -6.0f },
        { "reduce_share", nullptr, "Profits Received", 4.0f },
        { "reduce_share", &Partner::Banker(), "Profits Received", 10.0f },
        { "ignore", nullptr, "Ignored", 0.0f },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.option << (c.governor ? " under the Banker" : ""));
        OilMapRig rig;
        rig.World().partner = c.governor;
        ASSERT_TRUE(rig.Force("oil_rights", "Bravo"));
        EXPECT_EQ(rig.card->title, "Locals demand Oil proceeds");
        EXPECT_EQ(rig.Titles(), (std::vector<std::string> { "Increase share", "Reduce Share", "Ignore" }));
        const float money = rig.Region().dollar_currency;
        rig.Choose(c.option);
        // The whole list is searched, so the expected title may stand behind another result, such
        // as one added by a governor.
        bool found = false;
        for (const auto& result : rig.card->results)
            found = found || result.title == c.result;
        EXPECT_TRUE(found) << c.result;
        EXPECT_FLOAT_EQ(rig.Region().dollar_currency - money, c.money);
    }
}

// Follows the profit factor from the moment the card is raised to the end of each option, then
// covers the lock on the investigation and the end of the failures once the cause is known.
TEST(GameDecisionsOilMapTest, EquipmentFailuresCutTheProfitsUntilRepairedOrInvestigated)
{
    const korvun::engine::SymbolSet symbols = TestSymbols();
    struct Case {
        const char* option;
        float profits;
    };
    // The factor after the choice. Repairing and investigating take it from 0.85 back to 1, and
    // accepting the losses leaves it at 0.85.
    const Case cases[] = { { "repair", 1.0f }, { "investigate", 1.0f }, { "nothing", 0.85f } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        OilMapRig rig;
        // Without a soldier in the zone the investigation is locked, as the unguarded game below
        // shows.
        rig.Local("Bravo").num_nat_soldiers = 1;
        ASSERT_TRUE(rig.Force("oil_equipment_damaged", "Bravo"));
        // The loss is already in force when the card appears, before anything has been chosen.
        EXPECT_FLOAT_EQ(rig.Region().oil_profits_mod, 0.85f);
        EXPECT_EQ(rig.card->title, "Oil profits declining");
        EXPECT_EQ(rig.Titles(), (std::vector<std::string> { "Emergency Repairs", "Investigate", "Accept Losses" }));
        EXPECT_EQ(rig.OptionOf("nothing").flavours.front(), "Oil profits decreased by 15%.");
        // Expects the price on the second line of the option, with the number right after the
        // dollar sign.
        const auto cost = [&](const char* option) {
            const std::string& line = rig.OptionOf(option).flavours[1];
            return std::stoi(line.substr(line.find('$') + 1));
        };
        EXPECT_LT(cost("repair"), cost("investigate")) << "repairs always cost less";
        rig.Choose(c.option);
        EXPECT_FLOAT_EQ(rig.Region().oil_profits_mod, c.profits);
        const auto& result = rig.card->results.front();
        if (c.option != std::string("nothing")) {
            EXPECT_NE(result.body.find("Profits returned to 100%."), std::string::npos) << result.body;
        }
    }

    OilMapRig unguarded;
    ASSERT_TRUE(unguarded.Force("oil_equipment_damaged", "Bravo"));
    EXPECT_TRUE(unguarded.OptionOf("investigate").isLocked());
    EXPECT_EQ(unguarded.OptionOf("investigate").lockedTitle, "Soldiers required");

    // Once the cause is found, the failures are never reported again and open reports are dropped.
    OilMapRig found;
    found.Local("Bravo").num_nat_soldiers = 1;
    // Two reports are raised before either is answered, so one is still open when the cause is
    // found.
    auto other = found.Force("oil_equipment_damaged", "Bravo");
    ASSERT_TRUE(other);
    ASSERT_TRUE(found.Force("oil_equipment_damaged", "Bravo"));
    found.Choose("investigate");
    EXPECT_FALSE(found.RegionEverAllows("oil_equipment_damaged", 500));
    // The leftover report is expected to go during this pass, so the emptiness of the list is
    // checked after it.
    found.decisions->ProcessEngaged();
    EXPECT_TRUE(found.decisions->engaged.empty());
}

} // namespace
} // namespace korvun::game

namespace korvun::game {
namespace {

// A run without Force: 200 passes, turns 201 to 400, with chance deciding which cards come. It
// therefore checks relations that hold for any outcome and not particular cards.
TEST(GameDecisionsOilMapTest, TwoHundredTurnsOnTheOilMapBringItsCards)
{
    // The decision pass runs every turn from turn 201 with the derrick standing; overdue cards decide themselves.
    OilMapRig rig;
    rig.World().launchdata->staff.Add(test::StaffNamed("TrainedMonkey"));
    rig.Local("Bravo").num_nat_soldiers = 1;
    for (int32_t turn = 201; turn <= 400; ++turn)
        rig.Turn(turn);
    int32_t engaged = 0;
    for (const char* ident : kOilDecisions) {
        const BaseGameDecisions::Decision& decision = *rig.decisions->Find(ident);
        // A card has to be raised before it can be decided, so choices may lag behind firings but
        // not exceed them.
        EXPECT_LE(decision.numchosen, decision.numfired) << ident;
        engaged += decision.numfired;
    }
    // Added up over the four cards, because which of them comes up is left to the draws.
    EXPECT_GE(engaged, 1);
}

} // namespace
} // namespace korvun::game
