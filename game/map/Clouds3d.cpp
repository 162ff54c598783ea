#include "game/map/Clouds3d.h"

#include "game/app/settings/GameSettings.h"
#include "game/app/settings/MapQualityTargets.h"
#include "game/app/shell/App.h"
#include "game/view/GameCamera.h"
#include "game/world/Simulator.h"
#include "game/world/WorldMeta.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Layers.h"
#include "eng/core/Scene.h"
#include "eng/core/Scenes.h"
#include "eng/render/Camera.h"
#include "eng/render/Material.h"
#include "eng/render/Mesh.h"
#include "eng/render/MeshFilter.h"
#include "eng/render/MeshRenderer.h"
#include "eng/render/RenderState.h"
#include "eng/render/RenderTexture.h"
#include "eng/render/Shader.h"
#include "eng/render/Texture.h"
#include "eng/res/Resources.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace korvun::game {

namespace {

constexpr const char* kCloudCoverLayer = "Cloud Cover Picture";
/// The largest side of the cover picture, in texels.
constexpr int kCloudCoverLargestSide = 2048;
/// Map units a second of the map's clock moves the faster of the tile's two drifting copies (the program's
/// drift of 0.005 tiles a second, a tile spanning 900 units).
constexpr float kCloudDriftPerSecond = 4.5f;

} // namespace

float Clouds3d::Softness(float zoom, float cover)
{
    const float z = std::clamp(zoom, 0.0f, 1.0f);
    const float d = std::clamp(cover, 0.0f, 1.0f);
    return 2.0f * (1.0f - z) + 2.13f - 0.5f * d;
}

void Clouds3d::OnCreated()
{
    Clouds::OnCreated();
    attributeSoftness = eng::Shader::PropertyToID("_CloudSoftness");
    if (GetEntity().Get<eng::MeshRenderer>() == nullptr) MakeLayer();
    if (GetEntity().Get<CloudLayer>() == nullptr) GetEntity().Add<CloudLayer>();
    if (auto* renderer = GetEntity().Get<eng::MeshRenderer>()) {
        meshRenderer = *renderer;
        if (const std::shared_ptr<eng::Material> material = renderer->SharedMaterial();
            material != nullptr && material->HasProperty(attributeSoftness))
            initialCloudSoftness = material->GetFloat(attributeSoftness);
    }
}

void Clouds3d::MakeLayer()
{
    eng::Vector2 size { 1024.0f, 768.0f };
    if (const WorldMeta* meta = GetEntity().GetScene().GetEngine().GetScenes().FindOfType<WorldMeta>())
        size = meta->worldsize;
    const eng::Vector2 half = size * (0.5f * kMargin);
    auto mesh = std::make_shared<eng::Mesh>();
    mesh->SetVertices({ { -half.x, -half.y, kHeight }, { -half.x, half.y, kHeight }, { half.x, half.y, kHeight },
        { half.x, -half.y, kHeight } });
    mesh->SetUVs(0, { { 0, 0 }, { 0, 1 }, { 1, 1 }, { 1, 0 } });
    mesh->SetColors(std::vector<eng::Color>(4, eng::Color::White()));
    mesh->SetTriangles({ 0, 1, 2, 2, 3, 0 });
    mesh->RecalculateBounds();
    GetEntity().Add<eng::MeshFilter>().mesh = std::move(mesh);
    auto material = std::make_shared<eng::Material>(eng::Resources::LoadShader(kShader), "Clouds");
    // A data folder without the cloud tile (a test level's) shows no sheet rather than a placeholder.
    static constexpr std::string_view kPicture[] = { ".png" };
    const bool tiled = eng::Resources::FindFile(kTexture, kPicture).has_value();
    if (std::shared_ptr<eng::Texture> tile = tiled ? eng::Resources::LoadTexture(kTexture) : nullptr) {
        tile->wrapMode = eng::TextureWrapMode::Repeat;
        material->SetTexture("_MainTex", tile);
    }
    material->SetFloat("_CloudSoftness", kInitialSoftness);
    eng::MeshRenderer& renderer = GetEntity().Add<eng::MeshRenderer>();
    renderer.enabled = tiled;
    // Drawn after the map's pieces, so the sheet lies over them.
    renderer.sortingOrder = 900;
    if (tiled) MakeCoverPicture(GetEntity().Get<eng::MeshFilter>()->mesh, half, *material);
    renderer.SetSharedMaterial(std::move(material));
}

