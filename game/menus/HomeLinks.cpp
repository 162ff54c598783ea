/*
 * Builds the second ring of menu screens around a finished home screen and gives the home a row of
 * buttons into it. AddHomeLinks creates the screens next to the home, passes them through Wire to
 * tie them to the root, and records them in the shared FrontEndScreens. It then fills in the
 * pointers by which screens reach one another, and ends with AddLinkRow, because the buttons need
 * their targets to exist. A click goes from the button through HomeLinkButtons to the root, which
 * makes the move forward.
 */
#include "game/menus/HomeLinks.h"

#include "game/menus/DoRUV.h"
#include "game/menus/DoRUV2d.h"
#include "game/menus/DoRUV3d.h"
#include "game/menus/FrontEnd.h"
#include "game/menus/InfoTexts.h"
#include "game/menus/MenuAbout.h"
#include "game/menus/MenuAdvanced.h"
#include "game/menus/MenuContactUs3d.h"
#include "game/menus/MenuHelpInfo3d.h"
#include "game/menus/MenuHome.h"
#include "game/menus/MenuHome3d.h"
#include "game/menus/MenuHowToPlay.h"
#include "game/menus/MenuLoad3d.h"
#include "game/menus/MenuManual.h"
#include "game/menus/MenuManual3d.h"
#include "game/menus/MenuSettings.h"
#include "game/menus/MenuSettings3d.h"
#include "game/menus/MenuSinglePlayer3d.h"
#include "game/menus/MenuTutorial3d.h"
#include "game/menus/MenuTutorials.h"
#include "game/menus/MenuWidgets.h"

#include "foundation/data/Locale.h"
#include "foundation/geometry/SoundController.h"

#include "eng/core/Entity.h"
#include "eng/core/Event.h"
#include "eng/core/Script.h"
#include "eng/ui/Button.h"
#include "eng/ui/UiRect.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace korvun::game {

using korvun::engine::Locale;

void HomeLinkButtons::Add(eng::Button& button, MenuScreen& home, MenuScreen& target)
{
    // The handler captures both screens by reference, so they must outlive the connection kept
    // here. The root is looked up through the home at the moment of the click, so a home without
    // one ignores the press.
    m_clicks.push_back(button.onClick.Connect([&home, &target] {
        if (DoRUV* root = home.doRUV.Get()) root->GoForwardWithSound(target);
    }));
}

namespace {

/// The links' row: equal buttons side by side, centred, at the given height of the home screen (clear of its
/// lowest quarter on the phone, which stays free of text).
void AddLinkRow(
    MenuScreen& home, const std::vector<std::pair<std::string, MenuScreen*>>& links, float height, float width)
{
    HomeLinkButtons& clicks = home.GetEntity().Add<HomeLinkButtons>();
    const float step = width + 16;
    // Offsets are centred on zero: with a width of 200 the step is 216, so three links stand at
    // -216, 0 and 216, and two at -108 and 108.
    float x = -step * static_cast<float>(links.size() - 1) / 2;
    for (const auto& [caption, target] : links) {
        // The untranslated caption serves as the button's name and as the key for its translated
        // text.
        eng::Button& button = AddButton(
            home.GetEntity().GetTransform(), caption, Locale::Text(caption), { 0.5f, height }, { width, 52 }, 22);
        button.GetEntity().Get<eng::UiRect>()->SetAnchoredPosition({ x, 0 });
        // A link with a null target still gets its button and its place in the row, but no click
        // handler.
        if (target != nullptr) clicks.Add(button, home, *target);
        x += step;
    }
}

// Sets the general root pointer, then the typed `mainMenu`, whose type follows from the screen's
// base class: DoRUV3d for a MenuScreen3d, DoRUV2d for the others. If the root is of the other
// kind, the cast gives null and `mainMenu` keeps its value. Returning the same screen lets the
// call wrap a Build directly.
template <class S> S& Wire(S& screen, DoRUV& root)
{
    screen.doRUV = &root;
    if constexpr (std::is_base_of_v<MenuScreen3d, S>) {
        if (auto* desktop = dynamic_cast<DoRUV3d*>(&root)) screen.mainMenu = desktop;
    } else {
        if (auto* phone = dynamic_cast<DoRUV2d*>(&root)) screen.mainMenu = phone;
    }
    return screen;
}

} // namespace

