/*
 * Drives the desktop and phone pause menus on a headless engine and checks which buttons they
 * show, which popups they raise and what they ask of the game. Each fixture copies a menu layout
 * under a new canvas and hands it a RecordingGame, whose flags choose the kind of game and whose
 * call list keeps the order of saves, loads and departures. A test sets flags, calls a menu method
 * or presses the back key, answers a popup by its button's label and compares the list. Flags that
 * decide a button's look must be set before the menu is opened.
 */
#include "game/app/settings/ButtonEvent.h"
#include "game/app/settings/GameSettings.h"
#include "game/app/shell/App.h"
#include "game/app/shell/VeskoFoundationServices.h"
#include "game/windows/MenuPopup.h"
#include "game/windows/MenuSettingsPanel3d.h"
#include "game/windows/SettingsPanelControls.h"
#include "game/windows/SettingsScreen2d.h"
#include "game/windows/SettingsScreen3d.h"

#include "eng/core/Entity.h"
#include "eng/input/InputScript.h"
#include "eng/res/Resources.h"
#include "eng/res/Template.h"
#include "eng/test/Harness.h"
#include "eng/ui/Button.h"
#include "eng/ui/Canvas.h"
#include "eng/ui/Label.h"
#include "eng/ui/Toggle.h"
#include "foundation/data/FileStreamStrategy.h"
#include "tests/game/app/shell/PopupReading.h"
#include "tests/support/PersistentTempFolder.h"
#include "tests/support/ScopedFoundationServices.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

namespace korvun::game {
namespace {

using test::Choose;
using test::LabelsFromTheLeft;
using test::NewestPopupUnder;
using test::OpenPopupsUnder;

/// A game of a chosen kind that records what the pause menu asks of it.
class RecordingGame final : public IPauseMenuGame {
public:
    // The defaults describe an ordinary game that may be saved, with its headquarters placed and
    // no save yet this turn. A test changes just the flags that its case needs.
    bool saving = true;
    bool campaign = false;
    bool challenge = false;
    bool multiplayer = false;
    bool versus = false;
    bool tutorial = false;
    bool testLaunch = false;
    bool headquarters = true;
    bool challengePlayable = true;
    bool scoreCard = false;
    // The result both SaveQuickSave and SaveWithMeta return. SaveCampaign returns nothing, so it
    // has no failure to report through this flag.
    bool saveWorks = true;
    bool savedThisTurn = false;
    bool paused = false;
    bool worldShown = true;
    // Saves, the queued campaign load, the forfeit and menu loads, in the order they arrive.
    // Pausing and showing the world set fields instead, so opening or closing the menu adds
    // nothing to the lists that tests compare whole.
    std::vector<std::string> calls;

