#pragma once

#include "game/matchrecords/lobby/NetworkReceiver.h"

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>

namespace korvun::game {

class Journey;
class SteamNetworkManager;
class WorldController;
class ZoneController;

/// The receiving side of the other player's insurgent moves in a competitive match: each order moves this
/// region's insurgents from one zone to another, through a tunnel at once, else as a march of insurgent dots.
/// When every march from an origin has ended, the ordering game hears that the origin may be chosen again.
class RebelMoveAbilityJourneyManager final : public IKorvunSubPacketReceiver {
public:
    /// `notify` queues a notice on a zone of this region (its index, text and icon).
    RebelMoveAbilityJourneyManager(WorldController& world, SteamNetworkManager& network,
        std::function<void(int32_t, const std::string&, const std::string&)> notify);
    ~RebelMoveAbilityJourneyManager() override;

    /// One order of the other player; indices out of the region's zones are logged and ignored.
    void ReceiveRebelMoveAbility(int32_t fromZone, int32_t toZone, bool isTunnel, int32_t rebelsToSend);
    /// A march of up to that many of the origin's insurgent fighters, newest first in the list.
    void CreateRebelAttackJourney(ZoneController& from, ZoneController& to, int32_t numToSend);
    /// Every frame: reports the marches that ended, and frees each origin none of whose marches still runs.
    void CheckJourneys();

    const std::list<std::shared_ptr<Journey>>& activeJourneys() const { return m_activeJourneys; }
    /// Orders taken in, of them through tunnels, and the ends reported back.
    int32_t movesReceived() const { return m_movesReceived; }
    int32_t tunnelMoves() const { return m_tunnelMoves; }
    int32_t movesFinished() const { return m_movesFinished; }

    const ReceiverMembers& NetworkMembers() const override { return m_members; }

private:
    void SendRebelMoveFinished(int32_t fromZone, int32_t toZone);

    WorldController& m_world;
    SteamNetworkManager& m_network;
    std::function<void(int32_t, const std::string&, const std::string&)> m_notify;
    std::list<std::shared_ptr<Journey>> m_activeJourneys;
    ReceiverMembers m_members;
    int32_t m_movesReceived = 0;
    int32_t m_tunnelMoves = 0;
    int32_t m_movesFinished = 0;
};

} // namespace korvun::game
