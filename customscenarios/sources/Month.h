#pragma once

#include "customscenarios/sources/DataOption.h"
#include "eng/core/Fields.h"

#include <cstdint>

namespace com::korvunworks::foundation::sources {

/// The month of a scenario's first turn.
enum class MonthType : int32_t {
    January = 0,
    February = 1,
    March = 2,
    April = 3,
    May = 4,
    June = 5,
    July = 6,
    August = 7,
    September = 8,
    October = 9,
    November = 10,
    December = 11,
};
ENG_ENUM(MonthType, "Month.Type", { "January", 0 }, { "February", 1 }, { "March", 2 }, { "April", 3 }, { "May", 4 },
    { "June", 5 }, { "July", 6 }, { "August", 7 }, { "September", 8 }, { "October", 9 }, { "November", 10 },
    { "December", 11 })

/// The months a scenario can start in ("Start Month").
class Month : public DropdownDataSource<MonthType> {
public:
    using Type = MonthType;

    Month();
};

} // namespace com::korvunworks::foundation::sources
