/*
 * Builds the quoted text of a CSV header and its rows from reflected fields. The header and the
 * rows both take their columns from GetFields, so cells line up under their names as long as the
 * fields come from the same type. A value passes through ScalarText, then EscapeAsValue, and is
 * wrapped in quotes by AppendValue. The methods keep no state and append to the caller's string;
 * the line feed between rows is left to the caller.
 */
#include "foundation/data/CSVWriter.h"

#include "foundation/core/Format.h"

#include <cmath>
#include <stdexcept>

namespace korvun::engine {

namespace {

/// Infinity in the words the sheet reader takes back, so a written value reads back equal.
template <class F> std::string NumberText(F value)
{
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    return Format("{0}", value);
}

// Gives bare text, with neither quotes nor doubling, which AppendValue adds. A list has no case
// here, so a list inside a list ends in the default branch and throws.
std::string ScalarText(const eng::FieldEntry& field)
{
    switch (field.Type()) {
    case eng::FieldType::Bool:
        return field.Value<bool>() ? "True" : "False";
    case eng::FieldType::UInt8:
        // to_string promotes the byte to int, so 65 is written as "65" and not as the letter A.
        return std::to_string(field.Value<uint8_t>());
    case eng::FieldType::Int16:
        return std::to_string(field.Value<int16_t>());
    case eng::FieldType::Int32:
        return std::to_string(field.Value<int32_t>());
    case eng::FieldType::Int64:
        return std::to_string(field.Value<int64_t>());
    case eng::FieldType::UInt64:
        return std::to_string(field.Value<uint64_t>());
    case eng::FieldType::Float:
        return NumberText(field.Value<float>());
    case eng::FieldType::Double:
        return NumberText(field.Value<double>());
    case eng::FieldType::String:
        return field.Value<std::string>();
    case eng::FieldType::Enum: {
        const int64_t value = field.EnumValue();
        // A value without a name, or an enumeration without a name table, falls back to its
        // number.
        if (const eng::EnumInfo* names = field.EnumNames())
            if (std::optional<std::string_view> name = names->NameOf(value)) return std::string(*name);
        return std::to_string(value);
    }
    case eng::FieldType::Vector2: {
        const eng::Vector2 v = field.Value<eng::Vector2>();
        // The commas here do not split the cell, since the whole text ends up inside one pair of
        // quotes.
        return Format("({0}, {1})", v.x, v.y);
    }
    case eng::FieldType::Vector3: {
        const eng::Vector3 v = field.Value<eng::Vector3>();
        return Format("({0}, {1}, {2})", v.x, v.y, v.z);
    }
    case eng::FieldType::Color: {
        const eng::Color c = field.Value<eng::Color>();
        return Format("rgba({0}, {1}, {2}, {3})", c.r, c.g, c.b, c.a);
    }
    default:
        // By now the caller's string may already hold part of the row; CSVWriter::ConvertToString
        // drops it and returns the message as an error.
        throw std::invalid_argument(
            "The column '" + field.ColumnName() + "' holds a " + field.TypeName() + ", which has no text form");
    }
}

} // namespace

// The pointers refer to entries inside `fields`, so they are valid only while that object lives
// unchanged.
std::vector<const eng::FieldEntry*> CSVTextBuilder::GetFields(const eng::Fields& fields)
{
    std::vector<const eng::FieldEntry*> columns;
    for (const eng::FieldEntry& entry : fields)
        if (entry.IsSheetColumn()) columns.push_back(&entry);
    return columns;
}

void CSVTextBuilder::AppendHeader(std::string& sb, const eng::Fields& fields)
{
    bool first = true;
    for (const eng::FieldEntry* field : GetFields(fields)) {
        if (!first) sb += ',';
        first = false;
        sb += '"';
        sb += EscapeAsValue(field->ColumnName());
        sb += '"';
    }
}

void CSVTextBuilder::AppendRow(std::string& sb, const eng::Fields& fields)
{
    bool first = true;
    for (const eng::FieldEntry* field : GetFields(fields)) {
        if (!first) sb += ',';
        first = false;
        AppendValue(sb, *field);
    }
}

void CSVTextBuilder::AppendValue(std::string& sb, const eng::FieldEntry& field)
{
    std::string text;
    if (field.Type() == eng::FieldType::List) {
        // The elements 1, 2 and 3 give the single cell "1,2,3"; an empty list gives an empty cell,
        // still in quotes.
        for (size_t i = 0; i < field.ListSize(); ++i) {
            if (i > 0) text += ',';
            text += ScalarText(field.ListElement(i));
        }
    } else {
        text = ScalarText(field);
    }
    sb += '"';
    sb += EscapeAsValue(text);
    sb += '"';
}

std::string CSVTextBuilder::EscapeAsValue(std::string_view str)
{
    std::string escaped;
    escaped.reserve(str.size());
    for (const char c : str) {
        // A quote is written twice, so 5" wide becomes 5"" wide; CSVText folds the pair back into
        // one when it reads the cell.
        escaped += c;
        if (c == '"') escaped += '"';
    }
    return escaped;
}

} // namespace korvun::engine
