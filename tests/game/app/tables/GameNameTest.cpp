// The game's name as the player reads it, everywhere it is written: the packaged sheets, layouts, scenarios, manuals
// and credits, the configuration, and the texts the game's code shows.

#include "game/app/tables/Constants.h"

#include "eng/io/Files.h"

#include <gtest/gtest.h>

#include "tests/support/SourceDir.h"
#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace korvun::game {
namespace {

const std::filesystem::path kSource = VESKO_SOURCE_DIR;

/// The earlier name of the game, written as a text would show it (paths and service addresses keep it in lower case).
constexpr std::string_view kEarlierName = "Quellmark";
/// The one place it may stay: the packaged localisation sheet's stored file name, which saves and tools load by.
constexpr std::string_view kSheetFileName = "Crowdin localization - Quellmark. - default";

bool IsText(const std::filesystem::path& file)
{
    static constexpr std::array<std::string_view, 12> kTexts { ".csv", ".json", ".txt", ".md", ".xml", ".svg", ".html",
        ".lua", ".cpp", ".h", ".ini", ".yaml" };
    const std::string extension = file.extension().string();
    return std::find(kTexts.begin(), kTexts.end(), extension) != kTexts.end();
}

/// Every line of the folder's text files that names the game by its earlier name, as "file:line: text".
std::vector<std::string> LinesNamingTheEarlierName(const std::filesystem::path& folder)
{
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file() || !IsText(entry.path())) continue;
        const eng::IoValue<std::string> text = eng::ReadFileText(entry.path());
        if (text.HasError()) {
            found.push_back(entry.path().string() + ": " + text.ErrorText());
            continue;
        }
        std::string_view rest = text.Value();
        for (int line = 1; !rest.empty(); ++line) {
            const size_t end = std::min(rest.find('\n'), rest.size());
            std::string shown(rest.substr(0, end));
            rest.remove_prefix(std::min(end + 1, rest.size()));
            for (size_t at = shown.find(kSheetFileName); at != std::string::npos; at = shown.find(kSheetFileName))
                shown.erase(at, kSheetFileName.size());
            if (shown.find(kEarlierName) == std::string::npos) continue;
            found.push_back(
                std::filesystem::relative(entry.path(), kSource).string() + ":" + std::to_string(line) + ": " + shown);
        }
    }
    return found;
}

TEST(GameName, EveryTextThePlayerReadsNamesTheGameVesko)
{
    EXPECT_EQ(Constants::AppName, "Vesko");
    // What the game ships (sheets, layouts, scenarios, manuals, credits), its configuration, and the texts its
    // code and programs show: the stand-ins' notices and the menus' and the map's texts among them.
    for (const char* folder : { "data", "config", "game", "apps", "platform" }) {
        SCOPED_TRACE(folder);
        EXPECT_EQ(LinesNamingTheEarlierName(kSource / folder), std::vector<std::string>());
    }
}

} // namespace
} // namespace korvun::game
