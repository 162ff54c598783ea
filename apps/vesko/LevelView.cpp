#include "LevelView.h"

#include "game/app/settings/ButtonEvents.h"
#include "game/decisions/GameDecisions.h"
#include "game/events/GameEvents.h"
#include "game/initiatives/TechCard.h"
#include "game/map/DotSprites.h"
#include "game/map/ZoneLooks.h"
#include "game/missions/MissionController.h"
#include "game/services/WorldServices.h"
#include "game/tokens/TokenSystems.h"
#include "game/tokens/WorldTokens.h"
#include "game/view/Clock.h"
#include "game/view/GameCamera2d.h"
#include "game/view/GameView.h"
#include "game/view/ScreenSpace.h"
#include "game/world/DebugRenderMode.h"
#include "game/world/GlobalState.h"
#include "game/world/LevelFile.h"
#include "game/world/WorldController.h"
#include "game/world/WorldMeta.h"
#include "game/world/ZoneController.h"
#include "game/zoneprojects/ZoneActions.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Scene.h"
#include "eng/core/Scenes.h"
#include "eng/core/Transform.h"
#include "eng/io/Folders.h"
#include "eng/render/LineRenderer.h"
#include "eng/res/Resources.h"
#include "eng/res/SceneFile.h"
#include "eng/res/Template.h"
#include "eng/ui/Canvas.h"
#include "eng/ui/UiRect.h"
#include "foundation/core/Log.h"
#include "foundation/geometry/InputEvents.h"
#include "foundation/view/ErrorBox.h"

#include <algorithm>

namespace {

/// The level's world starts on its first frame; the view waits that long.
constexpr int kFramesToBuildTheWorld = 2;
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

/// A debug view the map draws, by its name; none for another name or a view not drawn yet.
std::optional<korvun::game::DebugRenderMode> ViewNamed(const std::string& name)
{
    const std::optional<int64_t> value
        = EngEnumInfo(eng::EnumTag<korvun::game::DebugRenderMode> {}).ValueOf(name, true);
    if (!value) return std::nullopt;
    const auto mode = static_cast<korvun::game::DebugRenderMode>(*value);
    if (!korvun::game::IsDrawnDebugRenderMode(mode)) return std::nullopt;
    return mode;
}

std::string DrawnViewNames()
{
    std::string names;
    for (const eng::EnumValueName& entry : EngEnumInfo(eng::EnumTag<korvun::game::DebugRenderMode> {}).values)
        if (korvun::game::IsDrawnDebugRenderMode(static_cast<korvun::game::DebugRenderMode>(entry.value)))
            names += (names.empty() ? "" : ", ") + std::string(entry.name);
    return names;
}

/// The desktop layout's token badges: an interface canvas of their own, under the game screen's, whose screen
/// space keeps each badge where the map camera shows its token.
void AnchorTokenHandles(eng::Scene& scene, korvun::game::GameCamera* map_camera)
{
    eng::Entity& canvas_entity = scene.CreateEntity("Map Badges");
    eng::Canvas& canvas = canvas_entity.Add<eng::Canvas>();
    canvas.sortOrder = 4;
    canvas.scaleMode = eng::CanvasScaleMode::ScaleWithScreenSize;
    canvas.referenceResolution = { 1280, 720 };
    canvas.matchWidthOrHeight = 0.5f;
    korvun::engine::ScreenSpace::Create(canvas.Rect().GetTransform(), map_camera);
}

/// The game screen of the layout on its own canvas over the map, bound to the world and listening to the keys. A
/// data folder without the screen's layout (a bare map's) shows the map alone; one whose layout holds no game view
/// is refused with the reason.
std::optional<std::string> OpenGameView(
    eng::Scene& scene, korvun::game::WorldController& world, Layout layout, korvun::game::ButtonEvents* keys)
{
    const bool desktop = layout == Layout::Desktop;
    const char* view_path = desktop ? kDesktopGameView : kPhoneGameView;
    static constexpr std::string_view kLayoutFile[] = { ".json" };
    if (!eng::Resources::FindFile(view_path, kLayoutFile)) {
        korvun::engine::Log::Info("The data folder holds no game screen \"{0}\"; the map is shown alone.", view_path);
        return std::nullopt;
    }
    eng::Entity& canvas_entity = scene.CreateEntity("Interface");
    eng::Canvas& canvas = canvas_entity.Add<eng::Canvas>();
    canvas.sortOrder = 5;
    canvas.scaleMode = eng::CanvasScaleMode::ScaleWithScreenSize;
    canvas.referenceResolution = desktop ? eng::Vector2 { 1280, 720 } : eng::Vector2 { 540, 960 };
    canvas.matchWidthOrHeight = 0.5f;
    eng::Entity& copy = eng::Copy(*eng::Resources::LoadTemplate(view_path), &canvas.Rect().GetTransform());
    korvun::game::GameView* view = copy.Get<korvun::game::GameView>();
    if (view == nullptr) return "the game screen \"" + std::string(view_path) + "\" holds no game view";
    if (const char* box_path = desktop ? kDesktopErrorBox : kPhoneErrorBox;
        eng::Resources::FindFile(box_path, kLayoutFile))
        view->errorBox = eng::Copy(*eng::Resources::LoadTemplate(box_path), &canvas.Rect().GetTransform())
                             .Get<korvun::engine::ErrorBox>();
    view->Join(world);
    // A level whose own camera carries no key listener gets one for the screen's keys (the speeds, the news and
    // the command window).
    if (keys == nullptr) keys = &scene.CreateEntity("Key Listener").Add<korvun::game::ButtonEvents>();
    view->ListenTo(*keys);
    view->ReloadGui();
    return std::nullopt;
}

} // namespace

