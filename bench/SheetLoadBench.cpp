// The data sheets a new game reads at its start: each packaged sheet's text made a sheet as the packaged
// sheet loader makes it (escaped line breaks, then the rows and the header), and every cell of it read by its
// column's name with the typed readers the sheet records use.

#include "foundation/data/CSVContainer.h"
#include "foundation/data/CSVText.h"

#include "eng/io/Files.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <string>

namespace {

using korvun::engine::CSVContainer;
using korvun::engine::CSVText;

struct PackagedSheet {
    const char* file;
    int skipped_rows; ///< Lines between the header and the rows, as the game reads the sheet.
};

/// The initiatives, zones, projects, perks and news sheets: every sheet a standard game's start reads.
constexpr PackagedSheet kSheets[] = {
    { "initiative data - i4 initiatives.csv", 1 },
    { "world - zone data - floodplains.csv", 0 },
    { "initiative data - zone actions.csv", 0 },
    { "Perks - perks.csv", 0 },
    { "Non-Game News Items - Game File - export.csv", 0 },
};

std::string SheetText(const PackagedSheet& sheet)
{
    const std::filesystem::path path
        = std::filesystem::path(VESKO_BENCH_SOURCE_DIR) / "data" / "generated" / sheet.file;
    eng::IoValue<std::string> text = eng::ReadFileText(path);
    if (text.HasError()) return {};
    return std::move(text.Value());
}

void BM_ParsePackagedSheet(benchmark::State& state)
{
    const PackagedSheet& sheet = kSheets[state.range(0)];
    const std::string text = SheetText(sheet);
    if (text.empty()) {
        state.SkipWithError("the packaged sheet is missing");
        return;
    }
    int rows = 0;
    for (auto _ : state) {
        CSVContainer::Result parsed
            = CSVContainer::Parse(CSVText::ReplaceEscapedLineBreaks(text), sheet.file, true, sheet.skipped_rows);
        if (parsed.HasError()) {
            state.SkipWithError(parsed.ErrorText().c_str());
            return;
        }
        rows = parsed.GetValue().Count();
        benchmark::DoNotOptimize(parsed);
    }
    state.SetLabel(sheet.file);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
    state.counters["rows"] = rows;
}
BENCHMARK(BM_ParsePackagedSheet)->DenseRange(0, std::size(kSheets) - 1)->Unit(benchmark::kMicrosecond);

/// Every cell by its column's name as a number, a flag and a text: the work of a sheet's records.
void BM_ReadEveryCellByName(benchmark::State& state)
{
    const PackagedSheet& sheet = kSheets[state.range(0)];
    CSVContainer::Result parsed = CSVContainer::Parse(
        CSVText::ReplaceEscapedLineBreaks(SheetText(sheet)), sheet.file, true, sheet.skipped_rows);
    if (parsed.HasError()) {
        state.SkipWithError(parsed.ErrorText().c_str());
        return;
    }
    const CSVContainer& csv = parsed.GetValue();
    int64_t cells = 0;
    for (auto _ : state) {
        for (int row = 0; row < csv.Count(); ++row)
            for (const std::string& column : csv.colIds) {
                float number = 0;
                bool flag = false;
                std::string text;
                benchmark::DoNotOptimize(csv.TryParse(row, std::string_view(column), number));
                benchmark::DoNotOptimize(csv.TryParse(row, std::string_view(column), flag));
                benchmark::DoNotOptimize(csv.TryParse(row, std::string_view(column), text));
                ++cells;
            }
    }
    state.SetLabel(sheet.file);
    state.SetItemsProcessed(cells);
}
BENCHMARK(BM_ReadEveryCellByName)->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);

} // namespace
