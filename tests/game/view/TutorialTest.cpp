/*
 * Exercises the tutorial's rules: which modules may start, which interface features they block,
 * when a mode counts as finished, and when the static active flag is set and cleared. A tutorial
 * object holds its running module and the modules it has completed, while the completed modes and
 * the active flag are static and outlive any one object. Tests on the rules make bare tutorials
 * with Make; tests on a running game let Join take the mode from a world. Much of the care here
 * goes into that static state, which would otherwise leak from one game or test into the next.
 */
#include "game/view/Tutorial.h"

#include "tests/game/world/FixtureWorld.h"
#include "tests/game/world/ScopedGameState.h"
#include "tests/support/LogCapture.h"

#include "game/world/Simulator.h"
#include "game/world/WorldController.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/test/Harness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvun::game::test {
namespace {

using Module = Tutorial::Module;
using Feature = Tutorial::UIFeature;
using Mode = Tutorial::Mode;

/// A tutorial on its own object, switched on in a mode; the run's completed modes are cleared around it.
class TutorialTest : public testing::Test {
protected:
    // Completed modes are static, so they are cleared before and after each test; a mode left over
    // would change what GetNextMode answers elsewhere.
    TutorialTest() { Tutorial::ResetCompletedModes(); }
    ~TutorialTest() override { Tutorial::ResetCompletedModes(); }

    Tutorial& Make(Mode mode)
    {
        Tutorial& tutorial = eng::CreateEntity("Tutorial").Add<Tutorial>();
        // With None the tutorial is created but never enabled, which is how the tests get one that
        // is switched off.
        if (mode != Mode::None) tutorial.Enable(mode);
        return tutorial;
    }

    // Declared before the harness, so it is set up first and is still in place while the harness
    // and its entities are torn down.
    ScopedGameState state;
    eng::test::Harness harness;
};

TEST_F(TutorialTest, AModuleStartsOnlyInItsModeWhenNothingRunsAndOnlyOnce)
{
    struct Case {
        const char* name;
        Mode mode;
        Module module;
        bool starts;
    };
    const std::vector<Case> cases {
        { "a civilian module in the civilian tutorial", Mode::Civilian, Module::CORRUPTION, true },
        { "a military module in the civilian tutorial", Mode::Civilian, Module::COMBAT_101, false },
        { "a civilian module in the military tutorial", Mode::Military, Module::INFLATION, false },
        { "the government screen in the civilian tutorial", Mode::Civilian, Module::GOV_SCREEN_INTRO, true },
        { "the government screen in the military tutorial", Mode::Military, Module::GOV_SCREEN_INTRO, true },
        { "the military introduction could, though nothing starts it", Mode::Military, Module::MILITARY_INTRO, true },
        { "anything in the advanced mode", Mode::Advanced, Module::GOV_SCREEN_INTRO, false },
        { "anything while the tutorial is off", Mode::None, Module::INTRODUCTION, false },
    };
    // Each case makes its own tutorial, and completions do not carry over: the government screen
    // is completed in the civilian case and still starts in the military one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tutorial& tutorial = Make(c.mode);
        EXPECT_EQ(tutorial.TryStart(c.module), c.starts);
        // A refused start must also leave nothing running, so the same expected value serves both
        // checks.
        EXPECT_EQ(tutorial.IsModule(c.module), c.starts);
        if (!c.starts) continue;
        EXPECT_FALSE(tutorial.TryStart(c.module)) << "not while it runs, even the same one";
        tutorial.EndModule(c.module);
        EXPECT_TRUE(tutorial.HasCompleted(c.module));
        EXPECT_EQ(tutorial.CurrentModule(), Module::NONE);
        EXPECT_FALSE(tutorial.TryStart(c.module)) << "a completed module never runs again";
    }
}

TEST_F(TutorialTest, EndingAModuleThatDoesNotRunIsRefused)
{
    Tutorial& tutorial = Make(Mode::Civilian);
    ASSERT_TRUE(tutorial.TryStart(Module::INFLATION));
    // Declared before the connection, so the list is still alive for as long as the handler can
    // write to it.
    std::vector<Module> ended;
    eng::Connection heard = tutorial.OnModuleEnded.Connect([&](Tutorial&, Module m) { ended.push_back(m); });
    // Capturing begins after the valid start, so the message can only come from the refused end.
    test_support::LogCapture log;
    tutorial.EndModule(Module::CORRUPTION);
    EXPECT_TRUE(
        log.Contains("Error", "Attempted to end module CORRUPTION whilst Tutorial was running module INFLATION"));
    EXPECT_TRUE(tutorial.IsModule(Module::INFLATION));
    EXPECT_FALSE(tutorial.HasCompleted(Module::CORRUPTION));
    tutorial.EndModule(Module::INFLATION);
    // A single entry shows that the refused call raised no signal either.
    EXPECT_EQ(ended, (std::vector<Module> { Module::INFLATION })) << "the overlay hides when a module ends";
}