    bool IsSavingAllowed() const override { return saving; }
    bool IsCampaign() const override { return campaign; }
    bool IsChallenge() const override { return challenge; }
    bool IsMultiplayer() const override { return multiplayer; }
    bool IsVersus() const override { return versus; }
    bool IsTutorial() const override { return tutorial; }
    bool IsScenarioTestLaunch() const override { return testLaunch; }
    bool IsHeadquartersPlaced() const override { return headquarters; }
    bool CanPlayChallenge() const override { return challengePlayable; }
    bool HasScoreCard() const override { return scoreCard; }
    bool SavedThisTurn() const override { return savedThisTurn; }
    // The attempt is recorded before the result is returned, so a failed save appears in the list
    // too. The failure tests count on this to tell a failed save from one that was not tried.
    bool SaveQuickSave() override
    {
        calls.emplace_back("quick save");
        return saveWorks;
    }
    bool SaveWithMeta() override
    {
        calls.emplace_back("named save");
        return saveWorks;
    }
    void SaveCampaign() override { calls.emplace_back("campaign save"); }
    void QueueCampaignLoad() override { calls.emplace_back("campaign load queued"); }
    void ForfeitCampaign() override { calls.emplace_back("forfeit"); }
    // Restarting and leaving arrive through one method, so the entry records the argument:
    // "restart" for true, "menu" for false.
    void LoadMenu(bool restartThisGame) override { calls.emplace_back(restartThisGame ? "restart" : "menu"); }
    void SetPaused(bool on) override { paused = on; }
    bool IsWorldShown() const override { return worldShown; }
    void ShowWorld(bool shown) override { worldShown = shown; }
};

// The desktop layout's pause menu on a canvas of a headless engine. SetUp leaves it closed, so a
// test picks its flags first and then opens it.
class PauseMenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Bindings are shared by the whole process. Applying the stored ones takes back whatever
        // an earlier test assigned.
        ButtonEvent::ApplyStoredBindings();
        eng::Canvas& canvas = eng::CreateEntity("Canvas").Add<eng::Canvas>();
        eng::Entity& copy
            = eng::Copy(*eng::Resources::LoadTemplate(SettingsScreen3d::kLayout), &canvas.GetEntity().GetTransform());
        menu = copy.Get<SettingsScreen3d>();
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs with a null
        // menu. TearDown still runs.
        ASSERT_NE(menu, nullptr);
        menu->game = &game;
    }
    void TearDown() override
    {
        // With no settings loaded there is no write to wait for and nothing to forget.
        if (!App::areSharedSettingsLoaded()) return;
        // The write has to end before the settings are dropped and before the fixture's members,
        // the folder among them, are destroyed after TearDown. The reference cast throws if the
        // strategy is of another kind, so the wait cannot be skipped unnoticed.
        dynamic_cast<korvun::engine::FileStreamStrategy&>(*App::sharedSettings().fileStrategy).WaitForBackgroundWrite();
        App::ForgetSharedSettings();
    }
    // Searches anew at each call and gives null when no popup is open. Ask again after an answer,
    // since the answer may have closed one popup and raised another.
    MenuPopup* Popup() const { return NewestPopupUnder(menu->GetEntity()); }
    static std::string Text(const eng::Handle<eng::Label>& label) { return label.Get()->Text(); }
    // Reads the button's own switch, apart from whether it can be used: a challenge shows its save
    // button but does not let it be pressed.
    static bool Shown(const eng::Handle<eng::Button>& button) { return button->GetEntity().ActiveSelf(); }
    static bool Usable(const eng::Handle<eng::Button>& button) { return button->interactable; }
    // Plays Escape through the input script rather than calling the menu, so the key binding is
    // tested too. At frame 10 the press is set for 11 and the release for 12, and the three steps
    // cover both.
    void PressBack()
    {
        eng::InputScript script;
        const int64_t at = harness.GetEngine().GetTime().frame_count + 1;
        script.PressKey(at, eng::Key::Escape);
        script.ReleaseKey(at + 1, eng::Key::Escape);
        harness.GetBackend().SetInputScript(script);
        harness.Step(3);
    }

    // Members are built in this order and destroyed in reverse, so the folder and the services are
    // in place before the harness starts and outlast it.
    test_support::PersistentTempFolder folder;
    test_support::ScopedFoundationServices services { std::make_unique<VeskoFoundationServices>() };
    eng::test::Harness harness;
    RecordingGame game;
    // Points into the copied layout and is not owned here; null until SetUp has found the
    // component.
    SettingsScreen3d* menu = nullptr;
};

// Back goes one level at a time: from the settings card to the main card, then from the main card
// to a closed menu and a running game. No setting is changed in between, so the first press meets
// no question.
TEST_F(PauseMenuTest, OpeningPausesOnTheMainCardAndTheBackKeyClosesIt)
{
    menu->Open();
    EXPECT_TRUE(menu->IsOpen());
    EXPECT_TRUE(game.paused);
    EXPECT_EQ(menu->CurrentCard(), "mainmenu");
    menu->GoSettings();
    EXPECT_EQ(menu->CurrentCard(), "settings");
    EXPECT_TRUE(menu->GetOptionsOpen());
    PressBack();
    EXPECT_EQ(menu->CurrentCard(), "mainmenu") << "back from clean settings returns to the main card";
    PressBack();
    EXPECT_FALSE(menu->IsOpen());
    EXPECT_FALSE(game.paused);
}

