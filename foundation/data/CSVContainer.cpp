/*
 * Turns CSV text into rows of optional cells plus a header index, and reads cells back as typed
 * values. The asset and persistent-file loaders find a file, read it whole and hand the text to
 * ParseOrLog, while CreateFromPath goes through Parse and returns its error instead of logging it.
 * Each route ends in ParseText, which fills csv and, when a header is wanted, has GetColumnNames
 * fill colIds and colMap. Reads by name look the column up in colMap and pass its index to the
 * by-index reader, which checks the row, fetches the cell through CellText and converts it.
 * Messages name the sheet by csvId, so that is set before parsing starts.
 */
#include "foundation/data/CSVContainer.h"

#include "eng/io/Files.h"
#include "eng/io/Folders.h"
#include "foundation/core/Colors.h"
#include "foundation/core/Log.h"
#include "foundation/data/CSVCells.h"
#include "foundation/data/Locale.h"

#include <filesystem>

namespace korvun::engine {

namespace {

// The placeholder takes a column name, or a column index when the colour reader reports it.
constexpr std::string_view NO_HEADER_WARNING
    = "Attempt to locate column '{0}' was unsuccesful, no colIDs currently exists!";
// Arguments go in the order cell text, row, column label, csvId. The single-value and list readers
// share this text, so a changed placeholder affects both.
constexpr std::string_view INT_WARNING
    = "Unable to parse value '{0}' at row: {1}, column: {2}, into type int. File: {3}";
constexpr std::string_view FLOAT_WARNING
    = "Unable to parse value '{0}' at row: {1}, column: {2}, into type float. File: {3}";

/// Splits a sheet id at its first "$" into workbook and tab.
std::optional<std::pair<std::string_view, std::string_view>> SplitSheetId(std::string_view sheet)
{
    // Only the first "$" splits: "a.xlsx$b$c" gives "a.xlsx" and "b$c". Both views point into the
    // caller's text and must not outlive it.
    size_t dollar = sheet.find('$');
    if (dollar == std::string_view::npos) return std::nullopt;
    return std::pair { sheet.substr(0, dollar), sheet.substr(dollar + 1) };
}

std::string WithoutExtension(std::string_view workbook)
{
    // Taking the stem drops the folder part as well as the last extension, so "x/a.b.xlsx" becomes
    // "a.b".
    return std::filesystem::path(std::string(workbook)).stem().string();
}

/// A packaged text resource: the file of that load path under data/, with the sheet extension.
std::optional<std::string> LoadTextResource(const std::string& path)
{
    const std::filesystem::path root = eng::PackagedDataFolder();
    // The name with ".csv" added is tried first, then the path exactly as given. A candidate that
    // exists but can't be read is passed over without a message, and the caller reports the
    // failure once both have been tried.
    for (const std::filesystem::path& candidate : { root / (path + ".csv"), root / path }) {
        if (!eng::FileExists(candidate)) continue;
        eng::IoValue<std::string> text = eng::ReadFileText(candidate);
        if (!text.HasError()) return std::move(text.Value());
    }
    return std::nullopt;
}

/// The cell's text, as GetValue gives it (with its warnings), without copying it.
std::string_view CellText(const CSVContainer& sheet, int row, int col)
{
    // The returned view points into the sheet's own cell, so it holds only while csv is left
    // unchanged. An invalid position, an absent cell and an empty cell all come back as empty
    // text; a reader that must tell a bad row apart has to call ValidRow itself first.
    if (!sheet.ValidRow(row) || !sheet.ValidCol(row, col)) return {};
    const std::optional<std::string>& cell = sheet.csv[static_cast<size_t>(row)][static_cast<size_t>(col)];
    return cell ? std::string_view(*cell) : std::string_view();
}

} // namespace

// ---- Making a container ----

CSVContainer::CSVContainer(std::string_view csvContent, std::string id, bool parseCol, int skiprows)
    : csvId(std::move(id))
{
    // ParseText reports problems as text, and this constructor is where that text becomes an
    // exception. csvId is already set by the initialiser, so the message can name the sheet.
    if (std::optional<std::string> malformed = ParseText(csvContent, parseCol, skiprows))
        throw CSVFormatError(*malformed);
}

CSVContainer::CSVContainer(std::string_view csvContent, bool parseCol, int skiprows)
    : CSVContainer(csvContent, "unknown", parseCol, skiprows)
{
}

CSVContainer::Result CSVContainer::Parse(std::string_view csvContent, std::string id, bool parseCol, int skiprows)
{
    // Refused without throwing: a sheet read from outside is refused often, and a throw costs more than the parse.
    CSVContainer sheet;
    // Set before ParseText, which appends the id to its error text; afterwards the message would
    // say "unknown".
    sheet.csvId = std::move(id);
    if (std::optional<std::string> malformed = sheet.ParseText(csvContent, parseCol, skiprows))
        return Result::Failure(std::move(*malformed));
    return sheet;
}

std::optional<std::string> CSVContainer::ParseText(std::string_view csvContent, bool parseCol, int skiprows)
{
    // With a header, the data starts one row further down. For skiprows 2, GetColumnNames skips 2
    // rows and takes the next as the header, while this call skips 3, so the header never appears
    // as data row 0.
    CSVParseOutcome outcome = CSVText::ParseCSVString(csvContent, parseCol ? skiprows + 1 : skiprows);
    if (outcome.malformed) return *outcome.malformed + " (" + csvId + ")";
    csv = std::move(outcome.rows);
    // csv is already filled when the header is parsed, so a malformed header leaves a half-built
    // sheet. The callers drop the container when this returns a text, and a new caller has to do
    // the same.
    if (parseCol) return GetColumnNames(csvContent, skiprows);
    return std::nullopt;
}

std::optional<std::string> CSVContainer::GetColumnNames(std::string_view csvContent, int skiprows)
{
    // The same text is parsed a second time from the header row, because the first pass skipped
    // it.
    CSVParseOutcome header = CSVText::ParseCSVString(csvContent, skiprows, 1);
    if (header.malformed) return *header.malformed + " (" + csvId + ")";
    // A missing header is a warning and not a failure. The sheet is kept with colIds empty, which
    // is the state NoHeaderWarning tests for.
    if (header.rows.empty()) {
        Log::Warning("Can't retrieve column names. CSV is empty.");
        return std::nullopt;
    }
    const CSVRow& names = header.rows.front();
    for (size_t i = 0; i < names.size(); ++i) {
        // An absent name is stored as empty text so that positions in colIds keep matching column
        // indexes; ColumnLabel relies on that.
        colIds.push_back(names[i].value_or(""));
        // A header cell missing from a short header line names no column.
        if (!names[i]) continue;
        const int index = static_cast<int>(i);
        // The first column of a name keeps the plain key. For the header cells "a", "b", "a" the
        // map holds a at 0, b at 1, and a third key made of "a", the suffix and 2. Adding the
        // index keeps further repeats apart from each other.
        if (colMap.contains(*names[i]))
            colMap.emplace(*names[i] + std::string(DUPLICATE_COLUMN_SUFFIX) + std::to_string(index), index);
        else
            colMap.emplace(*names[i], index);
    }
    return std::nullopt;
}

std::optional<CSVContainer> CSVContainer::ParseOrLog(std::string_view text, std::string id, bool parseCol, int skiprows)
{
    // Parsed in place: a sheet handed on through a result would be copied.
    std::optional<CSVContainer> sheet(std::in_place);
    sheet->csvId = std::move(id);
    if (const std::optional<std::string> malformed = sheet->ParseText(text, parseCol, skiprows)) {
        // The text goes in as an argument, not as the format string, because it may quote sheet
        // content or an id that contains braces.
        Log::Error("{0}", *malformed);
        return std::nullopt;
    }
    return sheet;
}

std::string CSVContainer::AssetPath(std::string_view workbook, std::string_view tab)
{
    // No extension is added here, since LoadTextResource appends it. "initiative data.xlsx" with
    // tab "zone actions" gives "generated/initiative data - zone actions".
    return "generated/" + WithoutExtension(workbook) + " - " + std::string(tab);
}

std::string CSVContainer::PersistentFilePath(std::string_view workbook, std::string_view tab)
{
    // Unlike AssetPath, the result is a full file path with its extension, ready for OpenCSVFile.
    return eng::PersistentFolder().string() + "/" + WithoutExtension(workbook) + " - " + std::string(tab) + ".csv";
}

std::optional<CSVContainer> CSVContainer::CreateFromAsset(std::string_view sheet, bool parseCol, int skiprows)
{
    // Without a "$" the whole text is taken as a resource path, and the empty tab passed on below
    // marks that case.
    if (auto parts = SplitSheetId(sheet)) return CreateFromAsset(parts->first, parts->second, parseCol, skiprows);
    return CreateFromAsset(sheet, "", parseCol, skiprows);
}

std::optional<CSVContainer> CSVContainer::CreateFromAsset(
    std::string_view sheet, std::string_view tab, bool parseCol, int skiprows)
{
    // An empty tab means the sheet argument already is the load path, so no workbook name is built
    // from it.
    const std::string path = tab.empty() ? std::string(sheet) : AssetPath(sheet, tab);
    std::optional<std::string> text = LoadTextResource(path);
    if (!text) {
        Log::Error("Could not open Excel Asset '{0}' sheet, tab '{1}' with path 'resources/{2}'", sheet, tab, path);
        return std::nullopt;
    }
    // Escaped line breaks are replaced before parsing on this route only; CreateFromFile and
    // CreateFromPath parse the text as read. The id always gets a "$", so a sheet loaded by plain
    // path is named with a trailing one in messages.
    return ParseOrLog(
        CSVText::ReplaceEscapedLineBreaks(*text), std::string(sheet) + "$" + std::string(tab), parseCol, skiprows);
}

std::optional<CSVContainer> CSVContainer::CreateFromFile(std::string_view sheet, bool parseCol, int skiprows)
{
    auto parts = SplitSheetId(sheet);
    // A file id must name a tab, because the file name is built from both parts. Here a missing
    // "$" is an error, where CreateFromAsset falls back to a path.
    if (!parts) {
        Log::Error("Excel File sheet '{0}' contains no tab (for example: mysheet.xlsx$mytab)", sheet);
        return std::nullopt;
    }
    return CreateFromFile(parts->first, parts->second, parseCol, skiprows);
}

std::optional<CSVContainer> CSVContainer::CreateFromFile(
    std::string_view sheet, std::string_view tab, bool parseCol, int skiprows)
{
    std::string text = OpenCSVFile(PersistentFilePath(sheet, tab));
    // OpenCSVFile answers empty text for a missing, unreadable or empty file alike, so all three
    // end here. It has already logged the particular cause, and this line adds the sheet and tab.
    if (text.empty()) {
        Log::Error("Could not open Excel Asset '{0}' sheet, tab '{1}'", sheet, tab);
        return std::nullopt;
    }
    return ParseOrLog(text, std::string(sheet) + "$" + std::string(tab), parseCol, skiprows);
}

std::string CSVContainer::OpenCSVFile(const std::string& file)
{
    if (!eng::FileExists(file)) {
        Log::Error("File '{0}' does not exist!", file);
        return {};
    }
    eng::IoValue<std::string> text = eng::ReadFileText(file);
    if (text.HasError()) {
        Log::Error("{0}", text.ErrorText());
        return {};
    }
    if (text.Value().empty()) Log::Warning("File '{0}' is empty!", file);
    return std::move(text.Value());
}

CSVContainer::Result CSVContainer::CreateFromPath(const std::string& path, bool parseCol, int skiprows)
{
    // Each failure on this route goes back to the caller as a result and is not logged here. The
    // path doubles as the sheet id, so a parse error names the file.
    if (!eng::FileExists(path)) return Result::Failure(Locale::Text("CSV file does not exist"));
    eng::IoValue<std::string> text = eng::ReadFileText(path);
    if (text.HasError()) return Result::Failure(text.ErrorText());
    if (text.Value().empty()) return Result::Failure(Locale::Text("CSV file is empty"));
    return Parse(text.Value(), path, parseCol, skiprows);
}

// ---- Queries ----

bool CSVContainer::NoHeaderWarning(std::string_view col) const
{
    // Returns true when there is no header, meaning the caller should stop. An empty colIds is the
    // sign, whether no header was asked for or none was found.
    if (!colIds.empty()) return false;
    Log::Warning(NO_HEADER_WARNING, col);
    return true;
}

bool CSVContainer::HasColumn(std::string_view col) const
{
    if (NoHeaderWarning(col)) return false;
    return colMap.contains(col);
}

int CSVContainer::GetColumnIndex(std::string_view col) const
{
    auto it = colMap.find(col);
    // The fallback 0 is also the index of the first column, so the answer alone can't show that a
    // name is unknown. Where that matters, check with HasColumn first.
    if (it != colMap.end()) return it->second;
    Log::Warning("Attempt to locate column '{0}' was unsuccesful", col);
    return 0;
}

int CSVContainer::FindRow(std::string_view column, std::string_view value) const
{
    // An unknown name gives -1 without a log line, also on a sheet without a header.
    auto it = colMap.find(column);
    return it == colMap.end() ? -1 : FindRow(it->second, value);
}

int CSVContainer::FindRow(int column, std::string_view value) const
{
    return FindRow(column, [value](std::string_view cell) { return cell == value; });
}

int CSVContainer::FindRow(std::string_view column, const std::function<bool(std::string_view)>& predicate) const
{
    auto it = colMap.find(column);
    return it == colMap.end() ? -1 : FindRow(it->second, predicate);
}

int CSVContainer::FindRow(int column, const std::function<bool(std::string_view)>& predicate) const
{
    for (int row = 0; row < Count(); ++row) {
        // Cell is used instead of CellText because it doesn't log, so short rows are passed over
        // quietly during a search. The first test covers a row too short for the column, the
        // second an absent cell; a present but empty cell does reach the predicate.
        const std::optional<std::string>* cell = Cell(row, column);
        if (cell && *cell && predicate(**cell)) return row;
    }
    return -1;
}

const std::optional<std::string>* CSVContainer::Cell(int row, int col) const
{
    // Null means the position doesn't exist, while a pointer to an empty optional means the cell
    // is there without a value. The pointer leads into csv and ends with any change to it.
    if (row < 0 || row >= Count() || col < 0) return nullptr;
    const CSVRow& cells = csv[static_cast<size_t>(row)];
    return static_cast<size_t>(col) < cells.size() ? &cells[static_cast<size_t>(col)] : nullptr;
}

std::optional<std::string> CSVContainer::GetValue(int row, std::string_view col) const
{
    // The checks run from the sheet down to the cell, so only the first problem is logged. An
    // absent cell also gives nullopt, but without a message.
    if (NoHeaderWarning(col)) return std::nullopt;
    if (!ValidRow(row)) return std::nullopt;
    auto it = colMap.find(col);
    if (it == colMap.end()) {
        Log::Error("Unable to retrieve value from csv \"{2}\". Row \"{0}\" does not have column index \"{1}\"", row,
            col, csvId);
        return std::nullopt;
    }
    if (!ValidCol(row, it->second)) return std::nullopt;
    return csv[static_cast<size_t>(row)][static_cast<size_t>(it->second)];
}

std::string CSVContainer::GetValue(int row, int col) const
{
    return std::string(CellText(*this, row, col));
}

std::vector<std::string> CSVContainer::GetArray(int row, std::string_view col) const
{
    std::optional<std::string> cell = GetValue(row, col);
    return cell ? CSVCells::Split(*cell) : std::vector<std::string> {};
}

bool CSVContainer::ValidRow(int row) const
{
    if (row >= 0 && row < Count()) return true;
    Log::Error("Row {0} is out of bounds in csv file '{1}'", row, csvId);
    return false;
}

bool CSVContainer::ValidCol(int row, int col) const
{
    // The row is tested again because its length is needed, and this method can be called without
    // ValidRow. Rows may differ in length, so a column that is valid on one row can be out of
    // bounds on another.
    if (row >= 0 && row < Count() && col >= 0 && static_cast<size_t>(col) < csv[static_cast<size_t>(row)].size())
        return true;
    Log::Warning("Column {0} is out of bounds in csv file '{1}' on row {2}", col, csvId, row);
    return false;
}

std::string CSVContainer::ColumnLabel(int col) const
{
    // A nameless column is labelled by its index: column 3 with an empty header cell reads "3" in
    // a warning.
    if (col >= 0 && static_cast<size_t>(col) < colIds.size() && !colIds[static_cast<size_t>(col)].empty())
        return colIds[static_cast<size_t>(col)];
    return std::to_string(col);
}

// ---- Typed readers ----

template <class Read> bool CSVContainer::ByName(std::string_view col, const Read& read) const
{
    // The row is not looked at when the name is unknown, so that case logs nothing even for a bad
    // row. Callers reset their output before calling, since the reader that would do so may not
    // run.
    auto it = colMap.find(col);
    return it != colMap.end() && read(it->second);
}

bool CSVContainer::TryParse(int row, std::string_view col, int32_t& value) const
{
    value = {};
    return ByName(col, [&](int index) { return TryParse(row, index, value); });
}

bool CSVContainer::TryParse(int row, int col, int32_t& value) const
{
    value = 0;
    if (!ValidRow(row)) return false;
    const std::string_view cell = CellText(*this, row, col);
    // An empty cell counts as "no value given" and fails without a warning of its own, unlike text
    // that can't be parsed.
    if (cell.empty()) return false;
    if (CSVCells::ParseInt(cell, value)) return true;
    Log::Warning(INT_WARNING, cell, row, ColumnLabel(col), csvId);
    // Reset again because the parser was handed the output directly and may have written to it
    // before failing.
    value = 0;
    return false;
}

bool CSVContainer::TryParse(int row, std::string_view col, int16_t& value) const
{
    value = {};
    return ByName(col, [&](int index) { return TryParse(row, index, value); });
}

bool CSVContainer::TryParse(int row, int col, int16_t& value) const
{
    // Reading goes through the 32-bit reader, so checks and warnings are the same. A failed read
    // leaves whole at 0 and so gives 0. Negative numbers survive the mask: -1 becomes 0xFFFF and
    // turns back into -1.
    int32_t whole = 0;
    bool parsed = TryParse(row, col, whole);
    // Only the low 16 bits are kept, as designers' tables never hold larger values in these columns.
    value = static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(whole) & 0xFFFFu));
    return parsed;
}

