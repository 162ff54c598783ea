// The command window's live picture of the command centre: the scene bound to the window, filmed into the
// window's picture while the window shows, growing with every initiative the world applies.

#include "game/hud/CommandWindow.h"

#include "game/view/CommandWorld.h"
#include "game/view/CommandWorld2d.h"
#include "game/view/CommandWorld3d.h"
#include "game/view/MiniCamera.h"
#include "game/view/MiniCamera2d.h"
#include "game/view/MiniCamera3d.h"
#include "game/view/MiniView.h"

#include "game/world/CommandWorldRecord.h"

#include "eng/core/Entity.h"
#include "eng/core/Transform.h"
#include "eng/render/Camera.h"
#include "eng/render/RenderTexture.h"
#include "eng/render/Sprite.h"
#include "eng/ui/Image.h"
#include "eng/ui/UiRect.h"

#include <algorithm>
#include <memory>

namespace korvun::game {

namespace {

/// The picture's texture: square on the phone, whose flat camera stretches the scene to the picture's shape
/// instead; the picture's own shape on the desktop.
std::shared_ptr<eng::RenderTexture> PictureTexture(const eng::Image* picture, bool square)
{
    // The layout gives the picture its size; a closed window is not laid out yet.
    const eng::UiRect* area = picture != nullptr ? picture->Rect() : nullptr;
    const eng::Vector2 size = area != nullptr ? area->SizeDelta() : eng::Vector2 {};
    int width = size.x > 0.0f ? std::clamp(static_cast<int>(size.x), 32, 1024) : 256;
    int height = size.y > 0.0f ? std::clamp(static_cast<int>(size.y), 32, 1024) : 256;
    if (square) width = height = std::max(width, height);
    return std::make_shared<eng::RenderTexture>(width, height);
}

void FilmInto(eng::Camera* eye, const std::shared_ptr<eng::RenderTexture>& texture)
{
    if (eye != nullptr) eye->targetTexture = texture;
}

} // namespace

void CommandWindow::ConfigureCommandWorld(CommandWorld& scene, int32_t floorType)
{
    commandWorld = scene;
    if (auto* flat = dynamic_cast<CommandWorld2d*>(&scene)) flat->Configure(floorType);
    if (auto* deep = dynamic_cast<CommandWorld3d*>(&scene)) deep->PassMeta(floorType);
    if (WorldController* running = world()) {
        CommandCentreCount& count = CommandCentreCount::Of(*running);
        // A loaded game read its count before the scene was there.
        if (scene.progress == 0 && count.Progress() > 0) scene.Initialise(count.Progress());
        m_improved = count.improved.Connect([this] {
            if (CommandWorld* shown = commandWorld.Get()) shown->Improve();
        });
    }
    korvun::engine::MiniView* view = commandWorldMiniView.Get();
    korvun::engine::MiniCamera* eye = scene.camera.Get();
    if (view == nullptr || eye == nullptr) return;
    view->camera = *eye;
    if (eng::Transform* filmed = eye->world.Get()) view->view = filmed->GetEntity();
    eng::Image* picture = view->rawImage.Get();
    const std::shared_ptr<eng::RenderTexture> texture = PictureTexture(picture, !desktop);
    FilmInto(eye->camera.Get(), texture);
    if (auto* orbit = dynamic_cast<korvun::engine::MiniCamera3d*>(eye)) {
        // The drone and the overview take turns at the same picture.
        for (eng::Transform* camera_object : { orbit->drone.Get(), orbit->overview.Get() })
            if (camera_object != nullptr) FilmInto(camera_object->GetEntity().Get<eng::Camera>(), texture);
    }
    if (picture != nullptr) picture->sprite = eng::Sprite::Create(texture);
    // Off until the window shows, as the view switches it.
    eye->GetEntity().SetActive(false);
    if (eng::Entity* filmed = view->view.Get()) filmed->SetActive(false);
    ShowCommandWorld(IsOpen());
}

void CommandWindow::ShowCommandWorld(bool shown)
{
    CommandWorld* scene = commandWorld.Get();
    if (scene == nullptr) return;
    korvun::engine::MiniView* view = commandWorldMiniView.Get();
    if (shown) {
        scene->GetEntity().SetActive(true);
        if (view == nullptr) return;
        // The flat camera fits the picture once it is laid out, which a window shown for the first time now is.
        if (auto* flat = dynamic_cast<korvun::engine::MiniCamera2d*>(view->camera.Get());
            flat != nullptr && !flat->posLerp)
            view->CalibrateCamera();
        view->OnShow();
        // The orbit's cameras switch themselves off when first shown; the window films the whole centre.
        if (auto* orbit = dynamic_cast<korvun::engine::MiniCamera3d*>(view->camera.Get())) {
            const eng::Transform* drone = orbit->drone.Get();
            if (drone == nullptr || !drone->GetEntity().ActiveSelf()) orbit->EnableWorldCamera();
        }
        return;
    }
    if (view != nullptr) view->OnHide();
    scene->GetEntity().SetActive(false);
}

} // namespace korvun::game
