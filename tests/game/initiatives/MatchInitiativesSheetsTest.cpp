// The match initiatives sheets are made by tools/sheets/match_initiatives.py from the standard game's sheet and
// each match's own rows, so a standard initiative is written down once.
#include "tests/support/GeneratedContent.h"
#include "tests/support/RunProgram.h"
#include "tests/support/SourceDir.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace korvun::game {
namespace {

namespace fs = std::filesystem;

// Repository paths in these tests start from this folder, while whatever the script makes goes to
// a temporary folder, so a test run leaves the committed sheets alone.
const fs::path kRoot(VESKO_SOURCE_DIR);
const fs::path kStandardSheet = kRoot / "data/generated/initiative data - i4 initiatives.csv";

// Runs the script with the output folder, the content folder and the standard sheet, in that
// order. The program's own output goes to a file beside the output folder, so output has to be a
// subfolder of the temporary one for both to be removed together.
test_support::ProgramRun MakeSheets(const fs::path& output, const fs::path& content, const fs::path& standard)
{
    return test_support::RunProgram({ "/usr/bin/python3", (kRoot / "tools/sheets/match_initiatives.py").string(),
                                        output.string(), content.string(), standard.string() },
        output.parent_path() / "script-output.txt");
}

// Goes through the raw bytes, so line endings reach the string searches below as they stand in the
// file.
std::string Text(const fs::path& file)
{
    const std::vector<uint8_t> bytes = test_support::FileBytes(file);
    return std::string(bytes.begin(), bytes.end());
}

void Write(const fs::path& file, const std::string& text)
{
    // An ofstream does not create missing folders, so without this the write would fail silently.
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

TEST(MatchInitiativesSheets, TheCommittedSheetsAreWhatTheScriptMakes)
{
    test_support::TempFolder folder;
    const test_support::ProgramRun run = MakeSheets(folder.Path() / "out", kRoot / "content", kStandardSheet);
    ASSERT_EQ(run.exit_code, 0) << run.output;
    for (const char* kind : { "COOP", "VERSUS" }) {
        const std::string name = std::string("initiative data - ") + kind + " initiatives.csv";
        SCOPED_TRACE(name);
        // Compared as bytes, so a difference in quoting or line endings fails as well as a
        // difference in a cell.
        EXPECT_EQ(test_support::FileBytes(folder.Path() / "out" / name),
            test_support::FileBytes(kRoot / "data/generated" / name))
            << "run tools/sheets/match_initiatives.py and commit";
    }
}

/// The sheet text with one cell of the named row replaced; every cell of the sheets is quoted.
std::string WithCell(std::string sheet, const std::string& row, size_t column, const std::string& value)
{
    // The leading newline and the closing quote with its comma tie the match to a whole first
    // cell. The same name in a later column, or as the start of a longer name, is not taken.
    const size_t start = sheet.find("\n\"" + row + "\",");
    // A row that is not found gives the sheet back unchanged.
    if (start == std::string::npos) return sheet;
    size_t cell = start + 1;
    // Columns count from 0, the name. A step finds the closing quote, comma and opening quote
    // between two cells and moves 2 on, to the next opening quote; an empty cell works too. The
    // row must have the column, or the search runs on into the next row.
    for (size_t skipped = 0; skipped < column; ++skipped)
        cell = sheet.find("\",\"", cell) + 2;
    // Starts after the opening quote, so an empty cell ends at once. The cell must hold no quote
    // of its own.
    const size_t end = sheet.find('"', cell + 1);
    return sheet.replace(cell, end + 1 - cell, "\"" + value + "\"");
}

TEST(MatchInitiativesSheets, AStandardPriceTunedReachesBothMatchesAndAMatchsOwnRowWins)
{
    test_support::TempFolder folder;
    std::string standard = Text(kStandardSheet);
    // "Water Supplies" is a standard initiative no match replaces; "Caves" is one both matches replace. Column 6
    // is the price.
    const std::string tuned = WithCell(WithCell(standard, "Water Supplies", 6, "987654"), "Caves", 6, "123456");
    // Stops here if neither replacement changed the sheet, as the searches below would then prove
    // nothing.
    ASSERT_NE(tuned, standard);
    standard = tuned;
    Write(folder.Path() / "standard.csv", standard);
    const test_support::ProgramRun run
        = MakeSheets(folder.Path() / "out", kRoot / "content", folder.Path() / "standard.csv");
    ASSERT_EQ(run.exit_code, 0) << run.output;
    for (const char* kind : { "COOP", "VERSUS" }) {
        SCOPED_TRACE(kind);
        const std::string made
            = Text(folder.Path() / "out" / (std::string("initiative data - ") + kind + " initiatives.csv"));
        EXPECT_NE(made.find("\"Water Supplies\""), std::string::npos);
        EXPECT_NE(made.find("\"987654\""), std::string::npos) << "the tuned standard price";
        EXPECT_EQ(made.find("\"123456\""), std::string::npos) << "the match's own Caves row stands";
        EXPECT_NE(made.find("\"Caves\""), std::string::npos);
    }
}

TEST(MatchInitiativesSheets, AMatchFileThatDoesNotFitTheStandardSheetIsRefusedNamingTheFile)
{
    // The sheet's first line is a description row; the second, cut out here with its newline, is
    // the column row.
    const std::string columns = Text(kStandardSheet).substr(Text(kStandardSheet).find('\n') + 1);
    const std::string header = columns.substr(0, columns.find('\n') + 1);
    // One more than the commas, which holds while no column name contains a comma.
    const size_t cells = static_cast<size_t>(std::count(header.begin(), header.end(), ',')) + 1;
    // Filled up to the full width with empty cells, so the repeated name is the one thing wrong
    // with it.
    std::string row = "\"Twice\"";
    for (size_t cell = 1; cell < cells; ++cell)
        row += ",\"\"";
    row += "\n";
    struct Case {
        const char* what;
        std::string coop;
        const char* reason;
    };
    for (const Case& bad : {
             Case { "other columns", "\"co-op\"\n\"name\",\"flavour\"\n", "its column row differs" },
             Case { "a row twice", "\"co-op\"\n" + header + row + row, "names more than one row: Twice" },
             Case { "a short row", "\"co-op\"\n" + header + "\"Short\",\"\"\n", "row \"Short\" has 2 cells" },
             Case { "no column row", "\"co-op\"\n", "needs a description row and the column row" },
         }) {
        SCOPED_TRACE(bad.what);
        test_support::TempFolder folder;
        Write(folder.Path() / "content/initiatives/COOP initiatives.csv", bad.coop);
        // The other match's file is copied unchanged, so the refusal can come from the COOP file
        // alone. The Write above has already made the folder that copy_file needs.
        fs::copy_file(kRoot / "content/initiatives/VERSUS initiatives.csv",
            folder.Path() / "content/initiatives/VERSUS initiatives.csv");
        const test_support::ProgramRun run
            = MakeSheets(folder.Path() / "out", folder.Path() / "content", kStandardSheet);
        EXPECT_NE(run.exit_code, 0);
        EXPECT_NE(run.output.find("COOP initiatives.csv"), std::string::npos) << run.output;
        EXPECT_NE(run.output.find(bad.reason), std::string::npos) << run.output;
        // A refused file must leave no sheet behind that could pass for a made one.
        EXPECT_FALSE(fs::exists(folder.Path() / "out/initiative data - COOP initiatives.csv"));
    }
}

} // namespace
} // namespace korvun::game
