/*
 * Builds either the desktop's single scenario browser or the phone's search, browser and hub under
 * the home screen's parent, then stores pointers to them in the screens that open them. Both
 * branches give the built screens the front end's root as doRUV and end by adding the home button.
 * The returned struct holds the built layout's screens and leaves the other layout's pointers
 * null. The front end must already have its root and home, while the play, single-player and
 * home-specific screens are each wired only if present.
 */
#include "game/scenarios/ScenarioScreens.h"

#include "game/scenarios/MenuScenarioBrowser2d.h"
#include "game/scenarios/MenuScenarioBrowser3d.h"
#include "game/scenarios/MenuScenarios.h"
#include "game/scenarios/ScenarioHandOver.h"

#include "game/menus/DoRUV2d.h"
#include "game/menus/DoRUV3d.h"
#include "game/menus/FrontEnd.h"
#include "game/menus/MenuHome.h"
#include "game/menus/MenuHome3d.h"
#include "game/menus/MenuPlay.h"
#include "game/menus/MenuSinglePlayer3d.h"
#include "game/menus/MenuWidgets.h"

#include "foundation/data/Locale.h"

#include "eng/core/Entity.h"
#include "eng/ui/Button.h"
#include "eng/ui/UiRect.h"

namespace korvun::game {

using korvun::engine::Locale;

namespace {
/// "Custom Scenarios" on a home screen, a button's step under the settings button, leading to the screen.
void AddHomeButton(MenuScreen& home, eng::Button* settings, MenuScreen& target)
{
    // Without a settings button the new one hangs directly from the home screen, with a default
    // anchor and size and no offset; with one it shares the parent, anchor and size and is moved
    // down by one step.
    const eng::UiRect* below = settings ? settings->GetEntity().Get<eng::UiRect>() : nullptr;
    eng::Transform* column = settings ? settings->GetEntity().GetTransform().Parent() : nullptr;
    eng::Button& button = AddButton(column ? *column : home.GetEntity().GetTransform(), "Scenarios",
        Locale::Text("Custom Scenarios"), below ? below->AnchorMin() : eng::Vector2 { 0.5f, 0.3f },
        below ? below->SizeDelta() : eng::Vector2 { 260, 64 }, 24);
    if (below)
        button.GetEntity().Get<eng::UiRect>()->SetAnchoredPosition(
            below->AnchoredPosition() - eng::Vector2 { 0, MenuLook::kButtonStep });
    home.GetEntity().Add<ScenarioHubButton>().Connect(button, target);
}
} // namespace

ScenarioScreens AddScenarioScreens(FrontEndScreens& screens, bool desktop)
{
    ScenarioScreens made;
    // Every early return hands back a struct whose four pointers are all null, so callers must
    // test them before use.
    if (!screens.root || !screens.home) return made;
    eng::Transform* parent = screens.home->GetEntity().GetTransform().Parent();
    if (!parent) return made;
    if (desktop) {
        made.desktopBrowser = &MenuScenarioBrowser3d::Build(*parent);
        made.desktopBrowser->doRUV = screens.root;
        screens.root->exitScreens.scenarioBrowser = made.desktopBrowser;
        if (auto* desktopRoot = dynamic_cast<DoRUV3d*>(screens.root)) {
            // The callbacks capture handles, not raw pointers, and ask them again at each call, so
            // a press after the target has gone does nothing.
            const eng::Handle<MenuScenarioBrowser3d> browser(*made.desktopBrowser);
            desktopRoot->browseLocalFiles = [browser] {
                if (MenuScenarioBrowser3d* shown = browser.Get()) shown->BrowseLocalFiles();
            };
            const eng::Handle<DoRUV3d> root(*desktopRoot);
            desktopRoot->createScenario = [root] {
                if (DoRUV3d* menus = root.Get()) menus->GoScenarioCreator();
            };
        }
        if (screens.play) screens.play->menuScenarios = made.desktopBrowser;
        if (screens.singlePlayer3d) screens.singlePlayer3d->scenarios = made.desktopBrowser;
        if (MenuHome3d* home = screens.desktopHome)
            AddHomeButton(*home, home->settingsButton.Get(), *made.desktopBrowser);
        return made;
    }

    auto* phoneRoot = dynamic_cast<DoRUV2d*>(screens.root);
    // The search screen comes first because the browser's Build takes a reference to it.
    made.search = &MenuScenarioSearch2d::Build(*parent);
    made.phoneBrowser = &MenuScenarioBrowser2d::Build(*parent, *made.search);
    made.hub = &MenuScenarios::Build(*parent);
    made.hub->browser = made.phoneBrowser;
    made.phoneBrowser->playScreen = screens.play;
    if (screens.play) screens.play->menuScenarios = made.hub;
    // The casts give the list one element type; three different pointer types would not deduce.
    for (MenuScreen* screen : { static_cast<MenuScreen*>(made.search), static_cast<MenuScreen*>(made.phoneBrowser),
             static_cast<MenuScreen*>(made.hub) })
        screen->doRUV = screens.root;
    if (phoneRoot) {
        made.hub->mainMenu = phoneRoot;
        made.phoneBrowser->mainMenu = phoneRoot;
        phoneRoot->GetEntity().Add<ScenarioHandOver>().Attach(*phoneRoot);
    }
    if (MenuHome* home = screens.phoneHome) AddHomeButton(*home, home->settingsButton.Get(), *made.hub);
    return made;
}

} // namespace korvun::game
