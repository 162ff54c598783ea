/*
 * Queued exit records are handed to the menus' root, and the popups, the top screen and the
 * settings that result are checked on the phone and the desktop layout. A test builds its records,
 * Visit puts them in the queue and lets the root work through them, and the rig is then read for
 * what the player would see. The queue is static and outlives a rig, so the fixture empties it on
 * both sides of a test. One rig can be visited several times, which is how a result is shown to be
 * announced once.
 */
#include "tests/game/menus/MenusRig.h"

#include "game/menus/MenuEndGame3d.h"

#include "game/app/progress/Unlockable.h"
#include "game/app/settings/GameSettings.h"
#include "game/app/shell/ExitData.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Launcher.h"
#include "game/app/tables/Staff.h"
#include "game/campaign/ScoreCard.h"

#include "tests/support/LogCapture.h"

#include "eng/core/Entity.h"
#include "eng/ui/Label.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace korvun::game::test {
namespace {

// Just the win flag varies here; the end values stay at their defaults, so a test that reads turns
// or points builds its own card.
std::shared_ptr<ScoreCard> Result(bool won)
{
    return std::make_shared<ScoreCard>(won, ScoreCard::EndValues {}, 0, ScoreCard::CustomReason::None);
}

/// The titles of the popups open over the menus, oldest first.
std::vector<std::string> Titles(MenusRig& rig)
{
    std::vector<std::string> titles;
    for (const MenuPopup* popup : rig.Popups())
        titles.push_back(MenusRig::Title(*popup));
    return titles;
}

/// The menus opening after a game that left these records: the root's handling of a new visit.
void Visit(MenusRig& rig, std::vector<ExitData> records)
{
    // The vector is the function's own copy, so its records can be moved out. Queue order is
    // vector order, and an empty vector still makes the root handle a visit, which the repeat
    // checks rely on.
    for (ExitData& record : records)
        App::EnqueueExitData(std::move(record));
    // Runs after the whole batch is queued, because a record that opens a screen has to be able to
    // stop the ones behind it.
    rig.Root().HandleExitRecords();
    rig.Settle();
}

// The parameter is the layout: true builds the desktop menus, false the phone's.
class FinishedGameRecordsTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override { ExitData::TakeAll(); }
    void TearDown() override { ExitData::TakeAll(); }
};

