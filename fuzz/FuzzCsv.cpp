// Data sheets: the text parsed with and without a header and with skipped lines, every cell read with every
// typed reader by index and by name, and a reflected row record filled from every row.

#include "fuzz/FuzzSupport.h"

#include "foundation/data/CSVCells.h"
#include "foundation/data/CSVContainer.h"
#include "foundation/data/CSVText.h"

#include "eng/core/Fields.h"
#include "eng/core/Math.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace korvun::engine;

// The rows and columns read cell by cell: every further cell runs the same readers on other text, and an input's
// time grows with the cells read.
constexpr int RowsRead = 6;
constexpr int ColumnsRead = 8;

enum class Tier : int16_t { Low = 0, Mid = 1, Top = 2 };
ENG_ENUM(Tier, "Tier", { "Low", 0 }, { "Mid", 1 }, { "Top", 2 })

/// A row record with a field of every kind a sheet can fill, and some it cannot.
struct Row final : IExcelCreatable {
    std::string ident;
    int32_t cost = -1;
    int16_t small = -1;
    float upkeep = -1;
    bool active = false;
    Requirement needs = Requirement::No;
    eng::Color tint;
    Tier tier = Tier::Low;
    std::vector<std::string> tags;
    std::vector<int32_t> ranks { 99 };
    std::vector<float> speeds { 9.0f };
    std::vector<Tier> tiers { Tier::Top };
    int32_t secret = 7;
    eng::Vector2 spawn;
    int64_t wide = 0;
    std::string derived;

    void Reflect(eng::Fields& f)
    {
        f.Add("ident", ident).Column();
        f.Add("cost", cost).Column();
        f.Add("small", small).Column();
        f.Add("upkeep", upkeep).Column("Upkeep per turn");
        f.Add("active", active).Column();
        f.Add("needs", needs).Column();
        f.Add("tint", tint).Column();
        f.Add("tier", tier).Column();
        f.Add("tags", tags).Column();
        f.Add("ranks", ranks).Column();
        f.Add("speeds", speeds).Column();
        f.Add("tiers", tiers).Column();
        f.Add("secret", secret).Column().Attribute(CSVContainer::PRIVATE_FIELD);
        f.Add("spawn", spawn).Column();
        f.Add("wide", wide).Column();
    }
    void PostCSVLoad(CSVContainer& csv, int index) override { derived = csv.GetValue(index, "ident").value_or("?"); }
};

/// Every typed reader on one cell; the column is addressed by index or by name.
template <typename Column> void ReadWithEveryReader(const CSVContainer& csv, int row, const Column& col)
{
    int32_t i32 = 0;
    int16_t i16 = 0;
    float f = 0;
    bool b = false;
    Requirement r = Requirement::Optional;
    eng::Color c;
    std::string s;
    std::vector<std::string> strings;
    std::vector<int32_t> ints;
    (void)csv.TryParse(row, col, i32);
    (void)csv.TryParse(row, col, i16);
    (void)csv.TryParse(row, col, f);
    (void)csv.TryParse(row, col, b);
    (void)csv.TryParse(row, col, r);
    (void)csv.TryParse(row, col, c);
    (void)csv.TryParse(row, col, s);
    (void)csv.TryParse(row, col, strings);
    (void)csv.TryParse(row, col, ints);
}

void ReadCell(const CSVContainer& csv, int row, int col)
{
    ReadWithEveryReader(csv, row, col);
    const std::string text = csv.GetValue(row, col);
    const std::vector<std::string> parts = CSVCells::Split(text);
    std::vector<float> floats;
    (void)csv.TryParse(row, col, floats, parts);
    std::vector<int32_t> more_ints;
    (void)csv.TryParse(row, col, more_ints, parts);
    const int found = csv.FindRow(col, text);
    if (found >= 0 && csv.GetValue(found, col) != text) vesko_fuzz::Broken("a row found by its text holds another");

    // The cell rules on their own.
    int32_t i32 = 0;
    float f = 0;
    bool b = false;
    (void)CSVCells::ParseInt(text, i32);
    (void)CSVCells::ParseIntPart(text, i32);
    (void)CSVCells::ParseNumber(text, f);
    (void)CSVCells::ParseFloat(text, f);
    (void)CSVCells::ParseBool(text, b);
    (void)CSVCells::Lower(text);
    (void)CSVCells::EqualsIgnoreCase(text, "TRUE");
}

void ReadByName(const CSVContainer& csv, int row, const std::string& col)
{
    ReadWithEveryReader(csv, row, col);
    (void)csv.GetValue(row, std::string_view(col));
    (void)csv.GetArray(row, col);
}

/// The searches over a whole column: their answer does not depend on the row being read, so each column is
/// searched once rather than once a row.
void SearchColumns(const CSVContainer& csv, int cols)
{
    for (int col = -1; col <= cols && col < ColumnsRead; ++col)
        (void)csv.FindRow(col, [](std::string_view cell) { return cell.size() == 3; });
    for (const std::string& name : csv.colIds)
        (void)csv.FindRow(std::string_view(name), std::string_view("1"));
    (void)csv.FindRow(std::string_view("no such column"), std::string_view("1"));
}

void Exercise(CSVContainer& csv)
{
    // Every cell, and one past each end of the rows and columns so that the edges are read too. Every bad
    // read logs a formatted line, which is most of the time spent, so rows past the end are read once.
    const int rows = csv.Count();
    int cols = static_cast<int>(csv.colIds.size());
    for (const CSVRow& row : csv.csv)
        cols = std::max(cols, static_cast<int>(row.size()));
    for (const int outside : { -1, rows }) {
        ReadCell(csv, outside, 0);
        ReadByName(csv, outside, csv.colIds.empty() ? std::string("id") : csv.colIds.front());
    }
    for (int row = 0; row < rows && row < RowsRead; ++row) {
        for (int col = -1; col <= cols && col < ColumnsRead; ++col) {
            (void)csv.ValidCol(row, col);
            ReadCell(csv, row, col);
        }
        // By name the readers only add the name lookup, so a few rows and columns are enough.
        if (row < 3) {
            for (size_t col = 0; col < csv.colIds.size() && col < static_cast<size_t>(ColumnsRead); ++col)
                ReadByName(csv, row, csv.colIds[col]);
            ReadByName(csv, row, "no such column");
            // The record's fill reads every column by name too.
            Row record;
            (void)csv.Load(row, record);
        }
    }
    SearchColumns(csv, cols);
    for (const auto& [name, index] : csv.colMap)
        if (index < 0 || static_cast<size_t>(index) >= csv.colIds.size())
            vesko_fuzz::Broken("a header name leads to no column");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    vesko_fuzz::Environment::Get();
    const std::string_view text = vesko_fuzz::Text(data, size);

    for (const bool header : { true, false }) {
        for (const int skip : { 0, 1 }) {
            CSVContainer::Result parsed = CSVContainer::Parse(text, "fuzz sheet", header, skip);
            if (parsed.HasError()) continue;
            CSVContainer csv = parsed.GetValue();
            // Every row has the width of the first line.
            for (const CSVRow& row : csv.csv)
                if (row.size() != csv.csv.front().size()) vesko_fuzz::Broken("rows of different widths");
            Exercise(csv);
        }
    }

    (void)CSVText::ParseCSVString(text, 0);
    (void)CSVText::ParseCSVString(text, 2, 3);
    (void)CSVText::CountValuesOnFirstLine(text);
    (void)CSVText::ReplaceEscapedLineBreaks(text);
    (void)CSVCells::Split(text);
    return 0;
}
