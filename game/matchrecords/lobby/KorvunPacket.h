#pragma once

#include "eng/core/Math.h"
#include "game/matchrecords/lobby/PacketRecords.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace korvun::game {

struct PacketValue;
/// An ARRAY value: whatever the sender's element type, it arrives as values of their own kinds.
using PacketValues = std::vector<PacketValue>;
/// A BYTES value.
using PacketBytes = std::vector<uint8_t>;

/// One value of a message, tagged by its kind. The empty alternative is a missing value, which cannot be sent.
struct PacketValue {
    using Variant = std::variant<std::monostate, int32_t, std::string, float, bool, eng::Vector3, eng::Vector2,
        PacketBytes, PacketValues, uint64_t, MultiplayerZoneMetadata, MinimapSoldierToken, ReceiptName,
        MultiplayerTokenMetadata, AuthorityLossMetadata>;

    PacketValue() = default;
    template <class T>
    requires(!std::is_same_v<std::remove_cvref_t<T>, PacketValue> && std::is_constructible_v<Variant, T&&>)
        PacketValue(T&& v) // NOLINT: values convert implicitly, as the senders' arguments do
        : value(std::forward<T>(v))
    {
    }
    PacketValue(const char* text)
        : value(std::string(text))
    {
    }
    /// Other enumerations travel as their number.
    template <class E>
    requires std::is_enum_v<E> &&(!std::is_same_v<E, ReceiptName>)PacketValue(E e)
        : value(static_cast<int32_t>(e))
    {
    }

    template <class T> bool Is() const { return std::holds_alternative<T>(value); }
    template <class T> const T* As() const { return std::get_if<T>(&value); }
    bool operator==(const PacketValue&) const = default;

    Variant value;
};

/// One message between the two players: a receiver name and its values, or nothing (an EMPTY packet that
/// opens or keeps a session), followed by a 32-bit check value.
class KorvunPacket {
public:
    enum class Target : int32_t { Host = 0, AllPlayers = 1, Player = 2 };
    enum class PacketType : uint8_t { EMPTY = 0, METHOD = 1, PROPERTY = 2 };
    enum class DataType : uint8_t {
        INTEGER = 0,
        STRING = 1,
        FLOAT = 2,
        BOOL = 3,
        VECTOR3 = 4,
        VECTOR2 = 5,
        BYTES = 6,
        ARRAY = 7,
        ULONG = 8,
        ZONE_METADATA = 9,
        SOLDIER_TOKEN = 10,
        RECEIPT = 11,
        TOKEN_METADATA = 12,
        AUTHORITY_LOSS_METADATA = 13,
    };

    static constexpr size_t kBufferSize = 4096;
    static constexpr size_t kCheckValueSize = 4;

    /// A packet calling the named receiver with the values; none (logged, naming the receiver) when a value is
    /// missing or the packet would not fit the work buffer.
    static std::optional<KorvunPacket> Method(Target target, std::string receiverName, PacketValues values);
    /// A packet setting the named field to the value; none as for Method.
    static std::optional<KorvunPacket> Property(Target target, std::string fieldName, PacketValue value);
    /// A packet without a receiver: 5 bytes.
    static KorvunPacket Empty(Target target);

    /// Decodes received (deciphered) bytes at once; trailing padding after the check value is ignored.
    explicit KorvunPacket(std::span<const uint8_t> received);

    /// The check value over some contents (their last four bytes taking part as they are).
    static uint32_t GenerateContentsHash(std::span<const uint8_t> contents);

    const std::vector<uint8_t>& contents() const { return m_contents; }
    Target target() const { return m_target; }
    PacketType type() const { return m_type; }
    const std::string& receiverName() const { return m_receiverName; }
    const PacketValues& methodParameters() const { return m_methodParameters; }
    const PacketValue& propertyValue() const { return m_propertyValue; }
    /// False when a received packet's check value did not match.
    bool isValid() const { return m_isValid; }
    /// A received packet that could not be read (too long, truncated, impossible counts): it delivers nothing.
    bool decodeFailed() const { return m_decodeFailed; }
    /// The length of the encoded packet, check value included.
    int32_t contentsByteCount() const { return m_contentsByteCount; }

private:
    KorvunPacket() = default;
    bool EncodePacket();
    void DecodePacket(std::span<const uint8_t> received);

    std::vector<uint8_t> m_contents;
    Target m_target = Target::Host;
    PacketType m_type = PacketType::EMPTY;
    int32_t m_contentsByteCount = 0;
    std::string m_receiverName;
    PacketValues m_methodParameters;
    PacketValue m_propertyValue;
    bool m_isValid = true;
    bool m_decodeFailed = false;
};

} // namespace korvun::game
