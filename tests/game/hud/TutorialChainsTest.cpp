/*
 * Plays the civilian and military tutorials on a simulated world under the game screen and checks,
 * bubble by bubble, what the player reads and which module runs. TutorialGame builds world, canvas
 * and view in that order and stands in for the player: a test acts through it, steps frames, then
 * reads the text of the bubble that has faded in. Later modules are reached by marking earlier
 * ones completed and playing first quarters, not by playing the tutorial through. The intel zone,
 * the completed modes and the forced pause count outlive a single game, so they are reset around
 * each game or handed back by the code that raised them.
 */
#include "game/hud/TutorialChains.h"

#include "game/hud/CommandWindow.h"
#include "game/hud/TechCardView.h"
#include "game/initiatives/TechCard.h"

#include "game/app/tables/Launcher.h"
#include "game/app/tables/Partner.h"
#include "game/tokens/Deployment.h"
#include "game/tokens/Soldier.h"
#include "game/tokens/SoldierKinds.h"
#include "game/tokens/TokenSystems.h"
#include "game/tokens/WorldTokens.h"
#include "game/view/Cloak.h"
#include "game/view/EventPopup.h"
#include "game/view/GameView.h"
#include "game/view/Tutorial.h"
#include "game/view/TutorialPopup.h"
#include "game/world/GlobalState.h"
#include "game/world/Simulator.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"
#include "tests/game/world/FixtureWorld.h"
#include "tests/game/world/SimulatorClockTestAccess.h"
#include "tests/support/LogCapture.h"

#include "foundation/geometry/TouchEvent.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/res/Resources.h"
#include "eng/res/Template.h"
#include "eng/ui/Canvas.h"
#include "eng/ui/Image.h"
#include "eng/ui/UiRect.h"

#include <gtest/gtest.h>

#include "tests/support/SourceDir.h"
#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace korvun::game::test {
namespace {

using Module = Tutorial::Module;
using Mode = Tutorial::Mode;

std::filesystem::path GameData()
{
    return std::filesystem::path(VESKO_SOURCE_DIR) / "data";
}

// Searching backwards from position 0 can match only at index 0, so the rest of the text is not
// scanned.
bool StartsWith(const std::string& text, const std::string& prefix)
{
    return text.rfind(prefix, 0) == 0;
}

// The mode has to be in the launch data before the fixture is built from it, because the world
// gets it through its constructor.
std::shared_ptr<LaunchData> TutorialLaunch(Mode mode)
{
    auto launch = FixtureLaunch(0, &Partner::CivilServant(), Launcher::Khost());
    launch->tutorialMode = mode;
    return launch;
}

/// A tutorial game on a level under the phone's game screen, and the player's hands: clicks on the bubble and
/// taps on zones, as the window takes them.
class TutorialGame {
public:
    /// `prepare` changes the world before the game screen joins it.
    TutorialGame(Mode mode, const std::string& level, const std::filesystem::path& data,
        const std::function<void(FixtureWorld&)>& prepare = {})
        : fixture(TutorialLaunch(mode), 10, level, data)
    {
        // The world is complete by now, from the initializer list, but no view exists yet, so a
        // zone renamed here already has its new name when the tutorial looks for it.
        if (prepare) prepare(fixture);
        // Completed modes and the intel zone are static state of Tutorial, so what an earlier game
        // in the same process left there would otherwise show up in this one.
        Tutorial::ResetCompletedModes();
        Tutorial::IntelZone().clear();
        // Token systems have to be there before the view joins, since the military tutorial works
        // with units on the map. Civilian games do without them.
        if (mode == Mode::Military) AddTokenSystems(*fixture.world);
        canvas = &eng::CreateEntity("Canvas").Add<eng::Canvas>();
        view = eng::Copy(*eng::Resources::LoadTemplate("prefabs/hud/GameView"), &canvas->GetEntity().GetTransform())
                   .Get<GameView>();
        // Dialogs the world has gathered so far are dropped before the view joins it, so the
        // screen starts with none waiting.
        fixture.world->dialogs.clear();
        // Fatal gtest assertions cannot be used in a constructor, so an exception stops the test
        // before the null view is used.
        if (view == nullptr) throw std::runtime_error("the game screen's layout holds no game view");
        view->Join(*fixture.world);
        tutorial = view->tutorial();
        // Stays null when the view has no tutorial or the tutorial's entity carries no chains.
        // Shown() uses this pointer unchecked, so a test that may meet a null here asserts it
        // first.
        chains = tutorial != nullptr ? tutorial->GetEntity().Get<TutorialChains>() : nullptr;
        fixture.harness.Step(1); // the tutorial's set-up runs on the screen's first frame
    }
    // Cleared on the way out as well, so that a later test that builds no TutorialGame does not
    // find this game's zone.
    ~TutorialGame() { Tutorial::IntelZone().clear(); }

    /// The bubble shown once it has faded in; none when no bubble stands after a while.
    TutorialPopup* Shown()
    {
        // Looks before it steps, so a bubble that is fully visible costs no frame, while one still
        // fading in gets up to 60. A null current() is waited through too, which bridges the gap
        // between one bubble and the next. Reading a page can therefore move the game forward by
        // several frames.
        for (int frame = 0; frame < 60; ++frame) {
            TutorialPopup* bubble = chains->current();
            if (bubble != nullptr && bubble->Alpha() >= 1.0f) return bubble;
            fixture.harness.Step(1);
        }
        return nullptr;
    }
    // Gives a marker text in place of a failure when nothing is shown. A failed comparison then
    // prints that no bubble stood there, and a test can also expect exactly that.
    std::string Page()
    {
        TutorialPopup* bubble = Shown();
        return bubble != nullptr ? bubble->CurrentPage() : std::string("(no bubble)");
    }
    /// A click on the shown bubble (its OK button or its panel).
    void Click()
    {
        // Goes through Shown(), so the click lands only once the bubble has faded in. Without a
        // bubble the wait runs out and nothing is clicked, with no failure reported here.
        if (TutorialPopup* bubble = Shown()) bubble->OnClick();
        fixture.harness.Step(1);
    }
    /// The player taps the zone on the map.
    void Tap(const std::string& ident)
    {
        // The tap consists of the end of a touch alone; no beginning is sent to the zone. The
        // frame after it lets the chain react.
        korvun::engine::TouchEvent touch;
        fixture.Zone(ident).TouchEnd(touch);
        fixture.harness.Step(1);
    }
    /// The welcome taken away unseen and its module done: the later modules' tests start from there, with the
    /// headquarters in Uniform.
    void SkipWelcome()
    {
        // Takes current() and not Shown(), so a bubble that is still fading in is removed as well.
        // It is destroyed and not clicked, which keeps the chain from moving on to its next step,
        // and a frame passes before the module is ended.
        if (TutorialPopup* bubble = chains->current()) eng::Engine::Current().Destroy(bubble->GetEntity());
        fixture.harness.Step(1);
        tutorial->EndModule(Module::INTRODUCTION);
        fixture.world->PlaceNexus(fixture.Zone("Uniform"));
    }
    /// Plays first quarters until the running module is `module` (or a number of turns went by).
    void TurnsUntil(Module module)
    {
        // Checks before each turn, so nothing is played when the module already runs. After twelve
        // turns it gives up without a word, and the caller has to assert the module itself.
        for (int turn = 0; turn < 12 && !tutorial->IsModule(module); ++turn) {
            // The world plays its quarter first, then the tutorial, which so judges the state the
            // world has just produced. The frame afterwards gives a newly started chain the chance
            // to put up its bubble.
            fixture.world->SimulateQ0(*fixture.world->simulation, *fixture.world);
            tutorial->SimulateQ0(*fixture.world->simulation, *fixture.world);
            fixture.harness.Step(1);
        }
    }

