/*
 * Carries out the insurgent moves that the other player orders in this region and reports back how
 * they end. An order arrives as "ReceiveRebelMoveAbility" and splits in two: a tunnel move changes
 * the zones' counts and is reported finished at once, while a march becomes a Journey kept in
 * m_activeJourneys. CheckJourneys has to be called repeatedly, since it alone notices ended
 * marches, reports them, removes them and sends "ReceiveRebelMoveAllowed".
 */
#include "game/multiplayer/match/play/RebelMoveAbilityJourneyManager.h"

#include "game/insurgents/DotSystem.h"
#include "game/insurgents/Journey.h"
#include "game/matchrecords/lobby/SteamNetworkManager.h"
#include "game/world/WorldController.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

#include "foundation/core/Log.h"

#include <algorithm>
#include <map>

namespace korvun::game {

using korvun::engine::Log;
using Target = KorvunPacket::Target;

RebelMoveAbilityJourneyManager::RebelMoveAbilityJourneyManager(WorldController& world, SteamNetworkManager& network,
    std::function<void(int32_t, const std::string&, const std::string&)> notify)
    : m_world(world)
    , m_network(network)
    , m_notify(std::move(notify))
{
    m_members.Method<int32_t, int32_t, bool, int32_t>("ReceiveRebelMoveAbility",
        std::function<void(int32_t, int32_t, bool, int32_t)>(
            [this](int32_t from, int32_t to, bool tunnel, int32_t count) {
                ReceiveRebelMoveAbility(from, to, tunnel, count);
            }));
}

RebelMoveAbilityJourneyManager::~RebelMoveAbilityJourneyManager() = default;

void RebelMoveAbilityJourneyManager::SendRebelMoveFinished(int32_t fromZone, int32_t toZone)
{
    // Counts tunnel moves and marches alike, as both report through here.
    ++m_movesFinished;
    m_network.SendMethod(Target::Player, "ReceiveRebelMoveFinished", { fromZone, toZone });
}

void RebelMoveAbilityJourneyManager::ReceiveRebelMoveAbility(
    int32_t fromZone, int32_t toZone, bool isTunnel, int32_t rebelsToSend)
{
    // The indices come from the other game, so they are checked before either is used to reach a
    // zone. A rejected order is not counted either.
    const int32_t zones = static_cast<int32_t>(m_world.zones.size());
    if (fromZone < 0 || fromZone >= zones || toZone < 0 || toZone >= zones) {
        Log::Error("Tried to send rebels between zones with indexes {0} and {1} but max zones in this region is {2}",
            fromZone, toZone, zones);
        return;
    }
    ++m_movesReceived;
    ZoneController& origin = *m_world.zones[static_cast<size_t>(fromZone)];
    ZoneController& target = *m_world.zones[static_cast<size_t>(toZone)];
    if (isTunnel) {
        ++m_tunnelMoves;
        // An order cannot take more than the origin holds: 10 ordered with 6 present moves 6.
        const int32_t moved = std::min(rebelsToSend, static_cast<int32_t>(origin.local().rebel_rebel));
        // Through the tunnel they leave and arrive alive: the region's counts change, its deaths do not.
        if (moved > 0) {
            // The guard above matters for a negative order, which would otherwise shift insurgents
            // from target to origin.
            origin.local().rebel_rebel -= moved;
            target.local().rebel_rebel += moved;
        }
        // Reported even when nobody moved, so the ordering game gets an end for each tunnel order
        // it sent.
        SendRebelMoveFinished(fromZone, toZone);
    } else {
        CreateRebelAttackJourney(origin, target, rebelsToSend);
    }
    // Read after the move, for tunnels and marches alike, and whatever number was able to go.
    const ZoneSimulate& seen = target.local();
    if (seen.full_intel && !seen.zone_rebel_control && m_notify)
        // The rebel flag that is packaged; the notice localises the text.
        m_notify(toZone, "Attack!", "techicons/perk_rebelflag_off_small");
}

void RebelMoveAbilityJourneyManager::CreateRebelAttackJourney(
    ZoneController& from, ZoneController& to, int32_t numToSend)
{
    DotSystem* dots = m_world.dotsystem;
    if (dots == nullptr) return;
    const int32_t marching = std::min(numToSend, static_cast<int32_t>(from.local().rebel_rebel));
    // Move can return no journey, and such a result is not stored, so CheckJourneys may
    // dereference each entry without a test.
    if (std::shared_ptr<Journey> journey
        = dots->Move(from.index, to.index, marching, DotSystem::rebel_pop, JourneyIntent::Advance, false))
        m_activeJourneys.push_front(std::move(journey));
}

void RebelMoveAbilityJourneyManager::CheckJourneys()
{
    // Per origin: true while none of its marches met so far still runs.
    std::map<int32_t, bool> freed;
    // Marches are added at the front, so walking from the back meets the oldest first.
    for (auto it = m_activeJourneys.end(); it != m_activeJourneys.begin();) {
        --it;
        const Journey& journey = **it;
        // Either sign is enough to end a march: it is marked for deletion or it has no dots left.
        if (!journey.ShouldBeDeleted() && journey.NumDots() != 0) {
            if (!journey.zonesAlongJourney.empty())
                if (auto entry = freed.find(journey.zonesAlongJourney.front()); entry != freed.end())
                    entry->second = false;
            continue;
        }
        if (journey.zonesAlongJourney.empty()) {
            Log::Error("Journey had no zones on its path");
            continue;
        }
        const int32_t origin = journey.zonesAlongJourney.front();
        freed.try_emplace(origin, true);
        SendRebelMoveFinished(origin, journey.zonesAlongJourney.back());
        // The erase comes last because the list may hold the final reference to the journey read
        // above. It returns the entry behind, already visited, and the next step back lands on the
        // following unvisited one: with C, B, A, erasing B returns A and the loop goes on to C.
        it = m_activeJourneys.erase(it);
    }
    for (const auto& [origin, free] : freed)
        if (free) m_network.SendMethod(Target::Player, "ReceiveRebelMoveAllowed", { origin });
}

} // namespace korvun::game
