#pragma once

#include "customscenarios/attributes/AttributeBundleGenerator.h"
#include "eng/core/Fields.h"
#include "eng/io/Json.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace customscenarios_test {

/// Moves every plain value of a record away from where it was, so that a test can tell whether an operation
/// reached each field: toggles flip, numbers move by an amount no initial value sits at, texts change.
inline void ScrambleEveryField(eng::Fields& fields)
{
    for (const eng::FieldEntry& field : fields) {
        switch (field.Type()) {
        case eng::FieldType::Bool:
            field.Value<bool>() = !field.Value<bool>();
            break;
        case eng::FieldType::Int32:
            field.Value<int32_t>() += 7;
            break;
        case eng::FieldType::Float:
            field.Value<float>() += 1.5f;
            break;
        case eng::FieldType::String:
            field.Value<std::string>() += "scrambled";
            break;
        case eng::FieldType::Enum:
            field.SetEnumValue(field.EnumValue() + 1);
            break;
        default:
            break;
        }
    }
}

template <class Record> void ScrambleEveryField(Record& record)
{
    eng::Fields fields = eng::Fields::Of(record);
    ScrambleEveryField(fields);
}

/// The record as its file would hold it, one member per field, for comparing records field by field.
template <class Record> nlohmann::ordered_json AsJson(Record& record)
{
    eng::Fields fields = eng::Fields::Of(record);
    return eng::FieldsToJson(fields);
}

/// The names of the fields whose values differ between two records of one type.
template <class Record> std::vector<std::string> FieldsThatDiffer(Record& left, Record& right)
{
    const nlohmann::ordered_json a = AsJson(left);
    const nlohmann::ordered_json b = AsJson(right);
    std::vector<std::string> differing;
    for (auto it = a.begin(); it != a.end(); ++it)
        if (!b.contains(it.key()) || b.at(it.key()) != it.value()) differing.push_back(it.key());
    return differing;
}

/// Whether the field's attributes hold one of kind A.
template <class A> bool Carries(const com::korvunworks::foundation::AttributeTable& table, std::string_view field)
{
    using com::korvunworks::foundation::AttributeBundleGenerator;
    return AttributeBundleGenerator::GetAttribute<A>(AttributeBundleGenerator::AttributesOf(table, field)) != nullptr;
}

inline void WriteText(const std::filesystem::path& file, std::string_view text)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
}

} // namespace customscenarios_test
