// The glitch effect's bursts and cool-downs on an interface image's own material, and the developer's terrain cut
// check on a small mesh.
#include "game/map/Brisel.h"
#include "game/map/GlitchEffect.h"

#include "foundation/geometry/MeshBuilder.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/render/Material.h"
#include "eng/render/Mesh.h"
#include "eng/render/MeshFilter.h"
#include "eng/test/Harness.h"
#include "eng/ui/Image.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace korvun::game {
namespace {

/// An image with a material of its own and the effect on it, seeded.
struct GlitchRig {
    GlitchRig()
    {
        eng::Entity& entity = eng::CreateEntity("Reputation Button");
        image = &entity.Add<eng::Image>();
        original = std::make_shared<eng::Material>();
        original->SetFloat("_GlitchType", 0);
        original->SetFloat("_Pixelation", 0);
        // The image gets its material before the effect is added, since the effect works on a copy
        // of it.
        image->material = original;
        effect = &entity.Add<GlitchEffect>();
        // The tests count on the effect having made its copy by the end of this step;
        // EnabledKeywords and the direct uses of defaultMaterial need it.
        harness.Step();
        // A fixed seed makes the bursts fall on the same frames in each run, so the counts and
        // pauses measured below are repeatable.
        effect->Seed(7);
    }
    int EnabledKeywords() const
    {
        int count = 0;
        // The list includes the keyword for "Off" at index 0, so a resting effect counts as one
        // and not as zero.
        for (std::string_view keyword : GlitchEffect::kKeywords)
            count += effect->defaultMaterial->IsKeywordEnabled(keyword) ? 1 : 0;
        return count;
    }

