#pragma once

#include "foundation/data/Serializable.h"

#include <cstdint>

namespace korvun::engine {

class ISimulator;

/// A date of the game's calendar: 12 months a year, with the month and "week" (one game turn) lengths
/// taken from the turn clock. Nothing checks the ranges: a date built directly may hold any numbers.
struct VeskoDate : public Serializable {
    VeskoDate() = default;
    VeskoDate(int32_t date_year, int32_t date_month, int32_t date_day)
        : year(date_year)
        , month(date_month)
        , day(date_day)
    {
    }
    VeskoDate(const VeskoDate&) = default;
    VeskoDate& operator=(const VeskoDate&) = default;
    ~VeskoDate() override = default;

    /// The date `days` days after year 0, month 0, day 0 (truncating division: negative counts give
    /// negative components).
    static VeskoDate FromDays(int32_t days, ISimulator& simulator);
    static VeskoDate FromGameTurn(int32_t turn, ISimulator& simulator);
    int32_t TotalDays(ISimulator& simulator) const;
    int32_t TotalMonths() const { return month + year * 12; }

    /// Three int32: year, month, day.
    void Serialize(Context& context, Phase phase) override;

    bool operator==(const VeskoDate& other) const
    {
        return year == other.year && month == other.month && day == other.day;
    }

    int32_t year = 0;
    int32_t month = 0; ///< Counted from 0.
    int32_t day = 0; ///< Counted from 0.
};

} // namespace korvun::engine
