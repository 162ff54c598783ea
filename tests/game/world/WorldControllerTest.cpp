/*
 * Checks how a world sets itself up and answers lookups: frame pacing, the order of systems on the
 * clock, seeded random draws, the launch data used by a level load, and zones found by ident or by
 * point. A FixtureWorld builds the world from LaunchData, its Clock() exposes the four quarters in
 * which systems are registered, and harness.Step(n) runs n frames. Launch data must be changed
 * before the fixture is constructed, because the set-up has already run when the constructor
 * returns. The shared settings and the turn counter are static, so tests reset them or compare
 * differences.
 */
#include "tests/game/world/FixtureWorld.h"

#include "game/app/shell/App.h"
#include "game/world/PendingSystem.h"

#include "tests/support/LogCapture.h"
#include "tests/support/PersistentTempFolder.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace korvun::game::test {
namespace {

// Keeps the stored order, so comparing the result with a list checks the order of the records as
// well as their presence.
std::vector<std::string> Names(const std::vector<Simulator::Simulatable>& records)
{
    std::vector<std::string> names;
    for (const Simulator::Simulatable& record : records)
        names.push_back(record.name);
    return names;
}

// Builds an expected list with the zone records in the middle. Both lists are taken by value, so
// the shared ones stay unchanged. For example { "Vehicles" }, the 17 names of after_zones_q0 and 6
// zones give 1 + 6 + 17 = 24 names.
std::vector<std::string> WithZones(std::vector<std::string> before, std::vector<std::string> after, int zones)
{
    for (int i = 0; i < zones; ++i)
        before.push_back("zone");
    before.insert(before.end(), after.begin(), after.end());
    return before;
}

// One kind of game with the names expected for it: quarter0 in running order, and setup for the
// records whose systems also take part in the set-up.
struct RegistrationCase {
    const char* what;
    // Cast to TutorialMode by the test; 0 stands for no tutorial and adds no record.
    int32_t tutorial;
    bool challenge;
    std::vector<std::string> quarter0;
    std::vector<std::string> setup;
};

/// A display that paces its frames as the game asks, as the window does.
class PacedDisplay final : public eng::Backend {
public:
    double FrameDeltaSeconds() override { return 1.0 / 60.0; }
    void PollEvents(eng::Input&, eng::AppEvents&) override { }
    void Present() override { }
    void ApplyFrameSettings(const eng::FrameSettings& settings) override { applied = settings; }
    // Must be false, since a headless run keeps its own time step and the player's frame rate mode
    // would not be applied.
    bool IsHeadless() const override { return false; }

