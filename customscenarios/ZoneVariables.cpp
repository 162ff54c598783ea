#include "customscenarios/ZoneVariables.h"

#include "eng/core/Fields.h"

namespace com::korvunworks::foundation {

void ZoneVariables::Reflect(eng::Fields&) { }

const AttributeTable& ZoneVariables::Attributes() const
{
    static const AttributeTable s_table;
    return s_table;
}

void AllZonesVariables::Reflect(eng::Fields& fields)
{
    fields.Add("zones", zones);
}

void AllZonesVariables::AssignInitialValues(const AttributeBundleGenerator& generator)
{
    for (ZoneVariables& entry : zones)
        entry.AssignInitialValues(generator);
}

void AllZonesVariables::SanitiseValues(const AttributeBundleGenerator& generator)
{
    for (ZoneVariables& entry : zones)
        entry.SanitiseValues(generator);
}

std::vector<ScenarioVariables*> AllZonesVariables::GetSubVariables()
{
    std::vector<ScenarioVariables*> entries;
    for (ZoneVariables& entry : zones)
        entries.push_back(&entry);
    return entries;
}

std::optional<ZoneVariables> AllZonesVariables::GetZoneVariables(int32_t index) const
{
    if (index < 0 || static_cast<size_t>(index) >= zones.size()) return std::nullopt;
    return zones[static_cast<size_t>(index)];
}

} // namespace com::korvunworks::foundation
