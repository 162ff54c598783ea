#pragma once

#include "customscenarios/sources/DataOption.h"
#include "eng/core/Fields.h"

#include <cstdint>

namespace com::korvunworks::foundation::sources {

/// A scenario's difficulty, the game's level plus one; Any keeps the player's choice.
enum class DifficultyType : int32_t {
    Any = 0,
    Casual = 1,
    Normal = 2,
    Brutal = 3,
    MegaBrutal = 4,
};
ENG_ENUM(DifficultyType, "Difficulty.Type", { "Any", 0 }, { "Casual", 1 }, { "Normal", 2 }, { "Brutal", 3 },
    { "MegaBrutal", 4 })

/// The difficulties a scenario can fix ("Difficulty").
class Difficulty : public DropdownDataSource<DifficultyType> {
public:
    using Type = DifficultyType;

    Difficulty();
};

} // namespace com::korvunworks::foundation::sources
