#include "ScreenshotComparison.h"

#include "eng/io/Png.h"
#include "tests/support/RunProgram.h"
#include "tests/support/ScreenshotPixels.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include "tests/support/SourceDir.h"
#include <cstdlib>
#include <string>

namespace {

using Pixel = test_support::ScreenPixel;

bool Near(Pixel a, Pixel b, int by)
{
    return std::abs(a.r - b.r) < by && std::abs(a.g - b.g) < by && std::abs(a.b - b.b) < by;
}

/// Rows from the top that the game screen covers in the desktop window.
constexpr int kScreenStrip = 100;
/// The bottom bar's first row from the top, and the width of the window's sides that lie beside the map.
constexpr int kMarginBottom = 600;
constexpr int kMarginWidth = 200;

/// The muted fields, scrub and bare hills of the land around the region.
bool IsLandAround(Pixel p)
{
    return p.r >= 100 && p.r <= 190 && p.g >= 110 && p.g <= 170 && p.b >= 70 && p.b <= 135 && p.r >= p.b + 15;
}

/// That land, or the same land under the view's rim, which the map's ambient occlusion darkens by at most half.
bool IsLandAroundMaybeShaded(Pixel p)
{
    for (int light = 100; light >= 50; light -= 5)
        if (IsLandAround({ p.r * 100 / light, p.g * 100 / light, p.b * 100 / light })) return true;
    return false;
}

/// Desktop scenes shown by the game's desktop layout through the camera they bring, kept as references: the map
/// stands in the land around it, zone borders run over it, and the map's water and own sites show through the
/// clouds of an early game.
TEST(DesktopSceneWindow, ADesktopSceneShowsItsTerrainBordersWaterAndSites)
{
    struct Case {
        const char* scene;
        const char* feature;
        Pixel colour; ///< The feature's colour (lit), and how many pixels of it at least.
        int at_least;
    };
    // The river is grey beside zones not yet seen in colour, as an early game's are.
    for (const Case& c : { Case { "FloodPlains3d", "the river", { 111, 111, 111 }, 4000 },
             Case { "AzureDam3d", "the convoy entries", { 245, 189, 25 }, 60 },
             Case { "Eruption3d", "the crater", { 89, 31, 15 }, 150 } }) {
        test_support::TempFolder folder;
        const std::string name = std::string("desktop_") + c.scene + "_1280x720.png";
        const auto shot = folder.Path() / name;
        const std::string level = std::string(VESKO_SOURCE_DIR) + "/data/levels/" + c.scene + ".json";
        test_support::ProgramRun run = test_support::RunProgram(
            { VESKO_EXECUTABLE, "--layout", "desktop", "--level", level, "--frames", "6", "--fixed-fps", "60",
                "--data-dir", (folder.Path() / "data").string(), "--screenshot", shot.string() },
            folder.Path() / "log.txt");
        ASSERT_EQ(run.exit_code, 0) << run.output;
        eng::IoValue<eng::PngImage> image = eng::ReadPng(shot);
        ASSERT_FALSE(image.HasError()) << image.ErrorText();
        ASSERT_EQ(image.Value().width, 1280);
        ASSERT_EQ(image.Value().height, 720);
        int sky = 0;
        int land = 0;
        int border = 0;
        int feature = 0;
        for (int y = 0; y < 720; ++y)
            for (int x = 0; x < 1280; ++x) {
                const Pixel p = test_support::PixelAt(image.Value(), x, y);
                if (Near(p, { 158, 184, 204 }, 6)) ++sky;
                if (y >= kScreenStrip && y < kMarginBottom && (x < kMarginWidth || x >= 1280 - kMarginWidth)
                    && IsLandAroundMaybeShaded(p))
                    ++land;
                // The game screen's dark panels take the top strip; the borders are counted below it.
                if (y >= kScreenStrip && p.r < 50 && p.g < 50 && p.b < 45) ++border;
                if (Near(p, c.colour, 25)) ++feature;
            }
        // An upright map in a landscape window, in the land around the region: both sides of the view show that
        // land, clear of the cloud ring, and the sky shows nowhere.
        EXPECT_GT(land, (kMarginBottom - kScreenStrip) * 2 * kMarginWidth * 9 / 10)
            << c.scene << ": the land around the region on both sides";
        EXPECT_LT(sky, 1280 * 720 / 100) << c.scene << ": the land reaches past what the camera sees";
        EXPECT_GT(border, 2500) << c.scene << ": zone borders";
        EXPECT_GT(feature, c.at_least) << c.scene << ": " << c.feature;
        const eng::test::ReferenceCheck check = eng::test::CheckAgainstReference(shot, name);
        EXPECT_TRUE(check.failure.empty()) << c.scene << ": " << check.failure;
    }
}

} // namespace
