/*
 * Runs the image fill and the sprite fill through the same checks and reads the results back from
 * the properties and keywords of each one's material. Both() builds one of each as FillObject
 * pointers, and MaterialOf goes from such a pointer back to the material behind it. The harness
 * and the packaged data must be in place before a fill is added, since the shader is looked up
 * during that call. The last test leaves the fixture aside to see what happens when the lookup
 * finds nothing.
 */
#include "foundation/view/FillImage.h"
#include "foundation/view/FillSprite.h"

#include "tests/support/LogCapture.h"
#include "tests/support/ScopedPackagedData.h"

#include "eng/core/Entity.h"
#include "eng/render/Material.h"
#include "eng/render/Shader.h"
#include "eng/render/Sprite.h"
#include "eng/render/SpriteRenderer.h"
#include "eng/render/Texture.h"
#include "eng/test/Harness.h"
#include "eng/ui/UiRect.h"

#include <gtest/gtest.h>

#include "tests/support/SourceDir.h"
#include <filesystem>
#include <string>
#include <vector>

namespace korvun::engine {
namespace {

const std::filesystem::path kData = std::filesystem::path(VESKO_SOURCE_DIR) / "data";

// Makes a new texture and sprite on each call, so two pictures differ by pointer even though they
// have the same size.
std::shared_ptr<eng::Sprite> Picture()
{
    return eng::Sprite::Create(std::make_shared<eng::Texture>(4, 4));
}

/// A fill image and a fill sprite with the game's fill shaders; each case runs on both.
class FillGraphics : public testing::Test {
protected:
    FillImage& MakeImage()
    {
        eng::Entity& entity = eng::CreateEntity("Bar");
        entity.Add<eng::UiRect>();
        return entity.Add<FillImage>();
    }
    // The renderer sits on a child and the fill is added last, because the fill looks for its
    // sprite while it is being added; a renderer added later would not be there to find.
    FillSprite& MakeSprite()
    {
        eng::Entity& entity = eng::CreateEntity("Mark");
        eng::Entity& child = eng::CreateEntity("Drawn");
        child.GetTransform().SetParent(&entity.GetTransform(), false);
        child.Add<eng::SpriteRenderer>();
        return entity.Add<FillSprite>();
    }
    /// Both fills, as the interface through which tokens drive them.
    std::vector<std::pair<std::string, FillObject*>> Both()
    {
        return { { "image", &MakeImage() }, { "sprite", &MakeSprite() } };
    }
    // An image holds its material itself, while a sprite fill's is reached through its renderer.
    // The reference cast throws std::bad_cast for a fill of neither kind, and both paths need a
    // material to be there already.
    static eng::Material& MaterialOf(FillObject& fill)
    {
        if (auto* image = dynamic_cast<FillImage*>(&fill)) return *image->material;
        return *dynamic_cast<FillSprite&>(fill).worldSprite->SharedMaterial();
    }

