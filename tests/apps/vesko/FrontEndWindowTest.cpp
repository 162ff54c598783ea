// The front end played in a real phone window with scripted input, from the home screen to a running game and
// back: the map select's locks, the start, the headquarters, ten turns, leaving (which saves) and resuming.
#include "FrontEndWindowTest.h"

#include "BootScene.h"
#include "MenuWindowSteps.h"

#include "TextFit.h"
#include "game/app/progress/UnlockManager.h"
#include "game/app/shell/App.h"
#include "game/app/shell/Campaign.h"
#include "game/app/shell/VeskoFoundationServices.h"
#include "game/app/tables/Constants.h"
#include "game/app/tables/Difficulty.h"
#include "game/app/tables/Launcher.h"
#include "game/app/tables/Partner.h"
#include "game/app/tables/Staff.h"
#include "game/campaign/ScoreCard.h"
#include "game/campaign/launch/ChallengeManager.h"
#include "game/hud/CommandOverview.h"
#include "game/hud/CommandWindow.h"
#include "game/hud/GameOverWindow.h"
#include "game/menus/ArcadeModePanel.h"
#include "game/menus/CampaignGauntletSummary.h"
#include "game/menus/CampaignMapSelect.h"
#include "game/menus/ChallengeDifficultySelectPanel.h"
#include "game/menus/DoRUV.h"
#include "game/menus/InGameInterface.h"
#include "game/menus/LevelLoader.h"
#include "game/menus/MenuArcade2d.h"
#include "game/menus/MenuCampaignEnd.h"
#include "game/menus/MenuCampaignGauntletOverview.h"
#include "game/menus/MenuCampaignOverview.h"
#include "game/menus/MenuChallengeDifficultySelect.h"
#include "game/menus/MenuChallengeOverview.h"
#include "game/menus/MenuDifficulty.h"
#include "game/menus/MenuHome.h"
#include "game/menus/MenuMapSelect.h"
#include "game/menus/MenuMapSpecial.h"
#include "game/menus/MenuOperationName.h"
#include "game/menus/MenuPartnerSelect.h"
#include "game/menus/MenuPlay.h"
#include "game/menus/MenuStaff.h"
#include "game/menus/MenuStaffButton.h"
#include "game/menus/PartnerSelectButton.h"
#include "game/menus/PerkPopup.h"
#include "game/tokens/Bubble.h"
#include "game/view/Clock.h"
#include "game/view/EventPopup.h"
#include "game/view/GameView.h"
#include "game/view/RegionWindow.h"
#include "game/windows/MenuPopup.h"
#include "game/windows/SettingsScreen2d.h"
#include "game/world/GlobalState.h"
#include "game/world/Simulator.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSaves.h"
#include "game/world/ZoneController.h"
#include "tests/apps/korvun-sim/SimRun.h"
#include "tests/game/app/platform/GameServiceEndpointTestAccess.h"
#include "tests/game/app/shell/PopupReading.h"
#include "tests/game/campaign/launch/LocalChallengeService.h"
#include <nlohmann/json.hpp>

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Scenes.h"
#include "eng/io/Folders.h"
#include "eng/render/Camera.h"
#include "eng/ui/Button.h"
#include "eng/ui/Image.h"
#include "eng/ui/PanelGroup.h"
#include "eng/ui/TextField.h"
#include "tests/eng/backends/sdlgl/SdlTestInput.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace korvun::game {
namespace {

std::map<std::string, std::string> Chapters(WorldController& world)
{
    std::map<std::string, std::string> chapters;
    for (const WorldRecordChapter& chapter : WorldRecordChapters(world))
        chapters[chapter.name] = chapter.hash;
    return chapters;
}

TEST_F(FrontEndWindowTest, FromHomeToARunningGameAndBackAndTheResumedGameHoldsWhatTheQuickSaveHeld)
{
    eng::Engine engine(*backend);
    DoRUV* root = OpenMenus(engine);
    ASSERT_NE(root, nullptr);
    MenuHome* home = engine.GetScenes().FindOfType<MenuHome>();
    ASSERT_EQ(root->Top(), static_cast<MenuScreen*>(home));
    ExpectScreen(engine, "front_end_home_540x960.png");

    // Play: a new player is offered the tutorial once, and declines. Then a new game: no quick save yet, so
    // straight to the map select.
    MenuPlay* play = ClickTo<MenuPlay>(engine, *home->playButton);
    ASSERT_NE(play, nullptr);
    DeclineTheTutorial(engine);
    MenuMapSelect* maps = ClickTo<MenuMapSelect>(engine, *play->playButton);
    ASSERT_NE(maps, nullptr);
    ExpectScreen(engine, "front_end_map_select_540x960.png");

    // A locked map is refused with its popup, which the back key closes before anything else.
    Click(engine, *maps->ButtonFor(Launcher::Khost())->button);
    MenuPopup* locked = maps->lockedPopup.Get();
    ASSERT_NE(locked, nullptr);
    EXPECT_EQ(locked->title->Text(), "Map Locked");
    EXPECT_EQ(root->launcher->meta, &Launcher::FloodPlains());
    PressBack(engine);
    engine.Tick();
    EXPECT_EQ(maps->lockedPopup.Get(), nullptr);
    EXPECT_EQ(root->Top(), static_cast<MenuScreen*>(maps));

    // FloodPlains leads through the set-up screens, with their defaults, to the preloader and the loader.
    Click(engine, *maps->ButtonFor(Launcher::FloodPlains())->button);
    ASSERT_TRUE(Settle(engine));
    TakeTheDefaults(engine);
    if (HasFatalFailure()) return;
    WorldController* world = RunningWorld(engine);
    ASSERT_NE(world, nullptr);
    const GameInterface* interface = engine.GetScenes().FindOfType<GameInterface>();
    ASSERT_FALSE(interface->refused) << *interface->refused;
    EXPECT_EQ(world->launch().meta, &Launcher::FloodPlains());
    ASSERT_NE(eng::Camera::Main(), nullptr);

    // The headquarters in the map's suggested zone: a touch brings the bubble, a touch on it places it.
    PlaceHeadquarters(engine, *world);
    if (HasFatalFailure()) return;
    // The game as it starts, held still for its picture.
    world->simulator->Pause();
    engine.Tick();
    ExpectScreen(engine, "front_end_running_game_540x960.png");

    // Ten turns at the fastest speed.
    ASSERT_TRUE(PlayTurns(engine, *world, 10));

    // Leaving through the pause menu saves the quick save and returns to the home screen.
    PressBack(engine);
    eng::Button* saveQuit = PauseButton<SettingsScreen2d>(engine, "OpenSaveQuit");
    ASSERT_NE(saveQuit, nullptr) << "the back key opens the pause menu";
    Click(engine, *saveQuit);
    eng::Button* quit = PauseButton<SettingsScreen2d>(engine, "DoQuitAndSave");
    ASSERT_NE(quit, nullptr);
    const int64_t leftAt = Simulator::gameturn();
    const std::map<std::string, std::string> saved = Chapters(*world);
    Click(engine, *quit);
    ASSERT_TRUE(TickUntil(engine, [&engine] {
        const DoRUV* menu = engine.GetScenes().FindOfType<DoRUV>();
        return menu != nullptr && engine.GetScenes().FindOfType<WorldController>() == nullptr && !menu->stack.empty();
    }));
    EXPECT_TRUE(std::filesystem::exists(eng::PersistentFolder() / Constants::QuickSaveFilename));
    ASSERT_TRUE(Settle(engine));

    // Play, then resume: the game comes back where it was left.
    root = engine.GetScenes().FindOfType<DoRUV>();
    Click(engine, *engine.GetScenes().FindOfType<MenuHome>()->playButton);
    ASSERT_TRUE(Settle(engine));
    play = engine.GetScenes().FindOfType<MenuPlay>();
    ASSERT_EQ(root->Top(), static_cast<MenuScreen*>(play));
    Click(engine, *play->resumeButton);
    world = RunningWorld(engine);
    ASSERT_NE(world, nullptr);
    interface = engine.GetScenes().FindOfType<GameInterface>();
    ASSERT_FALSE(interface->refused) << *interface->refused;
    EXPECT_EQ(Simulator::gameturn(), leftAt);
    EXPECT_TRUE(world->nexusPlaced);
    const std::map<std::string, std::string> resumed = Chapters(*world);
    std::vector<std::string> differing;
    // The frames since the load may have run the clock on within the turn, which stands.
    for (const auto& [name, hash] : saved)
        if (name != "turn_clock_time" && (!resumed.contains(name) || resumed.at(name) != hash))
            differing.push_back(name);
    for (const auto& [name, hash] : resumed)
        if (!saved.contains(name)) differing.push_back(name);
    EXPECT_EQ(differing, std::vector<std::string>()) << "a save made now holds what the quick save held";
}

/// After the headquarters is placed game time runs at the speed the clock lights; a machine too slow for the
/// game is told so once, and the game pauses through the clock, which then reads "Paused" with Pause lit until
/// the player chooses a speed.
TEST_F(FrontEndWindowTest, PlacingTheHeadquartersStartsTimeAtTheLitSpeedOrPausesItThroughTheClockOnASlowMachine)
{
    struct Machine {
        const char* name;
        double frameSeconds;
        bool warned;
    };
    const Machine machines[] = { { "fast", 1.0 / 60.0, false }, { "slow", 1.0 / 20.0, true } };
    for (const Machine& machine : machines) {
        SCOPED_TRACE(machine.name);
        backend->UseFixedFrameTime(machine.frameSeconds);
        // Each machine a new installation, which has never been told of its speed.
        ForgetSettings();
        std::filesystem::remove_all(eng::PersistentFolder());
        std::filesystem::create_directories(eng::PersistentFolder());
        GlobalState::Reset();
        eng::Engine engine(*backend);
        DoRUV* root = OpenMenus(engine);
        ASSERT_NE(root, nullptr);
        MenuPlay* play = ClickTo<MenuPlay>(engine, *engine.GetScenes().FindOfType<MenuHome>()->playButton);
        ASSERT_NE(play, nullptr);
        DeclineTheTutorial(engine);
        FromThePlayScreenToFloodPlains(engine, *play);
        if (HasFatalFailure()) return;
        WorldController* world = RunningWorld(engine);
        ASSERT_NE(world, nullptr);
        // The player reads the opening dialogs for a while before choosing the place.
        for (int frame = 0; frame < 520; ++frame)
            engine.Tick();
        AnswerDialogs(engine);
        PlaceHeadquarters(engine, *world);
        if (HasFatalFailure()) return;
        for (int frame = 0; frame < 5; ++frame)
            engine.Tick();

        Clock* clock = engine.GetScenes().FindOfType<Clock>();
        ASSERT_NE(clock, nullptr);
        const auto lit = [clock](const eng::Image* button) { return button->color == clock->onColor; };
        const eng::PanelGroup* paused = clock->pauseIndicator.Get();
        ASSERT_NE(paused, nullptr);
        EXPECT_EQ(OpenPopup(engine, "Performance Warning!") != nullptr, machine.warned);
        EXPECT_EQ(paused->alpha, machine.warned ? 1.0f : 0.0f) << "the clock reads \"Paused\" exactly when time stands";
        EXPECT_EQ(lit(clock->pauseBackground.Get()), machine.warned);
        EXPECT_EQ(lit(clock->playBackground.Get()), !machine.warned) << "1x lit exactly while time runs";
        const int32_t placedAt = Simulator::gameturn();
        // Past the turn's own length at this speed; the dialogs the turns bring hold it, so they are answered.
        for (int frame = 0; frame < 120; ++frame) {
            engine.Tick();
            if (!machine.warned) AnswerDialogs(engine);
        }
        if (machine.warned) {
            EXPECT_EQ(Simulator::gameturn(), placedAt) << "no turn passes while paused";
            EXPECT_TRUE(App::sharedSettings().performanceWarning) << "told once an installation";
            PressBack(engine);
            EXPECT_EQ(OpenPopup(engine, "Performance Warning!"), nullptr) << "the back key puts the warning away";
            // The warning fades out before the player reaches for the clock.
            for (int frame = 0; frame < 60; ++frame)
                engine.Tick();
            Click(engine, *clock->playBackground.Get());
            EXPECT_TRUE(lit(clock->playBackground.Get()));
            EXPECT_EQ(paused->alpha, 0.0f);
            for (int frame = 0; frame < 120; ++frame)
                engine.Tick();
        }
        EXPECT_GT(Simulator::gameturn(), placedAt) << "turns pass at the lit speed";
        Simulator::SetGameturn(0);
    }
}

TEST_F(FrontEndWindowTest, ThePlayScreenLeadsThroughTheMapSelectToTheSpecialMapsWhichRefuseTheirLockedMaps)
{
    eng::Engine engine(*backend);
    DoRUV* root = OpenMenus(engine);
    ASSERT_NE(root, nullptr);
    MenuPlay* play = ClickTo<MenuPlay>(engine, *engine.GetScenes().FindOfType<MenuHome>()->playButton);
    ASSERT_NE(play, nullptr);
    DeclineTheTutorial(engine);
    ExpectScreen(engine, "front_end_play_540x960.png");

    MenuMapSelect* maps = ClickTo<MenuMapSelect>(engine, *play->playButton);
    ASSERT_NE(maps, nullptr);
    MenuMapSpecial* special = ClickTo<MenuMapSpecial>(engine, *maps->specialMaps);
    ASSERT_NE(special, nullptr);
    ExpectScreen(engine, "front_end_special_maps_540x960.png");

    // Black Caves is locked for a new player: refused with its popup, which the back key closes first.
    Click(engine, *special->asadabad->button);
    MenuPopup* locked = special->lockedPopup.Get();
    ASSERT_NE(locked, nullptr);
    EXPECT_EQ(locked->title->Text(), "Map Locked");
    EXPECT_EQ(root->launcher->meta, &Launcher::FloodPlains());
    PressBack(engine);
    engine.Tick();
    EXPECT_EQ(special->lockedPopup.Get(), nullptr);
    EXPECT_EQ(root->Top(), static_cast<MenuScreen*>(special));
    PressBack(engine);
    ASSERT_TRUE(Settle(engine));
    EXPECT_EQ(root->Top(), static_cast<MenuScreen*>(maps));
}

/// A returning player's game set up on every screen: a governor other than the map's own (suggested against, and
/// taken anyway), Brutal, two advisors, a typed operation name and the realistic insurgents. The game holds those
/// choices, the quick save taken at turn 10 names them, and korvun-sim given the same choices plays the same game.
TEST_F(FrontEndWindowTest, EverySetUpScreenFromHomeToAFloodPlainsGameWhoseChoicesTheQuickSaveAndKorvunSimAgreeOn)
{
    // A player who has played before and won with the Civil Servant, which brought the Economist.
    App::sharedSettings().cloud.games_started = 1;
    UnlockManager::MakeAvailable(Partner::Economist().unlockable_ident);
    eng::Engine engine(*backend);
    DoRUV* root = OpenMenus(engine);
    ASSERT_NE(root, nullptr);
    MenuPlay* play = ClickTo<MenuPlay>(engine, *engine.GetScenes().FindOfType<MenuHome>()->playButton);
    ASSERT_NE(play, nullptr);
    if (OpenPopup(engine, "First time playing?") != nullptr) DeclineTheTutorial(engine);
    MenuMapSelect* maps = ClickTo<MenuMapSelect>(engine, *play->playButton);
    ASSERT_NE(maps, nullptr);

    MenuPartnerSelect* governors
        = ClickTo<MenuPartnerSelect>(engine, *maps->ButtonFor(Launcher::FloodPlains())->button);
    ASSERT_NE(governors, nullptr);
    ExpectScreen(engine, "front_end_governors_540x960.png");
    // A locked governor says how it is unlocked and stays off the launch.
    Click(engine, *governors->ButtonFor(Partner::General())->button);
    MenuPopup* locked = OpenPopup(engine, "Governor Locked");
    ASSERT_NE(locked, nullptr);
    PressBack(engine);
    engine.Tick();
    EXPECT_EQ(OpenPopup(engine, "Governor Locked"), nullptr) << "the back key closes the popup first";
    Click(engine, *governors->ButtonFor(Partner::Economist())->button);
    MenuPopup* suggested = OpenPopup(engine, "Suggested Governor: Civil Servant");
    ASSERT_NE(suggested, nullptr) << "the map's next map needs its own governor";
    Click(engine, *test::ButtonReading(*suggested, "Continue anyway"));
    ASSERT_TRUE(Settle(engine));
    MenuDifficulty* difficulty = engine.GetScenes().FindOfType<MenuDifficulty>();
    ASSERT_EQ(root->Top(), static_cast<MenuScreen*>(difficulty));
    ExpectScreen(engine, "front_end_difficulty_540x960.png");

    MenuStaff* advisors = ClickTo<MenuStaff>(engine, *difficulty->brutal->button);
    ASSERT_NE(advisors, nullptr) << "a returning player hires advisors";
    ExpectScreen(engine, "front_end_advisors_540x960.png");
    std::vector<std::string> hired;
    for (const size_t slot : { size_t { 1 }, size_t { 4 } }) {
        Click(engine, *advisors->buttons[slot]->button);
        ASSERT_TRUE(advisors->IsPickerOpen());
        // The expansion's first advisor of the slot, always at hand.
        Click(engine, *advisors->hexes[5]->button);
        if (slot == 1) ExpectScreen(engine, "front_end_advisor_picker_540x960.png");
        ASSERT_NE(advisors->selected, nullptr);
        hired.push_back(advisors->selected->name);
        Click(engine, *advisors->staffHireButton);
        EXPECT_FALSE(advisors->IsPickerOpen());
        EXPECT_EQ(advisors->buttons[slot]->text->Text(), hired.back());
    }
    MenuOperationName* name = ClickTo<MenuOperationName>(engine, *advisors->nextButton);
    ASSERT_NE(name, nullptr);
    Click(engine, *name->editButton);
    eng::TextField* field = name->draft.inputField.Get();
    ASSERT_TRUE(field->GetEntity().ActiveInHierarchy());
    Click(engine, *field);
    // The field opens on the drawn pair; the player's own name replaces it.
    field->SetText("");
    engine.Tick();
    Type(engine, "Quiet {Harvest}");
    EXPECT_EQ(name->GetOperationName(), "Quiet Harvest") << "braces never reach the name";
    ExpectScreen(engine, "front_end_operation_name_540x960.png");

    // Back from the name walks back through the screens, each keeping what was chosen on it.
    PressBack(engine);
    ASSERT_TRUE(Settle(engine));
    EXPECT_EQ(root->Top(), static_cast<MenuScreen*>(advisors));
    EXPECT_EQ(advisors->buttons[1]->text->Text(), hired[0]);
    EXPECT_EQ(root->launcher->difficulty, Difficulty::Brutal);
    EXPECT_EQ(root->launcher->partner, &Partner::Economist());
    name = ClickTo<MenuOperationName>(engine, *advisors->nextButton);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->GetOperationName(), "Quiet Harvest");

