#pragma once

#include "customscenarios/TechVariables.h"
#include "customscenarios/sources/DataOption.h"

#include <cstdint>

namespace com::korvunworks::foundation::sources {

/// The custom components an initiative can run when funded ("Custom Component"); only a few commands are offered.
class CustomCommand : public DropdownDataSource<TechVariables::CustomCommandType> {
public:
    using Type = TechVariables::CustomCommandType;

    CustomCommand();
};

} // namespace com::korvunworks::foundation::sources
