#pragma once

#include "customscenarios/Governor.h"
#include "customscenarios/ScenarioVariables.h"
#include "customscenarios/sources/Month.h"
#include "customscenarios/sources/Perk.h"

#include <cstdint>
#include <string>
#include <vector>

namespace com::korvunworks::foundation {

/// One display-only perk card of a scenario's overview: a custom tactic or feature shown with the active perks
/// that changes nothing in play. Its image fields start at their editor's initial pictures, so that an entry a
/// file adds without them still shows one.
class PerkVariables : public ScenarioVariables {
public:
    void Reflect(eng::Fields& fields) override;
    const AttributeTable& Attributes() const override;

    sources::Perk::Type perkType = sources::Perk::Type::Rebel;
    std::string title;
    std::string description;
    std::string icon = "techicons/military_airstrikesNat";
    std::string iconOverlay = "techoverlays/blank_40";
    std::string iconCorner = "techoverlays/blank_40";
};

/// What a scenario's overview fixes about the game it launches ("overview.json").
class OverviewVariables : public ScenarioVariables {
public:
    std::optional<std::string> GetFilename() const override { return "overview.json"; }
    void AssignInitialValues(const AttributeBundleGenerator& generator) override;
    void SanitiseValues(const AttributeBundleGenerator& generator) override;
    std::vector<ScenarioVariables*> GetSubVariables() override;
    /// Its own fields, then each entry of its list.
    Error<> CheckPlayable(const std::string& scenarioFolder) const override;
    void Reflect(eng::Fields& fields) override;
    const AttributeTable& Attributes() const override;

    std::string opname;
    Difficulty::Type difficulty = Difficulty::Type::Any; ///< Any leaves the choice to the player.
    bool enable_cheats = true; ///< The difficulty menu offers its game modifiers only when set.
    bool enable_advisors = true;
    int32_t start_year = 2002;
    sources::Month::Type start_month = sources::Month::Type::January;
    std::string first_popup_title; ///< The dialog that opens the scenario's game; {symbols} are filled.
    std::string first_popup_description;
    Governor::Type scenario_governor_selection = Governor::Type::Any;
    std::string custom_gov_name;
    std::string custom_gov_icon;
    Map::Type scenario_map_selection = Map::Type::Any;
    std::string custom_map_name;
    std::vector<PerkVariables> perks;
    std::vector<int32_t> discouraged_advisors; ///< Advisor ordinals the advisor menu marks as discouraged.
};

} // namespace com::korvunworks::foundation
