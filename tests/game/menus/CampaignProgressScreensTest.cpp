// A campaign's way through the menus: the desktop's load panel, the end screen's score and records, a new
// campaign made and a finished game handed back to the campaign's next screen.
#include "game/menus/CampaignLoadPanel3d.h"
#include "game/menus/CampaignMapPerkList.h"
#include "game/menus/CampaignMapSelect.h"
#include "game/menus/CampaignStat.h"
#include "game/menus/ChallengeWidgets.h"
#include "game/menus/MenuCampaignEnd.h"
#include "game/menus/MenuCampaignLoad.h"
#include "game/menus/MenuCampaignMinimap.h"
#include "game/menus/MenuCampaignOverview.h"
#include "game/menus/MenuCampaignRebel.h"
#include "game/menus/MenuChallengeOverview.h"
#include "game/menus/MenuDifficulty.h"
#include "game/menus/MenuMapSelect3d.h"
#include "game/menus/MenuOperationName.h"
#include "game/menus/MenuPerkScreen.h"
#include "game/menus/PerkPopup.h"
#include "game/menus/PerkWidgets.h"
#include "tests/game/menus/MadeCampaign.h"
#include "tests/game/menus/MenusRig.h"

#include "eng/io/Folders.h"
#include "game/app/perks/Perk.h"
#include "game/app/shell/Campaign.h"
#include "game/app/shell/ExitData.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/shell/LaunchNeighbours.h"
#include "game/app/tables/Constants.h"
#include "game/app/tables/Launcher.h"
#include "game/app/tables/Partner.h"
#include "game/view/ListBuffItem.h"
#include "tests/support/LogCapture.h"

#include "eng/core/Entity.h"
#include "eng/ui/Button.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace korvun::game {
namespace {

using test::ButtonReading;
using test::MenusRig;

namespace campaign {

using test::MadeCampaign;

/// The desktop's campaign load panel over the root's campaign (or none), as the single-player screen opens it.
class CampaignLoadPanelTest : public ::testing::Test {
protected:
    // Returns the panel even when the menus did not stay on it: without a campaign, or with a lost
    // one, another screen is on top afterwards. Tests therefore check Root().Top() themselves.
    CampaignLoadPanel3d& Open()
    {
        rig.Root().GoForward(Panel());
        rig.Settle();
        return Panel();
    }
    CampaignLoadPanel3d& Panel() const { return *rig.screens.campaignLoad3d; }
    static std::filesystem::path File(std::string_view name) { return eng::PersistentFolder() / name; }

