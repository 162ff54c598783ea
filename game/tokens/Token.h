#pragma once

#include "game/world/PathSearch.h"
#include "game/world/SimulationInterfaces.h"

#include "customscenarios/TechVariables.h"
#include "foundation/data/Serializable.h"
#include "foundation/geometry/EventHandler.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Math.h"
#include "eng/core/Script.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace korvun::engine {
class Context;
}

namespace korvun::game {

class Hex;
class WorldController;
class ZoneController;

/// Why a token refuses an attachment dropped on it.
enum class AttachmentFailReason : int32_t {
    None = 0,
    Unknown = 1,
    TerrainNotSuitable = 2,
    Duplicate = 3,
    NoneReplacement = 4,
    InvalidReplacement = 5,
};

/// The icons and states of the two-player minimap.
namespace MinimapToken {
enum class TokenType : int32_t {
    None = 0,
    IntSoldier = 1,
    IntTank = 2,
    IntUrban = 3,
    IntRemote = 4,
    IntRural = 5,
    NatSoldier = 6,
    NatTank = 7,
    NatUrban = 8,
    NatRemote = 9,
    NatRural = 10,
    Airstrike = 11,
    Garrison = 12,
    ExpertFort = 13,
    Expert = 14,
    Cave = 15,
    Tunnel = 16,
    InsurgentCamp = 17,
    Stronghold = 18,
    Mines = 19,
    OpiumFarm = 20,
    Move1 = 21,
    Move2 = 22,
    HQ = 23,
    VIP = 24,
    Drone = 25,
    CaveOccupied = 26,
};
enum class Status : int32_t {
    None = 0,
    Withdrawing = 1,
    Travelling = 2,
    Fighting = 3,
    ClearingCave = 4,
    CollectingDepo = 5,
    ClearingOpium = 6,
    Mission = 7,
    Supporting = 8,
    Searching = 9,
    Building = 10,
};
} // namespace MinimapToken

/// Every piece standing on the map. It belongs to one zone at a time and is listed there, holds a depth slot
/// in its sort layer, is discovered or hidden, has a health that removes it at zero unless the kind turns
/// that off, and carries at most one attachment. Kinds override the hooks for spawn, start, turn, move,
/// click and stop, and extend its save record.
class Token : public korvun::engine::EventHandler, public ISimulateQ0, public korvun::engine::Serializable {
    ENG_SCRIPT(Token, 10)

public:
    using AttachmentType = com::korvunworks::foundation::TechVariables::AttachmentType;
    using Outcome = korvun::engine::IEventHandler::Outcome;

    Token() = default;
    Token(const Token&) = delete;
    Token& operator=(const Token&) = delete;
    ~Token() override = default;

    void Reflect(eng::Fields& f) override;

    /// The collection's turn step: pending discovery, then the kind's own step.
    void SimulateQ0(WorldSimulation& global, WorldController& world) override;
    /// The token's save record; kinds write it first and append their own fields.
    void Serialize(korvun::engine::Context& context, korvun::engine::SerializationVersion version,
        korvun::engine::Phase phase) override;

    // ---- Touches and hover (the drag rules answer them) ----

    Outcome TouchBegin(korvun::engine::TouchEvent&) override { return Outcome::Ignored; }
    Outcome TouchMove(korvun::engine::TouchEvent&) override { return clickable ? Outcome::Claim : Outcome::Ignored; }
    void TouchEnd(korvun::engine::TouchEvent&) override { }
    Outcome HoverBegin(korvun::engine::TouchEvent&) override { return Outcome::Ignored; }
    Outcome HoverMove(korvun::engine::TouchEvent&) override { return Outcome::Ignored; }
    void HoverEnd(korvun::engine::TouchEvent&) override { }

    // ---- The kinds' hooks ----

