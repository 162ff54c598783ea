/*
 * Checks what the pause menus do to a running game, using a phone and a desktop menu that act on
 * the same world. The menus reach the game only through their `game` pointer, and the tests read
 * the result in the world, in GlobalState's holds, in the quicksave file and in ExitData. ExitData
 * is the static queue of records handed to the main menus, so it is emptied before a test counts
 * what was added. Placing a headquarters comes first wherever a save or a hold is expected.
 */
#include "game/world/WorldPauseMenu.h"

#include "tests/game/world/FixtureWorld.h"

#include "game/app/settings/GameSettings.h"
#include "game/app/shell/ExitData.h"
#include "game/app/shell/LaunchNeighbours.h"
#include "game/campaign/ScoreCard.h"
#include "game/windows/SettingsScreen2d.h"
#include "game/windows/SettingsScreen3d.h"
#include "game/world/WorldMeta.h"

#include "eng/core/Entity.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace korvun::game::test {
namespace {

/// The fixture level's running game with a pause menu of each layout acting on it.
class PauseMenuWorld {
public:
    PauseMenuWorld()
    {
        // Records left by an earlier test would upset the checks on size and emptiness, as the
        // queue outlives the rig.
        ExitData::TakeAll();
        phone = &eng::CreateEntity("PhonePauseMenu").Add<SettingsScreen2d>();
        desktop = &eng::CreateEntity("DesktopPauseMenu").Add<SettingsScreen3d>();
        // Both menus share one game object that belongs to the world, and it must be set before a
        // menu is opened or told to leave.
        phone->game = &game();
        desktop->game = &game();
    }

    WorldController& world() const { return *fixture.world; }
    WorldPauseMenuGame& game() const { return fixture.world->PauseMenuGame(); }
    // Looks for the file itself in the fixture's own folder, so it answers whether a save was
    // written, not whether one was asked for.
    bool QuickSaved() const { return std::filesystem::exists(fixture.Persistent().Path() / "quicksave.vesko.save"); }

    FixtureWorld fixture;
    SettingsScreen2d* phone = nullptr;
    SettingsScreen3d* desktop = nullptr;
};

TEST(WorldPauseMenu, TheOpenMenuHoldsTheRunningGameStill)
{
    PauseMenuWorld rig;
    rig.world().PlaceNexus(rig.fixture.Zone("Alpha"));
    ASSERT_TRUE(GlobalState::IsMenuShown().Available());
    rig.phone->Open();
    EXPECT_TRUE(GlobalState::IsMenuShown().IsNamedRetainRetained("window.cs-PauseMenu"))
        << "held as every in-game window holds it";
    EXPECT_TRUE(GlobalState::ShouldSpeedPause(&rig.world(), false));
    // Asks for the hold a second time while the open menu already has it. The hold goes by name
    // and is not counted, so the single Close below is enough to free it.
    rig.game().SetPaused(true);
    rig.phone->Close();
    EXPECT_TRUE(GlobalState::IsMenuShown().Available()) << "one hold, however often it is asked";
}

TEST(WorldPauseMenu, TheOpenMenuLeavesTimeRunningWhereWindowsDo)
{
    struct Case {
        const char* name;
        bool pauseInMenus;
        bool match;
    };
    // The two cases keep time running for different reasons. In the match the setting is still
    // true, so the lobby alone must be what stops the menu from pausing.
    for (const Case& c : { Case { "the player plays on in menus", false, false }, Case { "a match", true, true } }) {
        SCOPED_TRACE(c.name);
        PauseMenuWorld rig;
        rig.world().PlaceNexus(rig.fixture.Zone("Alpha"));
        GlobalState::pauseInMenus = c.pauseInMenus;
        // The choice is kept in two places, GlobalState and the shared settings, and both are
        // written so that they cannot disagree. The settings are touched only if they are already
        // loaded.
        if (App::areSharedSettingsLoaded()) App::sharedSettings().pauseInMenus = c.pauseInMenus;
        if (c.match) rig.world().launchdata->lobbyID = 3;
        rig.phone->Open();
        EXPECT_FALSE(GlobalState::ShouldSpeedPause(&rig.world(), false));
        rig.phone->Close();
        rig.world().launchdata->lobbyID = 0;
        // The flag is static and would carry over into the next case and later tests, so it goes
        // back to true here.
        GlobalState::pauseInMenus = true;
        if (App::areSharedSettingsLoaded()) App::sharedSettings().pauseInMenus = true;
    }
}

TEST(WorldPauseMenu, LeavingOnThePhoneSavesTheRunningGameOnceAndLoadsTheMenu)
{
    PauseMenuWorld rig;
    rig.world().PlaceNexus(rig.fixture.Zone("Alpha"));
    // The save is remembered by turn, so the clock is put on a definite one before asking whether
    // that turn has been saved.
    Simulator::SetGameturn(4);
    EXPECT_FALSE(rig.game().SavedThisTurn());
    rig.phone->Open();
    rig.phone->DoQuitAndSave();
    ASSERT_TRUE(rig.QuickSaved());
    EXPECT_TRUE(rig.game().SavedThisTurn());
    EXPECT_TRUE(ExitData::setup().empty()) << "a standard game leaves without a record";
    EXPECT_TRUE(GlobalState::IsMenuShown().Available()) << "leaving lets go of the menu's hold";
    // Reads the file back as a launch, which shows that the save can be loaded and describes the
    // same map and difficulty, not merely that it exists.
    const std::shared_ptr<LaunchData> saved = App::GetSavedLauncher("quicksave.vesko.save");
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->meta, rig.world().launchdata->meta);
    EXPECT_EQ(saved->difficulty, rig.world().launchdata->difficulty);
}