TEST_P(FinishedGameRecordsTest, EachRecordIsActedOnOnceInItsPassAndAScreenItOpensStopsTheRest)
{
    const bool desktop = GetParam();
    const Staff& advisor = *Staff::All().at(3);
    struct Case {
        const char* what;
        // A function rather than a stored vector, so that a case makes new records when it runs
        // and can give them away to Visit.
        std::function<std::vector<ExitData>()> records;
        std::vector<std::string> popups; ///< The titles shown, oldest first.
        bool mapSelectShown;
        bool advisorMarked;
    };
    const std::vector<Case> cases {
        { "an advisor, then the map select: the advisor is marked, the map select opens, no popup",
            [&] {
                // The advisor goes in first, so its mark in the settings shows that it was handled
                // before the map select opened, even though its popup does not appear.
                std::vector<ExitData> records;
                records.emplace_back(&advisor);
                records.emplace_back(ExitData::Command::ShowMapSelectScreen, false);
                return records;
            },
            {}, true, true },
        { "a message, then an advisor: both popups, the advisor's over the message",
            [&] {
                std::vector<ExitData> records;
                records.emplace_back("Well done", "The region is stable.", "OK", "", ExitData::Command::DoNothing);
                records.emplace_back(&advisor);
                return records;
            },
            { "Well done", "New Advisor unlocked" }, false, true },
        { "a newly unlocked region is left to the screens that offer it; the game's announcement of it shows",
            [] {
                std::vector<ExitData> records;
                records.emplace_back(Unlockable::Herat);
                records.emplace_back("New unlocks", "Congratulations, you have unlocked the Southern Desert map.", "OK",
                    "", ExitData::Command::DoNothing);
                return records;
            },
            { "New unlocks" }, false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new rig for each case: the third case expects the advisor unmarked although the second
        // one marked it, so neither popups nor settings may carry over.
        MenusRig rig(desktop);
        Visit(rig, c.records());
        EXPECT_EQ(Titles(rig), c.popups);
        EXPECT_EQ(rig.Root().Top() == rig.Root().exitScreens.mapSelect.Get(), c.mapSelectShown);
        EXPECT_EQ(App::sharedSettings().recent_unviewed_staff.Contains(advisor), c.advisorMarked);
        if (c.popups == std::vector<std::string> { "New unlocks" }) {
            EXPECT_EQ(
                MenusRig::Text(*rig.Popups().front()), "Congratulations, you have unlocked the Southern Desert map.");
        }
        // The next visit finds no record left: nothing is announced twice.
        rig.PressFirstOfEach();
        // The popups were answered just before, so one found now could come only from this second,
        // empty visit.
        Visit(rig, {});
        EXPECT_TRUE(rig.Popups().empty());
    }
}

TEST_P(FinishedGameRecordsTest, ALostGameOffersTheTutorialOncePerPlayer)
{
    const bool desktop = GetParam();
    MenusRig rig(desktop);
    Visit(rig, [] {
        std::vector<ExitData> records;
        records.emplace_back(Result(false));
        return records;
    }());
    EXPECT_EQ(Titles(rig), std::vector<std::string> { "First time playing?" });
    EXPECT_TRUE(App::sharedSettings().askedToPlayTutorialAfterLoss);
    EXPECT_TRUE(App::sharedSettings().cloud.askedToPlayTutorialAfterLoss) << "kept in the cloud too";
    // The offer has to be closed here, or the empty popup lists expected below would still hold
    // it.
    rig.PressFirstOfEach();
    // A second loss, and one after the device's own flag is lost: the cloud still remembers.
    for (const bool reinstalled : { false, true }) {
        SCOPED_TRACE(reinstalled ? "reinstalled" : "again");
        // The first round runs with both flags set. The second clears the device's flag alone,
        // leaving the cloud's flag as the only thing that can hold the offer back.
        if (reinstalled) App::sharedSettings().askedToPlayTutorialAfterLoss = false;
        Visit(rig, [] {
            std::vector<ExitData> records;
            records.emplace_back(Result(false));
            return records;
        }());
        EXPECT_TRUE(rig.Popups().empty());
    }
}

TEST_P(FinishedGameRecordsTest, AFinishedSingleGamesSummaryOpensOnTheDesktopWithThatGameAndItsResultCountsOnce)
{
    const bool desktop = GetParam();
    MenusRig rig(desktop);
    auto launch = std::make_shared<LaunchData>(Launcher::FloodPlains());
    launch->operationName = "Quiet Harvest";
    ScoreCard::EndValues values;
    values.gameturn = 140;
    values.difficulty = 1;
    auto card = std::make_shared<ScoreCard>(false, values, 0, ScoreCard::CustomReason::None);
    card->score = 321;
    Visit(rig, [&] {
        std::vector<ExitData> records;
        // Both records share one card. The first reports the result, the second adds the launch
        // and asks for the summary, so a result counted per record would show up twice.
        records.emplace_back(card);
        records.emplace_back(launch, card, ExitData::Command::ShowEndGameScreen);
        return records;
    }());
    // The loss's own record offers the tutorial once; the summary is not a second result.
    EXPECT_EQ(Titles(rig), std::vector<std::string> { "First time playing?" });
    if (!desktop) {
        EXPECT_EQ(rig.Root().Top(), rig.Home()) << "the phone has no such screen";
        return;
    }
    MenuEndGame3d& summary = *rig.screens.endGame3d;
    EXPECT_EQ(rig.Root().Top(), static_cast<MenuScreen*>(&summary));
    EXPECT_EQ(summary.totalScore->Text(), "Total Points: 321");
    EXPECT_EQ(summary.turns->Text(), "140");
    EXPECT_TRUE(summary.replayButton->ActiveSelf()) << "a loss may be played again";
    // Back home, the player goes on to a new game.
    rig.PressFirstOfEach();
    rig.Root().GoBackToRoot();
    rig.Settle();
    ASSERT_EQ(rig.Root().Top(), rig.Home());
    rig.Press(rig.HomePlayButton());
    rig.Settle();
    EXPECT_NE(rig.Root().Top(), rig.Home()) << "home takes clicks again";
    // The summary is reopened without a new record, after the player has started on another game.
    // It must still hold its own launch for Play Again to bring back "Quiet Harvest".
    rig.Root().GoForward(summary);
    rig.Settle();
    summary.GoPlayAgain();
    rig.Settle();
    ASSERT_TRUE(rig.Root().launcher);
    EXPECT_EQ(rig.Root().launcher->operationName, "Quiet Harvest") << "the same game is set up again";
    // Compares addresses: the launch points at the table's own entry, not at a copy of it.
    EXPECT_EQ(rig.Root().launcher->meta, &Launcher::FloodPlains());
}

TEST_P(FinishedGameRecordsTest, TheFirstWinAsksForARatingOnThePhoneOnly)
{
    const bool desktop = GetParam();
    MenusRig rig(desktop);
    // No game is played here, so the count of wins that makes this the first one is set by hand.
    App::sharedSettings().numberWins = 1;
    Visit(rig, [] {
        std::vector<ExitData> records;
        records.emplace_back(Result(true));
        return records;
    }());
    EXPECT_EQ(Titles(rig), desktop ? std::vector<std::string> {} : std::vector<std::string> { "Enjoying Vesko?" });
    // On the desktop there is no popup to press, so hasRatedApp stays false; on the phone the
    // first button is the "Yes" that sets it.
    rig.PressFirstOfEach();
    EXPECT_EQ(App::sharedSettings().hasRatedApp, !desktop) << "\"Yes\" rates the game";
    Visit(rig, [] {
        std::vector<ExitData> records;
        records.emplace_back(Result(true));
        return records;
    }());
    EXPECT_TRUE(rig.Popups().empty()) << "never asked again once rated";
}

TEST_P(FinishedGameRecordsTest, AGameToSetUpAgainGoesToThePreloaderAndAMissingCampaignIsReported)
{
    const bool desktop = GetParam();
    {
        // The inner scope ends this rig before the next is built, so the launch waiting in the
        // preloader cannot reach the campaign case.
        MenusRig rig(desktop);
        auto launch = std::make_shared<LaunchData>(Launcher::Khost());
        Visit(rig, [&] {
            std::vector<ExitData> records;
            records.emplace_back(launch);
            records.emplace_back(Unlockable::Herat);
            return records;
        }());
        EXPECT_EQ(rig.Root().Top(), rig.screens.preloader);
        // The shared pointers are compared, so the root must keep this very launch and not one
        // like it.
        EXPECT_EQ(rig.Root().launcher, launch);
        EXPECT_TRUE(rig.Popups().empty()) << "the game to set up stops the records after it";
    }
    MenusRig rig(desktop);
    test_support::LogCapture log;
    Visit(rig, [] {
        std::vector<ExitData> records;
        // No launch and no campaign come with the command, so there is nothing to show an overview
        // of: the problem is logged, a popup tells the player, and home stays on top.
        records.emplace_back(ExitData::Command::ShowCampaignOverview, true);
        return records;
    }());
    EXPECT_TRUE(log.Contains("Error",
        "Campaign wasn't found after exiting a game to a non load campaign screen. ExitData commands ignored."));
    EXPECT_EQ(Titles(rig), std::vector<std::string> { "Campaign Error" });
    EXPECT_EQ(rig.Root().Top(), rig.Home());
}

INSTANTIATE_TEST_SUITE_P(Layouts, FinishedGameRecordsTest, ::testing::Values(false, true),
    [](const ::testing::TestParamInfo<bool>& layout) { return layout.param ? "Desktop" : "Phone"; });

} // namespace
} // namespace korvun::game::test
