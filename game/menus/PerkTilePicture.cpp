/*
 * Shows a perk's 3D tile inside a flat menu card by filming a copy of it into a texture. Add
 * places the copy aside, gives its camera a render texture and puts a sprite of that texture on
 * the card. From then on OnLateFrame renders by hand, and only when the mesh reports a changed
 * look.
 */
#include "game/menus/PerkTilePicture.h"

#include "game/menus/MenuWidgets.h"
#include "game/menus/WindowScenes.h"

#include "game/view/PerkMesh.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/core/Scene.h"
#include "eng/core/Transform.h"
#include "eng/render/Camera.h"
#include "eng/render/RenderState.h"
#include "eng/render/RenderTexture.h"
#include "eng/render/Sprite.h"
#include "eng/ui/Image.h"

#include <memory>

namespace korvun::game {

namespace {
/// Far from the menus and from the other windows' scenes; the tiles stand side by side there.
constexpr eng::Vector3 kPerkTilesAside { 10000.0f, -10000.0f, 0.0f };
constexpr float kPerkTileSpacing = 10.0f;
} // namespace

PerkTilePicture* PerkTilePicture::Add(eng::Transform& card, eng::Vector2 anchorMin, eng::Vector2 anchorMax, int slot)
{
    eng::Vector3 aside = kPerkTilesAside;
    // Slot 3 stands at x = 10030, so one tile's camera does not film its neighbour.
    aside.x += kPerkTileSpacing * static_cast<float>(slot);
    eng::Entity* copy = CopyAside(
        card.GetEntity().GetScene(), kTemplate, "PerkTiles", aside, "the perk screen's cards show no tiles");
    PerkMesh* mesh = copy != nullptr ? copy->Get<PerkMesh>() : nullptr;
    eng::Camera* eye = copy != nullptr ? copy->GetInChildren<eng::Camera>(true) : nullptr;
    if (mesh == nullptr || eye == nullptr) {
        // A copy lacking its mesh or camera is removed again, so a failed call leaves no stray
        // tile in the scene.
        if (copy != nullptr) eng::Destroy(*copy);
        return nullptr;
    }
    // Drawn on demand only: the frame's own passes leave the tile out.
    eye->enabled = false;
    eye->targetTexture = std::make_shared<eng::RenderTexture>(kWidth, kHeight);
    eng::Image& shown = AddPanel(card, "Perk Tile", anchorMin, anchorMax, eng::Color::White());
    // Touches pass through the picture to the card beneath.
    shown.raycastTarget = false;
    shown.sprite = eng::Sprite::Create(eye->targetTexture);
    PerkTilePicture& made = shown.GetEntity().Add<PerkTilePicture>();
    made.tile = mesh;
    made.camera = eye;
    made.picture = &shown;
    return &made;
}

void PerkTilePicture::OnLateFrame()
{
    PerkMesh* mesh = tile.Get();
    eng::Camera* eye = camera.Get();
    if (mesh == nullptr || eye == nullptr || !mesh->TakeLookChange()) return;
    // Headless there is nothing to draw into.
    if (eng::RenderState::TryCurrent() == nullptr) return;
    // Only a render that succeeds is counted.
    if (eye->Render()) ++draws;
}

void PerkTilePicture::Reflect(eng::Fields& f)
{
    f.Add("tile", tile);
    f.Add("camera", camera);
    f.Add("picture", picture);
}

} // namespace korvun::game