    // The only member held by value, built before the constructor's body runs. The pointers below
    // refer to components on engine entities and are not deleted by this class.
    FixtureWorld fixture;
    eng::Canvas* canvas = nullptr;
    GameView* view = nullptr;
    Tutorial* tutorial = nullptr;
    TutorialChains* chains = nullptr;
};

/// The civilian tutorial on its map, Khost.
class CivilianTutorialTest : public testing::Test {
protected:
    CivilianTutorialTest()
        : game(Mode::Civilian, "levels/Khost2d", GameData())
    {
    }
    TutorialGame game;
};

// Follows the map part of the welcome in a single run, since each step can be reached only through
// the one before: two pages by click, the zone by tap, the confirmation by placing the
// headquarters, then four bars by click.
TEST_F(CivilianTutorialTest, TheWelcomeChainTeachesTheHeadquartersAndTheBarsStepByStep)
{
    ASSERT_NE(game.chains, nullptr) << "the game screen's tutorial carries its chains";
    EXPECT_TRUE(game.tutorial->IsModule(Module::INTRODUCTION)) << "the welcome starts at set-up";
    EXPECT_EQ(game.Page().rfind("Welcome to <b>Vesko</b>", 0), 0u);
    EXPECT_TRUE(game.view->eventPopup.Get()->supressAllDialogs()) << "dialogs are held back behind a bubble";
    ASSERT_NE(game.tutorial->cloak.Get(), nullptr);
    EXPECT_TRUE(game.tutorial->cloak.Get()->IsShown()) << "the cloak darkens the map behind the bubble";
    game.Click();
    EXPECT_NE(game.Page().find("Your <b>Operation</b> is called"), std::string::npos) << "the second page";
    game.Click();

    EXPECT_EQ(game.Page(), "First, set up your <b>HQ</b>.\nTap the indicated zone.");
    game.Click();
    EXPECT_EQ(game.Page(), "First, set up your <b>HQ</b>.\nTap the indicated zone.") << "it ignores clicks";
    ZoneController& uniform = game.fixture.Zone("Uniform");
    game.Tap("Romeo");
    EXPECT_NE(game.fixture.world->selected, &game.fixture.Zone("Romeo")) << "only the indicated zone";
    EXPECT_EQ(game.Page(), "First, set up your <b>HQ</b>.\nTap the indicated zone.");
    game.Tap("Uniform");
    EXPECT_EQ(game.fixture.world->selected, &uniform);
    EXPECT_EQ(game.Page(), "Now tap the button to confirm your decision.");
    // Placing the headquarters directly stands for the tap on the confirm button. The chain is
    // given two frames to notice it.
    game.fixture.world->PlaceNexus(uniform);
    game.fixture.harness.Step(2);

    // Compared as whole strings, tags and line breaks included, so a change of wording in the
    // tutorial has to be repeated here.
    const std::vector<std::string> bars {
        "The <b>Stability Bar</b> shows how you are doing. Reach 100% <b>Stability</b> to <b>win</b>.",
        "This is your <b>Reputation Bar</b>. It shows the <b>Reputation</b> of your <b>Operation</b>. If it falls to "
        "<b>zero</b>, you <b>lose</b>.",
        "<b>Stability</b> depends on having <b>Supporters</b>. Gain more <b>Supporters</b> by winning the Hearts and "
        "Minds of the people.",
        "You can see how many <b>Supporters</b> you have (and how many people don't like you) here. You are not very "
        "popular at the moment...",
    };
    // Each page is read before its click, so the fourth click is the one that leads to the
    // Operation step checked after the loop.
    for (const std::string& page : bars) {
        EXPECT_EQ(game.Page(), page);
        game.Click();
    }
    EXPECT_EQ(game.Page(), "To get more <b>Supporters</b>, you need to go to the <b>Operation</b> screen.")
        << "the module goes on in the Operation screen";
    EXPECT_TRUE(game.tutorial->IsModule(Module::INTRODUCTION));
}

// Reaches the module by turns and not by a direct start, so its waiting time after the welcome is
// tested along with its bubbles. The first bubble moves on by a tap on Uniform, the second by a
// click.
TEST_F(CivilianTutorialTest, TheZoneIntroductionWaitsForTheHeadquartersZoneAndEndsItsModule)
{
    game.SkipWelcome();
    game.TurnsUntil(Module::ZONE_INTRO);
    ASSERT_TRUE(game.tutorial->IsModule(Module::ZONE_INTRO)) << "two first quarters after the last change";
    EXPECT_EQ(game.Page(), "There are a number of zones in the region. Select this one to see more about it.");
    game.Tap("Uniform");
    EXPECT_EQ(game.Page().rfind("This zone is called", 0), 0u);
    game.Click();
    game.fixture.harness.Step(10);
    EXPECT_TRUE(game.tutorial->HasCompleted(Module::ZONE_INTRO));
}

TEST_F(CivilianTutorialTest, TheEndingWaitsForTheFirstGreenZoneAndTheScoreCardIsMadeOnce)
{
    game.SkipWelcome();
    // These five modules are marked done and FIRST_GREEN_ZONE is left out on purpose, so that it
    // alone can hold the ending back.
    for (Module done : { Module::ZA_HAMMERS, Module::CORRUPTION, Module::INTEL_AND_GOV_INITIATIVES, Module::INFLATION,
             Module::ZONE_INTRO })
        game.tutorial->completedModules.Add(done);
    // No zone may count as green at the start, otherwise the first green zone would be found
    // before the wait is tested.
    for (ZoneController* zone : game.fixture.world->zones)
        zone->local().zone_gov_control = false;
    // Expected to use up all twelve turns, because CIV_END must not start yet.
    game.TurnsUntil(Module::CIV_END);
    EXPECT_FALSE(game.tutorial->IsModule(Module::CIV_END)) << "not before the first green zone";
    if (game.tutorial->IsModule(Module::FIRST_GREEN_ZONE)) {
        // The map's own rules made a zone stable meanwhile: its bubble is read first.
        game.Click();
        game.fixture.harness.Step(30);
    }
    // Marked by hand so that the ending's condition holds on both paths, whether or not the map
    // brought up the green zone's own bubble above.
    game.tutorial->completedModules.Add(Module::FIRST_GREEN_ZONE);
    game.TurnsUntil(Module::CIV_END);
    ASSERT_TRUE(game.tutorial->IsModule(Module::CIV_END));
    EXPECT_EQ(game.Page(), "<b>Congratulations</b>.\nYou have successfully completed the <b>Civilian</b> tutorial.");
    game.Click();
    game.fixture.harness.Step(10);
    EXPECT_TRUE(game.tutorial->HasFinished());
    game.TurnsUntil(Module::NONE);
    // Only the world plays this quarter, not the tutorial: the score card is looked for on the
    // world once the tutorial has finished.
    game.fixture.world->SimulateQ0(*game.fixture.world->simulation, *game.fixture.world);
    ASSERT_NE(game.fixture.world->playerScoreCard, nullptr);
    // The address is kept so that the check after one more quarter tests for the very same card
    // and not for one with equal contents.
    const ScoreCard* card = game.fixture.world->playerScoreCard.get();
    EXPECT_TRUE(card->gameWin);
    EXPECT_EQ(card->reason, ScoreCard::CustomReason::TutorialEnd);
    game.fixture.world->SimulateQ0(*game.fixture.world->simulation, *game.fixture.world);
    EXPECT_EQ(game.fixture.world->playerScoreCard.get(), card) << "made once";
}

TEST_F(CivilianTutorialTest, TheCorruptionValuesWaitForTheIntelModuleAndTheClosedOperationScreen)
{
    game.SkipWelcome();
    game.tutorial->completedModules.Add(Module::ZONE_INTRO);
    game.tutorial->completedModules.Add(Module::INTEL_AND_GOV_INITIATIVES);
    // Starts well below the expected 0.5, so the value checked further down has to come from the
    // start of the module and not from this line.
    game.fixture.world->simulation->corruption = 0.1f;
    // Puts the wait between modules behind us: two turns are counted as gone since the last
    // change, so the module can start at the next quarter that allows it.
    game.tutorial->turnsSinceModuleChange = 2;
    game.TurnsUntil(Module::CORRUPTION);
    EXPECT_FLOAT_EQ(game.fixture.world->simulation->corruption, 0.5f);
    EXPECT_FLOAT_EQ(game.fixture.world->simulation->corruption_max, 0.3f);
    EXPECT_TRUE(game.tutorial->IsModule(Module::CORRUPTION));
    EXPECT_NE(game.Page().find("causes <b>Corruption</b>"), std::string::npos)
        << "the bubble sends the player to the Operation screen";
}

TEST(TutorialChainsOnAnotherMap, AMissingStartZoneIsLoggedAndARandomZoneTakesItsPlace)
{
    // Created before the game, so that warnings logged while the game is built and set up are
    // caught too.
    test_support::LogCapture log;
    // The level's start zone under another name: the tutorial cannot find it.
    TutorialGame game(Mode::Civilian, "levels/Khost2d", GameData(),
        [](FixtureWorld& world) { world.Zone("Uniform").GetEntity().name = "Somewhere"; });
    ASSERT_NE(game.chains, nullptr);
    // Two clicks, one for each page of the welcome, lead to the step that needs the start zone.
    game.Click();
    game.Click();
    EXPECT_EQ(game.Page(), "First, set up your <b>HQ</b>.\nTap the indicated zone.") << "the step goes on";
    EXPECT_TRUE(log.Contains(
        "Warning", "Could not find zone 'Uniform' for tutorial. Using one at random and overriding some internals."));
}

/// The military tutorial on its map, with the token systems that place its units.
class MilitaryTutorialTest : public testing::Test {
protected:
    MilitaryTutorialTest()
        : game(Mode::Military, "levels/Khost2d", GameData())
    {
    }
    TutorialGame game;
};

// Five clicks lead from the first bubble to the sixth, which asks for the drag. The sixth click
// must change nothing, which is why the same text is expected twice at the end.
TEST_F(MilitaryTutorialTest, TheMapIsPreparedAndTheIntroductionShowsTheInsurgentsThenTheSoldier)
{
    ASSERT_NE(game.chains, nullptr);
    game.fixture.harness.Step(5);
    // The test places no headquarters itself, unlike the civilian ones; the military tutorial's
    // own preparation of the map has to have done it within these frames.
    EXPECT_TRUE(game.fixture.world->AreAllHQsPlaced()) << "the headquarters stands in Uniform";
    EXPECT_EQ(game.fixture.world->nexusZone, &game.fixture.Zone("Uniform"));
    game.TurnsUntil(Module::MILITARY_START);
    ASSERT_TRUE(game.tutorial->IsModule(Module::MILITARY_START));
    // Held by reference, so the security level read further down is the zone's current value and
    // not the one from before the bubbles.
    const ZoneSimulate& charlie = game.fixture.Zone("Charlie").local();
    EXPECT_GT(charlie.intel, 1.0f) << "the player sees the insurgents' zone fully";
    EXPECT_EQ(game.Page(),
        "To <b>100% stabilise</b> the region, you will need to effectively deal with the threat of "
        "<b>Insurgents</b>.");
    game.Click();
    EXPECT_EQ(game.Page().rfind("<b>Insurgents</b> have been detected in this zone.", 0), 0u);
    game.Click();
    EXPECT_EQ(game.Page().rfind("<b>Insurgents</b> prevent the zone being stabilised", 0), 0u);
    game.Click();
    EXPECT_EQ(game.Page().rfind("The <b>Insurgents</b> now control the zone", 0), 0u);
    EXPECT_FLOAT_EQ(charlie.security_level, 0.0f);
    game.Click();
    EXPECT_EQ(game.Page().rfind("We have a <b>Soldier unit</b> already deployed here.", 0), 0u);
    game.Click();
    EXPECT_EQ(game.Page(), "Drag this <b>Soldier unit</b> up to the zone with <b>Insurgents</b>.");
    game.Click();
    EXPECT_EQ(game.Page(), "Drag this <b>Soldier unit</b> up to the zone with <b>Insurgents</b>.")
        << "only the soldier's move advances it";
}

TEST_F(MilitaryTutorialTest, TheIntroductionsBubblesPauseTheGameOnceAfterEightTurns)
{
    game.TurnsUntil(Module::MILITARY_START);
    ASSERT_NE(game.Shown(), nullptr);
    // The count is global and may already be above zero, so every check here is relative to this
    // value.
    const int32_t before = GlobalState::ForcedPause().Count();
    // Moves the clock eight turns ahead without simulating them, so nothing else on the map
    // changes while the pause comes due.
    SimulatorClockTestAccess::SetGameTurn(Simulator::gameturn() + 8);
    game.fixture.harness.Step(2);
    EXPECT_EQ(GlobalState::ForcedPause().Count(), before + 1);
    game.fixture.harness.Step(2);
    EXPECT_EQ(GlobalState::ForcedPause().Count(), before + 1) << "once";
    // Three clicks lead from the first bubble to the fourth. The count must then be back at its
    // starting value, so one release has to answer the one pause taken.
    game.Click();
    game.Click();
    game.Click();
    EXPECT_EQ(game.Page().rfind("The <b>Insurgents</b> now control the zone", 0), 0u);
    EXPECT_EQ(GlobalState::ForcedPause().Count(), before) << "the fourth bubble releases it";
}

/// The military tutorial from its training on: the modules before are done, the first combat's soldier fights in
/// Charlie and the player's hands place and move units as the map takes them.
class MilitaryCombatsTest : public MilitaryTutorialTest {
protected:
    // Marks modules in the order of the list up to and including `last`: COMBAT_102, for example,
    // marks the first five and leaves TALIBAN_FLEE open. A module that is not in the list marks
    // all six. Nothing the modules would have done to the map happens, so tests set up units and
    // insurgents themselves.
    void ModulesDoneUpTo(Module last)
    {
        for (Module done : { Module::MILITARY_START, Module::COMBAT_101, Module::MILITARY_INIT_AND_TRAINING_1,
                 Module::MILITARY_INIT_AND_TRAINING_2, Module::COMBAT_102, Module::TALIBAN_FLEE }) {
            game.tutorial->completedModules.Add(done);
            if (done == last) break;
        }
    }
    // A unit flagged destroyAndDissipate can still be in the zone's list, so it is passed over.
    // The first soldier left is returned, or null.
    Soldier* SoldierIn(const std::string& ident)
    {
        for (Token* token : game.fixture.Zone(ident).tokens)
            if (auto* soldier = dynamic_cast<Soldier*>(token); soldier != nullptr && !token->destroyAndDissipate)
                return soldier;
        return nullptr;
    }
    // Places the unit at the zone's own position and lets one frame pass before handing it out.
    // The result is null when the token is not a Soldier, so callers assert it before use.
    Soldier* Spawn(const std::string& ident)
    {
        ZoneController& zone = game.fixture.Zone(ident);
        Token* token = game.fixture.world->tokens->SpawnToken(zone, zone.position(), IntSoldier::kTemplatePath, true);
        game.fixture.harness.Step(1);
        return dynamic_cast<Soldier*>(token);
    }
    /// The player drags the unit onto the zone.
    void Move(Soldier& unit, const std::string& ident)
    {
        ZoneController& to = game.fixture.Zone(ident);
        // Two steps, as in a drag: the unit is put at the zone's position, then assigned to the
        // zone. A refusal is recorded as a failure but does not stop the test.
        unit.TryPlaceAt(to.position());
        EXPECT_TRUE(unit.MoveTokenToZone(&to)) << ident;
        game.fixture.harness.Step(2);
    }
    void Insurgents(const std::string& ident, int32_t count)
    {
        ZoneController& zone = game.fixture.Zone(ident);
        // Writes the count straight into the zone's state, past the rules that move insurgents
        // about; 0 empties the zone. The two frames let a waiting chain see the new number.
        zone.local().rebel_rebel = count;
        game.fixture.harness.Step(2);
    }
    /// The military training chain shown, with a soldier fighting in Charlie.
    void StartTraining()
    {
        // The order matters: the modules before have to be done and the soldier has to stand in
        // Charlie before turns are played, since the chain may start on any of them. A failing
        // ASSERT leaves only this helper, and the calling test goes on.
        ModulesDoneUpTo(Module::MILITARY_INIT_AND_TRAINING_1);
        ASSERT_NE(Spawn("Charlie"), nullptr) << "the map's data holds the coalition soldier";
        game.TurnsUntil(Module::MILITARY_INIT_AND_TRAINING_2);
        ASSERT_TRUE(game.tutorial->IsModule(Module::MILITARY_INIT_AND_TRAINING_2));
    }
};

TEST_F(MilitaryCombatsTest, TheTrainingWaitsForTheNewSoldierInTheSupportZoneThenTheSecondCombatFollows)
{
    StartTraining();
    EXPECT_TRUE(StartsWith(game.Page(), "This is your <b>Soldier unit</b> in <b>training</b>."));
    // The intel is checked on the support zone because the training bubble directs the player
    // there.
    const ZoneSimulate& beta = game.fixture.Zone("Beta").local();
    EXPECT_TRUE(beta.full_intel);
    game.Click();
    EXPECT_TRUE(StartsWith(game.Page(), "This is your <b>Soldier unit</b> in <b>training</b>.")) << "no OK button";
    EXPECT_TRUE(game.fixture.Zone("Beta").isSelected) << "the support zone is shown selected";
    EXPECT_FALSE(game.fixture.Zone("Charlie").isSelected);
    EXPECT_FLOAT_EQ(game.fixture.Zone("Charlie").local().local_soldier_preparedness, 0.1f);

    Deployment* queue = Deployment::Of(game.fixture.world);
    ASSERT_NE(queue, nullptr);
    // The training bubble reacts to the queue: the scanner on Beta is expected only once a trainee
    // is in it, and it has to be gone again after the new soldier has arrived.
    queue->SpawnTrainee(1, Partisan::International, 3);
    game.fixture.harness.Step(2);
    EXPECT_TRUE(game.fixture.Zone("Beta").scannerShown) << "the zone to drag to sweeps while a soldier trains";
    // Game time held, so that Charlie's soldier stays in its fight while the second combat's bubble is read.
    GlobalState::ForcedPause().Retain();
    SoldierIn("Charlie")->isFighting = true;
    // The soldier is spawned in Beta directly and not dragged there, since a soldier standing in
    // the support zone is what the chain waits for.
    ASSERT_NE(Spawn("Beta"), nullptr);
    game.fixture.harness.Step(2);
    EXPECT_TRUE(game.tutorial->HasCompleted(Module::MILITARY_INIT_AND_TRAINING_2));
    EXPECT_FALSE(game.fixture.Zone("Beta").scannerShown);
    ASSERT_TRUE(game.tutorial->IsModule(Module::COMBAT_102)) << "the second combat at once";
    EXPECT_EQ(game.Page(), "Let's watch how the combat goes.");
    // Gives back the pause taken above. The count is shared by the whole process, so a pause left
    // held would stop game time in later tests.
    GlobalState::ForcedPause().Release();
}

TEST_F(MilitaryCombatsTest, TheSecondCombatEndsWhenTheSoldierStopsFightingOrTheInsurgentsHaveFled)
{
    // Two ways out of the wait, with the limit of the second tested from both sides: with Charlie
    // empty, six insurgents in Delta are enough and five are not. In the first case `fled` is 0,
    // so Charlie keeps its four insurgents and only the end of the fight can move the chain on.
    struct Case {
        const char* name;
        bool soldierStops;
        int32_t fled;
        bool advances;
    };
    for (const Case& c :
        { Case { "the soldier stops fighting", true, 0, true }, Case { "Charlie empty, six in Delta", false, 6, true },
            Case { "Charlie empty, only five in Delta", false, 5, false } }) {
        SCOPED_TRACE(c.name);
        // Each case needs a game of its own, because finishing COMBAT_102 cannot be undone for the
        // next one. The fixture's `game` exists beside it and is left alone.
        TutorialGame fresh(Mode::Military, "levels/Khost2d", GameData());
        fresh.tutorial->completedModules.Add(Module::MILITARY_START);
        fresh.tutorial->completedModules.Add(Module::COMBAT_101);
        fresh.tutorial->completedModules.Add(Module::MILITARY_INIT_AND_TRAINING_1);
        fresh.tutorial->completedModules.Add(Module::MILITARY_INIT_AND_TRAINING_2);
        ZoneController& charlie = fresh.fixture.Zone("Charlie");
        auto* fighter = dynamic_cast<Soldier*>(
            fresh.fixture.world->tokens->SpawnToken(charlie, charlie.position(), IntSoldier::kTemplatePath, true));
        ASSERT_NE(fighter, nullptr);
        // Game time held: the soldier's own rules would end its fight at the next turn.
        GlobalState::ForcedPause().Retain();
        fighter->isFighting = true;
        charlie.local().rebel_rebel = 4;
        // Started by hand and not by turns, which takes two calls: TryStart makes the module the
        // running one, and the chain's own method puts up the bubble.
        ASSERT_TRUE(fresh.tutorial->TryStart(Module::COMBAT_102));
        fresh.chains->TutorialCombatTwo();
        EXPECT_EQ(fresh.Page(), "Let's watch how the combat goes.");
        fresh.fixture.harness.Step(3);
        ASSERT_TRUE(fresh.tutorial->IsModule(Module::COMBAT_102)) << "it waits while the soldier fights";
        if (c.soldierStops) fighter->isFighting = false;
        if (c.fled > 0) {
            charlie.local().rebel_rebel = 0;
            fresh.fixture.Zone("Delta").local().rebel_rebel = c.fled;
        }
        fresh.fixture.harness.Step(30);
        // Both outcomes hang on the same flag: when the wait ends, COMBAT_102 is completed and
        // TALIBAN_FLEE runs; when it does not, neither may have happened.
        EXPECT_EQ(fresh.tutorial->IsModule(Module::TALIBAN_FLEE), c.advances);
        EXPECT_EQ(fresh.tutorial->HasCompleted(Module::COMBAT_102), c.advances);
        GlobalState::ForcedPause().Release();
    }
}

TEST_F(MilitaryCombatsTest, TheFlightWaitsForTheInsurgentsInDeltaThenExplainsSurroundingThem)
{
    ModulesDoneUpTo(Module::COMBAT_102);
    // Emptied first, since insurgents already standing in Delta could satisfy the wait before the
    // test has looked at it.
    game.fixture.Zone("Delta").local().rebel_rebel = 0;
    ASSERT_TRUE(game.tutorial->TryStart(Module::TALIBAN_FLEE));
    game.chains->TutorialTalibanFlee();
    const std::string fleeing
        = "Look, the <b>Insurgents</b> are fleeing away from combat and into a neighbouring zone.";
    EXPECT_EQ(game.Page(), fleeing);
    // The next bubble carries the same words, so the text cannot show that the chain has moved on.
    // The pointer can.
    TutorialPopup* first = game.Shown();
    game.Click();
    EXPECT_EQ(game.Shown(), first) << "it ignores clicks until the insurgents arrive";
    Insurgents("Delta", 3);
    game.fixture.harness.Step(30);
    TutorialPopup* second = game.Shown();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first) << "the same words again, now with OK";
    EXPECT_EQ(second->CurrentPage(), fleeing);
    game.Click();
    game.fixture.harness.Step(30);
    EXPECT_TRUE(StartsWith(game.Page(), "<b>Insurgents</b> will always try to flee when defeated."));
    game.Click();
    game.fixture.harness.Step(30);
    EXPECT_TRUE(game.tutorial->HasCompleted(Module::TALIBAN_FLEE));
    game.TurnsUntil(Module::COMBAT_103);
    EXPECT_TRUE(game.tutorial->IsModule(Module::COMBAT_103)) << "the third combat at the next first quarter";
}

