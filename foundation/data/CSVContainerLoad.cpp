/*
 * Fills an object's sheet-column fields from one row, choosing the reader by each field's type.
 * Simple values go through the by-name TryParse readers into a local and reach the field only on
 * success, while texts, enumerations and lists start from GetValue or GetArray. Problems found
 * here are collected as errors and the loop goes on to the next field, so one bad cell doesn't
 * stop the rest. PostCSVLoad runs last, once the fields are set.
 */
#include "foundation/data/CSVCells.h"
#include "foundation/data/CSVContainer.h"

#include "foundation/core/Format.h"

#include <charconv>
#include <system_error>

namespace korvun::engine {

namespace {

using LoadError = CSVContainer::LoadError;

bool IsRequirement(const eng::FieldEntry& entry)
{
    // The type is recognised by the address of its enum description, not by its name, so this
    // relies on there being a single description object for Requirement.
    return entry.EnumNames() == &EngEnumInfo(eng::EnumTag<Requirement> {});
}

std::string EnumTypeName(const eng::EnumInfo* names)
{
    return names ? std::string(names->type_name) : "enum";
}

/// Parses an enumeration value's name, ignoring case, or its number; none when the text is neither one of its
/// names nor a number the field can hold.
std::optional<int64_t> ParseEnumName(const eng::FieldEntry& entry, std::string_view text)
{
    // Names are tried before numbers, so an entry whose name looks like a number wins over the
    // numeric reading.
    if (const eng::EnumInfo* names = entry.EnumNames())
        if (std::optional<int64_t> value = names->ValueOf(text, true)) return value;
    int64_t number = 0;
    const char* end = text.data() + text.size();
    const auto [stop, failure] = std::from_chars(text.data(), end, number);
    // The number must use up the whole text: "3" passes, but "3x" stops early and is refused, as
    // are "+3" and " 3", which from_chars doesn't accept.
    if (failure != std::errc() || stop != end || !entry.EnumCanHold(number)) return std::nullopt;
    return number;
}

template <class T> void SetWhenRead(const eng::FieldEntry& entry, bool read, const T& value)
{
    // The readers zero their output on failure, so they are given a local and the field keeps its
    // old value when nothing was read. Taking value by reference matters: callers run TryParse in
    // the same argument list, and a copy could be made before the reader has written to it.
    if (read) entry.Value<T>() = value;
}

} // namespace

std::vector<LoadError> CSVContainer::LoadFields(int row, eng::Fields& fields, IExcelCreatable& creatable)
{
    std::vector<LoadError> errors;
    for (eng::FieldEntry& entry : fields) {
        if (!entry.IsSheetColumn()) continue;
        // Checked before any cell is read, so a marked private or read-only field is reported even
        // if its column is missing.
        if (entry.HasAttribute(PRIVATE_FIELD) || entry.HasAttribute(READ_ONLY_FIELD)) {
            errors.emplace_back(
                Format("Variable '{0}' is not public but has been marked as [FromSpreadsheet]. Data is not loaded.",
                    entry.Name()));
            continue;
        }
        const std::string& col = entry.ColumnName();
        switch (entry.Type()) {
        case eng::FieldType::Int32: {
            int32_t value = 0;
            SetWhenRead(entry, TryParse(row, std::string_view(col), value), value);
            break;
        }
        case eng::FieldType::Int16: {
            int16_t value = 0;
            SetWhenRead(entry, TryParse(row, std::string_view(col), value), value);
            break;
        }
        case eng::FieldType::Bool: {
            bool value = false;
            SetWhenRead(entry, TryParse(row, std::string_view(col), value), value);
            break;
        }
        case eng::FieldType::Float: {
            float value = 0;
            SetWhenRead(entry, TryParse(row, std::string_view(col), value), value);
            break;
        }
        case eng::FieldType::Color: {
            eng::Color value;
            SetWhenRead(entry, TryParse(row, std::string_view(col), value), value);
            break;
        }
        case eng::FieldType::String:
            // Text fields are overwritten in every case: a missing column or absent cell sets
            // empty text, where a number field would keep its value. GetValue also logs an unknown
            // column, which the by-name TryParse readers don't.
            entry.Value<std::string>() = GetValue(row, std::string_view(col)).value_or("");
            break;
        case eng::FieldType::Enum: {
            // Requirement has its own reader, which takes its three words but no numbers, so it
            // must be picked out before the general enum path, where a number is accepted.
            if (IsRequirement(entry)) {
                Requirement value = Requirement::Optional;
                if (TryParse(row, std::string_view(col), value)) entry.SetEnumValue(static_cast<int64_t>(value));
                break;
            }
            std::optional<std::string> cell = GetValue(row, std::string_view(col));
            // An empty cell keeps the present value and is not an error; only text that matches
            // nothing is reported.
            if (!cell || cell->empty()) break;
            if (std::optional<int64_t> value = ParseEnumName(entry, *cell))
                entry.SetEnumValue(*value);
            else
                errors.emplace_back(
                    Format("Couldn't parse enum '{0}' from value '{1}'", EnumTypeName(entry.EnumNames()), *cell));
            break;
        }
        case eng::FieldType::List: {
            const eng::FieldType element = entry.ElementType();
            if (element == eng::FieldType::String) {
                std::vector<std::string> parts = GetArray(row, std::string_view(col));
                // The list is resized even when GetArray returns nothing, so an absent cell or
                // unknown column empties a list of texts.
                entry.ResizeList(parts.size());
                for (size_t i = 0; i < parts.size(); ++i)
                    entry.ListElement(i).Value<std::string>() = std::move(parts[i]);
                break;
            }
            // Tested before the cell is read, so an unsupported element type is reported even when
            // the cell is empty.
            if (element != eng::FieldType::Float && element != eng::FieldType::Int32
                && element != eng::FieldType::Enum) {
                errors.emplace_back(Format(
                    "Could not load '{0}' with field type '{1}' from spreadsheet.", entry.Name(), entry.TypeName()));
                break;
            }
            std::optional<std::string> cell = GetValue(row, std::string_view(col));
            if (!cell || cell->empty()) {
                // Numbers keep what the object had; a list of names is emptied, as an empty cell lists none.
                if (element == eng::FieldType::Enum) entry.ResizeList(0);
                break;
            }
            const std::vector<std::string> parts = CSVCells::Split(*cell);
            // GetValue has already found this name, so the fallback index 0 can't come up here.
            // The index is needed because the overloads taking parts have no by-name form.
            const int index = GetColumnIndex(col);
            if (element == eng::FieldType::Float) {
                std::vector<float> values;
                // Parsing goes into a separate vector, and the field is resized only after every
                // part has been read, so a bad part leaves the old list whole.
                if (!TryParse(row, index, values, parts)) {
                    errors.emplace_back(Format("Could not load '{0}' from value '{1}'.", entry.Name(), *cell));
                    break;
                }
                entry.ResizeList(values.size());
                for (size_t i = 0; i < values.size(); ++i)
                    entry.ListElement(i).Value<float>() = values[i];
            } else if (element == eng::FieldType::Int32) {
                std::vector<int32_t> values;
                if (!TryParse(row, index, values, parts)) {
                    errors.emplace_back(Format("Could not load '{0}' from value '{1}'.", entry.Name(), *cell));
                    break;
                }
                entry.ResizeList(values.size());
                for (size_t i = 0; i < values.size(); ++i)
                    entry.ListElement(i).Value<int32_t>() = values[i];
            } else {
                // Parse every name before touching the field, so a bad cell leaves the object as it was.
                std::vector<int64_t> values;
                const size_t original_size = entry.ListSize();
                // Names are looked up through a list element, so the list needs at least one. An
                // empty list grows to 1 for the lookup and goes back to 0 if a name is bad; a list
                // of 3 stays at 3 meanwhile.
                entry.ResizeList(std::max<size_t>(original_size, 1));
                const eng::FieldEntry probe = entry.ListElement(0);
                std::optional<std::string> bad;
                for (const std::string& part : parts) {
                    std::optional<int64_t> value = ParseEnumName(probe, part);
                    if (!value) {
                        bad = part;
                        break;
                    }
                    values.push_back(*value);
                }
                if (bad) {
                    entry.ResizeList(original_size);
                    errors.emplace_back(
                        Format("Couldn't parse enum '{0}' from value '{1}'", EnumTypeName(probe.EnumNames()), *bad));
                    break;
                }
                // The final size comes from the cell, not from the old list: two names in the cell
                // shrink a list of three to two.
                entry.ResizeList(values.size());
                for (size_t i = 0; i < values.size(); ++i)
                    entry.ListElement(i).SetEnumValue(values[i]);
            }
            break;
        }
        default:
            errors.emplace_back(
                Format("Could not load '{0}' with field type '{1}' from spreadsheet.", entry.Name(), entry.TypeName()));
            break;
        }
    }
    // Called even when errors were collected, so an implementation can't assume that every field
    // was filled from the sheet. It gets this container and the row, to read further cells.
    creatable.PostCSVLoad(*this, row);
    return errors;
}

} // namespace korvun::engine
