#include "game/menus/InGameInterface.h"

#include "game/app/settings/ButtonEvent.h"
#include "game/app/settings/ButtonEvents.h"
#include "game/app/settings/InterfaceScaler.h"
#include "game/decisions/GameDecisions.h"
#include "game/events/WorldDecisions.h"
#include "game/map/AmbientMachines.h"
#include "game/map/City.h"
#include "game/map/Clouds.h"
#include "game/map/DotSprites.h"
#include "game/map/FieldOverlays.h"
#include "game/map/Hinterlands.h"
#include "game/map/MapEffects.h"
#include "game/map/MapWidgets.h"
#include "game/map/cameras/DesktopMiniCameras.h"
#include "game/map/cameras/LerpCamera3d.h"
#include "game/map/cameras/ScreenGrabCamera.h"
#include "game/map/overlays/BridgeOverlays.h"
#include "game/map/overlays/MapOverlays.h"
#include "game/map/overlays/ProjectOverlays.h"
#include "game/map/overlays/TownOverlays.h"
#include "game/map/overlays/VolcanoOverlays.h"
#include "game/map/zones/Notifications.h"
#include "game/map/zones/VerticalNotifications.h"
#include "game/menus/LoadSavePanel3d.h"
#include "game/menus/MenuWidgets.h"
#include "game/menus/OperationTV.h"
#include "game/menus/WindowScenes.h"
#include "game/session/GameSystems.h"
#include "game/tokens/Infrastructure.h"
#include "game/tokens/WorldTokens.h"
#include "game/view/BottomBar.h"
#include "game/view/GameCamera2d.h"
#include "game/view/GameView.h"
#include "game/view/ScreenSpace.h"
#include "game/view/WorldOverview.h"
#include "game/windows/SettingsScreen.h"
#include "game/windows/SettingsScreen2d.h"
#include "game/windows/SettingsScreen3d.h"
#include "game/world/WorldController.h"
#include "game/world/WorldMeta.h"
#include "game/world/WorldPauseMenu.h"
#include "game/world/ZoneController.h"

#include "foundation/core/Log.h"
#include "foundation/geometry/InputEvents.h"
#include "foundation/view/ErrorBox.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Scene.h"
#include "eng/core/Scenes.h"
#include "eng/core/Screen.h"
#include "eng/core/Transform.h"
#include "eng/render/Camera.h"
#include "eng/res/Resources.h"
#include "eng/res/Template.h"
#include "eng/ui/Canvas.h"
#include "eng/ui/UiRect.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace korvun::game {

