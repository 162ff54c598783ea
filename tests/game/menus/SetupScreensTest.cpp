// The phone's set-up screens between the map select and the preloader, headless: what each refuses and why, what
// each writes into the launch, and what the back key keeps.
#include "game/menus/MenuArcade2d.h"
#include "game/menus/MenuDifficulty.h"
#include "game/menus/MenuOperationName.h"
#include "game/menus/MenuPartnerSelect.h"
#include "game/menus/MenuStaff.h"
#include "game/menus/MenuStaffButton.h"
#include "game/menus/PartnerSelectButton.h"

#include "tests/game/menus/MenusRig.h"

#include "game/app/progress/UnlockManager.h"
#include "game/app/settings/GameSettings.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Difficulty.h"
#include "game/app/tables/Launcher.h"
#include "game/app/tables/Partner.h"
#include "game/app/tables/Staff.h"
#include "game/menus/ArcadeModePanel.h"

#include "eng/core/Entity.h"
#include "eng/ui/Button.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/PanelGroup.h"
#include "eng/ui/TextField.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvun::game::test {
namespace {

/// The first advisor of a slot's category of that type.
const Staff& AdvisorOf(int slot, StaffCategory::CategoryType type, size_t member = 0)
{
    // The type picks the set of categories, the slot the category in it and the member the advisor
    // in that category. Nothing is checked against the table's sizes, so callers must ask for an
    // advisor that exists.
    return *Staff::GetStaffCategories(static_cast<int32_t>(type))[static_cast<size_t>(slot)]->staff[member];
}

// GoogleTest builds a new fixture for each test, so each one starts with its own rig. The helpers
// go through the real screens and let them settle, so a test may look at the top screen as soon as
// a helper returns.
class SetupScreensTest : public ::testing::Test {
protected:
    MenuScreen* Top() const { return rig.Root().Top(); }
    // The launch is looked up on each call, so a test does not hold on to an old one when a map is
    // chosen again. It needs a launch to be under way.
    LaunchData& Launch() const { return *rig.Root().launcher; }
    /// The map chosen, settled on the governor screen.
    void OpenGovernors(const Launcher& map)
    {
        // The way begins at the map select, so the menus must stand at their root when this is
        // called. A failed ASSERT here ends the helper and not the test that called it.
        rig.Root().GoForward(*rig.screens.mapSelect);
        rig.Settle();
        ASSERT_TRUE(rig.screens.mapSelect->SelectLevel(map));
        rig.Settle();
        ASSERT_EQ(Top(), static_cast<MenuScreen*>(rig.screens.governorSelect));
    }
    PartnerSelectButton& GovernorButton(const Partner& partner) const
    {
        PartnerSelectButton* button = rig.screens.governorSelect->ButtonFor(partner);
        EXPECT_NE(button, nullptr) << partner.ident;
        return *button;
    }
    void PressDifficulty(int32_t d)
    {
        rig.Press(*rig.screens.difficulty->ButtonFor(d)->button);
        rig.Settle();
    }
    // More or fewer than one open popup is recorded as a failure. With none the result is null,
    // which callers check before they read it; with several it is the last.
    MenuPopup* OnlyPopup()
    {
        const std::vector<MenuPopup*> open = rig.Popups();
        EXPECT_EQ(open.size(), 1u);
        return open.empty() ? nullptr : open.back();
    }
    /// A player who has started games before, whom the difficulty leads on to the advisors.
    static void HasPlayedBefore() { App::sharedSettings().cloud.games_started = 3; }

