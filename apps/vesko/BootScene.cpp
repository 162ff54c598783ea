/*
 * Builds the title scene's menus, then adds a BootMenus script to the root menu's entity and hands
 * it the screens it may open. BootMenus reads layout and pauseRoot in OnCreated and the other
 * fields from its first frame on, so all are set here, right after the script is added.
 */
#include "BootScene.h"

#include "BootMenus.h"

#include "game/app/shell/App.h"
#include "game/debug/MenuDebug.h"
#include "game/hud/FeatureToggles.h"
#include "game/menus/DoRUV.h"
#include "game/menus/FrontEnd.h"
#include "game/menus/MenuAchievements.h"
#include "game/menus/MenuHighScore3d.h"
#include "game/menus/MenuSettings3d.h"
#include "game/menus/MenuWidgets.h"
#include "game/scenarios/ScenarioScreens.h"

#include "eng/core/Entity.h"
#include "eng/core/Scene.h"
#include "eng/ui/Canvas.h"
#include "eng/ui/UiRect.h"

void BuildBootScene(eng::Scene& scene, OpenScreen openAtStart, Layout layout, bool debug)
{
    // The maker's remote values are fetched once a run, from the title screen on; offline the stored ones hold.
    korvun::game::FeatureToggles::sharedInstance();
    korvun::game::FrontEndScreens screens
        = korvun::game::BuildFrontEnd(scene, layout == Layout::Desktop, korvun::game::App::SharedPlayerSettings());
    korvun::game::AddScenarioScreens(screens, layout == Layout::Desktop);
    // Without debug this is null, so a request for the debug screen shows nothing.
    korvun::menu::MenuDebug* debugScreen
        = debug ? &korvun::menu::AddDebugScreen(screens, layout == Layout::Desktop) : nullptr;
    BootMenus& boot_menus = screens.root->GetEntity().Add<BootMenus>();
    boot_menus.debugScreen = debugScreen;
    boot_menus.openAtStart = openAtStart;
    boot_menus.layout = layout;
    boot_menus.root = screens.root;
    boot_menus.settings = screens.settings;
    // High scores win over progress; with neither, records stays empty and nothing opens for it.
    if (screens.highScores3d != nullptr)
        boot_menus.records = screens.highScores3d;
    else if (screens.progress != nullptr)
        boot_menus.records = screens.progress;
    // The root's entity must carry a Canvas, as the result is used unchecked.
    boot_menus.pauseRoot = &screens.root->GetEntity().Get<eng::Canvas>()->Rect();
    if (layout == Layout::Phone) {
        // The phone pause menu is laid out for the phone's 540 x 960, over the menus.
        boot_menus.pauseRoot = &korvun::game::AddCanvas(scene, "Pause Menu", 11, false).Rect();
    }
}
