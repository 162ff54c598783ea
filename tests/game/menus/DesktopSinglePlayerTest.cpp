// The desktop's choice of the kind of single-player game, reached from the home's Play as a player reaches it.
#include "game/menus/ChallengeDifficultySelectPanel.h"
#include "game/menus/DoRUV3d.h"
#include "game/menus/MenuChallengeDifficultySelect3d.h"
#include "game/menus/MenuManual3d.h"
#include "game/menus/MenuMapSelect3d.h"
#include "game/menus/MenuOperationName3d.h"
#include "game/menus/MenuSinglePlayer3d.h"
#include "game/menus/MenuTutorial3d.h"

#include "tests/game/app/platform/GameServiceEndpointTestAccess.h"
#include "tests/game/campaign/launch/LocalChallengeService.h"
#include "tests/game/menus/MenusRig.h"

#include "game/app/settings/GameSettings.h"
#include "game/app/shell/App.h"
#include "game/app/shell/Campaign.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Constants.h"
#include "game/app/tables/Launcher.h"
#include "game/campaign/launch/ChallengeManager.h"
#include "game/windows/MenuPopup.h"

#include "foundation/view/StateSprite.h"

#include "eng/core/Entity.h"
#include "eng/io/Folders.h"
#include "eng/net/CurlTransport.h"
#include "eng/ui/Button.h"
#include "eng/ui/Label.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace korvun::game::test {
namespace {

// Walks the rig's menus from home to the single-player screen and checks where its buttons lead:
// which screen ends on top, which popups show, and what is left in the root's active campaign and
// launcher. The tests begin with Open(), some after planting a setting or a file that the screen
// has to find. State that a press should clear is set by hand first, so that finding it gone
// proves something. After a press, Settle() lets the menus come to rest before the top screen is
// read.
class DesktopSinglePlayerTest : public ::testing::Test {
protected:
    /// Home, Play, past the new player's tutorial question.
    MenuSinglePlayer3d& Open()
    {
        rig.Press(rig.HomePlayButton());
        // The question is looked for rather than expected, so Open() also works a second time in
        // the same test, when the player may no longer be new.
        for (MenuPopup* popup : rig.Popups())
            if (MenusRig::Title(*popup) == "New Player?")
                if (eng::Button* go = ButtonReading(*popup, "Continue anyway")) rig.Press(*go);
        rig.Settle();
        // An EXPECT and not an ASSERT: a fatal assertion returns without a value, which a method
        // that returns a reference cannot do.
        EXPECT_EQ(rig.Root().Top(), static_cast<MenuScreen*>(rig.screens.singlePlayer3d));
        return *rig.screens.singlePlayer3d;
    }
    // Tests compare the whole list, so a popup too many fails them just as a missing one does, and
    // so does a different order.
    std::vector<std::string> PopupTitles()
    {
        std::vector<std::string> titles;
        for (MenuPopup* popup : rig.Popups())
            titles.push_back(MenusRig::Title(*popup));
        return titles;
    }

