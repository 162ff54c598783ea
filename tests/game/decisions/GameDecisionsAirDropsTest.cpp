/*
 * Tests the two supply plane decisions, "air_drop" and "starting_drop", from their registration to
 * the delivery of the chosen support. The rig launches a scenario, registers the decisions again
 * and forces cards at the headquarters in Echo; the tests then read the option idents, choose one
 * and look at the region, the results or the plane. What a card offers can differ from one drop to
 * the next, so several tests open many in a row. Between those drops they destroy the decision, so
 * that the next Force starts from a new card.
 */
#include "game/decisions/GameDecisions.h"

#include "game/tokens/CarrierPlane.h"
#include "game/tokens/Deployment.h"
#include "game/tokens/Token.h"
#include "game/tokens/VehicleSystem.h"
#include "game/world/WorldSimulation.h"

#include "tests/game/decisions/ArmedDecisionsRig.h"
#include "tests/game/decisions/CardChecks.h"

#include "customscenarios/MetaVariables.h"
#include "customscenarios/Scenario.h"
#include "foundation/core/Difficulty.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace korvun::game {
namespace {

using com::korvunworks::foundation::MetaVariables;
using korvun::engine::Difficulty;
using test::OptionIdents;
using test::OptionOf;

// Sorts offered idents into civilian and other: an ident missing here counts as military in the
// test of the easy difficulties, so a new civilian package has to be added. Note that "reputation"
// and "supplies" count as civilian.
const std::set<std::string> kCivilianPackages { "healthcare", "education", "water", "rural_support", "urban_support",
    "remote_outreach", "jobs", "dirt_roads", "main_roads", "highways", "telecoms", "security", "reputation", "pr_team",
    "supplies" };
// These idents have the form party, underscore, kind. The last test takes them apart at the first
// underscore to work out which plane to expect.
const std::set<std::string> kStartingUnits { "coalition_urban", "coalition_rural", "coalition_remote", "coalition_tank",
    "national_urban", "national_rural", "national_remote", "national_tank" };

/// The air drop scenario launched, its headquarters in Echo, at game turn 30.
class AirDropRig : public test::ArmedDecisionsRig {
public:
    explicit AirDropRig(MetaVariables::OfficialScenario official = MetaVariables::OfficialScenario::Airdrop)
    {
        auto scenario = std::make_shared<com::korvunworks::foundation::Scenario>();
        scenario->meta.officialScenario = official;
        World().launchdata->scenario = scenario;
        // Registration reads the launch, and the base rig made its decisions before this scenario
        // was set, so they are made again here. Setting the scenario after this call would leave
        // the supply planes out.
        RegisterAgain();
        // The turn is set through a static call and belongs to no single rig, so it is set here
        // rather than taken over from an earlier test. Turn 30 is one on which an air drop may
        // come.
        Simulator::SetGameturn(30);
        Region().difficulty = Difficulty::Normal;
    }
    // This body runs before the base rig is torn down, so the world and its launch data can still
    // be reached.
    ~AirDropRig() { World().launchdata->scenario = nullptr; }
    AirDropRig(const AirDropRig&) = delete;
    AirDropRig& operator=(const AirDropRig&) = delete;

