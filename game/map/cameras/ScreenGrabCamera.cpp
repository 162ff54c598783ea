/*
 * Poses a single shared camera, renders it into textures on demand and turns the results into PNG
 * bytes or files. OnCreated prepares the render targets and the two layer masks, which the
 * focusing methods then depend on. The whole-world picture and the top views both start from
 * FocusOnWorld and then render at once, switching the camera on before and off after. Framing a
 * zone only sets the pose and leaves switching on and drawing to the caller. Projection, culling
 * mask and target texture are state on that one camera, so each path sets what it needs instead of
 * relying on what the previous one left.
 */
#include "game/map/cameras/ScreenGrabCamera.h"

#include "game/view/CameraAim.h"

#include "game/world/ZoneController.h"

#include "game/app/tables/Launcher.h"

#include "foundation/core/Log.h"

#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/core/Layers.h"
#include "eng/core/Transform.h"
#include "eng/io/Files.h"
#include "eng/io/Folders.h"
#include "eng/render/Blit.h"
#include "eng/render/Bounds.h"
#include "eng/render/Camera.h"
#include "eng/render/Material.h"
#include "eng/render/Mesh.h"
#include "eng/render/MeshFilter.h"
#include "eng/render/RenderTexture.h"
#include "eng/render/Shader.h"
#include "eng/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace korvun::engine {

namespace {

/// Where the whole world is seen from, in the object's space.
const korvun::game::LerpCamera3d::Preset kWorld { { -0.22f, 0.0f, -10.0f }, { 0.0f, 0.0f, 0.0f }, 60.0f };
/// The picture sizes made when the scene gives none: the zone view's, and a saved game's picture.
constexpr int kZoneViewWidth = 526;
constexpr int kZoneViewHeight = 230;
constexpr int kSavePictureWidth = 256;
constexpr int kSavePictureHeight = 175;

// Builds a new material on each call; TopView uses it in its final blit to turn a coloured render
// into a grey one.
std::shared_ptr<eng::Material> GreyMaterial()
{
    auto grey = std::make_shared<eng::Material>(eng::Shader::Find("Sprites/Default"), "ScreenGrabGrey");
    grey->EnableKeyword("GRAYSCALE");
    grey->SetFloat("_GrayIntensity", 1.0f);
    return grey;
}

} // namespace

ScreenGrabCamera::CullingMask::CullingMask(std::initializer_list<std::string_view> names)
{
    for (const std::string_view name : names)
        mask.push_back(eng::Layers::NameToLayer(name));
}

// Clears the mask before adding layers, so nothing from an earlier mask survives. An empty list
// therefore leaves cullingMask at 0.
void ScreenGrabCamera::CullingMask::Apply(eng::Camera& camera) const
{
    camera.cullingMask = 0;
    for (const int layer : mask)
        camera.cullingMask |= eng::Layers::MaskOf(layer);
}

// Must run before any focusing call, because the masks are empty until it fills them. Textures
// that are already set are kept with their own sizes; the default sizes apply only to missing
// ones.
void ScreenGrabCamera::OnCreated()
{
    if (zoneOverviewRT == nullptr)
        zoneOverviewRT = std::make_shared<eng::RenderTexture>(kZoneViewWidth, kZoneViewHeight);
    if (saveGameRT == nullptr) saveGameRT = std::make_shared<eng::RenderTexture>(kSavePictureWidth, kSavePictureHeight);
    if (eng::Camera* camera = cam.Get()) {
        korvun::game::LerpCamera3d::defaultOverview().Apply(*camera, {});
        camera->targetTexture = zoneOverviewRT;
    }
    Activate();
    Deactivate();
    // The two lists differ only in "Sky", which the top views leave out.
    def = { "Default", "TransparentFX", "Ignore Raycast", "UI", "NonInteractive", "PostProcessing", "OverviewHQ", "Sky",
        "Shadow" };
    minimap = { "Default", "TransparentFX", "Ignore Raycast", "UI", "NonInteractive", "PostProcessing", "OverviewHQ",
        "Shadow" };
}

// Switches the camera's whole entity rather than a flag on the camera, and does nothing when the
// handle is empty.
void ScreenGrabCamera::Activate()
{
    if (eng::Camera* camera = cam.Get()) camera->GetEntity().SetActive(true);
}

void ScreenGrabCamera::Deactivate()
{
    if (eng::Camera* camera = cam.Get()) camera->GetEntity().SetActive(false);
}

bool ScreenGrabCamera::IsActive() const
{
    const eng::Camera* camera = cam.Get();
    return camera != nullptr && camera->GetEntity().ActiveSelf();
}

