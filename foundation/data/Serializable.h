#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace korvun::engine {

class Context;

/// Direction of a serialisation pass.
enum class Phase : int32_t {
    Loading = 0,
    Saving = 1,
};

/// Save format versions. Append only: a field added later is gated by the constant of the version that
/// introduced it (`context.version >= SerializationVersion::V46_RNG_FIX`), never by a bare number.
enum class SerializationVersion : int32_t {
    V0 = 0,
    V1 = 1,
    V2 = 2,
    V3 = 3,
    V4 = 4,
    V5 = 5,
    V6 = 6,
    V7 = 7,
    V8 = 8,
    V9 = 9,
    V10 = 10,
    V11 = 11,
    V12 = 12,
    V13 = 13,
    V14 = 14,
    V15 = 15,
    V16 = 16,
    V17_MOBILE = 17,
    V18 = 18,
    V20 = 20,
    V21 = 21,
    V22 = 22,
    V25 = 25,
    V26 = 26,
    V27 = 27,
    V28 = 28,
    V29 = 29,
    V30 = 30,
    V31 = 31,
    V32 = 32,
    V33 = 33,
    V34 = 34,
    V35 = 35,
    V36 = 36,
    V38 = 38,
    V39 = 39,
    V40_community_iteration_1 = 40,
    V41_ORCHARD = 41,
    V42_LANTERN = 42,
    V43_LANTERN = 43,
    V44_LANTERN = 44,
    V45_DYNPERKSAVING = 45,
    V46_RNG_FIX = 46,
    V47_SIMPLIFICATION = 47,
    v999 = 999,
};

/// The version the game writes when it saves a running game.
inline constexpr SerializationVersion CurrentSerializationVersion = SerializationVersion::V47_SIMPLIFICATION;

constexpr int32_t VersionNumber(SerializationVersion version)
{
    return static_cast<int32_t>(version);
}

/// The named version of a number read from a file; none for numbers no release ever wrote.
std::optional<SerializationVersion> KnownSerializationVersion(int32_t number);
/// The constant's name ("V46_RNG_FIX"); empty for an unnamed number.
std::string_view SerializationVersionName(SerializationVersion version);

/// A saved class: one symmetric body used for both directions, in which every value goes through the
/// context in the same order.
class Serializable {
public:
    virtual ~Serializable() = default;
    virtual void Serialize(Context& context, Phase phase) = 0;
};

/// Objects that must act once the whole pass is done (registered by Context::Serialize).
class ISerializeCompleted {
public:
    virtual ~ISerializeCompleted() = default;
    virtual void SerializeComplete(Context& context, Phase phase) = 0;
};

} // namespace korvun::engine
