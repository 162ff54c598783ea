#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"
#include "eng/core/Math.h"
#include "eng/core/Script.h"
#include "eng/render/PropertyBlock.h"
#include "eng/render/ShaderProperties.h"

#include <memory>
#include <string>
#include <vector>

namespace eng {
class Camera;
class Material;
class MeshRenderer;
class RenderTexture;
} // namespace eng

namespace korvun::game {

class WorldController;

/// The desktop map's zone grounds drawn once into a picture of the map seen from above, which the terrain, its
/// borders, its roads and the ground's decals lay over themselves in their own pass: the see-through grounds over the
/// whole map would otherwise shade every pixel of it a second time. The picture is drawn again when a ground's values
/// change. A ground whose values change (a selection pulse, a fade, the scanner or the bars scrolling with the map's
/// clock) leaves the picture and is drawn over the terrain as it was, until it has rested for a few frames.
class ZoneGroundPicture final : public eng::Script {
    ENG_SCRIPT(ZoneGroundPicture, 100)

public:
    /// Texels of the picture along a map unit, at most: about the screen's pixels where the desktop camera comes
    /// nearest the ground at 1920x1080. The rasteriser's texture reads cost more the larger the picture (twice
    /// the texels cost four times the ground's own time), while the lattice's soft lines keep their look.
    static constexpr float kTexelsPerUnit = 1.0f;
    /// The frames a ground's values must stay the same before it goes back into the picture.
    static constexpr int kRestingFrames = 8;

    ZoneGroundPicture();
    ~ZoneGroundPicture() override;

    /// Takes the grounds into the picture and lays it over the level's terrain, borders and roads; does nothing
    /// without grounds or without a terrain.
    void Attach(WorldController& world, const std::vector<eng::MeshRenderer*>& grounds);

    /// Lays the picture over a piece that lies on the terrain under the grounds' lift (the ground's decals), in
    /// its own pass, as over the terrain; nothing before `Attach` found a terrain.
    void Drape(eng::MeshRenderer& piece);

    /// How many times the picture has been drawn, and how many grounds are drawn as they are now.
    int Redraws() const { return m_redraws; }
    int LiveGrounds() const;
    /// The picture the terrain reads; none before `Attach` found a terrain.
    const std::shared_ptr<eng::RenderTexture>& Picture() const { return m_picture; }

    void Reflect(eng::Fields&) override { }

protected:
    void OnLateFrame() override;

private:
    struct Ground {
        eng::Handle<eng::MeshRenderer> renderer;
        int layer = 0; ///< The layer it is drawn on while it changes.
        eng::PropertyBlock block;
        eng::ShaderProperties material_values;
        std::vector<std::string> material_keywords;
        uint64_t mesh_version = 0;
        bool drawn = true;
        bool live = false;
        int resting = 0;
    };

    /// Whether the ground's values differ from those it had last frame; remembers them.
    static bool Changed(Ground& ground);
    /// Whether its program reads the map's clock at every frame.
    static bool Animated(const eng::MeshRenderer& renderer);
    void Draw();

    std::vector<Ground> m_grounds;
    std::shared_ptr<eng::RenderTexture> m_picture;
    eng::Vector4 m_area;
    eng::Handle<eng::Camera> m_camera;
    int m_picture_layer = -1;
    bool m_stale = true;
    int m_redraws = 0;
};

/// Takes the desktop grounds of the world's zones into the world's ground picture, once; none on the phone or
/// on a map without terrain.
ZoneGroundPicture* AddZoneGroundPicture(WorldController& world, const std::vector<eng::MeshRenderer*>& grounds);

} // namespace korvun::game