    // Starts with zeros, which match neither mode, so a world that applied nothing fails both
    // checks.
    eng::FrameSettings applied { 0, 0 };
};

TEST(WorldControllerTest, ANewWorldEngagesThePlayersFrameRateModeOnADisplay)
{
    test_support::PersistentTempFolder folder;
    for (const bool highFPS : { true, false }) {
        PacedDisplay display;
        eng::Engine engine(display);
        // Drops the settings object of the round before, so each round sets highFPS on a fresh
        // one.
        App::ForgetSharedSettings();
        App::sharedSettings().highFPS = highFPS;
        // The mode is applied while the component is being added. The setting must therefore be in
        // place by now, and no frame is stepped before the checks.
        engine.GetScenes().ActiveScene().CreateEntity("WorldController").Add<WorldController>();
        EXPECT_EQ(display.applied.target_frame_rate, highFPS ? 60 : 30) << highFPS;
        // The two values of a mode agree on a 60 Hz display: 60 frames with a sync count of 1, or
        // 60 / 2 = 30 frames with a count of 2.
        EXPECT_EQ(display.applied.vsync_count, highFPS ? 1 : 2) << highFPS;
    }
    // Removes the highFPS value of the last round before the fixture below is built.
    App::ForgetSharedSettings();

    FixtureWorld fixture;
    // Ten frames a second make a frame of 100 ms, the length the turn test below counts with.
    EXPECT_EQ(fixture.harness.GetEngine().GetFrameSettings().target_frame_rate, 10)
        << "a headless run keeps its own time step";
}

TEST(WorldControllerTest, SystemsAreRegisteredInTheWorldsOrder)
{
    const std::vector<std::string> after_zones_q0 { "WorldController", "Tokens", "DotSystem", "Missions", "Lattice",
        "Techs", "Deployment", "arrows", "PopPipes", "Abilities", "GameView", "DebugFeatures", "DebugButtons",
        "SoundMachine", "AnimationMachine", "Achievements", "clouds" };
    // A challenge adds the autosave as the last record of quarter 0. It takes part in the set-up
    // too, so the set-up list below is extended in the same way.
    std::vector<std::string> challenge_q0 = after_zones_q0;
    challenge_q0.push_back("autosave");
    // The set-up follows the order of registration and not the quarters: ZoneActions runs its
    // turns in quarter 2 but is set up right after the world controller, which belongs to quarter
    // 0.
    const std::vector<std::string> setup_after { "WorldController", "ZoneActions", "DotSystem", "Missions", "Techs",
        "GameEvents", "GameDecisions", "Abilities", "GameView", "DebugFeatures", "DebugButtons", "SoundMachine",
        "AnimationMachine", "NewsSystem" };
    std::vector<std::string> challenge_setup = setup_after;
    challenge_setup.push_back("autosave");
    const RegistrationCase cases[] = {
        { "plain game", 0, false, WithZones({ "Vehicles" }, after_zones_q0, 6),
            WithZones({ "perks", "tokenAttachments" }, setup_after, 6) },
        { "tutorial in a challenge", 1, true, WithZones({ "tutorial", "Vehicles" }, challenge_q0, 6),
            WithZones({ "perks", "tokenAttachments" }, challenge_setup, 6) },
    };
    for (const RegistrationCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::shared_ptr<LaunchData> launch = FixtureLaunch();
        launch->tutorialMode = static_cast<TutorialMode>(c.tutorial);
        if (c.challenge) launch->challenge = std::make_shared<Challenge>(40, 1, false);
        FixtureWorld fixture(launch);
        Simulator& clock = fixture.Clock();
        EXPECT_EQ(Names(clock.quarters[0].simulations), c.quarter0);
        // Quarters 1 to 3 are the same for both cases, so their names stand here and not in the
        // table.
        EXPECT_EQ(Names(clock.quarters[1].simulations), (std::vector<std::string> { "GameEvents" }));
        EXPECT_EQ(
            Names(clock.quarters[2].simulations), (std::vector<std::string> { "tokenAttachments", "ZoneActions" }));
        EXPECT_EQ(Names(clock.quarters[3].simulations),
            (std::vector<std::string> { "perks", "GameDecisions", "ReplaySystem", "NewsSystem" }));
        std::vector<std::string> setup;
        // Walks the complete list of records in registration order and keeps those whose system
        // also implements ISimulationSetup.
        for (const Simulator::Simulatable& record : clock.simulations)
            if (dynamic_cast<ISimulationSetup*>(record.sim) != nullptr) setup.push_back(record.name);
        EXPECT_EQ(setup, c.setup);
        // There are 25 fixed records and 6 zones, plus one for a tutorial and one for the
        // autosave. The plain game has 31, the sum of its quarters 24 + 1 + 2 + 4, and the
        // tutorial in a challenge has 33.
        EXPECT_EQ(clock.simulations.size(), 25u + 6u + (c.tutorial != 0 ? 1u : 0u) + (c.challenge ? 1u : 0u));
        // Zones run in zone order, before the world controller.
        for (size_t i = 0; i < fixture.world->zones.size(); ++i)
            EXPECT_EQ(clock.quarters[0].simulations[(c.tutorial != 0 ? 2 : 1) + i].sim,
                static_cast<ISimulate*>(fixture.world->zones[i]));
        // No frame is stepped in this test, so the fixture itself must have run the first one.
        EXPECT_EQ(clock.loadPhase, LoadPhase::Finished) << "the set-up ran in the first frame";
    }
}

TEST(WorldControllerTest, ATurnRunsEverySystemOnceInItsQuarter)
{
    std::shared_ptr<LaunchData> launch = FixtureLaunch();
    launch->operationName.clear();
    FixtureWorld fixture(launch);
    fixture.world->PlaceNexus(fixture.Zone("Bravo"));
    fixture.Clock().SetSpeedInterval(Simulator::GameSpeed::Uber);
    // Runs one frame at the new speed before the trace is attached, so the recorded frame is an
    // ordinary one.
    fixture.harness.Step(1);
    std::vector<std::string> trace;
    // The callbacks hold a reference to the local trace, which is destroyed before the fixture.
    // The loop after the check clears them, so none can run with a dead reference.
    for (const auto& pending : fixture.world->PendingSystems())
        pending->onStep = [&trace](const PendingSystem& system) { trace.push_back(system.kind); };
    fixture.harness.Step(1);
    // Holds the systems kept in PendingSystems(), named by their kind and not by their registered
    // name: the record "Vehicles" shows up as "VehicleSystem". Registered names without a pending
    // system, such as the zones, do not appear.
    EXPECT_EQ(trace,
        (std::vector<std::string> { "VehicleSystem", "WorldTokens", "MissionController", "TechCard", "Deployment",
            "SupportArrows", "AbilitySystem", "GameView", "DebugFeatures", "DebugButtons", "SoundMachine",
            "AnimationMachine", "AchievementController", "Clouds", "GameEvents", "TokenAttachments", "ZoneActions",
            "GameDecisions" }))
        << "one turn: quarter 0, then 1, 2 and 3, each in registration order";
    // The systems have already been stepped by the frames above, so the counts are kept here and
    // the differences are compared.
    std::vector<int32_t> before;
    for (const auto& pending : fixture.world->PendingSystems()) {
        pending->onStep = nullptr;
        before.push_back(pending->steps);
    }
    const int32_t start = Simulator::gameturn();
    fixture.harness.Step(5);
    const int32_t turns = Simulator::gameturn() - start;
    // Five frames last 500 ms, enough for eight turns of 60 ms, yet five are expected: the 40 ms
    // left over in each frame must not add up to extra turns.
    EXPECT_EQ(turns, 5) << "a 100 ms frame ends one 60 ms turn";
    for (size_t i = 0; i < fixture.world->PendingSystems().size(); ++i)
        EXPECT_EQ(fixture.world->PendingSystems()[i]->steps - before[i], turns)
            << fixture.world->PendingSystems()[i]->kind;
}

TEST(WorldControllerTest, ChallengeGamesDrawFromSeededGenerators)
{
    std::shared_ptr<LaunchData> launch = FixtureLaunch();
    launch->challenge = std::make_shared<Challenge>(77, 1, false);
    FixtureWorld fixture(launch);
    // The region's generator is expected to start from the challenge's seed plus 2, here 79. A
    // twin with the same seed then predicts its draws.
    korvun::engine::Rand expected(77 + 2);
    // The challenge's set-up takes one draw of the region's generator: a few intel zones more or less.
    static_cast<void>(expected.RandomInt(0, 6));
    // The shared default generator would be a different object whose draws do not follow from the
    // challenge's seed.
    ASSERT_NE(fixture.Region().rand, static_cast<korvun::engine::IRand*>(&korvun::engine::Rand::Default()));
    // Both generators must be at the same position. One more or one fewer draw during the set-up
    // would shift the sequence and fail here, so a change to the set-up's draws has to be matched
    // above.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(fixture.Region().rand->RandomInt(0, 1000000), expected.RandomInt(0, 1000000));
}

TEST(WorldControllerTest, EachLevelLoadStartsItsWorldWithTheLaunchItWasGivenOrInfersOne)
{
    FixtureWorld fixture(FixtureLaunch(2, &Partner::Banker()));
    // The fixture's own launch, difficulty 2 with the Banker, differs from the inferred one, so
    // the first row cannot pass on values left over from it.
    ASSERT_EQ(fixture.Region().difficulty, 2);
    // The order of the rows matters. The third follows a load with its own launch, so getting
    // difficulty 1 again shows that the launch of the second row was used up and not kept for
    // later loads.
    const struct {
        const char* what;
        std::shared_ptr<LaunchData> launch;
        int32_t difficulty;
        const Partner* governor;
    } cases[] = {
        { "a load given no launch", nullptr, 1, &Partner::CivilServant() },
        { "a load given its own launch", FixtureLaunch(3, &Partner::Banker()), 3, &Partner::Banker() },
        { "the next load given none again", nullptr, 1, &Partner::CivilServant() },
    };
    for (const auto& c : cases) {
        test_support::LogCapture logs;
        eng::Scenes& scenes = fixture.harness.GetScenes();
        std::shared_ptr<eng::SceneLoad> load = scenes.Load("levels/Fixture2d");
        // Ties the launch to this one load and has to come before the frames that finish it.
        if (c.launch) WorldController::LaunchWhenLoaded(*load, c.launch, App::SharedPlayerSettings());
        fixture.harness.Step(3);
        ASSERT_TRUE(load->IsDone() && load->Error().empty()) << c.what << ": " << load->Error();
        const WorldController* world = scenes.FindOfType<WorldController>();
        ASSERT_TRUE(world != nullptr && world->simulation != nullptr) << c.what;
        // Pointers are compared, so the world must hold the given object itself and not an equal
        // copy. When none was given, the log line shows that the launch was inferred.
        if (c.launch)
            EXPECT_EQ(world->launchdata, c.launch) << c.what;
        else
            EXPECT_EQ(logs.CountContaining("Info", "Launching by inferring LaunchData from scene"), 1) << c.what;
        EXPECT_EQ(world->simulation->difficulty, c.difficulty) << c.what << ": the rules play the launch's difficulty";
        EXPECT_EQ(world->partner, c.governor) << c.what;
    }
}

TEST(WorldControllerTest, AnEmptyOperationNameAndAMissingGovernorGetTheirDefaults)
{
    std::shared_ptr<LaunchData> launch = FixtureLaunch();
    launch->operationName.clear();
    FixtureWorld fixture(launch);
    EXPECT_EQ(fixture.Region().opname, "Hopeful Dawn");
    EXPECT_EQ(fixture.world->partner, &Partner::CivilServant());
}

TEST(WorldControllerTest, ZonesAreFoundByIdentAndByPosition)
{
    FixtureWorld fixture;
    WorldController& world = *fixture.world;
    EXPECT_EQ(world.FindZone("Charlie"), &fixture.Zone("Charlie"));
    // A name that matches no zone gives nullptr, so callers have to check the result.
    EXPECT_EQ(world.FindZone("(NULL)"), nullptr);
    EXPECT_EQ(world.FindZone("Zulu"), nullptr);
    struct Case {
        eng::Vector2 point;
        const char* zone; ///< nullptr: none
    };
    // The border between Alpha and Bravo lies near x = -80 at y = 120. The point at -79 is over a
    // hex of Alpha, yet the outline decides and Bravo is found; at -81 it is Alpha.
    const Case cases[] = {
        { { -140.0f, 90.0f }, "Alpha" }, { { 0.0f, 90.0f }, "Bravo" }, { { 130.0f, 90.0f }, "Charlie" },
        { { -130.0f, -70.0f }, "Delta" }, { { 10.0f, -70.0f }, "Echo" }, { { 140.0f, -70.0f }, "Foxtrot" },
        { { -79.0f, 120.0f }, "Bravo" }, // a border hex of Alpha that lies inside Bravo's outline
        { { -81.0f, 120.0f }, "Alpha" }, { { -205.0f, 150.0f }, nullptr }, // an orphan hex outside every outline
        { { 900.0f, 900.0f }, nullptr }, // off the lattice
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << ", " << c.point.y);
        // The second argument is false for the strict lookup; the relaxed one is used by the river
        // test further down.
        ZoneController* found = world.GetZoneAt(c.point, false);
        if (c.zone == nullptr)
            EXPECT_EQ(found, nullptr);
        else
            EXPECT_EQ(found, &fixture.Zone(c.zone));
    }
}