TEST_F(PauseMenuTest, TheButtonsFollowTheKindOfGame)
{
    // The flags to set come first, then the state expected of each button, then the two labels.
    struct Case {
        const char* name;
        bool campaign, challenge, multiplayer, versus;
        bool saveShown, saveUsable, loadShown, restartShown, forfeitShown;
        const char* quit;
        const char* forfeit;
    };
    // The challenge row is the one with a button shown but not usable. The versus row sets
    // multiplayer as well, and renames the forfeit button to "Concede".
    const Case cases[] = {
        { "standard", false, false, false, false, true, true, true, true, false, "Quit", "Forfeit" },
        { "campaign", true, false, false, false, false, false, false, false, true, "Save and Quit", "Forfeit" },
        { "challenge", false, true, false, false, true, false, false, true, false, "Quit", "Forfeit" },
        { "versus", false, false, true, true, false, false, false, false, true, "Quit", "Concede" },
    };
    for (const Case& c : cases) {
        game.campaign = c.campaign;
        game.challenge = c.challenge;
        game.multiplayer = c.multiplayer;
        game.versus = c.versus;
        // Reopening makes the menu read the new flags. On the first pass the menu is not open yet,
        // so Close has to accept that as well.
        menu->Close();
        // Each case starts from the same label, so the "Save and Quit" of the campaign case cannot
        // carry over into the challenge case.
        if (menu->quitButtonText) menu->quitButtonText->SetText("Quit");
        menu->Open();
        EXPECT_EQ(Shown(menu->saveGameButton), c.saveShown) << c.name;
        EXPECT_EQ(Usable(menu->saveGameButton), c.saveUsable) << c.name;
        EXPECT_EQ(Shown(menu->loadGameButton), c.loadShown) << c.name;
        EXPECT_EQ(Shown(menu->restartGameButton), c.restartShown) << c.name;
        EXPECT_EQ(Shown(menu->forfeitButton), c.forfeitShown) << c.name;
        EXPECT_EQ(Text(menu->quitButtonText), c.quit) << c.name;
        EXPECT_EQ(Text(menu->forfeitButtonText), c.forfeit) << c.name;
        EXPECT_EQ(menu->saveGameTooltip->GetEntity().ActiveSelf(), c.challenge) << c.name;
    }
    // Read after the versus case, when the tooltip is hidden: the text can be checked whether or
    // not it is shown.
    EXPECT_EQ(Text(menu->saveGameTooltip), "This game mode cannot be saved");
}

// The flag goes from false to true on one menu, so the label has to change from "Quit" to "Save
// and Quit" when the menu is reopened.
TEST_F(PauseMenuTest, ACampaignsQuitButtonPromisesASaveOnlyOnceTheHeadquartersStands)
{
    game.campaign = true;
    for (const bool headquarters : { false, true }) {
        game.headquarters = headquarters;
        menu->Close();
        menu->Open();
        EXPECT_EQ(Text(menu->quitButtonText), headquarters ? "Save and Quit" : "Quit")
            << (headquarters ? "the headquarters stands" : "before the headquarters");
    }
}

// The whole list is compared, so an extra save, a missing one or a menu load ahead of the saves
// fails the test.
TEST_F(PauseMenuTest, LeavingAStandardGameOffersToSaveFirst)
{
    menu->Open();
    menu->DoQuitAndSave();
    MenuPopup* popup = Popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Text(popup->title), "Unsaved Progress");
    Choose(*popup, "Save and Quit");
    // The quick save is what Resume brings back; the named save is the load panel's.
    EXPECT_EQ(game.calls, (std::vector<std::string> { "quick save", "named save", "menu" }));
}

/// The popups shown over the menu, oldest first.
std::vector<MenuPopup*> OpenPopups(SettingsScreen3d& menu)
{
    return OpenPopupsUnder(menu.GetEntity());
}

