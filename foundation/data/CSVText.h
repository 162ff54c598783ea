#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvun::engine {

/// One sheet row: N cells, each absent when its row was short.
using CSVRow = std::vector<std::optional<std::string>>;

/// What splitting a sheet's text gave: the rows, or why the text is not a sheet.
struct CSVParseOutcome {
    std::vector<CSVRow> rows;
    std::optional<std::string> malformed; ///< Set when the text breaks the sheet rules; rows are then unusable.
};

/// The sheet text rules: every value in double quotes, "," between values, rows ended by line feeds or
/// carriage returns outside quotes, a doubled double quote standing for one. The row width is fixed by the
/// first line of the text; short and long rows are logged and evened out, never fatal.
class CSVText {
public:
    /// Rows from line `begin_row_index` on; stops after `num_rows` rows when that is not negative.
    static CSVParseOutcome ParseCSVString(std::string_view text, int begin_row_index, int num_rows = -1);

    /// The number of values on the first line of the text (commas outside quotes plus one).
    static int CountValuesOnFirstLine(std::string_view text);

    /// Packaged sheets write line breaks inside cells as a backslash and "n".
    static std::string ReplaceEscapedLineBreaks(std::string_view text);
};

} // namespace korvun::engine
