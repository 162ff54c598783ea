#include "game/map/Clouds3d.h"

#include "game/app/settings/GameSettings.h"
#include "game/app/settings/MapQualityTargets.h"
#include "game/app/shell/App.h"
#include "game/view/GameCamera.h"
#include "game/world/Simulator.h"
#include "game/world/WorldMeta.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Scene.h"
#include "eng/core/Scenes.h"
#include "eng/render/Material.h"
#include "eng/render/Mesh.h"
#include "eng/render/MeshFilter.h"
#include "eng/render/MeshRenderer.h"
#include "eng/render/Shader.h"
#include "eng/render/Texture.h"
#include "eng/res/Resources.h"

#include <algorithm>
#include <string_view>

namespace korvun::game {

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
    renderer.SetSharedMaterial(std::move(material));
    // Drawn after the map's pieces, so the sheet lies over them.
    renderer.sortingOrder = 900;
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
