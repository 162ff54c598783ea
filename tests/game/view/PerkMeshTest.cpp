/*
 * Checks the perk tile made of mesh quads: its fade in and out, the pictures and star badge it
 * takes from a perk, and the seal stamped on it when picked. The fixture builds the tile by hand
 * with plain materials, and the harness steps time at 60 frames a second, so the expected alphas
 * and delays follow from rates and frame counts. Fades and seal move only as frames pass, whereas
 * Init acts at once. Through its own copies of the materials the tile leaves the shared ones
 * unchanged.
 */
#include "game/view/PerkMesh.h"

#include "game/app/perks/Perk.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScopedPackagedData.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Time.h"
#include "eng/render/Material.h"
#include "eng/render/MeshRenderer.h"
#include "eng/render/Texture.h"
#include "eng/test/Harness.h"

#include <gtest/gtest.h>

#include "tests/support/SourceDir.h"
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace korvun::game::test {
namespace {

// Differs in each channel and is not white, so a fade that replaced the colour instead of scaling
// its alpha would be noticed.
constexpr eng::Color kTechColour { 0.8f, 0.6f, 0.4f, 1.0f };

class PerkMeshTest : public testing::Test {
protected:
    PerkMeshTest()
    {
        eng::Entity& entity = eng::CreateEntity("Perk Tile");
        // The tile stays inactive while its quads and star materials are attached, so it does not
        // become active half wired.
        entity.SetActive(false);
        const auto quad = [&entity](const char* name, eng::Color colour) {
            eng::Entity& child = eng::CreateEntity(name, &entity.GetTransform());
            auto& renderer = child.Add<eng::MeshRenderer>();
            auto material = std::make_shared<eng::Material>(nullptr, name);
            material->SetMainColor(colour);
            renderer.SetSharedMaterial(material);
            return &renderer;
        };
        tile = &entity.Add<PerkMesh>();
        tile->tech = quad("Tech", kTechColour);
        tile->overlay = quad("Overlay", eng::Color::White());
        tile->corner = quad("Corner", eng::Color::White());
        tile->star = quad("Star", eng::Color::White());
        tile->seal = quad("Seal", eng::Color::White());
        // The position in the list matters: the first entry is the badge for one star, the second
        // for two.
        for (const char* name : { "One Star", "Two Stars" })
            tile->starMaterials.push_back(std::make_shared<eng::Material>(nullptr, name));
        entity.SetActive(true);
    }

    // Returns whatever material the renderer holds at the moment, which is the tile's own copy
    // once the tile has replaced the shared one. Fetch it anew after each step rather than keeping
    // the reference.
    eng::Material& Own(const eng::Handle<eng::MeshRenderer>& renderer) { return *renderer->SharedMaterial(); }
    float Seal() { return tile->seal->SharedMaterial()->GetFloat("_Blend"); }
    static double Now() { return eng::Time::realtimeSinceStartup(); }

    test_support::ScopedPackagedData data { std::filesystem::path(VESKO_SOURCE_DIR) / "data" };
    eng::test::Harness harness;
    PerkMesh* tile = nullptr;
    PerkIconProcessor processor;
};

TEST_F(PerkMeshTest, TheTileIsHiddenUntilItsScreenShowsItAndFadesOutWhenHidden)
{
    // Kept from before the first frame, to compare with the copy the tile puts in its place.
    const std::shared_ptr<eng::Material> shared = tile->tech->SharedMaterial();
    harness.Step();
    EXPECT_FLOAT_EQ(Own(tile->tech).MainColor().a, 0.0f);
    EXPECT_NE(tile->tech->SharedMaterial(), shared) << "the tile fades its own copy";
    EXPECT_FLOAT_EQ(shared->MainColor().a, 1.0f);

    tile->OnDidBecomeVisible();
    harness.Step(30); // 0.4 s at 2.5 a second, and some
    const eng::Color shown = Own(tile->tech).MainColor();
    EXPECT_FLOAT_EQ(shown.a, 1.0f);
    EXPECT_FLOAT_EQ(shown.r, kTechColour.r) << "the material's own colour, at full alpha";
    EXPECT_FLOAT_EQ(Own(tile->overlay).MainColor().a, 1.0f);

    tile->HidePerk();
    // Twelve frames are 0.2 s, which at 2.5 a second takes off about half the alpha. With the 18
    // that follow it is 0.5 s, past the 0.4 s a full fade needs.
    harness.Step(12);
    EXPECT_GT(Own(tile->corner).MainColor().a, 0.0f);
    EXPECT_LT(Own(tile->corner).MainColor().a, 1.0f);
    harness.Step(18);
    EXPECT_FLOAT_EQ(Own(tile->corner).MainColor().a, 0.0f);
}

TEST_F(PerkMeshTest, InitShowsEachPictureOnItsQuadHidesAMissingOneAndPicksTheStarsMaterial)
{
    const std::unique_ptr<Perk> perk = Perk::CreateGenericPerk(PerkType::PLAYER_MINOR, "Roads", "Faster", 901,
        "PC/techicons/perk_airsupport", "PC/techicons/no_such_overlay", "PC/techicons/corner_gold");
    // Composed ahead of Init, which then finds the cached pictures for the same perk. That is why
    // the textures on the quads can be compared by pointer with these.
    const std::array<std::shared_ptr<eng::Texture>, 3> made = processor.NewPerkTexture(*perk, 1.75f, 1);
    ASSERT_NE(made[0], nullptr);
    ASSERT_EQ(made[1], nullptr);
    const std::shared_ptr<eng::Material> shared = tile->tech->SharedMaterial();
    tile->Init(*perk, processor);
    EXPECT_TRUE(tile->tech->GetEntity().ActiveSelf());
    EXPECT_FALSE(tile->overlay->GetEntity().ActiveSelf()) << "no overlay picture: its quad is off";
    EXPECT_TRUE(tile->corner->GetEntity().ActiveSelf());
    EXPECT_EQ(Own(tile->tech).MainTexture(), made[0]);
    EXPECT_EQ(Own(tile->corner).MainTexture(), made[2]);
    EXPECT_EQ(shared->MainTexture(), nullptr) << "the scene's material keeps its own texture";

    struct Case {
        int32_t stars;
        const char* material; ///< None: no material.
    };
    // No stars and one star both take the first material and two take the second. Three would need
    // a third entry, which the list of two lacks, so the renderer is left without a material.
    for (const Case c :
        { Case { 0, "One Star" }, Case { 1, "One Star" }, Case { 2, "Two Stars" }, Case { 3, nullptr } }) {
        SCOPED_TRACE(c.stars);
        perk->stars = c.stars;
        tile->Init(*perk, processor);
        const std::shared_ptr<eng::Material> badge = tile->star->SharedMaterial();
        if (c.material == nullptr) {
            EXPECT_EQ(badge, nullptr);
            continue;
        }
        ASSERT_NE(badge, nullptr);
        EXPECT_EQ(badge->name, c.material);
        // The copy keeps the name of its original, so the name proves the choice and the pointers
        // prove that it is a copy.
        for (const std::shared_ptr<eng::Material>& look : tile->starMaterials)
            EXPECT_NE(badge, look) << "a copy of the star material";
    }
}

TEST_F(PerkMeshTest, SelectingStampsTheSealAndCallsBackAQuarterSecondAfterItIsFullyDown)
{
    test_support::LogCapture logs;
    int called = 0;
    tile->OnSelect([&called] { ++called; });
    EXPECT_FALSE(logs.Contains("Error", "audio/ImpactAndTool_mixdown")) << "the stamp's sound exists";
    // stampBlend is set while the seal moves and goes back to null when it is down. The callback
    // has not come by then, because the stall starts only at that point.
    ASSERT_TRUE(harness.RunUntil([this] { return tile->stampBlend == nullptr; }, 60));
    EXPECT_FLOAT_EQ(Seal(), 1.0f) << "fully down when the blend ends";
    const double down = Now();
    EXPECT_EQ(called, 0);
    ASSERT_TRUE(harness.RunUntil([&called] { return called > 0; }, 60));
    // The small allowance below covers rounding. Above, two frames are allowed, about 0.033 s,
    // since the timer can only fire on a frame.
    EXPECT_GE(Now() - down, PerkMesh::kStallSeconds - 1e-4);
    EXPECT_LE(Now() - down, PerkMesh::kStallSeconds + 2.0 / 60.0);
    harness.Step(60);
    EXPECT_EQ(called, 1) << "the stall timer waits, paused, for the next pick";

    // Taking the pick back lifts the seal, then calls back.
    int reloaded = 0;
    // The seal is read inside the callback, so the check covers the moment of the call and not
    // some later frame.
    tile->OnReload([this, &reloaded] {
        ++reloaded;
        EXPECT_FLOAT_EQ(Seal(), 0.0f);
    });
    harness.Step(30);
    EXPECT_EQ(reloaded, 0) << "at 1 a second the seal takes a second to lift";
    ASSERT_TRUE(harness.RunUntil([&reloaded] { return reloaded > 0; }, 60));
    // One more frame passes before the blend is checked, as the callback may run while the blend
    // is still finishing.
    harness.Step();
    EXPECT_EQ(tile->stampBlend, nullptr);
    EXPECT_EQ(reloaded, 1);
}

TEST_F(PerkMeshTest, HidingTheStampsFadesTheSealOff)
{
    // No pick comes first, yet after three frames the seal is partly visible: this fade starts
    // from a showing seal whatever was there before.
    tile->HideStamps();
    harness.Step(3);
    EXPECT_GT(Seal(), 0.0f);
    EXPECT_LT(Seal(), 1.0f);
    harness.Step(40);
    EXPECT_FLOAT_EQ(Seal(), 0.0f);
    // After this fade the blend object is still there and only reports that it is idle, unlike
    // after a pick, which leaves stampBlend null.
    EXPECT_FALSE(tile->stampBlend->IsBlending());
}

/// Whoever films the tile draws it again only when its look changed: while a fade or the seal runs, after new
/// pictures, never while it stands still.
TEST_F(PerkMeshTest, TheLookChangesOnlyWhileAFadeOrTheSealRuns)
{
    const std::unique_ptr<Perk> perk = Perk::CreateGenericPerk(PerkType::PLAYER_MINOR, "Roads", "Faster", 902,
        "PC/techicons/perk_airsupport", "PC/techicons/overlay_minor", "PC/techicons/corner_gold");
    struct Case {
        const char* what;
        std::function<void()> start;
        int frames; ///< Frames it runs for, at 60 a second.
    };
    // The order matters, as each row starts from the state the one before left: the tile must be
    // in before it can fade out, and stamped before the seal can lift. The frames are the running
    // times at 60 a second, so a 0.4 s fade takes 24 and the one second lift takes 60. The last
    // row changes the look even though the seal is already up.
    const std::vector<Case> cases {
        { "the fade in", [this] { tile->OnDidBecomeVisible(); }, 24 },
        { "new pictures", [this, &perk] { tile->Init(*perk, processor); }, 0 },
        { "the seal stamped", [this] { tile->OnSelect(nullptr); }, 24 },
        { "the seal lifted", [this] { tile->OnReload(nullptr); }, 60 },
        { "the fade out", [this] { tile->HidePerk(); }, 24 },
        { "the seal faded off", [this] { tile->HideStamps(); }, 30 },
    };
    harness.Step(30);
    // TakeLookChange answers whether the look has changed since it was last asked and clears that,
    // so this call throws away what the start-up frames left.
    tile->TakeLookChange();
    harness.Step(5);
    EXPECT_FALSE(tile->TakeLookChange()) << "a hidden tile at rest";
    for (const Case& step : cases) {
        SCOPED_TRACE(step.what);
        step.start();
        for (int frame = 0; frame < step.frames; ++frame) {
            harness.Step();
            EXPECT_TRUE(tile->TakeLookChange()) << "frame " << frame;
        }
        // Init changes the look without a frame, so the loop above does not run for it and the
        // change is taken directly.
        if (step.frames == 0) {
            EXPECT_TRUE(tile->TakeLookChange());
        }
        // Forty frames let the move end, including the stall after a stamp. The next call clears
        // the change left from its last frames, so the five frames after it show a tile at rest.
        harness.Step(40);
        tile->TakeLookChange();
        harness.Step(5);
        EXPECT_FALSE(tile->TakeLookChange()) << "at rest again";
    }
}

} // namespace
} // namespace korvun::game::test
