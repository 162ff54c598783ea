/*
 * Exercises the wish card of the genie scenario, from its registration through the pairing of
 * boons with prices to the effects on the world. A rig derived from the common one installs the
 * scenario, registers the decisions again, and hands out table entries by ident or description.
 * The tests work on two levels: some force whole cards and look at the pairs offered, others call
 * an entry's effect or condition straight on the world. In the loops a forced card is destroyed
 * before the next one is forced, and state that steers the offer, such as the disabling flags, has
 * to be set before forcing.
 */
#include "game/decisions/GameDecisions.h"
#include "game/decisions/GenieWishes.h"

#include "game/tokens/GenericBuildingToken.h"
#include "game/world/Simulator.h"
#include "game/world/ZoneController.h"

#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Partner.h"

#include "customscenarios/MetaVariables.h"
#include "customscenarios/Scenario.h"

#include "tests/game/decisions/BuilderCases.h"
#include "tests/game/decisions/DecisionsRig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace korvun::game {
namespace {

using com::korvunworks::foundation::MetaVariables;
using test::TestSymbols;

/// The genie scenario launched at game turn 100, its headquarters in Echo.
class GenieRig : public test::DecisionsRig {
public:
    explicit GenieRig(MetaVariables::OfficialScenario official = MetaVariables::OfficialScenario::Genie)
    {
        auto scenario = std::make_shared<com::korvunworks::foundation::Scenario>();
        scenario->meta.officialScenario = official;
        World().launchdata->scenario = scenario;
        // Registration has to follow the assignment above, because the scenario found in the
        // launch data decides whether the wish is registered. The base rig was already built
        // without it.
        RegisterAgain();
        Simulator::SetGameturn(100);
    }
    // The body runs before the base rig is torn down, while World() can still be reached, and
    // takes the scenario off the launch data again.
    ~GenieRig() { World().launchdata->scenario = nullptr; }
    GenieRig(const GenieRig&) = delete;
    GenieRig& operator=(const GenieRig&) = delete;

