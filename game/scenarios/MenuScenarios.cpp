/*
 * Builds the phone's scenario screen and reacts to its three buttons. Build creates the widgets,
 * ties each click to a method of the screen and leaves it hidden until the menus show it. Entering
 * it forward without a win brings up the advice popup. Browsing moves the menu root on to the
 * linked browser, and creating tries to start the other app before falling back to a popup. The
 * links to the browser, the main menu and the menu root are looked up at the moment of use, so
 * they must be set after Build for the buttons to lead anywhere.
 */
#include "game/scenarios/MenuScenarios.h"

#include "game/scenarios/MenuScenarioBrowser2d.h"
#include "game/scenarios/ScenarioLaunchHandler2d.h"

#include "game/app/settings/GameSettings.h"
#include "game/app/shell/App.h"
#include "game/menus/DoRUV.h"
#include "game/menus/DoRUV2d.h"
#include "game/menus/MenuWidgets.h"
#include "game/windows/MenuPopup.h"

#include "foundation/core/Configuration.h"
#include "foundation/core/Log.h"
#include "foundation/data/Locale.h"
#include "platform/NativeTools.h"

#include "eng/core/Entity.h"
#include "eng/ui/Button.h"
#include "eng/ui/UiRect.h"

namespace korvun::game {

using korvun::engine::Locale;
using korvun::engine::Log;

MenuScenarios& MenuScenarios::Build(eng::Transform& canvas)
{
    eng::UiRect& rect = AddRect(canvas, "Scenarios", { 0, 0 }, { 1, 1 });
    AddBackdrop(rect.GetTransform());
    AddLabel(rect.GetTransform(), "Title", Locale::Text("<b>Custom Scenarios</b>"), 48, { 0.05f, 0.76f },
        { 0.95f, 0.9f }, MenuLook::kTitle);
    auto& screen = rect.GetEntity().Add<MenuScenarios>();
    screen.rectTransform = &rect;
    eng::Button& browse
        = AddButton(rect.GetTransform(), "Browse", Locale::Text("Browse and Play"), { 0.5f, 0.6f }, { 300, 64 });
    // The handlers refer to the screen itself, and their connections are stored in that same
    // screen.
    screen.m_clicks.push_back(browse.onClick.Connect([&screen] { screen.GoBrowseAndPlay(); }));
    eng::Button& create
        = AddButton(rect.GetTransform(), "Create", Locale::Text("Create Scenario"), { 0.5f, 0.5f }, { 300, 64 });
    screen.m_clicks.push_back(create.onClick.Connect([&screen] { screen.GoCreateScenario(); }));
    eng::Button& back = AddButton(rect.GetTransform(), "Back", Locale::Text("Back"), { 0.5f, 0.1f }, { 200, 56 });
    screen.m_clicks.push_back(back.onClick.Connect([&screen] {
        if (DoRUV* root = screen.doRUV.Get()) root->GoBackwardWithSound();
    }));
    rect.GetEntity().SetActive(false);
    return screen;
}

// Either the local win count or the one from the cloud is enough, so a player with only cloud wins
// is not warned.
bool MenuScenarios::HasWonGame() const
{
    const GameSettings& stored = settings();
    return stored.numberWins >= 1 || stored.cloud.games_won > 0;
}

void MenuScenarios::OnWillBecomeVisible(MenuScreen* previous, bool forward)
{
    MenuScreen2d::OnWillBecomeVisible(previous, forward);
    // Coming back from a later screen does not repeat the advice, but each forward entry does
    // until a win is recorded.
    if (!forward || HasWonGame()) return;
    eng::Transform* root = mainMenu ? &mainMenu->GetEntity().GetTransform() : nullptr;
    MenuPopup::Show(
        root, "",
        Locale::Text("This is for experienced players. We recommend beating at least one region in Main Game before "
                     "trying this game mode."),
        Locale::Text("Main Game"), Locale::Text("Continue"),
        [this](MenuPopup&) {
            // The first button leaves the screen again; the second has an empty handler, so the
            // player simply stays.
            if (DoRUV2d* menus = mainMenu.Get()) menus->GoBackward();
        },
        [](MenuPopup&) {});
}

void MenuScenarios::GoBrowseAndPlay()
{
    // Without a browser or a menu root the click does nothing.
    if (MenuScenarioBrowser2d* list = browser.Get())
        if (DoRUV* root = doRUV.Get()) root->GoForwardWithSound(*list);
}

void MenuScenarios::GoCreateScenario()
{
    AndroidTryOpenScenarioCreator();
}

std::string MenuScenarios::CreatorPackageId()
{
    return korvun::engine::Configuration::Shared()
        .GetString("ScenarioCreator.packageId")
        .value_or("com.korvunworks.quellforge.creator");
}

std::function<bool(const std::string&)>& MenuScenarios::AppStarter()
{
    // Created on first use and returned by reference, so an assignment by a caller stays in force
    // for later starts.
    static std::function<bool(const std::string&)> s_starter
        = [](const std::string& packageId) { return platform::NativeTools::StartProgram({ packageId }); };
    return s_starter;
}

void MenuScenarios::AndroidTryOpenScenarioCreator()
{
    Log::Debug("Attempting to open scenario creator");
    Log::Debug("Grabbing launch intent");
    Log::Debug("Starting the scenario creator {0}", CreatorPackageId());
    // An empty function is tested first because calling one throws std::bad_function_call; it then
    // counts as a failed start and leads to the popup.
    if (AppStarter() && AppStarter()(CreatorPackageId())) return;
    Log::Debug("Launch intent null, attempt failed. Opening ad popup instead");
    eng::Transform* parent = mainMenu ? &mainMenu->GetEntity().GetTransform() : &GetEntity().GetTransform();
    MenuPopupScenarioCreatorAd::Build(*parent).Show();
}

} // namespace korvun::game