namespace {

/// The map camera of each layout.
constexpr const char* kPhoneCamera = "prefabs/cameras/MapCamera";
constexpr const char* kDesktopCamera = "PC/prefabs/cameras/MapCamera";
/// Fully zoomed out, a little of the ground around the zones shows.
constexpr float kMapMargin = 1.08f;
/// The game screen over the map, and the error box its refusals show on, in each layout.
constexpr const char* kPhoneGameView = "prefabs/hud/GameView";
constexpr const char* kDesktopGameView = "PC/prefabs/hud/GameView";
constexpr const char* kPhoneErrorBox = "prefabs/hud/ErrorBox";
constexpr const char* kDesktopErrorBox = "PC/prefabs/hud/ErrorBox";
constexpr std::string_view kLayoutFile[] = { ".json" };

/// The desktop layout's token badges: an interface canvas of their own, under the game screen's, whose screen
/// space keeps each badge where the map camera shows its token.
void AnchorTokenHandles(eng::Scene& scene, GameCamera* map_camera)
{
    eng::Canvas& canvas = AddCanvas(scene, "Map Badges", 4, true);
    korvun::engine::ScreenSpace::Create(canvas.Rect().GetTransform(), map_camera);
}

/// The desktop pause menu's own load and save panel on its card "save": it saves the running game under a new
/// name or over a save, and loads a saved game in the running one's place; its back returns to the main card.
void AddSavePanel(SettingsScreen3d& pause, WorldController& world)
{
    eng::UiRect* slot = pause.loadSavePanel.Get();
    if (slot == nullptr) return;
    LoadSavePanel3d& panel = LoadSavePanel3d::Build(slot->GetTransform());
    panel.GetEntity().SetActive(true);
    panel.gameSettings = &world.playerSettings();
    const eng::Handle<SettingsScreen3d> menu(&pause);
    panel.backaction = [menu] {
        if (SettingsScreen3d* shown = menu.Get()) shown->GoMainMenu();
    };
    pause.prepareSavePanel
        = [shown = eng::Handle<LoadSavePanel3d>(&panel), running = eng::Handle<WorldController>(&world)](bool saving) {
              LoadSavePanel3d* target = shown.Get();
              WorldController* game = running.Get();
              if (target == nullptr) return;
              if (saving && game != nullptr)
                  target->OnWillShowToSave(*game);
              else
                  target->OnWillShowToLoad();
          };
    pause.savePanelBack = [shown = eng::Handle<LoadSavePanel3d>(&panel)] {
        if (LoadSavePanel3d* target = shown.Get()) target->OnBack();
    };
}

/// The layout's pause menu for the running game, opened by the back key once nothing in the game screen takes
/// it; leaving through it saves the game and returns to the menus. None when the data folder has no pause menu.
SettingsScreen* AddPauseMenu(eng::Scene& scene, WorldController& world, bool desktop, ButtonEvents* keys)
{
    const char* layout = desktop ? SettingsScreen3d::kLayout : SettingsScreen2d::kLayout;
    if (!eng::Resources::FindFile(layout, kLayoutFile)) {
        korvun::engine::Log::Info("The data folder holds no pause menu \"{0}\"; the game has none.", layout);
        return nullptr;
    }
    eng::Canvas& canvas = AddCanvas(scene, "Pause Menu", 11, desktop);
    eng::Entity& copy = eng::Copy(*eng::Resources::LoadTemplate(layout), &canvas.Rect().GetTransform());
    SettingsScreen* pause = copy.Get<SettingsScreen>();
    if (pause == nullptr) return nullptr;
    pause->game = &world.PauseMenuGame();
    if (auto* desk = dynamic_cast<SettingsScreen3d*>(pause)) AddSavePanel(*desk, world);
    if (keys == nullptr) return pause;
    // Registered before the game screen, which is therefore offered the key first and leaves it here when no
    // window of its own is open.
    keys->RegisterKeyDown(ButtonEvent::Get(ButtonEvent::Ident::back_button),
        ButtonEvents::ButtonCallback(pause, "GameInterface.OpenPauseMenu",
            [handle = eng::Handle<SettingsScreen>(pause)](const ButtonEvents::Key&) {
                SettingsScreen* menu = handle.Get();
                if (menu == nullptr || menu->IsOpen()) return false;
                menu->Open();
                return true;
            }));
    return pause;
}

/// The game screen of the layout on its own canvas over the map, bound to the world and listening to the keys. A
/// data folder without the screen's layout (a bare map's) shows the map alone; one whose layout holds no game view
/// is refused with the reason.
std::optional<std::string> OpenGameView(
    eng::Scene& scene, WorldController& world, bool desktop, ButtonEvents* keys, SettingsScreen* pause)
{
    const char* view_path = desktop ? kDesktopGameView : kPhoneGameView;
    if (!eng::Resources::FindFile(view_path, kLayoutFile)) {
        korvun::engine::Log::Info("The data folder holds no game screen \"{0}\"; the map is shown alone.", view_path);
        return std::nullopt;
    }
    eng::Canvas& canvas = AddCanvas(scene, "Interface", GameView::kCanvasOrder, desktop);
    // The desktop's game screen takes the interface scaling of the chosen screen resolution, as the menus do.
    if (desktop) canvas.GetEntity().Add<InterfaceScaler>().root = InterfaceRoot::GameView;
    eng::Entity& copy = eng::Copy(*eng::Resources::LoadTemplate(view_path), &canvas.Rect().GetTransform());
    GameView* view = copy.Get<GameView>();
    if (view == nullptr) return "the game screen \"" + std::string(view_path) + "\" holds no game view";
    if (const char* box_path = desktop ? kDesktopErrorBox : kPhoneErrorBox;
        eng::Resources::FindFile(box_path, kLayoutFile))
        view->errorBox = eng::Copy(*eng::Resources::LoadTemplate(box_path), &canvas.Rect().GetTransform())
                             .Get<korvun::engine::ErrorBox>();
    if (pause != nullptr) view->settings = *pause;
    view->Join(world);
    // The desk's television stands in the bottom bar, between the money and the news.
    if (BottomBar* bar = view->bottomBar.Get(); desktop && bar != nullptr)
        OperationTV::Build(bar->GetTransform(), { 0.158f, 0.1f }, { 0.262f, 0.9f }, &world);
    if (keys != nullptr) view->ListenTo(*keys);
    view->ReloadGui();
    return std::nullopt;
}

/// The game screen of the interface scene; none before it is built.
GameView* GameViewIn(eng::Scene& interfaceScene)
{
    for (eng::Entity* entity : interfaceScene.RootEntities())
        if (GameView* view = entity->GetInChildren<GameView>(true)) return view;
    return nullptr;
}

/// The desktop region overview takes its minimap's picture from the map scene's screen grab.
void HandMinimapGrab(eng::Scene& interfaceScene, WorldController& world, korvun::engine::ScreenGrabCamera& grab)
{
    GameView* view = GameViewIn(interfaceScene);
    WorldOverview* overview = view != nullptr ? view->worldOverview.Get() : nullptr;
    if (overview == nullptr) return;
    overview->grabMinimapPicture
        = [world = eng::Handle<WorldController>(world), grab = eng::Handle<korvun::engine::ScreenGrabCamera>(grab)](
              const std::shared_ptr<eng::RenderTexture>& texture, eng::Rect shown) {
              if (world.Get() != nullptr && grab.Get() != nullptr)
                  GrabMinimapPicture(*world.Get(), *grab.Get(), texture, shown);
          };
}

/// A saved game's header keeps the desktop world as the screen grab draws it; a grab that fails leaves the save
/// without a picture, and the list shows the map's own instead.
void HandSavePictureGrab(WorldController& world, korvun::engine::ScreenGrabCamera& grab)
{
    world.takeSavePicture = [grab = eng::Handle<korvun::engine::ScreenGrabCamera>(grab)]() -> std::vector<uint8_t> {
        korvun::engine::ScreenGrabCamera* camera = grab.Get();
        if (camera == nullptr) return {};
        eng::IoValue<std::vector<uint8_t>> picture = camera->GrabWorld();
        if (picture.HasError()) {
            korvun::engine::Log::Warning("The saved game takes no picture of the world: {0}", picture.ErrorText());
            return {};
        }
        return std::move(picture.Value());
    };
}

/// The phone's bottom bar covers the foot of the screen: the map camera fits the map into the part above it, so
/// the bottom row of zones can always be brought clear of the bar.
void FitMapAboveTheBottomBar(GameCamera2d& camera, eng::Scene& interfaceScene)
{
    GameView* view = GameViewIn(interfaceScene);
    eng::UiRect* screen = view != nullptr ? view->GetEntity().Get<eng::UiRect>() : nullptr;
    BottomBar* bar = view != nullptr ? view->bottomBar.Get() : nullptr;
    eng::UiRect* bar_rect = bar != nullptr ? bar->GetEntity().Get<eng::UiRect>() : nullptr;
    // Read from the bar's anchoring at the screen's foot: the screen may not be laid out yet.
    if (screen == nullptr || bar_rect == nullptr || bar_rect->AnchorMax().y > 0.0f) return;
    const float bar_top = bar_rect->AnchoredPosition().y + bar_rect->SizeDelta().y * (1.0f - bar_rect->Pivot().y);
    eng::Entity& area = interfaceScene.CreateEntity("MapViewport");
    area.GetTransform().SetParent(&screen->GetTransform(), false);
    auto& rect = area.Add<eng::UiRect>();
    rect.SetAnchors({ 0.0f, 0.0f }, { 1.0f, 1.0f });
    rect.SetPivot({ 0.5f, 0.5f });
    rect.SetSizeDelta({ 0.0f, -bar_top });
    rect.SetAnchoredPosition({ 0.0f, bar_top / 2 });
    // The interface is laid out for the screen now, so the camera fits the map before the first frame shows it.
    const eng::Transform* canvas_transform = screen->GetTransform().Parent();
    if (eng::Canvas* canvas = canvas_transform != nullptr ? canvas_transform->GetEntity().Get<eng::Canvas>() : nullptr)
        canvas->Apply({ static_cast<float>(eng::Screen::Width()), static_cast<float>(eng::Screen::Height()) });
    camera.viewport = &rect;
    camera.fullscreen = screen;
    camera.SetWorldSize(camera.worldsize);
}

/// The part of the screen the strips at its top and foot leave clear of the interface: the screen's layout names it
/// "MapClearArea" in the map's interface.
eng::UiRect* MapClearArea(eng::Scene& interfaceScene)
{
    GameView* view = GameViewIn(interfaceScene);
    eng::Entity* map = view != nullptr ? view->mainMapUI.Get() : nullptr;
    eng::Transform* area = map != nullptr ? map->GetTransform().Find("MapClearArea") : nullptr;
    return area != nullptr ? area->GetEntity().Get<eng::UiRect>() : nullptr;
}

/// The map's camera and the interface over a world whose systems stand.
std::optional<std::string> ShowWorld(eng::Engine& engine, WorldController& world, eng::Scene& interfaceScene,
    bool desktop, std::optional<DebugRenderMode> debugView)
{
    eng::Scene& level = world.GetEntity().GetScene();
    if (desktop && eng::Camera::Main() != nullptr) {
        // A desktop level brings its terrain, borders and camera: the camera becomes the map's, fitted to the
        // scene's bounds.
        if (debugView) world.SetDebugRenderMode(*debugView);
        ButtonEvents* keys = engine.GetScenes().FindOfType<ButtonEvents>();
        // A level whose own camera carries no key listener gets one for the screen's keys (the speeds, the news,
        // the command window and the pause menu).
        if (keys == nullptr) keys = &interfaceScene.CreateEntity("Key Listener").Add<ButtonEvents>();
        LerpCamera3d& map_camera = AddDesktopMapCamera(world, *eng::Camera::Main(), kMapMargin);
        map_camera.SetupButtonEvents(*keys);
        if (world.input() != nullptr) world.input()->Subscribe(map_camera, -1);
        if (world.tokens != nullptr) world.tokens->AttachCamera(map_camera);
        AnchorTokenHandles(interfaceScene, &map_camera);
        AddZoneDrone(world);
        korvun::engine::ScreenGrabCamera* grab = AddScreenGrabCamera(world);
        SettingsScreen* pause = AddPauseMenu(interfaceScene, world, desktop, keys);
        std::optional<std::string> refused = OpenGameView(interfaceScene, world, desktop, keys, pause);
        if (!refused && grab != nullptr) HandMinimapGrab(interfaceScene, world, *grab);
        if (grab != nullptr) HandSavePictureGrab(world, *grab);
        // The map is seen between the strips at the top and the foot of the screen, which may be looked past.
        if (eng::UiRect* clear = !refused ? MapClearArea(interfaceScene) : nullptr) map_camera.viewport = *clear;
        return refused;
    }
    const eng::Rect box = world.meta != nullptr ? world.meta->CameraBounds(world.zones, 1.0f) : eng::Rect {};
    const float left = box.x, right = box.x + box.width, bottom = box.y, top = box.y + box.height;
    // The map camera of the layout looks at the zones' box from a rig at its centre, so it clamps around the map
    // however the level placed it; the rig carries the scene's key listener the camera keys come through.
    const char* camera_path = desktop ? kDesktopCamera : kPhoneCamera;
    const std::shared_ptr<const eng::Template> camera_template = eng::Resources::LoadTemplate(camera_path);
    if (camera_template == nullptr) return "no map camera: its data folder lacks \"" + std::string(camera_path) + "\"";
    eng::Entity& rig = eng::Copy(*camera_template, level);
    rig.GetTransform().SetLocalPosition({ (left + right) / 2, (bottom + top) / 2, 0 });
    GameCamera2d* found_camera = rig.GetInChildren<GameCamera2d>(true);
    ButtonEvents* keys = rig.Get<ButtonEvents>();
    if (found_camera == nullptr || keys == nullptr)
        return "the map camera \"" + std::string(camera_path) + "\" holds no map camera with its key listener";
    GameCamera2d& map_camera = *found_camera;
    // The view draws the level as its file places it, unstretched, so the camera fits the map as it is drawn.
    map_camera.stretch = { 1.0f, 1.0f };
    map_camera.SetWorldSize({ (right - left) * kMapMargin, (top - bottom) * kMapMargin });
    map_camera.SetupButtonEvents(*keys);
    if (world.input() != nullptr) world.input()->Subscribe(map_camera, -1);
    if (world.tokens != nullptr) world.tokens->AttachCamera(map_camera);
    if (desktop) AnchorTokenHandles(interfaceScene, &map_camera);

    if (debugView) world.SetDebugRenderMode(*debugView);
    SettingsScreen* pause = AddPauseMenu(interfaceScene, world, desktop, keys);
    if (auto refused = OpenGameView(interfaceScene, world, desktop, keys, pause)) return refused;
    if (!desktop) {
        FitMapAboveTheBottomBar(map_camera, interfaceScene);
        // The map is seen between the strips at the top and the foot of the screen, which may be looked past.
        if (eng::UiRect* clear = MapClearArea(interfaceScene)) map_camera.clearArea = *clear;
    }
    return std::nullopt;
}

/// The decisions' peace progress floats over its zone among the map's values; the map lies below the decisions
/// and cannot reach them itself.
void FloatDecisionValues(WorldController& world)
{
    VerticalNotifications* values = world.GetEntity().Get<VerticalNotifications>();
    auto* decisions = dynamic_cast<GameDecisions*>(DecisionsOf(world));
    if (values != nullptr && decisions != nullptr)
        values->Hear(decisions->peaceProgressShown, VerticalNotifications::Peace());
}

} // namespace

