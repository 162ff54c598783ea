// The frame around the map as the window's game makes it: the land bands reaching from the picture's rim
// to the map's edge, and the cloud ring whose picture runs from clear over the map to thick at the rim.

#include "game/map/Hinterlands.h"
#include "game/world/WorldController.h"
#include "game/world/WorldMeta.h"

#include "tests/game/world/FixtureWorld.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScopedPackagedData.h"
#include "tests/support/SourceDir.h"

#include "eng/core/Entity.h"
#include "eng/core/Transform.h"
#include "eng/render/Material.h"
#include "eng/render/Mesh.h"
#include "eng/render/MeshFilter.h"
#include "eng/render/MeshRenderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace korvun::game::test {
namespace {

void ExpectPoint(eng::Vector3 got, eng::Vector2 want)
{
    EXPECT_NEAR(got.x, want.x, 1e-3f);
    EXPECT_NEAR(got.y, want.y, 1e-3f);
}

TEST(Hinterlands, TheLandReachesFromThePicturesRimToJustInsideTheMapsEdge)
{
    FixtureWorld fixture;
    const test_support::ScopedPackagedData pictures { std::filesystem::path(VESKO_SOURCE_DIR) / "data" };
    Hinterlands& frame = AddHinterlands(*fixture.world);
    EXPECT_EQ(&AddHinterlands(*fixture.world), &frame) << "made once";
    const eng::Vector2 half = fixture.world->meta->worldsize * 0.5f;
    const eng::Mesh& land = *frame.landMeshFilter.Get()->mesh;
    ASSERT_EQ(land.Vertices().size(), 8u);
    const float dx = frame.pictureSize.x / 2 + frame.outset;
    const float dy = frame.pictureSize.y / 2 + frame.outset;
    const eng::Vector2 outer[] = { { -dx, -dy }, { -dx, dy }, { dx, dy }, { dx, -dy } };
    const eng::Vector2 inner[]
        = { { -half.x + frame.inset, -half.y + frame.inset }, { -half.x + frame.inset, half.y - frame.inset },
              { half.x - frame.inset, half.y - frame.inset }, { half.x - frame.inset, -half.y + frame.inset } };
    for (int k = 0; k < 4; ++k) {
        ExpectPoint(land.Vertices()[static_cast<size_t>(k)], outer[k]);
        ExpectPoint(land.Vertices()[static_cast<size_t>(k + 4)], inner[k]);
    }
    EXPECT_EQ(land.Triangles(),
        (std::vector<int32_t> { 0, 1, 5, 0, 5, 4, 1, 6, 5, 1, 2, 6, 6, 3, 7, 6, 2, 3, 4, 3, 0, 4, 7, 3 }));
    EXPECT_NEAR(land.UVs(0)[2].x, dx / frame.pictureSize.x + 0.5f, 1e-5f);
    EXPECT_NEAR(land.UVs(0)[4].y, -(half.y - frame.inset) / frame.pictureSize.y + 0.5f, 1e-5f);
    const std::shared_ptr<eng::Material> landMaterial = frame.landMeshRenderer.Get()->SharedMaterial();
    ASSERT_NE(landMaterial, nullptr);
    ASSERT_NE(frame.lands, nullptr);
    EXPECT_EQ(landMaterial->GetTexture("_MainTex"), frame.lands);
    EXPECT_TRUE(frame.landMeshRenderer.Get()->enabled);
}

TEST(Hinterlands, TheCloudRingOfASquareMapUsesTheWholePictureAcrossAndFadesFromTheRimInward)
{
    FixtureWorld fixture;
    const test_support::ScopedPackagedData pictures { std::filesystem::path(VESKO_SOURCE_DIR) / "data" };
    fixture.world->meta->worldsize = { 1000.0f, 1000.0f };
    Hinterlands& frame = AddHinterlands(*fixture.world);
    const eng::Mesh& ring = *frame.cloudMeshFilter.Get()->mesh;
    ASSERT_EQ(ring.Vertices().size(), 32u) << "eight quads";
    ASSERT_EQ(ring.AllTriangles().size(), 48u);
    const float R = frame.ratio;
    struct Corner {
        size_t vertex;
        eng::Vector2 at;
        eng::Vector2 uv;
    };
    const Corner corners[] = {
        { 0, { -900.0f, 500.0f }, { 0, R } }, // top outer band starts at the map's edge
        { 1, { -900.0f, 900.0f }, { 0, 1 } }, // and is thick at the rim
        { 4, { -900.0f, 250.0f }, { 0, 0 } }, // the inner band is clear 250 units inside
        { 17, { -900.0f, 900.0f }, { 0, 1 } }, // left outer band: k = 0 on a square map
        { 16, { -900.0f, -900.0f }, { 1, 1 } },
        { 31, { 500.0f, -900.0f }, { 0, R } }, // right inner band ends on the map's edge
    };
    for (const Corner& c : corners) {
        SCOPED_TRACE(c.vertex);
        ExpectPoint(ring.Vertices()[c.vertex], c.at);
        EXPECT_NEAR(ring.UVs(0)[c.vertex].x, c.uv.x, 1e-5f);
        EXPECT_NEAR(ring.UVs(0)[c.vertex].y, c.uv.y, 1e-5f);
    }
    ASSERT_NE(frame.clouds, nullptr);
    EXPECT_EQ(frame.cloudMeshRenderer.Get()->SharedMaterial()->GetTexture("_Clouds"), frame.clouds);

    // The ring keeps map units whatever size the land picture stands for.
    frame.intendedSize = frame.pictureSize * 2.0f;
    frame.ApplyScale();
    EXPECT_FLOAT_EQ(frame.GetEntity().GetTransform().LocalScale().x, 2.0f);
    EXPECT_FLOAT_EQ(frame.cloudMeshFilter.Get()->GetEntity().GetTransform().LocalScale().y, 0.5f);

    test_support::LogCapture log;
    frame.clouds = nullptr;
    frame.SetupCloudMesh();
    EXPECT_TRUE(log.Contains(
        "Warning", "Clouds texture is not configured in Hinterlands. Will now use default clouds instead."));
}

TEST(Hinterlands, TheDesktopsRingFadesOutTowardsItsRimWhereTheTiltedCameraWouldSeeItAsMist)
{
    struct Case {
        bool desktop;
        float rim; ///< The clouds' opacity at the ring's outer rim.
        /// Whether the ring is drawn: every band reaches the rim at its ends, so a clear rim leaves no corner
        /// showing, and the ring is left out of the frame rather than shaded to no effect.
        bool drawn;
    };
    for (const Case c : { Case { false, 1.0f, true }, Case { true, 0.0f, false } }) {
        SCOPED_TRACE(c.desktop ? "desktop" : "phone");
        FixtureWorld fixture;
        const test_support::ScopedPackagedData pictures { std::filesystem::path(VESKO_SOURCE_DIR) / "data" };
        fixture.world->desktopLayout = c.desktop;
        fixture.world->meta->worldsize = { 1000.0f, 1000.0f };
        Hinterlands& frame = AddHinterlands(*fixture.world);
        const eng::Mesh& ring = *frame.cloudMeshFilter.Get()->mesh;
        for (size_t v = 0; v < ring.Vertices().size(); ++v) {
            const eng::Vector3 at = ring.Vertices()[v];
            const bool rim = std::abs(at.x) >= 900.0f || std::abs(at.y) >= 900.0f;
            EXPECT_FLOAT_EQ(ring.Colors()[v].a, rim ? c.rim : 1.0f) << at.x << ", " << at.y;
        }
        EXPECT_EQ(frame.cloudMeshRenderer.Get()->enabled, c.drawn);
        // A rim that shows again brings the ring back.
        frame.rimOpacity = 0.5f;
        frame.SetupCloudMesh();
        EXPECT_TRUE(frame.cloudMeshRenderer.Get()->enabled);
    }
}

TEST(Hinterlands, ASmallMapWithoutThePicturesKeepsItsRingNarrowAndShowsNoPlaceholders)
{
    FixtureWorld fixture;
    fixture.world->meta->worldsize = { 400.0f, 300.0f };
    Hinterlands& frame = AddHinterlands(*fixture.world);
    EXPECT_FLOAT_EQ(frame.ibb, 75.0f) << "a quarter of the shorter side";
    EXPECT_FLOAT_EQ(frame.obb, 120.0f);
    EXPECT_FALSE(frame.landMeshRenderer.Get()->enabled);
    EXPECT_FALSE(frame.cloudMeshRenderer.Get()->enabled);
}

} // namespace
} // namespace korvun::game::test
