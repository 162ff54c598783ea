#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

namespace platform {
class PeerNetworking;
enum class P2PSend;
} // namespace platform

namespace korvun::game {

/// Sends enciphered packets a while after they were queued, oldest first: a message that must not leave at once
/// waits here at least `sendDelaySeconds` of real time.
class SteamNetworkThrottler {
public:
    struct QueuedMessage {
        float queueTime = 0.0f;
        uint64_t targetUserID = 0;
        std::vector<uint8_t> encrypted;
        platform::P2PSend sendType;
        int32_t channel = 0;
    };

    explicit SteamNetworkThrottler(platform::PeerNetworking& networking);

    void EnqueueSend(
        float now, uint64_t targetUserID, std::vector<uint8_t> encrypted, platform::P2PSend sendType, int32_t channel);
    /// Sends every message that waited more than the delay, stopping at the first younger one; a refused send
    /// ends this frame's sending (the message stays first in line).
    void Update(float now);
    size_t queued() const { return m_queue.size(); }

    float sendDelaySeconds = 1.0f;

private:
    platform::PeerNetworking& m_networking;
    std::deque<QueuedMessage> m_queue;
};

} // namespace korvun::game