std::optional<std::string> BringUpInterface(eng::Engine& engine, WorldController& world, eng::Scene& interfaceScene,
    bool desktop, std::optional<DebugRenderMode> debugView)
{
    // The looks are the layout's own: set the layout before they are made.
    world.desktopLayout = desktop;
    AddGameSystems(world);
    // The looks read the map's project without drawing from the game's generators: the first one stands for
    // all, which is the project itself on every map that has one.
    AddMapOverlays(world, [&world]() -> std::optional<float> {
        if (world.tokens == nullptr) return std::nullopt;
        const std::vector<Infrastructure*> projects = world.tokens->GetTokens<Infrastructure>();
        if (projects.empty()) return std::nullopt;
        return projects.front()->health;
    });
    AddDotSprites(world);
    AddMapEffects(world);
    AddCities(world);
    AddMapWidgets(world);
    AddFieldOverlays(world);
    AddAmbientMachines(world);
    AddTownOverlays(world);
    AddBridgeOverlays(world);
    AddProjectOverlays(world);
    AddVolcanoOverlays(world);
    if (auto refused = ShowWorld(engine, world, interfaceScene, desktop, debugView)) return refused;
    AddCommandCentre(world, interfaceScene, desktop);
    AddNewsPicture(world, interfaceScene);
    // The clouds read the map's camera, which the view has just set up.
    AddClouds(world);
    AddHinterlands(world);
    AddMapNotices(world, engine.GetScenes().FindOfType<GameCamera>());
    FloatDecisionValues(world);
    // A saved game is read once the game screen has joined, so the screen's own records come back with it.
    if (world.IsSavedGameWaiting())
        if (const auto resumed = world.ResumeSavedGame(); resumed.HasError())
            return "the saved game cannot be resumed: " + resumed.ErrorText();
    return std::nullopt;
}

void GameInterface::OnFrame()
{
    if (done) return;
    eng::Engine& engine = eng::Engine::Current();
    WorldController* world = engine.GetScenes().FindOfType<WorldController>();
    if (world == nullptr || world->simulation == nullptr) {
        if (++m_frames > kFramesToGiveUp) {
            done = true;
            refused = "the level started no world";
            korvun::engine::Log::Error("The game cannot start: {0}", *refused);
        }
        return;
    }
    if (++m_frames < kFramesToBuildTheWorld) return;
    done = true;
    refused = BringUpInterface(engine, *world, GetEntity().GetScene(), desktop);
    if (refused) korvun::engine::Log::Error("The game cannot start: {0}", *refused);
}

} // namespace korvun::game
