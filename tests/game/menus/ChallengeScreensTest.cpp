// The weekly challenges' screens on the phone: the selection, each overview and its perk card, and the badge.
#include "game/menus/CampaignLoadPanel3d.h"
#include "game/menus/CampaignMapPerkList.h"
#include "game/menus/ChallengeDifficultySelectPanel.h"
#include "game/menus/ChallengeWidgets.h"
#include "game/menus/MenuCampaignRebel.h"
#include "game/menus/MenuChallengeDifficultySelect.h"
#include "game/menus/MenuChallengeOverview.h"
#include "game/menus/MenuMapSelect3d.h"
#include "game/menus/MenuOperationName.h"
#include "game/menus/MenuPerkScreen.h"
#include "game/menus/PerkPopup.h"
#include "game/menus/PerkWidgets.h"
#include "tests/game/menus/MenusRig.h"

#include "game/app/perks/Perk.h"
#include "game/app/settings/GameSettings.h"
#include "game/app/shell/Campaign.h"
#include "game/app/shell/ExitData.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/shell/LaunchNeighbours.h"
#include "game/app/tables/Constants.h"
#include "game/app/tables/Launcher.h"
#include "game/app/tables/Partner.h"
#include "game/campaign/launch/ChallengeManager.h"
#include "game/view/ListBuffItem.h"
#include "tests/support/LogCapture.h"

#include "eng/core/Entity.h"
#include "eng/ui/Button.h"
#include "eng/ui/Image.h"
#include "foundation/data/Locale.h"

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

using test::MenusRig;