    // Hides the base rig's Force: the zone is fixed to Echo, and a card that does not open throws
    // instead of coming back empty, so tests can use the card without checking it.
    std::shared_ptr<Card> Force(const std::string& ident)
    {
        card = decisions->ForceDecision(ident, &Zone("Echo"), nullptr, {});
        if (!card) throw std::runtime_error("no card " + ident);
        return card;
    }
    void Choose(const std::string& ident) { decisions->MakeDecision(*card, OptionOf(*card, ident)); }
    const Deployment::Trainee* LastTrainee() const
    {
        const Deployment* queue = Deployment::Of(&World());
        return queue != nullptr && InTraining() > 0 ? queue->At(static_cast<size_t>(InTraining() - 1)) : nullptr;
    }
};

TEST(GameDecisionsAirDropsTest, TheSupplyPlanesCarryTheirAttributesAndFlyOnlyInTheAirDropScenario)
{
    AirDropRig rig;
    for (const char* ident : { "air_drop", "starting_drop" }) {
        SCOPED_TRACE(ident);
        const BaseGameDecisions::Decision* decision = rig.decisions->Find(ident);
        ASSERT_NE(decision, nullptr);
        const VeskoDecisionAttribute& meta = *decision->meta;
        EXPECT_EQ(meta.maxfire, -1);
        EXPECT_EQ(meta.recent_event_and_dec_counter, 1);
        EXPECT_TRUE(meta.reset_event_counter);
        EXPECT_EQ(meta.repeat_interval, 0);
        EXPECT_EQ(meta.deadline, 20);
        EXPECT_FALSE(meta.do_not_serialize);
        EXPECT_FALSE(meta.trigger.has_value());
        EXPECT_EQ(meta.token, "airdrop");
        EXPECT_TRUE(meta.kibana);
        EXPECT_FALSE(meta.mutex.has_value());
        EXPECT_FLOAT_EQ(meta.mutex_speed_mod, 1.0f);
    }
    // In another scenario the decisions are not registered at all, which is why Find gives null
    // instead of a decision whose conditions refuse.
    AirDropRig elsewhere(MetaVariables::OfficialScenario::Genie);
    EXPECT_EQ(elsewhere.decisions->Find("air_drop"), nullptr);
    EXPECT_EQ(elsewhere.decisions->Find("starting_drop"), nullptr);
}

TEST(GameDecisionsAirDropsTest, AnAirDropComesEveryThirtyTurnsAtTheHeadquarters)
{
    struct Case {
        int32_t turn;
        bool allowed;
    };
    // Allowed turns are the multiples of 30 except 0: 60 and 150 pass, while 45 and 91 fall
    // between two drops. Turn 0 divides evenly too, so it needs its own refusal.
    const Case cases[]
        = { { 0, false }, { 29, false }, { 30, true }, { 45, false }, { 60, true }, { 91, false }, { 150, true } };
    AirDropRig rig;
    BaseGameDecisions::Decision& drop = *rig.decisions->Find("air_drop");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.turn);
        Simulator::SetGameturn(c.turn);
        EXPECT_EQ(rig.decisions->MeetsGlobalCondition(drop), c.allowed);
    }
    EXPECT_TRUE(rig.decisions->meetsLocalCondition(drop, &rig.Zone("Echo")));
    EXPECT_FALSE(rig.decisions->meetsLocalCondition(drop, &rig.Zone("Bravo")));
    // The loop leaves the game at turn 150, where the air drop is allowed, so the turn is not what
    // holds the starting drop back.
    EXPECT_FALSE(rig.decisions->MeetsGlobalCondition(*rig.decisions->Find("starting_drop"))) << "forced only";
}

TEST(GameDecisionsAirDropsTest, TheEasyDifficultiesOfferACivilianAndAMilitaryPackageFirst)
{
    for (const int32_t difficulty : { Difficulty::Casual, Difficulty::Normal }) {
        SCOPED_TRACE(difficulty);
        AirDropRig rig;
        rig.Region().difficulty = difficulty;
        // One card could match by chance, so the order is checked on four in a row.
        for (int32_t drop = 0; drop < 4; ++drop) {
            rig.Force("air_drop");
            const std::vector<std::string> idents = OptionIdents(*rig.card);
            ASSERT_EQ(idents.size(), 3u);
            // Position matters: the first option must be civilian and the second must not be. The
            // third may be of either kind and is left unchecked.
            EXPECT_TRUE(kCivilianPackages.contains(idents[0])) << idents[0];
            EXPECT_FALSE(kCivilianPackages.contains(idents[1])) << idents[1];
            EXPECT_EQ(rig.card->title, "Supply plane incoming...");
            rig.decisions->DestroyDecisions("air_drop");
        }
    }
}

TEST(GameDecisionsAirDropsTest, PackagesShownLessOftenComeFirst)
{
    AirDropRig rig;
    // Normal, the rig's default, ties the first two options to a kind, so this test moves away
    // from it.
    rig.Region().difficulty = Difficulty::Brutal;
    // Gathers the idents of all four cards. Inserting one that is already present reports false,
    // so a package shown twice within the four drops fails, even if it was never chosen.
    std::set<std::string> seen;
    for (int32_t drop = 0; drop < 4; ++drop) {
        rig.Force("air_drop");
        for (const std::string& ident : OptionIdents(*rig.card))
            EXPECT_TRUE(seen.insert(ident).second) << ident << " came again before the others were shown";
        rig.decisions->DestroyDecisions("air_drop");
    }
}