    MenusRig rig;
};

TEST_F(SetupScreensTest, EachRefusedGovernorSaysHowItIsUnlockedAndNeverEntersTheLaunch)
{
    OpenGovernors(Launcher::FloodPlains());
    // The refusals are compared with the governor the launch held at the start, whatever that was,
    // so the test does not depend on a default.
    const Partner* before = Launch().partner;
    struct Refusal {
        const Partner* governor;
        // Special governors are on a screen of their own, one step further in. This flag tells the
        // loop to go there first and to come back afterwards.
        bool special;
        std::string title;
        std::string text;
    };
    const Refusal refusals[] = {
        { &Partner::Economist(), false, "Governor Locked",
            "Beat <b>Mountain Pass</b> on <b>'Normal'</b> or <b>'Brutal'</b> difficulty to unlock this governor." },
        { &Partner::Warlord(), true, "Warlord Locked",
            "You need to beat <b>each map</b> on <b>'Brutal'</b> difficulty with <b>Realistic Simulation</b> to "
            "unlock this governor." },
        { &Partner::Billionaire(), true, "Billionaire Locked",
            "Beat the game on <b>'Brutal'</b> with <b>all previous</b> Governors on <b>Realistic Simulation</b> to "
            "unlock this Governor." },
    };
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.governor->ident);
        if (refusal.special) {
            rig.Press(*rig.screens.governorSelect->specialPartners);
            rig.Settle();
            ASSERT_EQ(Top(), static_cast<MenuScreen*>(rig.screens.specialGovernors));
            PartnerSelectButton* button = refusal.governor == &Partner::Warlord()
                ? rig.screens.specialGovernors->warlord.Get()
                : rig.screens.specialGovernors->billionaire.Get();
            EXPECT_TRUE(button->IsLocked());
            EXPECT_FLOAT_EQ(button->canvasGroup->alpha, 0.75f);
            rig.Press(*button->button);
        } else {
            EXPECT_TRUE(GovernorButton(*refusal.governor).IsLocked());
            EXPECT_EQ(GovernorButton(*refusal.governor).ShieldState(0), "off");
            rig.Press(*GovernorButton(*refusal.governor).button);
        }
        MenuPopup* popup = OnlyPopup();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(MenusRig::Title(*popup), refusal.title);
        EXPECT_EQ(MenusRig::Text(*popup), refusal.text);
        EXPECT_EQ(LabelsFromTheLeft(*popup), std::vector<std::string> { "OK" });
        // The refusal has a single button, so pressing the first one of each popup closes it and
        // leaves the screen free for the next round.
        rig.PressFirstOfEach();
        EXPECT_EQ(Launch().partner, before) << "a locked governor never enters the launch";
        // A special governor's refusal leaves its own screen on top. The back key returns to the
        // governor screen, where the check below and the next round expect to be.
        if (refusal.special) {
            rig.PressBack();
            rig.Settle();
        }
        EXPECT_EQ(Top(), static_cast<MenuScreen*>(rig.screens.governorSelect)) << "the refusal stays on its screen";
    }
}

TEST_F(SetupScreensTest, AGovernorOtherThanTheOneTheMapNeedsIsSuggestedAgainstAndMayStillBeTaken)
{
    // The governor is unlocked before the screen is opened, so the screen is built up with it
    // already available. A locked one would bring up the refusal instead of the suggestion.
    UnlockManager::MakeAvailable(Partner::Economist().unlockable_ident);
    OpenGovernors(Launcher::FloodPlains());
    EXPECT_TRUE(GovernorButton(Partner::CivilServant()).notificationIcon->GetEntity().ActiveSelf())
        << "the map's own governor is marked while the next map is locked";
    EXPECT_FALSE(GovernorButton(Partner::Economist()).notificationIcon->GetEntity().ActiveSelf());

    rig.Press(*GovernorButton(Partner::Economist()).button);
    MenuPopup* popup = OnlyPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(MenusRig::Title(*popup), "Suggested Governor: Civil Servant");
    EXPECT_EQ(LabelsFromTheLeft(*popup), (std::vector<std::string> { "Go back", "Continue anyway" }));
    Choose(*popup, "Go back");
    rig.Settle();
    EXPECT_EQ(Launch().partner, nullptr) << "going back takes the choice away";
    EXPECT_EQ(Top(), static_cast<MenuScreen*>(rig.screens.governorSelect));

    // Pressing the same governor again must bring the question again: having gone back once does
    // not count as an answer for later.
    rig.Press(*GovernorButton(Partner::Economist()).button);
    popup = OnlyPopup();
    ASSERT_NE(popup, nullptr);
    Choose(*popup, "Continue anyway");
    rig.Settle();
    EXPECT_EQ(Launch().partner, &Partner::Economist());
    EXPECT_EQ(Top(), static_cast<MenuScreen*>(rig.screens.difficulty));

    // The map's own governor goes straight on.
    rig.PressBack();
    // Going back leaves the other governor in the launch, so the next press also shows that a new
    // choice replaces the old one.
    rig.Settle();
    rig.Press(*GovernorButton(Partner::CivilServant()).button);
    rig.Settle();
    EXPECT_TRUE(rig.Popups().empty());
    EXPECT_EQ(Launch().partner, &Partner::CivilServant());
    EXPECT_EQ(Top(), static_cast<MenuScreen*>(rig.screens.difficulty));
}

