#pragma once

#include "customscenarios/sources/DataOption.h"
#include "eng/core/Fields.h"

#include <cstdint>

namespace com::korvunworks::foundation::sources {

/// A scenario's category as its files store it.
enum class ScenarioCategoryType : int32_t {
    None = 0,
    RealWorld = 1,
    AlternateReality = 2,
    SciFi = 3,
    Fantasy = 4,
    Comedy = 5,
    Horror = 6,
    Romance = 7,
};
ENG_ENUM(ScenarioCategoryType, "ScenarioCategory.Type", { "None", 0 }, { "RealWorld", 1 }, { "AlternateReality", 2 },
    { "SciFi", 3 }, { "Fantasy", 4 }, { "Comedy", 5 }, { "Horror", 6 }, { "Romance", 7 })

/// The categories a scenario is filed under ("Category"); a scenario's tags show every category but None.
class ScenarioCategory : public DropdownDataSource<ScenarioCategoryType> {
public:
    using Type = ScenarioCategoryType;

    ScenarioCategory();
};

} // namespace com::korvunworks::foundation::sources