TEST_F(TutorialTest, TheRunningModuleDecidesWhichFeaturesThePlayerMayUse)
{
    struct Case {
        Mode mode;
        Module running;
        std::vector<Feature> refused;
    };
    const Mode C = Mode::Civilian;
    const Mode M = Mode::Military;
    // These lists are exact. Every feature in the list below is asked for, so a feature blocked
    // but not listed fails as surely as one listed but allowed. An enabled tutorial with no module
    // running blocks nothing.
    const std::vector<Case> cases {
        { C, Module::NONE, {} },
        { C, Module::INTRODUCTION,
            { Feature::CenterConsole, Feature::NewsButton, Feature::NotificationBox, Feature::StabilityBar,
                Feature::MilitaryTab, Feature::GovernmentTab } },
        { C, Module::ZONE_INTRO, { Feature::CenterConsole, Feature::NewsButton } },
        { C, Module::INTEL_AND_GOV_INITIATIVES,
            { Feature::NewsButton, Feature::ZoneDeselect, Feature::MilitaryTab, Feature::CivilianTab } },
        { C, Module::GOV_SCREEN_INTRO, { Feature::NewsButton, Feature::MilitaryTab, Feature::CivilianTab } },
        { C, Module::CORRUPTION, { Feature::NewsButton, Feature::MilitaryTab, Feature::CivilianTab } },
        { M, Module::COMBAT_103, { Feature::NewsButton, Feature::ReputationBar } },
        { M, Module::MILITARY_INIT_AND_TRAINING_1, { Feature::NewsButton, Feature::GovernmentTab } },
    };
    // Written out by hand, so a new feature is tested only once it is added here. ZoneSelect is
    // refused by none of the cases.
    const std::vector<Feature> all { Feature::CenterConsole, Feature::ZoneSelect, Feature::NewsButton,
        Feature::ZoneDeselect, Feature::NotificationBox, Feature::ReputationBar, Feature::StabilityBar,
        Feature::MilitaryTab, Feature::CivilianTab, Feature::GovernmentTab };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(Tutorial::ModuleName(c.running)));
        Tutorial& tutorial = Make(c.mode);
        // NONE means that no module is running, so there is nothing to start for that case.
        if (c.running != Module::NONE) {
            ASSERT_TRUE(tutorial.TryStart(c.running));
        }
        for (Feature feature : all) {
            const bool refused = std::find(c.refused.begin(), c.refused.end(), feature) != c.refused.end();
            EXPECT_EQ(tutorial.CanUse(feature), !refused) << "feature " << static_cast<int>(feature);
        }
    }
    Tutorial& off = Make(Mode::None);
    for (Feature feature : all)
        EXPECT_TRUE(off.CanUse(feature)) << "everything goes outside a tutorial";
}

TEST_F(TutorialTest, ATutorialIsFinishedWhenEveryModuleOfItsModeIsDone)
{
    Tutorial& civilian = Make(Mode::Civilian);
    // Six modules make up most of the civilian phase. The check at the top of the loop runs before
    // each one, so five completed modules are shown not to be enough.
    for (Module module : { Module::INTRODUCTION, Module::ZA_HAMMERS, Module::CORRUPTION,
             Module::INTEL_AND_GOV_INITIATIVES, Module::INFLATION, Module::ZONE_INTRO }) {
        EXPECT_FALSE(civilian.HasCompletedMostCivPhase());
        ASSERT_TRUE(civilian.TryStart(module));
        civilian.EndModule(module);
    }
    EXPECT_TRUE(civilian.HasCompletedMostCivPhase());
    EXPECT_FALSE(civilian.HasFinished());
    // These two complete the mode. GOV_SCREEN_INTRO may start in the civilian tutorial but is not
    // run here, so finishing does not depend on it.
    for (Module module : { Module::FIRST_GREEN_ZONE, Module::CIV_END }) {
        ASSERT_TRUE(civilian.TryStart(module));
        civilian.EndModule(module);
    }
    EXPECT_TRUE(civilian.HasFinished());
    EXPECT_FALSE(civilian.HasCompletedMilitaryPhase()) << "only outside tutorial games";

    Tutorial& advanced = Make(Mode::Advanced);
    // The advanced mode differs from being off: with no module run it is unfinished, whereas a
    // tutorial that is off answers yes to all the progress questions below, even for CIV_END,
    // which it never ran.
    EXPECT_FALSE(advanced.HasFinished());
    Tutorial& off = Make(Mode::None);
    EXPECT_TRUE(off.HasFinished());
    EXPECT_TRUE(off.HasCompletedMilitaryPhase());
    EXPECT_TRUE(off.HasCompleted(Module::CIV_END));
}