// Converts lengths in the object's units to world units for the orthographic size. The absolute
// value keeps the size positive when the object is mirrored in y.
float ScreenGrabCamera::Scale() const
{
    return std::abs(GetEntity().GetTransform().LossyScale().y);
}

// Leaves the projection and target texture alone, so callers choose those themselves. It also
// replaces the culling mask with `def`, so a caller that wants another mask has to apply it
// afterwards.
void ScreenGrabCamera::FocusOnWorld()
{
    eng::Camera* camera = cam.Get();
    if (camera == nullptr) return;
    def.Apply(*camera);
    kWorld.Apply(*camera, {});
}

void ScreenGrabCamera::FocusOnZone(const korvun::game::ZoneController& zone)
{
    eng::Camera* camera = cam.Get();
    if (camera == nullptr) return;
    def.Apply(*camera);
    const eng::Transform& self = GetEntity().GetTransform();
    const eng::Vector2 c = zone.polygon.ComputeCentroid();
    // The zone's polygon is in map coordinates while the poses are in the object's space, so the
    // centroid is converted before it can serve as a pan.
    const eng::Vector3 centre = self.InverseTransformPoint({ c.x, c.y, 0.0f });
    eng::Vector2 pan { centre.x, centre.y };
    // The view may reach one and a half times the terrain's extents, in the object's space.
    eng::Vector2 reach { std::numeric_limits<float>::max(), std::numeric_limits<float>::max() };
    // Without a terrain mesh the reach stays at the largest float, so none of the four edge
    // corrections below takes effect.
    if (const eng::MeshFilter* ground = terrain.Get(); ground != nullptr && ground->mesh != nullptr) {
        const eng::Bounds bounds = ground->mesh->GetBounds();
        const eng::Transform& at = ground->GetEntity().GetTransform();
        const eng::Vector3 lo = self.InverseTransformPoint(at.TransformPoint(bounds.Min()));
        const eng::Vector3 hi = self.InverseTransformPoint(at.TransformPoint(bounds.Max()));
        // Half the terrain's extent times 1.5: a terrain spanning -20 to 20 in x gives 1.5 * 40 /
        // 2 = 30. The absolute values matter because a mirrored transform can swap lo and hi.
        reach = { 1.5f * std::abs(hi.x - lo.x) / 2.0f, 1.5f * std::abs(hi.y - lo.y) / 2.0f };
    }
    // The corners the camera sees now, on the plane of this object.
    const float distance = std::abs(camera->GetEntity().GetTransform().Position().z - self.Position().z);
    const eng::Vector3 topRight = self.InverseTransformPoint(camera->ViewportToWorldPoint({ 1.0f, 1.0f, distance }));
    const eng::Vector3 bottomLeft = self.InverseTransformPoint(camera->ViewportToWorldPoint({ 0.0f, 0.0f, distance }));
    if (topRight.x > reach.x) pan.x -= topRight.x - reach.x;
    if (bottomLeft.x < -reach.x) pan.x += -reach.x - bottomLeft.x;
    if (topRight.y > reach.y) pan.y -= topRight.y - reach.y;
    if (bottomLeft.y < -reach.y) pan.y += -reach.y - bottomLeft.y;
    // TopView leaves the camera orthographic, so perspective has to be set again here.
    camera->orthographic = false;
    zoneOverview.Apply(*camera, { pan.x, pan.y, 0.0f });
    // Turns the camera to the panned point on the object's z = 0 plane, after Apply has aimed it
    // at the pose's own look-at point moved by the same pan.
    LookAt(camera->GetEntity().GetTransform(), self.TransformPoint({ pan.x, pan.y, 0.0f }));
}

// Fails before touching the camera if there is no camera or no picture. Otherwise the camera ends
// switched off with the zone view's texture as its target, whichever target it had before.
eng::IoValue<std::vector<uint8_t>> ScreenGrabCamera::GrabWorld()
{
    eng::Camera* camera = cam.Get();
    if (camera == nullptr || saveGameRT == nullptr)
        return eng::IoValue<std::vector<uint8_t>>::Failure("the screen grab has no camera or no picture to draw into");
    camera->orthographic = false;
    camera->targetTexture = saveGameRT;
    Activate();
    FocusOnWorld();
    camera->Render();
    // The pixels are read back right after the render, while saveGameRT still holds this picture.
    const eng::Texture picture = saveGameRT->ReadToTexture();
    Deactivate();
    camera->targetTexture = zoneOverviewRT;
    return picture.EncodeToPNG();
}

