#pragma once

#include "customscenarios/sources/DataOption.h"
#include "eng/core/Fields.h"

#include <cstdint>

namespace com::korvunworks::foundation::sources {

/// The side a scenario's perk card belongs to.
enum class PerkType : int32_t {
    Rebel = 0,
    Government = 1,
    Map = 2,
};
ENG_ENUM(PerkType, "Perk.Type", { "Rebel", 0 }, { "Government", 1 }, { "Map", 2 })

/// The sides a scenario's perk card can belong to ("Type").
class Perk : public DropdownDataSource<PerkType> {
public:
    using Type = PerkType;

    Perk();
};

} // namespace com::korvunworks::foundation::sources
