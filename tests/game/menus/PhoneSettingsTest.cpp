// The phone's settings screens in the headless front end: the switches and the tip level as the settings keep
// them, opening never saving, and the language stepping with its wrap and its one-language refusal.
#include "game/menus/MenuAdvanced.h"
#include "game/menus/MenuSettings.h"

#include "tests/game/menus/MenusRig.h"

#include "game/app/settings/GameSettings.h"
#include "game/windows/SettingsPanelControls.h"

#include "foundation/core/Language.h"
#include "foundation/data/Locale.h"

#include "eng/ui/Label.h"
#include "eng/ui/Toggle.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace korvun::game::test {
namespace {

using korvun::engine::Locale;

// Each test runs on a rig of its own, since gtest builds the fixture anew for every test.
class PhoneSettingsTest : public ::testing::Test {
protected:
    // Starts from the home screen and goes through its settings button, as a player would. It
    // returns the concrete screen type, so a test can reach that screen's own switches.
    template <class S> S& Open(S* screen)
    {
        rig.Press(*rig.screens.phoneHome->settingsButton);
        rig.Settle();
        // The button already leads to the phone settings. Another screen, such as the advanced
        // one, is pushed on top of them.
        if (static_cast<MenuScreen*>(screen) != rig.screens.phoneSettings) {
            rig.Root().GoForward(*screen);
            rig.Settle();
        }
        EXPECT_EQ(rig.Root().Top(), static_cast<MenuScreen*>(screen));
        return *screen;
    }
    int SettingsWrites()
    {
        // The game is stepped and the background write waited for before counting, because a write
        // still under way would be missed.
        rig.harness.Step(2);
        if (auto* file = dynamic_cast<korvun::engine::FileStreamStrategy*>(App::sharedSettings().fileStrategy.get()))
            file->WaitForBackgroundWrite();
        // The counts cover only the time since the previous call, which is why each change below
        // can expect exactly 1.
        const std::map<std::string, int> writes = rig.dataWrites->Take();
        const auto found = writes.find("gamesettings.bin");
        return found == writes.end() ? 0 : found->second;
    }