TEST_F(SetupScreensTest, AFirstGameGoesFromTheDifficultyToTheNameAndALaterOneToTheAdvisors)
{
    // The two players differ only in the number of games started: 0 leads to the operation name,
    // while 1 is already enough for the advisors.
    struct Player {
        const char* name;
        bool playedBefore;
        MenuScreen* next;
    };
    const Player players[]
        = { { "new", false, rig.screens.operationName }, { "returning", true, rig.screens.advisors } };
    for (const Player& player : players) {
        SCOPED_TRACE(player.name);
        App::sharedSettings().cloud.games_started = player.playedBefore ? 1 : 0;
        // OpenGovernors starts from the root, and the first player's round ends several screens
        // in, so the menus go back before each round.
        rig.Root().GoBackToRoot();
        rig.Settle();
        OpenGovernors(Launcher::FloodPlains());
        rig.Press(*GovernorButton(Partner::CivilServant()).button);
        rig.Settle();
        EXPECT_EQ(rig.screens.difficulty->title->Text(), "<b>Select a Difficulty</b>");
        PressDifficulty(Difficulty::Brutal);
        EXPECT_EQ(Launch().difficulty, Difficulty::Brutal);
        EXPECT_EQ(Top(), player.next);
    }
}

TEST_F(SetupScreensTest, TheMegaBrutalSwitchTakesTheBrutalButtonsPlace)
{
    HasPlayedBefore();
    OpenGovernors(Launcher::FloodPlains());
    rig.Press(*GovernorButton(Partner::CivilServant()).button);
    rig.Settle();
    MenuDifficulty& screen = *rig.screens.difficulty;
    EXPECT_TRUE(screen.brutal->IsUsable());
    EXPECT_FALSE(screen.megaBrutal->IsUsable()) << "Brutal holds the place at first";
    // The caption is read from the label on each call, so the same lambda serves before and after
    // the switch.
    const auto caption = [&screen] { return screen.brutalToggle.front()->GetInChildren<eng::Label>(true)->Text(); };
    EXPECT_EQ(caption(), "Mega Brutal: off");
    screen.ToggleMegaBrutal();
    EXPECT_FALSE(screen.brutal->IsUsable());
    EXPECT_TRUE(screen.megaBrutal->IsUsable());
    EXPECT_EQ(caption(), "Mega Brutal: on");
    // The press goes through only because the switch made this button usable; the launch must then
    // hold Mega Brutal and not the Brutal whose place it took.
    PressDifficulty(Difficulty::MegaBrutal);
    EXPECT_EQ(Launch().difficulty, Difficulty::MegaBrutal);
}

TEST_F(SetupScreensTest, OneAdvisorASlotAndOnlyUnlockedOnesAreHired)
{
    // Without a game started before, the difficulty would lead to the operation name and the
    // advisors' screen would not come up.
    HasPlayedBefore();
    OpenGovernors(Launcher::FloodPlains());
    rig.Press(*GovernorButton(Partner::CivilServant()).button);
    rig.Settle();
    PressDifficulty(Difficulty::Normal);
    MenuStaff& screen = *rig.screens.advisors;
    ASSERT_EQ(Top(), static_cast<MenuScreen*>(&screen));
    EXPECT_EQ(screen.buttons[0]->text->Text(), "Empty");

    // A locked advisor of the slot is shown, padlocked, without a hire button.
    rig.Press(*screen.buttons[0]->button);
    ASSERT_TRUE(screen.IsPickerOpen());
    ASSERT_TRUE(screen.hexes[0]->IsLocked());
    // Pressing a locked advisor still shows who it is. What keeps it from being hired is that the
    // hire button is hidden.
    rig.Press(*screen.hexes[0]->button);
    EXPECT_EQ(screen.staffName->Text(), AdvisorOf(0, StaffCategory::CategoryType::NORMAL).name);
    EXPECT_FALSE(screen.staffHireButton->GetEntity().ActiveSelf());

    // The expansion's advisors are at hand: hiring one fills the slot and closes the picker.
    const Staff& first = AdvisorOf(0, StaffCategory::CategoryType::TARVEN, 0);
    // In this slot's picker the expansion's first two advisors are at hexes 5 and 6, behind the
    // ordinary ones that begin at hex 0.
    const Staff& second = AdvisorOf(0, StaffCategory::CategoryType::TARVEN, 1);
    rig.Press(*screen.hexes[5]->button);
    EXPECT_EQ(screen.staffHireButtonText->Text(), "Hire");
    rig.Press(*screen.staffHireButton);
    EXPECT_FALSE(screen.IsPickerOpen());
    EXPECT_EQ(screen.buttons[0]->text->Text(), first.name);
    EXPECT_EQ(Launch().staff.Members(), std::vector<int32_t> { first.ordinal });

    // A second one of the slot takes the first one's place.
    rig.Press(*screen.buttons[0]->button);
    EXPECT_TRUE(screen.hexes[5]->IsSelected()) << "the hired one is shown first";
    EXPECT_EQ(screen.staffHireButtonText->Text(), "Dismiss");
    // The button reads "Dismiss" for the advisor already hired. Choosing another hex first makes
    // the same button hire that one, and the launch then holds the second alone.
    rig.Press(*screen.hexes[6]->button);
    rig.Press(*screen.staffHireButton);
    EXPECT_EQ(Launch().staff.Members(), std::vector<int32_t> { second.ordinal });
    EXPECT_EQ(App::sharedSettings().previousStaff.Members(), std::vector<int32_t> { second.ordinal })
        << "remembered for the next game at once";

    // The back key closes an open picker before it leaves the screen.
    rig.Press(*screen.buttons[1]->button);
    // One press of the back key closes the picker and no more, so the advisors' screen must still
    // be on top.
    rig.PressBack();
    EXPECT_FALSE(screen.IsPickerOpen());
    EXPECT_EQ(Top(), static_cast<MenuScreen*>(&screen));
    rig.Press(*screen.fireAllButton);
    EXPECT_TRUE(Launch().staff.Members().empty());
    EXPECT_EQ(screen.buttons[0]->text->Text(), "Empty");
}

