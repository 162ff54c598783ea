#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace korvun::game {

/// The cipher of the current lobby: AES-128 in CBC mode under a key both members build from the lobby's id and
/// its owner's id, with a fresh vector in front of every packet.
class SteamNetworkEncryptor {
public:
    SteamNetworkEncryptor(uint64_t id1, uint64_t id2);

    void RefreshKey(uint64_t id1, uint64_t id2);
    /// The vector followed by the zero-padded packet enciphered.
    std::vector<uint8_t> Encrypt(std::span<const uint8_t> bytes) const;
    /// The packet followed by its padding zeros; none for bytes that are not a vector and whole blocks.
    std::optional<std::vector<uint8_t>> Decrypt(std::span<const uint8_t> bytes) const;

    const std::vector<uint8_t>& key() const { return m_key; }
    uint64_t id1() const { return m_id1; }
    uint64_t id2() const { return m_id2; }

private:
    std::vector<uint8_t> m_key;
    uint64_t m_id1 = 0;
    uint64_t m_id2 = 0;
};

} // namespace korvun::game
