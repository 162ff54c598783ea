/*
 * Checks the mesh, material and log message that a text component produces from its string and
 * font, using the system's DejaVu fonts. The fixture builds an inactive text object in front of an
 * orthographic camera; a test may still change its fields, then Show activates it and steps one
 * frame. From there the tests read the mesh from the holder, the material from the drawer, and the
 * last draw list to see that the camera drew the text.
 */
#include "game/view/KorvunText.h"

#include "tests/support/LogCapture.h"

#include "eng/core/Entity.h"
#include "eng/core/Transform.h"
#include "eng/render/Camera.h"
#include "eng/render/DrawList.h"
#include "eng/render/Material.h"
#include "eng/render/Mesh.h"
#include "eng/render/MeshFilter.h"
#include "eng/render/MeshRenderer.h"
#include "eng/render/Texture.h"
#include "eng/test/Harness.h"
#include "eng/text/Typeface.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace korvun::ui {
namespace {

const std::filesystem::path kSystemFonts = "/usr/share/fonts/truetype/dejavu";

/// A text object in the scene as a level places one: a mesh holder and drawer beside the text, seen by a camera.
class KorvunTextTest : public testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so a machine without the
        // fonts gets the install hint instead of a run of mesh failures.
        ASSERT_TRUE(std::filesystem::exists(kSystemFonts / "DejaVuSans.ttf")) << "install fonts-dejavu-core";
        // Drawn() searches the draw list after the frame, so the backend has to keep it.
        harness.GetBackend().KeepDrawList(true);
        eng::CreateEntity("Camera").Add<eng::Camera>().orthographicSize = 100.0f;
        eng::Entity& object = eng::CreateEntity("Zone Label");
        object.GetTransform().SetPosition({ 0.0f, 0.0f, 10.0f }); // in front of the camera, which looks along +z
        // Stays inactive until Show(), so a test can take the font away or change the wrapping
        // before the text first starts.
        object.SetActive(false);
        holder = &object.Add<eng::MeshFilter>();
        drawer = &object.Add<eng::MeshRenderer>();
        label = &object.Add<KorvunText>();
        label->font = Sans();
    }
    static std::shared_ptr<eng::Typeface> Sans()
    {
        auto face = std::make_shared<eng::Typeface>();
        face->name = "Sans";
        face->regular = (kSystemFonts / "DejaVuSans.ttf").string();
        face->bold = (kSystemFonts / "DejaVuSans-Bold.ttf").string();
        return face;
    }
    void Show()
    {
        label->GetEntity().SetActive(true);
        harness.Step(1);
    }
    /// The text's mesh as the frame drew it.
    const eng::DrawItem* Drawn()
    {
        // The null check comes first so that an item without a mesh cannot match a holder that has
        // none yet.
        for (const eng::DrawItem* item : harness.GetBackend().GetRender().LastDrawList().AllItems())
            if (item->mesh != nullptr && item->mesh == holder->mesh) return item;
        return nullptr;
    }

    test_support::LogCapture log;
    eng::test::Harness harness;
    eng::MeshFilter* holder = nullptr;
    eng::MeshRenderer* drawer = nullptr;
    KorvunText* label = nullptr;
};