TEST(WorldControllerTest, ThePointLookupOffTheLatticeIsLoggedOnce)
{
    FixtureWorld fixture;
    test_support::LogCapture log;
    // Two different points off the lattice must share one log line, so the limit does not depend
    // on the point asked for.
    fixture.world->GetZoneAt({ 1000.0f, 0.0f }, false);
    fixture.world->GetZoneAt({ 1000.0f, 10.0f }, false);
    EXPECT_EQ(log.At("Info"),
        (std::vector<std::string> { "GetZoneAt() used strategy 4 - that's not great for performance" }));
}

TEST(WorldControllerTest, ARelaxedLookupTakesTheZoneOfARiverHex)
{
    FixtureWorld fixture;
    // The river runs along the Delta and Echo border; find a water hex on a border.
    Hex* river = nullptr;
    // Keeps the first hex that fits; the null check makes later matches drop out.
    fixture.Grid().ForEachHex([&river](Hex& hex) {
        if (river == nullptr && hex.terrain == Hex::Terrain::Water && hex.isBorder && hex.isInsideZone) river = &hex;
    });
    // Stops the test if the fixture has no such hex, before the pointer is used.
    ASSERT_NE(river, nullptr);
    // Compares with the hex's own zone, so it does not matter on which side of the border the hex
    // was found.
    EXPECT_EQ(fixture.world->GetZoneAt(river->position(), true), river->Zone());
}

} // namespace
} // namespace korvun::game::test

