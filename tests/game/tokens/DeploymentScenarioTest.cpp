#include "game/tokens/Bubble.h"
#include "game/tokens/Deployment.h"
#include "game/tokens/SoldierKinds.h"
#include "game/tokens/UIToken.h"
#include "game/tokens/WorldTokens.h"

#include "game/insurgents/Footprints.h"

#include "tests/game/tokens/MapPointer.h"
#include "tests/game/tokens/TokenWorld.h"

#include "eng/core/Entity.h"
#include "eng/core/Transform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace korvun::game::test {
namespace {

/// The whole road of one soldier in a headless game on the fixture level, driven the player's way: the
/// headquarters placed from the bubble, the soldier trained in the queue and its chip dragged by the mouse
/// onto Alpha, two links from the headquarters in Echo, where insurgents hold out.
TEST(DeploymentScenario, ASoldierFromTheQueueDraggedTwoLinksAwayTravelsArrivesIsCountedFightsAndWithdraws)
{
    TokenWorldRig rig;
    FixtureWorld& fixture = rig.fixture;
    WorldController& world = *fixture.world;
    Deployment& queue = world.GetEntity().Add<Deployment>();
    MapPointer mouse(fixture);
    std::vector<std::string> decisions;
    world.events.forceDecision
        = [&](const std::string& name, ZoneController& at) { decisions.push_back(name + "@" + at.ident()); };
    ZoneController& echo = fixture.Zone("Echo");
    ZoneController& alpha = fixture.Zone("Alpha");

    // The headquarters placed from the bubble starts game time.
    fixture.Clock().SetSpeedInterval(Simulator::GameSpeed::Uber);
    mouse.Tap({ 20.0f, -60.0f });
    ASSERT_EQ(rig.tokens->GetTokens<Bubble>().size(), 1u);
    fixture.harness.Step(4);
    EXPECT_EQ(Simulator::gameturn(), 0) << "no time before the headquarters stands";
    mouse.Tap(rig.tokens->GetTokens<Bubble>().front()->position());
    fixture.harness.Step(2);
    ASSERT_TRUE(world.AreAllHQsPlaced());
    ASSERT_EQ(world.nexus->zone(), &echo);
    ASSERT_TRUE(fixture.harness.RunUntil([] { return Simulator::gameturn() >= 2; }, 40)) << "time runs";

    // From here the turns are played by hand, as the clock plays them.
    fixture.Clock().Pause();
    WorldSimulation& region = fixture.Region();
    region.debug_resume = true;
    region.insurgency_started = true;
    region.unit_slow_deploy = true;
    alpha.local().intel = 3.0f;
    alpha.local().rebel_rebel = 3;
    int32_t turn = Simulator::gameturn();
    const auto play = [&](int32_t count) {
        for (int32_t i = 0; i < count; ++i) {
            Simulator::SetGameturn(++turn);
            for (auto& quarter : fixture.Clock().quarters)
                quarter.Simulate(region, world);
        }
    };

    // A soldier trains in the queue.
    queue.SpawnTrainee(1, Partisan::International, region.int_soldier_train_time);
    play(region.int_soldier_train_time - 1);
    EXPECT_EQ(queue.NumSoldiersTraining(), 0);
    play(1);
    ASSERT_EQ(queue.NumSoldierReady(Partisan::International), 1);

    // Its chip is dragged onto Alpha; the drag shows the route's logistics and time stands still meanwhile.
    const eng::Vector3 chip = queue.trainees[0]->chip->GetEntity().GetTransform().Position();
    mouse.Press({ chip.x, chip.y });
    mouse.MoveTo({ chip.x - 40.0f, chip.y + 10.0f });
    mouse.MoveTo(alpha.position());
    ASSERT_NE(queue.GetSoldierBeingMoved(), nullptr);
    EXPECT_EQ(queue.GetSoldierBeingMoved()->current, &alpha);
    EXPECT_TRUE(GlobalState::ShouldSpeedPause(&world, false));
    const TravelRoute expected
        = TravelToken::ComputeTravelRoute(nullptr, world, echo, alpha, Partisan::International, {});
    ASSERT_EQ(expected.route.Count(), 3) << "Alpha lies two links from Echo";
    ASSERT_GE(expected.turns, 1);
    EXPECT_NE(
        queue.GetSoldierBeingMoved()->shownStatus->second.find("(logistics: " + std::to_string(expected.turns) + ")"),
        std::string::npos);
    // The route from the headquarters shows as the coalition's footprints while the chip is held there.
    const Footprints* prints = queue.GetSoldierBeingMoved()->GetEntity().GetInChildren<Footprints>();
    ASSERT_NE(prints, nullptr) << "a slow deployment draws its route";
    std::vector<eng::Vector3> marks;
    RouteStrategy(6.0f, 100.0f).Route(expected.route, [&marks](eng::Vector3 at, eng::Quaternion, bool, int32_t) {
        marks.push_back(at);
    });
    const std::vector<eng::Entity*> shown = prints->ShownPrints();
    ASSERT_EQ(shown.size(), marks.size());
    ASSERT_FALSE(shown.empty());
    EXPECT_NEAR(shown.back()->GetTransform().Position().x, marks.back().x, 1e-3f);
    EXPECT_NEAR(shown.back()->GetTransform().Position().y, marks.back().y, 1e-3f);
    const eng::Handle<eng::Entity> firstPrint(*shown.front());
    mouse.Release(alpha.position());
    fixture.harness.Step(2);

    ASSERT_FALSE(queue.HasTrainees());
    EXPECT_FALSE(firstPrint) << "the drop removes the deployment's footprints";
    std::vector<IntSoldier*> soldiers = rig.tokens->GetTokens<IntSoldier>();
    ASSERT_EQ(soldiers.size(), 1u);
    IntSoldier& soldier = *soldiers.front();
    EXPECT_EQ(soldier.zone(), &alpha);
    ASSERT_TRUE(soldier.lastKnownRoute.has_value());
    const auto zones_of = [](const PathRoute<ZoneController>& route) {
        std::vector<ZoneController*> zones;
        std::transform(route.waypoints.begin(), route.waypoints.end(), std::back_inserter(zones),
            [](const auto& waypoint) { return waypoint.hex; });
        return zones;
    };
    EXPECT_EQ(zones_of(soldier.lastKnownRoute->route), zones_of(expected.route))
        << "it travels from the headquarters along the searched route";
    EXPECT_FALSE(soldier.has_arrived());
    EXPECT_EQ(alpha.local().num_int_soldiers, 0) << "not counted while it travels";

    // It arrives, is counted in Alpha and as support in Alpha's land neighbours, and fights.
    play(expected.turns);
    ASSERT_TRUE(soldier.has_arrived());
    EXPECT_EQ(alpha.local().num_int_soldiers, 1);
    EXPECT_EQ(region.total_int_soldiers, 1);
    for (const Neighbour& link : alpha.neighbours)
        if (link.weight() > 0.0f) {
            EXPECT_EQ(link.Zone()->local().num_int_support, 1) << link.Zone()->ident();
        }
    play(3);
    EXPECT_TRUE(alpha.local().fight_active);
    EXPECT_TRUE(soldier.isFighting);

    // Its tour ends: it asks to go home, withdraws and leaves every count.
    soldier.withdraw_timer = 1.5f;
    play(2);
    ASSERT_EQ(decisions, (std::vector<std::string> { "int_soldier_withdraw@Alpha" }));
    soldier.Withdraw();
    EXPECT_EQ(alpha.local().num_int_soldiers, 0);
    EXPECT_EQ(region.total_int_soldiers, 0);
    play(5);
    EXPECT_TRUE(rig.tokens->GetTokens<Soldier>().empty());
}

} // namespace
} // namespace korvun::game::test
