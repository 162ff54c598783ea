#pragma once

#include "customscenarios/Governor.h"
#include "customscenarios/ScenarioVariables.h"
#include "customscenarios/sources/Perk.h"

#include <cstdint>
#include <string>
#include <vector>

namespace com::korvunworks::foundation {

/// One display-only perk card of a scenario's overview.
class PerkVariables : public ScenarioVariables {
public:
    void Reflect(eng::Fields& fields) override;
    const AttributeTable& Attributes() const override;

    sources::Perk::Type perkType = sources::Perk::Type::Government;
    std::string title;
    std::string description;
    std::string icon;
    std::string iconOverlay;
    std::string iconCorner;
};

/// What a scenario's overview fixes about the game it launches ("overview.json").
class OverviewVariables : public ScenarioVariables {
public:
    std::optional<std::string> GetFilename() const override { return "overview.json"; }
    void AssignInitialValues(const AttributeBundleGenerator& generator) override;
    void SanitiseValues(const AttributeBundleGenerator& generator) override;
    std::vector<ScenarioVariables*> GetSubVariables() override;
    void Reflect(eng::Fields& fields) override;
    const AttributeTable& Attributes() const override;

    std::string opname;
    Difficulty::Type difficulty = Difficulty::Type::Any;
    std::string first_popup_title; ///< The dialog that opens the scenario's game.
    std::string first_popup_description;
    Governor::Type scenario_governor_selection = Governor::Type::Any;
    Map::Type scenario_map_selection = Map::Type::Any;
    std::string custom_map_name;
    std::vector<PerkVariables> perks;
};

} // namespace com::korvunworks::foundation
