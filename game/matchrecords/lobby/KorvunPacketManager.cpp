/*
 * Keeps two first-in, first-out queues of packets and hands each out in batches of limited size.
 * Received bytes are decoded as they are queued. Both directions share TakeBatch, and the counts
 * use the same BatchSize, so a count foretells the size of the next batch.
 */
#include "game/matchrecords/lobby/KorvunPacketManager.h"

#include "foundation/core/Log.h"

#include <algorithm>

namespace korvun::game {

using korvun::engine::Log;

KorvunPacketManager::KorvunPacketManager(
    int32_t sendProcessingLimit, int32_t receiveProcessingLimit, size_t receiveCapacity)
    : m_sendProcessingLimit(sendProcessingLimit)
    , m_receiveProcessingLimit(receiveProcessingLimit)
    , m_receiveCapacity(receiveCapacity)
{
    // A limit below 1 is reported and kept: such a queue never hands out a batch.
    if (m_sendProcessingLimit < 1)
        Log::Error("Packet send processing limit must be greater than zero, is currently {0}", m_sendProcessingLimit);
    if (m_receiveProcessingLimit < 1)
        Log::Error(
            "Packet receive processing limit must be greater than zero, is currently {0}", m_receiveProcessingLimit);
}

// The capacity is not checked here. The answer concerns the check value alone: a packet that could
// not be read is queued too and is known by its decodeFailed().
bool KorvunPacketManager::ReceiveAndValidatePacket(std::span<const uint8_t> bytes)
{
    m_receiveList.emplace_back(bytes);
    return m_receiveList.back().isValid();
}

int32_t KorvunPacketManager::BatchSize(const std::deque<KorvunPacket>& queue, int32_t limit)
{
    // Also keeps a negative limit from becoming a huge size_t below.
    if (limit < 1) return 0;
    return static_cast<int32_t>(std::min<size_t>(queue.size(), static_cast<size_t>(limit)));
}

// Moves the packets out, then erases the emptied front. With 150 waiting and a limit of 60,
// successive calls give 60, 60, 30 and then nullopt.
std::optional<std::vector<KorvunPacket>> KorvunPacketManager::TakeBatch(std::deque<KorvunPacket>& queue, int32_t limit)
{
    const int32_t n = BatchSize(queue, limit);
    if (n == 0) return std::nullopt;
    std::vector<KorvunPacket> batch(std::make_move_iterator(queue.begin()), std::make_move_iterator(queue.begin() + n));
    queue.erase(queue.begin(), queue.begin() + n);
    return batch;
}

std::optional<std::vector<KorvunPacket>> KorvunPacketManager::GetUnprocessedReceives()
{
    return TakeBatch(m_receiveList, m_receiveProcessingLimit);
}

// The size of the next batch, not of the backlog, which receiveWaiting() gives.
int32_t KorvunPacketManager::receiveCount() const
{
    return BatchSize(m_receiveList, m_receiveProcessingLimit);
}

void KorvunPacketManager::SendPacket(KorvunPacket packet)
{
    m_sendList.push_back(std::move(packet));
}

std::optional<std::vector<KorvunPacket>> KorvunPacketManager::GetUnprocessedSends()
{
    return TakeBatch(m_sendList, m_sendProcessingLimit);
}

int32_t KorvunPacketManager::sendCount() const
{
    return BatchSize(m_sendList, m_sendProcessingLimit);
}

void KorvunPacketManager::Clear()
{
    m_sendList.clear();
    m_receiveList.clear();
}

} // namespace korvun::game