TEST_F(MilitaryCombatsTest, TheThirdCombatSpawnsAMissingSoldierWaitsForTheMoveAndTheEmptyZoneThenEnds)
{
    test_support::LogCapture log;
    ModulesDoneUpTo(Module::TALIBAN_FLEE);
    // Secures the premise: with no soldier in Beta now, the one found later must have been spawned
    // by the chain.
    for (Token* token : game.fixture.Zone("Beta").tokens)
        ASSERT_EQ(dynamic_cast<Soldier*>(token), nullptr) << "Beta starts without a soldier";
    Insurgents("Delta", 4);
    game.TurnsUntil(Module::COMBAT_103);
    ASSERT_TRUE(game.tutorial->IsModule(Module::COMBAT_103));
    EXPECT_TRUE(game.fixture.Zone("Delta").local().full_intel);
    EXPECT_TRUE(StartsWith(game.Page(), "The <b>Insurgents</b> have fled, but you have trapped them!"));
    // Turns played so far may or may not have left a pause held. The chain is expected to make
    // sure of at least one: from 0 the count goes to 1, from 1 it stays at 1. The move then takes
    // one away, which gives 0 in both cases.
    const int32_t pauses = GlobalState::ForcedPause().Count();
    game.Click();
    game.fixture.harness.Step(30);
    EXPECT_TRUE(StartsWith(game.Page(), "Move this <b>Soldier unit</b> into the zone to initiate combat again."));
    EXPECT_TRUE(log.Contains("Debug", "Unable to find Soldier in Beta. Spawning one now"));
    Soldier* unit = SoldierIn("Beta");
    ASSERT_NE(unit, nullptr) << "a soldier is spawned in the support zone";
    EXPECT_EQ(GlobalState::ForcedPause().Count(), std::max(pauses, 1)) << "the game waits for the move";
    EXPECT_TRUE(game.fixture.Zone("Delta").scannerShown);
    game.Click();
    EXPECT_TRUE(StartsWith(game.Page(), "Move this <b>Soldier unit</b>")) << "only the move advances it";
    Move(*unit, "Delta");
    game.fixture.harness.Step(30);
    EXPECT_EQ(game.Page(), "Let\u2019s watch how the combat goes.");
    EXPECT_EQ(GlobalState::ForcedPause().Count(), std::max(pauses, 1) - 1) << "the move releases the pause";
    EXPECT_FALSE(game.fixture.Zone("Delta").scannerShown);
    // Emptying Delta by hand stands for the won fight, which is what the chain waits for after the
    // move.
    Insurgents("Delta", 0);
    game.fixture.harness.Step(30);
    EXPECT_TRUE(StartsWith(game.Page(), "Well done. The <b>Insurgents</b> in this zone have been defeated"));
    game.Click();
    game.fixture.harness.Step(30);
    TutorialPopup* reputation = game.Shown();
    ASSERT_NE(reputation, nullptr);
    EXPECT_TRUE(StartsWith(reputation->CurrentPage(), "<b>Insurgent</b> activity can significantly damage"));
    EXPECT_FALSE(game.tutorial->CanUse(Tutorial::UIFeature::ReputationBar));
    // The cloak's blocker is looked at as well as the feature switch, because the bar must be
    // covered on the screen and not only refused by CanUse.
    const eng::Image* blocker = game.tutorial->cloak.Get()->blocker.Get();
    ASSERT_NE(blocker, nullptr);
    EXPECT_TRUE(blocker->GetEntity().ActiveSelf()) << "the reputation bar takes no click behind the bubble";
    game.Click();
    game.fixture.harness.Step(30);
    EXPECT_TRUE(game.tutorial->HasCompleted(Module::COMBAT_103));
    game.TurnsUntil(Module::MILITARY_END);
    EXPECT_TRUE(game.tutorial->IsModule(Module::MILITARY_END));
}