TEST(WorldPauseMenu, BeforeTheHeadquartersStandsLeavingSavesNothing)
{
    PauseMenuWorld rig;
    // No PlaceNexus here, and that alone rules out saving. Both layouts are then asked to quit and
    // save, as each has its own way out.
    EXPECT_FALSE(rig.game().IsHeadquartersPlaced());
    EXPECT_FALSE(rig.game().IsSavingAllowed());
    rig.phone->DoQuitAndSave();
    rig.desktop->DoQuitAndSave();
    EXPECT_FALSE(rig.QuickSaved());
    EXPECT_TRUE(ExitData::setup().empty());
}

TEST(WorldPauseMenu, RestartingHandsTheMenusThisGamesLaunch)
{
    PauseMenuWorld rig;
    rig.game().LoadMenu(true);
    ASSERT_EQ(ExitData::setup().size(), 1u);
    EXPECT_EQ(ExitData::setup()[0].launchData, rig.world().launchdata);
    // Emptied in between, so that the second call is seen to add nothing; otherwise the first
    // record would still be there.
    ExitData::TakeAll();
    rig.game().LoadMenu(false);
    EXPECT_TRUE(ExitData::setup().empty());
}

TEST(WorldPauseMenu, AForfeitedCampaignMapEndsAsALossThroughTheWorldsGameEnd)
{
    PauseMenuWorld rig;
    rig.world().PlaceNexus(rig.fixture.Zone("Alpha"));
    // Stability stands between 0 and its target, so no condition of the region can end this game
    // and the loss must come from the forfeit.
    rig.fixture.Region()._stability = 50.0f;
    rig.fixture.Region().stability_target = 100.0f;
    rig.fixture.Region().debug_resume = false;
    EXPECT_FALSE(rig.game().IsCampaign());
    rig.desktop->GoForfeit();
    EXPECT_FALSE(rig.game().HasScoreCard()) << "forfeit does nothing outside a campaign";

    // An empty campaign is enough: having one in the launch is what makes the game a campaign
    // game.
    rig.world().launchdata->campaign = std::make_shared<Campaign>();
    ASSERT_TRUE(rig.game().IsCampaign());
    EXPECT_TRUE(rig.game().IsSavingAllowed());
    rig.game().ForfeitCampaign();
    ASSERT_TRUE(rig.game().HasScoreCard());
    EXPECT_FALSE(rig.world().playerScoreCard->gameWin);
    // The reason marks this as a special loss, which sets it apart from the plain ones whose
    // reason is None.
    EXPECT_EQ(rig.world().playerScoreCard->reason, ScoreCard::CustomReason::CampaignForfeit);
    EXPECT_FALSE(rig.game().IsSavingAllowed()) << "an ended game is not saved";

    std::optional<bool> ended;
    eng::Connection over = rig.world().events.gameOver.Connect([&](const ScoreCard& card) { ended = card.gameWin; });
    Simulator::SetGameturn(2);
    // A single check on turn 2 ends the game. A forfeit has no turns to wait, unlike a plain loss,
    // which would first be seen here and end on turn 4.
    rig.world().CheckGameEnd();
    EXPECT_TRUE(rig.world().gameEnded);
    EXPECT_EQ(ended, std::optional<bool>(false));

    // back() on an empty queue is undefined, so the test has to leave here if no record was added.
    ASSERT_FALSE(ExitData::setup().empty());
    ASSERT_NE(ExitData::setup().back().scoreCard, nullptr) << "the forfeited game hands its result to the menus";
    EXPECT_EQ(ExitData::setup().back().scoreCard->reason, ScoreCard::CustomReason::CampaignForfeit);
    // Clears the result record, so the count of 1 below can only be the request to show the
    // campaign.
    static_cast<void>(ExitData::TakeAll());
    rig.game().QueueCampaignLoad();
    ASSERT_EQ(ExitData::setup().size(), 1u);
    EXPECT_EQ(ExitData::setup()[0].command, ExitData::Command::ShowCampaignLoad);
    EXPECT_TRUE(ExitData::setup()[0].fromCampaign);
}

