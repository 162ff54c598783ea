/*
 * Gives the phone its tutorial screen and holds the start routine that the desktop screen shares.
 * A button runs its GoTutorial method, which plays the click and passes a mode to
 * StartTutorialWithMode; this adds Khost and difficulty 0 and calls StartTutorial. There the
 * launch data is stored on the root before control moves to the preloader or straight into the
 * game.
 */
#include "game/menus/MenuTutorials.h"

#include "game/menus/DoRUV.h"
#include "game/menus/MenuWidgets.h"

#include "game/app/shell/Analytics.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Launcher.h"

#include "foundation/core/Log.h"
#include "foundation/data/Locale.h"
#include "foundation/geometry/SoundController.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Scene.h"
#include "eng/ui/Button.h"
#include "eng/ui/Label.h"
#include "eng/ui/UiRect.h"

#include <array>
#include <string>

namespace korvun::game {

using korvun::engine::Locale;
using korvun::engine::Log;
using korvun::engine::SoundController;

std::string_view TutorialModeName(TutorialMode mode)
{
    // The names also go out as the analytics value in StartTutorial, so renaming one changes what
    // is recorded. They are string literals, so the returned view stays valid.
    switch (mode) {
    case TutorialMode::Civilian:
        return "Civilian";
    case TutorialMode::Military:
        return "Military";
    case TutorialMode::Advanced:
        return "Advanced";
    case TutorialMode::None:
        break;
    }
    return "None";
}

void StartTutorial(DoRUV& root, TutorialMode mode, const Launcher& map, int32_t difficulty)
{
    const std::array<std::string, 1> mode_name { std::string(TutorialModeName(mode)) };
    Analytics::Kibana("tutorial_started", mode_name);
    // Replaces whatever launcher the root held, and has to come before both branches: the direct
    // start passes this very value on.
    root.launcher = LaunchData::ForTutorial(mode, map, difficulty);
    // Without a preloader screen the game is started at once.
    if (MenuScreen* preloader = root.setupScreens.preloader.Get())
        root.GoForward(*preloader);
    else
        DoRUV::StartGameWithLauncher(root.GetEntity().GetScene().GetEngine().GetScenes(), root.launcher);
}

MenuTutorials& MenuTutorials::Build(eng::Transform& canvas)
{
    eng::UiRect& rect = AddScreenFrame(canvas, "Tutorials", Locale::Text("Tutorials"), false);
    MenuTutorials& screen = rect.GetEntity().Add<MenuTutorials>();
    screen.rectTransform = &rect;
    eng::Transform& root = rect.GetTransform();
    // Ties a button's texts to the handle that will store it and to the method it runs, so a new
    // tutorial needs one more row here.
    struct Entry {
        const char* name;
        const char* caption;
        const char* description;
        eng::Handle<eng::Button> MenuTutorials::*button;
        void (MenuTutorials::*go)();
    };
    static constexpr std::array<Entry, 3> kEntries { {
        { "Civilian", "Civilian", "Stabilise the region and win hearts and minds", &MenuTutorials::civilianButton,
            &MenuTutorials::GoTutorialCivilian },
        { "Military", "Military", "Find the insurgents and contain them", &MenuTutorials::militaryButton,
            &MenuTutorials::GoTutorialMilitary },
        { "Advanced", "Advanced", "Both at once, on a region under pressure", &MenuTutorials::advancedButton,
            &MenuTutorials::GoTutorialAdvanced },
    } };
    // The buttons land at 0.7, 0.51 and 0.32, with the first description between 0.615 and 0.655.
    // A fourth would land at 0.13, on top of Back at 0.1.
    float y = 0.7f;
    for (const Entry& entry : kEntries) {
        eng::Button& button = AddButton(root, entry.name, Locale::Text(entry.caption), { 0.5f, y }, { 320, 72 });
        AddLabel(root, std::string(entry.name) + " Description", Locale::Text(entry.description), 20,
            { 0.1f, y - 0.085f }, { 0.9f, y - 0.045f });
        screen.*entry.button = &button;
        // The method pointer is copied into the lambda, while the screen is held by reference and
        // must outlive the connection.
        screen.m_connections.push_back(button.onClick.Connect([&screen, go = entry.go] { (screen.*go)(); }));
        y -= 0.19f;
    }
    eng::Button& back = AddButton(root, "Back", Locale::Text("Back"), { 0.5f, 0.1f }, { 200, 56 });
    screen.m_connections.push_back(back.onClick.Connect([&screen] {
        if (DoRUV* menu = screen.doRUV.Get()) menu->GoBackwardWithSound();
    }));
    rect.GetEntity().SetActive(false);
    return screen;
}

// The click is played in the button handlers, so StartTutorialWithMode stays silent for callers
// that have no button press behind them.
void MenuTutorials::GoTutorialCivilian()
{
    SoundController::Click();
    StartTutorialWithMode(TutorialMode::Civilian);
}

void MenuTutorials::GoTutorialMilitary()
{
    SoundController::Click();
    StartTutorialWithMode(TutorialMode::Military);
}

void MenuTutorials::GoTutorialAdvanced()
{
    SoundController::Click();
    StartTutorialWithMode(TutorialMode::Advanced);
}

void MenuTutorials::StartTutorialWithMode(TutorialMode mode)
{
    Log::Debug("Starting tutorial with mode {0}.", TutorialModeName(mode));
    // Without a root the request is logged and nothing starts.
    if (DoRUV* root = doRUV.Get()) StartTutorial(*root, mode, Launcher::Khost(), 0);
}

} // namespace korvun::game
