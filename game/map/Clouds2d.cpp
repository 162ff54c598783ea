/*
 * Keeps a set of cloud sprites drifting over the map. Each turn sets only the wanted number; the
 * frame step then moves the clouds, drops those past the downwind edges and refills from upwind,
 * so the sky thins as clouds leave rather than at once. SpawnInitialClouds must run before the
 * first step, because it sets the map size that both spawning and leaving are measured against.
 */
#include "game/map/Clouds2d.h"

#include "game/app/settings/GameSettings.h"
#include "game/app/shell/App.h"
#include "game/view/GameCamera2d.h"
#include "game/world/Simulator.h"
#include "game/world/WorldController.h"
#include "game/world/WorldMeta.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/core/Scene.h"
#include "eng/core/Scenes.h"
#include "eng/core/Transform.h"
#include "eng/render/Sprite.h"
#include "eng/render/SpriteRenderer.h"
#include "eng/res/Resources.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace korvun::game {

using korvun::engine::InterpolatorExtensions;

void Clouds2d::Reflect(eng::Fields& f)
{
    f.Add("baseAlpha", baseAlpha);
    f.Add("baseScale", baseScale);
    f.Add("baseSpeed", baseSpeed);
    f.Add("numClouds", numClouds);
    f.Add("windDirection", windDirection);
}

bool Clouds2d::Allowed()
{
    const GameSettings& settings = App::sharedSettings();
    return !settings.potato && settings.video.cloudsEnabled;
}

void Clouds2d::SimulateQ0(WorldSimulation& global, WorldController& running)
{
    world = &running;
    FindCamera();
    numClouds = CloudCount(ComputeCloudDensity(global, Simulator::gameturn()));
}

void Clouds2d::SpawnInitialClouds()
{
    if (world == nullptr) world = GetEntity().GetScene().GetEngine().GetScenes().FindOfType<WorldController>();
    if (world != nullptr && world->meta != nullptr) worldsize = world->meta->worldsize;
    // Needed before the first Spawn, whose positions are drawn from these half sizes; without a
    // WorldMeta the default size stands.
    hws = worldsize * 0.5f;
    FindCamera();
    // A data folder without the cloud pictures (a test level's) shows no clouds rather than placeholders.
    static constexpr std::string_view kPicture[] = { ".png" };
    // One missing picture is enough to turn all the clouds off, since Spawn picks among them at
    // random.
    m_pictures = std::ranges::all_of(
        images, [](const std::string& image) { return eng::Resources::FindFile(image, kPicture).has_value(); });
    // Returns only after the size and camera are set, so Step can still fill the sky if clouds are
    // switched on later.
    if (!Allowed() || !m_pictures) return;
    // These start over the map itself; while numClouds is still 25, the first Step adds the other
    // ten from upwind.
    for (int32_t k = 0; k < kInitialClouds; ++k)
        Spawn({ m_rand.RandomFloat(-hws.x, hws.x), m_rand.RandomFloat(-hws.y, hws.y) });
}

void Clouds2d::OnFrame()
{
    Step(Simulator::animationTime());
}

void Clouds2d::Step(float dt)
{
    // Zero only stops the refill: clouds already out drift on until they leave, and the wanted
    // number returns with the next SimulateQ0.
    if (!Allowed() || !m_pictures) numClouds = 0;
    // Fully zoomed in, a cloud keeps a fifth of its opacity; a zoom of 0.5 gives 0.6.
    const float opacity = (0.8f * Zoom() + 0.2f) * baseAlpha;
    // Runs from the back so that the last cloud, moved into a freed place, has already had its
    // update this frame.
    for (size_t k = clouds.size(); k-- > 0;) {
        Cloud& cloud = clouds[k];
        eng::Entity* object = cloud.sprite.Get();
        if (object == nullptr) {
            clouds[k] = std::move(clouds.back());
            clouds.pop_back();
            continue;
        }
        UpdateCloud(cloud, dt, opacity);
        const auto* renderer = object->Get<eng::SpriteRenderer>();
        const eng::Vector3 scale = object->GetTransform().LocalScale();
        const eng::Vector2 size = renderer != nullptr && renderer->sprite ? renderer->sprite->Size() : eng::Vector2 {};
        const eng::Vector3 at = object->GetTransform().LocalPosition();
        if (!HasLeft({ at.x, at.y }, { size.x * 0.5f * scale.x, size.y * 0.5f * scale.y })) continue;
        // The record holds only a handle, so the entity has to be destroyed as well as the record
        // dropped.
        eng::Destroy(*object);
        clouds[k] = std::move(clouds.back());
        clouds.pop_back();
    }
    const float length = std::sqrt(windDirection.x * windDirection.x + windDirection.y * windDirection.y);
    // Points along the wind, so subtracting it below goes upwind. Wind too weak to normalise is
    // used as it is, which avoids dividing by zero.
    const eng::Vector2 upwind = length < 1e-5f ? windDirection : windDirection * (1.0f / length);
    while (static_cast<int32_t>(clouds.size()) < numClouds) {
        const eng::Vector2 inside { m_rand.RandomFloat(-hws.x, hws.x), m_rand.RandomFloat(-hws.y, hws.y) };
        // Shifts a random point of the map back by a map size along the wind: with the default
        // wind and a 1024 by 768 map, 724 right and 543 down.
        Spawn({ inside.x - upwind.x * worldsize.x, inside.y - upwind.y * worldsize.y });
    }
}