TEST(MilitaryTutorialOnAnotherMap, AMissingSupportZoneIsLoggedAndTheTrainingGoesOn)
{
    test_support::LogCapture log;
    // Beta is still on the map with all its state; only the lookup by name fails.
    TutorialGame game(Mode::Military, "levels/Khost2d", GameData(),
        [](FixtureWorld& world) { world.Zone("Beta").GetEntity().name = "Elsewhere"; });
    for (Module done : { Module::MILITARY_START, Module::COMBAT_101, Module::MILITARY_INIT_AND_TRAINING_1 })
        game.tutorial->completedModules.Add(done);
    game.TurnsUntil(Module::MILITARY_INIT_AND_TRAINING_2);
    ASSERT_TRUE(game.tutorial->IsModule(Module::MILITARY_INIT_AND_TRAINING_2));
    EXPECT_TRUE(StartsWith(game.Page(), "This is your <b>Soldier unit</b> in <b>training</b>.")) << "it goes on";
    EXPECT_TRUE(log.Contains("Warning", "Unable to find zone Beta"));
    game.fixture.harness.Step(10);
    EXPECT_TRUE(game.tutorial->IsModule(Module::MILITARY_INIT_AND_TRAINING_2)) << "nothing to wait for, no crash";
}

/// The civilian tutorial with its initiatives card, as the game's session gives it, and the command window of
/// the game screen.
class OperationScreenTutorialTest : public testing::Test {
protected:
    OperationScreenTutorialTest()
        : game(Mode::Civilian, "levels/Khost2d", GameData(), [this](FixtureWorld& world) {
            // Runs while `game` is still being constructed and before the view joins, so the
            // command window finds the card already on the world. Writing to `card` here relies on
            // the order of the members below.
            card = ui::TechCard::AddTo(*world.world);
            if (card != nullptr) card->tutorialEnabled = true;
        })
    {
        game.fixture.harness.Step(2);
        // Looked up after two frames of the finished screen. Both pointers stay null when the view
        // holds no CommandWindow, and the helpers below use them unchecked.
        window = dynamic_cast<CommandWindow*>(game.view->commandWindow.Get());
        techs = window != nullptr ? window->techs.Get() : nullptr;
    }
    /// The welcome on the map taken away: its module runs on in the Operation screen.
    void WelcomeOnTheMapDone()
    {
        // Unlike SkipWelcome, this does not end INTRODUCTION. The Operation screen's steps belong
        // to that module, so it has to be running when the window opens.
        if (TutorialPopup* bubble = game.chains->current()) eng::Engine::Current().Destroy(bubble->GetEntity());
        game.fixture.harness.Step(1);
        game.fixture.world->PlaceNexus(game.fixture.Zone("Uniform"));
    }
    void Open()
    {
        window->TryOpen();
        game.fixture.harness.Step(30);
    }
    void Close()
    {
        // Thirty frames cover the window's fade-out as well; steps that wait for a closed window
        // do not move on at the call itself.
        window->CloseWithSound();
        game.fixture.harness.Step(30);
    }
    /// A tap on the window's tab; its bubble sees it at the next frame.
    void ShowTab(CommandWindow::Shown tab)
    {
        window->Show(tab);
        game.fixture.harness.Step(3);
    }
    void Select(const char* ident)
    {
        // The hex comes from the tab that is laid out at the moment, so the matching tab has to be
        // shown before anything is selected.
        techs->OnSelect(card->GetHexTileByTech(ident), false);
        game.fixture.harness.Step(3);
    }
    void Fund(const char* ident)
    {
        // BuySelected acts on the current selection, so the selection comes first. A refusal is
        // reported with the initiative's name, and the test goes on.
        Select(ident);
        EXPECT_EQ(techs->BuySelected(), ui::TechCard::Refusal::None) << ident;
        game.fixture.harness.Step(3);
    }
    bool Starts(const std::string& prefix) { return StartsWith(game.Page(), prefix); }