    MenuArcade2d* arcade = ClickTo<MenuArcade2d>(engine, *name->nextButton);
    ASSERT_NE(arcade, nullptr);
    ExpectScreen(engine, "front_end_arcade_540x960.png");
    Click(engine, *arcade->realisticPanel->button);
    WorldController* world = RunningWorld(engine);
    ASSERT_NE(world, nullptr);
    const GameInterface* interface = engine.GetScenes().FindOfType<GameInterface>();
    ASSERT_FALSE(interface->refused) << *interface->refused;
    EXPECT_EQ(world->partner, &Partner::Economist());
    EXPECT_EQ(world->launch().difficulty, Difficulty::Brutal);
    EXPECT_EQ(world->launch().operationName, "Quiet Harvest");
    EXPECT_FALSE(world->launch().isArcade);
    PlaceHeadquarters(engine, *world);
    if (HasFatalFailure()) return;
    world->simulator->Pause();
    engine.Tick();
    ExpectScreen(engine, "front_end_first_frame_economist_540x960.png");

    // Ten turns, then the quick save.
    ASSERT_TRUE(PlayTurns(engine, *world, 10));
    const sim::test::SimRun fresh = sim::test::RunSim("--map FLOODPLAINS --seed 1234 --governor ECONOMIST --difficulty "
                                                      "brutal --advisors '"
        + hired[0] + "," + hired[1] + "' --operation-name 'Quiet Harvest' --realistic yes --turns 10");
    ASSERT_EQ(fresh.exit_code, 0) << fresh.output;
    const nlohmann::json replayed = nlohmann::json::parse(sim::test::LastLine(fresh.output));
    ExpectTheSameGame(*world, replayed);