// Whichever kind of game is left, a failed quick save must stop the departure: one attempt, no
// "menu" entry, and a notice on top.
TEST_F(PauseMenuTest, AFailedSaveOnLeavingIsReportedAndTheGameStaysOpen)
{
    struct Case {
        const char* game;
        bool campaign;
        const char* save;
    };
    const Case cases[] = { { "standard", false, "quick save" }, { "campaign", true, "quick save" } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        game.calls.clear();
        game.campaign = c.campaign;
        game.saveWorks = false;
        menu->Open();
        menu->DoQuitAndSave();
        ASSERT_EQ(OpenPopups(*menu).size(), 1u);
        Choose(*OpenPopups(*menu).front(), "Save and Quit");
        // The list is taken again because the answer raises a new popup. The newest is last, so
        // back() is the failure notice whether or not the answered question is still listed.
        const std::vector<MenuPopup*> open = OpenPopups(*menu);
        ASSERT_FALSE(open.empty());
        EXPECT_EQ(Text(open.back()->title), "Save failed");
        EXPECT_EQ(std::count(game.calls.begin(), game.calls.end(), "menu"), 0) << "the game was left unsaved";
        // Entries are counted instead of comparing the whole list, because a campaign also queues
        // its load before the save.
        EXPECT_EQ(std::count(game.calls.begin(), game.calls.end(), c.save), 1);
        // Closing every popup and running a frame clears the menu for the next case, which again
        // expects exactly one popup after asking to leave.
        for (MenuPopup* popup : open)
            popup->Close();
        harness.Step();
        menu->Close();
    }
}

// The load is queued as the question is raised, not when it is answered. Cancel therefore leaves
// one entry, and asking again adds a second ahead of the saves; the list is not cleared in
// between.
TEST_F(PauseMenuTest, LeavingACampaignKeepsTheLoadRecordQueuedWhateverTheAnswer)
{
    game.campaign = true;
    menu->Open();
    menu->DoQuitAndSave();
    MenuPopup* popup = Popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Text(popup->description), "Would you like to save and quit?");
    Choose(*popup, "Cancel");
    EXPECT_EQ(game.calls, (std::vector<std::string> { "campaign load queued" }));
    // A frame passes so that the cancelled popup is finished with before the next question is
    // raised.
    harness.Step();

    menu->DoQuitAndSave();
    Choose(*Popup(), "Save and Quit");
    EXPECT_EQ(game.calls,
        (std::vector<std::string> {
            "campaign load queued", "campaign load queued", "quick save", "campaign save", "menu" }));
}

// Both departures go on one list, and each adds "menu" alone. The menu is not opened here: leaving
// also works while it is closed.
TEST_F(PauseMenuTest, LeavingWithoutAQuestionWhenSavedThisTurnOrWhenSavingIsNotAllowed)
{
    game.savedThisTurn = true;
    menu->DoQuitAndSave();
    game.saving = false;
    menu->DoQuitAndSave();
    EXPECT_EQ(game.calls, (std::vector<std::string> { "menu", "menu" }));
    EXPECT_EQ(Popup(), nullptr);
}

// The first two requests must raise no popup at all. The two that follow ask, and the game hears
// of them only after the answer.
TEST_F(PauseMenuTest, RestartAndForfeitAskFirstAndDoNothingWhereTheyDoNotApply)
{
    game.tutorial = true;
    menu->GoRestart();
    EXPECT_EQ(Popup(), nullptr) << "no restart in a tutorial";
    // Cleared so that the tutorial does not also block the restart tested below.
    game.tutorial = false;
    menu->GoForfeit();
    EXPECT_EQ(Popup(), nullptr) << "forfeit only in a campaign";

    menu->GoRestart();
    MenuPopup* popup = Popup();
    ASSERT_NE(popup, nullptr);
    // Labels are compared by their place from the left, since the phone menu puts the same two
    // buttons the other way round.
    EXPECT_EQ(LabelsFromTheLeft(*popup), (std::vector<std::string> { "Cancel", "OK" }))
        << "the desktop shows Cancel first";
    Choose(*popup, "OK");
    EXPECT_EQ(game.calls, (std::vector<std::string> { "restart" }));
    harness.Step();

    game.campaign = true;
    menu->Open();
    menu->GoForfeit();
    EXPECT_EQ(LabelsFromTheLeft(*Popup()), (std::vector<std::string> { "Cancel", "Forfeit" }));
    Choose(*Popup(), "Forfeit");
    // The list still holds the earlier restart, so the forfeit is its second entry. Forfeiting
    // also closes the menu.
    EXPECT_EQ(game.calls, (std::vector<std::string> { "restart", "forfeit" }));
    EXPECT_FALSE(menu->IsOpen());
}

