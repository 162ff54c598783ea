#include "tests/apps/vesko/ScreenshotComparison.h"

#include "eng/io/Files.h"
#include "eng/io/Png.h"
#include "tests/support/RunProgram.h"
#include "tests/support/ScreenshotPixels.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/SourceDir.h"
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using Pixel = test_support::ScreenPixel;

const std::filesystem::path kSource = VESKO_SOURCE_DIR;

/// The phone scene of every official map, as its sketch names it.
std::vector<std::string> OfficialPhoneScenes()
{
    std::vector<std::string> scenes;
    for (const auto& entry : std::filesystem::directory_iterator(kSource / "content/maps/src")) {
        if (entry.path().extension() != ".json") continue;
        nlohmann::json sketch = nlohmann::json::parse(eng::ReadFileText(entry.path()).Value(), nullptr, false);
        if (sketch.is_object() && sketch.contains("scene")) scenes.push_back(sketch["scene"].get<std::string>());
    }
    std::sort(scenes.begin(), scenes.end());
    return scenes;
}

/// Rows from the top that the game screen covers in the phone window.
constexpr int kScreenStrip = 120;

class OfficialMapWindow : public testing::TestWithParam<std::string> { };

/// A map's phone scene as the game shows it: its zones bordered and its roads drawn as ribbons, matching the
/// picture kept for it. The kept picture is the one a person looked at; a change that moves a zone, a border or a
/// road shows as a difference.
TEST_P(OfficialMapWindow, ShowsItsZonesAndRoadsAsTheKeptPicture)
{
    const std::string scene = GetParam();
    test_support::TempFolder folder;
    const std::filesystem::path output = std::filesystem::current_path() / "official-maps-window";
    std::filesystem::create_directories(output);
    std::string name = scene;
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    name = "map_" + name + "_540x960.png";
    const std::filesystem::path shot = output / name;
    std::filesystem::remove(shot);
    test_support::ProgramRun run = test_support::RunProgram(
        { VESKO_EXECUTABLE, "--level", (kSource / "data/levels" / (scene + ".json")).string(), "--frames", "6",
            "--fixed-fps", "60", "--width", "540", "--height", "960", "--data-dir", (folder.Path() / "data").string(),
            "--screenshot", shot.string() },
        folder.Path() / "log.txt");
    ASSERT_EQ(run.exit_code, 0) << run.output;
    eng::IoValue<eng::PngImage> image = eng::ReadPng(shot);
    ASSERT_FALSE(image.HasError()) << image.ErrorText();
    int roads = 0;
    // The game screen's counts and speed buttons take the top strip; the roads are counted below it.
    for (int y = kScreenStrip; y < image.Value().height; ++y)
        for (int x = 0; x < image.Value().width; ++x) {
            const Pixel p = test_support::PixelAt(image.Value(), x, y);
            // Paved roads are dark grey, country roads and trails browns well darker than the land.
            if (p.r < 170 && p.g < 150 && p.b < 130) ++roads;
        }
    EXPECT_GT(roads, 3000) << "every zone has a road, so the map shows many";
    const eng::test::ReferenceCheck check = eng::test::CheckAgainstReference(shot, name);
    EXPECT_TRUE(check.failure.empty()) << check.failure;
}

INSTANTIATE_TEST_SUITE_P(Sketches, OfficialMapWindow, testing::ValuesIn(OfficialPhoneScenes()),
    [](const testing::TestParamInfo<std::string>& param) { return param.param; });

} // namespace