bool CSVContainer::TryParse(int row, std::string_view col, float& value) const
{
    value = {};
    return ByName(col, [&](int index) { return TryParse(row, index, value); });
}

bool CSVContainer::TryParse(int row, int col, float& value) const
{
    value = 0;
    if (!ValidRow(row)) return false;
    const std::string_view cell = CellText(*this, row, col);
    if (cell.empty()) return false;
    if (CSVCells::ParseFloat(cell, value)) return true;
    // The result is the same either way; the test only picks a message that says a percentage was
    // expected.
    if (CSVCells::IsPercentage(cell))
        Log::Warning("Unable to parse percentage '{0}' at row: {1}, column: {2}, into type float. File: {3}", cell, row,
            ColumnLabel(col), csvId);
    else
        Log::Warning(FLOAT_WARNING, cell, row, ColumnLabel(col), csvId);
    value = 0;
    return false;
}

bool CSVContainer::TryParse(int row, std::string_view col, bool& value) const
{
    value = {};
    return ByName(col, [&](int index) { return TryParse(row, index, value); });
}

bool CSVContainer::TryParse(int row, int col, bool& value) const
{
    value = false;
    if (!ValidRow(row)) return false;
    const std::string_view cell = CellText(*this, row, col);
    if (cell.empty()) return false;
    if (CSVCells::ParseBool(cell, value)) return true;
    Log::Warning("Unable to parse value '{0}' at row: {1}, column: {2}, into type bool. File: {3}", cell, row,
        ColumnLabel(col), csvId);
    value = false;
    return false;
}