// Tests only the downwind edges, so clouds spawned beyond the upwind ones are kept. With the
// default wind and map, a cloud of half size 100 has left once x is under -612 or y over 484.
bool Clouds2d::HasLeft(eng::Vector2 at, eng::Vector2 halfSize) const
{
    const bool vertical = windDirection.y > 0.0f ? at.y > hws.y + halfSize.y : at.y < -hws.y - halfSize.y;
    const bool horizontal = windDirection.x < 0.0f ? at.x < -hws.x - halfSize.x : at.x > hws.x + halfSize.x;
    return vertical || horizontal;
}

// The random draws come from one generator with a fixed seed, so adding or reordering them changes
// every later cloud.
void Clouds2d::Spawn(eng::Vector2 at)
{
    eng::Entity& object = eng::CreateEntity("cloud", &GetEntity().GetTransform());
    object.GetTransform().SetLocalPosition({ at.x, at.y, 0.0f });
    eng::SpriteRenderer& renderer = object.Add<eng::SpriteRenderer>();
    renderer.sprite = eng::Resources::LoadSprite(images[static_cast<size_t>(m_rand.RandomInt(0, 7))]);
    renderer.sortingOrder = kSortingOrder;
    Cloud cloud;
    cloud.sprite = object;
    cloud.speed = m_rand.RandomFloat(7.0f, 18.0f);
    const auto scale = [this] {
        return eng::Vector2 { m_rand.RandomFloat(0.8f, 1.2f), m_rand.RandomFloat(0.8f, 1.2f) };
    };
    const eng::Vector2 from = scale();
    cloud.stretch = { from, scale(), 0.05f, korvun::engine::EasingMode::EaseIn2, true, m_rand.RandomFloat(0.1f, 0.9f) };
    cloud.alpha = { 0.9f, 1.0f, 0.2f, korvun::engine::EasingMode::EaseIn3, true, m_rand.RandomFloat(0.1f, 0.9f) };
    // A step of zero time sets the opacity at once without moving the cloud.
    UpdateCloud(cloud, 0.0f, (0.8f * Zoom() + 0.2f) * baseAlpha);
    clouds.push_back(std::move(cloud));
}

void Clouds2d::UpdateCloud(Cloud& cloud, float dt, float opacity)
{
    eng::Entity* object = cloud.sprite.Get();
    if (object == nullptr) return;
    eng::Transform& transform = object->GetTransform();
    if (InterpolatorExtensions::Interpolate(cloud.stretch, dt)) {
        const eng::Vector2 stretch = cloud.stretch;
        transform.SetLocalScale({ stretch.x * baseScale, stretch.y * baseScale, 1.0f });
    }
    InterpolatorExtensions::Interpolate(cloud.alpha, dt);
    if (auto* renderer = object->Get<eng::SpriteRenderer>()) renderer->color.a = cloud.alpha * opacity;
    const eng::Vector3 at = transform.LocalPosition();
    // The wind is not normalised here, so its length scales the speed: at speed 10 the default
    // wind moves a cloud 10 units a second along each axis, about 14 in all.
    const float travel = cloud.speed * baseSpeed * dt;
    transform.SetLocalPosition({ at.x + windDirection.x * travel, at.y + windDirection.y * travel, at.z });
}

float Clouds2d::Zoom() const
{
    const GameCamera2d* camera = gameCamera2d.Get();
    return camera != nullptr ? camera->GetZoom() : 1.0f;
}

// Searches only while the handle is empty. As each turn calls this, a camera made after the clouds
// is found at the next turn, and until then Zoom gives 1.
void Clouds2d::FindCamera()
{
    if (gameCamera2d.Get() != nullptr) return;
    if (GameCamera2d* camera = GetEntity().GetScene().GetEngine().GetScenes().FindOfType<GameCamera2d>())
        gameCamera2d = *camera;
}

} // namespace korvun::game
