#pragma once

#include "customscenarios/TechVariables.h"
#include "customscenarios/sources/DataOption.h"

#include <cstdint>

namespace com::korvunworks::foundation::sources {

/// The concerns a zone project answers ("Concern Type"); None first, then by label.
class ZoneActionPriority : public DropdownDataSource<TechVariables::ZoneActionPriorityType> {
public:
    using Type = TechVariables::ZoneActionPriorityType;

    ZoneActionPriority();
};

} // namespace com::korvunworks::foundation::sources
