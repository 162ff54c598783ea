#include "game/tokens/Token.h"

#include "game/tokens/WorldTokens.h"
#include "game/world/Lattice.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

#include "foundation/core/Log.h"
#include "foundation/geometry/InputEvents.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Scenes.h"
#include "eng/core/Transform.h"

#include <algorithm>

namespace korvun::game {

using korvun::engine::Log;

namespace {
int32_t g_last_unique_id = -1; // process-wide numbering of tokens as they are first asked for their id
}

void Token::Reflect(eng::Fields& f)
{
    f.Add("tokenSortLayer", tokenSortLayer);
    f.Add("autoDestroyOnZeroHealth", autoDestroyOnZeroHealth);
    f.Add("sceneRoot", sceneRoot);
    f.Add("canSerialize", canSerialize);
    f.Add("lockMovement", lockMovement);
    f.Add("clickable", clickable);
    f.Add("health", health);
    f.Add("certainty", certainty);
    f.Add("stored_intel", stored_intel);
    f.Add("token_intel_mod", token_intel_mod);
    f.Add("enabledDuringLimitedInteraction", enabledDuringLimitedInteraction);
}

const std::string& Token::uniqueid()
{
    if (m_uniqueid.empty()) m_uniqueid = "token-" + std::to_string(++g_last_unique_id);
    return m_uniqueid;
}

void Token::OnCreated()
{
    if (world == nullptr)
        if (eng::Engine* engine = eng::Engine::TryCurrent()) world = engine->GetScenes().FindOfType<WorldController>();
    if (health == 0.0f) health = 1.0f;
}

void Token::BindToZone(ZoneController& zone)
{
    if (m_zone != nullptr)
        Log::Error(
            "A token got bound to a zone ({0})... but it alread has a zone ({1})", zone.ToString(), m_zone->ToString());
    m_zone = &zone;
}

void Token::SetZone(ZoneController* zone)
{
    if (m_zone == zone) return;
    if (m_zone != nullptr) std::erase(m_zone->tokens, this);
    m_zone = zone;
    if (m_zone != nullptr) m_zone->tokens.push_back(this);
}

eng::Vector2 Token::position() const
{
    const eng::Vector3 p = GetEntity().GetTransform().Position();
    return { p.x, p.y };
}

void Token::SetDiscovered(bool value)
{
    if (m_zone == nullptr) {
        forceDiscovered = value;
        return;
    }
    const bool was = m_discovered;
    m_discovered = value;
    if (!was && value && world != nullptr && world->simulation) OnDiscovered(*world->simulation, *world, *m_zone);
}

void Token::OnFirstFrame()
{
    if (world == nullptr || !world->simulation) return;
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
    if (hasStarted || world == nullptr || !world->simulation || m_zone == nullptr) return;
    hasStarted = true;
    OnStart(*world->simulation, *world, *m_zone);
}

void Token::SimulateQ0(WorldSimulation& global, WorldController& world_controller)
{
    if (forceDiscovered) {
        SetDiscovered(true);
        forceDiscovered = false;
    }
    if (m_zone != nullptr && !destroyAndDissipate) OnSimulate(global, world_controller, *m_zone);
}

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
    if (health <= 0.0f && autoDestroyOnZeroHealth && world_controller.tokens != nullptr)
        world_controller.tokens->DestroyToken(*this);
}

void Token::WillDestroy()
{
    if (destroyAndDissipate) return;
    clickable = false;
    if (world != nullptr && world->simulation && m_zone != nullptr) OnStop(*world->simulation, *world, *m_zone);
    // A drag of a token that goes away ends here, not at a later touch end on a missing token.
    if (isMoving && world != nullptr && world->input() != nullptr) world->input()->ForceTouchEnd(*this);
    destroyAndDissipate = true;
    eng::Destroy(GetEntity());
}

} // namespace korvun::game
