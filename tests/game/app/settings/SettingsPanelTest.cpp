/*
 * Drives the settings panel on a headless engine and checks that three states agree: the pending
 * value in a row, the stored settings, and what is live, such as the key table or the screen mode.
 * SetUp builds and shows the panel; the tests then pick a card, change rows directly or through
 * their controls, and apply, go back or reset. The key table and the shared settings outlive a
 * test, so TearDown puts both back. Settings are written in the background, so a test must flush
 * before it reads the file again.
 */
#include "game/app/settings/ButtonEvent.h"
#include "game/app/settings/ButtonEvents.h"
#include "game/app/settings/GameSettings.h"
#include "game/app/settings/SettingsCard.h"
#include "game/app/shell/App.h"
#include "game/app/shell/VeskoFoundationServices.h"
#include "game/windows/MenuPopup.h"
#include "game/windows/MenuSettingsPanel3d.h"
#include "game/windows/SettingsPanelControls.h"
#include "game/windows/VideoRevertPopup.h"

#include "eng/core/Entity.h"
#include "eng/core/Scenes.h"
#include "eng/input/InputScript.h"
#include "eng/render/Sprite.h"
#include "eng/res/Resources.h"
#include "eng/res/Template.h"
#include "eng/test/Harness.h"
#include "eng/ui/Button.h"
#include "eng/ui/Canvas.h"
#include "eng/ui/Dropdown.h"
#include "eng/ui/Label.h"
#include "eng/ui/Toggle.h"
#include "eng/ui/UiRect.h"
#include "foundation/data/FileStreamStrategy.h"
#include "tests/game/app/shell/PopupReading.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PersistentTempFolder.h"
#include "tests/support/ScopedFoundationServices.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace korvun::game {
namespace {

using eng::Key;
using korvun::engine::FileStreamStrategy;
using test::Choose;

/// The settings panel copied from its layout onto a canvas of a headless engine, with the settings of a fresh
/// persistent folder.
class SettingsPanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Brings the key table in line with this folder's settings before the panel reads any key
        // from it.
        ButtonEvent::ApplyStoredBindings();
        eng::Canvas& canvas = eng::CreateEntity("Canvas").Add<eng::Canvas>();
        eng::Entity& copy = eng::Copy(
            *eng::Resources::LoadTemplate(MenuSettingsPanel3d::kLayout), &canvas.GetEntity().GetTransform());
        panel = copy.Get<MenuSettingsPanel3d>();
        // A fatal failure here makes gtest skip the test body, so the tests use panel without
        // checking it; TearDown still runs.
        ASSERT_NE(panel, nullptr);
        panel->onBack = [this] { ++backs; };
        // First-time setup runs once, before the first showing. Tests that show the panel again
        // call OnWillShow alone.
        panel->WillShowFirstTime();
        panel->OnWillShow();
    }
    void TearDown() override
    {
        // The key table outlives the test: it goes back to the defaults before this test's settings go.
        App::sharedSettings().allKeys.clear();
        ButtonEvent::ApplyStoredBindings();
        // This flag is static too, so a value left true by a key capture would carry over into the
        // next test.
        ButtonEvents::ignoreNextPress = false;
        // The file strategy is reached through the shared settings, so the flush has to come
        // before they are forgotten.
        Flush();
        App::ForgetSharedSettings();
    }

    /// Waits for the settings write, and for the one queued while it ran, which starts on the next frame.
    void Flush()
    {
        if (!App::areSharedSettingsLoaded()) return;
        // The cast to a reference throws std::bad_cast for another kind of strategy, so the test
        // fails instead of going on without waiting.
        auto& file = dynamic_cast<FileStreamStrategy&>(*App::sharedSettings().fileStrategy);
        for (int round = 0; round < 3; ++round) {
            file.WaitForBackgroundWrite();
            harness.Step();
        }
        // The last step of the loop may itself have started a queued write, which this wait
        // covers.
        file.WaitForBackgroundWrite();
    }
    // The index picks the card: 0 is general, 1 audio, 2 video and 3 keys, the same order as
    // panel->frames.
    void ShowCard(int32_t index) { panel->OnTabChange(true, index, false); }
    // Gives the data row with its pending value, where KeyControls gives the widgets that show it.
    // The ident must name a key row of the keys card.
    KeyBindBundle& KeyRow(const std::string& ident)
    {
        return dynamic_cast<KeyBindBundle&>(*SettingsCard::keys().Find(ident));
    }
    KeyCodeInputField& KeyControls(const std::string& ident)
    {
        KeyCodeInputField* controls = panel->KeyRowControls(ident);
        EXPECT_NE(controls, nullptr) << ident;
        return *controls;
    }
    /// Presses a key for one frame and lets it go.
    void Press(Key key)
    {
        eng::InputScript script;
        // Script frames are absolute, so the press is placed on the frame after the current one.
        // With a frame count of 10 the key goes down on 11 and up on 12, and the three steps run
        // one frame past the release.
        const int64_t at = harness.GetEngine().GetTime().frame_count + 1;
        script.PressKey(at, key);
        script.ReleaseKey(at + 1, key);
        harness.GetBackend().SetInputScript(script);
        harness.Step(3);
    }
    /// Clicks the main (or alternative) key button of a row, then presses the key.
    void Capture(const std::string& ident, Key key, bool alternative = false)
    {
        KeyCodeInputField& controls = KeyControls(ident);
        (alternative ? controls.alternative : controls.button)->onClick.Invoke();
        // The click has to come first: it starts the capture, and this press is the key that the
        // capture receives.
        Press(key);
    }
    static std::string Shown(const eng::Handle<eng::Label>& label) { return label.Get()->Text(); }
    // Returns a pointer into the given list, or null when the ident has no entry. It is valid only
    // while that list lives unchanged, so a pointer into the shared settings must not be used
    // after they are forgotten.
    static const ButtonEvent* Stored(const std::vector<ButtonEvent>& keys, ButtonEvent::Ident ident)
    {
        auto found = std::find_if(keys.begin(), keys.end(),
            [&](const ButtonEvent& binding) { return binding.ident == static_cast<int32_t>(ident); });
        return found == keys.end() ? nullptr : &*found;
    }

    // Members are built in this order and destroyed in reverse, so the folder is there before the
    // services and the engine start and goes after both.
    test_support::PersistentTempFolder folder;
    test_support::ScopedFoundationServices services { std::make_unique<VeskoFoundationServices>() };
    eng::test::Harness harness;
    MenuSettingsPanel3d* panel = nullptr;
    int backs = 0;
};