    // The command window's overview names the operation.
    GameView* view = engine.GetScenes().FindOfType<GameView>();
    ASSERT_NE(view, nullptr);
    auto* command = dynamic_cast<CommandWindow*>(view->commandWindow.Get());
    ASSERT_NE(command, nullptr);
    command->TryOpen();
    for (int frame = 0; frame < 40; ++frame)
        engine.Tick();
    const CommandOverview* overview = engine.GetScenes().FindOfType<CommandOverview>();
    ASSERT_NE(overview, nullptr);
    EXPECT_EQ(overview->operationTitle->Text(), "Quiet Harvest");
    PressBack(engine);
    ASSERT_TRUE(TickUntil(engine, [command] { return !command->IsOpen(); })) << "the back key closes the window";
    for (int frame = 0; frame < 40; ++frame)
        engine.Tick();
    // The dialogs the turns brought are answered before the pause menu.
    AnswerDialogs(engine);
    eng::Button* saveQuit = nullptr;
    for (int press = 0; press < 3 && saveQuit == nullptr; ++press) {
        PressBack(engine);
        saveQuit = PauseButton<SettingsScreen2d>(engine, "OpenSaveQuit");
    }
    ASSERT_NE(saveQuit, nullptr);
    Click(engine, *saveQuit);
    eng::Button* quit = PauseButton<SettingsScreen2d>(engine, "DoQuitAndSave");
    ASSERT_NE(quit, nullptr);
    const int64_t savedAt = Simulator::gameturn();
    Click(engine, *quit);
    ASSERT_TRUE(TickUntil(engine, [&engine] { return engine.GetScenes().FindOfType<WorldController>() == nullptr; }));
    const std::filesystem::path save = eng::PersistentFolder() / Constants::QuickSaveFilename;
    ASSERT_TRUE(std::filesystem::exists(save));