// Reads `settings`, `phoneHome` and `singlePlayer3d` from the struct, so whatever fills those must
// run first.
void AddHomeLinks(FrontEndScreens& screens, bool desktop)
{
    if (screens.root == nullptr || screens.home == nullptr) return;
    // The home's own parent serves as the parent of the new screens, making them its siblings; a
    // home without a parent gets no links at all.
    eng::Transform* parent = screens.home->GetEntity().GetTransform().Parent();
    if (parent == nullptr) return;
    DoRUV& root = *screens.root;
    if (desktop) {
        screens.tutorials3d = &Wire(MenuTutorial3d::Build(*parent), root);
        root.exitScreens.tutorials = screens.tutorials3d;
        screens.load3d = &Wire(MenuLoad3d::Build(*parent), root);
        for (std::string_view manual : MenuManual3d::kManuals)
            screens.manuals3d.push_back(&Wire(MenuManual3d::Build(*parent, manual), root));
        // The first manual is the way into the other two, so `kManuals` must hold at least three
        // entries in the order general, co-op, versus.
        screens.manuals3d[0]->AddLink("Co-op Manual", *screens.manuals3d[1]);
        screens.manuals3d[0]->AddLink("Versus Manual", *screens.manuals3d[2]);
        screens.help3d = &Wire(MenuHelpInfo3d::Build(*parent), root);
        screens.credits3d = &Wire(MenuCredits3d::Build(*parent), root);
        screens.privacyPolicy3d = &Wire(MenuLegal3d::Build(*parent, "Privacy Policy", InfoTexts::kPrivacyPolicy), root);
        screens.licences3d = &Wire(MenuLegal3d::Build(*parent, "Licences", InfoTexts::kLicences), root);
        screens.contact3d = &Wire(MenuContactUs3d::Build(*parent), root);
        // The help hub is built before the screens it leads to, so its pointers can only be set
        // once those four exist.
        screens.help3d->contact = screens.contact3d;
        screens.help3d->credits = screens.credits3d;
        screens.help3d->privacyPolicy = screens.privacyPolicy3d;
        screens.help3d->licenses = screens.licences3d;
        // The contact screen shares the help hub's privacy policy screen instead of having its
        // own.
        screens.contact3d->privacyPolicy = screens.privacyPolicy3d;
        // The saved games open from the home's own Load Game.
        if (auto* home3d = dynamic_cast<MenuHome3d*>(screens.home)) {
            home3d->loadScreen = screens.load3d;
            home3d->tutorialScreen = screens.tutorials3d;
        }
        if (MenuSinglePlayer3d* single = screens.singlePlayer3d) {
            single->tutorials = screens.tutorials3d;
            single->manual = screens.manuals3d[0];
        }
        AddLinkRow(*screens.home,
            { { "Tutorials", screens.tutorials3d }, { "Manual", screens.manuals3d[0] }, { "Help", screens.help3d } },
            0.1f, 200);
    } else {
        screens.tutorials = &Wire(MenuTutorials::Build(*parent), root);
        root.exitScreens.tutorials = screens.tutorials;
        // The phone's settings lead to its advanced screen and to every card of the settings panel.
        screens.phoneSettings = &Wire(MenuSettings::Build(*parent), root);
        screens.advancedSettings = &Wire(MenuAdvanced::Build(*parent), root);
        screens.phoneSettings->advancedScreen = screens.advancedSettings;
        // The cards screen is not built here; the pointer is copied as it stands now, so a later
        // change to `screens.settings` would not reach it.
        screens.phoneSettings->cardsScreen = screens.settings;
        if (screens.phoneHome != nullptr) screens.phoneHome->settingsScreen = screens.phoneSettings;
        screens.manual = &Wire(MenuManual::Build(*parent), root);
        screens.about = &Wire(MenuAbout::Build(*parent), root);
        // The tutorials and the manual are one step further, on the screen that teaches the game.
        screens.howToPlay = &Wire(MenuHowToPlay::Build(*parent), root);
        screens.howToPlay->tutorialScreen = screens.tutorials;
        screens.howToPlay->manualScreen = screens.manual;
        root.exitScreens.howToPlay = screens.howToPlay;
        if (screens.phoneHome != nullptr) screens.phoneHome->howToPlayScreen = screens.howToPlay;
        AddLinkRow(*screens.home, { { "How to Play", screens.howToPlay }, { "About", screens.about } }, 0.3f, 200);
    }
}

} // namespace korvun::game