bool CSVContainer::TryParse(int row, std::string_view col, Requirement& value) const
{
    value = {};
    return ByName(col, [&](int index) { return TryParse(row, index, value); });
}

bool CSVContainer::TryParse(int row, int col, Requirement& value) const
{
    value = Requirement::Optional;
    if (!ValidRow(row)) return false;
    const std::string_view cell = CellText(*this, row, col);
    if (cell.empty()) return false;
    const std::string lower = CSVCells::Lower(cell);
    if (lower == "optional" || lower == "yes" || lower == "no") {
        // The output is assigned only after a word has matched, so the failure path below needs no
        // reset and leaves Optional.
        value = lower == "yes" ? Requirement::Yes : (lower == "no" ? Requirement::No : Requirement::Optional);
        return true;
    }
    Log::Warning("Unable to parse value '{0}' at row: {1}, column: {2}, into type Requirement. File: {3}", cell, row,
        ColumnLabel(col), csvId);
    return false;
}

bool CSVContainer::TryParse(int row, std::string_view col, eng::Color& value) const
{
    value = {};
    return ByName(col, [&](int index) { return TryParse(row, index, value); });
}

bool CSVContainer::TryParse(int row, int col, eng::Color& value) const
{
    value = eng::Color { 0, 0, 0, 0 };
    // The other by-index readers work without a header, but this one refuses such a sheet.
    if (colIds.empty()) {
        Log::Warning(NO_HEADER_WARNING, col);
        return false;
    }
    if (!ValidRow(row)) return false;
    const std::string_view cell = CellText(*this, row, col);
    if (Colors::TryParseColor(value, cell)) return true;
    // An empty colour cell is a mistake too: there is no sensible default colour to fall back on.
    Log::Warning("Unable to parse value '{0}' at row: {1}, column: {2}, into type Color. File: {3}", cell, row,
        ColumnLabel(col), csvId);
    value = eng::Color { 0, 0, 0, 0 };
    return false;
}

