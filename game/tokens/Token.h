#pragma once

#include "game/world/FailReason.h"
#include "game/world/SimulationInterfaces.h"

#include "foundation/geometry/EventHandler.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Math.h"
#include "eng/core/Script.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace korvun::game {

class IReachableMap;
class WorldController;
class ZoneController;

/// Every piece standing on the map. It belongs to one zone at a time and is listed there, holds a depth slot
/// in its sort layer, is discovered or hidden, and has a health that removes it at zero unless the kind turns
/// that off. Kinds override the hooks for spawn, start, turn, move and stop. A token takes the touches on its
/// collider: a tap clicks it, a press and move drags it over the zones it may enter.
class Token : public eng::Script, public korvun::engine::IEventHandler, public ISimulateQ0 {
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

    // ---- Touch and drag ----

    Outcome TouchBegin(korvun::engine::TouchEvent& touch) override;
    Outcome TouchMove(korvun::engine::TouchEvent& touch) override;
    void TouchEnd(korvun::engine::TouchEvent& touch) override;
    Outcome HoverBegin(korvun::engine::TouchEvent& touch) override;
    Outcome HoverMove(korvun::engine::TouchEvent& touch) override;
    void HoverEnd(korvun::engine::TouchEvent& touch) override;
    std::string HandlerName() const override;

    /// Whether the token may be dropped into the zone.
    virtual bool CanMove(WorldSimulation&, WorldController&, ZoneController&) { return true; }
    /// Where a drag may take the token; every zone unless the kind limits it.
    virtual std::shared_ptr<const IReachableMap> GetReach();
    /// A drop into a zone the token may not enter.
    virtual void CouldNotMove(WorldSimulation&, WorldController&, ZoneController*, ZoneController*) { }
    /// A tap: selects the token's zone.
    virtual void OnClick(WorldSimulation& global, WorldController& world, ZoneController& zone);
    /// A soldier standing guard (not withdrawing): no other soldier may end a move in its zone.
    virtual bool IsSoldierOnDuty() const { return false; }
    virtual void OnHoverBegin() { }
    virtual void OnHoverChange(ZoneController*, ZoneController*) { }
    /// The status line shown while the token is touched: (icon, text).
    virtual std::optional<std::pair<std::string, std::string>> GetTopBarStatus() { return std::nullopt; }

    /// The zone at the token's position.
    ZoneController* DetermineZone(bool relaxed);
    /// Puts the token at the point, keeping its depth and its zone; answers the zone found there.
    ZoneController* TryPlaceAt(eng::Vector2 point);
    void Relocate(eng::Vector2 point) { TryPlaceAt(point); }
    /// The end of every drag: into `next` when the token may go there, else a refused move.
    bool MoveTokenToZone(ZoneController* next);
    void SetPickupPosition(eng::Vector2 touchWorld);
    /// Outlines every zone a drag may end in; every other zone shows its bars. `forceHide` clears both.
    void UpdateZoneOutlines(bool forceHide);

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
    WorldSimulation* global() const;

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
    bool enabledDuringLimitedInteraction = false;

    // ---- Run-time state ----

    int32_t zIndex = 0;
    std::string templatePath;
    WorldController* world = nullptr;
    bool forceDiscovered = false;
    bool to_be_destroyed = false;
    bool hasStarted = false;
    bool destroyAndDissipate = false;
    bool isMoving = false;
    bool isHovering = false;
    bool isPointerOver = false;
    bool applicableIndicatorActive = false; ///< Marked as a target a drag may drop on.
    bool inapplicableIndicatorActive = false; ///< Marked as refused by a running drag.
    ZoneController* hover = nullptr; ///< The zone under the dragged token.
    eng::Vector2 touchOffset;
    eng::Vector2 pickupPosition;
    /// The status line last shown for this token while touched (what the info box would show).
    std::optional<std::pair<std::string, std::string>> shownStatus;

protected:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    ZoneController* m_zone = nullptr;
    bool m_discovered = false;
    bool m_touchMoved = false;
    std::string m_uniqueid;
};

} // namespace korvun::game
