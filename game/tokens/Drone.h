#pragma once

#include "game/tokens/Vehicle.h"
#include "game/world/TurnTimer.h"

#include "eng/core/ComponentType.h"

#include <cstdint>
#include <vector>

namespace korvun::game {

/// The loop a drone circles over a zone: `points` points of a bean shape of the given size around the centre,
/// shifted so that the middle of their bounds is the centre.
std::vector<eng::Vector2> BeanCurve(float scale, eng::Vector2 centre, int32_t points, float width, float b);

/// The surveillance drone: flies to a zone, circles it for some turns while the zone and some neighbours are
/// watched (their intel raised, their insurgents revealed), then flies off the map. In the official scenario
/// of the flying fortress it is the support helicopter, which sets up a fort where it hovers.
class Drone : public Vehicle {
    ENG_SCRIPT(Drone, 20)

public:
    enum class State : int32_t { dispatch = 0, surveillance = 1, home = 2 };

    static constexpr float pathScale = 0.75f;
    static constexpr const char* kTemplatePath = "prefabs/tokens/Drone";
    static constexpr const char* kHelicopterTemplatePath = "prefabs/tokens/Helicopter";
    static constexpr const char* kFortTemplatePath = "prefabs/tokens/Fort";

    void Reflect(eng::Fields& f) override;
    void Dispatch(ZoneController& target, WorldController& world) override;
    void SimulateQ0(WorldSimulation& region, WorldController& world) override;
    void OnLoad(WorldController& world) override;
    void Serialize(korvun::engine::Context& context, korvun::engine::Phase phase) override;
    /// Points the heading at `destination` and turns the sprite to it.
    void SetFacing();
    /// One frame of flight by the game-time step.
    void Fly(float dt);

    eng::Vector2 destination;
    float startingAngle = -90.0f;
    State state = State::dispatch;
    WorldController* world = nullptr;
    TurnTimer activeTimer;
    int32_t activeTurns = 0; ///< The length `activeTimer` was started with.
    int32_t pathPoints = 25;
    float currentScale = 0.0f;
    float b = 0.0f;
    float maxSpeed = 250.0f;
    float acceleration = 50.0f;
    float targetScale = 0.75f;
    bool has_set_surveillance = false;
    bool perma_drone = false;
    bool force_home = false;
    std::vector<int32_t> neighbouringZones;

protected:
    void OnCreated() override;
    void OnFrame() override;

private:
    bool IsHelicopter() const;
    void StartActiveTimer(int32_t turns);
    void Reveal(ZoneController& watched) const;
    void ShowScanner(ZoneController& watched, float seconds) const;
    void PlaySound(const char* sound) const;
    void ReverseLoopWhenHeadingDown();
    void TurnTowardsHeading(float dt);
    std::vector<ZoneController*> ExtraZones() const;
};

} // namespace korvun::game
