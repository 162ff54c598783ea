#pragma once

#include "game/world/SimulationInterfaces.h"

#include "foundation/data/Serializable.h"

#include "eng/core/Math.h"
#include "eng/core/Script.h"

#include <cstdint>
#include <string>
#include <vector>

namespace korvun::game {

class ZoneController;

/// An aircraft an ability sends over the map. It belongs to no zone's token list, takes no input, acts on the
/// zone below it and marks itself done when its work is over; the vehicle system then removes it.
class IVehicle : public eng::Script, public ISimulateQ0, public korvun::engine::Serializable {
public:
    void Serialize(korvun::engine::Context&, korvun::engine::Phase) override { }
    void SimulateQ0(WorldSimulation&, WorldController&) override { }
    virtual void OnLoad(WorldController&) { }
    /// Where the vehicle is on its way, which its record leaves out, written in the saved game's chapters of a
    /// game under way so that a loaded game flies on as the saved one would have; nothing by default.
    virtual void SerializeCourse(korvun::engine::Context&, korvun::engine::Phase) { }
    /// Whether the vehicle has such a course to keep.
    virtual bool KeepsCourse() const { return false; }
    /// Whether the saved game keeps the vehicle: one whose work is over is left out.
    virtual bool Saved() const { return !destroy; }

    std::string templatePath;
    ZoneController* zone = nullptr;
    bool destroy = false;
};

/// A vehicle that steers along a path of map points and casts a shadow away from the world's light.
class Vehicle : public IVehicle {
public:
    void Reflect(eng::Fields& f) override;

    /// Sends the vehicle to a zone.
    virtual void Dispatch(ZoneController& target, WorldController& world) = 0;
    /// One steering step along the path, turning `direction` towards a point a little ahead.
    void Follow(float dt);
    virtual void UpdateShadow(eng::Vector2 lightPos);
    void Destroy() { destroy = true; }

    eng::Vector2 planarPosition() const;
    void SetPlanarPosition(eng::Vector2 position);

    eng::Vector2 direction;
    float mapWidth = 1240.0f; ///< Half extent of the map in x.
    float mapHeight = 835.0f;
    float speed = 950.0f; ///< Map units per second.
    float rotationSpeed = 100.0f; ///< Degrees per second.
    int32_t pathIndex = 0;
    std::vector<eng::Vector2> path;
    float steeringStrength = 0.35f;
    float shadowDistance = 40.0f;
    bool loopPath = false;
    eng::Vector2 lightPosition { -400.0f, 900.0f }; ///< Where the world's light stands for the shadows.

private:
    void AdvancePathIndex();
};

} // namespace korvun::game
