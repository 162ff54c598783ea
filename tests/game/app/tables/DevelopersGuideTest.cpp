// The developer's guide against the tree it describes: the folders its table names are there, every program under
// apps/ is named, and no pasted fragment starts a sentence in the middle of another.

#include "eng/io/Files.h"

#include <gtest/gtest.h>

#include "tests/support/SourceDir.h"
#include <algorithm>
#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace korvun::game {
namespace {

const std::filesystem::path kGuidedTree = VESKO_SOURCE_DIR;

std::string DevelopersGuide()
{
    const eng::IoValue<std::string> text = eng::ReadFileText(kGuidedTree / "docs" / "DEVELOPING.md");
    EXPECT_FALSE(text.HasError()) << text.ErrorText();
    return text.HasError() ? std::string() : text.Value();
}

/// The guide's folder table row of the folder ("| `apps/` | ... |"), or empty.
std::string RowOf(const std::string& guide, const std::string& folder)
{
    const std::string start = "| `" + folder + "/` |";
    const size_t at = guide.find(start);
    if (at == std::string::npos) return {};
    return guide.substr(at, guide.find('\n', at) - at);
}

/// The names in backticks of the row's description.
std::vector<std::string> NamesIn(const std::string& row)
{
    std::vector<std::string> names;
    const std::string description = row.substr(row.find("` |") + 3);
    static const std::regex quoted("`([^`]+)`");
    for (std::sregex_iterator it(description.begin(), description.end(), quoted), end; it != end; ++it)
        names.push_back((*it)[1].str());
    return names;
}

TEST(DevelopersGuide, TheFolderTableNamesTheFoldersAndProgramsTheTreeHolds)
{
    const std::string guide = DevelopersGuide();
    // Each row names the folders under its own, every one of them and no other.
    for (const std::string folder : { "foundation", "apps" }) {
        SCOPED_TRACE(folder);
        const std::string row = RowOf(guide, folder);
        ASSERT_FALSE(row.empty());
        const std::vector<std::string> listed = NamesIn(row);
        std::vector<std::string> missing;
        for (const std::string& name : listed)
            if (!std::filesystem::is_directory(kGuidedTree / folder / name)) missing.push_back(name);
        EXPECT_EQ(missing, std::vector<std::string>()) << "named in the guide, not in the tree: " << row;
        const std::set<std::string> named(listed.begin(), listed.end());
        std::vector<std::string> unnamed;
        for (const auto& entry : std::filesystem::directory_iterator(kGuidedTree / folder))
            if (entry.is_directory() && !named.contains(entry.path().filename().string()))
                unnamed.push_back(entry.path().filename().string());
        EXPECT_EQ(unnamed, std::vector<std::string>()) << "in the tree, not named in the guide: " << row;
    }
}

TEST(DevelopersGuide, NoSentenceOutsideTheCodeBlocksStartsInLowerCase)
{
    const std::string guide = DevelopersGuide();
    // The prose alone: fenced code blocks may hold anything.
    std::string prose;
    bool code = false;
    for (size_t at = 0; at < guide.size();) {
        const size_t end = std::min(guide.find('\n', at), guide.size());
        const std::string line = guide.substr(at, end - at);
        if (line.starts_with("```"))
            code = !code;
        else if (!code)
            prose += line + "\n";
        at = end + 1;
    }
    static const std::regex lowerStart(R"([a-z)`]\.\s+[a-z]+ [a-z]+ [a-z]+)");
    std::vector<std::string> found;
    for (std::sregex_iterator it(prose.begin(), prose.end(), lowerStart), end; it != end; ++it)
        found.push_back(it->str());
    EXPECT_EQ(found, std::vector<std::string>()) << "a sentence starting in lower case is a pasted fragment";
}

} // namespace
} // namespace korvun::game
