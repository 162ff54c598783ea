#pragma once

#include "game/view/CameraListening.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Entity.h"
#include "eng/core/Handle.h"
#include "eng/core/Math.h"
#include "eng/core/Script.h"
#include "eng/res/Resources.h"
#include "eng/res/Template.h"

#include <cstdint>
#include <list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {
class Camera;
class Material;
class Canvas;
class UiRect;
} // namespace eng

namespace korvun::game {
class LetterboxCamera;
}

namespace korvun::engine {

class ScreenSpaceObject;
class UIArrowHandle;

/// The scene's one keeper of interface objects that belong to map points: it maps a point seen by the map
/// camera to the same place on the interface, and re-places every anchored object when the map camera
/// changes. Between camera changes it does nothing; owners re-place their own object when its anchor moves.
class ScreenSpace : public eng::Script {
    ENG_SCRIPT(ScreenSpace, 0)

public:
    /// The map camera whose view is mapped; its changes re-place every anchored object.
    eng::Handle<korvun::game::GameCamera> gameCamera;
    /// The interface camera; without one the interface is the screen itself, one unit a pixel (an overlay
    /// canvas).
    eng::Handle<korvun::game::LetterboxCamera> uiCamera;
    /// The anchored objects in spawn order.
    std::list<eng::Handle<ScreenSpaceObject>> items;
    eng::Handle<eng::Canvas> canvas;
    /// Where anchored objects are placed; its direct children are the layer roots.
    eng::Handle<eng::Transform> root;
    /// The layer roots by name, in child order; a later child of the same name replaces an earlier one.
    std::vector<std::pair<std::string, eng::Handle<eng::Transform>>> roots;

    /// The layer roots callers place anchored objects under, in drawing order: markers at the bottom, the
    /// tokens' badges in the middle, arrows over both.
    static constexpr const char* kLayerRoots[] = { "Bottom", "Middle", "Arrows" };

    /// The live service, or null.
    static ScreenSpace* sharedInstance();
    /// A scene's service on an object of its own under `interfaceRoot` (an object of an interface canvas),
    /// holding the layer roots in drawing order and mapping what `camera` sees onto the interface drawn
    /// through `interfaceCamera`. Without a map camera map points are interface points; without an interface
    /// camera the interface is the screen, one unit a pixel.
    static ScreenSpace& Create(eng::Transform& interfaceRoot, korvun::game::GameCamera* camera,
        korvun::game::LetterboxCamera* interfaceCamera = nullptr);

    /// A map point to the interface point at the same place on screen, at the same distance before the camera.
    eng::Vector3 WorldToScreenSpace(eng::Vector3 world) const;
    /// Places one object at its mapped anchor plus its offset, at depth 0.
    void UpdatePosition(ScreenSpaceObject& item);
    /// Places every object, first to last, through its own placement (arrows re-aim too).
    void UpdateAllPositions();
    /// The map camera moved or zoomed.
    void OnCameraChange();

    /// Copies the template under the layer root `zroot` (or `root` when there is none of that name), anchors
    /// it at the point and places it once. Null, with nothing left behind, when the copy is no `T`.
    template <class T> T* Spawn(const eng::Template& original, eng::Vector3 worldposition, std::string_view zroot)
    {
        eng::Entity& copy = eng::Copy(original, SpawnParent(zroot));
        T* spawned = copy.Get<T>();
        if (spawned == nullptr) {
            Discard(copy, original.Path());
            return nullptr;
        }
        Adopt(*spawned, worldposition);
        return spawned;
    }
    /// The same, following the anchor from now on (and copying its scale and rotation).
    template <class T> T* Spawn(const eng::Template& original, eng::Transform& anchor, std::string_view zroot)
    {
        T* spawned = Spawn<T>(original, anchor.Position(), zroot);
        if (spawned != nullptr) Follow(*spawned, anchor);
        return spawned;
    }
    template <class T> T* Spawn(std::string_view path, eng::Vector3 worldposition, std::string_view zroot)
    {
        return Spawn<T>(*eng::Resources::LoadTemplate(path), worldposition, zroot);
    }
    template <class T> T* Spawn(std::string_view path, eng::Transform& anchor, std::string_view zroot)
    {
        return Spawn<T>(*eng::Resources::LoadTemplate(path), anchor, zroot);
    }
    /// Forgets the object (its first entry).
    void Remove(const ScreenSpaceObject& item);

    /// An arrow anchored at `a` pointing at `b`; its start moves by -aOffset, its tip by -bOffset.
    UIArrowHandle* SpawnArrow(eng::Vector3 a, eng::Vector3 b, std::string_view templatePath,
        std::shared_ptr<eng::Material> material, std::string_view zroot);
    UIArrowHandle* SpawnArrow(eng::Vector3 a, eng::Vector3 b, eng::Vector2 aOffset, eng::Vector2 bOffset,
        std::string_view templatePath, std::shared_ptr<eng::Material> material, std::string_view zroot);

    /// The layer root of that name, else the one named "Middle" (null when the scene has neither).
    eng::Transform* GetRoot(std::string_view zroot) const;

    void Reflect(eng::Fields& f) override;

protected:
    void OnCreated() override;
    /// Re-places every object when the interface they hang under has moved or scaled (a new screen size lays
    /// its canvas out again): a placement is kept in the interface's own terms, so it would drift off its
    /// anchor until the next camera change. Otherwise nothing.
    void OnLateFrame() override;
    void OnDestroyed() override;

private:
    eng::Transform* SpawnParent(std::string_view zroot) const;
    void Listen();
    eng::Transform* FindRoot(std::string_view name) const;
    void Adopt(ScreenSpaceObject& spawned, eng::Vector3 worldposition);
    static void Follow(ScreenSpaceObject& spawned, eng::Transform& anchor);
    static void Discard(eng::Entity& copy, const std::string& path);

    korvun::game::CameraListening m_listening;
    /// Where the root stood on screen when every object was last placed under it.
    std::optional<eng::Matrix4x4> m_rootPlacedUnder;
};

} // namespace korvun::engine
