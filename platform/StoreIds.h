#pragma once

#include <cstdint>

namespace platform {

/// The desktop store's 64-bit ids carry their kind in the top byte, so a user id is never taken for a lobby;
/// 0 is the nil id.
enum class StoreIdKind : uint8_t { None = 0, User = 1, Lobby = 2 };

constexpr StoreIdKind KindOf(uint64_t id)
{
    const auto kind = static_cast<uint8_t>(id >> 56);
    if ((id & 0x00FFFFFFFFFFFFFFull) == 0) return StoreIdKind::None;
    if (kind == static_cast<uint8_t>(StoreIdKind::User)) return StoreIdKind::User;
    if (kind == static_cast<uint8_t>(StoreIdKind::Lobby)) return StoreIdKind::Lobby;
    return StoreIdKind::None;
}
constexpr bool IsValidStoreId(uint64_t id)
{
    return KindOf(id) != StoreIdKind::None;
}
constexpr bool IsValidLobbyId(uint64_t id)
{
    return KindOf(id) == StoreIdKind::Lobby;
}
constexpr bool IsValidUserId(uint64_t id)
{
    return KindOf(id) == StoreIdKind::User;
}
/// An id of that kind from its low 56 bits.
constexpr uint64_t MakeStoreId(StoreIdKind kind, uint64_t number)
{
    return (static_cast<uint64_t>(kind) << 56) | (number & 0x00FFFFFFFFFFFFFFull);
}

} // namespace platform
