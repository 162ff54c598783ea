/*
 * Keeps a flat picture of the zone grounds and decides each frame which grounds belong in it.
 * Attach measures the grounds, makes the texture and a camera that is rendered by hand, moves the
 * grounds to a layer of their own and gives the terrain pieces a material that reads the picture.
 * From then on OnLateFrame compares each ground with its remembered values and moves it between
 * its own layer and the picture's. Such a move marks the picture stale, and Draw renders it once
 * after all grounds were looked at.
 */
#include "game/map/ZoneGroundPicture.h"

#include "game/world/WorldController.h"
#include "game/world/WorldMeta.h"

#include "eng/core/Entity.h"
#include "eng/core/Layers.h"
#include "eng/core/Scene.h"
#include "eng/render/Camera.h"
#include "eng/render/Material.h"
#include "eng/render/Mesh.h"
#include "eng/render/MeshFilter.h"
#include "eng/render/MeshRenderer.h"
#include "eng/render/RenderState.h"
#include "eng/render/RenderTexture.h"
#include "eng/render/Shader.h"
#include "eng/res/Resources.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace korvun::game {

namespace {

constexpr const char* kDrapedGroundShader = "Korvun/Map/DrapedGround";
constexpr const char* kGroundPictureLayer = "Zone Ground Picture";
/// The level's pieces that lie under the grounds' lift and so took their tint: the terrain and its painted
/// borders and roads. Its water and sites stand over the grounds in places and are drawn as they were.
constexpr std::array<const char*, 3> kDrapedLevelPieces { "Terrain", "Borders", "Roads" };
/// The largest side of the picture, in texels.
constexpr int kGroundPictureLargestSide = 4096;

// Reads the value a renderer really shows: one set in its property block wins over the one in its
// material, which other renderers may share.
float ShownFloat(const eng::MeshRenderer& renderer, const eng::Material& material, int id)
{
    eng::PropertyBlock block;
    renderer.GetPropertyBlock(block);
    return block.HasProperty(id) ? block.GetFloat(id) : material.GetFloat(id);
}

} // namespace

ZoneGroundPicture::ZoneGroundPicture() = default;
ZoneGroundPicture::~ZoneGroundPicture() = default;

int ZoneGroundPicture::LiveGrounds() const
{
    return static_cast<int>(std::ranges::count_if(m_grounds, [](const Ground& ground) { return ground.live; }));
}

