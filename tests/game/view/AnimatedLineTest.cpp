/*
 * Checks how a line between two points becomes a strip mesh or an arrow, and how the highlight
 * runs along it. The fixture fixes the frame length and moves the static simulator clock beside
 * the engine's frames. A line gets its texture while its entity is inactive, is then switched on,
 * and is given its two ends with InitWithPosition before anything is read. Most results are read
 * back from the material: _Norm is the line's length in texture units, _Offset the place of the
 * highlight.
 */
#include "game/view/AnimatedLine.h"

#include "game/view/UIArrow.h"

#include "tests/eng/ui/UiFixture.h"
#include "tests/game/world/SimulatorClockTestAccess.h"

#include "eng/render/Material.h"
#include "eng/render/Mesh.h"
#include "eng/render/MeshFilter.h"
#include "eng/render/MeshRenderer.h"
#include "eng/render/Texture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using korvun::engine::AnimatedLine2d;
using korvun::engine::AnimatedLine3d;
using korvun::game::SimulatorClockTestAccess;

/// Ten frames a second; the lines' texture is 8 pixels wide and 16 long; real game time moves with the frames.
class AnimatedLineTest : public eng::test::UiFixture {
protected:
    AnimatedLineTest()
    {
        eng::FrameSettings settings;
        settings.target_frame_rate = 10;
        harness.GetEngine().ApplyFrameSettings(settings);
        // The clock is static, so it is zeroed both here and in the destructor; no test inherits
        // another's time.
        SimulatorClockTestAccess::SetRealTime(0.0f);
    }
    ~AnimatedLineTest() override { SimulatorClockTestAccess::SetRealTime(0.0f); }

    AnimatedLine2d& MakeLine2d(const char* name, std::shared_ptr<eng::Material> shared)
    {
        eng::Entity& entity = eng::CreateEntity(name);
        entity.SetActive(false);
        entity.Add<eng::MeshFilter>();
        entity.Add<eng::MeshRenderer>().SetSharedMaterial(std::move(shared));
        AnimatedLine2d& line = entity.Add<AnimatedLine2d>();
        line.texture = texture;
        line.interval = 0.5f;
        entity.SetActive(true);
        return line;
    }
    /// Frames with the real game clock running along.
    void Run(int frames)
    {
        for (int i = 0; i < frames; ++i) {
            // The clock moves before the step, so the frame sees the new time. It is not rewound
            // between cases: the second sweep starts at about 1.7 seconds.
            real_time += 0.1f;
            SimulatorClockTestAccess::SetRealTime(real_time);
            harness.Step();
        }
    }

    std::shared_ptr<eng::Texture> texture = std::make_shared<eng::Texture>(8, 16);
    float real_time = 0.0f;
};

TEST_F(AnimatedLineTest, TheStripIsAsWideAsItsTextureAndMeasuredInTextureLengths)
{
    auto shared = std::make_shared<eng::Material>();
    AnimatedLine2d& line = MakeLine2d("Support", shared);
    line.InitWithPosition({ 0, 0 }, { 0, 32 });
    // Half the texture's width, 8 / 2 = 4, lies on each side of the path, with the two corners at
    // the start listed first. The norm is 32 / 16 = 2.
    const std::vector<eng::Vector3> expected { { 4, 0, 0 }, { -4, 0, 0 }, { -4, 32, 0 }, { 4, 32, 0 } };
    ASSERT_NE(line.meshHolder.Get()->mesh, nullptr);
    EXPECT_EQ(line.meshHolder.Get()->mesh->Vertices(), expected);
    EXPECT_FLOAT_EQ(line.norm, 2.0f);
    eng::Material& own = line.meshDrawer.Get()->GetMaterial();
    EXPECT_FLOAT_EQ(own.GetFloat("_Norm"), 2.0f);

    // A second line on the same material: the texture is shared, the norm is each line's own.
    auto other_texture = std::make_shared<eng::Texture>(8, 8);
    AnimatedLine2d& second = MakeLine2d("Second", shared);
    second.texture = other_texture;
    second.InitWithPosition({ 0, 0 }, { 0, 32 });
    EXPECT_EQ(shared->GetTexture("_Texture"), other_texture);
    // 32 / 8 = 4 for the shorter texture, while the first line keeps its 2.
    EXPECT_FLOAT_EQ(second.meshDrawer.Get()->GetMaterial().GetFloat("_Norm"), 4.0f);
    EXPECT_FLOAT_EQ(own.GetFloat("_Norm"), 2.0f);
}