// Follows one key through each stage: the label and the row change at once, the live table and the
// stored list only on Apply, and the file after the flush.
TEST_F(SettingsPanelTest, ARebindingMadeThroughTheKeysCardIsSavedAndKeptAfterARestart)
{
    ShowCard(3);
    EXPECT_EQ(Shown(KeyControls("camera_forward").displayText), "W");
    Capture("camera_forward", Key::K);
    EXPECT_EQ(Shown(KeyControls("camera_forward").displayText), "K");
    EXPECT_EQ(ButtonEvent::Get(ButtonEvent::Ident::camera_forward).key, eng::KeyCode(Key::W)) << "pending until Apply";
    EXPECT_TRUE(panel->IsDirty());

    panel->Apply();
    EXPECT_FALSE(panel->IsDirty());
    EXPECT_EQ(ButtonEvent::Get(ButtonEvent::Ident::camera_forward).key, eng::KeyCode(Key::K));
    const ButtonEvent* saved = Stored(App::sharedSettings().allKeys, ButtonEvent::Ident::camera_forward);
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->key, eng::KeyCode(Key::K));
    // Only the main key was captured, yet the stored entry carries the alternative as well, so a
    // rebinding does not lose the second key.
    EXPECT_EQ(saved->alternative, eng::KeyCode(Key::UpArrow));

    // A restart: the settings file is read again and the table takes the stored keys.
    Flush();
    App::ForgetSharedSettings();
    // A separate settings object reads the file by itself, so this checks what was written and not
    // what the shared settings still held in memory.
    GameSettings reread("gamesettings.bin");
    const ButtonEvent* kept = Stored(reread.allKeys, ButtonEvent::Ident::camera_forward);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->key, eng::KeyCode(Key::K));
    ButtonEvent::ApplyStoredBindings();
    EXPECT_EQ(ButtonEvent::Get(ButtonEvent::Ident::camera_forward).key, eng::KeyCode(Key::K));
    EXPECT_EQ(ButtonEvent::Get(ButtonEvent::Ident::camera_left).key, eng::KeyCode(Key::A)) << "others keep defaults";
    panel->OnWillShow();
    EXPECT_EQ(Shown(KeyControls("camera_forward").displayText), "K");
}