TEST_F(TutorialTest, TheNextModeFollowsTheModesCompletedInThisRun)
{
    EXPECT_EQ(Tutorial::GetNextMode(), Mode::Civilian);
    // Completing the later mode first does not advance the order: the answer is the first mode
    // still open, civilian before military.
    Tutorial::CompleteMode(Mode::Military);
    EXPECT_EQ(Tutorial::GetNextMode(), Mode::Civilian) << "the civilian tutorial first";
    Tutorial::ResetCompletedModes();
    Tutorial::CompleteMode(Mode::Civilian);
    EXPECT_EQ(Tutorial::GetNextMode(), Mode::Military);
    EXPECT_FALSE(Tutorial::HasCompletedAllModes());
    Tutorial::CompleteMode(Mode::Military);
    EXPECT_EQ(Tutorial::GetNextMode(), Mode::None);
    // Civilian and military are enough; the advanced mode is not counted.
    EXPECT_TRUE(Tutorial::HasCompletedAllModes());
    Tutorial::ResetCompletedModes();
    EXPECT_FALSE(Tutorial::HasCompletedAllModes());
}

TEST(TutorialWorldTest, ATutorialGameSwitchesTheTutorialOnAndCountsItsTurns)
{
    auto launch = FixtureLaunch();
    // The mode has to be in the launch settings before the world is built from them, because Join
    // below reads it from the world and no test code calls Enable.
    launch->tutorialMode = TutorialMode::Civilian;
    FixtureWorld fixture(launch);
    Tutorial& tutorial = eng::CreateEntity("Tutorial").Add<Tutorial>();
    tutorial.Join(*fixture.world);
    EXPECT_TRUE(tutorial.Active());
    EXPECT_TRUE(Tutorial::IsActive());
    EXPECT_TRUE(tutorial.IsMode(Mode::Civilian));
    fixture.world->PlaceNexus(fixture.Zone("Echo"));
    const int32_t first = Simulator::gameturn();
    // The limit of 400 makes a game whose turns do not advance fail here instead of running on
    // forever.
    ASSERT_TRUE(fixture.harness.RunUntil([&] { return Simulator::gameturn() >= first + 3; }, 400));
    // At least 3, not exactly 3, because the turn under way at the start may be counted too.
    EXPECT_GE(tutorial.TurnsActive(), 3) << "one count in each turn's first quarter";
    ASSERT_TRUE(tutorial.TryStart(Module::INTRODUCTION));
    EXPECT_EQ(tutorial.TurnsActive(), 0) << "a module change starts the count again";
    tutorial.Disable();
}

TEST(TutorialWorldTest, AnOrdinaryGameClearsATutorialFlagLeftBehind)
{
    FixtureWorld fixture;
    Tutorial& tutorial = eng::CreateEntity("Tutorial").Add<Tutorial>();
    // A second tutorial sets the shared flag, so the one that joins finds it set without ever
    // having been enabled itself.
    Tutorial& left = eng::CreateEntity("Earlier").Add<Tutorial>();
    left.Enable(Mode::Military);
    ASSERT_TRUE(Tutorial::IsActive());
    test_support::LogCapture log;
    // The world was launched without a tutorial mode, so joining it clears the flag even though
    // another object had set it.
    tutorial.Join(*fixture.world);
    EXPECT_FALSE(Tutorial::IsActive());
    EXPECT_FALSE(tutorial.Active());
    EXPECT_TRUE(log.Contains("Info", "Disabled static Tutorial.IsActive property, because we're not in tutorial."));
}

TEST_F(TutorialTest, ATutorialGoneWithItsGameLeavesNoTutorialFlag)
{
    Tutorial& tutorial = Make(Mode::Civilian);
    ASSERT_TRUE(Tutorial::IsActive());
    eng::Destroy(tutorial.GetEntity());
    // The flag is read after a frame has run, which gives the destruction time to take effect.
    harness.Step();
    EXPECT_FALSE(Tutorial::IsActive()) << "the next game's screen would read it before its own tutorial joins";
}

TEST(TutorialWorldTest, ATutorialGoneWithItsEngineLeavesNoTutorialFlag)
{
    ScopedGameState state;
    {
        // Only the harness lives in the inner block, so the engine is gone at the closing brace
        // while the game state is still there. No frame runs in between and nothing is destroyed
        // by hand, so clearing the flag cannot rest on a hook alone.
        eng::test::Harness window;
        eng::CreateEntity("Tutorial").Add<Tutorial>().Enable(Mode::Military);
        ASSERT_TRUE(Tutorial::IsActive());
    }
    EXPECT_FALSE(Tutorial::IsActive()) << "an engine's teardown runs no hooks, and the next game's screen reads the "
                                          "flag before its own tutorial joins";
}

} // namespace
} // namespace korvun::game::test
