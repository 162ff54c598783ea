/*
 * Walks the menus with simulated presses to check the special maps: which maps the screen lists,
 * what a locked map, an unlocked map and a placeholder do when pressed, and when the player is
 * granted Black Caves. The usual path goes from the standard map screen to the special one, with a
 * settle after each move before the top screen is read. Unlocks and win records are shared state,
 * so tests write them before opening the screen that shows their effect. The root's launch holds
 * the chosen map, and comparing it around a press shows whether the choice was taken.
 */
#include "game/menus/MenuMapSelect.h"
#include "game/menus/MenuMapSpecial.h"
#include "game/menus/MenuPartnerSelect.h"

#include "tests/game/menus/MenusRig.h"

#include "game/app/progress/UnlockManager.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Difficulty.h"
#include "game/app/tables/Launcher.h"
#include "game/app/tables/Partner.h"

#include "eng/core/Entity.h"
#include "eng/ui/Image.h"
#include "eng/ui/PanelGroup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvun::game::test {
namespace {

// GoogleTest builds a new fixture for each test, so each one gets its own rig, with its own screen
// stack and popups.
class SpecialMapsTest : public ::testing::Test {
protected:
    MenuMapSpecial& Special() const { return *rig.screens.specialMaps; }
    // Takes the player's route through the standard screen's button instead of pushing the special
    // screen directly. A failed assertion returns from this helper alone, so the calling test
    // still runs on.
    void OpenSpecial()
    {
        rig.Root().GoForward(*rig.screens.mapSelect);
        rig.Settle();
        rig.Press(*rig.screens.mapSelect->specialMaps);
        rig.Settle();
        ASSERT_EQ(rig.Root().Top(), static_cast<MenuScreen*>(&Special()));
    }
    static void WinEveryStandardMapAt(int32_t difficulty)
    {
        // The records go into the player's loaded settings, not into a record of the run kept until they load.
        static_cast<void>(App::sharedSettings());
        // Maps of another content tier are skipped and keep the record they had.
        for (const Launcher* map : Launcher::All())
            if (map->contentTier == ContentTier::Standard)
                map->SetHighestCompletedDifficultyRealisticSimulation(difficulty);
    }