TEST_F(AnimatedLineTest, TheHighlightSweepsWaitsAndSweepsAgain)
{
    struct Case {
        eng::Vector2 to;
        float end; ///< The offset at the end of a sweep: the norm.
    };
    // The line of no length is the edge case: its norm is 0, yet its sweep still takes a second,
    // coming up to 0 from below.
    for (const Case c : { Case { { 0, 32 }, 2.0f }, Case { { 0, 0 }, 0.0f } }) {
        AnimatedLine2d& line = MakeLine2d("Sweep", std::make_shared<eng::Material>());
        line.InitWithPosition({ 0, 0 }, c.to);
        const eng::Material& own = line.meshDrawer.Get()->GetMaterial();
        Run(4);
        EXPECT_GT(own.GetFloat("_Offset"), -1.0f);
        EXPECT_LT(own.GetFloat("_Offset"), c.end);
        Run(7);
        EXPECT_FLOAT_EQ(own.GetFloat("_Offset"), c.end) << "a second's sweep reaches the end";
        EXPECT_TRUE(line.timer.running()) << "and waits";
        // 17 frames make 1.7 seconds, past the one-second sweep and the 0.5 interval.
        Run(6);
        EXPECT_LT(own.GetFloat("_Offset"), 0.0f) << "half a second later the next sweep has begun";
        EXPECT_FALSE(line.timer.running());
    }
}

TEST_F(AnimatedLineTest, TheColourIsWrittenOnlyWhenItChanges)
{
    AnimatedLine2d& line = MakeLine2d("Tinted", std::make_shared<eng::Material>());
    line.InitWithPosition({ 0, 0 }, { 10, 0 });
    eng::Material& own = line.meshDrawer.Get()->GetMaterial();
    // Red is a marker set behind the line's back; a needless write of white would wipe it out.
    own.SetColor("_Color", { 1, 0, 0, 1 });
    line.SetColor(eng::Color::White());
    EXPECT_EQ(own.GetColor("_Color"), (eng::Color { 1, 0, 0, 1 })) << "the same colour writes nothing";
    line.SetColor({ 0, 1, 0, 1 });
    EXPECT_EQ(own.GetColor("_Color"), (eng::Color { 0, 1, 0, 1 }));
}

TEST_F(AnimatedLineTest, TheArrowFormDrawsWithItsOwnMaterialAsWideAsTheTexture)
{
    auto authored = std::make_shared<eng::Material>();
    eng::UiRect& rect = MakeBox("Combat", { 100, 100 }, { 10, 10 });
    rect.GetEntity().SetActive(false);
    auto& arrow = rect.GetEntity().Add<korvun::ui::UIArrow>();
    arrow.material = authored;
    AnimatedLine3d& line = rect.GetEntity().Add<AnimatedLine3d>();
    line.texture = texture;
    rect.GetEntity().SetActive(true);
    line.InitWithPosition({ 0, 0 }, { 24, 0 });
    ASSERT_NE(arrow.material, nullptr);
    EXPECT_NE(arrow.material, authored) << "a copy of its own";
    // Half the width again, 8 / 2 = 4, but the norm counts texture widths here: 24 / 8 = 3, where
    // the length of 16 would give 1.5.
    EXPECT_FLOAT_EQ(arrow.thickness, 4.0f);
    EXPECT_FLOAT_EQ(arrow.material->GetFloat("_Norm"), 3.0f);
    EXPECT_EQ(arrow.material->GetTexture("_Texture"), texture);
    // Unlike the 2D line, this form leaves the material it was given without the texture.
    EXPECT_EQ(authored->GetTexture("_Texture"), nullptr);
}

} // namespace
