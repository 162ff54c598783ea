#pragma once

#include "customscenarios/sources/DataOption.h"
#include "eng/core/Fields.h"

#include <cstdint>

namespace com::korvunworks::foundation::sources {

/// The terrain at the core of a zone.
enum class CoreZoneTypeType : int32_t {
    Rural = 0,
    Urban = 1,
    Remote = 2,
};
ENG_ENUM(CoreZoneTypeType, "CoreZoneType.Type", { "Rural", 0 }, { "Urban", 1 }, { "Remote", 2 })

/// The kinds of terrain at the core of a region's zone.
class CoreZoneType : public DropdownDataSource<CoreZoneTypeType> {
public:
    using Type = CoreZoneTypeType;

    CoreZoneType();
};

} // namespace com::korvunworks::foundation::sources
