#pragma once

#include "game/tokens/Token.h"

#include <cstdint>
#include <string>

namespace korvun::game {

/// The placement bubble: shown where the player touches a zone before the headquarters stands; a tap on it
/// places the headquarters there. It is never dragged and never saved.
class Bubble : public Token {
    ENG_SCRIPT(Bubble, 10)

public:
    enum class Type : int32_t { PlaceNexus = 0 };
    static constexpr const char* kTemplatePath = "prefabs/tokens/Bubble";
    static constexpr double kAutoHideSeconds = 5.0;

    void InitWithType(Type kind);
    /// Moves the bubble to the position (into the zone found there) and plays its arrival again.
    void Respawn(ZoneController& zone, eng::Vector2 point);

    void OnSpawn(WorldSimulation& global, WorldController& world, ZoneController& zone) override;
    void OnStart(WorldSimulation& global, WorldController& world, ZoneController& zone) override;
    void OnMove(WorldSimulation&, WorldController&, ZoneController*, ZoneController*) override { }
    /// Only marks a bubble spent once it has shown long enough: no discovery, no health.
    void OnSimulate(WorldSimulation& global, WorldController& world, ZoneController& zone) override;
    void OnStop(WorldSimulation& global, WorldController& world, ZoneController& zone) override;
    void OnClick(WorldSimulation& global, WorldController& world, ZoneController& zone) override;

    Type type = Type::PlaceNexus;
    std::string state; ///< The picture's state: "place_hq".
    double autoHideStart = 0.0; ///< Real time the bubble was made; it is spent 5 s later.
    bool destroyOnHide = false;
    int32_t spawnAnimations = 0; ///< Times the arrival animation was asked for.

protected:
    void OnCreated() override;
};

} // namespace korvun::game
