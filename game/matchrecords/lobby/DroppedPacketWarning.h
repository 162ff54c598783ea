#pragma once

#include <cstdint>
#include <string>

namespace korvun::game {

/// The log's word of one kind of dropped packet: the first is told in full, the ones after it are counted and told
/// as a count at most once a while, so another game that sends damaged packets without end cannot fill the log.
class DroppedPacketWarning {
public:
    /// The seconds between two counts told.
    static constexpr float kSecondsBetweenCounts = 10.0f;

    /// `what` names the packets in the count's line ("modified packets").
    explicit DroppedPacketWarning(std::string what);

    /// One more dropped; true when this one is to be told in full (the first, and the first after a quiet while).
    bool Dropped();
    /// Real time passes; tells the count held back once the while since the last word has passed.
    void Advance(float seconds);

    int64_t heldBack() const { return m_heldBack; }

private:
    void TellHeldBack();

    std::string m_what;
    int64_t m_heldBack = 0;
    float m_sinceTold = 0.0f;
    bool m_told = false;
};

} // namespace korvun::game
