/*
 * Shows the loading picture while the level scene and the interface scene load beside it, then
 * removes itself. RegisterScenes must run first, because the first frame requests the interface
 * scene by its registered name. OnFirstFrame starts both loads with activation held back, and
 * OnFrame watches them, moves the bar and releases the two together. Once both are done the
 * loader's own scene is unloaded, leaving the level and its interface. A level that fails to load
 * keeps the picture up, with the reason in failure.
 */
#include "game/menus/LevelLoader.h"

#include "game/menus/InGameInterface.h"
#include "game/menus/MenuWidgets.h"

#include "game/app/shell/App.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Launcher.h"
#include "game/world/GlobalState.h"
#include "game/world/WorldController.h"

#include "foundation/core/Benchmark.h"
#include "foundation/core/Log.h"
#include "foundation/data/Locale.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Scene.h"
#include "eng/core/Scenes.h"
#include "eng/render/Camera.h"
#include "eng/res/SceneFile.h"
#include "eng/ui/Canvas.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/UiRect.h"

#include <cstdio>

namespace korvun::game {

using korvun::engine::Locale;
using korvun::engine::Log;

namespace {

// Turns a fraction into log text with two decimals: 0.9 gives "90.00 %".
std::string Percent(float fraction)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f %%", static_cast<double>(fraction) * 100.0);
    return text;
}

/// The loading picture: the caption over a bar that fills as both scenes load.
void BuildLoaderScene(eng::Scene& scene, bool desktop)
{
    eng::Entity& camera_entity = scene.CreateEntity("Loader Camera");
    camera_entity.GetTransform().SetLocalPosition({ 0, 0, -10 });
    eng::Camera& camera = camera_entity.Add<eng::Camera>();
    camera.orthographic = true;
    camera.backgroundColor = { 0.10f, 0.13f, 0.19f, 1.0f };

    eng::Canvas& canvas = AddCanvas(scene, "Loader Canvas", 20, desktop);
    // The script sits on the canvas of its own scene, so unloading that scene takes away the
    // picture, the camera and the loader together.
    LevelLoader& loader = canvas.GetEntity().Add<LevelLoader>();
    loader.desktop = desktop;
    // The desktop's loading picture goes on from its loading screen's: the region's painting under the veil.
    if (desktop) {
        AddDesktopBackdrop(canvas.Rect().GetTransform());
        AddBackdrop(canvas.Rect().GetTransform());
    }

    eng::Label& caption = AddLabel(canvas.Rect().GetTransform(), "Caption", "", 28, { 0.08f, 0.5f }, { 0.92f, 0.62f });
    loader.caption = &caption;
    eng::Image& bar
        = AddPanel(canvas.Rect().GetTransform(), "Progress", { 0.2f, 0.46f }, { 0.8f, 0.48f }, MenuLook::kShieldOn);
    // The fill amount takes effect only on a filled image, so the type is set along with a
    // horizontal fill that starts empty.
    bar.type = eng::ImageType::Filled;
    bar.fillMethod = eng::FillMethod::Horizontal;
    bar.fillAmount = 0;
    loader.icon = &bar;
}

/// The in-game interface scene: the game screen and the pause menu come up over the level's world once it stands.
void BuildInterfaceScene(eng::Scene& scene, bool desktop)
{
    // Only the waiting script is placed here. This scene being loaded therefore does not mean the
    // interface stands: GameInterface builds it some frames later, when it finds a started world.
    scene.CreateEntity("Game Interface").Add<GameInterface>().desktop = desktop;
}

} // namespace

void LevelLoader::RegisterScenes(eng::Scenes& scenes, bool desktop)
{
    eng::UseSceneFiles(scenes);
    // The builders run after this function has returned, so each keeps its own copy of the layout
    // flag.
    scenes.RegisterBuilder(kScene, [desktop](eng::Scene& scene) { BuildLoaderScene(scene, desktop); });
    scenes.RegisterBuilder(kInterfaceScene, [desktop](eng::Scene& scene) { BuildInterfaceScene(scene, desktop); });
}

std::string LevelLoader::LevelSceneOf(const LaunchData& launch, bool desktop)
{
    const LevelScene fallback = desktop ? LevelScene::Asadabad3d : LevelScene::Asadabad2d;
    // Launch data without map details still gets a playable scene name, the fallback of the same
    // layout.
    const LevelScene scene
        = launch.meta == nullptr ? fallback : (desktop ? launch.meta->level_scene3d : launch.meta->level_scene2d);
    return "levels/" + std::string(LevelSceneName(scene));
}

