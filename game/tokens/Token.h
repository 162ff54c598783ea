#pragma once

#include "game/world/SimulationInterfaces.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Math.h"
#include "eng/core/Script.h"

#include <cstdint>
#include <optional>
#include <string>

namespace korvun::game {

class WorldController;
class ZoneController;

/// Every piece standing on the map. It belongs to one zone at a time and is listed there, holds a depth slot
/// in its sort layer, is discovered or hidden, and has a health that removes it at zero unless the kind turns
/// that off. Kinds override the hooks for spawn, start, turn, move and stop.
class Token : public eng::Script, public ISimulateQ0 {
    ENG_SCRIPT(Token, 10)

public:
    Token() = default;
    Token(const Token&) = delete;
    Token& operator=(const Token&) = delete;
    ~Token() override = default;

    void Reflect(eng::Fields& f) override;

    /// The collection's turn step: pending discovery, then the kind's own step.
    void SimulateQ0(WorldSimulation& global, WorldController& world) override;

    virtual void OnSpawn(WorldSimulation&, WorldController&, ZoneController&) { }
    virtual void OnStart(WorldSimulation&, WorldController&, ZoneController&) { }
    virtual void OnDiscovered(WorldSimulation&, WorldController&, ZoneController&) { }
    virtual void OnMove(WorldSimulation&, WorldController&, ZoneController*, ZoneController*) { }
    /// Discovery by presence, then removal at zero health.
    virtual void OnSimulate(WorldSimulation& global, WorldController& world, ZoneController& zone);
    virtual void OnStop(WorldSimulation&, WorldController&, ZoneController&) { }

    /// "token-N", numbered in the order tokens are first asked.
    const std::string& uniqueid();
    ZoneController* zone() const { return m_zone; }
    void BindToZone(ZoneController& zone);
    /// Leaves the old zone's list and joins the new one's, without the move hooks.
    void SetZone(ZoneController* zone);
    bool discovered() const { return m_discovered; }
    void SetDiscovered(bool value);
    eng::Vector2 position() const;
    /// Runs the stop hook and removes the object; once only.
    void WillDestroy();

    // ---- From the template ----

    int32_t tokenSortLayer = -5;
    bool autoDestroyOnZeroHealth = true;
    std::string sceneRoot = "Middle";
    bool canSerialize = true;
    bool lockMovement = false;
    bool clickable = false;
    float health = 1.0f;
    float certainty = 0.1f;
    float stored_intel = 0.0f;
    float token_intel_mod = 1.0f;

    // ---- Run-time state ----

    int32_t zIndex = 0;
    std::string templatePath;
    WorldController* world = nullptr;
    bool forceDiscovered = false;
    bool to_be_destroyed = false;
    bool hasStarted = false;
    bool destroyAndDissipate = false;

protected:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    ZoneController* m_zone = nullptr;
    bool m_discovered = false;
    std::string m_uniqueid;
};

} // namespace korvun::game
