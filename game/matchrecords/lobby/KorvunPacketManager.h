#pragma once

#include "game/matchrecords/lobby/KorvunPacket.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <vector>

namespace korvun::game {

/// The packets that arrived and wait for delivery, handed out in bounded batches so that one frame never
/// delivers more than a fixed number; a send queue of the same shape stands beside it. At most a fixed number
/// wait: the sender of more than that is refused what it sends past it.
class KorvunPacketManager {
public:
    /// Room for the backlog of a match whose two clocks run the sync pause's six turns apart, many times over.
    static constexpr size_t kDefaultReceiveCapacity = 16384;

    explicit KorvunPacketManager(int32_t sendProcessingLimit = 60, int32_t receiveProcessingLimit = 60,
        size_t receiveCapacity = kDefaultReceiveCapacity);

    /// Decodes deciphered bytes, queues the packet whatever the outcome, and answers whether its check held.
    /// The caller first asks receiveFull(): a full queue takes nothing more.
    bool ReceiveAndValidatePacket(std::span<const uint8_t> bytes);
    bool receiveFull() const { return m_receiveList.size() >= m_receiveCapacity; }
    /// How many received packets wait, all batches together.
    size_t receiveWaiting() const { return m_receiveList.size(); }
    size_t receiveCapacity() const { return m_receiveCapacity; }
    /// Up to the limit from the front of the receive queue, in arrival order; none when it is empty.
    std::optional<std::vector<KorvunPacket>> GetUnprocessedReceives();
    int32_t receiveCount() const;

    void SendPacket(KorvunPacket packet);
    std::optional<std::vector<KorvunPacket>> GetUnprocessedSends();
    int32_t sendCount() const;

    void Clear();

    int32_t sendProcessingLimit() const { return m_sendProcessingLimit; }
    int32_t receiveProcessingLimit() const { return m_receiveProcessingLimit; }

private:
    static std::optional<std::vector<KorvunPacket>> TakeBatch(std::deque<KorvunPacket>& queue, int32_t limit);
    static int32_t BatchSize(const std::deque<KorvunPacket>& queue, int32_t limit);

    int32_t m_sendProcessingLimit;
    std::deque<KorvunPacket> m_sendList;
    int32_t m_receiveProcessingLimit;
    std::deque<KorvunPacket> m_receiveList;
    size_t m_receiveCapacity;
};

} // namespace korvun::game