    // Has to stay above `game`: the constructor's lambda sets it while `game` is being built.
    // Declared below, it would be set back to null by its own initializer afterwards.
    ui::TechCard* card = nullptr;
    TutorialGame game;
    CommandWindow* window = nullptr;
    TechCardView* techs = nullptr;
};

// Goes through the second half of the welcome, where each step accepts one kind of action: the
// tab, the hex, the funding, a click or the close button. Clicks are tried at two of the others to
// show that they change nothing.
TEST_F(OperationScreenTutorialTest, TheWelcomeFundsTheTwoServicesInitiativesAndEndsOnTheCloseButton)
{
    ASSERT_NE(techs, nullptr);
    WelcomeOnTheMapDone();
    Open();
    ASSERT_TRUE(window->IsOpen()) << "the command button opens the window in a tutorial";
    EXPECT_EQ(game.Page(), "Let's head to the <b>Civilian Initiatives</b> screen.");
    game.Click();
    EXPECT_EQ(game.Page(), "Let's head to the <b>Civilian Initiatives</b> screen.") << "no OK button: only the tab";
    ShowTab(CommandWindow::Shown::Civilian);
    EXPECT_EQ(window->CurrentCard(), CommandWindow::Shown::Civilian);
    EXPECT_TRUE(Starts("Here you choose to fund <b>Initiatives</b>"));
    game.Click();
    EXPECT_EQ(game.Page(), "Tap here to access different types of <b>Services Initiatives</b>.");
    const Tech* services = card->Find("services_discussions");
    const Tech* water = card->Find("water_supplies");
    ASSERT_NE(services, nullptr);
    ASSERT_NE(water, nullptr);
    EXPECT_FALSE(services->padlock) << "the taught initiative is unlocked";
    // At least the sum of both prices is asked for, not an exact amount: the second initiative is
    // funded later from the same money, and no further top-up is checked for.
    EXPECT_GE(game.fixture.world->simulation->dollar_currency,
        static_cast<float>(card->GetCostToDo(*services, true) + card->GetCostToDo(*water, true)))
        << "the money is topped up for both";
    Select("services_discussions");
    EXPECT_TRUE(Starts("Fund it here (it will cost <b>"));
    {
        // The cloak's hole moves from the hex to the description with its Fund button.
        game.fixture.harness.Step(5);
        // Measured by the cloak's right-hand piece: its corner 0 must share its x with corner 2 of
        // the description area, so the dark part begins exactly where the area ends.
        const auto hole = game.tutorial->cloak.Get()->right.Get()->GetEntity().Get<eng::UiRect>()->GetWorldCorners();
        EXPECT_FLOAT_EQ(hole[0].x, techs->descriptionArea.Get()->GetWorldCorners()[2].x);
    }
    game.Click();
    EXPECT_TRUE(Starts("Fund it here")) << "clicks are ignored: only funding moves on";
    window->ReloadGui(); // a reload lays the tab out again; the taught initiative stays unlocked
    EXPECT_FALSE(services->padlock);
    Fund("services_discussions");
    EXPECT_EQ(game.Page(), "Now you can access the <b>Water Supplies Initiative</b>.");
    Fund("water_supplies");
    EXPECT_TRUE(services->is_applied);
    EXPECT_TRUE(water->is_applied);
    EXPECT_TRUE(Starts("Here you can see your <b>Support Level</b> has slightly increased."));
    game.Click();
    EXPECT_TRUE(Starts("You can see how much <b>money</b> you have here."));
    game.Click();
    EXPECT_EQ(game.Page(), "Tap the X button to head back to the main map.");
    EXPECT_TRUE(game.tutorial->IsModule(Module::INTRODUCTION));
    Close();
    EXPECT_TRUE(game.tutorial->HasCompleted(Module::INTRODUCTION)) << "the close button ends the welcome";
}

