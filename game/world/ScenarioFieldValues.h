#pragma once

#include "customscenarios/ScenarioVariables.h"
#include "eng/core/Fields.h"

#include <optional>
#include <string_view>

namespace korvun::game::scenario_values {

/// A number (or flag, or enumeration value) of a scenario group's field read by name; none when the group has
/// no such field or it holds no number. The world reads the fields its special rules need this way, so a group
/// lists its fields in one place only.
inline std::optional<double> Number(com::korvunworks::foundation::ScenarioVariables& group, std::string_view name)
{
    eng::Fields fields;
    group.Reflect(fields);
    const eng::FieldEntry* entry = fields.Find(name);
    if (entry == nullptr) return std::nullopt;
    switch (entry->Type()) {
    case eng::FieldType::Bool:
        return entry->Value<bool>() ? 1.0 : 0.0;
    case eng::FieldType::Int32:
        return entry->Value<int32_t>();
    case eng::FieldType::Int64:
        return static_cast<double>(entry->Value<int64_t>());
    case eng::FieldType::Float:
        return entry->Value<float>();
    case eng::FieldType::Double:
        return entry->Value<double>();
    case eng::FieldType::Enum:
        return static_cast<double>(entry->EnumValue());
    default:
        return std::nullopt;
    }
}

/// A flag of a group's field by name; false when the group has no such field.
inline bool Flag(com::korvunworks::foundation::ScenarioVariables& group, std::string_view name)
{
    const std::optional<double> value = Number(group, name);
    return value && *value != 0.0;
}

} // namespace korvun::game::scenario_values