// Three presses are special during a capture: Backspace clears the binding, a mouse button ends
// the capture without a change, and the key the row already has raises neither a popup nor a
// pending change. A false keyCodeMap shows that no capture is running.
TEST_F(SettingsPanelTest, KeyCaptureClearsWithBackspaceIgnoresMouseButtonsAndTheKeyItHas)
{
    ShowCard(3);
    Capture("back_button", Key::Backspace);
    EXPECT_EQ(KeyRow("back_button").value, Key::None);
    EXPECT_EQ(Shown(KeyControls("back_button").displayText), "None");
    EXPECT_FALSE(panel->keyCodeMap) << "the capture ended";

    Capture("pause_time", Key::Mouse1);
    EXPECT_EQ(KeyRow("pause_time").value, Key::Space);
    EXPECT_FALSE(panel->keyCodeMap);

    Capture("pause_time", Key::Space);
    EXPECT_EQ(KeyRow("pause_time").value, Key::Space);
    EXPECT_FALSE(KeyRow("pause_time").IsDirty());
    EXPECT_EQ(panel->genericPopup(), nullptr);
}

// A key in use is not taken over until the popup is answered. Cancel leaves the row as it was; OK
// gives it the key and clears the place that held it.
TEST_F(SettingsPanelTest, CapturingAKeyBoundElsewhereAsksAndOkMovesIt)
{
    ShowCard(3);
    Capture("camera_forward", Key::A);
    MenuPopup* popup = panel->genericPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->title->Text(), "DUPLICATE MAPPING");
    // A is the main key of "Camera Left" and, later in the card, the alternative of "Previous Navigation".
    EXPECT_EQ(popup->description->Text(), "A already mapped to Previous Navigation, press ok to update");
    Choose(*popup, "Cancel");
    EXPECT_EQ(KeyRow("camera_forward").value, Key::W);
    harness.Step();

    Capture("camera_forward", Key::UpArrow);
    popup = panel->genericPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->description->Text(), "UpArrow already mapped to Camera Forward, press ok to update")
        << "its own alternative";
    // The row starts with W as main key and UpArrow as alternative. Moving UpArrow within the row
    // drops W and leaves UpArrow as main key and None as alternative.
    Choose(*popup, "OK");
    EXPECT_EQ(KeyRow("camera_forward").value, Key::UpArrow);
    EXPECT_EQ(KeyRow("camera_forward").alternative->value, Key::None);
    EXPECT_EQ(Shown(KeyControls("camera_forward").displayTextAlternative), "None");
    EXPECT_EQ(Shown(KeyControls("camera_forward").displayText), "UpArrow");
}

// The backs counter tells leaving from asking: a clean Back raises it to 1, a Back with pending
// changes leaves it at 1 and opens the popup, and discarding raises it to 2.
TEST_F(SettingsPanelTest, BackLeavesAtOnceWhenCleanAndAsksAboutPendingChanges)
{
    panel->OnBack();
    EXPECT_EQ(backs, 1);
    EXPECT_EQ(panel->genericPopup(), nullptr);

    ShowCard(3);
    Capture("pause_time", Key::P);
    ShowCard(0);
    EXPECT_TRUE(panel->IsDirty()) << "pending changes stay across tabs";
    panel->OnBack();
    EXPECT_EQ(backs, 1);
    MenuPopup* popup = panel->genericPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->title->Text(), "Unapplied Changes");
    Choose(*popup, "Discard Changes"); // then leave
    EXPECT_EQ(backs, 2);
    // Discarding returns the row from P to Space. The live table had Space throughout, because
    // nothing was applied.
    EXPECT_EQ(KeyRow("pause_time").value, Key::Space);
    EXPECT_EQ(ButtonEvent::Get(ButtonEvent::Ident::pause_time).key, eng::KeyCode(Key::Space));
}

TEST_F(SettingsPanelTest, TheApplyButtonIsHiddenOnTheAudioCardWhoseSlidersApplyAtOnce)
{
    ShowCard(1);
    EXPECT_FALSE(panel->applyButton->GetEntity().ActiveSelf());
    auto& master = dynamic_cast<SliderBundle&>(*SettingsCard::audio().Find("master_vol"));
    // The slider writes its value straight into the shared settings, so there is nothing pending
    // afterwards and no need for Apply on this card.
    master.OnChange(0.25f);
    EXPECT_FLOAT_EQ(App::sharedSettings().audio.MasterVolume, 0.25f);
    EXPECT_FALSE(panel->IsDirty());
    EXPECT_EQ(master.FormatSlider(), "25%");
    ShowCard(2);
    EXPECT_TRUE(panel->applyButton->GetEntity().ActiveSelf());
}

