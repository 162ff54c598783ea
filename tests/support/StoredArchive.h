#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace test_support {

/// One stored (uncompressed) entry of a hand-made archive, with what its headers may claim against its bytes.
struct StoredEntry {
    std::string name;
    std::string bytes;
    std::optional<uint32_t> claimedCrc; ///< A checksum other than the bytes' own.
    std::optional<uint32_t> claimedSize; ///< An unpacked size other than the bytes'.
};

inline uint32_t Crc32(std::string_view bytes)
{
    uint32_t crc = 0xFFFFFFFFu;
    for (const char c : bytes) {
        crc ^= static_cast<uint8_t>(c);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

/// A zip archive of stored entries, written field by field so that an entry can lie about itself.
inline std::string StoredArchive(const std::vector<StoredEntry>& entries)
{
    std::string out;
    const auto u16 = [](std::string& to, uint32_t v) {
        to += static_cast<char>(v & 0xFF);
        to += static_cast<char>((v >> 8) & 0xFF);
    };
    const auto u32 = [&](std::string& to, uint32_t v) {
        u16(to, v & 0xFFFF);
        u16(to, v >> 16);
    };
    std::string central;
    for (const StoredEntry& entry : entries) {
        const auto offset = static_cast<uint32_t>(out.size());
        const uint32_t crc = entry.claimedCrc.value_or(Crc32(entry.bytes));
        const auto packed = static_cast<uint32_t>(entry.bytes.size());
        const uint32_t size = entry.claimedSize.value_or(packed);
        const auto name = static_cast<uint32_t>(entry.name.size());
        u32(out, 0x04034b50); // local header
        u16(out, 20);
        u16(out, 0x0800); // UTF-8 names
        u16(out, 0); // stored
        u16(out, 0);
        u16(out, 0x21);
        u32(out, crc);
        u32(out, packed);
        u32(out, size);
        u16(out, name);
        u16(out, 0);
        out += entry.name;
        out += entry.bytes;
        u32(central, 0x02014b50); // central directory header
        u16(central, 20);
        u16(central, 20);
        u16(central, 0x0800);
        u16(central, 0);
        u16(central, 0);
        u16(central, 0x21);
        u32(central, crc);
        u32(central, packed);
        u32(central, size);
        u16(central, name);
        u16(central, 0);
        u16(central, 0);
        u16(central, 0);
        u16(central, 0);
        u32(central, entry.name.ends_with('/') ? 0x10 : 0);
        u32(central, offset);
        central += entry.name;
    }
    const auto at = static_cast<uint32_t>(out.size());
    out += central;
    u32(out, 0x06054b50); // end of the central directory
    u16(out, 0);
    u16(out, 0);
    u16(out, static_cast<uint32_t>(entries.size()));
    u16(out, static_cast<uint32_t>(entries.size()));
    u32(out, static_cast<uint32_t>(central.size()));
    u32(out, at);
    u16(out, 0);
    return out;
}

} // namespace test_support
