#pragma once

#include "eng/core/Fields.h"
#include "foundation/core/EnumEntries.h"
#include "foundation/core/Error.h"
#include "foundation/data/CSVText.h"

#include <array>
#include <concepts>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace korvun::engine {

/// Whether an initiative or action needs something: a sheet cell "optional", "yes" or "no".
enum class Requirement : int32_t {
    Optional = 0,
    Yes = 1,
    No = 2,
};
constexpr std::array<EnumEntry<Requirement>, 3> REQUIREMENT_ENTRIES { {
    { Requirement::Optional, "Optional" },
    { Requirement::Yes, "Yes" },
    { Requirement::No, "No" },
} };
constexpr std::span<const EnumEntry<Requirement>> EnumEntries(Requirement)
{
    return REQUIREMENT_ENTRIES;
}
ENG_ENUM(Requirement, "Requirement", { "Optional", 0 }, { "Yes", 1 }, { "No", 2 })

class CSVContainer;

/// An object that a sheet row fills. After its marked fields are set, it may read further cells of the row
/// or derive values from them.
class IExcelCreatable {
public:
    virtual ~IExcelCreatable() = default;
    virtual void PostCSVLoad(CSVContainer& csv, int index) = 0;
};

/// Text that breaks the sheet rules (a value without quotes, a blank line, an unclosed quote).
class CSVFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// One spreadsheet tab exported as CSV: rows of cell texts, the header's column names, typed cell readers
/// that warn uniformly about bad cells, and the filling of an object's sheet-column fields from one row.
/// Nothing here throws for bad cells or missing columns; they answer false, absent or empty with a log line.
class CSVContainer {
public:
    using Result = com::korvunworks::foundation::Error<CSVContainer>;
    using LoadError = com::korvunworks::foundation::Error<>;

    /// Fields listed with this attribute are the object's own business: a sheet must not fill them, and
    /// marking them as a column is reported as a mistake by Load.
    static constexpr std::string_view PRIVATE_FIELD = "private";
    /// Fields listed with this attribute are fixed once built; marking them as a column is a mistake too.
    static constexpr std::string_view READ_ONLY_FIELD = "readonly";

    std::vector<CSVRow> csv;
    std::vector<std::string> colIds; ///< Header names in column order; empty without a header.
    /// Header name to column; a repeated name is keyed with DUPLICATE_COLUMN_SUFFIX and its index.
    std::map<std::string, int, std::less<>> colMap;
    std::string csvId = "unknown"; ///< Names the sheet in messages: sheet id, path or "unknown".
    static constexpr std::array<char, 2> splitter { ',', ' ' };
    static constexpr std::string_view DUPLICATE_COLUMN_SUFFIX = "_duplicate_column_korvun_cookies_daffodil";

    /// An empty sheet without rows or header.
    CSVContainer() = default;
    /// Parses sheet text. Throws CSVFormatError when the text is not a sheet; Parse answers that as a result.
    CSVContainer(std::string_view csvContent, std::string id, bool parseCol, int skiprows);
    CSVContainer(std::string_view csvContent, bool parseCol, int skiprows);
    static Result Parse(std::string_view csvContent, std::string id, bool parseCol, int skiprows);

    // ---- Sources ----

    /// A packaged sheet by id ("initiative data.xlsx$zone actions"), or by resource path without "$".
    static std::optional<CSVContainer> CreateFromAsset(std::string_view sheet, bool parseCol, int skiprows);
    static std::optional<CSVContainer> CreateFromAsset(
        std::string_view sheet, std::string_view tab, bool parseCol, int skiprows);
    /// A sheet exported into the persistent data folder, by id ("mysheet.xlsx$mytab").
    static std::optional<CSVContainer> CreateFromFile(std::string_view sheet, bool parseCol, int skiprows);
    static std::optional<CSVContainer> CreateFromFile(
        std::string_view sheet, std::string_view tab, bool parseCol, int skiprows);
    /// A sheet at any path (custom scenarios); missing and empty files answer a localised error.
    static Result CreateFromPath(const std::string& path, bool parseCol, int skiprows);
    /// The whole text of a file; empty (with an error line) when it is missing.
    static std::string OpenCSVFile(const std::string& file);

    /// "generated/<workbook without extension> - <tab>", the load path of a packaged sheet.
    static std::string AssetPath(std::string_view workbook, std::string_view tab);
    /// "<persistent data folder>/<workbook without extension> - <tab>.csv".
    static std::string PersistentFilePath(std::string_view workbook, std::string_view tab);