std::string LevelLoader::TitleOf(const LaunchData& launch)
{
    return Locale::Text("Launching Operation '{0}' in {1}", launch.operationName, launch.GetActualRegionName());
}

float LevelLoader::Progress() const
{
    // A load not yet started counts as nothing and both scenes weigh the same: the interface at
    // 0.9 and the level at 0.3 give 0.6.
    const float ui = uiLoader ? uiLoader->progress() : 0.0f;
    const float level = levelLoader ? levelLoader->progress() : 0.0f;
    return (ui + level) / 2;
}

void LevelLoader::OnCreated()
{
    App::EngageLowFPS();
    // The measurement runs from the loader's creation until both scenes are done, where OnFrame
    // disposes of it.
    m_benchmark = std::make_shared<korvun::engine::Benchmark>("loadgame");
}

// The launch data and the layout flag have to be set before this first frame, as the scene name,
// the title and the launch are all taken from them here.
void LevelLoader::OnFirstFrame()
{
    GlobalState::Reset();
    eng::Scenes& scenes = eng::Engine::Current().GetScenes();
    std::string scene_name;
    if (launchdata) {
        scene_name = LevelSceneOf(*launchdata, desktop);
        Log::Info("Loading scene: {0}", scene_name);
        title = TitleOf(*launchdata);
    } else {
        title = "LOADING HARDCODED LEVEL";
        Log::Error("There's no LaunchData. Unable to load level. Defaulting to hardcoded scene.");
        scene_name = "levels/" + std::string(LevelSceneName(desktop ? LevelScene::Asadabad3d : LevelScene::Asadabad2d));
    }
    if (eng::Label* label = caption.Get()) label->SetText(title);
    if (eng::Image* bar = icon.Get()) bar->fillAmount = 0;
    uiLoader = scenes.LoadAsync(kInterfaceScene, eng::LoadMode::Additive);
    // Held back right after the request, so that a quick load cannot appear ahead of the other
    // scene.
    uiLoader->allowSceneActivation = false;
    levelLoader = scenes.LoadAsync(scene_name, eng::LoadMode::Additive);
    levelLoader->allowSceneActivation = false;
    // The launch is tied to the level's load while its activation is still held, so it is in place
    // before the scene can come up.
    if (launchdata) WorldController::LaunchWhenLoaded(*levelLoader, launchdata, App::SharedPlayerSettings());
}

void LevelLoader::OnFrame()
{
    if (!levelLoader || !uiLoader || m_removed) return;
    // A failed load also counts as done, so the error is checked before anything below treats the
    // level as loaded. The reason is stored and logged once, and each later frame returns here
    // with the bar left where it was.
    if (levelLoader->IsDone() && !levelLoader->Error().empty()) {
        if (!failure) {
            failure = levelLoader->Error();
            Log::Error("Couldn't load level scene with ident '{0}' Likely load game failed. Freezing load screen.",
                levelLoader->Path());
        }
        return;
    }
    if (eng::Image* bar = icon.Get()) bar->fillAmount = Progress();
    if (!wasUILoaded && uiLoader->IsDone()) {
        wasUILoaded = true;
        Log::Info("UI is loaded. Level loaded = {0}", levelLoader->IsDone() ? "True" : "False");
    }
    if (!wasLevelLoaded && levelLoader->IsDone()) {
        wasLevelLoaded = true;
        Log::Info("Level is loaded. UI loaded = {0}", uiLoader->IsDone() ? "True" : "False");
    }
    // Both wait at the ready point until both are there, so the map and its interface appear in the same frame.
    if (levelLoader->progress() >= kReadyProgress && uiLoader->progress() >= kReadyProgress
        && (!levelLoader->allowSceneActivation || !uiLoader->allowSceneActivation)) {
        Log::Info("Level and UI scene are at {0} / {1}, respectively. Enabling activation now.",
            Percent(levelLoader->progress()), Percent(uiLoader->progress()));
        // Both flags are set in the same frame, after which the condition above is false and the
        // message is not logged again.
        levelLoader->allowSceneActivation = true;
        uiLoader->allowSceneActivation = true;
    }
    if (levelLoader->IsDone() && uiLoader->IsDone()) {
        Log::Info("Loading completed. Removing LevelLoader scene.");
        // Set before the unload is requested, so a further frame of this script returns at the top
        // and cannot unload the scene twice.
        m_removed = true;
        if (m_benchmark) m_benchmark->Dispose();
        m_benchmark.reset();
        eng::Engine::Current().GetScenes().Unload(GetEntity().GetScene());
    }
}

} // namespace korvun::game