TEST(WorldPauseMenu, TheKindOfGameComesFromItsLaunch)
{
    PauseMenuWorld rig;
    LaunchData& launch = *rig.world().launchdata;
    EXPECT_FALSE(rig.game().IsChallenge());
    EXPECT_FALSE(rig.game().CanPlayChallenge());
    launch.challenge = std::make_shared<Challenge>(7, 1, false);
    EXPECT_TRUE(rig.game().IsChallenge());
    EXPECT_TRUE(rig.game().CanPlayChallenge());
    // A completed challenge is still a challenge, but it can no longer be played; the two
    // questions part here.
    launch.challenge->isCompleted = true;
    EXPECT_FALSE(rig.game().CanPlayChallenge());

    EXPECT_FALSE(rig.game().IsMultiplayer());
    launch.lobbyID = 42;
    launch.multiplayerMetadata = [&] {
        MultiplayerMetadata made;
        made.versus = true;
        made.map_seed = 3;
        return made;
    }();
    EXPECT_TRUE(rig.game().IsMultiplayer());
    EXPECT_TRUE(rig.game().IsVersus());
    // Only the versus flag changes while the lobby stays, so a shared game need not be a versus
    // one.
    launch.multiplayerMetadata->versus = false;
    EXPECT_FALSE(rig.game().IsVersus());

    launch.isTest = true;
    EXPECT_TRUE(rig.game().IsScenarioTestLaunch());
    // isTest is still set at this point, so the tutorial answer does not depend on it being
    // cleared.
    launch.tutorialMode = TutorialMode::Civilian;
    EXPECT_TRUE(rig.game().IsTutorial());
}

TEST(WorldPauseMenu, TheDesktopMenuShowsTheRegionWhileOpenAndHidesItAgainAfter)
{
    PauseMenuWorld rig;
    ASSERT_NE(rig.world().meta, nullptr);
    // Starts from a hidden region, since with a visible one a menu that never showed or restored
    // anything would pass as well.
    rig.game().ShowWorld(false);
    EXPECT_FALSE(rig.game().IsWorldShown());
    rig.desktop->Open();
    EXPECT_TRUE(rig.game().IsWorldShown());
    rig.desktop->Close();
    EXPECT_FALSE(rig.game().IsWorldShown()) << "hidden before the menu opened, hidden again";
    rig.game().ShowWorld(true);
    EXPECT_TRUE(rig.world().meta->GetEntity().ActiveSelf());
}

} // namespace
} // namespace korvun::game::test
