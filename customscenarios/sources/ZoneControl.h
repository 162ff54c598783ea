#pragma once

#include "customscenarios/sources/DataOption.h"
#include "eng/core/Fields.h"

#include <cstdint>

namespace com::korvunworks::foundation::sources {

/// The side holding a zone at the start.
enum class ZoneControlType : int32_t {
    Neutral = 0,
    Gov = 1,
    Rebel = 2,
};
ENG_ENUM(ZoneControlType, "ZoneControl.Type", { "Neutral", 0 }, { "Gov", 1 }, { "Rebel", 2 })

/// Who holds a zone when a scenario starts ("Initial Control").
class ZoneControl : public DropdownDataSource<ZoneControlType> {
public:
    using Type = ZoneControlType;

    ZoneControl();
};

} // namespace com::korvunworks::foundation::sources
