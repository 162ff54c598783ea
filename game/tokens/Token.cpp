/*
 * Carries a map token through its life: finding a zone and spawning on the first frame, gliding
 * and moving its handle each frame, the turn step, the save record and the removal. The token's
 * `m_zone` and the zone's `tokens` list are two sides of one link; `SetZone` changes both, and
 * `ChangeZone` and `MoveTo` run the move hook after it. Spawn, start, move and stop hooks run only
 * while the world has a simulation. `WillDestroy` raises `destroyAndDissipate`, which keeps the
 * token out of later zone lists and turn steps.
 */
#include "game/tokens/Token.h"

#include "game/map/MapGround.h"
#include "game/tokens/TokenAttachments.h"
#include "game/tokens/TokenHandle.h"
#include "game/tokens/WorldTokens.h"
#include "game/world/Lattice.h"
#include "game/world/Simulator.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

#include "foundation/core/Log.h"
#include "foundation/data/Context.h"
#include "foundation/data/Locale.h"
#include "foundation/geometry/InputEvents.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Scene.h"
#include "eng/core/Scenes.h"
#include "eng/core/Transform.h"

#include <algorithm>

namespace korvun::game {

using korvun::engine::Context;
using korvun::engine::Locale;
using korvun::engine::Log;
using korvun::engine::Phase;
using korvun::engine::SerializationVersion;

namespace {
int32_t g_last_unique_id = -1; // process-wide numbering of tokens as they are first asked for their id
}

void Token::Reflect(eng::Fields& f)
{
    f.Add("tokenSortLayer", tokenSortLayer);
    f.Add("autoDestroyOnZeroHealth", autoDestroyOnZeroHealth);
    f.Add("enabledDuringLimitedInteraction", enabledDuringLimitedInteraction);
    f.Add("sceneRoot", sceneRoot);
    f.Add("discoveredSound", discoveredSound);
    f.Add("canSerialize", canSerialize);
    f.Add("animateWhenPaused", animateWhenPaused);
    f.Add("lockMovement", lockMovement);
    f.Add("clickable", clickable);
    f.Add("handleTemplate", handleTemplate);
    f.Add("hasModel", hasModel);
    f.Add("health", health);
    f.Add("certainty", certainty);
    f.Add("stored_intel", stored_intel);
    f.Add("token_intel_mod", token_intel_mod);
}

// Made on the first call and kept, so the number tells the order of asking, not of creation: the
// counter starts at -1 and the first token asked becomes "token-0". `Token::Serialize` does not
// write it, so an id holds for this process only.
const std::string& Token::uniqueid()
{
    if (m_uniqueid.empty()) m_uniqueid = "token-" + std::to_string(++g_last_unique_id);
    return m_uniqueid;
}

void Token::OnCreated()
{
    if (world == nullptr) world = GetEntity().GetScene().GetEngine().GetScenes().FindOfType<WorldController>();
    // Has to be read before any `SetScale`, which multiplies by it. Only x is kept; `SetScale`
    // then uses it for both x and y.
    authored_scale = GetEntity().GetTransform().LocalScale().x;
    // A token left at zero would be removed by its first `OnSimulate` when
    // `autoDestroyOnZeroHealth` is on.
    if (health == 0.0f) health = 1.0f;
}

std::string Token::GetName() const
{
    return Locale::Text(GetEntity().name);
}

// Sets the token's side of the link and leaves the zone's list alone. A later `SetZone` with the
// same zone returns early, so it does not list the token either. Binding over an existing zone is
// logged, and the new zone still wins.
void Token::BindToZone(ZoneController& zone)
{
    if (m_zone != nullptr)
        Log::Error(
            "A token got bound to a zone ({0})... but it alread has a zone ({1})", zone.ToString(), m_zone->ToString());
    m_zone = &zone;
}

// Null takes the token off its old list and leaves it without a zone. The early return for an
// unchanged zone keeps the token from being listed twice.
void Token::SetZone(ZoneController* zone)
{
    if (m_zone == zone) return;
    if (m_zone != nullptr) std::erase(m_zone->tokens, this);
    m_zone = zone;
    // A token on its way out has left its zone's list for good; gliding on over a border must not list it in
    // the next zone, which would keep it there after it is gone.
    if (m_zone != nullptr && !destroyAndDissipate) m_zone->tokens.push_back(this);
}

eng::Vector2 Token::position() const
{
    const eng::Vector3 p = GetEntity().GetTransform().Position();
    return { p.x, p.y };
}

void Token::SetDiscovered(bool value)
{
    // `OnDiscovered` is handed a zone by reference, so without one the value is only set aside in
    // `forceDiscovered`.
    if (m_zone == nullptr) {
        forceDiscovered = value;
        return;
    }
    const bool was = m_discovered;
    // Stored before the hook and the handle are told, so both already find the token discovered.
    // They run on the change from hidden to discovered; setting true twice or going back to false
    // runs neither.
    m_discovered = value;
    if (!was && value && world != nullptr && world->simulation) OnDiscovered(*world->simulation, *world, *m_zone);
    if (!was && value) ToggleTokenHandleVisibility(HandleShowsByZoom());
}

void Token::OnFirstFrame()
{
    if (world == nullptr || !world->simulation) return;
    // The fallbacks go from exact to crude: the zone at the position, the zone of the hex there,
    // then the first zone of the world. If all fail the method ends without `OnSpawn`, which needs
    // a zone.
    if (m_zone == nullptr) {
        ZoneController* found = world->GetZoneAt(position(), false);
        Log::Warning("Token '{0}' spawned without a zone. Picking zone '{1}' at token's position.", GetEntity().name,
            found != nullptr ? found->ident() : std::string("null"));
        if (found == nullptr && world->lattice != nullptr)
            if (Hex* hex = world->lattice->GetHexAt(position()); hex != nullptr && hex->Zone() != nullptr) {
                Log::Warning("That also failed. Using hex based lookup.");
                found = hex->Zone();
            }
        if (found == nullptr && !world->zones.empty()) {
            Log::Warning("Still no zone. Using the first zone in the game instead. (bad!)");
            found = world->zones.front();
        }
        if (found == nullptr) return;
        SetZone(found);
    }
    OnSpawn(*world->simulation, *world, *m_zone);
}

void Token::OnFrame()
{
    if (world == nullptr || !world->simulation) return;
    if (!hasStarted && m_zone != nullptr) {
        // Raised before the hook, and part of the save record, so a loaded token that had started
        // does not run `OnStart` again.
        hasStarted = true;
        OnStart(*world->simulation, *world, *m_zone);
    }
    if (moveToGoal) {
        const eng::Vector2 from = position();
        const eng::Vector2 toward = *moveToGoal - from;
        // The glide covers 60 units per unit of `deltaTime()`. With a delta of 0.02 the step is
        // 1.2, so a goal 3 units away is reached in three frames: 1.2, 1.2, then the remaining
        // 0.6.
        const float step = Simulator::deltaTime() * 60.0f;
        const float distance = toward.Magnitude();
        // The last step lands exactly on the goal. A distance of zero takes this branch too, so
        // the division never sees it.
        const eng::Vector2 next = distance <= step ? *moveToGoal : from + toward * (step / distance);
        // `moveToGoal` stays set after arrival; from then on `next` equals `from` and nothing is
        // moved.
        if (next != from) {
            const eng::Vector3 local = GetEntity().GetTransform().LocalPosition();
            // Over the desktop's terrain it keeps to the ground as it goes.
            const float climb
                = MapGround::StandAt(*world, next).value_or(0.0f) - MapGround::StandAt(*world, from).value_or(0.0f);
            // Only the difference in ground height is added, so the token's own depth offset
            // survives: from ground 2 to ground 5, a local z of 1 becomes 4.
            GetEntity().GetTransform().SetLocalPosition({ next.x, next.y, local.z + climb });
            if (ZoneController* under = world->GetZoneAt(next, true); under != m_zone) ChangeZone(under);
        }
    }
    // Most tokens never get a handle (none does in a headless game): an empty handle is not looked up each frame.
    if (TokenHandle* handle = m_handle.Id() != eng::ObjectId {} ? m_handle.Get() : nullptr) {
        const eng::Vector3 now = GetEntity().GetTransform().Position();
        // The handle is moved only when the token's position has changed, or the first time, when
        // no position has been noted yet.
        if (!m_handleFollows || *m_handleFollows != now) {
            m_handleFollows = now;
            handle->UpdatePosition();
            handle->UpdateScaleAndRot();
        }
    }
    OnUpdate();
}

void Token::SimulateQ0(WorldSimulation& global, WorldController& world_controller)
{
    if (forceDiscovered) {
        SetDiscovered(true);
        forceDiscovered = false;
    }
    if (m_zone != nullptr && !destroyAndDissipate) OnSimulate(global, world_controller, *m_zone);
}

// A `token_intel_mod` of zero opts a token out of being found by presence. The first matching case
// decides: a chance above 1 (1.5 does, 1.0 does not) or surveillance, then soldiers, then forts.
// The soldier case comes before the forts because it alone also sets `fight_ready` when rebels are
// there.
void Token::OnSimulate(WorldSimulation& global, WorldController& world_controller, ZoneController& zone)
{
    if (!m_discovered && token_intel_mod != 0.0f) {
        ZoneSimulate& s = zone.local();
        if (s.base_camp_discover_chance > 1.0f || s.has_surveillance) {
            SetDiscovered(true);
        } else if (s.num_soldiers() >= 1 && s.full_intel && !s.fight_active) {
            if (s.rebel_rebel > 0) s.fight_ready = true;
            SetDiscovered(true);
        } else if ((s.num_forts >= 1 && s.full_intel && !s.fight_active)
            || (s.neighbour_has_fort && global.fort_policing_1 && s.full_intel)) {
            SetDiscovered(true);
        }
    }
    // Kept last, so nothing here touches the token once the collection has been told to remove it.
    if (health <= 0.0f && autoDestroyOnZeroHealth && world_controller.tokens != nullptr)
        world_controller.tokens->DestroyToken(*this);
}

bool Token::Destroy()
{
    return world != nullptr && world->tokens != nullptr && world->tokens->DestroyToken(*this);
}

// Clears the field only; undoing the attachment's effects is `ResetAttachment`'s part, and it is
// not called here. A kind the token does not carry changes nothing.
bool Token::RemoveAttachment(AttachmentType removed)
{
    if (removed != attachment) return false;
    attachment = AttachmentType::None;
    return true;
}

void Token::AddAttachment(AttachmentType added)
{
    if (attachment != AttachmentType::None) {
        // Runs while `attachment` still names the old kind. Adding the kind already carried passes
        // through here as well.
        ResetAttachment(attachment);
        Log::Info("Replacing token attachment. Old: {0}, added: {1}", korvun::engine::EnumName(attachment),
            korvun::engine::EnumName(added));
    }
    attachment = added;
    if (TokenAttachments* bar = TokenAttachments::Of(world))
        if (TokenAttachmentButton* button = bar->GetInstance(added); button != nullptr && !button->appliedSound.empty())
            world->events.sound.Invoke(button->appliedSound, 1.0f, nullptr);
    OnAttachmentAdded(added);
}

void Token::ChangeZone(ZoneController* to)
{
    // Read before `SetZone` overwrites it, since the move hook is told both ends.
    ZoneController* from = m_zone;
    SetZone(to);
    if (world != nullptr && world->simulation) OnMove(*world->simulation, *world, from, to);
}

// With `crudeAnimate` only the goal is noted and `OnFrame` does the moving, changing zones on the
// way. A jump that finds no zone keeps the old one.
void Token::MoveTo(eng::Vector2 spot, bool crudeAnimate)
{
    if (crudeAnimate) {
        moveToGoal = spot;
        return;
    }
    ZoneController* found = TryPlaceAt(spot);
    if (found != nullptr && found != m_zone) ChangeZone(found);
}

void Token::MoveTo(ZoneController* destination)
{
    ZoneController* from = m_zone;
    if (destination != m_zone) {
        if (m_zone == nullptr) Log::Warning("Can't remove Token '{0}' from zone. Zone is null.", GetEntity().name);
        if (destination == nullptr) Log::Warning("Can't add Token '{0}' to zone. Zone is null.", GetEntity().name);
        SetZone(destination);
    }
    // Runs even when `destination` is the zone the token is already in; then both ends are the
    // same.
    if (world != nullptr && world->simulation) OnMove(*world->simulation, *world, from, destination);
    if (world != nullptr && world->simulator != nullptr) world->simulator->ResetTurn();
}

// Works from the authored scale, not the current one, so calls do not pile up: authored 2 with a
// value of 0.5 gives 1, however often it is set.
void Token::SetScale(float value)
{
    scale = value;
    eng::Transform& transform = GetEntity().GetTransform();
    const eng::Vector3 current = transform.LocalScale();
    transform.SetLocalScale({ authored_scale * scale, authored_scale * scale, current.z });
}

void Token::FollowPath(Hex& from, Hex& to)
{
    FollowPath(FindHexPath(from, to, PathHelper::DefaultCost));
}

void Token::FollowPath(const PathRoute<Hex>& route)
{
    // Each route replaces the last. An empty route therefore clears the path and `IsAnimating`
    // answers false.
    path.clear();
    for (const PathAttributes<Hex>& waypoint : route.waypoints)
        path.push_back(waypoint.hex);
}

// The order of the calls is the save format, for reading as for writing. A new field has to be
// guarded by a version, as the attachment is, or older saves are read out of step.
void Token::Serialize(Context& context, Phase phase)
{
    const bool old = context.version <= SerializationVersion::V1;
    context.Serialize(forceDiscovered);
    context.Serialize(hasStarted);
    // V1 saves hold three floats here, and one more before the health, that have no field now.
    // They are read and dropped to keep the stream aligned.
    if (old && phase == Phase::Loading)
        for (int i = 0; i < 3; ++i)
            static_cast<void>(context.ReadFloat());
    context.Serialize(certainty);
    context.Serialize(stored_intel);
    context.Serialize(token_intel_mod);
    context.Serialize(to_be_destroyed);
    if (old && phase == Phase::Loading) static_cast<void>(context.ReadFloat());
    context.Serialize(health);
    std::string zoneIdent = m_zone != nullptr ? m_zone->ident() : std::string("(NULL)");
    if (phase == Phase::Saving && m_zone == nullptr)
        Log::Warning("A token with NULL zone got saved. Loading may crash.");
    context.Serialize(zoneIdent);
    if (phase == Phase::Loading && world != nullptr) {
        // Zones are saved by their ident and looked up again here. An unknown ident, such as the
        // "(NULL)" of a token saved without a zone, falls back to the world's first zone.
        ZoneController* found = world->FindZone(zoneIdent);
        if (found == nullptr) {
            Log::Warning("Could not add zone '{0}' to token - it's not found.", zoneIdent);
            if (!world->zones.empty()) found = world->zones.front();
        }
        if (found != m_zone) SetZone(found);
    }
    if (context.version >= SerializationVersion::V3) context.SerializeEnum(attachment, true);
    if (context.version >= SerializationVersion::V39) {
        bool seen = m_discovered;
        context.Serialize(seen);
        if (phase == Phase::Loading) {
            // Cleared first so that `SetDiscovered(true)` sees a change and runs the discovery
            // hook and the handle's switch for the loaded token. It comes after the zone was
            // restored, which `SetDiscovered` needs.
            m_discovered = false;
            SetDiscovered(seen);
        }
    }
}

void Token::WillDestroy()
{
    if (destroyAndDissipate) return;
    clickable = false;
    // The stop hook comes first, while the zone, the handle and the entity are still there for it.
    if (world != nullptr && world->simulation && m_zone != nullptr) OnStop(*world->simulation, *world, *m_zone);
    if (TokenHandle* handle = m_handle.Get()) {
        if (world != nullptr && world->input() != nullptr) world->input()->ForceTouchEnd(*handle);
        handle->Destroy();
        m_handle = eng::Handle<TokenHandle>();
    }
    // A drag of a token that goes away ends here, not at a later touch end on a missing token.
    if (isMoving && world != nullptr && world->input() != nullptr) world->input()->ForceTouchEnd(*this);
    // Raised before the action runs, so an action that leads back into this method returns at the
    // top.
    destroyAndDissipate = true;
    if (destroyedAction) {
        // Moved to a local and the member cleared before the call, so it cannot run twice. A
        // moved-from `std::function` is not guaranteed to be empty, hence the explicit null.
        const std::function<void()> action = std::move(destroyedAction);
        destroyedAction = nullptr;
        action();
    }
    eng::Destroy(GetEntity());
}

} // namespace korvun::game
