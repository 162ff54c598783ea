/*
 * Checks how a picture name becomes a sprite: from a scenario's root folder when one is given, and
 * otherwise from the game's packaged resources. The fixture provides both sources, a temporary
 * folder that tests fill with generated PNG files and the packaged data of the source tree. A
 * missing picture gives null, and a caller may pass in the sprite it already shows to avoid
 * loading it again.
 */
#include "foundation/core/ImageLoader.h"

#include "tests/support/LogCapture.h"
#include "tests/support/ScopedPackagedData.h"
#include "tests/support/TempFolder.h"

#include "eng/io/Files.h"
#include "eng/io/Png.h"
#include "eng/render/Sprite.h"
#include "eng/render/Texture.h"

#include <gtest/gtest.h>

#include "tests/support/SourceDir.h"
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace com::korvunworks::foundation::test {
namespace {

namespace fs = std::filesystem;

/// A scenario's image folder holding a few pictures, with the game's packaged data.
class ImageLoaderTest : public testing::Test {
protected:
    ImageLoaderTest()
        : data(fs::path(VESKO_SOURCE_DIR) / "data")
    {
    }
    // Returns void because ASSERT_FALSE leaves the function with a plain return. A failed write
    // ends only this helper, and the calling test goes on.
    void WritePicture(const std::string& name, int width, int height)
    {
        // Four bytes per pixel, all set to 200; a 4 by 2 picture takes 32 bytes.
        const std::vector<uint8_t> rgba(static_cast<size_t>(width * height * 4), 200);
        ASSERT_FALSE(eng::WritePng(images.Path() / name, width, height, rgba).HasError());
    }
    std::string Root() const { return images.Path().string(); }

    test_support::ScopedPackagedData data;
    test_support::TempFolder images;
};

TEST_F(ImageLoaderTest, AScenariosPictureIsReadFromItsFolderWithPngAddedUnlessTheNameEndsInAnImageExtension)
{
    WritePicture("icon.png", 4, 2);
    WritePicture("icon.JPG.png", 3, 3);
    struct Case {
        const char* name;
        int width; ///< 0: none found
    };
    // The widths tell which file was read. "icon" gains .png and "icon.png" is used as it stands,
    // both 4 wide. The upper-case "icon.JPG" does not count as having an image extension, so it
    // becomes "icon.JPG.png", 3 wide.
    for (const Case& c : { Case { "icon", 4 }, Case { "icon.png", 4 }, Case { "icon.JPG", 3 }, Case { "other", 0 } }) {
        SCOPED_TRACE(c.name);
        const std::shared_ptr<eng::Sprite> picture = ImageLoader::Load(c.name, Root());
        if (c.width == 0) {
            EXPECT_EQ(picture, nullptr);
            continue;
        }
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->name, c.name) << "named after what was asked, for the caller's cache";
        EXPECT_EQ(picture->texture->Width(), c.width);
        EXPECT_FLOAT_EQ(picture->pivot.x, 0.5f);
        EXPECT_FLOAT_EQ(picture->pixelsPerUnit, 100.0f);
    }
}

TEST_F(ImageLoaderTest, ThePictureShownNowIsAnsweredFromTheCallersCacheWithoutLoading)
{
    WritePicture("flag.png", 2, 2);
    const std::shared_ptr<eng::Sprite> shown = ImageLoader::Load("flag", Root());
    ASSERT_NE(shown, nullptr);
    // With the file gone, only the sprite passed in can still answer the name.
    fs::remove(images.Path() / "flag.png");
    EXPECT_EQ(ImageLoader::Load("flag", Root(), shown), shown);
    EXPECT_EQ(ImageLoader::Load("flag", Root()), nullptr) << "without the cache the file is read again";
}

TEST_F(ImageLoaderTest, WithoutAFileInTheFolderTheNameIsLookedUpInTheResourcesShortenedFromTheFront)
{
    std::shared_ptr<eng::Sprite> found;
    // The temporary folder is empty here, so the picture can only come from the resources, where
    // the name matches after leading parts are dropped. The sprite still carries the full name
    // that was asked for.
    EXPECT_TRUE(ImageLoader::TryLoad("sprites/hud/Money.png", found, Root()));
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->name, "sprites/hud/Money.png");
    EXPECT_FALSE(ImageLoader::TryLoad("sprites/hud/NoSuchPicture.png", found, Root()));
    // The pointer held the previous picture, so this shows that a failed TryLoad clears it.
    EXPECT_EQ(found, nullptr);
}

TEST_F(ImageLoaderTest, WithoutARootTheResourcesComeFirstAndAMissingNameGivesNothing)
{
    const std::shared_ptr<eng::Sprite> packaged = ImageLoader::Load("sprites/hud/Reputation");
    ASSERT_NE(packaged, nullptr);
    EXPECT_EQ(packaged->name, "sprites/hud/Reputation");
    EXPECT_EQ(ImageLoader::Load("sprites/hud/NoSuchPicture"), nullptr) << "no placeholder either";
    EXPECT_EQ(ImageLoader::Load("sprites/hud/NoSuchPicture", std::string_view {}), nullptr) << "an empty root is none";
}

TEST_F(ImageLoaderTest, AFileThatIsNoPictureIsReportedAndGivesNothing)
{
    ASSERT_FALSE(eng::WriteFileText(images.Path() / "broken.png", "not a picture").HasError());
    // Capturing begins after the file is written, just before the load whose warning is wanted.
    test_support::LogCapture log;
    EXPECT_EQ(ImageLoader::Load("broken", Root()), nullptr);
    // A file that exists but cannot be decoded gives null like a missing one, but with one warning
    // naming its full path.
    EXPECT_EQ(log.At("Warning"),
        (std::vector<std::string> { "Error reading image data from " + (images.Path() / "broken.png").string() }));
}

} // namespace
} // namespace com::korvunworks::foundation::test
