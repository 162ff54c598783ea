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
/// Map units across one repeat of the cloud tile, the second copy's scale over the first's, and each copy's drift
/// in tiles a second of the map's clock, as the program places and moves them.
constexpr float kCloudTileSpan = 900.0f;
constexpr float kCloudSecondCopyScale = 1.7f;
constexpr eng::Vector2 kCloudFirstCopyDrift { -0.004f, 0.003f };
constexpr eng::Vector2 kCloudSecondCopyDrift { 0.006f, 0.002f };
/// Map units a second of the map's clock moves the faster copy: the first, whose drift is 0.005 tiles a second long
/// (the second's 0.0063 tiles of its finer repeat are 3.3 units).
constexpr float kCloudDriftPerSecond = 0.005f * kCloudTileSpan;
/// How much of the second copy the cover mixes in.
constexpr float kCloudSecondCopyShare = 0.3f;
/// What the cover picture's 8-bit channels and the rasteriser's filtering may add to a cover: a cell this close
/// under the cut is drawn.
constexpr float kCloudCoverRounding = 2.0f / 255.0f;

/// A pixel of the sheet reads the cover picture's texels within one texel of it.
constexpr float kCloudCoverReach = 1.0f / Clouds3d::kCoverTexelsPerUnit;

/// For each texel of the tile, the most alpha of the block of texels from it up and to the right (wrapping) that a
/// cell's bilinear reads of a copy at that scale can reach, however the cell falls on the texels.
std::vector<uint8_t> MostCellAlpha(const std::vector<uint8_t>& alpha, int width, int height, float scale)
{
    // The span a cell's reads cover, in texels, ends in at most two more texels than it spans whole.
    const float span = (Clouds3d::kCloudCellSize + 2.0f * kCloudCoverReach) * scale / kCloudTileSpan;
    const int across = std::min(width, static_cast<int>(std::floor(span * static_cast<float>(width))) + 3);
    const int up = std::min(height, static_cast<int>(std::floor(span * static_cast<float>(height))) + 3);
    std::vector<uint8_t> along(alpha.size());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t most = 0;
            for (int i = 0; i < across; ++i)
                most = std::max(most, alpha[static_cast<size_t>(y * width + (x + i) % width)]);
            along[static_cast<size_t>(y * width + x)] = most;
        }
    std::vector<uint8_t> block(alpha.size());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t most = 0;
            for (int j = 0; j < up; ++j)
                most = std::max(most, along[static_cast<size_t>((y + j) % height * width + x)]);
            block[static_cast<size_t>(y * width + x)] = most;
        }
    return block;
}

/// The first texel, wrapped, that a bilinear read at a point of the tile (in tiles) takes.
int FirstTexelRead(float at, int side)
{
    const int first = static_cast<int>(std::floor(at * static_cast<float>(side) - 0.5f));
    return ((first % side) + side) % side;
}

} // namespace

float Clouds3d::Softness(float zoom, float cover)
{
    const float z = std::clamp(zoom, 0.0f, 1.0f);
    const float d = std::clamp(cover, 0.0f, 1.0f);
    return 2.0f * (1.0f - z) + 2.13f - 0.5f * d;
}

float Clouds3d::CoverCut(float softness)
{
    return 0.42f + (softness - kInitialSoftness) * 0.12f;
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
        m_tileWidth = tile->Width();
        m_tileHeight = tile->Height();
        std::vector<uint8_t> alpha(static_cast<size_t>(m_tileWidth) * static_cast<size_t>(m_tileHeight));
        for (int y = 0; y < m_tileHeight; ++y)
            for (int x = 0; x < m_tileWidth; ++x)
                alpha[static_cast<size_t>(y * m_tileWidth + x)] = tile->GetPixel32(x, y).a;
        m_firstCopyMost = MostCellAlpha(alpha, m_tileWidth, m_tileHeight, 1.0f);
        m_secondCopyMost = MostCellAlpha(alpha, m_tileWidth, m_tileHeight, kCloudSecondCopyScale);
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
    m_half = half;
    m_cellColumns = std::max(1, static_cast<int>(std::ceil(2.0f * half.x / kCloudCellSize)));
    m_cellRows = std::max(1, static_cast<int>(std::ceil(2.0f * half.y / kCloudCellSize)));
    m_shownSheet = std::make_shared<eng::Mesh>();
    m_shownSheet->name = "Cloudy cells";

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
    BoundCellCover(clock);
    ShowCloudyCells();
}

