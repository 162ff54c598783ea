// The tutorial lists of both layouts, in the headless front end: what each entry starts, the desktop list's wheel
// and its computer screen.
#include "MenusRig.h"

#include "game/menus/MenuTutorial3d.h"
#include "game/menus/MenuTutorials.h"

#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Launcher.h"
#include "game/app/tables/Partner.h"
#include "tests/support/LogCapture.h"

#include "eng/render/Material.h"
#include "eng/res/Resources.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/Toggle.h"

#include <gtest/gtest.h>

namespace korvun::game::test {
namespace {

/// The launch a tutorial entry left in the root, and where the menus went with it.
void ExpectTutorialLaunch(MenusRig& rig, TutorialMode mode)
{
    // A failed check for null leaves this helper only, and the lines after it can then follow the
    // pointer.
    const LaunchData* launch = rig.Root().launcher.get();
    ASSERT_NE(launch, nullptr);
    EXPECT_EQ(launch->tutorialMode, mode);
    EXPECT_EQ(launch->meta, &Launcher::Khost());
    // Difficulty, partner and campaign are checked along with the map because a tutorial must
    // replace what an earlier setup left, not just change the mode.
    EXPECT_EQ(launch->difficulty, 0);
    EXPECT_EQ(launch->partner, &Partner::CivilServant());
    EXPECT_EQ(launch->campaign, nullptr);
    EXPECT_EQ(rig.Root().Top(), rig.screens.preloader) << "the preloader hands the tutorial to the loader";
}

// The launch is filled with another map, partner and difficulty before the list opens. A button
// that changed only part of it would leave Herat, the Economist or difficulty 3 behind, and the
// shared check would catch that.
TEST(TutorialSelection, EachPhoneButtonStartsItsTutorialOnKhostWhateverWasBeingPrepared)
{
    struct Case {
        const char* button;
        // A pointer to member lets the table name a button before any screen exists; it is applied
        // to the current rig's screen at the press.
        eng::Handle<eng::Button> MenuTutorials::*control;
        TutorialMode mode;
    };
    for (const Case& c : { Case { "Civilian", &MenuTutorials::civilianButton, TutorialMode::Civilian },
             Case { "Military", &MenuTutorials::militaryButton, TutorialMode::Military },
             Case { "Advanced", &MenuTutorials::advancedButton, TutorialMode::Advanced } }) {
        SCOPED_TRACE(c.button);
        // A press ends on the preloader, so each row needs a rig of its own to start again from
        // the list.
        MenusRig rig;
        ASSERT_NE(rig.screens.tutorials, nullptr);
        // A game was being set up on another map with another governor at another difficulty.
        rig.Root().launcher = std::make_shared<LaunchData>(Launcher::Herat());
        rig.Root().launcher->difficulty = 3;
        rig.Root().launcher->partner = &Partner::Economist();
        rig.Root().GoForward(*rig.screens.tutorials);
        rig.Settle();
        ASSERT_EQ(rig.Root().Top(), static_cast<MenuScreen*>(rig.screens.tutorials));
        rig.Press(*(rig.screens.tutorials->*c.control));
        ExpectTutorialLaunch(rig, c.mode);
    }
}

class DesktopTutorialsTest : public ::testing::Test {
protected:
    // Uses EXPECT because the ASSERT macros return without a value and so cannot stand in a
    // function that returns a reference. The same screen object comes back each time, so a
    // reference from the first call stays good after leaving and reopening.
    MenuTutorial3d& Open()
    {
        rig.Root().GoForward(*rig.screens.tutorials3d);
        rig.Settle();
        EXPECT_EQ(rig.Root().Top(), static_cast<MenuScreen*>(rig.screens.tutorials3d));
        return *rig.screens.tutorials3d;
    }
    static std::string Title(const TutorialButton3d& button) { return button.ident ? button.ident->Text() : ""; }