TEST_F(SetupScreensTest, TheDrawnNameRerollsUndoesAndTheTypedNameLosesMarkupAndLength)
{
    // This player has started no game, so the difficulty leads straight to the operation name.
    OpenGovernors(Launcher::FloodPlains());
    rig.Press(*GovernorButton(Partner::CivilServant()).button);
    rig.Settle();
    PressDifficulty(Difficulty::Normal);
    MenuOperationName& screen = *rig.screens.operationName;
    ASSERT_EQ(Top(), static_cast<MenuScreen*>(&screen));
    EXPECT_TRUE(screen.IsRandomMode());
    EXPECT_EQ(screen.draft.combinedWord->Text(), "Operation: 'Hopeful Dawn'");
    EXPECT_FALSE(screen.draft.undoButton->GetEntity().ActiveSelf());

    // The list keeps each name shown, starting with the first, so that the undo steps can be
    // compared with it in reverse.
    std::vector<std::string> shown { screen.GetCombinedWord() };
    for (int roll = 0; roll < 3; ++roll) {
        screen.GoRightWord();
        const std::string now = screen.GetCombinedWord();
        EXPECT_NE(now, shown.back()) << "a re-roll never keeps the word shown";
        EXPECT_LE(now.size(), 17u);
        shown.push_back(now);
    }
    EXPECT_TRUE(screen.draft.undoButton->GetEntity().ActiveSelf());
    // After three rolls the list holds four names. Undo 3 must bring back shown[2], undo 2
    // shown[1] and undo 1 shown[0], the name the screen opened with, after which the undo button
    // disappears.
    for (int undo = 3; undo > 0; --undo) {
        screen.GoUndo();
        EXPECT_EQ(screen.GetCombinedWord(), shown[static_cast<size_t>(undo - 1)]);
    }
    EXPECT_FALSE(screen.draft.undoButton->GetEntity().ActiveSelf()) << "nothing left to undo";

    screen.GoToggleMode();
    EXPECT_FALSE(screen.IsRandomMode());
    EXPECT_EQ(screen.editButtonState, "shuffle");
    EXPECT_EQ(screen.draft.inputField->text(), "Hopeful Dawn") << "typing starts from the pair";
    struct Typed {
        std::string typed;
        std::string whileTyping;
        std::string stored;
    };
    // Angle brackets, braces and the zero-width space are dropped as they are typed, while the
    // letters and the slash of a tag stay. The length is cut to 17 characters before the spaces at
    // the ends are trimmed: "  Long Winter Nig" is 17 with its two leading spaces, and the stored
    // name has 15.
    const Typed cases[] = { { "<b>Bold</b> {0}", "bBold/b 0", "bBold/b 0" },
        { "  Long Winter Nights  ", "  Long Winter Nig", "Long Winter Nig" },
        { "Quiet\u200bHarvest", "QuietHarvest", "QuietHarvest" } };
    for (const Typed& c : cases) {
        SCOPED_TRACE(c.typed);
        // The field already filters the text while it is being typed, whereas trimming waits for
        // the end of the edit. That is why the two results are checked separately.
        screen.draft.inputField->SetText(c.typed);
        EXPECT_EQ(screen.draft.inputField->text(), c.whileTyping);
        screen.GoEndEdit();
        EXPECT_EQ(screen.GetOperationName(), c.stored);
        EXPECT_EQ(screen.draft.combinedWord->Text(), "Operation: '" + c.stored + "'");
    }
    screen.GoUndo();
    EXPECT_EQ(screen.GetOperationName(), "QuietHarvest") << "undo does nothing while typing";
}