namespace korvun::game::test {
namespace {

TEST(WorldControllerTest, AMirroredMapIsStretchedOnceWithEverythingOnIt)
{
    FixtureWorld plain;
    // Taken from a world without mirroring, as the reference for the signs below.
    const eng::Vector2 alpha = plain.Zone("Alpha").position();
    std::shared_ptr<LaunchData> launch = FixtureLaunch();
    launch->challenge = std::make_shared<Challenge>(3, 1, false);
    // Set before the fixture is built, since the map is mirrored during the set-up.
    launch->challenge->flipMap = true;
    FixtureWorld mirrored(launch);
    ZoneController& zone = mirrored.Zone("Alpha");
    // The sign of x must change once. A second stretch would bring Alpha back to its old place and
    // fail this check, while y stays as it was.
    EXPECT_FLOAT_EQ(zone.position().x, -alpha.x);
    EXPECT_FLOAT_EQ(zone.position().y, alpha.y);
    // The lookup has to follow the mirrored outlines: the west side's (-140, 90) for Alpha becomes
    // (140, 90), and the east side's (130, 90) for Charlie becomes (-130, 90).
    EXPECT_EQ(mirrored.world->GetZoneAt({ 140.0f, 90.0f }, false), &zone) << "Alpha now lies east";
    EXPECT_EQ(mirrored.world->GetZoneAt({ -130.0f, 90.0f }, false), &mirrored.Zone("Charlie"));
    // The hexes and the outline must have been mirrored together. If one of them had stayed
    // behind, the zone would no longer contain its own hexes.
    for (Hex* hex : zone.hexes())
        EXPECT_TRUE(zone.Contains(*hex)) << hex->ToString();
}

} // namespace
} // namespace korvun::game::test
