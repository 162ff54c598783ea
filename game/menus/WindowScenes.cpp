/*
 * Copies small filmed scenes into the map's scene and ties them to the in-game windows that
 * display them. Both entry points first look for their window under the game view and stop if it
 * is missing, then let CopyAside place the template far away on a layer of its own. The command
 * centre is handed to its window to configure, while the news picture gets a render texture shared
 * by its camera and its on-screen image.
 */
#include "game/menus/WindowScenes.h"

#include "game/hud/CommandWindow.h"
#include "game/view/CommandWorld.h"
#include "game/view/GameView.h"
#include "game/view/MiniCamera.h"
#include "game/view/MiniView.h"
#include "game/view/NewsPage.h"
#include "game/world/WorldController.h"
#include "game/world/WorldMeta.h"

#include "foundation/core/Log.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Layers.h"
#include "eng/core/Scene.h"
#include "eng/core/Transform.h"
#include "eng/render/Camera.h"
#include "eng/render/RenderTexture.h"
#include "eng/render/Sprite.h"
#include "eng/res/Resources.h"
#include "eng/res/Template.h"
#include "eng/ui/Image.h"
#include "eng/ui/UiRect.h"

#include <algorithm>
#include <memory>
#include <string_view>

namespace korvun::game {

namespace {

constexpr const char* kPhoneCentre = "prefabs/hud/CommandCentre";
constexpr const char* kDesktopCentre = "PC/prefabs/hud/CommandCentre";
constexpr const char* kNewsPicture = "prefabs/hud/NewsPicture";
constexpr std::string_view kTemplateFile[] = { ".json" };
/// Far from every map and from each other, so that a camera still drawing every layer sees nothing of them.
constexpr eng::Vector3 kCentreAside { 10000.0f, 10000.0f, 0.0f };
// The mirrored x keeps this scene 20000 units away from the command centre's.
constexpr eng::Vector3 kNewsAside { -10000.0f, 10000.0f, 0.0f };

// Walks the whole subtree, because a node left on another layer would be missed by a camera that
// draws this layer alone.
void PutOnLayer(eng::Transform& node, int layer)
{
    node.GetEntity().layer = layer;
    for (size_t k = 0; k < node.ChildCount(); ++k)
        PutOnLayer(node.GetChild(k), layer);
}

GameView* FindGameView(eng::Scene& interfaceScene)
{
    for (eng::Entity* root : interfaceScene.RootEntities())
        if (GameView* view = root->GetInChildren<GameView>(true)) return view;
    return nullptr;
}

} // namespace

eng::Entity* CopyAside(
    eng::Scene& scene, const char* path, const char* layerName, eng::Vector3 aside, const char* without)
{
    // Looked up before loading, so an absent scene becomes an information line saying what the
    // player goes without.
    if (!eng::Resources::FindFile(path, kTemplateFile)) {
        korvun::engine::Log::Info("The data folder holds no \"{0}\"; {1}.", path, without);
        return nullptr;
    }
    const std::shared_ptr<const eng::Template> made = eng::Resources::LoadTemplate(path);
    if (made == nullptr) return nullptr;
    eng::Entity& copy = eng::Copy(*made, scene);
    copy.GetTransform().SetLocalPosition(aside);
    const int layer = eng::Layers::SetAside(layerName);
    PutOnLayer(copy.GetTransform(), layer);
    for (eng::Camera* camera : copy.GetAllInChildren<eng::Camera>(true)) {
        camera->cullingMask = eng::Layers::MaskOf(layer);
        camera->filmsSetAside = true;
    }
    return &copy;
}

void AddCommandCentre(WorldController& world, eng::Scene& interfaceScene, bool desktop)
{
    // The window is found before anything is copied, so a screen without one costs no scene.
    GameView* view = FindGameView(interfaceScene);
    CommandWindow* window = view != nullptr ? view->GetEntity().GetInChildren<CommandWindow>(true) : nullptr;
    if (window == nullptr) return;
    const char* path = desktop ? kDesktopCentre : kPhoneCentre;
    eng::Entity* centre = CopyAside(world.GetEntity().GetScene(), path, "CommandCentre", kCentreAside,
        "the command window shows no command centre");
    if (centre == nullptr) return;
    CommandWorld* scene = centre->Get<CommandWorld>();
    if (scene == nullptr) {
        korvun::engine::Log::Warning("\"{0}\" holds no command centre; the command window shows none.", path);
        // A copy without a CommandWorld is of no use to the window, so it is removed again and not
        // left in the map's scene.
        eng::Destroy(*centre);
        return;
    }
    // A world without meta data falls back to floor 0.
    const int32_t floor = world.meta != nullptr ? static_cast<int32_t>(world.meta->floorType) : 0;
    window->ConfigureCommandWorld(*scene, floor);
}

void AddNewsPicture(WorldController& world, eng::Scene& interfaceScene)
{
    GameView* view = FindGameView(interfaceScene);
    NewsPage* page = view != nullptr ? view->GetEntity().GetInChildren<NewsPage>(true) : nullptr;
    korvun::engine::MiniView* picture = page != nullptr ? page->newsMiniView.Get() : nullptr;
    if (picture == nullptr) return;
    eng::Entity* shot = CopyAside(
        world.GetEntity().GetScene(), kNewsPicture, "NewsPicture", kNewsAside, "the news window shows no picture");
    korvun::engine::MiniCamera* eye = shot != nullptr ? shot->GetInChildren<korvun::engine::MiniCamera>(true) : nullptr;
    eng::Camera* camera = eye != nullptr ? eye->camera.Get() : nullptr;
    eng::Image* image = picture->rawImage.Get();
    if (camera == nullptr || image == nullptr) return;
    const eng::UiRect* area = image->Rect();
    // Without a rectangle the picture is taken as 320 by 160. Each side is then held between 32
    // and 1024, so an area of 2000 by 10 gives a texture of 1024 by 32.
    const eng::Vector2 size = area != nullptr ? area->SizeDelta() : eng::Vector2 { 320.0f, 160.0f };
    camera->targetTexture = std::make_shared<eng::RenderTexture>(
        std::clamp(static_cast<int>(size.x), 32, 1024), std::clamp(static_cast<int>(size.y), 32, 1024));
    // The sprite wraps the same texture the camera draws into, which is how the filmed scene
    // reaches the page without copying pixels.
    image->sprite = eng::Sprite::Create(camera->targetTexture);
    picture->camera = *eye;
    picture->view = *shot;
    // Off until the page shows, as the view switches it.
    eye->GetEntity().SetActive(false);
    shot->SetActive(false);
    // A page that is already open has had its moment of showing before the picture was bound, so
    // OnShow is called here by hand, after the scene has been switched off.
    if (page->IsOpen()) picture->OnShow();
}

} // namespace korvun::game
