#pragma once

#include "game/map/cameras/LerpCamera3d.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"
#include "eng/core/Math.h"
#include "eng/core/Script.h"
#include "eng/io/IoResult.h"

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class Camera;
class MeshFilter;
class RenderTexture;
} // namespace eng

namespace korvun::game {
class ZoneController;
}

namespace korvun::engine {

/// An extra camera of the desktop map scene that draws the 3D region into textures: the desktop minimap's
/// picture, a picture of the whole world, a framed view of one zone, a smaller top view for the multiplayer map,
/// and a file of the greyed map for the multiplayer map backgrounds. Its camera is on only while it draws. The
/// poses are in the object's own space, so the scene places and scales the object to fit its map.
class ScreenGrabCamera final : public eng::Script {
    ENG_SCRIPT(ScreenGrabCamera, 0)

public:
    /// Which collision layers a render draws, by name; a name the scene lacks is no layer.
    class CullingMask {
    public:
        CullingMask() = default;
        CullingMask(std::initializer_list<std::string_view> names);
        /// The camera draws the listed layers and no others.
        void Apply(eng::Camera& camera) const;
        std::vector<int> mask;
    };

    /// Half the view height of the top views, in the object's units.
    static constexpr float kMiniMapSize = 9.0f;
    static constexpr float kMultiplayerSize = 6.0f;
    /// The multiplayer map background file.
    static constexpr int kBackgroundWidth = 1920;
    static constexpr int kBackgroundHeight = 1080;

    void Activate();
    void Deactivate();
    bool IsActive() const;
    /// The whole-world pose with every layer.
    void FocusOnWorld();
    /// Frames one zone, the view kept within one and a half times the terrain's extents.
    void FocusOnZone(const korvun::game::ZoneController& zone);
    /// The world drawn into `saveGameRT`, as PNG bytes.
    eng::IoValue<std::vector<uint8_t>> GrabWorld();
    /// The top view of the desktop minimap into the texture, without the sky; the camera's target and state are
    /// as they were after.
    void FocusOnMiniMap(const std::shared_ptr<eng::RenderTexture>& texture);
    void FocusOnMultiplayer(const std::shared_ptr<eng::RenderTexture>& texture);
    /// The same top views in grey, as a desaturated world shows them.
    void FocusOnMiniMapGrey(const std::shared_ptr<eng::RenderTexture>& texture);
    /// The zone view's texture size; (0, 0) without one.
    eng::Vector2 zoneOverviewSize() const;
    /// The map's background picture for the multiplayer map: the greyed top view, 1920 x 1080 without alpha,
    /// written as "<folder>/<region>.png" (the region's name in lower case, spaces as "_"); the file written.
    eng::IoValue<std::filesystem::path> SaveMultiplayerMinimapScreenshot(
        const std::filesystem::path& folder, const std::string& regionName);
    /// A drawn picture as an opaque PNG (the background files carry no alpha).
    static eng::IoValue<std::vector<uint8_t>> OpaquePng(const eng::RenderTexture& drawn);
    /// The folder of the packaged data where the map backgrounds live.
    static std::filesystem::path MinimapBackgroundsFolder();
    void Logging(std::string_view, std::initializer_list<std::string_view> = {}) const { }

    void Reflect(eng::Fields& fields) override;

    CullingMask def;
    CullingMask minimap;
    korvun::game::LerpCamera3d::Preset zoneOverview { { 0.0f, -20.8f, -18.5f }, { 0.0f, -1.3f, 0.0f }, 10.0f };
    eng::Handle<eng::Camera> cam;
    std::shared_ptr<eng::RenderTexture> zoneOverviewRT;
    std::shared_ptr<eng::RenderTexture> saveGameRT;
    /// The map's terrain, whose extents bound the zone view.
    eng::Handle<eng::MeshFilter> terrain;

protected:
    void OnCreated() override;

private:
    void TopView(const std::shared_ptr<eng::RenderTexture>& texture, float size, bool grey);
    float Scale() const;
};

} // namespace korvun::engine
