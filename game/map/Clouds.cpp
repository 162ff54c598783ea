/*
 * Turns the state of the region into a cloud cover and sets up the object that shows it. The cover
 * is worked out on a scale of 6 to 25 clouds and passed on as a fraction, which the phone's clouds
 * turn back into a count. AddClouds picks the kind by layout, enters it in the world's turn order
 * and only then spawns the first clouds.
 */
#include "game/map/Clouds.h"

#include "game/map/Clouds2d.h"
#include "game/map/Clouds3d.h"
#include "game/view/GameCamera.h"
#include "game/world/WorldController.h"
#include "game/world/WorldMeta.h"
#include "game/world/WorldSimulation.h"

#include "foundation/core/Log.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Layers.h"
#include "eng/core/Scenes.h"
#include "eng/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace korvun::game {

// std::round alone would take halves away from zero; here 2.5 gives 2 and 3.5 gives 4.
int32_t Clouds::Nearest(float x)
{
    const float below = std::floor(x);
    const float rest = x - below;
    if (rest != 0.5f) return static_cast<int32_t>(std::round(x));
    const auto low = static_cast<int32_t>(below);
    return low % 2 == 0 ? low : low + 1;
}

float Clouds::ComputeCloudDensity(const WorldSimulation& global, int32_t turn)
{
    if (turn < kClearingTurn) return 1.0f;
    // Each term is rounded by itself: 5 soldiers, 0.5 intel and 10 rebels take 9, 4 and 4 from 25,
    // which leaves 8, a cover of 2/19.
    const int32_t h = 25 - Nearest(1.8f * static_cast<float>(global.total_soldiers)) - Nearest(9.0f * global.intel)
        - Nearest(0.4f * static_cast<float>(global.total_rebels()));
    return static_cast<float>(std::max(h, 6) - 6) / 19.0f;
}

int32_t Clouds::CloudCount(float density)
{
    return Nearest(density * 19.0f + 6.0f);
}

Clouds& AddClouds(WorldController& world)
{
    eng::Transform& root
        = world.meta != nullptr ? world.meta->GetEntity().GetTransform() : world.GetEntity().GetTransform();
    // A repeated call returns the clouds already there without spawning again.
    if (eng::Transform* made = root.Find("Clouds"))
        if (Clouds* clouds = made->GetEntity().Get<Clouds>()) return *clouds;
    eng::Entity& entity = eng::CreateEntity("Clouds", &root);
    Clouds* clouds = nullptr;
    if (world.desktopLayout) {
        // The sky's layer, which the map's pictures from above leave out.
        entity.layer = eng::Layers::Register("Sky");
        Clouds3d& layer = entity.Add<Clouds3d>();
        layer.InitWithCamera(eng::Engine::Current().GetScenes().FindOfType<GameCamera>());
        clouds = &layer;
    } else {
        Clouds2d& sprites = entity.Add<Clouds2d>();
        sprites.world = &world;
        clouds = &sprites;
    }
    if (!world.TakeOverPending("Clouds", *clouds))
        korvun::engine::Log::Warning("The world's order has no place for the clouds; they take no turns.");
    clouds->SpawnInitialClouds();
    return *clouds;
}

} // namespace korvun::game
