#pragma once

#include "customscenarios/Governor.h"

#include <cstdint>
#include <string>
#include <vector>

namespace com::korvunworks::foundation {

namespace sources {
/// The side a scenario's perk card belongs to.
struct Perk {
    enum class Type : int32_t { Rebel = 0, Government = 1, Map = 2 };
};
} // namespace sources

/// One display-only perk card of a scenario's overview.
struct PerkVariables {
    sources::Perk::Type perkType = sources::Perk::Type::Government;
    std::string title;
    std::string description;
    std::string icon;
    std::string iconOverlay;
    std::string iconCorner;
};

/// A scenario's meta record ("meta.json").
class MetaVariables {
public:
    /// The official scenarios by their number; None for a player's own scenario.
    enum class OfficialScenario : int32_t {
        None = 0,
        InsurgentTide,
        Plague,
        Drought,
        BeforeTheStorm,
        WingCommander,
        Airdrop,
        Genie,
        SecretInsurgents,
        OilControl,
        MadTanx,
        NoPause,
        CovertOps,
        DesolateFields,
        RedRoute,
        ImmortalFortress,
        AllRebelPerks,
        OnlyExperts,
        DarkTunnels,
        EmbassyEvacuation,
        FlyingFortress,
        TheArtOfWar,
        InsurgentTank,
        Omnigovernor,
        SouthernTropics,
        FlippedMap,
    };

    explicit MetaVariables(std::string dir = {})
        : uniqueDir(std::move(dir))
    {
    }

    OfficialScenario officialScenario = OfficialScenario::None;
    bool hasInitiativeLab = false;
    std::string uniqueDir;
    std::string title;
    std::string preview;
};

/// What a scenario's overview fixes about the game it launches.
struct OverviewVariables {
    Map::Type scenario_map_selection = Map::Type::Any;
    Governor::Type scenario_governor_selection = Governor::Type::Any;
    Difficulty::Type difficulty = Difficulty::Type::Any;
    std::string opname;
    std::string custom_map_name;
    std::vector<PerkVariables> perks;
    std::string first_popup_title; ///< The dialog that opens the scenario's game.
    std::string first_popup_description;
};

/// A loaded scenario: its records and the folder it was read from.
class Scenario {
public:
    MetaVariables meta;
    OverviewVariables overview;
    std::string path; ///< The scenario's folder.
    std::string ingamePublishId;

    /// The folder of the scenario's images.
    std::string GetImagesDirectory() const;
    /// Resource path of an official scenario's initiatives sheet.
    static std::string GetOfficialScenarioTechsFilepath(const std::string& uniqueDir);
};

} // namespace com::korvunworks::foundation