void Clouds3d::MakeCoverPicture(const std::shared_ptr<eng::Mesh>& sheet, eng::Vector2 half, eng::Material& material)
{
    const float texels
        = std::min(kCoverTexelsPerUnit, static_cast<float>(kCloudCoverLargestSide) / (2.0f * std::max(half.x, half.y)));
    const int width = std::max(1, static_cast<int>(std::ceil(2.0f * half.x * texels)));
    const int height = std::max(1, static_cast<int>(std::ceil(2.0f * half.y * texels)));
    m_cover = std::make_shared<eng::RenderTexture>(width, height, 0);

    const int layer = eng::Layers::SetAside(kCloudCoverLayer);
    eng::Entity& copy = GetEntity().GetScene().CreateEntity("Cloud Cover", &GetTransform());
    copy.layer = layer;
    copy.Add<eng::MeshFilter>().mesh = sheet;
    auto drawing = std::make_shared<eng::Material>(material);
    drawing->EnableKeyword("DRAW_COVER");
    copy.Add<eng::MeshRenderer>().SetSharedMaterial(std::move(drawing));

    // Seen from above the sheet, its picture spanning the sheet's area as the sheet's own UVs do.
    eng::Entity& holder = GetEntity().GetScene().CreateEntity("Cloud Cover Camera", &GetTransform());
    constexpr float kCloudCoverStandOff = 50.0f;
    holder.GetTransform().SetLocalPosition({ 0.0f, 0.0f, kHeight - kCloudCoverStandOff });
    eng::Camera& camera = holder.Add<eng::Camera>();
    camera.enabled = false;
    camera.orthographic = true;
    camera.orthographicSize = half.y;
    camera.SetAspect(half.x / half.y);
    camera.nearClipPlane = 1.0f;
    camera.farClipPlane = kCloudCoverStandOff * 2.0f;
    camera.cullingMask = eng::Layers::MaskOf(layer);
    camera.filmsSetAside = true;
    camera.clearFlags = eng::CameraClearFlags::SolidColor;
    camera.backgroundColor = { 0.0f, 0.0f, 0.0f, 0.0f };
    camera.targetTexture = m_cover;
    m_coverCamera = eng::Handle<eng::Camera>(&camera);

    material.EnableKeyword("FROM_COVER");
    material.SetTexture("_CloudCover", m_cover);
    material.SetVector("_CoverArea", { -half.x, -half.y, 0.5f / half.x, 0.5f / half.y });
}

void Clouds3d::OnLateFrame()
{
    if (!m_cover) return;
    static const int clock_id = eng::Shader::PropertyToID("_AnimationElapsedTime");
    const float clock = eng::Shader::GetGlobalFloat(clock_id);
    // The picture is drawn again once the drift has moved the clouds by a fraction of a texel: paused, they
    // stand still and it is not drawn at all.
    if (m_coverRedraws == 0 || std::abs(clock - m_coverClock) * kCloudDriftPerSecond >= kCoverRedrawDrift)
        DrawCover(clock);
}

void Clouds3d::DrawCover(float clock)
{
    eng::Camera* camera = m_coverCamera.Get();
    // Without a running engine (a scene built to be read, not shown) nothing is drawn.
    if (camera == nullptr || eng::RenderState::TryCurrent() == nullptr || !camera->Render()) return;
    m_coverClock = clock;
    ++m_coverRedraws;
}

void Clouds3d::InitWithCamera(GameCamera* camera)
{
    if (GameCamera* old = gameCamera.Get(); old != nullptr && m_listener != 0) old->RemoveChangeListener(m_listener);
    m_listener = 0;
    gameCamera = camera != nullptr ? eng::Handle<GameCamera>(*camera) : eng::Handle<GameCamera>();
    if (camera != nullptr) m_listener = camera->AddChangeListener([this](GameCamera&) { UpdateSoftness(); });
    UpdateSoftness();
}

void Clouds3d::SpawnInitialClouds()
{
    if (eng::MeshRenderer* renderer = meshRenderer.Get())
        if (const std::shared_ptr<eng::Material> material = renderer->SharedMaterial())
            material->SetFloat(attributeSoftness, kInitialSoftness);
    GetEntity().SetActive(App::sharedSettings().video.cloudsEnabled);
}

void Clouds3d::SimulateQ0(WorldSimulation& global, WorldController&)
{
    density = ComputeCloudDensity(global, Simulator::gameturn());
    UpdateSoftness();
}

void Clouds3d::UpdateSoftness()
{
    const GameCamera* camera = gameCamera.Get();
    // Without a map camera the map is seen whole, as from the overview.
    const float zoom = camera != nullptr ? camera->GetZoom() : 1.0f;
    if (eng::MeshRenderer* renderer = meshRenderer.Get())
        if (const std::shared_ptr<eng::Material> material = renderer->SharedMaterial())
            material->SetFloat(attributeSoftness, Softness(zoom, density));
}

float Clouds3d::CurrentSoftness() const
{
    const eng::MeshRenderer* renderer = meshRenderer.Get();
    const std::shared_ptr<eng::Material> material = renderer != nullptr ? renderer->SharedMaterial() : nullptr;
    return material != nullptr ? material->GetFloat(attributeSoftness) : 0.0f;
}

void Clouds3d::OnDestroyed()
{
    if (GameCamera* camera = gameCamera.Get(); camera != nullptr && m_listener != 0)
        camera->RemoveChangeListener(m_listener);
    Clouds::OnDestroyed();
}

} // namespace korvun::game
