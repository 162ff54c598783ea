#include "foundation/core/VeskoDate.h"

#include "foundation/core/FoundationSimulator.h"
#include "foundation/data/Context.h"

namespace korvun::engine {

VeskoDate VeskoDate::FromDays(int32_t days, ISimulator& simulator)
{
    const int32_t days_per_month = simulator.GetDaysPerMonth();
    const int32_t days_per_year = days_per_month * 12;
    const int32_t y = days / days_per_year;
    const int32_t rest = days - y * days_per_year;
    const int32_t m = rest / days_per_month;
    return VeskoDate(y, m, rest - m * days_per_month);
}

VeskoDate VeskoDate::FromGameTurn(int32_t turn, ISimulator& simulator)
{
    return FromDays(turn * simulator.GetDaysPerWeek(), simulator);
}

int32_t VeskoDate::TotalDays(ISimulator& simulator) const
{
    const int32_t days_per_month = simulator.GetDaysPerMonth();
    return day + month * days_per_month + year * days_per_month * 12;
}

void VeskoDate::Serialize(Context& context, Phase phase)
{
    int32_t y = year;
    int32_t m = month;
    int32_t d = day;
    context.Serialize(y).Serialize(m).Serialize(d);
    if (phase == Phase::Loading) {
        // Stored together, once all three are read.
        year = y;
        month = m;
        day = d;
    }
}

} // namespace korvun::engine
