// The desktop's weekly challenge screens in the headless front end: the two panels, the overview's desk picture
// mirrored for a flipped map and its difficulty badge, and the start that counts the game and loads it.
#include "game/menus/ChallengeDifficultySelectPanel.h"
#include "game/menus/MenuChallengeDifficultySelect3d.h"
#include "game/menus/MenuChallengeOverview3d.h"
#include "game/menus/MenuMapSelect3d.h"

#include "tests/game/menus/MenusRig.h"

#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Difficulty.h"
#include "game/app/tables/Partner.h"
#include "game/campaign/launch/ChallengeManager.h"

#include "eng/core/Entity.h"
#include "eng/core/Transform.h"
#include "eng/res/Resources.h"
#include "eng/ui/Button.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"

#include <gtest/gtest.h>

#include <string>

namespace korvun::game::test {
namespace {

TEST(DesktopChallengeScreensTest, EachChallengeOpensItsOverviewMirroredAsItsMapAndItsStartCountsAndLoadsTheGame)
{
    MenusRig rig(true);
    ChallengeManager& manager = *rig.Root().challengeManager;
    manager.GenerateNewChallengeLaunchData(700);
    MenuChallengeDifficultySelect3d& select = *rig.screens.challengeSelect3d;
    MenuChallengeOverview3d& overview = *rig.screens.challengeOverview3d;
    for (size_t index : { 0u, 1u }) {
        SCOPED_TRACE(index);
        rig.Root().GoForward(select);
        rig.Settle();
        ASSERT_EQ(select.difficultySelectPanels.size(), 2u);
        ChallengeDifficultySelectPanel& panel = *select.difficultySelectPanels[index];
        EXPECT_FALSE(panel.operationName->Text().empty());
        rig.Press(*panel.button);
        rig.Settle();
        ASSERT_EQ(rig.Root().Top(), static_cast<MenuScreen*>(&overview));
        const LaunchData& chosen = *manager.weeklyChallenges[index];
        ASSERT_TRUE(overview.levelPreview->sprite) << "the map's desk picture";
        EXPECT_EQ(eng::Resources::PathOf(overview.levelPreview->sprite.get()),
            MenuMapSelect3d::ComputerTexture(*chosen.meta, true));
        EXPECT_EQ(overview.levelPreview->GetTransform().LocalScale().x, chosen.flipMap() ? -1.0f : 1.0f);
        EXPECT_EQ(overview.operationNameText->Text().empty(), false);
        // The badge is the challenge's difficulty's own picture.
        ASSERT_TRUE(overview.difficultyIcon->sprite);
        EXPECT_EQ(eng::Resources::PathOf(overview.difficultyIcon->sprite.get()),
            chosen.difficulty == Difficulty::Normal ? "ui/challenge_difficulty_normal"
                                                    : "ui/challenge_difficulty_brutal");
        rig.PressBack();
        rig.Settle();
        rig.Root().GoBackToRoot();
        rig.Settle();
    }

    // The brutal one started: its governor and the lifetime count one more game, once, and the loading screen
    // follows.
    rig.Root().GoForward(select);
    rig.Settle();
    rig.Press(*select.difficultySelectPanels[1]->button);
    rig.Settle();
    const Partner& governor = *manager.weeklyChallenges[1]->partner;
    const int32_t before = governor.gamesStarted();
    const int32_t lifetime = App::sharedSettings().cloud.games_started;
    rig.Press(*overview.startButton);
    rig.Settle();
    EXPECT_EQ(governor.gamesStarted(), before + 1);
    EXPECT_EQ(App::sharedSettings().cloud.games_started, lifetime + 1);
    EXPECT_EQ(rig.Root().launcher, manager.selectedChallengeLaunchData);
    EXPECT_EQ(rig.Root().Top(), rig.screens.preloader);
}

} // namespace
} // namespace korvun::game::test
