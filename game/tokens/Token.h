#pragma once

#include "game/map/multiplayer/MinimapTokenKinds.h"
#include "game/world/FailReason.h"
#include "game/world/PathSearch.h"
#include "game/world/SimulationInterfaces.h"

#include "customscenarios/TechVariables.h"
#include "foundation/data/Serializable.h"
#include "foundation/geometry/EventHandler.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"
#include "eng/core/Math.h"
#include "eng/core/Script.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace korvun::engine {
class Context;
}

namespace korvun::game {

class Hex;
class TokenHandle;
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

/// Every piece standing on the map. It belongs to one zone at a time and is listed there, holds a depth slot
/// in its sort layer, is discovered or hidden, has a health that removes it at zero unless the kind turns
/// that off, and carries at most one attachment. Kinds override the hooks for spawn, start, turn, move,
/// click and stop, and extend its save record. A token takes the touches on its collider: a tap clicks it,
/// a press and move drags it over the zones it may enter.
class Token : public eng::Script,
              public korvun::engine::IEventHandler,
              public ISimulateQ0,
              public korvun::engine::Serializable {
    ENG_SCRIPT(Token, 10)

public:
    using AttachmentType = com::korvunworks::foundation::TechVariables::AttachmentType;

    Token() = default;
    Token(const Token&) = delete;
    Token& operator=(const Token&) = delete;
    ~Token() override = default;

    void Reflect(eng::Fields& f) override;

    /// The collection's turn step: pending discovery, then the kind's own step.
    void SimulateQ0(WorldSimulation& global, WorldController& world) override;
    /// The token's save record; kinds write it first and append their own fields.
    void Serialize(korvun::engine::Context& context, korvun::engine::Phase phase) override;
    /// What the kind carries from turn to turn that its save record leaves out, read back in the same game's
    /// collection order (the chapter "tokens_in_order"); nothing for most kinds.
    virtual void SerializeCourse(korvun::engine::Context&) { }
    /// A token kept out of saves that its own system makes again when a game is loaded (the operations' and the
    /// decisions' markers): a loaded game finds it again in the collection's order.
    virtual bool RemadeWhenLoaded() const { return false; }

    // ---- Touch and drag ----

    Outcome TouchBegin(korvun::engine::TouchEvent& touch) override;
    Outcome TouchMove(korvun::engine::TouchEvent& touch) override;
    void TouchEnd(korvun::engine::TouchEvent& touch) override;
    Outcome HoverBegin(korvun::engine::TouchEvent& touch) override;
    Outcome HoverMove(korvun::engine::TouchEvent& touch) override;
    void HoverEnd(korvun::engine::TouchEvent& touch) override;
    std::string HandlerName() const override;

    // ---- The kinds' hooks ----

    virtual std::string GetInitialAnimation() const { return "initial"; }
    virtual std::string GetDestroyAnimation() const { return "destroy"; }
    virtual std::string GetSpawnAnimation() const { return "spawn"; }
    /// The template's name in the player's language.
    virtual std::string GetName() const;
    /// The status line shown while the token is touched: (icon, text); none for most kinds.
    virtual std::optional<std::pair<std::string, std::string>> GetTopBarStatus() { return std::nullopt; }
    /// What the fill bar of the token's handle shows, 0 to 1; none for a kind whose handle has no fill.
    virtual std::optional<float> HandleFill() const { return std::nullopt; }
    virtual void OnUpdate() { }
    virtual void OnSpawn(WorldSimulation&, WorldController&, ZoneController&) { }
    virtual void OnStart(WorldSimulation&, WorldController&, ZoneController&) { }
    virtual void OnDiscovered(WorldSimulation&, WorldController&, ZoneController&) { }
    virtual void OnMove(WorldSimulation&, WorldController&, ZoneController*, ZoneController*) { }
    /// Whether the token may be dropped into the zone.
    virtual bool CanMove(WorldSimulation&, WorldController&, ZoneController&) { return true; }
    /// Where a drag may take the token; every zone unless the kind limits it.
    virtual std::shared_ptr<const IReachableMap> GetReach();
    /// Whether the token's reach holds the zone: what `GetReach` would answer for it, searched only as far as it.
    virtual bool Reaches(const ZoneController&) { return true; }
    /// Whether a move into the zone would be carried out: the zone's rules for the token, then its reach.
    bool MayMoveTo(WorldSimulation& global, WorldController& world, ZoneController& to);
    /// A drop into a zone the token may not enter.
    virtual void CouldNotMove(WorldSimulation&, WorldController&, ZoneController*, ZoneController*) { }
    /// Discovery by presence, then removal at zero health.
    virtual void OnSimulate(WorldSimulation& global, WorldController& world, ZoneController& zone);
    virtual void OnStop(WorldSimulation&, WorldController&, ZoneController&) { }
    /// A tap: selects the token's zone.
    virtual void OnClick(WorldSimulation& global, WorldController& world, ZoneController& zone);
    /// A soldier standing guard (not withdrawing): no other soldier may end a move in its zone.
    virtual bool IsSoldierOnDuty() const { return false; }
    virtual void OnHoverChange(ZoneController*, ZoneController*) { }
    virtual void OnHoverBegin() { }
    /// Removes the token through the world's collection.
    virtual bool Destroy();
    virtual void OnAttachmentAdded(AttachmentType) { }
    /// Only soldiers take attachments.
    virtual AttachmentFailReason CanUseAttachment(AttachmentType) { return AttachmentFailReason::Unknown; }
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
    /// The zone at the token's position.
    ZoneController* DetermineZone(bool relaxed);
    /// Puts the token at the point, keeping its depth and its zone; answers the zone found there.
    ZoneController* TryPlaceAt(eng::Vector2 point);
    void Relocate(eng::Vector2 point) { TryPlaceAt(point); }
    /// Glides to the spot frame by frame (`crudeAnimate`) or jumps there, joining the zone it lands in.
    void MoveTo(eng::Vector2 position, bool crudeAnimate);
    /// Joins `destination` (the spot is left as it is), runs the move hook and restarts the turn's timer.
    void MoveTo(ZoneController* destination);
    /// The end of every drag: into `next` when the token may go there, else a refused move.
    bool MoveTokenToZone(ZoneController* next);
    void SetPickupPosition(eng::Vector2 touchWorld);
    /// Outlines every zone a drag may end in; every other zone shows its bars. `forceHide` clears both.
    void UpdateZoneOutlines(bool forceHide);
    void SetScale(float value);
    bool HasAttachment(AttachmentType candidate) const { return attachment == candidate; }
    /// The hex route between two hexes, kept in `path`.
    void FollowPath(Hex& from, Hex& to);
    void FollowPath(const PathRoute<Hex>& route);
    bool IsAnimating() const { return !path.empty(); }
    /// Runs the stop hook and removes the object; once only.
    void WillDestroy();

    // ---- The desktop layout's handle ----

    /// The handle made from the template at `path` (under the handles' folder), bound to this token; none in
    /// the phone layout, when the template is missing or holds no handle. A second call answers the first one.
    TokenHandle* SpawnTokenHandle(const std::string& handlePath);
    template <typename T> T* SpawnTokenHandle(const std::string& handlePath)
    {
        return dynamic_cast<T*>(SpawnTokenHandle(handlePath));
    }
    TokenHandle* tokenHandle() const;
    /// Marks the token, and its handle when it has one, as a target a running drag may or may not drop on.
    void ApplicableIndicatorActive(bool active);
    void InapplicableIndicatorActive(bool active);
    /// Shows the handle when zoomed out or when the token has no model of its own; zoomed in, a token with a
    /// model shows the handle only under the pointer and shows its model. An undiscovered token changes nothing.
    virtual void ToggleTokenHandleVisibility(bool doShow);
    /// Whether the token's model is drawn (it is put away while its handle stands in for it).
    bool ModelShown() const { return m_modelShown; }
    WorldSimulation* global() const;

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
    /// The handle's template under the handles' folder ("SoldierTokenHandle"); none for kinds without one.
    std::string handleTemplate;
    /// The token's model is drawn on the map when zoomed in; without one the handle always stands in.
    bool hasModel = false;
    float health = 1.0f;
    float certainty = 0.1f;
    float stored_intel = 0.0f;
    float token_intel_mod = 1.0f;

    // ---- Run-time state ----

    AttachmentType attachment = AttachmentType::None;
    int32_t zIndex = 0;
    std::string templatePath;
    WorldController* world = nullptr;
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
    std::function<void()> destroyedAction; ///< Runs once when the token is removed.
    std::string currentImage;

protected:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    /// The handle of a found token shows exactly when zoomed out or without a model, whatever the pointer
    /// does; the model shows whenever the handle does not stand in for it.
    void SwitchTokenHandleByZoom(bool doShow);

private:
    /// Joins `to`, leaving the old zone, and runs the move hook.
    void ChangeZone(ZoneController* to);
    /// The collection's zoom rule; false without a collection.
    bool HandleShowsByZoom() const;

    ZoneController* m_zone = nullptr;
    eng::Handle<TokenHandle> m_handle;
    std::optional<eng::Vector3> m_handleFollows; ///< The position the handle was last put over.
    bool m_modelShown = true;
    bool m_discovered = false;
    bool m_touchMoved = false;
    std::string m_uniqueid;
};

/// The first of the tokens that is of exactly the kind `Kind` (not a kind derived from it) and passes `test`, or
/// none. The kind is told by the address of the token's type record, where `typeid` would compare the two kinds'
/// names for every token of another kind: the zones' questions ask it of a zone's tokens every turn. A token listed
/// in a zone belongs to an entity, which gave it its record.
template <class Kind, class Test> Kind* FirstOfKind(std::span<Token* const> tokens, Test test)
{
    // Kept here: the record's own look-up is a call, which a zone without tokens would pay for nothing.
    static const eng::ComponentType& kind = eng::ComponentType::Of<Kind>();
    for (Token* token : tokens)
        if (token != nullptr && &token->Type() == &kind)
            if (auto* found = static_cast<Kind*>(token); test(*found)) return found;
    return nullptr;
}

/// The first of the tokens that is of exactly the kind `Kind`, or none.
template <class Kind> Kind* FirstOfKind(std::span<Token* const> tokens)
{
    return FirstOfKind<Kind>(tokens, [](const Kind&) { return true; });
}

} // namespace korvun::game