    MenusRig rig { false, MenusRig::CountingWrites {} };
};

TEST_F(PhoneSettingsTest, TheSwitchesAndTipsAreStoredAtOnceAndOpeningStoresNothing)
{
    // Effects off and interface sounds on is the mixed state: the one sound switch has to read on
    // from either channel.
    App::sharedSettings().audio.MusicVol = false;
    App::sharedSettings().audio.SFXVol = false;
    App::sharedSettings().audio.UIVol = true;
    App::sharedSettings().tipTier = 2;
    // Drops the writes made so far, so the zero below speaks of opening the screen alone.
    SettingsWrites();
    MenuSettings& screen = Open(rig.screens.phoneSettings);
    EXPECT_EQ(SettingsWrites(), 0) << "opening the screen saves nothing";
    EXPECT_FALSE(screen.music->IsOn());
    EXPECT_TRUE(screen.sound->IsOn()) << "sound shows on while either channel is";
    EXPECT_EQ(screen.tipSelect->CurrentIndex(), 2);

    struct Case {
        const char* what;
        eng::Toggle* toggle;
        bool on;
        bool music, effects, ui;
    };
    // The order matters: each case flips a switch from the state the case before left. Sound goes
    // on to off to on, and the music case then finds both sound channels on and must leave them
    // so.
    for (const Case& c : { Case { "sound off turns off both channels", screen.sound.Get(), false, false, false, false },
             Case { "sound on turns on both", screen.sound.Get(), true, false, true, true },
             Case { "music on", screen.music.Get(), true, true, true, true } }) {
        SCOPED_TRACE(c.what);
        c.toggle->SetIsOn(c.on);
        const GameSettings::Audio& audio = App::sharedSettings().audio;
        EXPECT_EQ(audio.MusicVol, c.music);
        EXPECT_EQ(audio.SFXVol, c.effects);
        EXPECT_EQ(audio.UIVol, c.ui);
        EXPECT_EQ(SettingsWrites(), 1) << "every change is saved at once";
    }
    // One step back takes the tier from 2 to 1, and the label must follow to the name of tier 1.
    rig.Press(*screen.tipSelect->back);
    EXPECT_EQ(App::sharedSettings().tipTier, 1);
    EXPECT_EQ(SettingsWrites(), 1);
    EXPECT_EQ(screen.tipSelect->label->Text(), "Recommended");
}

TEST_F(PhoneSettingsTest, TheAdvancedSwitchesAreStoredAndTheLanguageStepsWrappingAtBothEnds)
{
    // The performance switch shows the inverse of this flag, so turning it on below has to clear
    // the flag, while the frame rate switch maps straight.
    App::sharedSettings().potato = true;
    App::sharedSettings().highFPS = false;
    MenuAdvanced& screen = Open(rig.screens.advancedSettings);
    EXPECT_FALSE(screen.performance->IsOn()) << "full graphics is off in the reduced-performance mode";
    EXPECT_FALSE(screen.fps->IsOn());
    screen.performance->SetIsOn(true);
    screen.fps->SetIsOn(true);
    EXPECT_FALSE(App::sharedSettings().potato);
    EXPECT_TRUE(App::sharedSettings().highFPS);

    const auto offered = com::korvunworks::foundation::FoundationServices::sharedInstance().GetAvailableLanguages();
    ASSERT_GE(offered.size(), 2u);
    struct Case {
        const char* what;
        const korvun::engine::Language* from;
        void (MenuAdvanced::*step)();
        const korvun::engine::Language* expected;
    };
    // For languages A, B, C the steps are C to A, A to C and A to B; the last shows that a step
    // also moves to a neighbour.
    for (const Case& c :
        { Case { "past the last to the first", offered.back(), &MenuAdvanced::GoNextLanguage, offered.front() },
            Case { "before the first to the last", offered.front(), &MenuAdvanced::GoPreviousLanguage, offered.back() },
            Case { "the next one", offered.front(), &MenuAdvanced::GoNextLanguage, offered[1] } }) {
        SCOPED_TRACE(c.what);
        // The starting language is set behind the screen's back, so a step has to work from the
        // current language and not from a position the screen remembers.
        Locale::SwitchLanguage(*c.from);
        (screen.*c.step)();
        EXPECT_EQ(&Locale::CurrentLanguage(), c.expected);
        EXPECT_EQ(screen.language->Text(), c.expected->localizedname);
    }
    // The language is static state that outlives the rig, so it is put back for the tests that
    // follow.
    Locale::SwitchLanguage(*offered.front());
}

TEST_F(PhoneSettingsTest, WithOneLanguageBothLanguageButtonsSayItIsNotAvailable)
{
    MenuAdvanced& screen = Open(rig.screens.advancedSettings);
    // Replaced only after the screen is open, so the buttons must find out at the press that there
    // is nothing to step to.
    test_support::ScopedFoundationServices english_only { nullptr };
    // Wrapping round a list of one would also leave the language unchanged, so the popup is what
    // tells a refusal from a step.
    for (void (MenuAdvanced::*step)() : { &MenuAdvanced::GoNextLanguage, &MenuAdvanced::GoPreviousLanguage }) {
        const korvun::engine::Language& before = Locale::CurrentLanguage();
        (screen.*step)();
        ASSERT_EQ(rig.Popups().size(), 1u);
        EXPECT_EQ(MenusRig::Title(*rig.Popups().front()), "Not Available");
        EXPECT_EQ(MenusRig::Text(*rig.Popups().front()),
            "This version of the game is only available in English. The final version supports 11 languages.");
        EXPECT_EQ(&Locale::CurrentLanguage(), &before);
        // Closes the popup, or the second button would find two open.
        rig.PressFirstOfEach();
        rig.Settle();
    }
}

} // namespace
} // namespace korvun::game::test
