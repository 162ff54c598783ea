/*
 * Tests the sites that stand in a zone, which are embassies, depots, lamps and gift boxes, from
 * their placing to their removal or collection and through a save. The fixture adds the token
 * systems, puts the headquarters in Echo and writes the triggers, achievements and decisions it
 * hears into lists. A test places a token, sets the zone's control, soldiers and insurgents by
 * hand, runs token turns and checks the token, the region and those lists. Running a token turn
 * does not move Simulator's turn, which starts at 5, so tests that depend on the date set it
 * themselves.
 */
#include "game/campaign/ScoreCard.h"
#include "game/tokens/Depots.h"
#include "game/tokens/GiftToken.h"
#include "game/tokens/SoldierKinds.h"
#include "game/tokens/TokenSystems.h"
#include "game/tokens/VIP.h"
#include "game/world/Neighbour.h"
#include "game/world/WorldSaves.h"
#include "game/world/WorldSimulation.h"

#include "tests/game/tokens/TokenWorld.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include "foundation/data/SaveContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace korvun::game::test {
namespace {

/// The fixture world with every token system and the headquarters in Echo; triggers, decisions and
/// achievements are heard.
class SiteWorld : public testing::Test {
protected:
    SiteWorld()
    {
        AddTokenSystems(*fixture.world);
        fixture.world->PlaceNexus(fixture.Zone("Echo"));
        WorldController& world = *fixture.world;
        m_triggers = world.events.trigger.Connect(
            [this](const std::string& name, ZoneSimulate*) { triggers.push_back(name); });
        m_achievements
            = world.events.achievement.Connect([this](const std::string& name) { achievements.push_back(name); });
        // A decision goes to a single handler that is assigned, unlike the two signals above that
        // are connected. Each one is stored with its zone, as in wish@Foxtrot, so that one
        // comparison covers both.
        world.events.forceDecision = [this](const std::string& ident, ZoneController& zone) {
            decisions.push_back(ident + "@" + zone.ident());
        };
        Simulator::SetGameturn(5);
    }

    // Spawns a token and runs two steps so that its arrival is finished before the test reads it.
    // It throws on failure because it returns a reference, and googletest's ASSERT macros work
    // only in functions that return void.
    template <typename Kind> Kind& Place(const std::string& zone, const char* path)
    {
        ZoneController& into = fixture.Zone(zone);
        Kind* made = fixture.world->tokens->SpawnToken<Kind>(into, into.position(), path, true);
        if (made == nullptr) throw std::runtime_error(std::string("no token from ") + path);
        fixture.harness.Step(2);
        return *made;
    }
    /// One turn of the token collection.
    void TokenTurn() { fixture.world->tokens->SimulateQ0(fixture.Region(), *fixture.world); }
    // Looks for the token's address and reads nothing from the token, so it can be asked about one
    // that has already been removed.
    bool Stands(const Token& token) const
    {
        const auto& all = fixture.world->tokens->All();
        return std::find(all.begin(), all.end(), &token) != all.end();
    }
    // The lists grow for the whole length of a test, so a test that repeats an event compares
    // counts from before and after.
    int Heard(const std::vector<std::string>& list, const std::string& name) const
    {
        return static_cast<int>(std::count(list.begin(), list.end(), name));
    }

