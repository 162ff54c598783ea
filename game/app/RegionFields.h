#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace korvun::game {

/// A field of the region or zone simulation state by its exact name and kind ("float", "int32", "bool",
/// "int16", "uint32"). Sheets and scenario files address these fields by name, so the names are data.
struct SimulationFieldName {
    std::string_view name;
    std::string_view kind;
};

/// The named fields of the region state (`WorldSimulation`) and of a zone's state, in declaration order. The
/// world's own field descriptors replace this list once they exist; until then it is the one place that
/// checks names written in sheets.
std::span<const SimulationFieldName> RegionStateFields();
std::span<const SimulationFieldName> ZoneStateFields();

/// The kind of a region field, none when the region state has no field of that name.
std::optional<std::string_view> RegionFieldKind(std::string_view name);

} // namespace korvun::game