TEST_F(OperationScreenTutorialTest, TheMoneyRigNeverLowersTheMoney)
{
    WelcomeOnTheMapDone();
    // Set far above zero and compared unchanged at the end: a top-up that assigned its amount
    // outright, and did not only raise a lower one, would show as a drop.
    game.fixture.world->simulation->dollar_currency = 100000.0f;
    Open();
    ShowTab(CommandWindow::Shown::Civilian);
    game.Click();
    EXPECT_EQ(game.Page(), "Tap here to access different types of <b>Services Initiatives</b>.");
    EXPECT_FLOAT_EQ(game.fixture.world->simulation->dollar_currency, 100000.0f);
}

TEST_F(OperationScreenTutorialTest, AMissingServicesHexIsLoggedAndTheWelcomeStaysRunning)
{
    test_support::LogCapture log;
    Tech* services = card->Find("services_discussions");
    ASSERT_NE(services, nullptr);
    // The hex is looked up by ident, so renaming the tech is enough to make the step's lookup fail
    // while the card stays otherwise intact.
    services->ident = "services_discussions_elsewhere";
    WelcomeOnTheMapDone();
    Open();
    ShowTab(CommandWindow::Shown::Civilian);
    game.Click();
    game.fixture.harness.Step(30);
    EXPECT_TRUE(log.Contains("Verbose", "Unable to Get HexTile: services_discussions"));
    // current() and not Page(), so that even a bubble just fading in would count as a failure.
    EXPECT_EQ(game.chains->current(), nullptr) << "the chain ends at the step";
    EXPECT_TRUE(game.tutorial->IsModule(Module::INTRODUCTION)) << "the module stays running";
}

