#pragma once

#include "eng/core/Fields.h"

#include <cstdint>

namespace com::korvunworks::foundation {

/// The governor a scenario asks for; Any leaves the choice to the player.
struct Governor {
    enum class Type : int32_t {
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
};
ENG_ENUM(Governor::Type, "Governor.Type", { "Any", 0 }, { "CivilServant", 1 }, { "Economist", 2 }, { "General", 3 },
    { "Banker", 4 }, { "Smuggler", 5 }, { "Warlord", 6 }, { "TankCommander", 7 }, { "ProjectManager", 8 },
    { "Billionaire", 9 })

/// The official map a scenario is played on; Any leaves it to the default map. The names are the map idents.
struct Map {
    enum class Type : int32_t {
        Any = 0,
        FLOODPLAINS = 1,
        KHOST = 2,
        HERAT = 3,
        BADGHIS = 4,
        NANGAHAR = 5,
        ASADABAD = 6,
        AZUREDAM = 7,
        OPIUM = 8,
        BLACKGOLD = 9,
        ERUPTION = 10,
    };
};
ENG_ENUM(Map::Type, "Map.Type", { "Any", 0 }, { "FLOODPLAINS", 1 }, { "KHOST", 2 }, { "HERAT", 3 }, { "BADGHIS", 4 },
    { "NANGAHAR", 5 }, { "ASADABAD", 6 }, { "AZUREDAM", 7 }, { "OPIUM", 8 }, { "BLACKGOLD", 9 }, { "ERUPTION", 10 })

/// A scenario's difficulty, counted from Casual as 1; Any keeps the game's default.
struct Difficulty {
    enum class Type : int32_t { Any = 0, Casual = 1, Normal = 2, Brutal = 3, MegaBrutal = 4 };
};
ENG_ENUM(Difficulty::Type, "Difficulty.Type", { "Any", 0 }, { "Casual", 1 }, { "Normal", 2 }, { "Brutal", 3 },
    { "MegaBrutal", 4 })

} // namespace com::korvunworks::foundation
