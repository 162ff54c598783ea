#pragma once

#include "game/map/Clouds.h"

#include "foundation/core/Rand.h"
#include "foundation/geometry/Interpolator.h"

#include "eng/core/Handle.h"
#include "eng/core/Math.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace eng {
class Entity;
class SpriteRenderer;
} // namespace eng

namespace korvun::game {

/// The phone map's clouds: single cloud pictures blowing across the map with the wind, each swelling and
/// fading a little as it goes, seen less as the camera zooms in. Their number follows the cover once a turn;
/// a cloud that leaves the map downwind is replaced upwind while fewer than wanted are left. None in the
/// low-end mode or with clouds switched off. They move on the game's animation time, so a pause holds them.
class GameCamera2d;

class Clouds2d : public Clouds {
    ENG_SCRIPT(Clouds2d, 0)

public:
    struct Cloud {
        eng::Handle<eng::Entity> sprite;
        float speed = 0.0f;
        korvun::engine::Interpolator<eng::Vector2> stretch { {}, {}, 0.05f, korvun::engine::EasingMode::EaseIn2, true,
            0.0f };
        korvun::engine::Interpolator<float> alpha { 0.9f, 1.0f, 0.2f, korvun::engine::EasingMode::EaseIn3, true, 0.0f };
    };
    static constexpr int32_t kInitialClouds = 15;
    static constexpr int kSortingOrder = 900; ///< Over the map's pieces, under the interface.

    void Reflect(eng::Fields& f) override;
    void SimulateQ0(WorldSimulation& global, WorldController& world) override;
    void SpawnInitialClouds() override;
    /// One frame: moves, swells and fades every cloud, drops those gone downwind and spawns upwind.
    void Step(float dt);
    /// Whether a cloud at that local position, of that half size, has left the map downwind.
    bool HasLeft(eng::Vector2 at, eng::Vector2 halfSize) const;
    /// Whether clouds may show (not in the low-end mode, not switched off).
    static bool Allowed();

    eng::Handle<GameCamera2d> gameCamera2d;
    WorldController* world = nullptr;
    float baseAlpha = 1.0f;
    float baseScale = 5.0f;
    float baseSpeed = 1.0f;
    int32_t numClouds = 25;
    eng::Vector2 windDirection { -1.0f, 1.0f };
    std::vector<Cloud> clouds;
    std::array<std::string, 7> images { "clouds/cloud_quart_01", "clouds/cloud_quart_02", "clouds/cloud_quart_03",
        "clouds/cloud_quart_04", "clouds/cloud_quart_05", "clouds/cloud_quart_06", "clouds/cloud_quart_07" };
    eng::Vector2 worldsize { 1024.0f, 768.0f };
    eng::Vector2 hws { 512.0f, 384.0f };

protected:
    void OnFrame() override;

private:
    void Spawn(eng::Vector2 at);
    void UpdateCloud(Cloud& cloud, float dt, float opacity);
    /// The camera's zoom from 0 (in) to 1 (out); out without a camera.
    float Zoom() const;
    void FindCamera();

    korvun::engine::Rand m_rand { 25 };
    bool m_pictures = true; ///< Whether the data folder holds the cloud pictures.
};

} // namespace korvun::game
