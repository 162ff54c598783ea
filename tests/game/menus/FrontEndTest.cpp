/*
 * Walks the headless front end as a player does, from home through play to the map select, and
 * checks the screen stack, the locks, the popups and the quick save on disk. Choices made on the
 * way collect in the launch held by the root, so a refused map is recognised by that launch
 * staying as it was. The fixture gives each of its tests one rig in the default layout, while the
 * first-start and music tests build a rig per layout themselves. Unlocks, wins and save files are
 * put in place before the screen or button that depends on them is used.
 */
#include "game/menus/MenuHome.h"
#include "game/menus/MenuMapSelect.h"
#include "game/menus/MenuPartnerSelect.h"
#include "game/menus/MenuPlay.h"

#include "tests/game/menus/MenusRig.h"

#include "game/app/progress/UnlockManager.h"
#include "game/app/settings/GameSettings.h"
#include "game/app/shell/App.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Constants.h"
#include "game/app/tables/Launcher.h"
#include "game/app/tables/Partner.h"
#include "game/windows/MenuPopup.h"

#include "foundation/geometry/SoundController.h"

#include "eng/audio/AudioClip.h"
#include "eng/audio/AudioSource.h"
#include "eng/core/Entity.h"
#include "eng/io/Files.h"
#include "eng/io/Folders.h"
#include "eng/ui/Button.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "foundation/data/Locale.h"
#include "tests/foundation/data/LocaleTestAccess.h"
#include "tests/support/ScopedPackagedData.h"
#include "tests/support/SourceDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace korvun::game::test {
namespace {

// A new fixture object is made for each test, so screens, popups and the launch start over every
// time. The helpers only shorten calls to the rig.
class FrontEndTest : public ::testing::Test {
protected:
    std::vector<MenuPopup*> Popups() { return rig.Popups(); }
    static std::string Title(const MenuPopup& popup) { return MenusRig::Title(popup); }
    static std::string Text(const MenuPopup& popup) { return MenusRig::Text(popup); }
    void Press(eng::Button& button) { rig.Press(button); }
    void OpenPlay()
    {
        // The helper returns void because the ASSERT macros need it, and a failed one leaves just
        // this helper, not the test that called it.
        rig.OpenPlay();
        ASSERT_EQ(rig.Root().Top(), static_cast<MenuScreen*>(rig.screens.play));
    }
    // Worked out at each call instead of being stored, so it follows the persistent folder in
    // force at that moment.
    std::filesystem::path QuickSave() const { return eng::PersistentFolder() / Constants::QuickSaveFilename; }

