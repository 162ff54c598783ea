#pragma once

#include "customscenarios/ScenarioVariables.h"

#include <cstdint>
#include <string>

namespace com::korvunworks::foundation {

/// A scenario's identity and bookkeeping ("meta.json"); read first and alone to list scenarios.
class MetaVariables : public ScenarioVariables {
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

    std::optional<std::string> GetFilename() const override { return "meta.json"; }
    void Reflect(eng::Fields& fields) override;
    const AttributeTable& Attributes() const override;

    OfficialScenario officialScenario = OfficialScenario::None;
    std::string title;
    std::string preview;
    VariableLevel variableLevel = VariableLevel::Recommended; ///< Advanced fields reach a game only at Advanced.
    int64_t ticksLastSaved = 0; ///< UTC ticks of the last save; 0 = never saved.
    bool hasCivilianLab = false;
    bool hasMilitaryLab = false;
    bool hasInsurgentLab = false;
    bool hasZoneLab = false;
    bool hasInitiativeLab = false;
    bool hasRegionLab = false;
    std::string uniqueDir; ///< The scenario's folder name; never written to or read from the file.
};

} // namespace com::korvunworks::foundation