    // Passing true is what sets this fixture apart from the phone test above, which builds its rig
    // without an argument.
    MenusRig rig { true };
};

TEST_F(DesktopTutorialsTest, TheListShowsBothTutorialsAndTheWheelWrapsAtBothEnds)
{
    MenuTutorial3d& screen = Open();
    ASSERT_EQ(screen.buttons.size(), 2u);
    EXPECT_EQ(Title(*screen.buttons[0]), "Civilian");
    EXPECT_EQ(Title(*screen.buttons[1]), "Military");
    EXPECT_EQ(screen.buttons[1]->desc->Text(), "Learn about Insurgents and how to contain them");
    EXPECT_TRUE(screen.buttons[0]->toggle->IsOn()) << "the first entry is chosen at the first showing";
    EXPECT_EQ(screen.bottomBarText->Text(), "Civilian");
    struct Case {
        int from, step, expected;
    };
    // Two entries make both ends easy to reach: from 0 a step of -1 lands on 1, and from 1 a step
    // of 1 lands on 0. Each row also starts where the one before it ended, so the toggles already
    // agree with the index written below.
    for (const Case& c : { Case { 0, -1, 1 }, Case { 1, 1, 0 }, Case { 0, 1, 1 }, Case { 1, -1, 0 } }) {
        SCOPED_TRACE(std::to_string(c.from) + " by " + std::to_string(c.step));
        screen.current = c.from;
        screen.ScrollMap(c.step);
        EXPECT_EQ(screen.current, c.expected);
        EXPECT_TRUE(screen.buttons[static_cast<size_t>(c.expected)]->toggle->IsOn());
        // With two entries, 1 minus the expected index is the other one, which must have been
        // switched off by the same scroll.
        EXPECT_FALSE(screen.buttons[static_cast<size_t>(1 - c.expected)]->toggle->IsOn());
        EXPECT_EQ(screen.bottomBarText->Text(), Title(*screen.buttons[static_cast<size_t>(c.expected)]));
    }
}

TEST_F(DesktopTutorialsTest, StartBeginsTheChosenTutorialAndComingBackReselectsIt)
{
    MenuTutorial3d& screen = Open();
    // Moves from Civilian to Military, so that the choice found on return cannot be mistaken for
    // the first showing's default.
    screen.ScrollMap(1);
    rig.Root().GoBackward();
    rig.Settle();
    Open();
    EXPECT_EQ(screen.current, 1) << "the last choice stays while the menus live";
    EXPECT_TRUE(screen.buttons[1]->toggle->IsOn());
    rig.Press(*screen.startButton);
    ExpectTutorialLaunch(rig, TutorialMode::Military);
}

TEST_F(DesktopTutorialsTest, LeavingForwardKeepsTheComputerPictureAndGoingBackRestoresStandby)
{
    MenuTutorial3d& screen = Open();
    rig.Settle();
    eng::Material& monitor = *screen.computerScreen->material;
    // Compares texture handles, not pixels, and so relies on loading one path twice giving equal
    // results. The material is held by reference, so each call reads its present state.
    const auto shows = [&monitor](const std::string& path) {
        return monitor.GetTexture("_MapTexture") == eng::Resources::LoadTexture(path);
    };
    EXPECT_TRUE(shows(MenuTutorial3d::Bundle::civilian().computerScreen));
    // The material's value goes with the picture: 1 while a tutorial's picture is shown, 0 on
    // standby.
    EXPECT_FLOAT_EQ(monitor.GetFloat("_InfoGraphics"), 1.0f);
    rig.Root().GoBackward();
    rig.Settle();
    EXPECT_TRUE(shows(MenuTutorial3d::kDefaultComputerTexture));
    EXPECT_FLOAT_EQ(monitor.GetFloat("_InfoGraphics"), 0.0f);

    Open();
    rig.Settle();
    // Starting the chosen tutorial leaves the list forward, through the preloader, unlike the
    // backward step above that restored standby.
    screen.OnStart();
    rig.Settle();
    EXPECT_TRUE(shows(MenuTutorial3d::Bundle::civilian().computerScreen)) << "leaving forward keeps the picture";
}

TEST_F(DesktopTutorialsTest, AModeWithoutADesktopEntryStartsNothingAndSaysSo)
{
    MenuTutorial3d& screen = Open();
    // The capture has to exist before the call whose message it looks for.
    test_support::LogCapture log;
    screen.OnStart(TutorialMode::Advanced);
    EXPECT_TRUE(log.Contains("Error", "Unable to loclate mode Advanced in Bundles GetAll()"));
    EXPECT_EQ(rig.Root().Top(), static_cast<MenuScreen*>(&screen)) << "nothing starts";
    // The same screen then starts a listed mode, which shows that the refusal left it usable.
    screen.OnStart(TutorialMode::Civilian);
    ExpectTutorialLaunch(rig, TutorialMode::Civilian);
}

} // namespace
} // namespace korvun::game::test