    /// The upside of that ident, as the table makes it.
    GameDecisions::Upside Up(const std::string& ident)
    {
        // The entry is returned as a copy, so it stays usable after the table just fetched is
        // gone. An unknown ident throws, which fails the test at once instead of running an empty
        // effect.
        for (GameDecisions::Upside& u : decisions->GetUpsides())
            if (u.ident == ident) return u;
        throw std::runtime_error("no upside " + ident);
    }
    GameDecisions::Downside Down(const std::string& description)
    {
        // Prices are found by their raw description, with placeholders such as {quantity} not yet
        // filled in, so the text given must match the table letter for letter.
        for (GameDecisions::Downside& d : decisions->GetDownsides())
            if (d.description == description) return d;
        throw std::runtime_error("no downside " + description);
    }
    /// The upside and downside lines of each wish on the card.
    std::vector<std::pair<std::string, std::string>> Wishes() const
    {
        std::vector<std::pair<std::string, std::string>> pairs;
        // A pair holds the option's title, which names the boon, and its second flavour line,
        // which is the price. An option without a second line yields an empty price.
        for (const auto& option : card->options)
            pairs.emplace_back(option->title, option->flavours.size() > 1 ? option->flavours[1] : "");
        return pairs;
    }
};

TEST(GameDecisionsGenieTest, TheWishComesOnlyInTheGenieScenarioAndOnlyWhenALampForcesIt)
{
    GenieRig rig;
    const BaseGameDecisions::Decision* decision = rig.decisions->Find("wish");
    ASSERT_NE(decision, nullptr);
    const VeskoDecisionAttribute& meta = *decision->meta;
    EXPECT_EQ(meta.maxfire, -1);
    EXPECT_EQ(meta.recent_event_and_dec_counter, 1);
    EXPECT_TRUE(meta.reset_event_counter);
    EXPECT_EQ(meta.deadline, 20);
    EXPECT_FALSE(meta.do_not_serialize);
    EXPECT_EQ(meta.token, "genie");
    EXPECT_FALSE(meta.mutex.has_value());
    EXPECT_FALSE(rig.RegionAllows("wish")) << "the turn loop never brings it";

    // Neither another official scenario nor a rig without a scenario knows the wish at all, which
    // is stronger than knowing it and refusing it.
    GenieRig airdrop(MetaVariables::OfficialScenario::Airdrop);
    EXPECT_EQ(airdrop.decisions->Find("wish"), nullptr);
    test::DecisionsRig plain;
    EXPECT_EQ(plain.decisions->Find("wish"), nullptr);
}

TEST(GameDecisionsGenieTest, TheTablesListTheirBoonsAndPricesInOrder)
{
    GenieRig rig;
    std::vector<std::string> idents;
    for (const GameDecisions::Upside& u : rig.decisions->GetUpsides())
        idents.push_back(u.ident);
    EXPECT_EQ(idents,
        (std::vector<std::string> { "fortune", "coalition_soldiers", "national_soldiers", "reputation", "tactics",
            "peace", "corruption", "inflation", "garrisons", "blockades" }));
    const std::vector<GameDecisions::Downside> downs = rig.decisions->GetDownsides();
    ASSERT_EQ(downs.size(), 11u);
    // Prices name the idents of the boons they contradict. The two entries are addressed by
    // position, so inserting a price earlier in the table moves them.
    EXPECT_EQ(downs[5].incompatibilities, std::vector<std::string> { "inflation" });
    EXPECT_EQ(downs[9].incompatibilities, std::vector<std::string> { "corruption" });
}

TEST(GameDecisionsGenieTest, EveryCardPairsThreeDifferentBoonsWithThreeDifferentPricesAndNeverAContradiction)
{
    const korvun::engine::SymbolSet symbols = TestSymbols();
    GenieRig rig;
    const std::string vizier = rig.Up("inflation").name;
    const std::string honour = rig.Up("corruption").name;
    std::set<std::string> seenUpsides;
    // Many cards are needed because the pairing is drawn. If 3 of the 10 boons were drawn evenly,
    // one given boon would be absent from all 150 cards with a chance of 0.7 to the power 150,
    // which is practically nil.
    for (int32_t i = 0; i < 150; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(rig.Force("wish", "Bravo"));
        EXPECT_EQ(rig.card->title, "‘Tell me, Master... what do you wish for?’");
        EXPECT_EQ(rig.card->image, "scenario_genie");
        EXPECT_EQ(test::OptionIdents(*rig.card), (std::vector<std::string> { "wish0", "wish1", "wish2" }));
        std::set<std::string> ups;
        std::set<std::string> downs;
        for (const auto& [up, down] : rig.Wishes()) {
            ups.insert(up);
            downs.insert(down);
            seenUpsides.insert(up);
            if (up == vizier) {
                EXPECT_NE(down, "Significantly increase current and future Inflation.");
            }
            if (up == honour) {
                EXPECT_NE(down, "Catastrophically increase Corruption Risk.");
            }
        }
        EXPECT_EQ(ups.size(), 3u);
        EXPECT_EQ(downs.size(), 3u);
        rig.decisions->DestroyDecisions("wish");
    }
    EXPECT_EQ(seenUpsides.size(), 10u) << "every boon turns up in time";
}

TEST(GameDecisionsGenieTest, GrantedHonourOrAVizierIsNotOfferedAgainNorItsContradiction)
{
    const korvun::engine::SymbolSet symbols = TestSymbols();
    GenieRig rig;
    // The two flags are what the boons themselves set when granted, so this stands for a game in
    // which both wishes were already made. They also bar the prices that would work against them.
    rig.Region().disable_corruption = true;
    rig.Region().disable_inflation = true;
    for (int32_t i = 0; i < 60; ++i) {
        ASSERT_TRUE(rig.Force("wish", "Bravo"));
        for (const auto& [up, down] : rig.Wishes()) {
            EXPECT_NE(up, "Honour");
            EXPECT_NE(up, "Clever Vizier");
            EXPECT_NE(down, "Catastrophically increase Corruption Risk.");
            EXPECT_NE(down, "Significantly increase current and future Inflation.");
        }
        rig.decisions->DestroyDecisions("wish");
    }
}

TEST(GameDecisionsGenieTest, AChosenWishGrantsItsBoonAndItsPrice)
{
    const korvun::engine::SymbolSet symbols = TestSymbols();
    GenieRig rig;
    ASSERT_TRUE(rig.Force("wish", "Bravo"));
    const auto offered = rig.Wishes();
    // The offer was copied above, so the options can be thrown away and built anew from the same
    // card, first by LoadOptions and then by ProcessEngaged.
    rig.card->options.clear();
    rig.decisions->LoadOptions(*rig.card); // as a restored card is presented again
    rig.decisions->ProcessEngaged(*rig.card);
    EXPECT_EQ(rig.Wishes(), offered) << "the card's seed makes the same wishes of the same world";
    // Looked up after the rebuild, because clearing the options may end the life of an option
    // found earlier.
    const BaseGameDecisions::OptionBlock& first = test::OptionOf(*rig.card, "wish0");
    ASSERT_EQ(first.flavours.size(), 2u);
    const float money = rig.Region().dollar_currency;
    const float reputation = rig.Region().auth_change_other;
    const std::string title = first.title;
    rig.Choose("wish0");
    ASSERT_FALSE(rig.card->results.empty());
    EXPECT_EQ(rig.card->results.front().title, "Wish Granted");
    if (title == "Fortune") {
        EXPECT_FLOAT_EQ(rig.Region().dollar_currency, money + 500.0f);
    }
    if (title == "Influence") {
        EXPECT_FLOAT_EQ(rig.Region().auth_change_other, reputation + 100.0f);
    }
}

TEST(GameDecisionsGenieTest, EachBoonAndPriceDoesWhatItSays)
{
    const korvun::engine::SymbolSet symbols = TestSymbols();
    struct Case {
        const char* name;
        std::function<void(GenieRig&)> grant;
        std::function<void(GenieRig&)> check;
    };
    // Each helper returns a function that fetches the entry from the rig it is given and runs its
    // effect with its own quantity. No card is involved and the entry's condition is not asked.
    // Only the pointer to the text is captured, which is enough for string literals.
    const auto up = [](const char* ident) {
        return [ident](GenieRig& rig) {
            const GameDecisions::Upside u = rig.Up(ident);
            u.effect(rig.World(), u.quantity);
        };
    };
    const auto down = [](const char* description) {
        return [description](GenieRig& rig) {
            const GameDecisions::Downside d = rig.Down(description);
            d.effect(rig.World(), d.quantity);
        };
    };
    const Case cases[] = {
        { "Fortune", up("fortune"), [](GenieRig& r) { EXPECT_FLOAT_EQ(r.Region().dollar_currency, 500.0f + 50.0f); } },
        { "Destruction at turn 100", up("peace"),
            [](GenieRig& r) {
                // Turn 100 plus 36 gives 136. Bravo holds 3 insurgents, so r2rr falls by those 3
                // and 10 more, from 0 to -13.
                EXPECT_EQ(r.Region().prevent_base_until_turn, 136);
                EXPECT_FLOAT_EQ(r.Local("Bravo").r2rr, -(3.0f + 10.0f));
            } },
        { "Honour", up("corruption"),
            [](GenieRig& r) {
                EXPECT_TRUE(r.Region().disable_corruption);
                EXPECT_FLOAT_EQ(r.Region().corruption_max, 0.0f);
            } },
        { "Clever Vizier", up("inflation"),
            [](GenieRig& r) {
                EXPECT_TRUE(r.Region().disable_inflation);
                EXPECT_FLOAT_EQ(r.Region().inflation_multiplier, 0.0f);
                EXPECT_FLOAT_EQ(r.Region().civ_base_inflation, 0.0f);
            } },
        { "monthly reputation loss", down("Lose 1 reputation every {quantity} months."),
            [](GenieRig& r) { EXPECT_FLOAT_EQ(r.Region().auth_loss_each_month, 0.5f); } },
        { "maximum speed", down("Game locked to Maximum Speed."),
            [](GenieRig& r) { EXPECT_EQ(r.Region().lock_to_speed(), Simulator::GameSpeed::Faster) << "not Uber"; } },
        { "halved budget", down("{operation_s} Annual Budget is significantly reduced."),
            [](GenieRig& r) { EXPECT_FLOAT_EQ(r.Region().budget_multiplier, 0.5f); } },
        { "coalition tours", down("Current and future Coalition tour time is significantly reduced."),
            [](GenieRig& r) { EXPECT_EQ(r.Region().coalition_deployment_time, 210 / 3); } },
        { "rollout time", down("Significantly increase Initiative rollout time."),
            [](GenieRig& r) { EXPECT_FLOAT_EQ(r.Region().build_points, 0.33f); } },
        { "more attacks", down("Insurgents attack significantly more frequently."),
            [](GenieRig& r) { EXPECT_EQ(r.Region().attack_mission_cooldown, 11 - 6); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GenieRig rig;
        // Starting values are chosen so that an effect shows: 210 divided by 3 leaves 70, 11 less
        // 6 leaves 5, and 50 plus 500 gives 550. They are set before grant, which works from them.
        rig.Region().dollar_currency = 50.0f;
        rig.Region().corruption_max = 0.3f;
        rig.Region().inflation_multiplier = 1.0f;
        rig.Region().civ_base_inflation = 2.0f;
        rig.Region().budget_multiplier = 1.0f;
        rig.Region().coalition_deployment_time = 210;
        rig.Region().build_points = 1.0f;
        rig.Region().attack_mission_cooldown = 11;
        rig.Region().auth_loss_each_month = 0.0f;
        rig.Local("Bravo").rebel_rebel = 3;
        rig.Local("Bravo").r2rr = 0.0f;
        c.grant(rig);
        c.check(rig);
    }
}

TEST(GameDecisionsGenieTest, TheBudgetPricesFollowEachOtherAndTheBoonsShowTheirQuantities)
{
    const korvun::engine::SymbolSet symbols = TestSymbols();
    GenieRig rig;
    // A description that is not in the table also gives false. The refusals therefore count only
    // because each description is accepted once in another budget state.
    const auto offered = [&rig](const std::string& description) {
        for (const GameDecisions::Downside& d : rig.decisions->GetDownsides())
            if (d.description == description) return d.condition(rig.World());
        return false;
    };
    // At full budget only halving is offered, at half only the cut to nothing, and at nothing that
    // cut is refused too.
    rig.Region().budget_multiplier = 1.0f;
    EXPECT_TRUE(offered("{operation_s} Annual Budget is significantly reduced."));
    EXPECT_FALSE(offered("Reduce {operation_s} Annual Budget to $0."));
    rig.Region().budget_multiplier = 0.5f;
    EXPECT_FALSE(offered("{operation_s} Annual Budget is significantly reduced."));
    EXPECT_TRUE(offered("Reduce {operation_s} Annual Budget to $0."));
    rig.Region().budget_multiplier = 0.0f;
    EXPECT_FALSE(offered("Reduce {operation_s} Annual Budget to $0."));

    // Whatever is offered shows its quantity: "Gain $500", "Build 6 Garrisons." and so on.
    for (int32_t i = 0; i < 30; ++i) {
        ASSERT_TRUE(rig.Force("wish", "Bravo"));
        for (const auto& option : rig.card->options) {
            for (const std::string& line : option->flavours)
                EXPECT_EQ(line.find("{quantity}"), std::string::npos) << line;
            if (option->title == "Fortune") {
                EXPECT_EQ(option->flavours.front(), "Gain $500");
            }
            if (option->title == "Protection") {
                EXPECT_EQ(option->flavours.front(), "Build 6 Garrisons.");
            }
        }
        rig.decisions->DestroyDecisions("wish");
    }
}

TEST(GameDecisionsGenieTest, ControlRaisesBlockadesOnTheKnownQuietZonesButNotAtTheHeadquarters)
{
    GenieRig rig;
    for (ZoneController* z : rig.World().zones) {
        z->local().full_intel = true;
        z->local().rebel_rebel = 0;
        z->local().zone_rebel_control = false;
    }
    // Undoes just the intel set above, so Bravo is still quiet and a missing blockade there is due
    // to the zone being unknown.
    rig.Local("Bravo").full_intel = false;
    const auto blockade = static_cast<int32_t>(GenericBuildingToken::Type::Blockade);
    const GameDecisions::Upside control = rig.Up("blockades");
    EXPECT_EQ(control.quantity, 12.0f);
    control.effect(rig.World(), control.quantity);
    int32_t raised = 0;
    // Counts zones and not tokens. The quantity 12 is an upper limit, since fewer zones may
    // qualify, but at least one must.
    for (ZoneController* z : rig.World().zones)
        raised += z->HasGenericBuilding(blockade) ? 1 : 0;
    EXPECT_GT(raised, 0);
    EXPECT_LE(raised, 12);
    EXPECT_FALSE(rig.Zone("Echo").HasGenericBuilding(blockade)) << "the headquarters' zone";
    EXPECT_FALSE(rig.Zone("Bravo").HasGenericBuilding(blockade)) << "an unknown zone";
}

} // namespace
} // namespace korvun::game