TEST_F(SettingsPanelTest, AnAppliedDisplayChangeRevertsWhenNotConfirmedWithinTenSeconds)
{
    ShowCard(2);
    auto& fullScreen = dynamic_cast<ToggleBundle&>(*SettingsCard::video().Find("full_screen"));
    // The starting mode is read and not assumed, so the test holds whether the engine starts in
    // full screen or in a window.
    const bool before = fullScreen.setting();
    fullScreen.OnChange(!before);
    panel->Apply();
    // The new mode is already live while the popup asks; without an answer it is undone.
    EXPECT_EQ(eng::Screen::FullScreen(), !before);
    MenuPopup* popup = VideoRevertPopup::shown();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->title->Text(), "Display Settings Changed");
    EXPECT_NE(popup->description->Text().find("in 10 seconds"), std::string::npos);
    panel->OnBack();
    EXPECT_EQ(backs, 0) << "Back waits for the display question";

    // Sixty steps make one second. After 300 steps 5 of the 10 seconds are left; 360 more make 11
    // seconds in all, safely past the limit.
    harness.Step(60 * 5);
    EXPECT_NE(popup->description->Text().find("in 5 seconds"), std::string::npos) << popup->description->Text();
    harness.Step(60 * 6);
    EXPECT_EQ(VideoRevertPopup::shown(), nullptr);
    EXPECT_EQ(eng::Screen::FullScreen(), before);
    // The stored setting has to go back together with the screen, or the rejected mode would
    // return with the next load.
    EXPECT_EQ(App::sharedSettings().video.fullscreen, before);
}

TEST_F(SettingsPanelTest, DefaultsAskFirstThenResetEveryCard)
{
    ShowCard(3);
    Capture("camera_forward", Key::K);
    // K is applied first, so that the reset has a live, stored binding to undo and not just a
    // pending one.
    panel->Apply();
    panel->OnDefault();
    MenuPopup* popup = panel->genericPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->title->Text(), "Warning");
    Choose(*popup, "Apply Changes");
    // The answer takes effect without a further Apply. The volume and the scroll direction belong
    // to other cards than the one on show, so the reset reaches beyond it.
    EXPECT_EQ(ButtonEvent::Get(ButtonEvent::Ident::camera_forward).key, eng::KeyCode(Key::W));
    EXPECT_FLOAT_EQ(App::sharedSettings().audio.MasterVolume, 1.0f);
    EXPECT_EQ(App::sharedSettings().invertScrolling, -1);
}

} // namespace
} // namespace korvun::game

namespace korvun::game {
namespace {

TEST_F(SettingsPanelTest, EveryCardShowsItsRowsWithTheirLabelsAndValues)
{
    eng::UiRect* general = panel->frames[0].Get();
    ASSERT_NE(general, nullptr);
    std::vector<std::string> labels;
    // A row without a label is listed as "(none)", so it shows up in the comparison instead of
    // crashing the test.
    for (SettingsRow* row : general->GetEntity().GetAllInChildren<SettingsRow>())
        labels.push_back(row->label ? row->label->Text() : "(none)");
    EXPECT_EQ(labels, (std::vector<std::string> { "Language", "Invert Scrolling" }));
    eng::Dropdown* language = general->GetEntity().GetInChildren<eng::Dropdown>();
    ASSERT_NE(language, nullptr);
    EXPECT_FALSE(language->options.empty());
    EXPECT_EQ(language->captionText->Text(), "English");

    eng::Entity& video = panel->frames[2].Get()->GetEntity();
    // The video card is not the one on show, so the search is told to include inactive children.
    EXPECT_EQ(video.GetAllInChildren<eng::Dropdown>(true).size(), 7u);
    const std::vector<eng::Toggle*> toggles = video.GetAllInChildren<eng::Toggle>(true);
    ASSERT_EQ(toggles.size(), 4u);
    auto& fullScreen = dynamic_cast<ToggleBundle&>(*SettingsCard::video().Find("full_screen"));
    // The first toggle in child order is the full screen one. Flipping the widget has to reach the
    // row's pending value.
    toggles[0]->SetIsOn(!toggles[0]->IsOn());
    EXPECT_EQ(fullScreen.value, toggles[0]->IsOn()) << "the toggle drives its row";
    EXPECT_TRUE(fullScreen.IsDirty());
    panel->OnWillShow();
    EXPECT_FALSE(fullScreen.IsDirty()) << "each showing reads the stored settings again";
    EXPECT_EQ(toggles[0]->IsOn(), eng::Screen::FullScreen());
}

} // namespace
} // namespace korvun::game
