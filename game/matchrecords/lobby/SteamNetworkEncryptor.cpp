/*
 * Enciphers messages between two lobby peers under a 16-byte key built from their two store ids.
 * RefreshKey sets the key that Encrypt and Decrypt share, and each message carries its random
 * first block in front of the cipher text.
 */
#include "game/matchrecords/lobby/SteamNetworkEncryptor.h"

#include "foundation/data/CryptFile.h"
#include "platform/StoreIds.h"

#include <array>

namespace korvun::game {

namespace {
constexpr size_t kBlock = 16;
// The same on every peer: in force until both ids of a lobby are known.
constexpr std::array<uint8_t, kBlock> kFallbackKey { 0x6B, 0x6F, 0x72, 0x76, 0x75, 0x6E, 0x2D, 0x6C, 0x6F, 0x62, 0x62,
    0x79, 0x2D, 0x6B, 0x65, 0x79 };
} // namespace

SteamNetworkEncryptor::SteamNetworkEncryptor(uint64_t id1, uint64_t id2)
{
    RefreshKey(id1, id2);
}

void SteamNetworkEncryptor::RefreshKey(uint64_t id1, uint64_t id2)
{
    m_id1 = id1;
    m_id2 = id2;
    // One invalid id is enough to select the fallback key.
    if (!platform::IsValidStoreId(id1) || !platform::IsValidStoreId(id2)) {
        m_key.assign(kFallbackKey.begin(), kFallbackKey.end());
        return;
    }
    m_key.resize(kBlock);
    for (size_t i = 0; i < 8; ++i) {
        // Low byte first on any machine: an id of 0x0102 gives 02, 01, then zeros. Both peers must
        // pass the ids in the same order, or their keys differ.
        m_key[i] = static_cast<uint8_t>(id1 >> (8 * i));
        m_key[8 + i] = static_cast<uint8_t>(id2 >> (8 * i));
    }
}

std::vector<uint8_t> SteamNetworkEncryptor::Encrypt(std::span<const uint8_t> bytes) const
{
    std::vector<uint8_t> padded(bytes.begin(), bytes.end());
    // Rounds up to whole blocks: 17 bytes become 32, 16 stay 16. The length is not stored, so
    // Decrypt returns the zeros too.
    padded.resize((padded.size() + kBlock - 1) / kBlock * kBlock, 0);
    std::vector<uint8_t> out = korvun::engine::CryptFile::RandomBlock();
    const std::optional<std::vector<uint8_t>> cipher = korvun::engine::CryptFile::EncipherBlocks(m_key, out, padded);
    if (!cipher) return {};
    out.insert(out.end(), cipher->begin(), cipher->end());
    return out;
}

std::optional<std::vector<uint8_t>> SteamNetworkEncryptor::Decrypt(std::span<const uint8_t> bytes) const
{
    // Exactly 16 bytes pass, as a first block with an empty body.
    if (bytes.size() < kBlock || (bytes.size() - kBlock) % kBlock != 0) return std::nullopt;
    return korvun::engine::CryptFile::DecipherBlocks(m_key, bytes.first(kBlock), bytes.subspan(kBlock));
}

} // namespace korvun::game
