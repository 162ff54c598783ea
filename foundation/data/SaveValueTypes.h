#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace korvun::engine {

/// Which clock a date-time was read from. Saves do not keep it: a loaded value is Unspecified.
enum class DateTimeKind : int32_t {
    Unspecified = 0,
    Utc = 1,
    Local = 2,
};

/// A calendar moment as a count of 100-nanosecond ticks since 0001-01-01 00:00:00, the unit saves use.
struct DateTime {
    static constexpr int64_t MinTicks = 0;
    static constexpr int64_t MaxTicks = 3155378975999999999; ///< 9999-12-31 23:59:59.9999999
    static constexpr int64_t TicksPerSecond = 10'000'000;
    /// Ticks of 1970-01-01 00:00:00, to convert from Unix time.
    static constexpr int64_t UnixEpochTicks = 621355968000000000;

    int64_t ticks = 0;
    DateTimeKind kind = DateTimeKind::Unspecified;

    static constexpr DateTime FromUnixSeconds(int64_t seconds, DateTimeKind kind)
    {
        return { UnixEpochTicks + seconds * TicksPerSecond, kind };
    }
    bool operator==(const DateTime&) const = default;
};

/// A duration in 100-nanosecond ticks.
struct TimeSpan {
    int64_t ticks = 0;

    bool operator==(const TimeSpan&) const = default;
};

/// A 128-bit identifier kept as its 16 bytes in the order of its text form
/// ("00112233-4455-6677-8899-aabbccddeeff" holds 0x00 first).
struct Guid {
    std::array<uint8_t, 16> bytes {};

    /// Lower-case text form with hyphens.
    std::string ToString() const;
    /// The hyphenated text form, digits in either case; none for anything else.
    static std::optional<Guid> Parse(std::string_view text);

    /// The 16-byte record saves use: the first group as a little-endian 32-bit number, the second and third
    /// as little-endian 16-bit numbers, the last eight bytes in text order.
    std::array<uint8_t, 16> ToSavedBytes() const;
    static Guid FromSavedBytes(const std::array<uint8_t, 16>& saved);

    bool operator==(const Guid&) const = default;
};

} // namespace korvun::engine
