/*
 * Builds the phone's settings screen in code and ties its controls to the stored settings. Build
 * creates the widgets and connects them; OnWillBecomeVisible copies the stored values into them
 * each time the screen comes in. From then on a change by the player is written at once, the two
 * sound switches together and the tip level by itself. The dontSave flag separates the two
 * directions, so filling the controls is not taken for a change.
 */
#include "game/menus/MenuSettings.h"

#include "game/menus/DoRUV.h"
#include "game/menus/MenuWidgets.h"

#include "game/app/platform/AndroidSync.h"
#include "game/app/settings/GameSettings.h"
#include "game/windows/SettingsPanelControls.h"
#include "game/windows/SettingsScreen2d.h"

#include "foundation/core/Log.h"
#include "foundation/data/Locale.h"
#include "foundation/geometry/SoundController.h"

#include "eng/core/Entity.h"
#include "eng/ui/Button.h"
#include "eng/ui/Label.h"
#include "eng/ui/Toggle.h"
#include "eng/ui/UiRect.h"

namespace korvun::game {

using korvun::engine::Locale;
using korvun::engine::Log;
using korvun::engine::SoundController;

namespace {

// The anchors divide the row by width: the caption takes the left 40%, and the state text runs
// from 53% to 87% between the two arrow buttons centred at 47% and 93%.
StateSelector& AddStateSelector(eng::Transform& parent, const std::string& name, const std::string& caption,
    std::vector<std::string> states, eng::Vector2 anchorMin, eng::Vector2 anchorMax)
{
    eng::UiRect& row = AddRect(parent, name, anchorMin, anchorMax);
    eng::Transform& face = row.GetTransform();
    StateSelector& selector = row.GetEntity().Add<StateSelector>();
    selector.states = std::move(states);
    selector.caption = &AddLabel(face, "Caption", caption, 26, { 0, 0 }, { 0.4f, 1 });
    selector.caption->alignment = eng::TextAlignment::MiddleLeft;
    selector.back = &AddButton(face, "Back", "<", { 0.47f, 0.5f }, { 52, 52 });
    selector.label = &AddLabel(face, "State", "", 24, { 0.53f, 0 }, { 0.87f, 1 });
    selector.forward = &AddButton(face, "Forward", ">", { 0.93f, 0.5f }, { 52, 52 });
    return selector;
}

} // namespace

MenuSettings& MenuSettings::Build(eng::Transform& canvas)
{
    eng::UiRect& rect = AddScreenFrame(canvas, "Phone Settings", Locale::Text("Settings"), false);
    MenuSettings& screen = rect.GetEntity().Add<MenuSettings>();
    screen.rectTransform = &rect;
    eng::Transform& root = rect.GetTransform();
    screen.music = &AddSwitch(root, "Music", Locale::Text("Music"), { 0.1f, 0.72f }, { 0.9f, 0.79f });
    screen.sound = &AddSwitch(root, "Sound", Locale::Text("Sound"), { 0.1f, 0.63f }, { 0.9f, 0.7f });
    // The order of the states matters: the index is what is stored and read back as the tip tier,
    // so 0 is All, 1 Recommended and 2 Off.
    screen.tipSelect = &AddStateSelector(
        root, "Tips", Locale::Text("Tips"), { "All", "Recommended", "Off" }, { 0.1f, 0.54f }, { 0.9f, 0.61f });
    screen.advancedButton = &AddButton(root, "Advanced", Locale::Text("Advanced"), { 0.5f, 0.44f }, { 320, 64 });
    screen.cardsButton = &AddButton(root, "All Settings", Locale::Text("All Settings"), { 0.5f, 0.35f }, { 320, 64 });
    screen.restoreButton
        = &AddButton(root, "Restore", Locale::Text("Restore from Cloud"), { 0.5f, 0.26f }, { 320, 64 }, 24);
    screen.backButton = &AddButton(root, "Back", Locale::Text("Back"), { 0.5f, 0.1f }, { 200, 56 });
    // The new value passed in is ignored, because OnSettingsChanged reads both switches and stores
    // them as a pair.
    screen.m_connections.push_back(
        screen.music->onValueChanged.Connect([&screen](bool) { screen.OnSettingsChanged(); }));
    screen.m_connections.push_back(
        screen.sound->onValueChanged.Connect([&screen](bool) { screen.OnSettingsChanged(); }));
    screen.m_connections.push_back(screen.tipSelect->OnChange.Connect([&screen](StateSelector& selector) {
        if (screen.dontSave) return;
        if (auto saved = screen.settings().ChangeTipTier(selector.CurrentIndex()); saved.HasError())
            Log::Error("The tip level could not be saved: {0}", saved.ErrorText());
    }));
    screen.m_connections.push_back(screen.advancedButton->onClick.Connect([&screen] { screen.GoAdvanced(); }));
    screen.m_connections.push_back(screen.cardsButton->onClick.Connect([&screen] { screen.GoCards(); }));
    screen.m_connections.push_back(screen.restoreButton->onClick.Connect([&screen] { screen.GoRestore(); }));
    screen.m_connections.push_back(screen.backButton->onClick.Connect([&screen] {
        if (DoRUV* root_menu = screen.doRUV.Get()) root_menu->GoBackwardWithSound();
    }));
    // The screen starts inactive and stays so until it is shown through the menu stack.
    rect.GetEntity().SetActive(false);
    return screen;
}

void MenuSettings::OnWillBecomeVisible(MenuScreen* previous, bool forward)
{
    MenuScreen2d::OnWillBecomeVisible(previous, forward);
    // Must be raised before the first SetIsOn: a change notice from the music switch would
    // otherwise store the sound switch's old position before it has been filled.
    dontSave = true;
    const GameSettings& current = settings();
    if (music) music->SetIsOn(current.audio.MusicVol);
    // One switch stands for two settings, effects and interface sounds, and shows on when either
    // is on.
    if (sound) sound->SetIsOn(current.audio.SFXVol || current.audio.UIVol);
    if (tipSelect) tipSelect->SetCurrentIndex(current.tipTier);
    dontSave = false;
}

void MenuSettings::OnSettingsChanged()
{
    if (dontSave) return;
    // A switch that is absent counts as off.
    SettingsScreen2d::StoreSoundSwitches(music && music->IsOn(), sound && sound->IsOn());
}

void MenuSettings::GoAdvanced()
{
    // Without a root or a target screen the press does nothing, not even a click.
    if (DoRUV* root = doRUV.Get(); root != nullptr && advancedScreen) root->GoForwardWithSound(*advancedScreen);
}

void MenuSettings::GoCards()
{
    if (DoRUV* root = doRUV.Get(); root != nullptr && cardsScreen) root->GoForwardWithSound(*cardsScreen);
}

void MenuSettings::GoRestore()
{
    // No navigation follows that would play the sound, so the click is played here.
    SoundController::Click();
    // The cloud sync signs in first when it must and shows its own popups for every outcome.
    AndroidSync::SyncGameFile(false, true);
}

} // namespace korvun::game