/// The phone layout's pause menu on a canvas of a headless engine.
class PhonePauseMenuTest : public ::testing::Test {
protected:
    // The menu is opened here, once it has its game, so each phone test starts from an open menu
    // with the default flags. A test that changes flags and then looks at buttons has to close and
    // reopen it.
    void SetUp() override
    {
        ButtonEvent::ApplyStoredBindings();
        eng::Canvas& canvas = eng::CreateEntity("Canvas").Add<eng::Canvas>();
        eng::Entity& copy
            = eng::Copy(*eng::Resources::LoadTemplate(SettingsScreen2d::kLayout), &canvas.GetEntity().GetTransform());
        menu = copy.Get<SettingsScreen2d>();
        ASSERT_NE(menu, nullptr);
        menu->game = &game;
        menu->Open();
    }
    void TearDown() override
    {
        if (!App::areSharedSettingsLoaded()) return;
        // As on the desktop, the background write must end before the settings and the folder go
        // away.
        dynamic_cast<korvun::engine::FileStreamStrategy&>(*App::sharedSettings().fileStrategy).WaitForBackgroundWrite();
        App::ForgetSharedSettings();
    }
    MenuPopup* Popup() const { return NewestPopupUnder(menu->GetEntity()); }

    // Built in this order and destroyed in reverse, so the harness runs wholly within the life of
    // the folder and the services.
    test_support::PersistentTempFolder folder;
    test_support::ScopedFoundationServices services { std::make_unique<VeskoFoundationServices>() };
    eng::test::Harness harness;
    RecordingGame game;
    SettingsScreen2d* menu = nullptr;
};

// Unlike the desktop, the phone saves without asking and raises a popup only when the save fails.
// RecordingGame merely notes the menu load, so the same menu can be left a second time.
TEST_F(PhonePauseMenuTest, LeavingAStandardGameSavesOnceAndAFailedSaveAsks)
{
    menu->DoQuitAndSave();
    EXPECT_EQ(game.calls, (std::vector<std::string> { "quick save", "menu" }));

    game.calls.clear();
    game.saveWorks = false;
    menu->DoQuitAndSave();
    MenuPopup* popup = Popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->title->Text(), "Save failed");
    Choose(*popup, "Cancel"); // the game goes on
    EXPECT_EQ(game.calls, (std::vector<std::string> { "quick save" }));
}

// Both saves fail in the first half, so a popup appears and "menu" is missing. With a score card
// there is a single save, and the departure goes through although saveWorks is still false.
TEST_F(PhonePauseMenuTest, AWeeklyChallengeSavesTwiceAndTheSecondSaveDecides)
{
    game.challenge = true;
    game.saveWorks = false;
    menu->DoQuitAndSave();
    EXPECT_EQ(game.calls, (std::vector<std::string> { "quick save", "quick save" }));
    ASSERT_NE(Popup(), nullptr) << "the second save failed";
    harness.Step();

    game.calls.clear();
    game.scoreCard = true;
    menu->DoQuitAndSave();
    EXPECT_EQ(game.calls, (std::vector<std::string> { "quick save", "menu" })) << "after the end only the second";
}

// A missing headquarters outweighs the saving flag, which is still true: the one call is the menu
// load.
TEST_F(PhonePauseMenuTest, BeforeTheHeadquartersIsPlacedLeavingNeitherSavesNorAsks)
{
    game.headquarters = false;
    menu->DoQuitAndSave();
    EXPECT_EQ(game.calls, (std::vector<std::string> { "menu" }));
    EXPECT_EQ(Popup(), nullptr);
}

