/*
 * Adds the developer windows and the buttons that open them to a game screen.
 * InstallDebugToolsOnScreen finds the screen, checks that its world is ready and that no debug
 * window exists there, and then hands over to InstallDebugTools, which builds the parts and
 * connects them. InstallDebugTools makes none of these checks itself, so calling it twice would
 * build a second set.
 */
#include "game/debug/DebugTools.h"

#include "game/debug/DebugButtons.h"
#include "game/debug/DebugFeatures.h"
#include "game/debug/DebugWindow.h"
#include "game/debug/PerfToggles.h"
#include "game/menus/MenuWidgets.h"
#include "game/multiplayer/match/play/MultiplayerMatchDriver.h"
#include "game/view/GameHUD3d.h"
#include "game/view/GameView.h"
#include "game/world/WorldController.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Scene.h"
#include "eng/core/Scenes.h"
#include "eng/ui/Button.h"
#include "eng/ui/UiRect.h"

namespace korvun::game {

DebugTools InstallDebugTools(GameView& gameView, GameSettings& settings)
{
    DebugTools tools;
    // The buttons come first, so the windows they open draw over them.
    eng::UiRect& bar = AddRect(gameView.GetTransform(), "Debug Buttons", { 1, 1 }, { 1, 1 }, { 96, 40 });
    bar.SetPivot({ 1, 1 });
    bar.SetAnchoredPosition({ -4, -140 });
    tools.openWindow = &AddButton(bar.GetTransform(), "Open Debug", "DBG", { 0.25f, 0.5f }, { 46, 36 }, 14);
    tools.openFeatures = &AddButton(bar.GetTransform(), "Open Features", "FT", { 0.75f, 0.5f }, { 46, 36 }, 14);
    tools.window = &DebugWindow::Build(gameView, settings);
    tools.features = &DebugFeatures::Build(gameView);
    // The turn clock is handed the buttons card, so this has to follow the building of the window
    // that holds it.
    if (WorldController* world = gameView.world())
        if (DebugButtons* buttons = tools.window->debugButtons.Get()) world->TakeOverPending("DebugButtons", *buttons);
    // The connections live on the bar's own entity and so last beyond this function. The lambdas
    // keep plain pointers to the two windows, which must stay alive as long as the clicks are
    // bound.
    DebugToolButtons& holder = bar.GetEntity().Add<DebugToolButtons>();
    DebugWindow* window = tools.window;
    DebugFeatures* features = tools.features;
    holder.clicks.push_back(tools.openWindow->onClick.Connect([window] { window->Toggle(); }));
    holder.clicks.push_back(tools.openFeatures->onClick.Connect([features] { features->Toggle(); }));
    if (gameView.gameHUD.Get() != nullptr) tools.perfToggles = &PerfToggles::Build(gameView.GetEntity().GetScene());
    return tools;
}

bool InstallDebugToolsOnScreen(eng::Engine& engine, GameSettings& settings)
{
    GameView* screen = engine.GetScenes().FindOfType<GameView>();
    if (screen == nullptr) return false;
    // A match played with the developer tools takes the other game's debug commands, once that game has them too.
    if (WorldController* world = screen->world())
        if (MultiplayerMatchDriver* match = world->GetEntity().Get<MultiplayerMatchDriver>())
            match->AllowDebugCommands();
    // The match permission above is given before this test, so it is also given when the tools are
    // already there.
    if (screen->GetEntity().GetInChildren<DebugWindow>(true) != nullptr) return false;
    WorldController* world = screen->world();
    // A world without a simulation or zones is not ready yet; the false answer leaves a later call
    // free to install the tools.
    if (world == nullptr || world->simulation == nullptr || world->zones.empty()) return false;
    InstallDebugTools(*screen, settings);
    return true;
}

} // namespace korvun::game