void ZoneGroundPicture::Attach(WorldController& world, const std::vector<eng::MeshRenderer*>& grounds)
{
    // An existing picture ends the call, so the grounds are taken in once at most; a second pass
    // would remember the picture's layer as their own.
    if (world.meta == nullptr || grounds.empty() || m_picture) return;
    std::vector<eng::MeshRenderer*> draped;
    for (eng::MeshRenderer* piece : world.meta->GetEntity().GetAllInChildren<eng::MeshRenderer>(true))
        if (std::ranges::find(kDrapedLevelPieces, piece->GetEntity().name) != kDrapedLevelPieces.end()
            && piece->SharedMaterial())
            draped.push_back(piece);
    // Borders or roads alone are not enough: without a terrain no picture is made, and the grounds
    // stay on their own layers.
    if (std::ranges::none_of(
            draped, [](const eng::MeshRenderer* piece) { return piece->GetEntity().name == "Terrain"; }))
        return;

    // The grounds' extent in map space, and how near the camera they come.
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f, z0 = 1e30f, z1 = -1e30f;
    for (eng::MeshRenderer* ground : grounds) {
        const eng::MeshFilter* filter = ground->GetEntity().Get<eng::MeshFilter>();
        if (filter == nullptr || !filter->mesh) continue;
        const eng::Matrix4x4& placing = ground->GetTransform().LocalToWorldMatrix();
        for (int corner = 0; corner < 8; ++corner) {
            // All eight corners of the bounds are placed, so the extent still encloses a ground
            // that is turned or scaled.
            const eng::Vector3 placed = placing.MultiplyPoint3x4(filter->mesh->GetBounds().Corner(corner));
            x0 = std::min(x0, placed.x);
            y0 = std::min(y0, placed.y);
            z0 = std::min(z0, placed.z);
            x1 = std::max(x1, placed.x);
            y1 = std::max(y1, placed.y);
            z1 = std::max(z1, placed.z);
        }
    }
    // This also catches the case where no ground had a mesh, as the limits then still stand at
    // their inverted starting values.
    if (x1 <= x0 || y1 <= y0) return;
    // A clear rim of texels round the grounds: the terrain beyond them reads the picture's edge texels.
    constexpr int kClearRim = 2;
    // Grounds 1000 units wide get one texel a unit. At 8184 units the cap takes over: 4096 less
    // two rims of 2 leaves 4092 texels, a density of 0.5. The rim is then 4 units on each side,
    // and 8192 units at 0.5 fill exactly 4096 texels.
    const float density = std::min(
        kTexelsPerUnit, static_cast<float>(kGroundPictureLargestSide - 2 * kClearRim) / std::max(x1 - x0, y1 - y0));
    const float rim = static_cast<float>(kClearRim) / density;
    x0 -= rim;
    y0 -= rim;
    x1 += rim;
    y1 += rim;
    const int width = std::max(1, static_cast<int>(std::ceil((x1 - x0) * density)));
    const int height = std::max(1, static_cast<int>(std::ceil((y1 - y0) * density)));
    // The picture's texels sit on its own grid: its area grows to whole texels from its corner.
    const float area_width = static_cast<float>(width) / density;
    const float area_height = static_cast<float>(height) / density;
    m_picture = std::make_shared<eng::RenderTexture>(width, height, 0);

    m_picture_layer = eng::Layers::SetAside(kGroundPictureLayer);
    eng::Entity& holder = GetEntity().GetScene().CreateEntity("Zone Ground Camera", &GetTransform());
    constexpr float kCameraStandOff = 50.0f;
    // The camera stands over the middle of the area, 50 units before the nearest ground. With
    // grounds from z -20 to 0 it stands at -70, and the far plane at 120 units reaches z 50, well
    // behind the last of them.
    holder.GetTransform().SetPosition({ x0 + area_width * 0.5f, y0 + area_height * 0.5f, z0 - kCameraStandOff });
    eng::Camera& camera = holder.Add<eng::Camera>();
    // The camera stays disabled because Draw renders it by hand, only when the picture is stale.
    camera.enabled = false;
    camera.orthographic = true;
    camera.orthographicSize = area_height * 0.5f;
    camera.SetAspect(area_width / area_height);
    camera.nearClipPlane = 1.0f;
    camera.farClipPlane = z1 - z0 + kCameraStandOff * 2.0f;
    camera.cullingMask = eng::Layers::MaskOf(m_picture_layer);
    camera.filmsSetAside = true;
    camera.clearFlags = eng::CameraClearFlags::SolidColor;
    // Texels that no ground covers keep an alpha of zero, so they carry nothing to lay over the
    // terrain.
    camera.backgroundColor = { 0.0f, 0.0f, 0.0f, 0.0f };
    camera.sortMode = eng::CameraSortMode::SortedByDepth;
    camera.targetTexture = m_picture;
    m_camera = eng::Handle<eng::Camera>(&camera);

    for (eng::MeshRenderer* ground : grounds) {
        Ground held;
        held.renderer = eng::Handle<eng::MeshRenderer>(ground);
        held.layer = ground->GetEntity().layer;
        // The result is dropped: the call only fills in the values that later frames are compared
        // with.
        Changed(held);
        // Its own layer was saved in `held` just above; OnLateFrame needs it to draw the ground by
        // itself again.
        ground->GetEntity().layer = m_picture_layer;
        m_grounds.push_back(std::move(held));
    }

    // Corner and inverse size: a map position less the corner, times the inverse size, runs from 0
    // to 1 across the picture.
    m_area = { x0, y0, 1.0f / area_width, 1.0f / area_height };
    // Drape reads both the picture and the area, so the pieces come after the two are set.
    for (eng::MeshRenderer* piece : draped)
        Drape(*piece);
    m_stale = true;
}

void ZoneGroundPicture::Drape(eng::MeshRenderer& piece)
{
    const std::shared_ptr<eng::Material> was = piece.SharedMaterial();
    if (!m_picture || !was) return;
    // The piece gets a material of its own, so others that share the old one are not altered.
    // Name, main colour and main texture are carried over; the old shader's other values are not.
    auto material = std::make_shared<eng::Material>(eng::Resources::LoadShader(kDrapedGroundShader), was->name);
    material->SetMainColor(was->MainColor());
    if (std::shared_ptr<eng::Texture> picture = was->GetTexture("_MainTex")) {
        material->SetTexture("_MainTex", std::move(picture));
        material->EnableKeyword("WITH_PICTURE");
    }
    material->SetTexture("_GroundPicture", m_picture);
    material->SetVector("_GroundArea", m_area);
    piece.SetSharedMaterial(std::move(material));
}

