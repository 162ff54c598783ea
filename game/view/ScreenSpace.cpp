/*
 * Maps points seen by the map camera onto the interface and keeps the anchored objects placed
 * there. Create builds the service and its layer roots, and OnCreated indexes those roots by name
 * and starts listening to the camera. Spawned objects pass through Adopt, which enters them in
 * `items`. After that, a camera change or a moved root makes UpdateAllPositions ask each live
 * object to place itself, which for a plain object leads back to UpdatePosition here.
 */
#include "game/view/ScreenSpace.h"

#include "game/view/ScreenSpaceObject.h"
#include "game/view/UIArrow.h"
#include "game/view/UIArrowHandle.h"

#include "game/view/GameCamera.h"
#include "game/view/LetterboxCamera.h"

#include "foundation/core/Log.h"

#include "eng/core/Engine.h"
#include "eng/core/Fields.h"
#include "eng/core/Screen.h"
#include "eng/core/Transform.h"
#include "eng/render/Camera.h"
#include "eng/ui/Canvas.h"

#include <algorithm>

namespace korvun::engine {

namespace {

// The function-local static is built on first use, so it does not depend on the initialisation
// order of other globals.
eng::Handle<ScreenSpace>& SharedInstance()
{
    static eng::Handle<ScreenSpace> instance;
    return instance;
}

} // namespace

ScreenSpace* ScreenSpace::sharedInstance()
{
    return SharedInstance().Get();
}

ScreenSpace& ScreenSpace::Create(
    eng::Transform& interfaceRoot, korvun::game::GameCamera* camera, korvun::game::LetterboxCamera* interfaceCamera)
{
    // The roots carry no rectangle of their own, so the interface's layout leaves the anchored objects where the
    // service puts them.
    eng::Entity& holder = eng::CreateEntity("Screen Space", &interfaceRoot);
    // OnCreated reads `root` and `gameCamera` and walks the layer roots, so the holder stays
    // inactive until the children exist and the handles are filled.
    holder.SetActive(false);
    for (const char* name : kLayerRoots)
        eng::CreateEntity(name, &holder.GetTransform());
    ScreenSpace& service = holder.Add<ScreenSpace>();
    service.gameCamera = eng::Handle<korvun::game::GameCamera>(camera);
    service.uiCamera = eng::Handle<korvun::game::LetterboxCamera>(interfaceCamera);
    service.canvas = eng::Handle<eng::Canvas>(interfaceRoot.GetEntity().GetInParents<eng::Canvas>(true));
    service.root = eng::Handle<eng::Transform>(holder.GetTransform());
    holder.SetActive(true);
    return service;
}

// `roots` is left out because OnCreated rebuilds it from the children of `root`.
void ScreenSpace::Reflect(eng::Fields& f)
{
    f.Add("gameCamera", gameCamera);
    f.Add("uiCamera", uiCamera);
    f.Add("canvas", canvas);
    f.Add("root", root);
}

void ScreenSpace::OnCreated()
{
    if (sharedInstance() != nullptr)
        Log::Error("ScreenSpace sharedInstance already assigned. Overriding with new instance.");
    SharedInstance() = eng::Handle<ScreenSpace>(*this);
    Listen();
    roots.clear();
    if (eng::Transform* layers = root.Get()) {
        for (eng::Transform* child : layers->Children()) {
            const std::string& name = child->GetEntity().name;
            auto same
                = std::find_if(roots.begin(), roots.end(), [&](const auto& entry) { return entry.first == name; });
            // A repeated name overwrites the handle in its existing slot: children Bottom, Middle,
            // Bottom give two entries, with Bottom still first but pointing at the third child.
            if (same != roots.end())
                same->second = eng::Handle<eng::Transform>(*child);
            else
                roots.emplace_back(name, eng::Handle<eng::Transform>(*child));
        }
    }
}

void ScreenSpace::Listen()
{
    // The callback captures `this`, so OnDestroyed has to stop the listening before the service
    // goes away.
    m_listening.Listen(gameCamera.Get(), [this](korvun::game::GameCamera&) { OnCameraChange(); });
}

void ScreenSpace::OnLateFrame()
{
    const eng::Transform* layers = root.Get();
    if (layers == nullptr) return;
    const eng::Matrix4x4& now = layers->LocalToWorldMatrix();
    // The matrix is empty before the first pass, so that pass places everything. Later frames cost
    // one comparison unless the root's matrix differs.
    if (m_rootPlacedUnder && *m_rootPlacedUnder == now) return;
    m_rootPlacedUnder = now;
    UpdateAllPositions();
}

void ScreenSpace::OnDestroyed()
{
    m_listening.Stop();
    SharedInstance() = eng::Handle<ScreenSpace>();
}

// Goes through viewport coordinates, which do not depend on either camera's size. With no
// interface camera, a viewport point (0.5, 0.25) on a 1920 by 1080 screen becomes (960, 270), and
// z is passed on unchanged. Without a map camera the point comes back as it was given.
eng::Vector3 ScreenSpace::WorldToScreenSpace(eng::Vector3 world) const
{
    const korvun::game::GameCamera* game = gameCamera.Get();
    const eng::Camera* view = game != nullptr ? game->cam.Get() : nullptr;
    if (view == nullptr) return world;
    const eng::Vector3 viewport = view->WorldToViewportPoint(world);
    const korvun::game::LetterboxCamera* ui = uiCamera.Get();
    if (const eng::Camera* target = ui != nullptr ? ui->targetCamera.Get() : nullptr)
        return target->ViewportToWorldPoint(viewport);
    return { viewport.x * static_cast<float>(eng::Screen::Width()),
        viewport.y * static_cast<float>(eng::Screen::Height()), viewport.z };
}

void ScreenSpace::UpdatePosition(ScreenSpaceObject& item)
{
    // An object waiting to be destroyed can still be in `items`, so it is skipped here.
    if (item.IsDestroyPending()) return;
    const eng::Vector3 mapped = WorldToScreenSpace(item.GetWorldPosition());
    item.GetEntity().GetTransform().SetPosition({ mapped.x + item.offset.x, mapped.y + item.offset.y, 0.0f });
}

void ScreenSpace::UpdateAllPositions()
{
    // Handles that no longer resolve are skipped. A placement must not remove its own object from
    // `items`, since erasing the current list node would invalidate this loop's iterator.
    for (const eng::Handle<ScreenSpaceObject>& item : items)
        if (ScreenSpaceObject* placed = item.Get()) placed->UpdatePosition();
}

void ScreenSpace::OnCameraChange()
{
    UpdateAllPositions();
}

void ScreenSpace::Remove(const ScreenSpaceObject& item)
{
    auto found = std::find_if(items.begin(), items.end(), [&](const auto& entry) { return entry.Get() == &item; });
    if (found != items.end()) items.erase(found);
}

UIArrowHandle* ScreenSpace::SpawnArrow(eng::Vector3 a, eng::Vector3 b, std::string_view templatePath,
    std::shared_ptr<eng::Material> material, std::string_view zroot)
{
    return SpawnArrow(a, b, {}, {}, templatePath, std::move(material), zroot);
}

UIArrowHandle* ScreenSpace::SpawnArrow(eng::Vector3 a, eng::Vector3 b, eng::Vector2 aOffset, eng::Vector2 bOffset,
    std::string_view templatePath, std::shared_ptr<eng::Material> material, std::string_view zroot)
{
    UIArrowHandle* handle = Spawn<UIArrowHandle>(templatePath, a, zroot);
    if (handle == nullptr) return nullptr;
    // Spawn has already placed the arrow once, but before its offset and target were known, hence
    // the second placement at the end. An `aOffset` of (10, 4) is stored as (-10, -4).
    handle->offset = { -aOffset.x, -aOffset.y };
    if (korvun::ui::UIArrow* arrow = handle->arrow.Get()) arrow->Init(gameCamera.Get(), std::move(material));
    handle->targetWorldPosition = b;
    handle->targetOffset = bOffset;
    handle->UpdatePosition();
    return handle;
}

// Gives null both for an unknown name and for a layer that has since gone, so the callers'
// fallbacks cover both.
eng::Transform* ScreenSpace::FindRoot(std::string_view name) const
{
    for (const auto& [root_name, layer] : roots)
        if (root_name == name) return layer.Get();
    return nullptr;
}

eng::Transform* ScreenSpace::GetRoot(std::string_view zroot) const
{
    if (eng::Transform* found = FindRoot(zroot)) return found;
    return FindRoot("Middle");
}

// Unlike GetRoot, an unknown name falls back to the common root, not to the "Middle" layer.
eng::Transform* ScreenSpace::SpawnParent(std::string_view zroot) const
{
    if (eng::Transform* found = FindRoot(zroot)) return found;
    return root.Get();
}

// The anchor point must be stored before placing, because UpdatePosition reads it back through the
// object. This calls the service's own placement, not the object's override, so an arrow does not
// aim before SpawnArrow has set its target.
void ScreenSpace::Adopt(ScreenSpaceObject& spawned, eng::Vector3 worldposition)
{
    items.emplace_back(spawned);
    spawned.worldposition = worldposition;
    spawned.screenspace = eng::Handle<ScreenSpace>(*this);
    UpdatePosition(spawned);
}

// Position needs no update here, as the object was just spawned at the anchor's position. Scale
// and rotation are copied once; later placements by the service set the position alone.
void ScreenSpace::Follow(ScreenSpaceObject& spawned, eng::Transform& anchor)
{
    spawned.parent = eng::Handle<eng::Transform>(anchor);
    spawned.UpdateScaleAndRot();
}

void ScreenSpace::Discard(eng::Entity& copy, const std::string& path)
{
    Log::Warning("The template {0} holds no anchored object of the kind asked for.", path);
    eng::Destroy(copy);
}

} // namespace korvun::engine