    const sim::test::SimRun loaded
        = sim::test::RunSim("--load '" + save.string() + "' --turns " + std::to_string(savedAt));
    ASSERT_EQ(loaded.exit_code, 0) << loaded.output;
    const nlohmann::json summary = nlohmann::json::parse(sim::test::LastLine(loaded.output));
    EXPECT_EQ(summary.at("governor"), "ECONOMIST");
    EXPECT_EQ(summary.at("difficulty"), Difficulty::Brutal);
    std::vector<std::string> sorted = hired;
    std::sort(sorted.begin(), sorted.end(), [](const std::string& a, const std::string& b) {
        const auto ordinal = [](const std::string& n) {
            for (const Staff* advisor : Staff::All())
                if (advisor->name == n) return advisor->ordinal;
            return -1;
        };
        return ordinal(a) < ordinal(b);
    });
    EXPECT_EQ(summary.at("advisors").get<std::vector<std::string>>(), sorted);
    EXPECT_EQ(summary.at("operation_name"), "Quiet Harvest");
    EXPECT_EQ(summary.at("realistic"), true);
}

/// Each screen's texts stay in their boxes, clear of the buttons drawn over them.
void ExpectTextsFit(eng::Engine& engine, const std::string& name)
{
    EXPECT_EQ(test::TextsOverflowingTheirBoxes(engine.GetScenes()), std::vector<std::string>()) << name;
}