    FixtureWorld fixture;
    std::vector<std::string> triggers;
    std::vector<std::string> achievements;
    std::vector<std::string> decisions;

private:
    // The connections come after the lists in the class, so they are destroyed before the lists
    // that their callbacks write to.
    eng::Connection m_triggers;
    eng::Connection m_achievements;
};

TEST_F(SiteWorld, TheEmbassyMarksItsZoneAndWeakensWhileInsurgentsHoldIt)
{
    ZoneSimulate& bravo = fixture.Zone("Bravo").local();
    // Read before the embassy is placed, because its arrival raises the rating by 0.1.
    const float intel = bravo.new_intel_rating;
    VIP& embassy = Place<VIP>("Bravo", VIP::kTemplatePath);
    EXPECT_TRUE(bravo.has_vip);
    EXPECT_TRUE(embassy.discovered());
    EXPECT_EQ(Heard(triggers, "vip_active"), 1);
    EXPECT_FLOAT_EQ(bravo.new_intel_rating, intel + 0.1f);
    EXPECT_EQ(embassy.GetMinimapTokenType(), MinimapToken::TokenType::VIP);
    EXPECT_EQ(embassy.GetTopBarStatus()->second, "Embassy");
    EXPECT_EQ(embassy.GetStatus(), "Located in Bravo");

    struct Case {
        const char* name;
        bool held, fight;
        float progress;
        int32_t insurgents, soldiers;
        float change;
    };
    // Health starts each row at 0.6. An undefended siege takes it to 0.57. A fight at progress 0.2
    // costs (1 - 0.2) squared x 0.025 = 0.016 and leaves 0.584, while at 0.5 it costs nothing.
    // Only a zone clear of insurgents mends, to 0.615; insurgents who do not hold the zone still
    // stop the mending.
    const std::vector<Case> cases {
        { "held, no fight, nobody defends", true, false, 0.0f, 3, 0, -0.03f },
        { "held, a fight going badly", true, true, 0.2f, 2, 1, (0.8f * 0.8f) * -0.025f },
        { "held, a fight going well", true, true, 0.5f, 2, 1, 0.0f },
        { "held, no fight but soldiers there", true, false, 0.0f, 2, 1, 0.0f },
        { "clear of insurgents", false, false, 0.0f, 0, 0, 0.015f },
        { "insurgents present but not holding it", false, false, 0.0f, 2, 0, 0.0f },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bravo.zone_rebel_control = c.held;
        bravo.fight_active = c.fight;
        bravo.fight_progress = c.progress;
        bravo.rebel_rebel = c.insurgents;
        bravo.num_int_soldiers = c.soldiers;
        embassy.health = 0.6f;
        TokenTurn();
        EXPECT_NEAR(embassy.health, 0.6f + c.change, 1e-6f);
        EXPECT_FLOAT_EQ(embassy.fillAmount, 0.6f) << "the fill shows the health before the turn";
        EXPECT_EQ(embassy.statusSprite, c.held ? "pulse" : "none");
    }
    // The texts follow the fight at once, with no turn run in between.
    bravo.fight_active = true;
    EXPECT_EQ(embassy.GetTopBarStatus()->second, "Embassy - Under attack");
    EXPECT_EQ(embassy.GetStatus(), "Embassy under siege");
}

TEST_F(SiteWorld, AnEmbassyThatRecoversFromAQuarterOfItsHealthEarnsTheRescue)
{
    VIP& embassy = Place<VIP>("Bravo", VIP::kTemplatePath);
    embassy.health = 0.3f;
    TokenTurn();
    EXPECT_EQ(Heard(achievements, "embassy_rescue"), 0);
    // A quarter exactly still counts as near loss, while 0.3 above did not. One quiet turn adds
    // 0.015, which gives 0.265 and the achievement.
    embassy.health = 0.25f;
    TokenTurn();
    EXPECT_EQ(Heard(achievements, "embassy_rescue"), 1);
    EXPECT_NEAR(embassy.health, 0.265f, 1e-6f);
    // Mending from here would pass the region's maximum, so the turn has to cap it.
    embassy.health = 1.0f;
    TokenTurn();
    EXPECT_FLOAT_EQ(embassy.health, fixture.Region().fort_hq_max_health) << "the health has its ceiling";
}

TEST_F(SiteWorld, ANewGameOpensItsEmbassiesAwayFromInsurgentBasesAndTheHeadquarters)
{
    std::vector<std::string> news;
    const eng::Connection heard = fixture.world->events.news.Connect(
        [&news](const std::string& line, int32_t priority) { news.push_back(line + "/" + std::to_string(priority)); });
    // Only the zone's flag is set and no base token is placed; the choice of embassy zones has to
    // respect the flag by itself.
    fixture.Zone("Foxtrot").local().has_rebel_base = true;
    fixture.Region().num_vips_start = 2;
    const std::vector<ZoneController*> placed = fixture.Region().PlaceEmbassies();
    // Not the base's zone nor its neighbours, not the headquarters' zone; remote zones only after the others.
    std::vector<std::string> expected;
    std::vector<std::string> remote;
    for (ZoneController* zone : fixture.world->zones) {
        // A neighbour link may have no zone behind it, so that is checked before its name is read.
        const bool nextToBase = std::any_of(zone->neighbours.begin(), zone->neighbours.end(),
            [](const Neighbour& link) { return link.Zone() != nullptr && link.Zone()->ident() == "Foxtrot"; });
        if (zone->ident() == "Foxtrot" || zone->ident() == "Echo" || nextToBase) continue;
        (zone->core_zone_type == CoreZoneType::Remote ? remote : expected).push_back(zone->ident());
    }
    expected.insert(expected.end(), remote.begin(), remote.end());
    // Needed before the resize, which would otherwise pad a short list with empty names.
    ASSERT_GE(expected.size(), 2u);
    expected.resize(2);
    std::vector<std::string> where;
    for (ZoneController* zone : placed)
        where.push_back(zone->ident());
    EXPECT_EQ(where, expected);
    ASSERT_EQ(placed.size(), 2u);
    // The clock is paused so that the steps bring the new embassies in without the game itself
    // moving on.
    fixture.Clock().Pause();
    fixture.harness.Step(2);
    for (ZoneController* zone : placed) {
        EXPECT_TRUE(zone->local().has_vip) << zone->ident();
        EXPECT_FLOAT_EQ(zone->local().intel, 1.0f) << "the embassy's zone is known";
    }
    EXPECT_EQ(fixture.world->tokens->GetTokens<VIP>().size(), 2u);
    ASSERT_EQ(news.size(), 2u);
    // The listener joins the line and its priority with a slash, so this also checks that the
    // priority is 1.
    EXPECT_EQ(news[0], "Embassy located in " + placed[0]->local().real_zone_name + "/1");
}

TEST_F(SiteWorld, ANewGameHidesItsDepotsInUnknownZonesOpenToSoldiers)
{
    fixture.Clock().Pause();
    // Each zone is made unknown first, so that Bravo is ruled out only by what is set next.
    for (ZoneController* zone : fixture.world->zones)
        zone->local().full_intel = false;
    fixture.Zone("Bravo").local().full_intel = true;
    fixture.Zone("Delta").local().force_gov_control = true;
    WorldSimulation& region = fixture.Region();
    // Six depots are asked for and two zones are open, so one tank depot and one specialist depot
    // are expected: the five specialists must not crowd out the tank depot.
    region.num_tank_depos = 1;
    region.num_specialist_depos = 5;
    const std::vector<ZoneController*> placed = region.PlaceStartingDepots();
    fixture.harness.Step(2);
    // Charlie and Foxtrot are mountains, Bravo is known and Delta is held: Alpha and Echo remain.
    ASSERT_EQ(placed.size(), 2u) << "no more depots than open zones";
    for (ZoneController* zone : placed)
        EXPECT_TRUE(zone->ident() == "Alpha" || zone->ident() == "Echo") << zone->ident();
    // A zone takes one depot at most, even when more are still waiting for a place.
    EXPECT_NE(placed[0], placed[1]);
    EXPECT_EQ(fixture.world->tokens->GetTokens<TankDepot>().size(), 1u);
    EXPECT_EQ(fixture.world->tokens->GetTokens<SpecialistDepot>().size(), 1u);
    EXPECT_FALSE(fixture.world->tokens->GetTokens<TankDepot>()[0]->discovered()) << "depots start hidden";
}

TEST_F(SiteWorld, TheEmbassyRemovedBeforeTheEvacuationLosesTheGame)
{
    ZoneController& bravo = fixture.Zone("Bravo");
    VIP& embassy = Place<VIP>("Bravo", VIP::kTemplatePath);
    fixture.Region().debug_resume = false;
    // Held by insurgents with no soldiers there, the embassy loses 0.03 a turn: 33 turns take 0.99
    // and leave 0.01, so the 34th reaches zero.
    bravo.local().zone_rebel_control = true;
    bravo.local().rebel_rebel = 4;
    // Empty until the game is over. A win is stored as None, so the comparison at the end fails
    // both when nothing was heard and when the game was won.
    std::optional<ScoreCard::CustomReason> ended;
    const eng::Connection over = fixture.world->events.gameOver.Connect(
        [&ended](const ScoreCard& card) { ended = card.gameWin ? ScoreCard::CustomReason::None : card.reason; });
    int32_t turns = 0;
    // The limit of 60 ends the loop if the embassy never falls.
    while (Stands(embassy) && turns < 60) {
        TokenTurn();
        ++turns;
    }
    ASSERT_FALSE(Stands(embassy)) << "thirty-four turns of siege bring it down";
    EXPECT_EQ(turns, 35) << "at 0.03 a turn it reaches zero on the 34th turn and is removed on the next";
    EXPECT_FALSE(bravo.local().has_vip);
    ASSERT_NE(fixture.world->playerScoreCard, nullptr);
    EXPECT_FALSE(fixture.world->playerScoreCard->gameWin);
    EXPECT_EQ(fixture.world->playerScoreCard->reason, ScoreCard::CustomReason::VipDestroyed);
    EXPECT_FALSE(fixture.world->IsSavingAllowed()) << "an ending game is not saved";

    // The world's end-of-game check waits the card's four turns, then ends the game lost.
    for (int32_t turn = 6; turn <= 9; ++turn) {
        Simulator::SetGameturn(turn);
        fixture.world->CheckGameEnd();
        EXPECT_FALSE(fixture.world->gameEnded) << turn;
    }
    Simulator::SetGameturn(10);
    fixture.world->CheckGameEnd();
    EXPECT_TRUE(fixture.world->gameEnded);
    EXPECT_EQ(ended, ScoreCard::CustomReason::VipDestroyed);
}

TEST_F(SiteWorld, AnEmbassyRemovedAfterASuccessfulEvacuationEndsTheEvacuationInstead)
{
    struct Case {
        const char* name;
        float timer;
        int32_t insurgents;
        bool held;
        bool lost;
    };
    // The first row meets all three conditions: the timer at 1, no insurgents, and the zone not
    // held. Each other row breaks just one of them, and 0.999 shows that a timer almost full is
    // not enough.
    const std::vector<Case> cases {
        { "evacuated from a clear zone", 1.0f, 0, false, false },
        { "the evacuation still running", 0.999f, 0, false, true },
        { "insurgents in the zone", 1.0f, 1, false, true },
        { "the zone held by insurgents", 1.0f, 0, true, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A card left from an earlier row would make the next one look lost.
        fixture.world->playerScoreCard.reset();
        ZoneSimulate& bravo = fixture.Zone("Bravo").local();
        // The zone is quiet while the embassy is placed; the row's own insurgents and control come
        // afterwards, just before the removal.
        bravo.rebel_rebel = 0;
        bravo.zone_rebel_control = false;
        VIP& embassy = Place<VIP>("Bravo", VIP::kTemplatePath);
        fixture.Region().embassy_evacuation_timer = c.timer;
        bravo.rebel_rebel = c.insurgents;
        bravo.zone_rebel_control = c.held;
        ASSERT_TRUE(embassy.Destroy());
        EXPECT_EQ(fixture.world->playerScoreCard != nullptr, c.lost);
        // A successful evacuation uses up the timer, so it returns to 0.
        if (!c.lost) {
            EXPECT_FLOAT_EQ(fixture.Region().embassy_evacuation_timer, 0.0f);
        }
        fixture.harness.Step(1);
    }
}

TEST_F(SiteWorld, ADepotIsGatheredWhileSoldiersStayAndStartsOverWhenTheyLeave)
{
    ZoneSimulate& alpha = fixture.Zone("Alpha").local();
    TankDepot& depot = Place<TankDepot>("Alpha", TankDepot::kTemplatePath);
    EXPECT_TRUE(depot.lockMovement);
    EXPECT_FALSE(depot.clickable);
    EXPECT_EQ(depot.discoveredSound, "audio/Depot_Collect_2");
    EXPECT_FALSE(depot.GetTopBarStatus()) << "unfound depots say nothing";
    ASSERT_TRUE(fixture.world->events.hasTankDepot);
    EXPECT_TRUE(fixture.world->events.hasTankDepot(alpha));
    EXPECT_FALSE(fixture.world->events.hasTankDepot(fixture.Zone("Bravo").local()));

    alpha.num_int_soldiers = 1;
    alpha.full_intel = true;
    // Four of the ten points needed, which is the fill of 0.4 checked below.
    depot.points_elapsed = 4.0f;
    TokenTurn();
    EXPECT_TRUE(depot.discovered());
    EXPECT_TRUE(depot.fillVisible);
    EXPECT_FLOAT_EQ(depot.fillAmount, 0.4f);
    EXPECT_EQ(Heard(triggers, "depot_discovered"), 1);
    EXPECT_EQ(depot.GetTopBarStatus()->first, "tankdepot");

    // Points are not kept for later: a single turn without soldiers takes them from 4 to 0.
    alpha.num_int_soldiers = 0;
    TokenTurn();
    EXPECT_FLOAT_EQ(depot.points_elapsed, 0.0f) << "nobody gathering: it starts over";

    alpha.num_int_soldiers = 1;
    // The full ten points are there when the turn runs, so the depot is collected in that turn,
    // leaves the map and asks for its decision.
    depot.points_elapsed = 10.0f;
    TokenTurn();
    EXPECT_FALSE(Stands(depot));
    EXPECT_EQ(decisions, (std::vector<std::string> { "tank_depot_collected@Alpha" }));
}

TEST_F(SiteWorld, OneSoldierFillsAFoundSpecialistDepotInTenTurns)
{
    ZoneController& delta = fixture.Zone("Delta");
    SpecialistDepot& depot = Place<SpecialistDepot>("Delta", SpecialistDepot::kTemplatePath);
    // Full intel lets the next turn find the depot before the soldier comes, so his first turn
    // already counts.
    delta.local().full_intel = true;
    TokenTurn();
    ASSERT_TRUE(depot.discovered());
    auto* soldier
        = fixture.world->tokens->SpawnToken<IntSoldier>(delta, delta.position(), IntSoldier::kTemplatePath, true);
    ASSERT_NE(soldier, nullptr);
    fixture.harness.Step(2);
    // The loop counts points from turn one, so the soldier has to have arrived before it begins.
    ASSERT_TRUE(soldier->has_arrived());
    // One point a turn, nine in all, and still no decision. The turn after the loop brings the
    // tenth point and collects the depot at once.
    for (int32_t turn = 1; turn <= 9; ++turn) {
        TokenTurn();
        EXPECT_FLOAT_EQ(depot.points_elapsed, static_cast<float>(turn));
        EXPECT_TRUE(soldier->isGatheringSpecialistDepot);
        EXPECT_FALSE(soldier->ShouldSupport()) << "a gathering soldier supports nobody";
    }
    EXPECT_TRUE(decisions.empty());
    // Copied now, because the next turn removes the depot and its drawn kind is needed for the
    // expected decision.
    const std::string kind = depot.TypeName();
    TokenTurn();
    EXPECT_FALSE(Stands(depot));
    EXPECT_EQ(decisions, (std::vector<std::string> { "specialist_depot_collected_" + kind + "@Delta" }));
    // The soldier's flag is checked one turn after the depot has gone.
    TokenTurn();
    EXPECT_FALSE(soldier->isGatheringSpecialistDepot) << "nothing left to gather";
}

TEST_F(SiteWorld, InsurgentsHoldingADepotsZoneUnopposedBlowItUp)
{
    for (const bool tank : { true, false }) {
        SCOPED_TRACE(tank ? "tank depot" : "specialist depot");
        ZoneSimulate& charlie = fixture.Zone("Charlie").local();
        charlie.zone_rebel_control = false;
        // The two arms have different types, so both are cast to the shared base to give the
        // conditional one result type.
        Depot& depot = tank ? static_cast<Depot&>(Place<TankDepot>("Charlie", TankDepot::kTemplatePath))
                            : static_cast<Depot&>(Place<SpecialistDepot>("Charlie", SpecialistDepot::kTemplatePath));
        const float strength = fixture.Region().rebel_max_strength_local;
        const int32_t autospawn = charlie.local_autospawn;
        const int destroyedBefore = Heard(triggers, "depot_destroyed");
        charlie.zone_rebel_control = true;
        charlie.rebel_rebel = 2;
        // One national soldier is enough to stop the blast, although the insurgents hold the zone
        // and outnumber him.
        charlie.num_nat_soldiers = 1;
        TokenTurn();
        EXPECT_TRUE(Stands(depot)) << "a soldier holds on";
        charlie.num_nat_soldiers = 0;
        TokenTurn();
        EXPECT_FALSE(Stands(depot));
        // Both kinds of depot give the insurgents the same gain of 3 in strength and 3 in
        // autospawn; only the trigger differs, as it is fired for the tank depot alone.
        EXPECT_FLOAT_EQ(fixture.Region().rebel_max_strength_local, strength + 3.0f);
        EXPECT_EQ(charlie.local_autospawn, autospawn + 3);
        EXPECT_EQ(Heard(triggers, "depot_destroyed") - destroyedBefore, tank ? 1 : 0);
        // A depot that is blown up was not collected, so it must not offer its reward.
        EXPECT_TRUE(decisions.empty());
        fixture.harness.Step(1);
    }
}

TEST_F(SiteWorld, ASpecialistDepotDrawsItsKindAndOffersThatSpecialist)
{
    SpecialistDepot& depot = Place<SpecialistDepot>("Delta", SpecialistDepot::kTemplatePath);
    ASSERT_NE(depot.type, SpecialistDepot::SpecialistType::None) << "a kind is drawn on spawn";
    // The kind is drawn at random, so its name is read from the depot instead of being written
    // into the test.
    const std::string kind = depot.TypeName();
    EXPECT_EQ(depot.toStateSprite, kind);
    depot.SetType(SpecialistDepot::SpecialistType::Urban);
    EXPECT_EQ(depot.fromStateSprite, "urban");
    // Drawing again must not overwrite a kind already set, or the reward could change while the
    // depot stands.
    depot.RandomizeType(fixture.Region());
    EXPECT_EQ(depot.type, SpecialistDepot::SpecialistType::Urban) << "a set kind is kept";
    fixture.Zone("Delta").local().num_int_soldiers = 1;
    depot.points_elapsed = 10.0f;
    TokenTurn();
    EXPECT_EQ(decisions, (std::vector<std::string> { "specialist_depot_collected_urban@Delta" }));
}

TEST_F(SiteWorld, ALampInAnInsurgentHeldZoneArmsThemEveryTurn)
{
    ZoneSimulate& foxtrot = fixture.Zone("Foxtrot").local();
    LampDepot& lamp = Place<LampDepot>("Foxtrot", LampDepot::kTemplatePath);
    ASSERT_TRUE(fixture.world->events.hasLampDepot);
    EXPECT_TRUE(fixture.world->events.hasLampDepot(foxtrot));
    foxtrot.zone_rebel_control = true;
    foxtrot.rebel_rebel = 3;
    foxtrot.full_intel = true;
    const float strength = fixture.Region().rebel_max_strength_local;
    // Enough points to collect the lamp, so that insurgent control is the one thing holding it
    // back.
    lamp.points_elapsed = 10.0f;
    TokenTurn();
    TokenTurn();
    EXPECT_TRUE(Stands(lamp)) << "held by insurgents it cannot be picked up";
    // Two turns at 0.25 each. The strength grows every turn, while the trigger is told only on the
    // first.
    EXPECT_FLOAT_EQ(fixture.Region().rebel_max_strength_local, strength + 0.5f);
    EXPECT_EQ(lamp.stateSprite, "rebel");
    EXPECT_FLOAT_EQ(lamp.fillAmount, 1.0f);
    EXPECT_EQ(Heard(triggers, "lamp_insurgents"), 1) << "told once";
    EXPECT_TRUE(lamp.displayedDecision);

    foxtrot.zone_rebel_control = false;
    foxtrot.rebel_rebel = 0;
    // With the zone free again, one turn is enough to collect the lamp, although the test adds no
    // points.
    TokenTurn();
    EXPECT_FALSE(Stands(lamp));
    EXPECT_EQ(decisions, (std::vector<std::string> { "wish@Foxtrot" }));
    EXPECT_EQ(Heard(triggers, "first_lamp_pickup"), 1);
}

TEST_F(SiteWorld, DepotsAndTheEmbassyReadBackRecordByRecord)
{
    test_support::TempFolder folder;
    const std::string quicksave = (folder.Path() / "quicksave.vesko.save").string();
    SpecialistDepot& depot = Place<SpecialistDepot>("Delta", SpecialistDepot::kTemplatePath);
    // Set by hand to replace the random draw, so that the loaded kind can be compared with a known
    // one.
    depot.SetType(SpecialistDepot::SpecialistType::Remote);
    depot.points_elapsed = 6.0f;
    LampDepot& lamp = Place<LampDepot>("Foxtrot", LampDepot::kTemplatePath);
    lamp.displayedDecision = true;
    lamp.points_required = 12.0f;
    Place<VIP>("Bravo", VIP::kTemplatePath).health = 0.7f;
    ASSERT_FALSE(SaveWorldToFile(*fixture.world, quicksave).HasError());
    korvun::engine::SaveContext first(korvun::engine::CurrentSerializationVersion, false);
    fixture.world->Serialize(first, first.phase);

    TokenWorldRig resumed;
    // The second world needs the token systems as well, and gets them before the load, so that
    // they are in place when the tokens are read.
    AddTokenSystems(*resumed.fixture.world);
    const auto loaded = LoadWorldFromFile(*resumed.fixture.world, quicksave);
    ASSERT_FALSE(loaded.HasError()) << loaded.ErrorText();
    korvun::engine::SaveContext second(korvun::engine::CurrentSerializationVersion, false);
    resumed.fixture.world->Serialize(second, second.phase);
    // Comparing the whole saves finds a difference in any stored field. It cannot show a field
    // that neither save contains, which is why the values are also read one by one below.
    EXPECT_EQ(second.ToFileBytes(), first.ToFileBytes());
    auto depots = resumed.tokens->GetTokens<SpecialistDepot>();
    ASSERT_EQ(depots.size(), 1u);
    EXPECT_EQ(depots[0]->type, SpecialistDepot::SpecialistType::Remote);
    // The sprite must follow the loaded kind, as it does when SetType is called.
    EXPECT_EQ(depots[0]->toStateSprite, "remote");
    EXPECT_FLOAT_EQ(depots[0]->points_elapsed, 6.0f);
    auto lamps = resumed.tokens->GetTokens<LampDepot>();
    ASSERT_EQ(lamps.size(), 1u);
    EXPECT_TRUE(lamps[0]->displayedDecision);
    EXPECT_FLOAT_EQ(lamps[0]->points_required, 12.0f);
    auto embassies = resumed.tokens->GetTokens<VIP>();
    ASSERT_EQ(embassies.size(), 1u);
    EXPECT_FLOAT_EQ(embassies[0]->health, 0.7f);
    EXPECT_TRUE(resumed.fixture.Zone("Bravo").local().has_vip);
}

/// A card that counts what is done with its gifts.
class CountingCard : public GiftCard::Card {
public:
    void Activate(const std::vector<float>& floatMeta) override { activated.push_back(floatMeta); }
    // Only the number of gifts is kept, because the test asks how many went back and not what was
    // in them.
    void ReturnGiftCard(const std::vector<float>&, int32_t count) override { returnedCounts.push_back(count); }
    int32_t HowManyAvailable() override { return 0; }
    std::optional<std::string> unlockTech() const override { return std::nullopt; }
    std::string description() const override { return {}; }
    std::string name() const override { return "Counting"; }
    int32_t dollarCost() const override { return 0; }
    bool targetZone() const override { return false; }
    bool isGift() const override { return true; }

    std::vector<std::vector<float>> activated;
    std::vector<int32_t> returnedCounts;
};

TEST_F(SiteWorld, AGiftBoxIsOpenedOnceOrGoesBackAfterTwentyTurnsUnlessItCameBack)
{
    auto card = std::make_shared<CountingCard>();
    // The catalogue is shared beyond this test, so the card put in here is taken out again by the
    // clear at the end.
    GiftCard::coopCards()[GiftCard::Type::Money] = card;
    ZoneController& echo = fixture.Zone("Echo");
    fixture.Clock().Pause();
    Simulator::SetGameturn(5);
    // The return type is written out because a deduced one would drop the reference and return a
    // copy.
    const auto receive = [&](bool isReturn) -> GiftToken& {
        auto* gift
            = fixture.world->tokens->SpawnToken<GiftToken>(echo, echo.position(), GiftToken::kTemplatePath, true);
        if (gift == nullptr) throw std::runtime_error("no gift box");
        gift->SetType(GiftCard::Type::Money, 3, { 2.5f }, isReturn);
        fixture.harness.Step(1);
        return *gift;
    };

    GiftToken& opened = receive(false);
    EXPECT_EQ(opened.state, "Money");
    EXPECT_TRUE(opened.discovered());
    EXPECT_TRUE(opened.clickable);
    EXPECT_FALSE(opened.IsSerializable()) << "a box would load without its gift, so it is not saved";
    opened.OnClick(fixture.Region(), *fixture.world, echo);
    // The second click follows with no step between, so the box must already know that it has been
    // opened.
    opened.OnClick(fixture.Region(), *fixture.world, echo);
    EXPECT_EQ(card->activated, (std::vector<std::vector<float>> { { 2.5f } })) << "opened once";
    EXPECT_FALSE(Stands(opened));
    fixture.harness.Step(1);

    GiftToken& forgotten = receive(false);
    GiftToken& cameBack = receive(true);
    // The boxes came on turn 5, so turn 24 makes them 19 turns old and turn 25 makes them 20. The
    // steps alone carry out the check here; no token turn is run.
    Simulator::SetGameturn(24);
    fixture.harness.Step(1);
    EXPECT_TRUE(Stands(forgotten)) << "nineteen turns are not enough";
    Simulator::SetGameturn(25);
    fixture.harness.Step(1);
    EXPECT_FALSE(Stands(forgotten));
    // One entry with the full count of 3: the gifts go back together, and the box marked as a
    // return adds no entry.
    EXPECT_EQ(card->returnedCounts, (std::vector<int32_t> { 3 }));
    EXPECT_TRUE(Stands(cameBack)) << "a returned gift never goes back again";

    // A gift whose kind the match holds no card of is dropped with a warning.
    test_support::LogCapture log;
    // Changed to a kind that has no card in the catalogue. The click must still remove the box,
    // even though there is nothing to activate.
    cameBack.giftType = GiftCard::Type::Fort;
    cameBack.OnClick(fixture.Region(), *fixture.world, echo);
    EXPECT_TRUE(log.Contains("Warning", "No gift card 'Fort' in this match's catalogue; the gift is lost."));
    EXPECT_FALSE(Stands(cameBack));
    GiftCard::coopCards().clear();
}

} // namespace
} // namespace korvun::game::test