std::optional<std::string> LevelView::Open(eng::Engine& engine, const std::filesystem::path& level_file,
    const std::optional<std::string>& debug_view, Layout layout)
{
    const com::korvunworks::foundation::Error<korvun::game::LevelFile> level
        = korvun::game::LevelFile::Check(level_file, korvun::game::LevelFile::TerrainSheetOf(level_file));
    if (level.HasError()) return level.ErrorText();
    if (debug_view && !ViewNamed(*debug_view))
        return "there is no debug view '" + *debug_view + "'; the views are " + DrawnViewNames();
    m_debug_view = debug_view;
    m_layout = layout;
    m_level = level.GetValue();
    // A level lives in a data folder's "levels" folder, beside the sheets it names.
    eng::SetPackagedDataFolder(m_level.dataFolder);
    eng::UseSceneFiles(engine.GetScenes());
    // Every game starts with no pause, dialog or menu held, whatever the previous one left.
    korvun::game::GlobalState::Reset();
    m_load = engine.GetScenes().Load(m_level.scene);
    m_pending = true;
    return std::nullopt;
}

std::optional<std::string> LevelView::AfterFrame(eng::Engine& engine)
{
    if (!m_pending) return std::nullopt;
    const std::string named = "level file \"" + m_level.file.string() + "\"";
    if (m_load && m_load->IsDone() && !m_load->Error().empty()) {
        m_pending = false;
        return named + " cannot be loaded: " + m_load->Error();
    }
    korvun::game::WorldController* world = engine.GetScenes().FindOfType<korvun::game::WorldController>();
    if (world == nullptr || world->simulation == nullptr) {
        if (m_load && m_load->IsDone() && ++m_frames > kFramesToBuildTheWorld) {
            m_pending = false;
            return named + " loaded without a world that starts";
        }
        return std::nullopt;
    }
    if (++m_frames < kFramesToBuildTheWorld) return std::nullopt;
    m_pending = false;
    korvun::game::AddZoneLooks(*world);
    korvun::game::AddDotSprites(*world);
    korvun::game::ConnectWorldServices(*world);
    korvun::game::AddTokenSystems(*world);
    korvun::game::projects::ZoneActions::AddTo(*world);
    korvun::GameEvents::AddTo(*world);
    korvun::game::GameDecisions::AddTo(*world);
    korvun::ui::TechCard::AddTo(*world);
    korvun::game::MissionController::AddTo(*world);
    world->desktopLayout = m_layout == Layout::Desktop;

    eng::Scene& scene = engine.GetScenes().ActiveScene();
    if (m_layout == Layout::Desktop && eng::Camera::Main() != nullptr) {
        // A desktop level brings its terrain, borders and camera: it is shown as it stands.
        if (m_debug_view) world->SetDebugRenderMode(*ViewNamed(*m_debug_view));
        AnchorTokenHandles(scene, engine.GetScenes().FindOfType<korvun::game::GameCamera>());
        if (auto refused
            = OpenGameView(scene, *world, m_layout, engine.GetScenes().FindOfType<korvun::game::ButtonEvents>()))
            return named + ": " + *refused;
        return std::nullopt;
    }
    float left = 0, right = 0, bottom = 0, top = 0;
    bool first = true;
    for (const korvun::game::ZoneController* zone : world->zones) {
        const eng::Rect box = zone->polygon.absBounds();
        left = first ? box.x : std::min(left, box.x);
        bottom = first ? box.y : std::min(bottom, box.y);
        right = first ? box.x + box.width : std::max(right, box.x + box.width);
        top = first ? box.y + box.height : std::max(top, box.y + box.height);
        first = false;

        eng::Entity& outline = scene.CreateEntity(zone->ident() + " outline");
        eng::LineRenderer& line = outline.Add<eng::LineRenderer>();
        std::vector<eng::Vector3> points;
        for (const eng::Vector2 p : zone->polygon.coordinates)
            points.push_back({ p.x + zone->polygon.position.x, p.y + zone->polygon.position.y, 0 });
        line.SetPositions(std::move(points));
        line.loop = true;
        line.startWidth = line.endWidth = 2.0f;
        line.startColor = line.endColor = { 0.30f, 0.34f, 0.30f, 1 };
    }
    // The map camera of the layout looks at the zones' box from a rig at its centre, so it clamps around the map
    // however the level placed it; the rig carries the scene's key listener the camera keys come through.
    const char* camera_path = m_layout == Layout::Desktop ? kDesktopCamera : kPhoneCamera;
    const std::shared_ptr<const eng::Template> camera_template = eng::Resources::LoadTemplate(camera_path);
    if (camera_template == nullptr)
        return named + " has no map camera: its data folder lacks \"" + std::string(camera_path) + "\"";
    eng::Entity& rig = eng::Copy(*camera_template, scene);
    rig.GetTransform().SetLocalPosition({ (left + right) / 2, (bottom + top) / 2, 0 });
    korvun::game::GameCamera2d* found_camera = rig.GetInChildren<korvun::game::GameCamera2d>(true);
    korvun::game::ButtonEvents* keys = rig.Get<korvun::game::ButtonEvents>();
    if (found_camera == nullptr || keys == nullptr)
        return "the map camera \"" + std::string(camera_path) + "\" holds no map camera with its key listener";
    korvun::game::GameCamera2d& map_camera = *found_camera;
    // The view draws the level as its file places it, unstretched, so the camera fits the map as it is drawn.
    map_camera.stretch = { 1.0f, 1.0f };
    map_camera.SetWorldSize({ (right - left) * kMapMargin, (top - bottom) * kMapMargin });
    map_camera.SetupButtonEvents(*keys);
    if (world->input() != nullptr) world->input()->Subscribe(map_camera, -1);
    if (world->tokens != nullptr) world->tokens->AttachCamera(map_camera);
    if (m_layout == Layout::Desktop) AnchorTokenHandles(scene, &map_camera);

    if (m_debug_view) world->SetDebugRenderMode(*ViewNamed(*m_debug_view));
    if (auto refused = OpenGameView(scene, *world, m_layout, keys)) return named + ": " + *refused;
    return std::nullopt;
}
