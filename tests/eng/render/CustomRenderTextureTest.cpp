/*
 * Checks when a custom render texture initialises itself, how it counts passes and when its
 * version moves. A small recording program stands in for a real one: it leaves marks in known
 * pixels and remembers the pass numbers it was given.
 */
#include "eng/render/CustomRenderTexture.h"

#include "eng/render/Material.h"

#include <gtest/gtest.h>

#include <vector>

namespace eng {
namespace {

/// Writes the pass number into the first pixel's red channel and the material's "_Step" into its green one.
class PassWriter final : public CustomTextureProgram {
public:
    // Marks a pixel that Update leaves alone, so the mark is still there after any number of
    // passes.
    void Initialize(CustomRenderTexture& texture, const Material&) const override
    {
        texture.SetPixel32(1, 0, { 9, 9, 9, 9 });
    }
    void Update(CustomRenderTexture& texture, const Material& material, int64_t pass) const override
    {
        passes.push_back(pass);
        texture.SetPixel32(
            0, 0, { static_cast<uint8_t>(pass), static_cast<uint8_t>(material.GetFloat("_Step")), 0, 255 });
    }
    // Mutable because the program's methods are const, yet the test needs a record of the calls.
    mutable std::vector<int64_t> passes;
};

TEST(CustomRenderTextureTest, InitialisesOnceThenRunsItsProgramTheAskedPassesAndAppliesThem)
{
    auto program = std::make_shared<PassWriter>();
    auto material = std::make_shared<Material>();
    material->SetFloat("_Step", 7.0f);
    CustomRenderTexture texture(4, 2, program, material);
    texture.initializationColor = { 1, 2, 3, 4 };
    uint64_t version = texture.Version();

    // Runs passes 0, 1 and 2 over the same pixel, so the last one's red value of 2 remains beside
    // the green 7 from the material.
    texture.Update(3); // initialises first
    EXPECT_TRUE(texture.IsInitialized());
    EXPECT_EQ(program->passes, (std::vector<int64_t> { 0, 1, 2 }));
    EXPECT_EQ(texture.PassCount(), 3);
    EXPECT_EQ(texture.GetPixel32(0, 0), (Color32 { 2, 7, 0, 255 }));
    EXPECT_EQ(texture.GetPixel32(1, 0), (Color32 { 9, 9, 9, 9 }));
    EXPECT_EQ(texture.GetPixel32(3, 1), (Color32 { 1, 2, 3, 4 })) << "the initialisation colour";
    EXPECT_GT(texture.Version(), version);
    EXPECT_FALSE(texture.HasPendingChanges());

    version = texture.Version();
    texture.Update(0);
    texture.Update(-2);
    EXPECT_EQ(texture.Version(), version) << "no passes, nothing new";
    // Starting over refills the texture, which wipes the first pixel's pass mark, and sets the
    // count back to 0.
    texture.Initialize();
    EXPECT_EQ(texture.PassCount(), 0);
    EXPECT_EQ(texture.GetPixel32(0, 0), (Color32 { 1, 2, 3, 4 }));
    // The program's own record is not cleared, so it now reads 0, 1, 2, 0 and the last entry is
    // the one to check.
    texture.Update();
    EXPECT_EQ(program->passes.back(), 0) << "passes count from the new start";
}

TEST(CustomRenderTextureTest, WithoutAProgramItKeepsItsInitialisationColour)
{
    CustomRenderTexture texture(2, 2, nullptr);
    texture.initializationColor = { 10, 20, 30, 40 };
    // Even without a program the first update fills in the colour, but no passes are counted.
    texture.Update(5);
    EXPECT_EQ(texture.GetPixel32(1, 1), (Color32 { 10, 20, 30, 40 }));
    EXPECT_EQ(texture.PassCount(), 0);
}

} // namespace
} // namespace eng