    // ---- Queries ----

    int Count() const { return static_cast<int>(csv.size()); }
    bool HasColumn(std::string_view col) const;
    /// The column of that name, or 0 with a warning.
    int GetColumnIndex(std::string_view col) const;
    /// The first row whose cell equals the value exactly; -1 when none or the column is unknown.
    int FindRow(std::string_view column, std::string_view value) const;
    int FindRow(int column, std::string_view value) const;
    /// The first row whose cell passes the test; absent cells are never offered to it.
    int FindRow(std::string_view column, const std::function<bool(std::string_view)>& predicate) const;
    int FindRow(int column, const std::function<bool(std::string_view)>& predicate) const;

    std::optional<std::string> GetValue(int row, std::string_view col) const;
    /// The cell's text; empty when the row or column is invalid or the cell absent.
    std::string GetValue(int row, int col) const;
    std::vector<std::string> GetArray(int row, std::string_view col) const;
    bool ValidRow(int row) const;
    bool ValidCol(int row, int col) const;

    // ---- Typed readers: by column name (false, silently, when the name is unknown) or by index. ----

    bool TryParse(int row, std::string_view col, int32_t& value) const;
    bool TryParse(int row, int col, int32_t& value) const;
    bool TryParse(int row, std::string_view col, int16_t& value) const;
    bool TryParse(int row, int col, int16_t& value) const;
    bool TryParse(int row, std::string_view col, float& value) const;
    bool TryParse(int row, int col, float& value) const;
    bool TryParse(int row, std::string_view col, bool& value) const;
    bool TryParse(int row, int col, bool& value) const;
    bool TryParse(int row, std::string_view col, Requirement& value) const;
    bool TryParse(int row, int col, Requirement& value) const;
    bool TryParse(int row, std::string_view col, eng::Color& value) const;
    bool TryParse(int row, int col, eng::Color& value) const;
    bool TryParse(int row, std::string_view col, std::string& value) const;
    bool TryParse(int row, int col, std::string& value) const;
    bool TryParse(int row, std::string_view col, std::vector<std::string>& values) const;
    bool TryParse(int row, int col, std::vector<std::string>& values) const;
    /// A list cell of whole numbers; a part that is no number fails the read with a warning.
    bool TryParse(int row, std::string_view col, std::vector<int32_t>& values) const;
    bool TryParse(int row, int col, std::vector<int32_t>& values) const;
    /// Numbers from parts the caller split off the cell; a part that is no number fails with a warning.
    bool TryParse(int row, int col, std::vector<float>& values, std::span<const std::string> chunks) const;
    bool TryParse(int row, int col, std::vector<int32_t>& values, std::span<const std::string> chunks) const;

    // ---- Filling an object ----

    /// Fills every field the object lists as a sheet column from this row, then calls PostCSVLoad. The
    /// answer holds one error per field that could not be filled; the caller decides what to do with them.
    template <class T>
    requires std::derived_from<T, IExcelCreatable> std::vector<LoadError> Load(int row, T& creatable);
    /// The same for fields listed by hand.
    std::vector<LoadError> LoadFields(int row, eng::Fields& fields, IExcelCreatable& creatable);

private:
    /// Why the text is not a sheet, naming the sheet; none when it parsed.
    std::optional<std::string> ParseText(std::string_view csvContent, bool parseCol, int skiprows);
    std::optional<std::string> GetColumnNames(std::string_view csvContent, int skiprows);
    /// The cell at a column index of a valid row, or absent when the row is short.
    const std::optional<std::string>* Cell(int row, int col) const;
    /// The header name of a column for messages; its index when the sheet has no name for it.
    std::string ColumnLabel(int col) const;
    bool NoHeaderWarning(std::string_view col) const;
    /// Runs a by-index reader for a named column; false, silently, when the name is not a column.
    /// A template rather than a std::function, which would allocate for every cell read by name.
    template <class Read> bool ByName(std::string_view col, const Read& read) const;
    static std::optional<CSVContainer> ParseOrLog(std::string_view text, std::string id, bool parseCol, int skiprows);
};

template <class T>
requires std::derived_from<T, IExcelCreatable> std::vector<CSVContainer::LoadError> CSVContainer::Load(
    int row, T& creatable)
{
    eng::Fields fields = eng::Fields::Of(creatable);
    return LoadFields(row, fields, creatable);
}

} // namespace korvun::engine