    MenusRig rig;
};

TEST_F(SpecialMapsTest, TheStandardScreenLeadsToTheFiveSpecialMapsAndBackAgain)
{
    OpenSpecial();
    const std::vector<const Launcher*> expected { &Launcher::Asadabad(), &Launcher::AzureDam(), &Launcher::OpiumTrail(),
        &Launcher::BlackGold(), &Launcher::Eruption() };
    // Buttons and expected maps are matched by index, so the order on the screen is part of the
    // check. The loop runs to kMaps, and the list above must hold at least that many entries.
    for (size_t i = 0; i < MenuMapSpecial::kMaps; ++i) {
        const MapSelectButton& button = *Special().Buttons()[i];
        SCOPED_TRACE(expected[i]->ident);
        EXPECT_EQ(button.launcher, expected[i]);
        EXPECT_EQ(button.title->Text(), expected[i]->region_name);
        EXPECT_TRUE(button.padlock->GetEntity().ActiveSelf()) << "a new player has no special map";
        EXPECT_FLOAT_EQ(button.canvasGroup->alpha, 0.75f);
        EXPECT_EQ(button.ShieldState(0), "off");
    }
    rig.PressBack();
    rig.Settle();
    EXPECT_EQ(rig.Root().Top(), static_cast<MenuScreen*>(rig.screens.mapSelect));
}

TEST_F(SpecialMapsTest, ALockedSpecialMapIsRefusedAndAnAvailableOneGoesOnToTheGovernors)
{
    UnlockManager::MakeAvailable(Launcher::AzureDam().unlockable_ident);
    OpenSpecial();
    // The launch refers to its map by pointer into the launcher table, so comparing pointers is
    // enough to tell whether the selection changed.
    const Launcher* before = rig.Root().launcher->meta;
    rig.Press(*Special().asadabad->button);
    ASSERT_EQ(rig.Popups().size(), 1u);
    EXPECT_EQ(MenusRig::Title(*rig.Popups().front()), "Map Locked");
    EXPECT_EQ(MenusRig::Text(*rig.Popups().front()), MenuMapBase::LockedText(Launcher::Asadabad()));
    EXPECT_EQ(rig.Root().launcher->meta, before) << "a locked map never enters the launch";
    // The refusal is dismissed before the next map is pressed, so that press does not happen with
    // the popup still open.
    rig.PressFirstOfEach();

    EXPECT_EQ(Special().azureDam->padlock->GetEntity().ActiveSelf(), false);
    rig.Press(*Special().azureDam->button);
    EXPECT_EQ(rig.Root().launcher->meta, &Launcher::AzureDam());
    EXPECT_EQ(rig.Root().Top(), static_cast<MenuScreen*>(rig.screens.governorSelect)) << "the governor is asked next";
}

TEST_F(SpecialMapsTest, APlaceholderOnlyTellsThatItComesLater)
{
    // The unlock precedes the opening, and the popup's title below tells a placeholder's refusal
    // from the "Map Locked" one.
    UnlockManager::MakeAvailable(Launcher::Eruption().unlockable_ident);
    OpenSpecial();
    MapSelectButton& button = *Special().devilsPeakMap;
    // The button is turned into a placeholder after the screen has been shown, so the texts and
    // colours read next are those this call left.
    Special().ConfigureAsNotAvailable(button);
    EXPECT_EQ(button.title->Text(), "Coming Soon");
    EXPECT_EQ(button.description->Text(), "Unknown special map coming in a future expansion.");
    for (size_t d = 0; d < MapSelectButton::kShields; ++d) {
        EXPECT_EQ(button.ShieldState(d), "none");
        EXPECT_EQ(button.PipState(d), "none");
    }
    EXPECT_FLOAT_EQ(button.preview->color.a, MenuMapSpecial::kPlaceholderAlpha);
    EXPECT_FLOAT_EQ(button.preview->color.r, 0.0f);
    const Launcher* before = rig.Root().launcher->meta;
    rig.Press(*button.button);
    ASSERT_EQ(rig.Popups().size(), 1u);
    EXPECT_EQ(MenusRig::Title(*rig.Popups().front()), "Coming Soon");
    EXPECT_EQ(MenusRig::Text(*rig.Popups().front()), "This map will be available in a future update.");
    EXPECT_EQ(rig.Root().launcher->meta, before);
    EXPECT_EQ(rig.Root().Top(), static_cast<MenuScreen*>(&Special()));
}

TEST_F(SpecialMapsTest, OnlyMapsWhoseLevelIsInTheGameArePlayable)
{
    for (const Launcher* map : Launcher::All()) {
        SCOPED_TRACE(map->ident);
        EXPECT_TRUE(MenuMapSpecial::IsPlayable(map)) << "every map of the table has its level";
    }
    EXPECT_FALSE(MenuMapSpecial::IsPlayable(nullptr)) << "a map the table lacks";
}

TEST_F(SpecialMapsTest, TheVolcanoFlagLastsUntilTheScreenIsHiddenAndBackLeadsToTheStandardMaps)
{
    OpenSpecial();
    Special().isFromEruptionFlag = true;
    // With the flag set, the two answers differ only by the first argument: true gives no
    // redirect, false gives the standard maps. Both are asked before going back, since hiding the
    // screen clears the flag.
    EXPECT_EQ(Special().GetRedirect(true, nullptr), nullptr);
    EXPECT_EQ(Special().GetRedirect(false, nullptr), static_cast<MenuScreen*>(rig.screens.mapSelect));
    rig.PressBack();
    rig.Settle();
    EXPECT_FALSE(Special().isFromEruptionFlag);
}

TEST_F(SpecialMapsTest, BrutalWinsOnEveryStandardMapAndOnlyThenEntitleThePlayerToBlackCaves)
{
    struct Case {
        const char* name;
        int32_t standardRecord; ///< Every standard map's realistic record.
        int32_t nangaharRecord; ///< Then Distant Steppe's own.
        bool entitled;
    };
    // The rows share one rig, so each overwrites the records that the row before it left.
    for (const Case& c : { Case { "no wins", -1, -1, false }, Case { "Normal everywhere", 1, 1, false },
             Case { "Brutal but one", 2, 1, false }, Case { "Brutal everywhere", 2, 2, true },
             Case { "Mega Brutal everywhere", 3, 3, true } }) {
        SCOPED_TRACE(c.name);
        WinEveryStandardMapAt(c.standardRecord);
        // Written after the sweep, over the value the sweep gave. In the row with 2 and 1 this map
        // ends at 1 while the others stay at 2, and that single lower record withholds the reward.
        Launcher::Nangahar().SetHighestCompletedDifficultyRealisticSimulation(c.nangaharRecord);
        // The whole list is compared: Asadabad alone or nothing. Records above Brutal count too,
        // as the last row shows with 3.
        EXPECT_EQ(UnlockManager::GetBrutalMapUnlocks(),
            c.entitled ? std::vector<const Launcher*> { &Launcher::Asadabad() } : std::vector<const Launcher*> {});
    }
}

TEST_F(SpecialMapsTest, BlackCavesIsAnnouncedOnceWithAWayToTheSpecialMaps)
{
    WinEveryStandardMapAt(Difficulty::Brutal);
    // The records are already in place here, so showing the standard maps is what grants the map
    // and raises the popup.
    rig.Root().GoForward(*rig.screens.mapSelect);
    rig.Settle();
    EXPECT_TRUE(UnlockManager::IsAvailable(Launcher::Asadabad().unlockable_ident));
    ASSERT_EQ(rig.Popups().size(), 1u);
    const MenuPopup& popup = *rig.Popups().front();
    EXPECT_EQ(MenusRig::Title(popup), "Vesko Black Caves");
    EXPECT_EQ(
        MenusRig::Text(popup), "You have beaten every previous map at Brutal difficulty and unlocked Black Caves!");
    EXPECT_EQ(popup.button1Text->Text(), "Play now");
    rig.Press(*popup.button1);
    rig.Settle();
    EXPECT_EQ(rig.Root().Top(), static_cast<MenuScreen*>(&Special())) << "play now leads to the special maps";
    EXPECT_FALSE(Special().asadabad->padlock->GetEntity().ActiveSelf());

    rig.PressBack();
    rig.Settle();
    ASSERT_EQ(rig.Root().Top(), static_cast<MenuScreen*>(rig.screens.mapSelect));
    // The map is available by now and the records still qualify, so an announcement based on the
    // records alone would appear again here.
    EXPECT_TRUE(rig.Popups().empty()) << "a second show announces nothing";
}

} // namespace
} // namespace korvun::game::test