    MenusRig rig;
};

TEST(FrontEndFirstStartTest, AFreshDataFolderGetsItsSettingsWrittenOnceWithTheChosenLanguageAndALaterStartNone)
{
    for (const bool desktop : { false, true }) {
        SCOPED_TRACE(desktop ? "desktop" : "phone");
        // Looks up the settings file by name in the counts; a file that was not written has no
        // entry, which reads as 0.
        const auto settingsWrites = [](const std::map<std::string, int>& writes) {
            const auto found = writes.find(std::string(Constants::GameSettingsFile));
            return found != writes.end() ? found->second : 0;
        };
        // A program that has not yet chosen its language, on a new player's data folder.
        korvun::engine::LocaleTestAccess::ForgetSetup();
        // The language and the settings are both forgotten before the rig is built, since building
        // it is the start-up whose writes are counted.
        App::ForgetSharedSettings();
        MenusRig rig { desktop, MenusRig::CountingWrites {} };
        ASSERT_TRUE(rig.dataWrites && rig.dataWrites->Watching());
        rig.Settle();
        // Copied as a string, because the language setup it comes from is forgotten before the
        // later comparison.
        const std::string shown = korvun::engine::Locale::CurrentLanguage().ident;
        // Flushing first puts a pending change on disk, so the count taken next includes it.
        ASSERT_FALSE(App::FlushSharedSettings().HasError());
        EXPECT_EQ(settingsWrites(rig.dataWrites->Take()), 1) << "the start-up and the language choice write once";

        // The file read back holds the language the menus speak; the next start finds it and writes nothing.
        App::ForgetSharedSettings();
        EXPECT_EQ(App::sharedSettings().selectedLanguageIdentifierv2, shown);
        korvun::engine::LocaleTestAccess::ForgetSetup();
        // The comparison above has just loaded the settings again. They are dropped once more so
        // that the next start has to read the file itself.
        App::ForgetSharedSettings();
        // The result is thrown away on purpose: whatever was counted up to here must not be
        // charged to the second start.
        rig.dataWrites->Take();
        // Loading the scene again in the same rig stands for a later start on the same data
        // folder.
        rig.harness.GetScenes().Load("Menus");
        rig.Settle();
        EXPECT_EQ(korvun::engine::Locale::CurrentLanguage().ident, shown);
        ASSERT_FALSE(App::FlushSharedSettings().HasError());
        EXPECT_EQ(settingsWrites(rig.dataWrites->Take()), 0) << "nothing changed, nothing is written";
    }
}

TEST_F(FrontEndTest, HomePlayAndMapSelectStandOnTheStackAndTheBackKeyWalksBack)
{
    OpenPlay();
    Press(*rig.screens.play->playButton);
    rig.Settle();
    EXPECT_EQ(rig.Root().Top(), static_cast<MenuScreen*>(rig.screens.mapSelect))
        << "without a quick save a new game goes straight on";
    // Each press takes one screen off the stack: the first leads from the map select to play, the
    // second from play to home.
    rig.PressBack();
    rig.Settle();
    EXPECT_EQ(rig.Root().Top(), static_cast<MenuScreen*>(rig.screens.play));
    rig.PressBack();
    rig.Settle();
    EXPECT_EQ(rig.Root().Top(), rig.Home());
}

TEST_F(FrontEndTest, ANewPlayerHasOnlySaffronFieldsAndEveryMapSuggestsItsOwnGovernor)
{
    OpenPlay();
    rig.Root().GoForward(*rig.screens.mapSelect);
    rig.Settle();
    MenuMapSelect& maps = *rig.screens.mapSelect;
    ASSERT_EQ(maps.buttons.size(), 5u) << "the five standard maps";
    const std::vector<const Partner*> suggested = MenuMapSelect::ComputeSuggestedPartnersForLaunchers();
    // One index reads three lists, so the buttons, the launcher table and the suggested partners
    // must keep the same order, and the table needs at least as many entries as there are buttons.
    for (size_t i = 0; i < maps.buttons.size(); ++i) {
        const MapSelectButton& button = *maps.buttons[i];
        const Launcher& map = *Launcher::All()[i];
        SCOPED_TRACE(map.ident);
        EXPECT_EQ(button.launcher, &map);
        // The padlock is expected on every map but the one from FloodPlains, so exactly one of the
        // five is open to a new player.
        EXPECT_EQ(button.padlock->GetEntity().ActiveSelf(), &map != &Launcher::FloodPlains());
        EXPECT_EQ(suggested[i], map.partner_required);
        EXPECT_EQ(button.title->Text(), map.region_name);
    }
    EXPECT_EQ(MenuMapSelect::ComputeSuggestedPartnersForLaunchers(), suggested) << "the draw is reproducible";
}

TEST_F(FrontEndTest, ShieldsShowTheWinsOfEachSimulation)
{
    const Launcher& map = Launcher::FloodPlains();
    // Difficulty 0 is won in the realistic simulation and 2 in the arcade one. A shield lights up
    // to the higher of the two, so 0, 1 and 2 are on. A pip lights only above the realistic win
    // and up to the arcade one, so 1 and 2 are on, and 3 has neither.
    map.SetHighestCompletedDifficultyRealisticSimulation(0);
    map.SetHighestCompletedDifficultyArcadeSimulation(2);
    rig.Root().GoForward(*rig.screens.mapSelect);
    rig.Settle();
    const MapSelectButton& button = *rig.screens.mapSelect->ButtonFor(map);
    const std::vector<std::string> shields { button.ShieldState(0), button.ShieldState(1), button.ShieldState(2),
        button.ShieldState(3) };
    const std::vector<std::string> pips { button.PipState(0), button.PipState(1), button.PipState(2),
        button.PipState(3) };
    EXPECT_EQ(shields, (std::vector<std::string> { "on", "on", "on", "off" }));
    EXPECT_EQ(pips, (std::vector<std::string> { "off", "on", "on", "off" })) << "arcade-only wins show as pips";
    const MapSelectButton& locked = *rig.screens.mapSelect->ButtonFor(Launcher::Khost());
    EXPECT_EQ(locked.ShieldState(0), "off") << "a locked map shows every shield off";
}

TEST_F(FrontEndTest, ALockedMapIsRefusedWithItsPopupAndNeverEntersTheLaunch)
{
    rig.Root().GoForward(*rig.screens.mapSelect);
    rig.Settle();
    // Remembered before the click, to show that the refusal leaves the chosen map alone.
    const Launcher* before = rig.Root().launcher->meta;
    Press(*rig.screens.mapSelect->ButtonFor(Launcher::Khost())->button);
    ASSERT_EQ(Popups().size(), 1u);
    EXPECT_EQ(Title(*Popups().front()), "Map Locked");
    EXPECT_EQ(Text(*Popups().front()),
        "Beat <b>Saffron Fields</b> on <b>'Normal'</b> or <b>'Brutal'</b> difficulty to unlock this region.");
    EXPECT_EQ(rig.Root().launcher->meta, before);
    EXPECT_EQ(rig.Root().Top(), static_cast<MenuScreen*>(rig.screens.mapSelect));
    rig.PressBack();
    EXPECT_TRUE(Popups().empty()) << "the back key closes the popup first";
    EXPECT_EQ(rig.Root().Top(), static_cast<MenuScreen*>(rig.screens.mapSelect));
}

TEST_F(FrontEndTest, AnAvailableMapEntersTheLaunchWithItsSuggestedGovernorAndGoesOn)
{
    // Done before the map select opens; without it Khost is locked and the selection is refused,
    // as the test above shows.
    UnlockManager::MakeAvailable(Launcher::Khost().unlockable_ident);
    rig.Root().GoForward(*rig.screens.mapSelect);
    rig.Settle();
    // A modifier is put in first, because an empty set afterwards would otherwise prove nothing.
    rig.Root().launcher->cheats.Add(0);
    // Calls the selection directly instead of pressing the button; true means the map was
    // accepted.
    ASSERT_TRUE(rig.screens.mapSelect->SelectLevel(Launcher::Khost()));
    EXPECT_EQ(rig.Root().launcher->meta, &Launcher::Khost());
    EXPECT_EQ(rig.Root().launcher->partner, Launcher::Khost().partner_required);
    EXPECT_EQ(rig.Root().launcher->cheats.NumItems(), 0) << "the game modifiers are cleared";
    EXPECT_EQ(rig.Root().Top(), static_cast<MenuScreen*>(rig.screens.governorSelect));
}

TEST_F(FrontEndTest, ANewGameOverAQuickSaveAsksFirstAndNewGameDeletesIt)
{
    // The text need not be a valid save, since this path asks as soon as the file exists and does
    // not load it.
    ASSERT_FALSE(eng::WriteFileText(QuickSave(), "anything").HasError());
    OpenPlay();
    Press(*rig.screens.play->playButton);
    ASSERT_EQ(Popups().size(), 1u);
    EXPECT_EQ(Title(*Popups().front()), "Start New Game?");
    EXPECT_EQ(rig.Root().Top(), static_cast<MenuScreen*>(rig.screens.play));
    // The first choice, "New Game", reads first on the popup.
    ASSERT_EQ(LabelsFromTheLeft(*Popups().front()), (std::vector<std::string> { "New Game", "Load" }));
    // The leftmost button is "New Game", as the label check has just made sure; pressing it
    // removes the file and then moves on.
    Press(*ShownButtonsFromTheLeft(*Popups().front()).front());
    rig.Settle();
    EXPECT_FALSE(std::filesystem::exists(QuickSave()));
    EXPECT_EQ(rig.Root().Top(), static_cast<MenuScreen*>(rig.screens.mapSelect));
}

TEST_F(FrontEndTest, ResumingTellsWhyItCannotAndKeepsTheFile)
{
    OpenPlay();
    EXPECT_TRUE(rig.screens.play->resumeButton->interactable) << "Resume answers even with nothing to resume";
    Press(*rig.screens.play->resumeButton);
    ASSERT_EQ(Popups().size(), 1u);
    EXPECT_EQ(Title(*Popups().front()), "No saved game");
    EXPECT_EQ(Text(*Popups().front()), "There is no saved game available for starting.");
    // The popup is closed and a frame run, so the count of one below belongs to the second message
    // and not to this one.
    Popups().front()->Close();
    rig.harness.Step();

    // Kept in a variable because the file is compared with it afterwards: a failed load must not
    // change or delete what is on disk.
    const std::string damaged = "VESKO\x2f not a saved game";
    ASSERT_FALSE(eng::WriteFileText(QuickSave(), damaged).HasError());
    rig.screens.play->GoLoadGame();
    ASSERT_EQ(Popups().size(), 1u);
    EXPECT_EQ(Title(*Popups().front()), "Error");
    EXPECT_EQ(Text(*Popups().front()), "Unable to load your saved game. The save file is corrupted.");
    EXPECT_EQ(eng::ReadFileText(QuickSave()).Value(), damaged) << "the damaged save is kept as it was";
    EXPECT_EQ(rig.Root().Top(), static_cast<MenuScreen*>(rig.screens.play)) << "no game starts";
}

/// The menus fade their music in as they open, on each layout, and it keeps playing round as a loop.
TEST(FrontEndMusicTest, TheMenusOpenWithTheirMusicPlayingOnEachLayout)
{
    // Declared outside the loop so that the packaged files stay reachable for both rigs; the
    // length check below depends on the real clip being found.
    const test_support::ScopedPackagedData data { std::filesystem::path(VESKO_SOURCE_DIR) / "data" };
    for (const bool desktop : { false, true }) {
        SCOPED_TRACE(desktop ? "desktop" : "phone");
        MenusRig rig(desktop);
        rig.Settle();
        const korvun::engine::SoundController& sound = korvun::engine::SoundController::sharedInstance();
        // The asserts on the source and its clip guard the lines after them, which dereference
        // both.
        ASSERT_NE(sound.bgm, nullptr);
        ASSERT_NE(sound.bgm->clip, nullptr) << "the music source has the menus' music";
        EXPECT_EQ(sound.bgm->clip->name(), "Cure");
        EXPECT_GT(sound.bgm->clip->length(), 1.0f) << "the packaged music, not the missing clip's silence";
        EXPECT_TRUE(sound.bgm->isPlaying());
        EXPECT_TRUE(sound.bgm->loop);
    }
}

} // namespace
} // namespace korvun::game::test
