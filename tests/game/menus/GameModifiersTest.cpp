// The game modifiers screens from the difficulty screens of both layouts, in the headless front end: the locked
// refusal, each modifier's bit in the launch (the table's order is not the bits'), the warning, the best difficulty
// won with a modifier, and what the way back keeps.
#include "game/menus/DoRUV3d.h"
#include "game/menus/MenuCheatButton.h"
#include "game/menus/MenuCheats.h"
#include "game/menus/MenuCheats3d.h"
#include "game/menus/MenuDifficulty.h"
#include "game/menus/MenuDifficulty3d.h"

#include "tests/game/menus/MenusRig.h"

#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Cheat.h"
#include "game/app/tables/Launcher.h"
#include "game/menus/MenuWidgets.h"

#include "eng/core/Entity.h"
#include "eng/ui/Button.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace korvun::game::test {
namespace {

// Returned as a list so a test can compare the whole choice at once, which also catches a bit that
// should not be there.
std::vector<int32_t> ChosenBits(const MenusRig& rig)
{
    return rig.Root().launcher->cheats.Members();
}

// Finds a button by the title it shows. If none matches, the failure is recorded and the first
// button stands in, so the caller always gets a valid reference; the list must therefore not be
// empty.
const MenuCheatButton& ButtonNamed(const std::vector<eng::Handle<MenuCheatButton>>& buttons, const std::string& title)
{
    for (const eng::Handle<MenuCheatButton>& button : buttons)
        if (button->title->Text() == title) return *button;
    ADD_FAILURE() << "no button " << title;
    return *buttons.front();
}

TEST(GameModifiersTest, TheDesktopRefusesAnUnwonMapThenEachModifierSetsItsOwnBitAndOKGoesBack)
{
    MenusRig rig(true);
    MenuDifficulty3d& difficulty = *rig.screens.difficulty3d;
    rig.Root().GoForward(difficulty);
    rig.Settle();
    ASSERT_TRUE(difficulty.cheatButton->GetEntity().ActiveInHierarchy());
    rig.Press(*difficulty.cheatButton);
    ASSERT_EQ(rig.Popups().size(), 1u);
    EXPECT_EQ(MenusRig::Title(*rig.Popups().front()), "Locked!");
    EXPECT_EQ(MenusRig::Text(*rig.Popups().front()),
        "Beat " + Launcher::FloodPlains().region_name + " without cheats to enable the use of them in this region!");
    rig.PressFirstOfEach();
    EXPECT_EQ(rig.Root().Top(), static_cast<MenuScreen*>(&difficulty));

    // One win on the map lifts the refusal. The modifier's own record is set to 1 before its
    // screen opens, so that the marks can show it.
    Launcher::FloodPlains().SetGamesWon(1);
    Cheat::All()[0]->SetHighestCompletedDifficulty(1);
    rig.Press(*difficulty.cheatButton);
    rig.Settle();
    MenuCheats3d& cheats = *rig.screens.cheats3d;
    ASSERT_EQ(rig.Root().Top(), static_cast<MenuScreen*>(&cheats)) << "opened over the difficulty screen";
    ASSERT_EQ(cheats.buttons.size(), Cheat::All().size());
    EXPECT_FALSE(cheats.cheatsEnabled->ActiveSelf());
    EXPECT_TRUE(cheats.cheatsDisabled->ActiveSelf());
    const MenuCheatButton& golden = ButtonNamed(cheats.buttons, "Golden Handshake");
    std::vector<std::string> marks;
    // A highest won difficulty of 1 lights the marks for 0 and 1 and leaves 2 and 3 off.
    for (const auto& mark : golden.difficulies)
        marks.push_back(ShieldStateOf(mark.Get()));
    EXPECT_EQ(marks, (std::vector<std::string> { "on", "on", "off", "off" })) << "won with it at Normal";

    struct Case {
        const char* title;
        std::vector<int32_t> bits;
    };
    // The steps build on each other, so their order matters. Messy Desk adds bit 5, Home by
    // Christmas adds 6, Messy Desk again takes 5 away and leaves 6, and the last press empties the
    // set.
    for (const Case& c : { Case { "Messy Desk", { 5 } }, Case { "Home by Christmas", { 5, 6 } },
             Case { "Messy Desk", { 6 } }, Case { "Home by Christmas", {} } }) {
        SCOPED_TRACE(c.title);
        rig.Press(*ButtonNamed(cheats.buttons, c.title).button);
        EXPECT_EQ(ChosenBits(rig), c.bits);
        EXPECT_EQ(cheats.cheatsEnabled->ActiveSelf(), !c.bits.empty());
        // The button's mark must agree with the launch: it is on exactly when the ordinal of its
        // modifier is among the chosen bits.
        EXPECT_EQ(ShieldStateOf(ButtonNamed(cheats.buttons, c.title).selected.Get()),
            std::find(c.bits.begin(), c.bits.end(), ButtonNamed(cheats.buttons, c.title).cheat->ordinal) != c.bits.end()
                ? "on"
                : "off");
    }
    // The set is empty at this point, so bit 2 alone is expected back on the difficulty screen.
    rig.Press(*ButtonNamed(cheats.buttons, "Fake News").button);
    cheats.GoOkay();
    rig.Settle();
    EXPECT_EQ(rig.Root().Top(), static_cast<MenuScreen*>(&difficulty));
    EXPECT_EQ(ChosenBits(rig), std::vector<int32_t> { 2 }) << "the choice goes on with the launch";
    EXPECT_TRUE(difficulty.cheatWarning->GetEntity().ActiveSelf());
    // Wins are kept on the shared table entries, not in the rig, so they are put back for the
    // tests that follow.
    Launcher::FloodPlains().SetGamesWon(0);
    Cheat::All()[0]->SetHighestCompletedDifficulty(-1);
}

TEST(GameModifiersTest, ThePhoneKeepsTheChoiceComingBackFromTheModifiersAndDropsItComingFromElsewhere)
{
    MenusRig rig(false);
    MenuDifficulty& difficulty = *rig.screens.difficulty;
    rig.Root().GoForward(difficulty);
    rig.Settle();
    // No win is set up before this press, unlike in the desktop test, and the phone opens the
    // modifiers at once.
    rig.Press(*difficulty.cheats);
    rig.Settle();
    MenuCheats& cheats = *rig.screens.cheats;
    ASSERT_EQ(rig.Root().Top(), static_cast<MenuScreen*>(&cheats));
    ASSERT_EQ(cheats.buttons.size(), 7u);
    // Four modifiers in the top row and three in the bottom one make the seven buttons; the fifth
    // child above is the template.
    EXPECT_EQ(cheats.topRow->ChildCount(), 5u) << "the template and four modifiers";
    EXPECT_EQ(cheats.bottomRow->ChildCount(), 3u);
    rig.Press(*ButtonNamed(cheats.buttons, "Iron Men").button);
    for (const eng::Handle<eng::Entity>& warning : cheats.cheatsWarning)
        EXPECT_TRUE(warning->ActiveSelf());
    rig.PressBack();
    rig.Settle();
    EXPECT_EQ(rig.Root().Top(), static_cast<MenuScreen*>(&difficulty));
    EXPECT_EQ(ChosenBits(rig), std::vector<int32_t> { 1 }) << "kept coming back from the modifiers";
    // This second step back leaves the difficulty screen itself. Entering it again is then an
    // arrival from elsewhere, which clears the launch's modifiers.
    rig.PressBack();
    rig.Settle();
    rig.Root().GoForward(difficulty);
    rig.Settle();
    EXPECT_TRUE(ChosenBits(rig).empty()) << "dropped coming from elsewhere";
}

} // namespace
} // namespace korvun::game::test