    MenusRig rig { true };
};

TEST_F(DesktopSinglePlayerTest, EachButtonLeadsToTheFirstScreenOfItsKindOfGameAndBackReturns)
{
    struct Case {
        const char* button;
        // A pointer to member, so a row names its button without needing the screen; it is bound
        // to the screen Open() returned at the moment of the press.
        eng::Handle<eng::Button> MenuSinglePlayer3d::*press;
        MenuScreen* expected;
    };
    // Main Game and Speed Run expect the same screen, so this table cannot tell them apart. The
    // launcher's isSpeedrun, checked in a later test, does.
    const std::vector<Case> cases {
        { "Main Game", &MenuSinglePlayer3d::mainGameButton, rig.screens.mapSelect3d },
        { "Speed Run", &MenuSinglePlayer3d::speedrunButton, rig.screens.mapSelect3d },
        { "Tutorial", &MenuSinglePlayer3d::tutorialButton, rig.screens.tutorials3d },
        { "Manual", &MenuSinglePlayer3d::manualButton, rig.screens.manuals3d.at(0) },
    };
    MenuSinglePlayer3d& screen = Open();
    for (const Case& c : cases) {
        // Stops before the press if the rig has no such screen, since a null expectation would say
        // nothing about where the button leads.
        ASSERT_NE(c.expected, nullptr) << c.button;
        rig.Press(*(screen.*c.press));
        rig.Settle();
        EXPECT_EQ(rig.Root().Top(), c.expected) << c.button;
        rig.PressBack();
        rig.Settle();
        EXPECT_EQ(rig.Root().Top(), static_cast<MenuScreen*>(&screen)) << c.button << ": the back key returns";
    }
    // One more back reaches home, which shows that the four round trips left no extra screen on
    // the stack.
    rig.PressBack();
    rig.Settle();
    EXPECT_EQ(rig.Root().Top(), rig.Home());
}

TEST_F(DesktopSinglePlayerTest, TheWeeklyChallengeOpensOnceTheServiceGaveTheWeekAndOfflineItsPopupSaysSo)
{
    MenuSinglePlayer3d& screen = Open();
    // A campaign is planted so that the null check below proves the press dropped it, even though
    // the challenge data could not be fetched.
    rig.Root().activeCampaign = std::make_shared<Campaign>();
    // No service: the popup the phone shows, and the screen stays rather than opening on no challenges.
    rig.Press(*screen.challengeButton);
    rig.Settle();
    EXPECT_EQ(rig.Root().activeCampaign, nullptr);
    EXPECT_EQ(rig.Root().Top(), static_cast<MenuScreen*>(&screen));
    ASSERT_EQ(PopupTitles(), std::vector<std::string> { "Failed to retrieve challenge data" });
    EXPECT_EQ(rig.Popups().front()->description->Text(), "You are currently offline.");
    rig.PressFirstOfEach();
    // The service's week: the selection opens on its two challenges.
    LocalChallengeService service;
    // Both the address and a transport that really sends have to be in place before the press,
    // because the press is what starts the request.
    GameServiceEndpointTestAccess::SetBaseUrl(service.BaseUrl());
    rig.harness.GetBackend().SetTransport(std::make_unique<eng::CurlTransport>());
    rig.Press(*screen.challengeButton);
    // The answer arrives in real time and not in frames, so each turn steps one frame and sleeps a
    // millisecond. The loop ends once another screen is on top, or after 3000 turns, about three
    // seconds or more.
    for (int frame = 0; frame < 3000 && rig.Root().Top() == &screen; ++frame) {
        rig.harness.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    rig.Settle();
    // Replaced before the assertions below, so that one of them ending the test early cannot leave
    // later tests pointed at a service that is gone.
    GameServiceEndpointTestAccess::SetBaseUrl("");
    // A single request for the whole wait: the frames stepped meanwhile must not ask again.
    EXPECT_EQ(service.requests.load(), 1);
    ASSERT_EQ(rig.Root().Top(), static_cast<MenuScreen*>(rig.screens.challengeSelect3d));
    EXPECT_TRUE(PopupTitles().empty());
    ASSERT_EQ(rig.Root().challengeManager->weeklyChallenges.size(), 2u);
    for (const auto& panel : rig.screens.challengeSelect3d->difficultySelectPanels)
        EXPECT_TRUE(panel->GetEntity().ActiveSelf()) << "a panel for each of the week's challenges";
    rig.PressBack();
    rig.Settle();
    EXPECT_EQ(rig.Root().Top(), static_cast<MenuScreen*>(&screen));
}

TEST_F(DesktopSinglePlayerTest, OnlyTheSpeedRunMarksItsGameAndBothDropTheCampaignForAFreshFloodPlainsLaunch)
{
    for (const bool speedrun : { false, true }) {
        MenuSinglePlayer3d& screen = Open();
        // Planted anew in each round, so that both buttons have a campaign to drop.
        rig.Root().activeCampaign = std::make_shared<Campaign>();
        rig.Root().launcher->isArcade = false;
        rig.Press(speedrun ? *screen.speedrunButton : *screen.mainGameButton);
        rig.Settle();
        ASSERT_TRUE(rig.Root().launcher);
        EXPECT_EQ(rig.Root().launcher->meta, &Launcher::FloodPlains());
        // Compared with the loop's own flag, so the first round also proves that the main game is
        // not marked as a speed run.
        EXPECT_EQ(rig.Root().launcher->isSpeedrun, speedrun);
        EXPECT_EQ(rig.Root().activeCampaign, nullptr);
        EXPECT_EQ(rig.Root().launcher->campaign, nullptr);
        // Returns home from the map choice in one go, because the next round's Open() starts with
        // the home's Play button.
        rig.Root().GoBackToRoot();
        rig.Settle();
    }
}

TEST_F(DesktopSinglePlayerTest, TheCampaignIsRefusedBeforeAnyWinThenCreatedOnceAfterItsQuestion)
{
    MenuSinglePlayer3d& screen = Open();
    rig.Press(*screen.campaignButton);
    rig.Settle();
    ASSERT_EQ(PopupTitles(), std::vector<std::string> { "Campaign" });
    // Searches for one sentence, so the rest of the popup's wording can change without breaking
    // the test.
    EXPECT_NE(
        MenusRig::Text(*rig.Popups().front()).find("Complete a Main Game map on any difficulty"), std::string::npos);
    rig.PressFirstOfEach();
    rig.Settle();
    EXPECT_EQ(rig.Root().Top(), static_cast<MenuScreen*>(&screen)) << "the refused player stays";
    EXPECT_FALSE(App::sharedSettings().campaignUnlocked);

    // A win on any map, on any difficulty, opens the campaign; the first one is created after "Continue".
    Launcher::Herat().SetHighestCompletedDifficultyArcadeSimulation(0);
    rig.Press(*screen.campaignButton);
    rig.Settle();
    ASSERT_EQ(PopupTitles(), std::vector<std::string> { "Create Campaign" });
    EXPECT_TRUE(App::sharedSettings().campaignUnlocked);
    MenuPopup& question = *rig.Popups().front();
    EXPECT_EQ(ShownButtonsFromTheLeft(question).size(), 2u);
    rig.Press(*ButtonReading(question, "Continue"));
    rig.Settle();
    EXPECT_TRUE(App::sharedSettings().firstTimeCampaign);
    EXPECT_EQ(rig.Root().Top(), static_cast<MenuScreen*>(rig.screens.operationName3d)) << "a new campaign is named";
    ASSERT_NE(rig.Root().activeCampaign, nullptr);
    // Compares the pointers: the launcher and the root must share one campaign object, not hold
    // two equal ones.
    EXPECT_EQ(rig.Root().launcher->campaign, rig.Root().activeCampaign);
    EXPECT_FALSE(rig.screens.operationName3d->ignoredByBackButton);

    // Back out of the naming and in again: no more question.
    rig.PressBack();
    rig.Settle();
    ASSERT_EQ(rig.Root().Top(), static_cast<MenuScreen*>(&screen));
    // With no campaign left active, the press below has to provide one again, and this time
    // without asking.
    EXPECT_EQ(rig.Root().activeCampaign, nullptr);
    rig.Press(*screen.campaignButton);
    rig.Settle();
    EXPECT_TRUE(PopupTitles().empty());
    EXPECT_EQ(rig.Root().Top(), static_cast<MenuScreen*>(rig.screens.operationName3d));
}

TEST_F(DesktopSinglePlayerTest, ACampaignOnDiskIsContinuedAndADamagedOneIsReportedButCountsForTheUnlock)
{
    {
        // A campaign file that cannot be read: the player is told, and the campaign is open to a new start.
        auto file = eng::PersistentFolder() / Constants::CampaignFilename;
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before the menus read the file.
        std::ofstream(file) << "not a campaign";
    }
    MenuSinglePlayer3d& screen = Open();
    rig.Press(*screen.campaignButton);
    rig.Settle();
    EXPECT_EQ(PopupTitles(), (std::vector<std::string> { "Loading failure", "Create Campaign" }));
    EXPECT_TRUE(App::sharedSettings().campaignUnlocked);
    EXPECT_TRUE(std::filesystem::exists(eng::PersistentFolder() / Constants::CampaignFilename))
        << "the damaged file is not deleted here";
    // Closes both popups without answering, so no new campaign is started before the readable file
    // is written.
    for (MenuPopup* popup : rig.Popups())
        popup->Close();
    rig.Settle();

    // A readable campaign on its first map goes straight to its map choice.
    auto saved = std::make_shared<Campaign>(std::string(Constants::CampaignFilename), 1);
    ASSERT_TRUE(saved->Save());
    rig.Press(*screen.campaignButton);
    rig.Settle();
    EXPECT_TRUE(PopupTitles().empty());
    ASSERT_NE(rig.Root().activeCampaign, nullptr);
    // The menus load an object of their own from disk, so the guid and not the pointer shows that
    // it is the saved campaign.
    EXPECT_EQ(rig.Root().activeCampaign->guid, saved->guid);
    EXPECT_EQ(rig.Root().Top(), static_cast<MenuScreen*>(rig.screens.mapSelect3d));
}

TEST_F(DesktopSinglePlayerTest, TheShieldShowsTheBestCampaignAndResumeOnlyAQuickSave)
{
    // The boundary lies between -1 and 0: -1 means no campaign won and leaves the text empty,
    // while 0 is already a difficulty and must be named. The value is set before Open() so that
    // the screen opens on it.
    for (const int32_t best : { -1, 0, 2 }) {
        App::sharedSettings().progress.highestDifficultyCampaign = best;
        MenuSinglePlayer3d& screen = Open();
        EXPECT_EQ(screen.campaignDifficultyShields->GetState(), std::to_string(best));
        EXPECT_EQ(screen.campaignDifficulty->Text().empty(), best < 0);
        EXPECT_FALSE(screen.resumeButton->GetEntity().ActiveSelf()) << "nothing to resume";
        rig.PressBack();
        rig.Settle();
    }
    // The button depends on the file being there, not on its content: damaged text is enough to
    // show it, and the fault comes out when it is pressed.
    std::ofstream(eng::PersistentFolder() / Constants::QuickSaveFilename) << "damaged";
    MenuSinglePlayer3d& screen = Open();
    ASSERT_TRUE(screen.resumeButton->GetEntity().ActiveSelf());
    rig.Press(*screen.resumeButton);
    // Read without settling first: the popup must be there as soon as the press returns.
    EXPECT_EQ(PopupTitles(), std::vector<std::string> { "Error" }) << "a damaged quick save is refused";
    EXPECT_TRUE(std::filesystem::exists(eng::PersistentFolder() / Constants::QuickSaveFilename));
}

} // namespace
} // namespace korvun::game::test
