/*
 * Builds a menu screen of five special maps in two rows and starts the one that is tapped. One
 * index ties everything together: kIdents, the button handles, the tap connections and
 * m_placeholder all use the same order. Each time the screen is about to show, every map is looked
 * up again and its button becomes either a real map button or a "Coming Soon" placeholder. GoMap
 * later relies on those flags to choose between starting the map and opening a popup.
 */
#include "game/menus/MenuMapSpecial.h"

#include "game/menus/DoRUV.h"
#include "game/menus/MenuMapSelect.h"
#include "game/menus/MenuWidgets.h"

#include "game/app/progress/UnlockManager.h"
#include "game/app/tables/Launcher.h"
#include "game/windows/MenuPopup.h"

#include "foundation/data/Locale.h"
#include "foundation/geometry/SoundController.h"

#include "eng/core/Entity.h"
#include "eng/res/Resources.h"
#include "eng/ui/Button.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/UiRect.h"

#include <string>

namespace korvun::game {

using korvun::engine::Locale;
using korvun::engine::SoundController;

MenuMapSpecial& MenuMapSpecial::Build(eng::Transform& canvas)
{
    eng::UiRect& rect = AddRect(canvas, "Special Maps", { 0, 0 }, { 1, 1 });
    AddBackdrop(rect.GetTransform());
    AddLabel(
        rect.GetTransform(), "Title", "<b>Special maps</b>", 48, { 0.05f, 0.84f }, { 0.95f, 0.94f }, MenuLook::kTitle);
    MenuMapSpecial& screen = rect.GetEntity().Add<MenuMapSpecial>();
    screen.rectTransform = &rect;
    eng::Transform& top = AddRect(rect.GetTransform(), "Top Row", { 0.02f, 0.53f }, { 0.98f, 0.82f }).GetTransform();
    eng::Transform& bottom
        = AddRect(rect.GetTransform(), "Bottom Row", { 0.02f, 0.22f }, { 0.98f, 0.51f }).GetTransform();
    // Must list the fields in the order of kIdents and of Buttons(), or a button would show one
    // map and start another.
    std::array<eng::Handle<MapSelectButton>*, kMaps> fields { &screen.asadabad, &screen.azureDam, &screen.opiumMap,
        &screen.blackGoldMap, &screen.devilsPeakMap };
    for (size_t i = 0; i < kMaps; ++i) {
        MapSelectButton& button = AddMapButton(top, bottom, i, kMaps - kTopRowCount, kIdents[i]);
        *fields[i] = &button;
        screen.m_taps[i] = button.button->onClick.Connect([&screen, i] { screen.GoMap(i); });
    }
    screen.backButton = &korvun::game::AddButton(rect.GetTransform(), "Back", "Back", { 0.5f, 0.1f }, { 200, 56 });
    screen.m_back = screen.backButton->onClick.Connect([&screen] {
        if (DoRUV* root = screen.doRUV.Get()) root->GoBackwardWithSound();
    });
    // Built inactive, so the screen stays hidden until it is shown.
    rect.GetEntity().SetActive(false);
    return screen;
}

std::array<MapSelectButton*, MenuMapSpecial::kMaps> MenuMapSpecial::Buttons() const
{
    return { asadabad.Get(), azureDam.Get(), opiumMap.Get(), blackGoldMap.Get(), devilsPeakMap.Get() };
}

// A map counts as playable when a .json file for its 2D level scene exists under "levels/";
// whether the player has unlocked it plays no part. Null gives false, so an ident absent from the
// launcher table ends up as a placeholder.
bool MenuMapSpecial::IsPlayable(const Launcher* map)
{
    if (map == nullptr) return false;
    static constexpr std::string_view kLevelExtensions[] = { ".json" };
    return eng::Resources::FindFile("levels/" + std::string(LevelSceneName(map->level_scene2d)), kLevelExtensions)
        .has_value();
}

void MenuMapSpecial::OnWillBecomeVisible(MenuScreen*, bool)
{
    const std::array<MapSelectButton*, kMaps> buttons = Buttons();
    for (size_t i = 0; i < kMaps; ++i) {
        MapSelectButton* button = buttons[i];
        if (button == nullptr) continue;
        const Launcher* map = Launcher::GetByIdent(kIdents[i]);
        m_placeholder[i] = !IsPlayable(map);
        // This branch also keeps a null map from being dereferenced below, since IsPlayable is
        // false for null.
        if (m_placeholder[i])
            ConfigureAsNotAvailable(*button);
        else
            button->InitWithLaunchData(
                *map, UnlockManager::IsAvailable(map->unlockable_ident), nullptr, ShowsShields());
    }
}

void MenuMapSpecial::GoMap(size_t index)
{
    if (index >= kMaps) return;
    // Returns before the click below because GoComingSoon plays its own, so a tap sounds once.
    if (m_placeholder[index]) {
        GoComingSoon();
        return;
    }
    SoundController::Click();
    if (const Launcher* map = Launcher::GetByIdent(kIdents[index])) TryStartWithButton(*map);
}

// Turns a button into a placeholder. The padlock is hidden along with the shields, as the map is
// missing rather than locked.
void MenuMapSpecial::ConfigureAsNotAvailable(MapSelectButton& button)
{
    button.launcher = nullptr;
    if (button.title) button.title->SetText(Locale::Text("Coming Soon"));
    if (button.description)
        button.description->SetText(Locale::Text("Unknown special map coming in a future expansion."));
    if (button.governor) button.governor->SetText("");
    if (button.padlock) button.padlock->GetEntity().SetActive(false);
    for (size_t d = 0; d < MapSelectButton::kShields; ++d) {
        if (eng::Image* shield = button.difficulies[d].Get()) shield->GetEntity().SetActive(false);
        if (eng::Image* pip = button.pipDifficulies[d].Get()) pip->GetEntity().SetActive(false);
    }
    if (eng::Image* face = button.preview.Get()) face->color = { 0, 0, 0, kPlaceholderAlpha };
    // Finds the button's index by address and flags it, so that a tap leads to the popup even when
    // this is called from outside the show loop. A button that is not one of the five changes no
    // flag.
    const std::array<MapSelectButton*, kMaps> buttons = Buttons();
    for (size_t i = 0; i < kMaps; ++i)
        if (buttons[i] == &button) m_placeholder[i] = true;
}

void MenuMapSpecial::GoComingSoon()
{
    SoundController::Click();
    DoRUV* root = doRUV.Get();
    comingSoonPopup = MenuPopup::Show(root != nullptr ? &root->GetTransform() : nullptr, Locale::Text("Coming Soon"),
        Locale::Text("This map will be available in a future update."), Locale::Text("OK"), "", nullptr, nullptr);
}

void MenuMapSpecial::OnDidBecomeHidden(MenuScreen*, bool)
{
    // Cleared on every hide, whichever screen comes next, so the flag never carries over into a
    // later showing.
    isFromEruptionFlag = false;
}

// Going back leads to the standard maps whatever screen is passed in; going forward returns null.
MenuScreen* MenuMapSpecial::GetRedirect(bool isGoingForward, MenuScreen*)
{
    return isGoingForward ? nullptr : standardMaps.Get();
}

} // namespace korvun::game
