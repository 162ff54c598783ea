#pragma once

#include "customscenarios/sources/DataOption.h"
#include "eng/core/Fields.h"

#include <cstdint>

namespace com::korvunworks::foundation::sources {

/// The governor a scenario asks for; Any leaves the choice to the player.
enum class GovernorType : int32_t {
    Any = 0,
    CivilServant = 1,
    Economist = 2,
    General = 3,
    Banker = 4,
    Smuggler = 5,
    Warlord = 6,
    TankCommander = 7,
    ProjectManager = 8,
    Billionaire = 9,
};
ENG_ENUM(GovernorType, "Governor.Type", { "Any", 0 }, { "CivilServant", 1 }, { "Economist", 2 }, { "General", 3 },
    { "Banker", 4 }, { "Smuggler", 5 }, { "Warlord", 6 }, { "TankCommander", 7 }, { "ProjectManager", 8 },
    { "Billionaire", 9 })

/// The governors a scenario can ask for ("Governor"); the upper-cased member name is the governor's ident.
class Governor : public DropdownDataSource<GovernorType> {
public:
    using Type = GovernorType;

    Governor();
};

} // namespace com::korvunworks::foundation::sources