// Plays two modules in a row: the close button ends the intel module and, with no turn between,
// starts the inflation one, whose two bubbles are read on the map.
TEST_F(OperationScreenTutorialTest, TheIntelModuleLeadsToTheGovernmentTabAndThenTeachesInflation)
{
    game.SkipWelcome();
    game.tutorial->completedModules.Add(Module::ZONE_INTRO);
    game.TurnsUntil(Module::INTEL_AND_GOV_INITIATIVES);
    ASSERT_TRUE(game.tutorial->IsModule(Module::INTEL_AND_GOV_INITIATIVES));
    EXPECT_TRUE(Starts("As it stands there are plenty of zones"));
    // The zone is chosen by the tutorial and its name is left in this static. It was empty when
    // the game was built, so it can be read only after the module has started.
    game.Tap(Tutorial::IntelZone());
    EXPECT_TRUE(Starts("You do not have <b>Intel</b> (Intelligence) on this zone yet."));
    game.Click();
    EXPECT_TRUE(Starts("Some <b>Initiatives</b> will let you gather <b>Intel</b>."));
    Open();
    EXPECT_EQ(game.Page(), "View <b>Government Initiatives</b> here.");
    // Tries the wrong tab first: the request must be refused and the window must stay on the
    // overview, with the bubble still waiting for the government tab.
    ShowTab(CommandWindow::Shown::Civilian);
    EXPECT_EQ(window->CurrentCard(), CommandWindow::Shown::Overview) << "the tutorial keeps the civilian tab shut";
    ShowTab(CommandWindow::Shown::Government);
    EXPECT_TRUE(Starts("<b>Government Initiatives</b> improve the effectiveness"));
    game.Click();
    EXPECT_TRUE(Starts("The <b>District Representatives Initiative</b> will gather <b>Intel</b>"));
    Select("district_representatives");
    EXPECT_TRUE(Starts("Fund it here (it will cost <b>"));
    Fund("district_representatives");
    EXPECT_TRUE(Starts("Great work. <b>Intel</b> on zones will now be gathered faster."));
    EXPECT_TRUE(game.tutorial->IsModule(Module::INTEL_AND_GOV_INITIATIVES));
    Close();
    EXPECT_TRUE(game.tutorial->HasCompleted(Module::INTEL_AND_GOV_INITIATIVES));
    ASSERT_TRUE(game.tutorial->IsModule(Module::INFLATION)) << "the inflation steps follow";
    EXPECT_TRUE(Starts("Funding a lot of similar <b>Initiatives</b> quickly"));
    game.Click();
    EXPECT_TRUE(Starts("If <b>Inflation</b> gets too high"));
    game.Click();
    game.fixture.harness.Step(30);
    EXPECT_TRUE(game.tutorial->HasCompleted(Module::INFLATION)) << "the window is shut already";
}

