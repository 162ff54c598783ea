/*
 * Lets the player change the graphics mode, the frame rate, the safe area and the language.
 * Showing the screen copies the settings into the switches, and a change of a switch copies all of
 * them back and saves. The dontSave flag separates the two directions. The language takes another
 * path: the arrow buttons step through the offered languages and hand the result to Locale,
 * without passing through OnSettingsChanged.
 */
#include "game/menus/MenuAdvanced.h"

#include "game/menus/DoRUV.h"
#include "game/menus/MenuWidgets.h"

#include "game/app/settings/GameSettings.h"
#include "game/view/SafeArea.h"
#include "game/windows/MenuPopup.h"

#include "foundation/core/FoundationServices.h"
#include "foundation/core/Language.h"
#include "foundation/data/Locale.h"
#include "foundation/geometry/SoundController.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Scene.h"
#include "eng/core/Scenes.h"
#include "eng/ui/Button.h"
#include "eng/ui/Label.h"
#include "eng/ui/Toggle.h"
#include "eng/ui/UiRect.h"

#include <algorithm>

namespace korvun::game {

using com::korvunworks::foundation::FoundationServices;
using korvun::engine::Language;
using korvun::engine::Locale;
using korvun::engine::SoundController;

MenuAdvanced& MenuAdvanced::Build(eng::Transform& canvas)
{
    eng::UiRect& rect = AddScreenFrame(canvas, "Phone Advanced Settings", Locale::Text("Advanced"), false);
    MenuAdvanced& screen = rect.GetEntity().Add<MenuAdvanced>();
    screen.rectTransform = &rect;
    eng::Transform& root = rect.GetTransform();
    screen.performance
        = &AddSwitch(root, "Performance", Locale::Text("Full Graphics"), { 0.1f, 0.72f }, { 0.9f, 0.79f });
    screen.fps = &AddSwitch(root, "Frame Rate", Locale::Text("High Frame Rate"), { 0.1f, 0.63f }, { 0.9f, 0.7f });
    screen.inset
        = &AddSwitch(root, "Safe Area", Locale::Text("Keep Clear of Notches"), { 0.1f, 0.54f }, { 0.9f, 0.61f });
    AddLabel(root, "Language Caption", Locale::Text("Language"), 26, { 0.1f, 0.44f }, { 0.9f, 0.5f });
    screen.previousLanguage = &AddButton(root, "Previous Language", "<", { 0.18f, 0.4f }, { 60, 56 });
    screen.language = &AddLabel(root, "Language", "", 28, { 0.26f, 0.37f }, { 0.74f, 0.43f }, MenuLook::kTitle);
    screen.nextLanguage = &AddButton(root, "Next Language", ">", { 0.82f, 0.4f }, { 60, 56 });
    screen.backButton = &AddButton(root, "Back", Locale::Text("Back"), { 0.5f, 0.1f }, { 200, 56 });
    // One handler serves all three switches. It ignores the new value it is given and reads every
    // switch afresh.
    for (eng::Toggle* toggle : { screen.performance.Get(), screen.fps.Get(), screen.inset.Get() })
        screen.m_connections.push_back(toggle->onValueChanged.Connect([&screen](bool) { screen.OnSettingsChanged(); }));
    screen.m_connections.push_back(screen.nextLanguage->onClick.Connect([&screen] { screen.GoNextLanguage(); }));
    screen.m_connections.push_back(
        screen.previousLanguage->onClick.Connect([&screen] { screen.GoPreviousLanguage(); }));
    screen.m_connections.push_back(screen.backButton->onClick.Connect([&screen] {
        if (DoRUV* menu = screen.doRUV.Get()) menu->GoBackwardWithSound();
    }));
    rect.GetEntity().SetActive(false);
    return screen;
}

void MenuAdvanced::OnWillBecomeVisible(MenuScreen* previous, bool forward)
{
    MenuScreen2d::OnWillBecomeVisible(previous, forward);
    // OnSettingsChanged reads all three switches at once. If it ran after only the first had been
    // filled, the old positions of the other two would overwrite the player's settings.
    dontSave = true;
    const GameSettings& current = settings();
    // The switch is the opposite of the stored flag: potato false shows Full Graphics as on.
    // OnSettingsChanged inverts it again when writing.
    if (performance) performance->SetIsOn(!current.potato);
    if (fps) fps->SetIsOn(current.highFPS);
    if (inset) inset->SetIsOn(current.androidInsets);
    if (language) language->SetText(Locale::CurrentLanguage().localizedname);
    dontSave = false;
}

void MenuAdvanced::OnSettingsChanged()
{
    if (dontSave) return;
    GameSettings& current = settings();
    if (performance) current.potato = !performance->IsOn();
    if (fps) current.highFPS = fps->IsOn();
    // The safe areas are searched for across all scenes, so this is done only when the value
    // really differs; flipping the frame rate switch skips it. The setting is written first, as
    // the loop reads it to choose between applying and undoing.
    if (inset && current.androidInsets != inset->IsOn()) {
        current.androidInsets = inset->IsOn();
        for (korvun::engine::SafeArea* area :
            GetEntity().GetScene().GetEngine().GetScenes().FindAllOfType<korvun::engine::SafeArea>()) {
            if (current.androidInsets)
                area->ApplySafeArea();
            else
                area->UnapplySafeArea();
        }
    }
    SaveSettings();
}

void MenuAdvanced::GoNextLanguage()
{
    StepLanguage(1);
}

void MenuAdvanced::GoPreviousLanguage()
{
    StepLanguage(-1);
}

// Direction is 1 or -1. With three languages, index 2 plus 1 gives 3 and wraps to 0, while index 0
// minus 1 gives -1 and wraps to 2. The index comes from Locale but is used in the list from
// FoundationServices, so both must keep the same order.
void MenuAdvanced::StepLanguage(int direction)
{
    SoundController::Click();
    const std::vector<const Language*> offered = FoundationServices::sharedInstance().GetAvailableLanguages();
    // With one language or none there is nothing to step to, and an empty list would leave no
    // valid index below.
    if (offered.size() < 2) {
        ShowNotAvailablePopup();
        return;
    }
    const int count = static_cast<int>(offered.size());
    int at = Locale::GetLanguageIndex(Locale::CurrentLanguage()) + direction;
    if (at >= count) at = 0;
    if (at < 0) at = count - 1;
    SwitchLanguage(*offered[static_cast<size_t>(at)]);
}

void MenuAdvanced::SwitchLanguage(const Language& lang)
{
    // The label takes the name from the chosen language itself, so it does not depend on Locale
    // having switched yet.
    if (language) language->SetText(lang.localizedname);
    Locale::SwitchLanguage(lang);
}

void MenuAdvanced::ShowNotAvailablePopup()
{
    // The popup gets the root menu's transform, or null while the screen has no menu.
    MenuPopup::Show(doRUV ? &doRUV->GetTransform() : nullptr, "Not Available",
        "This version of the game is only available in English. The final version supports 11 languages.", "OK", "",
        nullptr, nullptr);
}

} // namespace korvun::game
