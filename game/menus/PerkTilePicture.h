#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"
#include "eng/core/Math.h"
#include "eng/core/Script.h"

#include <cstdint>

namespace eng {
class Camera;
class Image;
class Transform;
} // namespace eng

namespace korvun::game {

class PerkMesh;

/// A perk's 3D tile in a menu card: the tile stands aside in the menu's scene, its own camera films it into a
/// picture the card shows, and the picture is drawn again only on the frames the tile's look changed.
class PerkTilePicture final : public eng::Script {
    ENG_SCRIPT(PerkTilePicture, 0)

public:
    /// The tile template the desktop perk screen copies.
    static constexpr const char* kTemplate = "PC/prefabs/menu/PerkTile";
    /// The picture's pixels: about one and a half of its interface size at the desktop's reference size.
    static constexpr int kWidth = 448;
    static constexpr int kHeight = 304;

    eng::Handle<PerkMesh> tile;
    eng::Handle<eng::Camera> camera;
    eng::Handle<eng::Image> picture;
    /// How many times the tile was drawn into the picture.
    int64_t draws = 0;

    /// A picture over the card's area between the anchors, filming a copy of the tile template placed aside
    /// (the `slot`-th, apart from the others); none (logged) when the data folder holds no tile.
    static PerkTilePicture* Add(eng::Transform& card, eng::Vector2 anchorMin, eng::Vector2 anchorMax, int slot);

    void Reflect(eng::Fields& fields) override;

protected:
    void OnLateFrame() override;
};

} // namespace korvun::game
