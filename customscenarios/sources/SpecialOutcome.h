/*
 * Numbers the special mechanics, pairs each number with a text name through ENG_ENUM, and declares
 * the dropdown source that offers a selection of them.
 */
#pragma once

#include "customscenarios/sources/DataOption.h"
#include "eng/core/Fields.h"

#include <cstdint>

namespace com::korvunworks::foundation::sources {

/// A special mechanic of an initiative, tied to a governor, a cheat or the initiative's rollout.
enum class SpecialOutcomeType : int32_t {
    TCTank = 0,
    DDEvolve = 1,
    DDCostReduce = 2,
    DDCostIncrease = 3,
    TCCostSet6 = 4,
    TCCostIncrease = 5,
    TCCostReduce = 6,
    WLEvolve = 7,
    WLCostIncrease = 8,
    WLCostSet0 = 9,
    SMCostIncrease = 10,
    // This is a different value from InstructorConditionRemove (17) despite the similar name, so
    // the two must not be swapped.
    InsuructorSmugglerConditionRemove = 11,
    GECostIncrease = 12,
    InsurgentUnlock = 13,
    ADCostIncrease = 14,
    CheatEvolve = 15,
    DamCostDynamic = 16,
    InstructorConditionRemove = 17,
    ZoneAction = 18,
    Placeholder = 19,
};
// The pairs repeat the enum by hand and have to be kept in step with it: a new member needs its
// name and number in both places. The spelling must match too, including that of
// InsuructorSmugglerConditionRemove.
ENG_ENUM(SpecialOutcomeType, "SpecialOutcome.Type", { "TCTank", 0 }, { "DDEvolve", 1 }, { "DDCostReduce", 2 },
    { "DDCostIncrease", 3 }, { "TCCostSet6", 4 }, { "TCCostIncrease", 5 }, { "TCCostReduce", 6 }, { "WLEvolve", 7 },
    { "WLCostIncrease", 8 }, { "WLCostSet0", 9 }, { "SMCostIncrease", 10 }, { "InsuructorSmugglerConditionRemove", 11 },
    { "GECostIncrease", 12 }, { "InsurgentUnlock", 13 }, { "ADCostIncrease", 14 }, { "CheatEvolve", 15 },
    { "DamCostDynamic", 16 }, { "InstructorConditionRemove", 17 }, { "ZoneAction", 18 }, { "Placeholder", 19 })

/// The special mechanics an initiative can carry.
class SpecialOutcome : public DropdownDataSource<SpecialOutcomeType> {
public:
    using Type = SpecialOutcomeType;

    SpecialOutcome();
};

} // namespace com::korvunworks::foundation::sources