    // Declared first, so the harness exists before the constructor body creates the entity and is
    // destroyed after the other members.
    eng::test::Harness harness;
    eng::Image* image = nullptr;
    // Keeps the first material alive once the image wears the copy, so a test can still see that
    // it was left alone.
    std::shared_ptr<eng::Material> original;
    GlitchEffect* effect = nullptr;
};

TEST(GlitchEffect, BurstsFollowCoolDownsOnItsOwnMaterialWithOneVariantKeywordAtATime)
{
    GlitchRig rig;
    ASSERT_NE(rig.effect->defaultMaterial, nullptr);
    EXPECT_NE(rig.effect->defaultMaterial, rig.original) << "a copy of the image's material";
    constexpr float kFrame = 1.0f / 60;
    int bursts = 0;
    bool was = false;
    float longestPause = 0, pause = 0;
    // 1800 frames of 1/60 make 30 seconds. At three to four seconds a burst that is roughly seven
    // to ten bursts, which leaves room above the five asked for.
    for (int frame = 0; frame < 60 * 30; ++frame) {
        rig.effect->Step(kFrame);
        EXPECT_EQ(rig.image->material, rig.effect->defaultMaterial);
        EXPECT_EQ(rig.EnabledKeywords(), 1) << "frame " << frame;
        const bool now = rig.effect->IsGlitching();
        // A burst is counted on the frame it begins; the frames on which it goes on add nothing.
        if (now && !was) ++bursts;
        pause = now ? 0 : pause + kFrame;
        // The wait before the first burst is left out, as it doesn't follow a burst. The limit of
        // 3.5 below is the cool-down of 3 seconds plus 30 frames of slack.
        if (bursts > 0 && !now) longestPause = std::max(longestPause, pause);
        was = now;
    }
    EXPECT_GE(bursts, 5) << "about one burst every three to four seconds";
    EXPECT_LT(longestPause, 3.0f + 0.5f) << "a burst begins within a few frames of each cool-down's end";
    EXPECT_FLOAT_EQ(rig.original->GetFloat("_GlitchType"), 0.0f) << "the image's own material is untouched";

    struct Case {
        const char* type;
        float value;
        std::string_view keyword;
    };
    // "Off" comes after "Glitch_2", so the earlier keyword has to be switched off again for the
    // count to stay at one. A name the effect doesn't know is expected to give the same result as
    // "Off".
    for (const Case& c : { Case { "Glitch_2", 2, GlitchEffect::kKeywords[2] },
             Case { "Off", 0, GlitchEffect::kKeywords[0] }, Case { "Anything", 0, GlitchEffect::kKeywords[0] } }) {
        rig.effect->SetGlitchType(c.type);
        EXPECT_FLOAT_EQ(rig.effect->defaultMaterial->GetFloat("_GlitchType"), c.value) << c.type;
        EXPECT_TRUE(rig.effect->defaultMaterial->IsKeywordEnabled(c.keyword)) << c.type;
        EXPECT_EQ(rig.EnabledKeywords(), 1) << c.type;
    }
    rig.effect->SetPixelation(0.8f);
    // Changing a limit acts on the current value at once, without a Step: 0.8 is brought down to
    // the new maximum of 0.5.
    rig.effect->SetPixelationMax(0.5f);
    EXPECT_FLOAT_EQ(rig.effect->defaultMaterial->GetFloat("_Pixelation"), 0.5f);
    // The minimum wins over the maximum: 0.6 is above the 0.5 just set, and the value still rises
    // to 0.6.
    rig.effect->SetPixelationMin(0.6f);
    EXPECT_FLOAT_EQ(rig.effect->defaultMaterial->GetFloat("_Pixelation"), 0.6f);
}

TEST(GlitchEffect, WithBothSwitchesOffTheImageOnlyWearsTheEffectsCopy)
{
    GlitchRig rig;
    rig.effect->allowGlitching = false;
    rig.effect->allowPixelation = false;
    // A marker value written straight into the copy. The 600 frames below last 10 seconds, well
    // past a cool-down, so an effect that still wrote pixelation would have had time to overwrite
    // it.
    rig.effect->defaultMaterial->SetFloat("_Pixelation", 0.25f);
    for (int frame = 0; frame < 600; ++frame)
        rig.effect->Step(1.0f / 60);
    EXPECT_FALSE(rig.effect->IsGlitching());
    EXPECT_EQ(rig.image->material, rig.effect->defaultMaterial);
    EXPECT_FLOAT_EQ(rig.effect->defaultMaterial->GetFloat("_Pixelation"), 0.25f);
}

TEST(OutlineCheck, TheUnitSquareIsCutOutOfTheTerrainAndItsInsideKept)
{
    eng::test::Harness harness;
    // Two triangles inside the square and two well outside it.
    korvun::engine::MeshBuilder builder;
    builder.AddTriangle({ 0.1f, 0.1f, 0 }, { 0.9f, 0.1f, 0 }, { 0.5f, 0.9f, 0 });
    builder.AddTriangle({ 0.2f, 0.2f, 0 }, { 0.8f, 0.3f, 0 }, { 0.4f, 0.7f, 0 });
    builder.AddTriangle({ 3, 3, 0 }, { 4, 3, 0 }, { 3.5f, 4, 0 });
    builder.AddTriangle({ -4, -4, 0 }, { -3, -4, 0 }, { -3.5f, -3, 0 });
    eng::Entity& terrain = eng::CreateEntity("Terrain");
    eng::MeshFilter& source = terrain.Add<eng::MeshFilter>();
    source.mesh = builder.ToMesh(false, false, true);
    eng::Entity& check = eng::CreateEntity("Check");
    // The entity stays inactive while the component is added and given its source and output,
    // because enabling it starts the cut and both must be set by then.
    check.SetActive(false);
    eng::MeshFilter& output = eng::CreateEntity("Output").Add<eng::MeshFilter>();
    brisel::Brisel& brisel = check.Add<brisel::Brisel>();
    brisel.meshFilter = &source;
    brisel.output = &output;
    check.SetActive(true);
    harness.Step();
    ASSERT_NE(output.mesh, nullptr) << "enabling it cuts";
    // Triangles don't share vertices here, so two remaining triangles make 2 * 3 = 6.
    EXPECT_EQ(output.mesh->VertexCount(), 6) << "the two triangles outside the square";
    brisel.ComputeOutline();
    ASSERT_TRUE(brisel.sub.has_value());
    // The output mesh holds what is left of the terrain, while sub holds the piece cut out, so the
    // four triangles divide into two and two.
    EXPECT_EQ(brisel.sub->GenerateMesh().ToMesh(false, false, false)->VertexCount(), 6) << "the two inside it";
}

} // namespace
} // namespace korvun::game