void Clouds3d::BoundCellCover(float clock)
{
    if (m_firstCopyMost.empty()) return;
    m_cellCover.assign(static_cast<size_t>(m_cellColumns) * static_cast<size_t>(m_cellRows), 1.0f);
    const eng::Vector2 first_drift = kCloudFirstCopyDrift * clock;
    const eng::Vector2 second_drift = kCloudSecondCopyDrift * clock;
    const auto most = [this](const std::vector<uint8_t>& block, eng::Vector2 at) {
        const int x = FirstTexelRead(at.x, m_tileWidth);
        const int y = FirstTexelRead(at.y, m_tileHeight);
        return static_cast<float>(block[static_cast<size_t>(y * m_tileWidth + x)]) / 255.0f;
    };
    for (int row = 0; row < m_cellRows; ++row) {
        for (int column = 0; column < m_cellColumns; ++column) {
            const eng::Vector2 low { -m_half.x + static_cast<float>(column) * kCloudCellSize - kCloudCoverReach,
                -m_half.y + static_cast<float>(row) * kCloudCellSize - kCloudCoverReach };
            const float first = most(m_firstCopyMost, low / kCloudTileSpan + first_drift);
            const float second = most(m_secondCopyMost, low * (kCloudSecondCopyScale / kCloudTileSpan) + second_drift);
            m_cellCover[static_cast<size_t>(row * m_cellColumns + column)]
                = first * (1.0f - kCloudSecondCopyShare) + second * kCloudSecondCopyShare;
        }
    }
}

void Clouds3d::ShowCloudyCells()
{
    eng::MeshFilter* filter = GetEntity().Get<eng::MeshFilter>();
    eng::MeshRenderer* renderer = meshRenderer.Get();
    if (m_cellCover.empty() || filter == nullptr || renderer == nullptr) return;
    const float cut = CoverCut(CurrentSoftness()) - kCloudCoverRounding;
    std::vector<uint8_t> shown(m_cellCover.size());
    for (size_t cell = 0; cell < shown.size(); ++cell)
        shown[cell] = m_cellCover[cell] > cut ? 1 : 0;
    if (shown == m_shown && filter->mesh == m_shownSheet) return;
    m_shown = std::move(shown);

    std::vector<eng::Vector3> vertices;
    std::vector<eng::Vector2> uvs;
    std::vector<int32_t> triangles;
    const auto corner = [&](float x, float y) {
        vertices.push_back({ x, y, kHeight });
        uvs.push_back({ (x + m_half.x) / (2.0f * m_half.x), (y + m_half.y) / (2.0f * m_half.y) });
    };
    m_shownCells = 0;
    // Each run of cloudy cells along a row is one quad.
    for (int row = 0; row < m_cellRows; ++row) {
        const float bottom = -m_half.y + static_cast<float>(row) * kCloudCellSize;
        const float top = std::min(bottom + kCloudCellSize, m_half.y);
        for (int column = 0; column < m_cellColumns;) {
            if (m_shown[static_cast<size_t>(row * m_cellColumns + column)] == 0) {
                ++column;
                continue;
            }
            const int first = column;
            while (column < m_cellColumns && m_shown[static_cast<size_t>(row * m_cellColumns + column)] != 0)
                ++column;
            m_shownCells += column - first;
            const float left = -m_half.x + static_cast<float>(first) * kCloudCellSize;
            const float right = std::min(-m_half.x + static_cast<float>(column) * kCloudCellSize, m_half.x);
            const auto base = static_cast<int32_t>(vertices.size());
            corner(left, bottom);
            corner(left, top);
            corner(right, top);
            corner(right, bottom);
            triangles.insert(triangles.end(), { base, base + 1, base + 2, base + 2, base + 3, base });
        }
    }
    m_shownSheet->Clear();
    const size_t corners = vertices.size();
    m_shownSheet->SetVertices(std::move(vertices));
    m_shownSheet->SetUVs(0, std::move(uvs));
    m_shownSheet->SetColors(std::vector<eng::Color>(corners, eng::Color::White()));
    m_shownSheet->SetTriangles(std::move(triangles));
    m_shownSheet->RecalculateBounds();
    filter->mesh = m_shownSheet;
    // A sky clear over the whole sheet draws nothing at all.
    renderer->enabled = m_shownCells > 0;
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
    ShowCloudyCells();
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
    ShowCloudyCells();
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