TEST(GameDecisionsAirDropsTest, EachPackageDeliversItsSupport)
{
    AirDropRig rig;
    WorldSimulation& region = rig.Region();
    rig.Force("air_drop");
    struct Case {
        const char* ident;
        std::function<float()> measure;
        float change;
    };
    // Read before any package is taken, because the weaponry case expects a gain of half the
    // starting value: a modifier of 1.0 should rise by 0.5.
    const float strength = region.soldier_strength_mod;
    const Case cases[] = {
        { "reputation", [&region] { return region.auth_change_other; }, 20.0f },
        { "supplies", [&region] { return region.dollar_currency; }, 25.0f },
        { "stronger_nat_soldiers", [&region] { return region.nat_soldier_strength_mult; }, 2.0f },
        { "advanced_weaponry", [&region] { return region.soldier_strength_mod; }, strength * 0.5f },
        { "decrease_insurgent_capability", [&region] { return region.rebel_max_strength_local; }, -7.0f },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ident);
        // Taken before the redraws below, so a package that changed its value merely by being
        // shown would also fail the comparison after the choice.
        const float before = c.measure();
        bool found = false;
        // A card offers a few packages at a time, so cards are drawn until the wanted one turns
        // up, 40 at the most. Without that limit a package that is never offered would hang the
        // test.
        for (int32_t tries = 0; tries < 40 && !found; ++tries) {
            rig.decisions->DestroyDecisions("air_drop");
            rig.Force("air_drop");
            const auto idents = OptionIdents(*rig.card);
            found = std::find(idents.begin(), idents.end(), c.ident) != idents.end();
        }
        ASSERT_TRUE(found);
        rig.Choose(c.ident);
        EXPECT_NEAR(c.measure() - before, c.change, 1e-4f);
        ASSERT_FALSE(rig.card->results.empty());
        EXPECT_EQ(rig.card->results.front().title, "Support Delivered");
    }
}

TEST(GameDecisionsAirDropsTest, AOnceOnlyPackageNeverReturnsAfterItWasTaken)
{
    AirDropRig rig;
    rig.Region().difficulty = Difficulty::Brutal;
    rig.Force("air_drop");
    std::string taken;
    // Packages named in this condition are not held to the once-only rule. There is no break, so
    // the last remaining ident on the card is the one taken.
    for (const std::string& ident : OptionIdents(*rig.card))
        if (ident != "reputation" && ident != "supplies" && ident != "garrisons" && ident != "stronger_nat_soldiers"
            && ident != "decrease_insurgent_capability" && ident != "airstrikes" && ident != "drones"
            && ident != "nat_soldier")
            taken = ident;
    ASSERT_FALSE(taken.empty());
    rig.Choose(taken);
    // Nothing is chosen in these twelve drops, so the package taken above is the only one that the
    // test has used up.
    for (int32_t drop = 0; drop < 12; ++drop) {
        rig.decisions->DestroyDecisions("air_drop");
        rig.Force("air_drop");
        const auto idents = OptionIdents(*rig.card);
        EXPECT_EQ(std::find(idents.begin(), idents.end(), taken), idents.end()) << taken;
    }
}

TEST(GameDecisionsAirDropsTest, NationalSoldiersAreOfferedOnlyWhileTheRegionHasFew)
{
    AirDropRig rig;
    rig.Region().difficulty = Difficulty::Brutal;
    // Set before the first card opens, since the options are already settled when Force returns.
    // Four soldiers are enough to keep the package away.
    rig.Region().total_nat_soldiers = 4;
    for (int32_t drop = 0; drop < 12; ++drop) {
        rig.Force("air_drop");
        const auto idents = OptionIdents(*rig.card);
        EXPECT_EQ(std::find(idents.begin(), idents.end(), "nat_soldier"), idents.end());
        rig.decisions->DestroyDecisions("air_drop");
    }
}