    virtual std::string GetInitialAnimation() const { return "initial"; }
    virtual std::string GetDestroyAnimation() const { return "destroy"; }
    virtual std::string GetSpawnAnimation() const { return "spawn"; }
    /// The template's name in the player's language.
    virtual std::string GetName() const;
    /// The (icon, text) of the top bar while the token is selected; none for most kinds.
    virtual std::optional<std::pair<std::string, std::string>> GetTopBarStatus() const { return std::nullopt; }
    virtual void OnUpdate() { }
    virtual void OnSpawn(WorldSimulation&, WorldController&, ZoneController&) { }
    virtual void OnStart(WorldSimulation&, WorldController&, ZoneController&) { }
    virtual void OnDiscovered(WorldSimulation&, WorldController&, ZoneController&) { }
    virtual void OnMove(WorldSimulation&, WorldController&, ZoneController*, ZoneController*) { }
    virtual bool CanMove(WorldSimulation&, WorldController&, ZoneController&) { return true; }
    /// Where the token may be dragged; everywhere unless the kind says otherwise.
    virtual std::unique_ptr<IReachableMap> GetReach() { return std::make_unique<ReachableEverywhere>(); }
    virtual void CouldNotMove(WorldSimulation&, WorldController&, ZoneController*, ZoneController*) { }
    /// Discovery by presence, then removal at zero health.
    virtual void OnSimulate(WorldSimulation& global, WorldController& world, ZoneController& zone);
    virtual void OnStop(WorldSimulation&, WorldController&, ZoneController&) { }
    /// Selects the token's zone.
    virtual void OnClick(WorldSimulation& global, WorldController& world, ZoneController& zone);
    virtual void OnHoverChange(ZoneController*, ZoneController*) { }
    virtual void OnHoverBegin() { }
    /// Removes the token through the world's collection.
    virtual bool Destroy();
    virtual void OnAttachmentAdded(AttachmentType) { }
    virtual AttachmentFailReason CanUseAttachment(AttachmentType) { return AttachmentFailReason::None; }
    virtual bool RemoveAttachment(AttachmentType removed);
    virtual void AddAttachment(AttachmentType added);
    virtual bool ResetAttachment(AttachmentType) { return false; }
    virtual MinimapToken::TokenType GetMinimapTokenType() const { return MinimapToken::TokenType::None; }
    virtual MinimapToken::Status GetMinimapTokenStatus() const { return MinimapToken::Status::None; }
    virtual float GetMinimapHealth() const { return health; }

    // ---- Plain operations ----

    /// "token-N", numbered in the order tokens are first asked.
    const std::string& uniqueid();
    bool IsSerializable() const { return canSerialize; }
    ZoneController* zone() const { return m_zone; }
    void BindToZone(ZoneController& zone);
    /// Leaves the old zone's list and joins the new one's, without the move hooks.
    void SetZone(ZoneController* zone);
    bool discovered() const { return m_discovered; }
    void SetDiscovered(bool value);
    eng::Vector2 position() const;
    /// The zone under the token's spot.
    ZoneController* DetermineZone(bool relaxed) const;
    /// Puts the token at a spot keeping its depth; answers the zone there without joining it.
    ZoneController* TryPlaceAt(eng::Vector2 position);
    void Relocate(eng::Vector2 position) { TryPlaceAt(position); }
    /// Glides to the spot frame by frame (`crudeAnimate`) or jumps there, joining the zone it lands in.
    void MoveTo(eng::Vector2 position, bool crudeAnimate);
    /// Joins `destination` (the spot is left as it is), runs the move hook and restarts the turn's timer.
    void MoveTo(ZoneController* destination);
    /// The end of every drag: joins `next` when the token may go there; the caller places it.
    bool MoveTokenToZone(ZoneController* next);
    void SetScale(float value);
    bool HasAttachment(AttachmentType candidate) const { return attachment == candidate; }
    /// The hex route between two hexes, kept in `path`.
    void FollowPath(Hex& from, Hex& to);
    void FollowPath(const PathRoute<Hex>& route);
    bool IsAnimating() const { return !path.empty(); }
    bool isMoving() const { return m_isMoving; }
    void SetMoving(bool moving) { m_isMoving = moving; }
    /// Runs the stop hook and removes the object; once only.
    void WillDestroy();

    // ---- From the template ----

    int32_t tokenSortLayer = -5;
    bool autoDestroyOnZeroHealth = true;
    bool enabledDuringLimitedInteraction = false;
    std::string sceneRoot = "Middle";
    std::string discoveredSound;
    bool canSerialize = true;
    bool animateWhenPaused = true;
    bool lockMovement = false;
    bool clickable = false;
    float health = 1.0f;
    float certainty = 0.1f;
    float stored_intel = 0.0f;
    float token_intel_mod = 1.0f;

    // ---- Run-time state ----

    AttachmentType attachment = AttachmentType::None;
    int32_t zIndex = 0;
    std::string templatePath;
    WorldController* world = nullptr;
    ZoneController* hover = nullptr; ///< The zone under the token while it is dragged.
    bool isHovering = false;
    bool isPointerOver = false;
    eng::Vector2 touchOffset;
    eng::Vector2 pickupPosition;
    std::vector<Hex*> path; ///< The hex path the token follows; it cannot be picked up meanwhile.
    bool forceDiscovered = false;
    int32_t notificationHandle = -1;
    bool to_be_destroyed = false;
    float alpha = 1.0f;
    float scale = 1.0f;
    float authored_scale = 1.0f;
    bool hasStarted = false;
    bool destroyAndDissipate = false;
    std::optional<eng::Vector2> moveToGoal; ///< Where the per-frame glide heads; kept after arrival.
    std::string currentImage;

protected:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    /// Joins `to`, leaving the old zone, and runs the move hook.
    void ChangeZone(ZoneController* to);

    ZoneController* m_zone = nullptr;
    bool m_discovered = false;
    bool m_isMoving = false;
    std::string m_uniqueid;
};

} // namespace korvun::game
