#include "customscenarios/OverviewVariables.h"

#include "eng/core/Fields.h"

namespace com::korvunworks::foundation {

void PerkVariables::Reflect(eng::Fields& fields)
{
    fields.Add("perkType", perkType);
    fields.Add("title", title);
    fields.Add("description", description);
    fields.Add("icon", icon);
    fields.Add("iconOverlay", iconOverlay);
    fields.Add("iconCorner", iconCorner);
}

const AttributeTable& PerkVariables::Attributes() const
{
    static const AttributeTable s_table;
    return s_table;
}

void OverviewVariables::Reflect(eng::Fields& fields)
{
    fields.Add("opname", opname);
    fields.Add("difficulty", difficulty);
    fields.Add("first_popup_title", first_popup_title);
    fields.Add("first_popup_description", first_popup_description);
    fields.Add("scenario_governor_selection", scenario_governor_selection);
    fields.Add("scenario_map_selection", scenario_map_selection);
    fields.Add("custom_map_name", custom_map_name);
    fields.Add("perks", perks);
}

const AttributeTable& OverviewVariables::Attributes() const
{
    static const AttributeTable s_table;
    return s_table;
}

void OverviewVariables::AssignInitialValues(const AttributeBundleGenerator& generator)
{
    ScenarioVariables::AssignInitialValues(generator);
    for (PerkVariables& perk : perks)
        perk.AssignInitialValues(generator);
}

void OverviewVariables::SanitiseValues(const AttributeBundleGenerator& generator)
{
    ScenarioVariables::SanitiseValues(generator);
    for (PerkVariables& perk : perks)
        perk.SanitiseValues(generator);
}

std::vector<ScenarioVariables*> OverviewVariables::GetSubVariables()
{
    std::vector<ScenarioVariables*> entries;
    for (PerkVariables& perk : perks)
        entries.push_back(&perk);
    return entries;
}

} // namespace com::korvunworks::foundation