    // True selects the desktop layout, which the panel belongs to. The fixture is built anew for
    // each test, so no screen stack passes from one to the next.
    MenusRig rig { true };
};

// Both cases run on one campaign and one rig, so each pass has to put back whatever the previous
// one changed.
TEST_F(CampaignLoadPanelTest, WithoutAQuickSaveItShowsTheNextStageAndContinuesToThePickDueOrTheNextMap)
{
    const auto running = MadeCampaign(1);
    std::vector<const Perk*> rebels;
    // Takes the first two enabled insurgent perks in table order. The icon count below is compared
    // with the size of this list, so a shorter table would still be checked correctly.
    for (const Perk* perk : Perk::All())
        if (perk->perktype == PerkType::REBEL && !perk->disable && rebels.size() < 2) rebels.push_back(perk);
    running->rebelUnlockedPerks = rebels;
    ASSERT_TRUE(running->Save());
    rig.Root().activeCampaign = running;
    // Pairs the state of the pick flag with the screen that Continue must lead to.
    struct Case {
        const char* what;
        bool pickDue;
        MenuScreen* expected;
    };
    const std::vector<Case> cases { { "a pick due", true, rig.screens.perk },
        { "nothing due", false, rig.screens.mapSelect3d } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        running->needPlayerPerkMinor = c.pickDue;
        // A visit to the perk screen leaves its offer in the pool, so the pool is emptied along
        // with setting the flag; otherwise the second case would inherit the first one's tactics.
        running->playerPerkPool.clear();
        CampaignLoadPanel3d& panel = Open();
        ASSERT_EQ(rig.Root().Top(), static_cast<MenuScreen*>(&panel));
        EXPECT_FALSE(panel.containsQuickSave);
        // One map is won, so the campaign stands at its second: with five maps the title ends in
        // 2/5.
        EXPECT_EQ(panel.title->Text(), "Quiet Harvest Progress 2/" + std::to_string(running->gauntlets.size()));
        EXPECT_EQ(panel.difficulty->Text(), "Normal");
        EXPECT_TRUE(panel.nextCampaignStage->ActiveSelf());
        // The label itself says nothing about visibility here; its parent is the object that is
        // switched off as a whole.
        EXPECT_FALSE(panel.map->GetEntity().GetTransform().Parent()->GetEntity().ActiveSelf())
            << "no saved game's header";
        EXPECT_EQ(panel.rebelPerkIcons.size(), rebels.size());
        EXPECT_TRUE(panel.playerPerkIcons.empty());
        EXPECT_FALSE(panel.playerPerksHeader->ActiveSelf()) << "no tactics gained, no heading";
        rig.Press(*panel.continueButton);
        rig.Settle();
        EXPECT_EQ(rig.Root().Top(), c.expected);
        rig.Root().GoBackToRoot();
        rig.Settle();
        // Coming home can give up the campaign in progress. The local pointer keeps it alive, and
        // the next pass needs it active again.
        rig.Root().activeCampaign = running;
    }
}

// Two stories share one rig: the quick save that cannot be read, then a forfeit on a second
// campaign. The first must close its popup and leave no campaign behind before the second starts.
TEST_F(CampaignLoadPanelTest, ADamagedQuickSaveIsReportedAndTheCampaignDeletedAndForfeitEndsTheCampaign)
{
    rig.Root().activeCampaign = MadeCampaign(1);
    ASSERT_TRUE(rig.Root().activeCampaign->Save());
    {
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before the panel looks for it.
        std::ofstream(File(Constants::QuickSaveCampaignFilename)) << "damaged";
    }
    // Must exist before the panel opens, because the error is logged during opening and not on
    // Continue.
    test_support::LogCapture log;
    CampaignLoadPanel3d& panel = Open();
    // The file's presence is enough to set this, even though its contents cannot be read.
    EXPECT_TRUE(panel.containsQuickSave);
    EXPECT_TRUE(test_support::HasText(log.Lines(), "Error", "Failed to find save game meta"));
    EXPECT_TRUE(panel.map->GetEntity().GetTransform().Parent()->GetEntity().ActiveSelf());
    rig.Press(*panel.continueButton);
    rig.Settle();
    // Guards front() on the next line, which is undefined on an empty list.
    ASSERT_EQ(rig.Popups().size(), 1u);
    EXPECT_EQ(MenusRig::Title(*rig.Popups().front()), "Loading failure");
    EXPECT_FALSE(std::filesystem::exists(File(Constants::CampaignFilename))) << "the damaged campaign is deleted";
    EXPECT_FALSE(std::filesystem::exists(File(Constants::QuickSaveCampaignFilename)));
    EXPECT_EQ(rig.Root().activeCampaign, nullptr);
    // Closes the failure popup, so that the forfeit question below is again the only one counted.
    rig.PressFirstOfEach();
    rig.Settle();

    // Forfeit asks first, then ends the campaign on its end screen.
    const auto running = MadeCampaign(1);
    // The failed load deleted the campaign file, so the new campaign has to be written before its
    // forfeit can be read back from disk.
    ASSERT_TRUE(running->Save());
    {
        // This text is no valid save either. Forfeit only has to remove the file, so it must work
        // without loading it.
        std::ofstream(File(Constants::QuickSaveCampaignFilename)) << "a game in the middle of a map";
    }
    rig.Root().activeCampaign = running;
    Open();
    // The reference from the first opening still holds, since Open() returns the rig's one panel
    // each time.
    rig.Press(*panel.forfeitButton);
    ASSERT_EQ(rig.Popups().size(), 1u);
    EXPECT_EQ(MenusRig::Text(*rig.Popups().front()), "Are you sure you want to end this campaign?");
    // Nothing is lost until this second press; the panel's own button only raises the question.
    rig.Press(*ButtonReading(*rig.Popups().front(), "Forfeit"));
    rig.Settle();
    EXPECT_FALSE(std::filesystem::exists(File(Constants::QuickSaveCampaignFilename)));
    EXPECT_TRUE(running->hasLost);
    EXPECT_EQ(rig.Root().Top(), static_cast<MenuScreen*>(rig.screens.campaignEnd));
    // Reading the file back checks what was written, separately from the object in memory checked
    // above.
    const auto loaded = Campaign::LoadFromSave(std::string(Constants::CampaignFilename));
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(loaded->hasLost) << "the forfeit is saved";
}

// Covers the two ways in which opening the panel does not end on the panel: a popup without a
// campaign, and the end screen for a lost one.
TEST_F(CampaignLoadPanelTest, WithoutACampaignTheMenusReportItAndALostCampaignGoesToItsEnd)
{
    Open();
    EXPECT_NE(rig.Root().Top(), static_cast<MenuScreen*>(&Panel()));
    ASSERT_FALSE(rig.Popups().empty());
    EXPECT_EQ(MenusRig::Title(*rig.Popups().front()), "Loading failure");
    rig.PressFirstOfEach();
    rig.Settle();
    // One map won and one lost. The loss alone sends the player on, with no button pressed.
    rig.Root().activeCampaign = MadeCampaign(1, 1);
    Open();
    EXPECT_EQ(rig.Root().Top(), static_cast<MenuScreen*>(rig.screens.campaignEnd));
}

// The scoring functions are static and take plain numbers, so neither a rig nor a campaign is
// needed.
TEST(CampaignEndTest, TheScoreAndStarsFollowTurnsUnfinishedMapsAndDifficulty)
{
    struct Case {
        int32_t turns, unfinished, difficulty;
        bool won;
        int32_t score, stars;
    };
    // With nothing unfinished at difficulty 0 the rows fit 100,000,000 divided by the turns: 5000
    // turns give 20000, 10000 give 10000 and 1000 give 100000. Difficulty 1 raises the score for
    // the same 1000 turns to 268269, yet 45133 points there earn only two stars. The last row is a
    // defeat: it still scores 20063 but gets no star.
    for (const Case& c : { Case { 5000, 0, 0, true, 20000, 2 }, Case { 10000, 0, 0, true, 10000, 1 },
             Case { 1000, 0, 0, true, 100000, 5 }, Case { 1000, 0, 1, true, 268269, 5 },
             Case { 8000, 0, 1, true, 45133, 2 }, Case { 600, 2, 1, false, 20063, 0 } }) {
        SCOPED_TRACE(std::to_string(c.turns) + " turns at " + std::to_string(c.difficulty));
        const int32_t score = MenuCampaignEnd::CampaignScore(c.turns, c.unfinished, c.difficulty);
        EXPECT_EQ(score, c.score);
        // The stars are counted from the computed score, so a wrong score can fail both
        // expectations; neither stops the loop.
        EXPECT_EQ(MenuCampaignEnd::StarCount(score, c.difficulty, c.won), c.stars);
    }
}

// Follows a defeat from the overview's delete button through the question to the end screen, then
// home. The campaign file outlives the forfeit and goes only when the end screen is left.
TEST(CampaignEndTest, ForfeitingAsksThenShowsADefeatAndLeavingDeletesTheCampaignAndCountsNothing)
{
    MenusRig rig;
    rig.Root().activeCampaign = MadeCampaign(1);
    ASSERT_TRUE(rig.Root().activeCampaign->Save());
    rig.Root().GoForward(*rig.screens.campaignOverview);
    rig.Settle();
    rig.Press(*rig.screens.campaignOverview->deleteButton);
    ASSERT_EQ(rig.Popups().size(), 1u);
    EXPECT_EQ(MenusRig::Text(*rig.Popups().front()), "Are you sure you want to end this campaign?");
    rig.Press(*ButtonReading(*rig.Popups().front(), "Forfeit"));
    rig.Settle();
    MenuCampaignEnd& end = *rig.screens.campaignEnd;
    ASSERT_EQ(rig.Root().Top(), &end);
    EXPECT_TRUE(Campaign::HasSavedGame(std::string(Constants::CampaignFilename))) << "the campaign is kept, lost";
    EXPECT_EQ(end.result->Text(), "Defeat!");
    for (const MenuCampaignEnd::Star& star : end.stars)
        EXPECT_EQ(star.state, "loseEmpty");
    EXPECT_EQ(end.campaignStats.size(), 6u) << "five rows and the filler";
    // The made campaign's first map took 100 turns and is the only one played, so the total equals
    // that map's own figure in the row checked next.
    EXPECT_EQ(end.campaignStats[0]->value->Text(), "100") << "total turns of the map played";
    EXPECT_EQ(
        end.campaignStats[3]->value->Text(), rig.Root().activeCampaign->gauntlets[0]->gauntletName + " (100 Turns)");
    // The statistics are reached through a static accessor and not through the rig, so the test
    // compares with the value read before leaving instead of assuming zero.
    const int32_t won = Launcher::Statistics().campaigns_won;
    rig.Press(*end.endButton);
    rig.Settle();
    EXPECT_EQ(rig.Root().Top(), rig.Home());
    EXPECT_EQ(rig.Root().activeCampaign, nullptr);
    EXPECT_FALSE(Campaign::HasSavedGame(std::string(Constants::CampaignFilename)));
    EXPECT_EQ(Launcher::Statistics().campaigns_won, won) << "a lost campaign counts no win";
}

TEST(CampaignEndTest, AWonCampaignCountsOnceAndKeepsItsBestTimeAndShowingTwiceLeavesSixRows)
{
    MenusRig rig;
    // All five maps are won, which makes the end screen show a victory.
    rig.Root().activeCampaign = MadeCampaign(5);
    MenuCampaignEnd& end = *rig.screens.campaignEnd;
    rig.Root().GoForward(end);
    rig.Settle();
    // Calls the opening hook a second time by hand. The rows must be rebuilt and not appended, or
    // there would be twelve.
    end.OnWillBecomeVisible(nullptr, true);
    EXPECT_EQ(end.campaignStats.size(), 6u);
    EXPECT_EQ(end.result->Text(), "Victory!");
    const int32_t won = Launcher::Statistics().campaigns_won;
    rig.Press(*end.endButton);
    rig.Settle();
    EXPECT_EQ(Launcher::Statistics().campaigns_won, won + 1);
    // 100 + 110 + 120 + 130 + 140 turns, one less as the record is kept.
    EXPECT_EQ(Launcher::Statistics().best_campaign_time, 599);
    // The button's press has already ended the campaign, so deleting it again must not add another
    // win.
    end.DeleteCampaign();
    EXPECT_EQ(Launcher::Statistics().campaigns_won, won + 1) << "counted once";
}

// Walks the whole set-up by its buttons, from the play screen through name and difficulty to the
// map choice, checking the top screen at each stop so that a failure shows where the path broke.
TEST(CampaignPlayTest, ANewCampaignIsNamedGivenItsDifficultyAndMadeThenItsFirstMapIsChosen)
{
    MenusRig rig;
    rig.OpenPlay();
    rig.Press(*rig.screens.play->campaign);
    rig.Settle();
    ASSERT_EQ(rig.Root().Top(), rig.screens.operationName);
    rig.Press(*rig.screens.operationName->nextButton);
    rig.Settle();
    ASSERT_EQ(rig.Root().Top(), rig.screens.difficulty);
    rig.Press(*rig.screens.difficulty->normal->button);
    rig.Settle();
    ASSERT_EQ(rig.Root().Top(), rig.screens.campaignMapSelect);
    ASSERT_NE(rig.Root().activeCampaign, nullptr);
    // The campaign already has all its maps, and is saved, before the player has chosen the first
    // one.
    EXPECT_EQ(rig.Root().activeCampaign->gauntlets.size(), 5u);
    EXPECT_TRUE(Campaign::HasSavedGame(std::string(Constants::CampaignFilename)));
    rig.PressBack();
    rig.Settle();
    EXPECT_EQ(rig.Root().Top(), rig.screens.play) << "back skips the naming and the difficulty";
}

TEST(CampaignPlayTest, AFinishedCampaignGameHandsTheMenusBackToTheCampaignsNextScreenWithItsPerks)
{
    // The command is what the game asked for, and mapChoice tells which screen the menus must
    // really show: a lost map asks for the load screen but ends on the campaign's end.
    struct Case {
        const char* name;
        ExitData::Command command;
        bool won;
        bool mapChoice;
    };
    for (const Case& c : { Case { "a won map", ExitData::Command::ShowCampaignOverview, true, true },
             Case { "a lost map", ExitData::Command::ShowCampaignLoad, false, false } }) {
        SCOPED_TRACE(c.name);
        // A new rig for each case keeps the first case's screens and active campaign out of the
        // second.
        MenusRig rig;
        {
            // The campaign as a finished map leaves it: the result recorded and its perks gained.
            auto running = MadeCampaign(c.won ? 1 : 0, c.won ? 0 : 1);
            // These gained perks are what the popup has to list at the end of the won case.
            running->playerUnlockedPerks = running->gauntlets[0]->perks;
            // The local campaign is released at the end of this block and is never made active, so
            // the menus can only get it from the saved file.
            ASSERT_TRUE(running->Save());
        }
        // The records the game left, as the menus find them when they come back.
        App::EnqueueExitData(ExitData(c.command, true));
        // Works off the record queued just above, so the queueing has to come first.
        rig.Root().HandleExitRecords();
        rig.Settle();
        MenuScreen* expected = c.mapChoice ? static_cast<MenuScreen*>(rig.screens.campaignMapSelect)
                                           : static_cast<MenuScreen*>(rig.screens.campaignEnd);
        ASSERT_EQ(rig.Root().Top(), expected);
        // The checks below concern the map choice's perk button, which the end screen reached by
        // the lost case does not offer here.
        if (!c.mapChoice) continue;
        rig.Press(*rig.screens.campaignMapSelect->perkButton);
        ASSERT_NE(rig.screens.campaignMapSelect->perkPopup.Get(), nullptr);
        // One row more than the perks gained: two perks, for example, would make three rows with
        // their header.
        EXPECT_EQ(rig.screens.campaignMapSelect->perkPopup->allEnabledPerks.size(),
            rig.Root().activeCampaign->playerUnlockedPerks.size() + 1)
            << "the gained perks under their header, no map perks";
    }
}

// The phone's counterpart of the desktop load panel, with one difference: an unreadable quick save
// is reported but stays on disk, where the desktop deletes it together with the campaign.
TEST(CampaignPlayTest, APhoneCampaignMapLeftHalfPlayedComesBackToItsContinueScreenWhoseForfeitEndsTheCampaign)
{
    MenusRig rig;
    const auto running = MadeCampaign(1);
    ASSERT_TRUE(running->Save());
    const std::filesystem::path quicksave = eng::PersistentFolder() / Constants::QuickSaveCampaignFilename;
    {
        // The mere existence of this file leads to the continue screen; its text is not a readable
        // save, which the first half of the test relies on.
        std::ofstream(quicksave) << "a game in the middle of a map";
    }
    // The records a campaign game left with Save and Quit, as the menus find them when they come back.
    App::EnqueueExitData(ExitData(ExitData::Command::ShowCampaignLoad, true));
    rig.Root().HandleExitRecords();
    rig.Settle();
    // Stops before the pointer is dereferenced for its buttons further down.
    ASSERT_NE(rig.screens.campaignLoad, nullptr);
    ASSERT_EQ(rig.Root().Top(), static_cast<MenuScreen*>(rig.screens.campaignLoad))
        << "the map saved half-played is offered, not the next map";

    // A save that cannot be read is refused with its reason and kept.
    rig.Press(*rig.screens.campaignLoad->continueButton);
    rig.Settle();
    ASSERT_EQ(rig.Popups().size(), 1u);
    EXPECT_EQ(
        MenusRig::Text(*rig.Popups().front()), "Unable to load your saved campaign game. The save file is corrupted.");
    // The refusal leaves the player on the same screen with the file still there, so forfeiting
    // remains possible.
    EXPECT_TRUE(std::filesystem::exists(quicksave));
    // Dismisses the refusal, so that the count of one popup below can only mean the forfeit
    // question.
    rig.PressFirstOfEach();
    rig.Settle();
    EXPECT_EQ(rig.Root().Top(), static_cast<MenuScreen*>(rig.screens.campaignLoad));

    // Forfeit asks first, then loses the whole campaign on its end screen.
    rig.Press(*rig.screens.campaignLoad->forfeitButton);
    ASSERT_EQ(rig.Popups().size(), 1u);
    EXPECT_EQ(MenusRig::Text(*rig.Popups().front()), "Are you sure you want to end this campaign?");
    rig.Press(*ButtonReading(*rig.Popups().front(), "Forfeit"));
    rig.Settle();
    EXPECT_FALSE(std::filesystem::exists(quicksave));
    EXPECT_EQ(rig.Root().Top(), static_cast<MenuScreen*>(rig.screens.campaignEnd));
    // Loaded from disk because the menus worked on their own copy read from the file, which the
    // local campaign does not reflect.
    const auto loaded = Campaign::LoadFromSave(std::string(Constants::CampaignFilename));
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(loaded->hasLost) << "the forfeit is saved";
}

} // namespace campaign

} // namespace
} // namespace korvun::game