/// A returning player's campaign on its second map (the first won), from the play screen: the map choice with its
/// minimap, the campaign's perks, the briefing, and the forfeit with its question, which ends in a defeat.
TEST_F(FrontEndWindowTest, ACampaignsMapChoicePerksBriefingAndForfeitFromThePlayScreen)
{
    App::sharedSettings().cloud.games_started = 3;
    App::sharedSettings().numberWins = 1;
    App::sharedSettings().askedToPlayTutorial = true;
    auto running = std::make_shared<Campaign>(std::string(Constants::CampaignFilename), 1);
    running->campaignName = "Quiet Harvest";
    ASSERT_FALSE(running->GenerateGauntlets().HasError());
    Gauntlet& first = *running->gauntlets[0];
    first.completed = true;
    ScoreCard::EndValues values;
    values.gameturn = 140;
    values.authority = 60;
    first.scoreCard = std::make_shared<ScoreCard>(true, values, 0, ScoreCard::CustomReason::None);
    if (!first.perks.empty()) running->playerUnlockedPerks = { first.perks.front() };
    ASSERT_TRUE(running->Save());

    eng::Engine engine(*backend);
    DoRUV* root = OpenMenus(engine);
    ASSERT_NE(root, nullptr);
    MenuPlay* play = ClickTo<MenuPlay>(engine, *engine.GetScenes().FindOfType<MenuHome>()->playButton);
    ASSERT_NE(play, nullptr);
    auto* maps = ClickTo<CampaignMapSelect>(engine, *play->campaign);
    ASSERT_NE(maps, nullptr);
    EXPECT_EQ(maps->buttons.size(), 2u) << "one won map opens two choices";
    ExpectTextsFit(engine, "map choice");
    ExpectScreen(engine, "campaign_map_select_540x960.png");

    Click(engine, *maps->perkButton);
    ASSERT_NE(maps->perkPopup.Get(), nullptr);
    engine.Tick();
    ExpectTextsFit(engine, "perk popup");
    ExpectScreen(engine, "campaign_perk_popup_540x960.png");
    PressBack(engine);
    engine.Tick();
    EXPECT_EQ(maps->perkPopup.Get(), nullptr);
    EXPECT_EQ(root->Top(), static_cast<MenuScreen*>(maps)) << "the back key closed the popup only";

    auto* briefing = ClickTo<MenuCampaignGauntletOverview>(engine, *maps->buttons[1]->selectButton);
    ASSERT_NE(briefing, nullptr);
    EXPECT_EQ(root->activeCampaign->currentGauntlet, root->activeCampaign->gauntlets[2]);
    ExpectTextsFit(engine, "briefing");
    ExpectScreen(engine, "campaign_briefing_540x960.png");

    // The campaign overview of a half-played map offers the forfeit, which asks first.
    auto* overview = engine.GetScenes().FindOfType<MenuCampaignOverview>();
    ASSERT_NE(overview, nullptr);
    root->GoForward(*overview);
    ASSERT_TRUE(Settle(engine));
    Click(engine, *overview->deleteButton);
    MenuPopup* question = OpenPopup(engine, "Warning");
    ASSERT_NE(question, nullptr);
    // The popup's fade-in ends.
    for (int frame = 0; frame < 40; ++frame)
        engine.Tick();
    ExpectScreen(engine, "campaign_forfeit_question_540x960.png");
    eng::Button* forfeit = test::ButtonReading(*question, "Forfeit");
    ASSERT_NE(forfeit, nullptr);
    auto* end = ClickTo<MenuCampaignEnd>(engine, *forfeit);
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->result->Text(), "Defeat!");
    ExpectTextsFit(engine, "end");
    ExpectScreen(engine, "campaign_end_defeat_540x960.png");
    // The phone's end goes on over its pages: the statistics and tactics, the played maps, then the share.
    auto* pages = dynamic_cast<MenuCampaignEnd2d*>(end);
    ASSERT_NE(pages, nullptr);
    ASSERT_EQ(pages->nextButtons.size(), MenuCampaignEnd2d::kPages - 1);
    Click(engine, *pages->nextButtons[0]);
    EXPECT_EQ(pages->index, 1);
    ExpectTextsFit(engine, "end statistics");
    ExpectScreen(engine, "campaign_end_statistics_540x960.png");
    Click(engine, *pages->nextButtons[1]);
    ASSERT_EQ(pages->index, static_cast<int32_t>(MenuCampaignEnd2d::kMapsPage));
    ASSERT_EQ(pages->gauntletButtons.size(), 1u) << "the one map won is the one played";
    ASSERT_EQ(pages->campaignGauntletSummaries.size(), 1u);
    EXPECT_EQ(pages->mapScreenTitle->Text(), "Operation 'Quiet Harvest' Maps");
    ExpectTextsFit(engine, "end maps");
    ExpectScreen(engine, "campaign_end_maps_540x960.png");
    // A tap on the played map shows its map perks.
    Click(engine, *pages->gauntletButtons[0]->selectButton);
    ASSERT_TRUE(pages->modifierPopup->GetEntity().ActiveInHierarchy());
    EXPECT_EQ(pages->modifierPopupTitle->Text(), first.gauntletName + " Modifiers");
    size_t perksShown = 0;
    for (const auto& card : pages->perkTemplates)
        perksShown += card->GetEntity().ActiveInHierarchy() ? 1 : 0;
    EXPECT_EQ(perksShown, first.perks.size());
    ExpectScreen(engine, "campaign_end_map_perks_540x960.png");
    eng::Transform* closing = pages->modifierPopup->GetTransform().Find("Close");
    eng::Button* close = closing != nullptr ? closing->GetEntity().Get<eng::Button>() : nullptr;
    ASSERT_NE(close, nullptr);
    Click(engine, *close);
    EXPECT_FALSE(pages->modifierPopup->GetEntity().ActiveInHierarchy());
    Click(engine, *pages->nextButtons[2]);
    EXPECT_EQ(pages->index, static_cast<int32_t>(MenuCampaignEnd2d::kPages) - 1);
    ExpectScreen(engine, "campaign_end_share_540x960.png");
    Click(engine, *end->endButton);
    ASSERT_TRUE(Settle(engine));
    EXPECT_EQ(root->Top(), root->homeScreen.Get());
    EXPECT_FALSE(Campaign::HasSavedGame(std::string(Constants::CampaignFilename))) << "the campaign is over";
}