TEST_F(PhonePauseMenuTest, TheQuitButtonPromisesASaveOnlyWhereLeavingSaves)
{
    struct Case {
        const char* name;
        bool headquarters;
        bool testLaunch;
        const char* label;
    };
    // The third case has its headquarters placed and still reads "Quit", so a test launch
    // outweighs the headquarters.
    const Case cases[] = { { "the headquarters stands", true, false, "Save and Quit" },
        { "before the headquarters", false, false, "Quit" }, { "a scenario's test", true, true, "Quit" } };
    for (const Case& c : cases) {
        game.headquarters = c.headquarters;
        game.testLaunch = c.testLaunch;
        // SetUp has already opened the menu with the default flags, so even the first case needs a
        // reopening to read its own.
        menu->Close();
        harness.Step();
        menu->Open();
        EXPECT_EQ(menu->saveQuitButtonText->Text(), c.label) << c.name;
    }
}

// Both flags are set to show which one wins; the popup's description tells the notices apart.
// Leaving through "Exit" saves nothing.
TEST_F(PhonePauseMenuTest, AScenarioTestLaunchInATutorialGetsTheTestLaunchNotice)
{
    game.testLaunch = true;
    game.tutorial = true;
    menu->DoQuitAndSave();
    MenuPopup* popup = Popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->description->Text(),
        "You cannot save your game in a Custom Scenario test. Do you still want to exit the game?");
    Choose(*popup, "Exit");
    EXPECT_EQ(game.calls, (std::vector<std::string> { "menu" }));
}

TEST_F(PhonePauseMenuTest, TheSwitchesAreFilledWithoutSavingAndTheEffectsSwitchCoversTheInterfaceSounds)
{
    // Stored as off before the card opens, so the music switch must come from the settings and
    // differ from the sound effects switch, which is on by default.
    App::sharedSettings().audio.MusicVol = false;
    menu->OpenSettings();
    EXPECT_EQ(menu->CurrentCard(), "settings");
    EXPECT_FALSE(menu->backgroundMusic->IsOn());
    EXPECT_TRUE(menu->soundEffectMusic->IsOn());
    EXPECT_FALSE(App::sharedSettings().audio.MusicVol) << "filling the switches changed nothing";

    // One switch writes two settings, the effects and the interface sounds.
    menu->soundEffectMusic->SetIsOn(false);
    EXPECT_FALSE(App::sharedSettings().audio.SFXVol);
    EXPECT_FALSE(App::sharedSettings().audio.UIVol);
    // One step forward takes the tip tier from 0 to 1 and stores it at once, with no separate
    // apply.
    menu->tipSelect->forward->onClick.Invoke();
    EXPECT_EQ(App::sharedSettings().tipTier, 1);
}

TEST_F(PhonePauseMenuTest, RestartShowsOkFirstAndIsOfferedOnlyWhereItApplies)
{
    menu->GoRestart();
    MenuPopup* popup = Popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(LabelsFromTheLeft(*popup), (std::vector<std::string> { "OK", "Cancel" })) << "the phone shows OK first";
    Choose(*popup, "OK");
    EXPECT_EQ(game.calls, (std::vector<std::string> { "restart" }));

    // Two more kinds follow, each with a reopening: a challenge that cannot be played offers
    // neither button, and a campaign offers forfeit but no restart.
    menu->Close();
    game.challenge = true;
    game.challengePlayable = false;
    menu->Open();
    EXPECT_FALSE(menu->restartGameButton->GetEntity().ActiveSelf());
    EXPECT_FALSE(menu->forfeitButton->GetEntity().ActiveSelf());
    menu->Close();
    // Cleared so that the campaign is the only kind set when the menu opens again.
    game.challenge = false;
    game.campaign = true;
    menu->Open();
    EXPECT_FALSE(menu->restartGameButton->GetEntity().ActiveSelf());
    EXPECT_TRUE(menu->forfeitButton->GetEntity().ActiveSelf());
}

} // namespace
} // namespace korvun::game
