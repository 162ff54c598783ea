/*
 * Copies the command centre's template into the map's scene, far from the map and on a layer of
 * its own, and hands it to the command window. The window is looked for first, so without one
 * nothing is loaded. Camera masks are then split so that the centre's cameras draw that layer
 * alone and the other cameras present leave it out.
 */
#include "game/menus/CommandCentreScene.h"

#include "game/hud/CommandWindow.h"
#include "game/view/CommandWorld.h"
#include "game/view/GameView.h"
#include "game/world/WorldController.h"
#include "game/world/WorldMeta.h"

#include "foundation/core/Log.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Scene.h"
#include "eng/core/Scenes.h"
#include "eng/core/Transform.h"
#include "eng/physics/Layers.h"
#include "eng/render/Camera.h"
#include "eng/res/Resources.h"
#include "eng/res/Template.h"

#include <memory>
#include <string_view>
#include <vector>

namespace korvun::game {

namespace {

constexpr const char* kPhoneScene = "prefabs/hud/CommandCentre";
constexpr const char* kDesktopScene = "PC/prefabs/hud/CommandCentre";
constexpr std::string_view kTemplateFile[] = { ".json" };
/// Far from every map, so that a camera still drawing every layer sees nothing of it.
constexpr eng::Vector3 kAside { 10000.0f, 10000.0f, 0.0f };

// Goes through all descendants, since a node left on its old layer would be missed by the centre's
// cameras.
void PutOnLayer(eng::Transform& node, int layer)
{
    node.GetEntity().layer = layer;
    for (size_t k = 0; k < node.ChildCount(); ++k)
        PutOnLayer(node.GetChild(k), layer);
}

// Searches the roots in order and takes the first command window found beneath a GameView; null
// when there is none.
CommandWindow* FindCommandWindow(eng::Scene& interfaceScene)
{
    for (eng::Entity* root : interfaceScene.RootEntities())
        if (GameView* view = root->GetInChildren<GameView>(true))
            if (CommandWindow* window = view->GetEntity().GetInChildren<CommandWindow>(true)) return window;
    return nullptr;
}

} // namespace

void AddCommandCentre(WorldController& world, eng::Scene& interfaceScene, bool desktop)
{
    CommandWindow* window = FindCommandWindow(interfaceScene);
    if (window == nullptr) return;
    const char* path = desktop ? kDesktopScene : kPhoneScene;
    // Looking for the file first lets a data folder without the scene pass with an informational
    // line instead of a failed load.
    if (!eng::Resources::FindFile(path, kTemplateFile)) {
        korvun::engine::Log::Info(
            "The data folder holds no \"{0}\"; the command window shows no command centre.", path);
        return;
    }
    const std::shared_ptr<const eng::Template> made = eng::Resources::LoadTemplate(path);
    if (made == nullptr) return;
    eng::Entity& centre = eng::Copy(*made, world.GetEntity().GetScene());
    CommandWorld* scene = centre.Get<CommandWorld>();
    if (scene == nullptr) {
        korvun::engine::Log::Warning("\"{0}\" holds no command centre; the command window shows none.", path);
        // The copy is already in the map's scene by now, so it has to be removed again.
        eng::Destroy(centre);
        return;
    }
    centre.GetTransform().SetLocalPosition(kAside);
    const int layer = eng::Layers::Register("CommandCentre");
    PutOnLayer(centre.GetTransform(), layer);
    const uint32_t own = eng::Layers::MaskOf(layer);
    const std::vector<eng::Camera*> filming = centre.GetAllInChildren<eng::Camera>(true);
    // This loop also reaches the centre's own cameras and takes the layer from them, so the loop
    // that gives it back must come second. Cameras created after this call are not covered.
    for (eng::Camera* camera : eng::Engine::Current().GetScenes().FindAllOfType<eng::Camera>(true))
        camera->cullingMask &= ~own;
    for (eng::Camera* camera : filming)
        camera->cullingMask = own;
    // Without world data the floor type falls back to 0.
    const int32_t floor = world.meta != nullptr ? static_cast<int32_t>(world.meta->floorType) : 0;
    window->ConfigureCommandWorld(*scene, floor);
}

} // namespace korvun::game
