/*
 * Adds two template-made camera rigs to a desktop map scene and takes greyed pictures of the map
 * from above with one of them. Both rigs are copied in through one helper that answers null when
 * the template is absent, so callers must expect no camera. A picture is taken by framing the
 * screen grab to a map rectangle, switching the zones' looks to their grab mode, drawing and
 * switching them back. The multiplayer background goes the same way into a texture of its own and
 * comes out as PNG bytes.
 */
#include "game/map/cameras/DesktopMiniCameras.h"

#include "game/map/ZoneLooks.h"
#include "game/map/ZoneRenderer.h"
#include "game/map/cameras/ScreenGrabCamera.h"
#include "game/view/ZoneDroneCameraController.h"

#include "game/world/WorldController.h"
#include "game/world/WorldMeta.h"
#include "game/world/ZoneController.h"

#include "foundation/core/Log.h"

#include "eng/core/Entity.h"
#include "eng/core/Layers.h"
#include "eng/core/Scene.h"
#include "eng/core/Transform.h"
#include "eng/render/RenderTexture.h"
#include "eng/res/Resources.h"
#include "eng/res/Template.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string_view>

namespace korvun::game {

namespace {

constexpr const char* kZoneDrone = "PC/prefabs/cameras/ZoneDroneCamera";
constexpr const char* kScreenGrab = "PC/prefabs/cameras/ScreenGrabCamera";
constexpr std::string_view kTemplateFile[] = { ".json" };

/// The template copied into the world's scene; none, with the reason, without it.
eng::Entity* CopyIntoLevel(WorldController& world, const char* path, const char* without)
{
    // Looking the file up first turns a missing template into one log line that says what the
    // scene goes without; a template that is found but loads as null returns null without that
    // line.
    if (!eng::Resources::FindFile(path, kTemplateFile)) {
        korvun::engine::Log::Info("The data folder holds no \"{0}\"; {1}.", path, without);
        return nullptr;
    }
    const std::shared_ptr<const eng::Template> made = eng::Resources::LoadTemplate(path);
    if (made == nullptr) return nullptr;
    return &eng::Copy(*made, world.GetEntity().GetScene());
}

/// Stands the screen grab over the middle of a map rectangle, scaled so that its top views' half height is
/// the rectangle's.
void Frame(korvun::engine::ScreenGrabCamera& grab, eng::Rect shown)
{
    // Only the height sets the scale, the width just moves the centre: a rectangle 600 high gives
    // 300 / kMiniMapSize, so a half height of kMiniMapSize becomes 300 map units.
    eng::Transform& place = grab.GetEntity().GetTransform();
    const eng::Vector2 centre = shown.Center();
    const float scale = shown.height / 2.0f / korvun::engine::ScreenGrabCamera::kMiniMapSize;
    place.SetLocalPosition({ centre.x, centre.y, 0.0f });
    place.SetLocalScale({ scale, scale, scale });
}

// Calls come in pairs around a drawing, true before and false after. Null zones and zones without
// a look are passed over.
void EngageScreenGrabMode(WorldController& world, bool engage)
{
    for (ZoneController* zone : world.zones)
        if (ZoneRenderer* look = zone != nullptr ? LookOf(*zone) : nullptr) look->EngageScreenGrabMode(engage);
}

} // namespace

ZoneDroneCameraController* AddZoneDrone(WorldController& world)
{
    // The answer is null both when the template is absent and when the copied entity carries no
    // drone controller.
    eng::Entity* rig = CopyIntoLevel(world, kZoneDrone, "the zone overview has no drone picture");
    return rig != nullptr ? rig->Get<ZoneDroneCameraController>() : nullptr;
}

korvun::engine::ScreenGrabCamera* AddScreenGrabCamera(WorldController& world)
{
    // The desktop map has a sky (its clouds), which the pictures from above leave out.
    eng::Layers::Register("Sky");
    eng::Entity* made = CopyIntoLevel(world, kScreenGrab, "the region has no screen grabs");
    korvun::engine::ScreenGrabCamera* grab = made != nullptr ? made->Get<korvun::engine::ScreenGrabCamera>() : nullptr;
    if (grab == nullptr) return nullptr;
    if (world.meta != nullptr) grab->terrain = world.meta->terrainMesh;
    // Framed to the whole map, with room for a wide picture, until a picture asks for its own frame.
    const eng::Rect bounds = world.meta != nullptr ? world.meta->CameraBounds(world.zones, 1.0f) : eng::Rect {};
    if (bounds.height > 0.0f) {
        // A square over the longer side, because Frame scales by height alone: a map 1000 by 600
        // gets a side of 1000, so its full width fits too.
        const float side = std::max(bounds.height, bounds.width);
        Frame(*grab, { bounds.Center().x - side / 2, bounds.Center().y - side / 2, side, side });
    }
    return grab;
}

void GrabMinimapPicture(WorldController& world, korvun::engine::ScreenGrabCamera& grab,
    const std::shared_ptr<eng::RenderTexture>& texture, eng::Rect shown)
{
    if (texture == nullptr || shown.height <= 0.0f) return;
    // The frame is not put back afterwards, so the grab stays over this rectangle until the next
    // call frames it anew.
    Frame(grab, shown);
    EngageScreenGrabMode(world, true);
    grab.FocusOnMiniMapGrey(texture);
    EngageScreenGrabMode(world, false);
}

eng::IoValue<std::vector<uint8_t>> DrawMultiplayerMinimapBackground(
    WorldController& world, korvun::engine::ScreenGrabCamera& grab, int height)
{
    using Refusal = eng::IoValue<std::vector<uint8_t>>;
    const eng::Vector2 size = world.meta != nullptr ? world.meta->worldsize : eng::Vector2 {};
    // Written as negated comparisons so that a NaN size is refused along with zero and negative
    // ones.
    if (!(size.x > 0.0f) || !(size.y > 0.0f) || height < 1)
        return Refusal::Failure("the map has no world size to frame its background to");
    // A world of 1600 by 900 at height 300 gives 533.3, rounded to 533 pixels; the floor of 1
    // keeps a very narrow world from asking for a texture without width.
    const int width = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * size.x / size.y)));
    auto texture = std::make_shared<eng::RenderTexture>(width, height, 32);
    GrabMinimapPicture(world, grab, texture, { -size.x / 2.0f, -size.y / 2.0f, size.x, size.y });
    return korvun::engine::ScreenGrabCamera::OpaquePng(*texture);
}

} // namespace korvun::game