// Shared by the top views. `size` is half the view height in the object's units: with a scale of
// 2, a size of 9 gives an orthographicSize of 18, so 36 world units from top to bottom. Without a
// camera or a texture it returns with nothing changed.
void ScreenGrabCamera::TopView(const std::shared_ptr<eng::RenderTexture>& texture, float size, bool grey)
{
    eng::Camera* camera = cam.Get();
    if (camera == nullptr || texture == nullptr) return;
    const std::shared_ptr<eng::RenderTexture> was = camera->targetTexture;
    // The grey version first draws in colour into a temporary texture of the same size and depth,
    // so the blit reads from one texture and writes to another.
    const std::shared_ptr<eng::RenderTexture> drawn = grey
        ? std::make_shared<eng::RenderTexture>(texture->Width(), texture->Height(), texture->DepthBits())
        : texture;
    camera->targetTexture = drawn;
    Activate();
    FocusOnWorld();
    // Has to follow FocusOnWorld, which applies `def` and would bring the sky back.
    minimap.Apply(*camera);
    camera->orthographic = true;
    camera->orthographicSize = size * Scale();
    camera->Render();
    Deactivate();
    camera->targetTexture = was;
    if (grey) eng::Blit(drawn, texture, GreyMaterial());
}

void ScreenGrabCamera::FocusOnMiniMap(const std::shared_ptr<eng::RenderTexture>& texture)
{
    TopView(texture, kMiniMapSize, false);
}

// Covers 12 of the object's units in height against the minimap's 18, so the map appears larger in
// a texture of the same size.
void ScreenGrabCamera::FocusOnMultiplayer(const std::shared_ptr<eng::RenderTexture>& texture)
{
    TopView(texture, kMultiplayerSize, false);
}

void ScreenGrabCamera::FocusOnMiniMapGrey(const std::shared_ptr<eng::RenderTexture>& texture)
{
    TopView(texture, kMiniMapSize, true);
}

eng::Vector2 ScreenGrabCamera::zoneOverviewSize() const
{
    if (zoneOverviewRT == nullptr) return {};
    return { static_cast<float>(zoneOverviewRT->Width()), static_cast<float>(zoneOverviewRT->Height()) };
}

// Each step returns its own error text and stops the rest. Encoding comes before the folder is
// created, so a failed encode leaves nothing on disk.
eng::IoValue<std::filesystem::path> ScreenGrabCamera::SaveMultiplayerMinimapScreenshot(
    const std::filesystem::path& folder, const std::string& regionName)
{
    auto texture = std::make_shared<eng::RenderTexture>(kBackgroundWidth, kBackgroundHeight, 32);
    FocusOnMiniMapGrey(texture);
    eng::IoValue<std::vector<uint8_t>> png = OpaquePng(*texture);
    if (png.HasError()) return eng::IoValue<std::filesystem::path>::Failure(png.ErrorText());
    if (eng::IoResult made = eng::CreateFolders(folder); made.HasError())
        return eng::IoValue<std::filesystem::path>::Failure(made.ErrorText());
    const std::filesystem::path file = folder / (korvun::game::Launcher::MinimapBackgroundName(regionName) + ".png");
    if (eng::IoResult written = eng::WriteFileBytesAtomic(file, png.Value()); written.HasError())
        return eng::IoValue<std::filesystem::path>::Failure(written.ErrorText());
    Log::Info("Screenshot saved to {0}", folder.string());
    return file;
}

eng::IoValue<std::vector<uint8_t>> ScreenGrabCamera::OpaquePng(const eng::RenderTexture& drawn)
{
    const eng::Texture read = drawn.ReadToTexture();
    eng::Texture opaque(read.Width(), read.Height(), eng::TextureFormat::RGB24);
    // Copies the colours pixel by pixel into a format with no alpha channel; alpha is dropped, not
    // blended against a background.
    for (int y = 0; y < read.Height(); ++y)
        for (int x = 0; x < read.Width(); ++x)
            opaque.SetPixel32(x, y, read.GetPixel32(x, y));
    return opaque.EncodeToPNG();
}

std::filesystem::path ScreenGrabCamera::MinimapBackgroundsFolder()
{
    return eng::PackagedDataFolder() / "PC" / "minimap_backgrounds";
}

// The masks and render textures are not listed: OnCreated assigns the masks itself and creates
// whichever textures are still unset.
void ScreenGrabCamera::Reflect(eng::Fields& fields)
{
    fields.Add("zoneOverview", zoneOverview);
    fields.Add("cam", cam);
    fields.Add("terrain", terrain);
}

} // namespace korvun::engine