TEST_F(OperationScreenTutorialTest, AGovernmentInitiativePickedBeforeTheIntelModuleSaysItIsLockedAndStaysUnselected)
{
    struct Case {
        const char* ident;
        const char* bubble; ///< Empty: the hex is selected as usual.
        bool intelModuleDone;
    };
    // The order counts, because all cases share one game: the last one marks the intel module
    // completed, and from then on nothing would be locked any more.
    const Case cases[] = {
        { "district_representatives", "District Representatives is locked at this stage in the tutorial", false },
        { "government_intergration", "Government Integration is locked at this stage in the tutorial", false },
        { "government_intergration", "", true },
    };
    game.SkipWelcome();
    Open();
    ASSERT_TRUE(window->IsOpen());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ident);
        if (c.intelModuleDone) game.tutorial->completedModules.Add(Module::INTEL_AND_GOV_INITIATIVES);
        // Drops the selection of the case before, so the checks below can see only what this pick
        // has done.
        techs->OnSelect(nullptr, false);
        ShowTab(CommandWindow::Shown::Government);
        ui::HexTile* hex = card->GetHexTileByTech(c.ident);
        ASSERT_NE(hex, nullptr) << "the government tab lays the initiative out";
        Select(c.ident);
        if (*c.bubble == '\0') {
            EXPECT_TRUE(techs->IsSelected(c.ident));
            continue;
        }
        EXPECT_EQ(game.Page(), c.bubble);
        EXPECT_FALSE(techs->IsSelected(c.ident)) << "the selection does not change";
        EXPECT_EQ(card->selectedHex, nullptr);
        game.Click();
        game.fixture.harness.Step(30);
        // Page() waits its full 60 frames here before it gives the marker, so a bubble that came
        // up late would be caught as well.
        EXPECT_EQ(game.Page(), "(no bubble)") << "the bubble goes with its OK";
        EXPECT_FALSE(game.tutorial->cloak.Get()->IsShown()) << "and the cloak with it";
    }
}

TEST_F(OperationScreenTutorialTest, TheCorruptionChainFundsTheAntiCorruptionTeamAndWaitsForTheClosedWindow)
{
    game.SkipWelcome();
    for (Module done : { Module::ZONE_INTRO, Module::INTEL_AND_GOV_INITIATIVES, Module::INFLATION })
        game.tutorial->completedModules.Add(done);
    game.TurnsUntil(Module::CORRUPTION);
    ASSERT_TRUE(game.tutorial->IsModule(Module::CORRUPTION));
    Open();
    EXPECT_TRUE(Starts("When you fund an <b>Initiative</b> the risk of <b>Corruption</b> increases."));
    game.Click();
    EXPECT_TRUE(Starts("As <b>Corruption</b> increases over time"));
    game.Click();
    EXPECT_EQ(game.Page(), "View <b>Government Initiatives</b> here.");
    ShowTab(CommandWindow::Shown::Government);
    EXPECT_TRUE(Starts("<b>Anti-Corruption Initiatives</b> will help"));
    Fund("anti-corruption_1");
    EXPECT_TRUE(Starts("Great work. <b>Corruption Risk</b> will now reduce over time."));
    // Calls the window directly and not Close(), whose thirty frames would skip the moment just
    // after the click that is checked next.
    window->CloseWithSound();
    game.fixture.harness.Step(1);
    EXPECT_TRUE(game.tutorial->IsModule(Module::CORRUPTION)) << "the fade-out of the window has to finish";
    game.fixture.harness.Step(40);
    EXPECT_TRUE(game.tutorial->HasCompleted(Module::CORRUPTION));
}

TEST_F(CivilianTutorialTest, TheFirstHammerAndTheFirstGreenZoneEachTeachTheirModuleOnce)
{
    game.SkipWelcome();
    ZoneController& uniform = game.fixture.Zone("Uniform");
    // The event is raised by hand, so no real hammer has to appear. The module starts from the
    // event itself, without any turns being played.
    game.fixture.world->events.hammerSpawned.Invoke(uniform);
    ASSERT_TRUE(game.tutorial->IsModule(Module::ZA_HAMMERS));
    EXPECT_TRUE(StartsWith(game.Page(), "Hammers show that your teams are hard at work"));
    EXPECT_EQ(game.fixture.world->selected, &uniform);
    game.Click();
    game.fixture.harness.Step(30);
    EXPECT_TRUE(game.tutorial->HasCompleted(Module::ZA_HAMMERS));
    // Raised again for the same zone: the module is completed by now, so the event must not start
    // it a second time.
    game.fixture.world->events.hammerSpawned.Invoke(uniform);
    EXPECT_FALSE(game.tutorial->IsModule(Module::ZA_HAMMERS)) << "once";

    // With ZA_HAMMERS completed by play above, these four leave only the green zone between here
    // and the ending.
    for (Module done : { Module::ZONE_INTRO, Module::INTEL_AND_GOV_INITIATIVES, Module::CORRUPTION, Module::INFLATION })
        game.tutorial->completedModules.Add(done);
    // This flag is what makes Uniform the first green zone, the same one that the ending's test
    // clears on every zone to hold it back.
    uniform.local().zone_gov_control = true;
    game.TurnsUntil(Module::FIRST_GREEN_ZONE);
    ASSERT_TRUE(game.tutorial->IsModule(Module::FIRST_GREEN_ZONE));
    EXPECT_TRUE(StartsWith(game.Page(), "This zone now has enough <b>Supporters</b> to become <b>Stable</b>"));
    game.Click();
    game.fixture.harness.Step(30);
    EXPECT_TRUE(game.tutorial->HasCompleted(Module::FIRST_GREEN_ZONE));
    game.TurnsUntil(Module::CIV_END);
    EXPECT_TRUE(game.tutorial->IsModule(Module::CIV_END)) << "then the ending";
}

} // namespace
} // namespace korvun::game::test
