/*
 * Holds encrypted packets in a queue and sends them in order once each has waited longer than the
 * delay.
 */
#include "game/matchrecords/lobby/SteamNetworkThrottler.h"

#include "platform/PeerNetworking.h"

namespace korvun::game {

SteamNetworkThrottler::SteamNetworkThrottler(platform::PeerNetworking& networking)
    : m_networking(networking)
{
}

void SteamNetworkThrottler::EnqueueSend(
    float now, uint64_t targetUserID, std::vector<uint8_t> encrypted, platform::P2PSend sendType, int32_t channel)
{
    m_queue.push_back({ now, targetUserID, std::move(encrypted), sendType, channel });
}

void SteamNetworkThrottler::Update(float now)
{
    // Only the front is tested, so times must be queued in rising order from one clock. With a
    // delay of 1.0, a message queued at 5.0 still waits at 6.0.
    while (!m_queue.empty() && now - m_queue.front().queueTime > sendDelaySeconds) {
        const QueuedMessage& message = m_queue.front();
        if (!m_networking.SendP2PPacket(message.targetUserID, message.encrypted, message.sendType, message.channel))
            return;
        m_queue.pop_front();
    }
}

} // namespace korvun::game