/// A player who opens a new campaign's naming and backs out of it, then starts a new game from the play screen: the
/// game is a plain one, set up through every screen of a plain game (the difficulty among them), with no campaign.
TEST_F(FrontEndWindowTest, BackingOutOfANewCampaignsNamingLeavesTheNextNewGameAPlainOne)
{
    App::sharedSettings().cloud.games_started = 3;
    App::sharedSettings().numberWins = 1;
    App::sharedSettings().askedToPlayTutorial = true;
    eng::Engine engine(*backend);
    DoRUV* root = OpenMenus(engine);
    ASSERT_NE(root, nullptr);
    MenuPlay* play = ClickTo<MenuPlay>(engine, *engine.GetScenes().FindOfType<MenuHome>()->playButton);
    ASSERT_NE(play, nullptr);
    ASSERT_NE(ClickTo<MenuOperationName>(engine, *play->campaign), nullptr) << "a new campaign is named first";
    PressBack(engine);
    ASSERT_TRUE(Settle(engine));
    ASSERT_EQ(root->Top(), static_cast<MenuScreen*>(play)) << "the back key leaves the naming for the play screen";

    FromThePlayScreenToFloodPlains(engine, *play);
    if (HasFatalFailure()) return;
    WorldController* world = RunningWorld(engine);
    ASSERT_NE(world, nullptr);
    EXPECT_FALSE(world->launch().isCampaign()) << "a new game from the play screen is a plain one";
    EXPECT_EQ(world->launch().meta, &Launcher::FloodPlains());
    EXPECT_EQ(world->launch().difficulty, Difficulty::Normal) << "the difficulty chosen on its screen";
}

