#pragma once

#include "foundation/core/Error.h"

#include "eng/core/Fields.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace korvun::engine {

/// The steps of CSVWriter that do not depend on the item type: the header, a row and one cell, written from an
/// object's reflected sheet columns (its fields marked Column(), in declaration order).
class CSVTextBuilder {
public:
    /// The sheet columns of a record's fields.
    static std::vector<const eng::FieldEntry*> GetFields(const eng::Fields& fields);
    /// Each column's header name in double quotes, separated by commas.
    static void AppendHeader(std::string& sb, const eng::Fields& fields);
    /// Each column's value in double quotes, separated by commas; throws FormatError for a kind with no text.
    static void AppendRow(std::string& sb, const eng::Fields& fields);
    /// One value: a list gives its elements joined by ","; numbers in the British form, bools as True or False,
    /// enumerations by name.
    static void AppendValue(std::string& sb, const eng::FieldEntry& field);
    /// Every double quote doubled.
    static std::string EscapeAsValue(std::string_view str);
};

/// Turns objects of one type into CSV text that CSVContainer reads back: a header row of the sheet columns, then
/// a line feed and one row per object, every cell in double quotes. Custom scenarios store their initiatives and
/// zone actions this way.
template <eng::ReflectedRecord T> class CSVWriter {
public:
    /// The items are not copied: they are read when the text is made.
    explicit CSVWriter(std::span<const T> to_write)
        : items(to_write)
    {
    }

    /// The CSV text, or an error with the message of whatever failed while building it.
    com::korvunworks::foundation::Error<std::string> ConvertToString() const
    {
        try {
            std::string sb;
            T prototype {};
            CSVTextBuilder::AppendHeader(sb, eng::Fields::Of(prototype));
            for (const T& item : items) {
                sb += newLine;
                // Reflect lists writable members; writing a row only reads them.
                CSVTextBuilder::AppendRow(sb, eng::Fields::Of(const_cast<T&>(item)));
            }
            return sb;
        } catch (const std::exception& e) {
            return com::korvunworks::foundation::Error<std::string>::Failure(e.what());
        }
    }

    std::span<const T> items;
    static constexpr char newLine = '\n';
};

} // namespace korvun::engine