    eng::test::Harness harness;
    test_support::ScopedPackagedData data { kData };
};

TEST_F(FillGraphics, EachMakesItsOwnMaterialOfItsShader)
{
    FillImage& image = MakeImage();
    ASSERT_NE(image.material, nullptr);
    EXPECT_EQ(image.material->GetShader().Name(), FillImage::kShader);
    FillSprite& sprite = MakeSprite();
    ASSERT_NE(sprite.worldSprite.Get(), nullptr) << "the first 2D sprite among its object and children";
    ASSERT_NE(sprite.worldSprite->SharedMaterial(), nullptr);
    EXPECT_EQ(sprite.worldSprite->SharedMaterial()->GetShader().Name(), FillSprite::kShader);
    FillImage& other = MakeImage();
    EXPECT_NE(other.material, image.material);
}

TEST_F(FillGraphics, TheFillIsMappedIntoItsRangeAndWrittenOnlyWhenItChanges)
{
    for (auto [name, fill] : Both()) {
        SCOPED_TRACE(name);
        fill->minFill = 0.1f;
        fill->maxFill = 0.9f;
        // 0.1 + 0.5 * 0.8 is again 0.5, so this step cannot tell a mapped fill from an unmapped
        // one; the next, where 1.0 becomes 0.9, can.
        fill->SetFill(0.5f);
        EXPECT_FLOAT_EQ(MaterialOf(*fill).GetFloat("_Fill"), 0.5f);
        fill->SetFill(1.0f);
        EXPECT_FLOAT_EQ(MaterialOf(*fill).GetFloat("_Fill"), 0.9f);
        EXPECT_FLOAT_EQ(fill->fill(), 0.9f) << "the mapped value is read back";
        MaterialOf(*fill).SetFloat("_Fill", 0.0f); // a stray write
        fill->SetFill(1.0f);
        EXPECT_FLOAT_EQ(MaterialOf(*fill).GetFloat("_Fill"), 0.0f) << "the same fill is not written again";
        // The value passed is already mapped to 0.9. Mapping it a second time would give 0.82, so
        // the check also shows that the forced form writes what it is given.
        fill->SetFill(fill->CalculateFill(1.0f), true);
        EXPECT_FLOAT_EQ(MaterialOf(*fill).GetFloat("_Fill"), 0.9f) << "a forced one is";
    }
}

TEST_F(FillGraphics, TheSecondTextureIsUsedOnlyForAToSpriteOtherThanTheFromSprite)
{
    for (auto [name, fill] : Both()) {
        SCOPED_TRACE(name);
        const std::shared_ptr<eng::Sprite> from = Picture();
        fill->SetFromSprite(from);
        EXPECT_EQ(MaterialOf(*fill).GetTexture("_MainTex"), from->texture);
        fill->SetToSprite(from);
        EXPECT_FALSE(MaterialOf(*fill).IsKeywordEnabled("USE_SECOND_TEXTURE"));
        fill->SetToSprite(Picture());
        EXPECT_TRUE(MaterialOf(*fill).IsKeywordEnabled("USE_SECOND_TEXTURE"));
        // Null comes after a differing sprite so that the keyword is on beforehand and has to be
        // cleared.
        fill->SetToSprite(nullptr);
        EXPECT_FALSE(MaterialOf(*fill).IsKeywordEnabled("USE_SECOND_TEXTURE"));
    }
}

TEST_F(FillGraphics, ExactlyOneFillModeKeywordIsOn)
{
    // Horizontal stands last because a new fill starts in it: beginning with Radial makes the
    // first step a real change. Testing all four keywords after each step catches one left on from
    // the mode before.
    const std::vector<std::pair<FillType, std::string>> modes { { FillType::Radial, "_FILLMODE_RADIAL" },
        { FillType::Vertical, "_FILLMODE_VERTICAL" }, { FillType::Transparency, "_FILLMODE_TRANSPARENCY" },
        { FillType::Horizontal, "_FILLMODE_HORIZONTAL" } };
    for (auto [name, fill] : Both()) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(MaterialOf(*fill).IsKeywordEnabled("_FILLMODE_HORIZONTAL")) << "written when it was made";
        for (const auto& [type, keyword] : modes) {
            fill->SetFillType(type);
            for (const auto& [other, other_keyword] : modes)
                EXPECT_EQ(MaterialOf(*fill).IsKeywordEnabled(other_keyword), other == type) << other_keyword;
        }
        fill->SetFlip(true);
        fill->SetGrayscale(true);
        EXPECT_TRUE(MaterialOf(*fill).IsKeywordEnabled("FLIP"));
        EXPECT_TRUE(MaterialOf(*fill).IsKeywordEnabled("GRAYSCALE"));
    }
}

TEST_F(FillGraphics, SwappingTheColoursTwiceSwapsOnceAndUnswappingSwapsBack)
{
    const eng::Color red { 1, 0, 0, 1 };
    const eng::Color blue { 0, 0, 1, 1 };
    for (auto [name, fill] : Both()) {
        SCOPED_TRACE(name);
        fill->SetFromColor(red);
        fill->SetToColor(blue);
        // True is returned when the swapped state changes, so the repeat returns false and leaves
        // blue and red where they are instead of swapping them back.
        EXPECT_TRUE(fill->SwapColors(true));
        EXPECT_FALSE(fill->SwapColors(true));
        EXPECT_EQ(fill->fromColor(), blue);
        EXPECT_EQ(MaterialOf(*fill).GetColor("_From"), blue);
        EXPECT_EQ(MaterialOf(*fill).GetColor("_To"), red);
        EXPECT_TRUE(fill->SwapColors(false));
        EXPECT_EQ(fill->fromColor(), red);
    }
}

TEST(FillGraphicsWithoutShaders, AreLoggedWithTheShadersNameAndKeepTheImagesMaterial)
{
    eng::test::Harness harness;
    test_support::ScopedPackagedData empty { std::filesystem::temp_directory_path() / "no-such-vesko-data" };
    // Opened before the image is added, as the error is logged during that call.
    test_support::LogCapture log;
    eng::Entity& entity = eng::CreateEntity("Bar");
    entity.Add<eng::UiRect>();
    const FillImage& image = entity.Add<FillImage>();
    EXPECT_TRUE(log.Contains("Error", "Shader with name 'Korvun/UI/LuxeUIShader' is not found."));
    EXPECT_EQ(image.material, nullptr);
}

} // namespace
} // namespace korvun::engine