// The road is walked forward, back and forward again. The launch must keep the choices on the way
// back, and the screens must offer them again on the second way forward.
TEST_F(SetupScreensTest, TheWholeRoadWritesEveryChoiceAndTheBackKeyWalksBackKeepingThem)
{
    HasPlayedBefore();
    UnlockManager::MakeAvailable(Partner::Economist().unlockable_ident);
    OpenGovernors(Launcher::FloodPlains());
    rig.Press(*GovernorButton(Partner::Economist()).button);
    Choose(*OnlyPopup(), "Continue anyway");
    rig.Settle();
    PressDifficulty(Difficulty::Casual);
    MenuStaff& advisors = *rig.screens.advisors;
    // The advisor is hired in slot 2 and not in the first, so a screen that filled the wrong slot
    // would show. Hex 5 is the first of the expansion's advisors here too.
    const Staff& hired = AdvisorOf(2, StaffCategory::CategoryType::TARVEN);
    rig.Press(*advisors.buttons[2]->button);
    rig.Press(*advisors.hexes[5]->button);
    rig.Press(*advisors.staffHireButton);
    rig.Press(*advisors.nextButton);
    rig.Settle();
    MenuOperationName& name = *rig.screens.operationName;
    ASSERT_EQ(Top(), static_cast<MenuScreen*>(&name));
    EXPECT_EQ(name.nextButtonText->Text(), "Next") << "a standard game asks for arcade or realistic next";
    name.GoToggleMode();
    name.draft.inputField->SetText("Quiet Harvest");
    name.GoEndEdit();

    // Back from the name through every screen: each shows what was chosen on it.
    for (MenuScreen* expected : std::initializer_list<MenuScreen*> {
             rig.screens.advisors, rig.screens.difficulty, rig.screens.governorSelect }) {
        rig.PressBack();
        rig.Settle();
        EXPECT_EQ(Top(), expected);
        EXPECT_EQ(Launch().partner, &Partner::Economist());
        EXPECT_EQ(Launch().difficulty, Difficulty::Casual);
        EXPECT_EQ(Launch().staff.Members(), std::vector<int32_t> { hired.ordinal });
        // The slot's caption can be compared only while the advisors' screen is on top; the launch
        // is checked at each stop.
        if (expected == rig.screens.advisors) {
            EXPECT_EQ(advisors.buttons[2]->text->Text(), hired.name);
        }
    }
    // Forward again: the name typed is still there, and the arcade choice ends the set-up.
    rig.Press(*GovernorButton(Partner::Economist()).button);
    // The governor is still not the one the map suggests, so the question comes again even though
    // the same choice was made before.
    Choose(*OnlyPopup(), "Continue anyway");
    rig.Settle();
    PressDifficulty(Difficulty::Casual);
    EXPECT_EQ(advisors.buttons[2]->text->Text(), hired.name) << "the remembered choice comes back";
    rig.Press(*advisors.nextButton);
    rig.Settle();
    EXPECT_EQ(name.GetOperationName(), "Quiet Harvest");
    // The count is read just before the last press, so the check shows that this press adds
    // exactly one, and not that walking through the screens did.
    const int32_t started = App::sharedSettings().cloud.games_started;
    rig.Press(*name.nextButton);
    rig.Settle();
    // The typed name reaches the launch and the settings with the press of the next button, so it
    // serves this game and is remembered as the player's own word.
    EXPECT_EQ(Launch().operationName, "Quiet Harvest");
    EXPECT_EQ(App::sharedSettings().customOperationWord, "Quiet Harvest");
    EXPECT_EQ(App::sharedSettings().cloud.games_started, started + 1) << "the game counts as started";
    ASSERT_EQ(Top(), static_cast<MenuScreen*>(rig.screens.arcade));
    const MenuArcade2d& arcade = *rig.screens.arcade;
    EXPECT_EQ(arcade.arcadePanel->title->Text(), "<b>Arcade</b>");
    EXPECT_EQ(arcade.realisticPanel->bullets->Text(),
        "- Soldiers/garrisons block fleeing insurgents\n- Insurgents attack anywhere\n- Destroyed insurgents regroup "
        "over time\n");
    // No settling follows this press: the arcade choice is in the launch and the preloader is on
    // top as soon as it returns.
    rig.Press(*arcade.arcadePanel->button);
    EXPECT_TRUE(Launch().isArcade);
    EXPECT_EQ(Top(), static_cast<MenuScreen*>(rig.screens.preloader));
}

} // namespace
} // namespace korvun::game::test