TEST_F(KorvunTextTest, EachCharacterIsOneQuadOfTwoTrianglesInTheFontsMaterial)
{
    struct Case {
        const char* text;
        int quads; ///< Characters with pixels: spaces draw nothing.
    };
    // "Zone 7" has six characters, one of them a space, hence five quads. The empty string still
    // gets a mesh, with no vertices in it.
    const Case cases[] = { { "Kandahar", 8 }, { "Zone 7", 5 }, { "A", 1 }, { "", 0 } };
    Show();
    for (const Case& c : cases) {
        label->Text(c.text);
        harness.Step(1);
        ASSERT_NE(holder->mesh, nullptr) << c.text;
        const eng::Mesh& mesh = *holder->mesh;
        ASSERT_EQ(mesh.VertexCount(), 4 * c.quads) << c.text;
        const std::vector<int32_t> indices = mesh.AllTriangles();
        ASSERT_EQ(indices.size(), static_cast<size_t>(6 * c.quads)) << c.text;
        // Quad q owns the vertices 4q to 4q + 3, and its two triangles share the diagonal from 4q
        // to 4q + 2. For q = 1 the indices are 4, 5, 6 and 4, 6, 7.
        for (int32_t q = 0; q < c.quads; ++q) {
            const std::vector<int32_t> quad(indices.begin() + 6 * q, indices.begin() + 6 * q + 6);
            EXPECT_EQ(quad, (std::vector<int32_t> { 4 * q, 4 * q + 1, 4 * q + 2, 4 * q, 4 * q + 2, 4 * q + 3 }))
                << c.text << " quad " << q;
        }
        EXPECT_EQ(mesh.UVs(0).size(), mesh.Vertices().size()) << c.text;
        ASSERT_EQ(mesh.Colors().size(), mesh.Vertices().size()) << c.text;
        for (const eng::Color32 colour : mesh.Colors32())
            EXPECT_EQ(colour, (eng::Color32 { 0, 0, 0, 255 })) << "opaque black by default: " << c.text;
        // The checks below need at least one glyph: an empty mesh has no width to measure.
        if (c.quads == 0) continue;
        const eng::Bounds& bounds = mesh.GetBounds();
        EXPECT_GT(bounds.extents.x, 0.0f) << c.text;
        // The exact centre depends on the shapes of the glyphs, so it only has to lie within half
        // a font size of zero.
        EXPECT_NEAR(bounds.center.y, 0.0f, label->fontSize * 0.5f) << "centred in its box: " << c.text;
        ASSERT_NE(label->fontMaterial, nullptr);
        EXPECT_EQ(drawer->SharedMaterial(), label->fontMaterial) << c.text;
        ASSERT_NE(label->fontMaterial->MainTexture(), nullptr) << "the glyphs' atlas page";
        EXPECT_EQ(label->fontMaterial->MainTexture()->Format(), eng::TextureFormat::Alpha8);
        const eng::DrawItem* drawn = Drawn();
        ASSERT_NE(drawn, nullptr) << "the camera draws the text: " << c.text;
        EXPECT_EQ(drawn->material, label->fontMaterial) << c.text;
    }
}

TEST_F(KorvunTextTest, TheTextItShowsAlreadyBuildsNothingNew)
{
    Show();
    label->Text("Helmand");
    // Text() builds the mesh at once, without a frame in between. Holding the first mesh here
    // keeps it alive, so a later mesh cannot land at the same address and pass for the old one.
    const std::shared_ptr<eng::Mesh> first = holder->mesh;
    ASSERT_NE(first, nullptr);
    label->Text("Helmand");
    EXPECT_EQ(holder->mesh, first) << "the same text leaves the mesh as it is";
    label->Text("Helmand River");
    EXPECT_NE(holder->mesh, first);
    EXPECT_EQ(label->Text(), "Helmand River");
}

TEST_F(KorvunTextTest, ATextWithoutAFontSaysSoAndAWrappedBoxIsNeverNarrowerThanOne)
{
    label->font = nullptr;
    label->horizontalWrap = KorvunText::HorizontalWrap::Wrap;
    // A wrapped width of 0 is raised to 1 by the time Show() returns.
    label->wrappedWidth = 0.0f;
    Show();
    EXPECT_TRUE(log.Contains("Debug", "No font set for KorvunText Zone Label"));
    EXPECT_FLOAT_EQ(label->wrappedWidth, 1.0f);
    EXPECT_EQ(label->fontMaterial, nullptr) << "no font, no font material";
    EXPECT_EQ(drawer->SharedMaterial(), nullptr);
}

} // namespace
} // namespace korvun::ui