/// The weekly challenge from the play screen: the challenge service on 127.0.0.1 answers, the two challenges are
/// shown, the brutal one is looked at and started.
TEST_F(FrontEndWindowTest, TheWeeklyChallengeFromThePlayScreenThroughTheLocalServiceToItsStart)
{
    App::sharedSettings().cloud.games_started = 3;
    App::sharedSettings().numberWins = 1;
    App::sharedSettings().askedToPlayTutorial = true;
    LocalChallengeService service;
    GameServiceEndpointTestAccess::SetBaseUrl(service.BaseUrl());
    eng::Engine engine(*backend);
    DoRUV* root = OpenMenus(engine);
    ASSERT_NE(root, nullptr);
    MenuPlay* play = ClickTo<MenuPlay>(engine, *engine.GetScenes().FindOfType<MenuHome>()->playButton);
    ASSERT_NE(play, nullptr);
    Click(engine, *play->challengeButton);
    auto* select = engine.GetScenes().FindOfType<MenuChallengeDifficultySelect>();
    ASSERT_TRUE(TickUntil(
        engine, [&] { return root->Top() == static_cast<MenuScreen*>(select); }, 2000))
        << "the service's reply builds the week";
    ASSERT_TRUE(Settle(engine));
    EXPECT_EQ(service.requests.load(), 1);
    ExpectTextsFit(engine, "challenge selection");
    ExpectScreen(engine, "challenge_select_540x960.png");
    auto* brutal = dynamic_cast<ChallengeDifficultySelectPanel2d*>(select->difficultySelectPanels[1].Get());
    ASSERT_NE(brutal, nullptr);
    auto* overview = ClickTo<MenuChallengeOverview2d>(engine, *brutal->button);
    ASSERT_NE(overview, nullptr);
    EXPECT_EQ(overview->difficultyText->Text(), "Brutal Challenge");
    ExpectTextsFit(engine, "challenge overview");
    ExpectScreen(engine, "challenge_overview_540x960.png");
    Click(engine, *overview->startButton);
    EXPECT_TRUE(root->launcher->isChallenge());
    EXPECT_EQ(root->launcher->difficulty, 2);
    GameServiceEndpointTestAccess::SetBaseUrl("");
}

} // namespace
} // namespace korvun::game