TEST(GameDecisionsAirDropsTest, LateAirDropsWearDownTheReputationLossFactorToItsFloor)
{
    AirDropRig rig;
    // Opening the card changes the factor; no option is chosen in this test. At turn 60 the first
    // drop moves 0.49 to 0.496, a step of 0.006. A second such step would give 0.502, so the 0.5
    // expected at the end shows the limit at work.
    rig.Region().no_progress_auth_mod = 0.49f;
    Simulator::SetGameturn(30);
    rig.Force("air_drop");
    EXPECT_FLOAT_EQ(rig.Region().no_progress_auth_mod, 0.49f) << "before turn 50";
    rig.decisions->DestroyDecisions("air_drop");
    Simulator::SetGameturn(60);
    rig.Force("air_drop");
    EXPECT_FLOAT_EQ(rig.Region().no_progress_auth_mod, 0.496f);
    rig.decisions->DestroyDecisions("air_drop");
    rig.Force("air_drop");
    EXPECT_FLOAT_EQ(rig.Region().no_progress_auth_mod, 0.5f);
}

TEST(GameDecisionsAirDropsTest, TheStartingDropOffersThreeDifferentUnitsAndFliesTheChosenOneInToTheHeadquarters)
{
    AirDropRig rig;
    Simulator::SetGameturn(1);
    rig.Force("starting_drop");
    const std::vector<std::string> idents = OptionIdents(*rig.card);
    ASSERT_EQ(idents.size(), 3u);
    EXPECT_EQ(std::set<std::string>(idents.begin(), idents.end()).size(), 3u);
    for (const std::string& ident : idents)
        EXPECT_TRUE(kStartingUnits.contains(ident)) << ident;
    const int32_t queued = rig.InTraining();
    rig.Choose(idents.front());
    EXPECT_EQ(rig.card->results.front().title, "Support Delivered");
    EXPECT_EQ(rig.InTraining(), queued) << "the unit comes by plane, not through the training queue";
    const std::vector<CarrierPlane*> planes = rig.World().GetEntity().Get<VehicleSystem>()->Get<CarrierPlane>();
    ASSERT_EQ(planes.size(), 1u);
    CarrierPlane& plane = *planes.front();
    EXPECT_EQ(plane.zone, &rig.Zone("Echo"));
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test: "national_tank" passes and "coalition_tank" does not.
    const bool national = idents.front().rfind("national_", 0) == 0;
    EXPECT_EQ(plane.party, national ? Partisan::National : Partisan::International);
    // Keeps what follows the first underscore, so "coalition_remote" gives "remote".
    const std::string kind = idents.front().substr(idents.front().find('_') + 1);
    // Whatever is not urban, rural or remote counts as a tank, which fits the idents in
    // kStartingUnits.
    const CarrierPlane::AttachmentType carried = kind == "urban" ? CarrierPlane::AttachmentType::UrbanSpecialist
        : kind == "rural"                                        ? CarrierPlane::AttachmentType::RuralSpecialist
        : kind == "remote"                                       ? CarrierPlane::AttachmentType::RemoteSpecialist
                                                                 : CarrierPlane::AttachmentType::Tank;
    EXPECT_EQ(plane.attachment, carried) << idents.front();

    // Walks the zone's tokens anew on each call, so the same lambda serves for the count before
    // the flight and the list after it. Tokens of other templates are passed over.
    const auto soldiers = [&rig] {
        std::vector<Token*> found;
        for (Token* token : rig.Zone("Echo").tokens)
            if (token->templatePath == CarrierPlane::kInternationalUnit
                || token->templatePath == CarrierPlane::kNationalUnit)
                found.push_back(token);
        return found;
    };
    const size_t before = soldiers().size();
    // Flies the plane by hand in steps of 0.05. The 400 steps cover 20 units of time, so a plane
    // that never drops its load fails the next check instead of looping forever.
    for (int32_t frame = 0; frame < 400 && !plane.deployed; ++frame)
        plane.Fly(0.05f);
    ASSERT_TRUE(plane.deployed);
    const std::vector<Token*> after = soldiers();
    // Must hold before back() is used below: exactly one unit was added, and the checks take the
    // last one in the zone's list to be it.
    ASSERT_EQ(after.size(), before + 1) << "the plane dropped one unit at the headquarters";
    EXPECT_EQ(after.back()->templatePath, national ? CarrierPlane::kNationalUnit : CarrierPlane::kInternationalUnit);
    EXPECT_EQ(after.back()->attachment, carried) << "with what it was asked to carry";
}

} // namespace
} // namespace korvun::game