// Compares and remembers in one step, so a change is reported once: a second call in the same
// frame would return false. A ground whose renderer is gone never counts as changed.
bool ZoneGroundPicture::Changed(Ground& ground)
{
    const eng::MeshRenderer* renderer = ground.renderer.Get();
    if (renderer == nullptr) return false;
    eng::PropertyBlock block;
    renderer->GetPropertyBlock(block);
    const eng::MeshFilter* filter = renderer->GetEntity().Get<eng::MeshFilter>();
    // A missing mesh counts as version 0, so gaining or losing a mesh with another version is seen
    // as a change.
    const uint64_t mesh_version = filter != nullptr && filter->mesh ? filter->mesh->Version() : 0;
    const bool drawn = renderer->enabled && renderer->GetEntity().ActiveInHierarchy();
    const std::shared_ptr<eng::Material> material = renderer->SharedMaterial();
    static const eng::ShaderProperties kNoValues {};
    static const std::vector<std::string> kNoKeywords {};
    // Asked of every ground every frame: the material's values are compared where they stand and copied only
    // when they moved.
    const eng::ShaderProperties& material_values = material ? material->Values() : kNoValues;
    const std::vector<std::string>& material_keywords = material ? material->ShaderKeywords() : kNoKeywords;
    const bool values_moved = !(material_values == ground.material_values);
    const bool keywords_moved = material_keywords != ground.material_keywords;
    const bool changed = !(block == ground.block) || mesh_version != ground.mesh_version || drawn != ground.drawn
        || values_moved || keywords_moved;
    ground.block = std::move(block);
    ground.mesh_version = mesh_version;
    ground.drawn = drawn;
    if (values_moved) ground.material_values = material_values;
    if (keywords_moved) ground.material_keywords = material_keywords;
    return changed;
}

// Such a ground moves although none of its values do, so Changed alone would let it settle into
// the picture. A keyword that is on with a strength of zero shows nothing and does not count.
bool ZoneGroundPicture::Animated(const eng::MeshRenderer& renderer)
{
    const std::shared_ptr<eng::Material> material = renderer.SharedMaterial();
    if (!material) return false;
    static const int grid = eng::Shader::PropertyToID("_AlphaGrid");
    static const int bars = eng::Shader::PropertyToID("_AlphaBars");
    return (material->IsKeywordEnabled("_SHOWSCANNER_ON") && ShownFloat(renderer, *material, grid) > 0.0f)
        || (material->IsKeywordEnabled("_SHOWBARS_ON") && ShownFloat(renderer, *material, bars) > 0.0f);
}

void ZoneGroundPicture::OnLateFrame()
{
    if (!m_picture) return;
    // The first frame's values are the map as it opens (each zone's standing and greyness laid on at once), not
    // a change: the picture takes them.
    if (m_redraws == 0) {
        for (Ground& ground : m_grounds)
            Changed(ground);
        // The redraw count stays at zero when nothing could be drawn, so this branch runs again
        // each frame until a first picture exists.
        Draw();
        return;
    }
    for (Ground& ground : m_grounds) {
        eng::MeshRenderer* renderer = ground.renderer.Get();
        if (renderer == nullptr) continue;
        // Changed has to stand first: behind Animated it would be skipped for an animated ground,
        // and its remembered values would grow old.
        if (Changed(ground) || Animated(*renderer)) {
            ground.resting = 0;
            if (!ground.live) {
                ground.live = true;
                renderer->GetEntity().layer = ground.layer;
                m_stale = true;
            }
        } else if (ground.live && ++ground.resting >= kRestingFrames) {
            // With eight resting frames, a ground that last changed in frame 10 counts 1 in frame
            // 11 and 8 in frame 18, where it goes back. A change in between sets the count to zero
            // again.
            ground.live = false;
            renderer->GetEntity().layer = m_picture_layer;
            m_stale = true;
        }
    }
    // Drawing waits until every layer is settled, so several grounds moving in one frame cost a
    // single redraw.
    if (m_stale) Draw();
}

void ZoneGroundPicture::Draw()
{
    eng::Camera* camera = m_camera.Get();
    // Without a running engine (a scene built to be read, not shown) nothing is drawn, and the terrain shows clear.
    if (camera == nullptr || eng::RenderState::TryCurrent() == nullptr || !camera->Render()) return;
    // Reached only after a successful render; a failed one leaves the picture stale, and the next
    // frame tries again.
    m_stale = false;
    ++m_redraws;
}

ZoneGroundPicture* AddZoneGroundPicture(WorldController& world, const std::vector<eng::MeshRenderer*>& grounds)
{
    if (!world.desktopLayout) return nullptr;
    eng::Entity& entity = world.GetEntity();
    // A picture that already exists is returned as it is, and the grounds passed in are not looked
    // at.
    if (ZoneGroundPicture* made = entity.Get<ZoneGroundPicture>()) return made;
    ZoneGroundPicture& made = entity.Add<ZoneGroundPicture>();
    made.Attach(world, grounds);
    // The component is returned even when Attach made no picture; its Drape then leaves pieces
    // untouched.
    return &made;
}

} // namespace korvun::game
