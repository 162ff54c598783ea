#pragma once

#include "customscenarios/sources/DataOption.h"
#include "eng/core/Fields.h"

#include <cstdint>

namespace com::korvunworks::foundation::sources {

/// Who may see a published scenario.
enum class ScenarioVisibilityType : int32_t {
    Public = 0,
    Friends_Only = 1,
    Private = 2,
};
ENG_ENUM(ScenarioVisibilityType, "ScenarioVisibility.Type", { "Public", 0 }, { "Friends_Only", 1 }, { "Private", 2 })

/// The visibilities a published scenario can have.
class ScenarioVisibility : public DropdownDataSource<ScenarioVisibilityType> {
public:
    using Type = ScenarioVisibilityType;

    ScenarioVisibility();
};

} // namespace com::korvunworks::foundation::sources
