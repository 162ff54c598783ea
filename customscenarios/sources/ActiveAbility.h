#pragma once

#include "customscenarios/TechVariables.h"
#include "customscenarios/sources/DataOption.h"

#include <cstdint>

namespace com::korvunworks::foundation::sources {

/// The abilities an initiative can enable ("Enable Ability"); only the passive ones are offered.
class ActiveAbility : public DropdownDataSource<TechVariables::AbilityType> {
public:
    using Type = TechVariables::AbilityType;

    ActiveAbility();
};

} // namespace com::korvunworks::foundation::sources