namespace challenge {

/// The phone menus with this week's challenges built from a seed, standing on the challenge selection.
struct ChallengeMenus {
    // The challenges are generated before the screen is opened, so the panels have launches to
    // show, and Settle runs the change of screen to its end so that a test can press a panel at
    // once. A test that takes the default gets seed 700, the same one the panel test passes by
    // hand.
    explicit ChallengeMenus(int32_t seed = 700)
    {
        rig.Root().challengeManager->GenerateNewChallengeLaunchData(seed);
        rig.Root().GoForward(*rig.screens.challengeSelect);
        rig.Settle();
    }
    // The screen keeps its panels under a more general type, and the phone's labels are reached
    // through this cast. Its result is dereferenced at once, so the index must be below the panel
    // count and the panel must be the phone's kind.
    ChallengeDifficultySelectPanel2d& Panel(size_t index) const
    {
        return *dynamic_cast<ChallengeDifficultySelectPanel2d*>(
            rig.screens.challengeSelect->difficultySelectPanels[index].Get());
    }
    // Takes the same index as Panel: 0 is the standard challenge and 1 the brutal one. The
    // reference points at the manager's own launch, not a copy, which lets a test compare
    // addresses with the launch the root starts.
    LaunchData& Challenge(size_t index) const { return *rig.Root().challengeManager->weeklyChallenges[index]; }
    MenusRig rig;
};

TEST(ChallengeScreensTest, EachPanelShowsItsChallengesOperationTrophyWinsAndRecord)
{
    // The fields touch different panels: normalWon and normalWins are about panel 0, brutalRecord
    // and brutalWins about panel 1. A value that leaked to the other panel would fail the check
    // made with the loop index.
    struct Case {
        const char* name;
        bool normalWon;
        int32_t brutalRecord;
        int32_t normalWins, brutalWins;
    };
    for (const Case& c : { Case { "nothing won yet", false, 0, 0, 0 }, Case { "the standard won", true, 0, 1, 0 },
             Case { "a brutal record", false, 12345, 3, 2 } }) {
        SCOPED_TRACE(c.name);
        MenusRig rig;
        ChallengeManager& manager = *rig.Root().challengeManager;
        manager.GenerateNewChallengeLaunchData(700);
        ChallengeSettings& kept = App::sharedSettings().challengeSettings;
        // A win is kept as the seed of the challenge last completed, so the challenges must have
        // been generated once already for the seed to be known.
        if (c.normalWon) kept.lastCompletedNormalChallengeSeed = manager.weeklyChallenges[0]->challenge->seed;
        // The record is a score paired with the seed it was made on. In the first two cases the
        // score is 0 with a matching seed, which must still read as no record.
        kept.brutalChallengeHighScore = { c.brutalRecord, manager.weeklyChallenges[1]->challenge->seed };
        Launcher::Statistics().challenges_won_normal = c.normalWins;
        Launcher::Statistics().challenges_won_brutal = c.brutalWins;
        // Generated again from the same 700 now that the saved results are in place. The settings
        // hold seeds from the first run, so the test relies on the second run giving the same
        // ones.
        manager.GenerateNewChallengeLaunchData(700);
        rig.Root().GoForward(*rig.screens.challengeSelect);
        rig.Settle();
        const auto& panels = rig.screens.challengeSelect->difficultySelectPanels;
        ASSERT_EQ(panels.size(), 2u);
        for (size_t i = 0; i < 2; ++i) {
            const auto& panel = *dynamic_cast<ChallengeDifficultySelectPanel2d*>(panels[i].Get());
            const LaunchData& launch = *manager.weeklyChallenges[i];
            std::string capitals = launch.operationName;
            // The cast to unsigned char is needed because toupper is undefined for a negative
            // value, which a plain char above 127 can be.
            for (char& letter : capitals)
                letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
            EXPECT_EQ(panel.operationName->Text(), capitals);
            // Just the standard panel can show the full trophy here: in every case the brutal
            // panel must show the incomplete one, even with a record of 12345.
            const bool won = i == 0 && c.normalWon;
            EXPECT_EQ(panel.trophyIcon->GetEntity().ActiveSelf(), won) << i;
            EXPECT_EQ(panel.trophyIconIncomplete->GetEntity().ActiveSelf(), !won) << i;
            EXPECT_EQ(panel.timesCompletedText->Text(), "x" + std::to_string(i == 0 ? c.normalWins : c.brutalWins));
            // A score of 12345 is shown with a thousands separator. With no score the label stays
            // and nothing follows it.
            const std::string record = i == 1 && c.brutalRecord > 0 ? "12,345" : "";
            EXPECT_EQ(panel.highScoreText->Text(), "Your Record: " + record) << i;
            // A flipped map is shown by mirroring the preview, which is a scale of -1 along x.
            EXPECT_EQ(panel.levelPreview->GetEntity().GetTransform().LocalScale().x, launch.flipMap() ? -1.0f : 1.0f);
        }
    }
}

TEST(ChallengeScreensTest, ThePanelChosenOpensItsOverviewWhichMarksItsPerksPlayedAndStartsThatChallenge)
{
    ChallengeMenus menus;
    MenusRig& rig = menus.rig;
    LaunchData& brutal = menus.Challenge(1);
    rig.Press(*menus.Panel(1).button);
    rig.Settle();
    MenuChallengeOverview2d& overview = *rig.screens.challengeOverview;
    ASSERT_EQ(rig.Root().Top(), &overview);
    EXPECT_EQ(overview.difficultyText->Text(), "Brutal Challenge");
    EXPECT_EQ(overview.operationNameText->Text(), "Operation: " + brutal.operationName);
    // The overview has a fixed row of icons and fills it from the front: with two advisors,
    // backgrounds 0 and 1 are on and the rest are off.
    const size_t advisors = static_cast<size_t>(brutal.staff.NumItems());
    for (size_t i = 0; i < overview.adviserIcons.size(); ++i)
        EXPECT_EQ(overview.adviserIcons[i].background->GetEntity().ActiveSelf(), i < advisors) << i;
    // Made a float before the division below, since dividing two integers would drop the fraction
    // and turn every share under one into 0.
    const float zones = static_cast<float>(brutal.meta->zone_count);
    EXPECT_EQ(overview.mapControlRebel->Text(),
        korvun::engine::Locale::Percent(static_cast<float>(brutal.challenge->initialEnemyZones) / zones, 1, false));
    // Checked before the start button is pressed: opening the overview is enough to mark the perks
    // as played.
    for (const Perk* perk : brutal.startupPerks)
        EXPECT_TRUE(App::sharedSettings().cloud.perks_played.Contains(perk->ident)) << perk->title;

    // Both counters are read just before the press, so the checks measure this one start whatever
    // the counts were before.
    const int32_t started = App::sharedSettings().cloud.games_started;
    const int32_t governorStarted = brutal.partner->gamesStarted();
    rig.Press(*overview.startButton);
    EXPECT_EQ(rig.Root().launcher.get(), &brutal) << "the game started is the challenge chosen";
    EXPECT_EQ(rig.Root().Top(), rig.screens.preloader);
    EXPECT_EQ(App::sharedSettings().cloud.games_started, started + 1);
    EXPECT_EQ(brutal.partner->gamesStarted(), governorStarted + 1);
}

TEST(ChallengeScreensTest, ThePerkCardGroupsThePerksByKindThenTheAdvisorsAndTheBackKeyClosesIt)
{
    ChallengeMenus menus;
    MenusRig& rig = menus.rig;
    rig.Press(*menus.Panel(0).button);
    rig.Settle();
    MenuChallengeOverview2d& overview = *rig.screens.challengeOverview;
    rig.Press(*overview.perksButton);
    ChallengeOverviewPerkCard2d& card = *overview.perkCard;
    ASSERT_TRUE(card.GetEntity().ActiveSelf());
    const LaunchData& standard = menus.Challenge(0);
    // The card's list mixes perks with null entries, which stand for the headers, so perks are
    // counted by skipping the nulls.
    size_t perks = 0;
    for (const Perk* perk : card.enabledPerks)
        perks += perk != nullptr ? 1 : 0;
    EXPECT_EQ(perks, standard.startupPerks.size());
    // A header stands before the first perk of each kind, and kinds come from the map's majors down.
    for (size_t i = 0; i + 1 < card.enabledPerks.size(); ++i) {
        // Pairs split by a header are passed over, so this compares direct neighbours, and equal
        // kinds in a row are allowed. The loop tests i + 1 against the size because size() - 1
        // would wrap round on an empty list.
        const Perk* perk = card.enabledPerks[i];
        const Perk* next = card.enabledPerks[i + 1];
        if (perk != nullptr && next != nullptr) {
            EXPECT_GE(static_cast<int32_t>(perk->perktype), static_cast<int32_t>(next->perktype));
        }
    }
    ASSERT_FALSE(card.enabledPerks.empty());
    EXPECT_EQ(card.enabledPerks.front(), nullptr);
    const size_t advisors = static_cast<size_t>(standard.staff.NumItems());
    // The advisors' list has one entry more than there are advisors, for its header: two advisors
    // give 3 entries, and none give an empty list without a header.
    EXPECT_EQ(card.enabledStaff.size(), advisors == 0 ? 0 : advisors + 1);
    // The card is part of the overview and not a screen of its own, so closing it must leave the
    // stack's depth as it was.
    const size_t depth = rig.Root().stack.size();
    rig.PressBack();
    EXPECT_FALSE(card.GetEntity().ActiveSelf());
    EXPECT_EQ(rig.Root().stack.size(), depth) << "the key closed the card only";
    rig.PressBack();
    rig.Settle();
    EXPECT_EQ(rig.Root().Top(), rig.screens.challengeSelect) << "with the card closed the key goes back";
}

TEST(ChallengeScreensTest, ThePlayScreensButtonWithoutAServiceLogsTheFailureAndStays)
{
    MenusRig rig;
    rig.OpenPlay();
    // Capturing starts once the play screen is open, so the message found below comes from the
    // press or what follows it.
    test_support::LogCapture log;
    rig.Press(*rig.screens.play->challengeButton);
    rig.Settle();
    EXPECT_TRUE(log.Contains("Error", "Challenges could not be retrieved"));
    EXPECT_EQ(rig.Root().Top(), rig.screens.play);
}

TEST(ChallengeScreensTest, TheBadgeMarksUnopenedChallengesOnlyForAPlayerWhoHasWon)
{
    struct Case {
        const char* name;
        int32_t wins;
        bool opened;
        bool shown;
    };
    for (const Case& c : { Case { "no win yet", 0, false, false }, Case { "a win, not opened", 1, false, true },
             Case { "a win, opened this week", 1, true, false } }) {
        SCOPED_TRACE(c.name);
        MenusRig rig;
        App::sharedSettings().numberWins = c.wins;
        // Keeps the games started in step with the wins: 0 wins go with 0 games and 1 win with 3,
        // so no case has more wins than games.
        Launcher::Statistics().games_started = c.wins * 3;
        if (c.opened) rig.Root().challengeManager->DismissChallengeNotification();
        auto* badge = rig.screens.play->challengeButton->GetEntity().Get<ChallengeNotificationIcon>();
        ASSERT_NE(badge, nullptr);
        // The rig built the badge before the wins were written, so it is told to work out its
        // state again from the new values.
        badge->UpdateVisibility();
        EXPECT_EQ(badge->iconParent->ActiveSelf(), c.shown);
    }
}

} // namespace challenge

} // namespace
} // namespace korvun::game