bool CSVContainer::TryParse(int row, std::string_view col, std::string& value) const
{
    value = {};
    return ByName(col, [&](int index) { return TryParse(row, index, value); });
}

bool CSVContainer::TryParse(int row, int col, std::string& value) const
{
    value.clear();
    if (!ValidRow(row)) return false;
    // Only a bad row fails. A short row or an absent cell gives empty text and still returns true,
    // so true doesn't mean the cell held anything.
    value.assign(CellText(*this, row, col));
    return true;
}

bool CSVContainer::TryParse(int row, std::string_view col, std::vector<std::string>& values) const
{
    values = {};
    return ByName(col, [&](int index) { return TryParse(row, index, values); });
}

bool CSVContainer::TryParse(int row, int col, std::vector<std::string>& values) const
{
    values.clear();
    if (!ValidRow(row)) return false;
    values = CSVCells::Split(CellText(*this, row, col));
    return true;
}

bool CSVContainer::TryParse(int row, std::string_view col, std::vector<int32_t>& values) const
{
    values = {};
    return ByName(col, [&](int index) { return TryParse(row, index, values); });
}

bool CSVContainer::TryParse(int row, int col, std::vector<int32_t>& values) const
{
    values.clear();
    if (!ValidRow(row)) return false;
    // The row is checked above because the overload taking parts uses row and column for its
    // messages only.
    const std::vector<std::string> parts = CSVCells::Split(CellText(*this, row, col));
    return TryParse(row, col, values, parts);
}

bool CSVContainer::TryParse(int row, int col, std::vector<float>& values, std::span<const std::string> chunks) const
{
    values.clear();
    for (const std::string& chunk : chunks) {
        float number = 0;
        if (!CSVCells::ParseNumber(chunk, number)) {
            Log::Warning(FLOAT_WARNING, chunk, row, ColumnLabel(col), csvId);
            // The list is all or nothing: for the parts "4", "x", "6" the 4 is already stored when
            // "x" fails, and it is removed again. No parts at all count as success with an empty
            // list.
            values.clear();
            return false;
        }
        values.push_back(number);
    }
    return true;
}

bool CSVContainer::TryParse(int row, int col, std::vector<int32_t>& values, std::span<const std::string> chunks) const
{
    values.clear();
    for (const std::string& chunk : chunks) {
        int32_t number = 0;
        // Parts go through ParseIntPart, not the ParseInt used for a whole cell, so the two
        // readers need not accept the same texts.
        if (!CSVCells::ParseIntPart(chunk, number)) {
            Log::Warning(INT_WARNING, chunk, row, ColumnLabel(col), csvId);
            values.clear();
            return false;
        }
        values.push_back(number);
    }
    return true;
}

} // namespace korvun::engine
