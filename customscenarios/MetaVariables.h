#pragma once

#include "customscenarios/ScenarioVariables.h"
#include "customscenarios/sources/Language.h"
#include "customscenarios/sources/ScenarioCategory.h"
#include "customscenarios/sources/ScenarioVisibility.h"
#include "eng/core/Fields.h"

#include <cstdint>
#include <string>

namespace com::korvunworks::foundation {

/// A scenario's identity and bookkeeping ("meta.json"); read first and alone to list scenarios.
class MetaVariables : public ScenarioVariables {
public:
    /// The official scenarios by their stored number; None for a player's own scenario. The numbers are
    /// written into "meta.json" and must never change.
    enum class OfficialScenario : int32_t {
        None = 0,
        UltraMegaBrutal = 1,
        ImmortalFortress = 2,
        DesolateFields = 3,
        DarkTunnels = 4,
        BlackGold = 5,
        TheArtOfWar = 6,
        FlippedMap = 7,
        AllRebelPerks = 8,
        ManualAAs = 9,
        InsurgentTank = 10,
        LoveAndTanks = 11,
        EmbassyEvacuation = 12,
        HazardZone = 13,
        GrandExchange = 14,
        OnlyExperts = 15,
        RedRoute = 16,
        Omnigovernor = 17,
        FlyingFortress = 18,
        SouthernTropics = 19,
        CovertOps = 20,
        SecretInsurgents = 21,
        MadTanx = 22,
        OilControl = 23,
        Genie = 24,
        NoPause = 25,
        Airdrop = 26,
        Prediction = 27,
        Monster = 28,
        BeforeTheStorm = 29,
        WingCommander = 30,
        Plague = 31,
        Drought = 32,
        TurnBased = 33,
        InsurgentTide = 34,
    };

    /// Every record this system makes is of the first format generation.
    static constexpr int32_t kVersionID = 1;

    /// The current time as UTC ticks: 100-nanosecond intervals since midnight, 1 January of year 1.
    static int64_t UtcTicksNow();

    /// A record for the scenario in that folder, created now.
    explicit MetaVariables(std::string dir);
    /// A record without a folder, created now.
    MetaVariables();
    /// Every field of another record (its version and times included), for the folder dir.
    MetaVariables(const MetaVariables& other, std::string dir);
    MetaVariables(const MetaVariables&) = default;
    MetaVariables& operator=(const MetaVariables&) = default;
    MetaVariables(MetaVariables&&) = default;
    MetaVariables& operator=(MetaVariables&&) = default;
    ~MetaVariables() override = default;

    std::optional<std::string> GetFilename() const override { return "meta.json"; }
    /// Refuses an official-scenario number outside the table: it indexes the player's records.
    Error<> CheckValues(const std::string& where) const override;
    /// The record of a player's own scenario: whatever official number its file gives, it names none, so a
    /// shared folder is never read or scored as an official scenario.
    MetaVariables AsCustom() const;
    void Reflect(eng::Fields& fields) override;
    const AttributeTable& Attributes() const override;

    OfficialScenario officialScenario = OfficialScenario::None;
    std::string title;
    std::string description;
    std::string preview;
    VariableLevel variableLevel = VariableLevel::Recommended;
    sources::ScenarioCategory::Type category = sources::ScenarioCategory::Type::None;
    sources::Language::Type scenario_language = sources::Language::Type::English;
    float previewIconBrowserYOffset = 0.0f; ///< The browser icon's vertical position, in icon widths.
    std::string version; ///< Free version text.
    int32_t versionID = kVersionID;
    int64_t ticksLastSaved = 0; ///< UTC ticks of the last save; 0 = never saved.
    int64_t ticksCreated = 0; ///< UTC ticks of the record's making.
    bool hasCivilianLab = false;
    bool hasMilitaryLab = false;
    bool hasInsurgentLab = false;
    bool hasZoneLab = false;
    bool hasInitiativeLab = false; ///< The scenario's own "techs.csv" replaces the standard sheet.
    bool hasRegionLab = false;
    sources::ScenarioVisibility::Type scenarioVisibility = sources::ScenarioVisibility::Type::Public;
    std::string pcMusicOverride;
    std::string uniqueDir; ///< The scenario's folder name; never written to or read from the file.
};

ENG_ENUM(MetaVariables::OfficialScenario, "MetaVariables.OfficialScenario", { "None", 0 }, { "UltraMegaBrutal", 1 },
    { "ImmortalFortress", 2 }, { "DesolateFields", 3 }, { "DarkTunnels", 4 }, { "BlackGold", 5 }, { "TheArtOfWar", 6 },
    { "FlippedMap", 7 }, { "AllRebelPerks", 8 }, { "ManualAAs", 9 }, { "InsurgentTank", 10 }, { "LoveAndTanks", 11 },
    { "EmbassyEvacuation", 12 }, { "HazardZone", 13 }, { "GrandExchange", 14 }, { "OnlyExperts", 15 },
    { "RedRoute", 16 }, { "Omnigovernor", 17 }, { "FlyingFortress", 18 }, { "SouthernTropics", 19 },
    { "CovertOps", 20 }, { "SecretInsurgents", 21 }, { "MadTanx", 22 }, { "OilControl", 23 }, { "Genie", 24 },
    { "NoPause", 25 }, { "Airdrop", 26 }, { "Prediction", 27 }, { "Monster", 28 }, { "BeforeTheStorm", 29 },
    { "WingCommander", 30 }, { "Plague", 31 }, { "Drought", 32 }, { "TurnBased", 33 }, { "InsurgentTide", 34 })

} // namespace com::korvunworks::foundation
