/*
 * Checks the meshes an Image builds for filled, sliced and aspect-preserving drawing, and when it
 * builds them anew. A test makes an image, sets its fields and calls GetMesh(), then measures the
 * vertices. Mesh coordinates are local to the image's centre, so a 100 x 100 image runs from -50
 * to 50. Area() turns the triangles into one signed number, which catches wrong winding as well as
 * wrong size.
 */
#include "UiFixture.h"

#include "eng/render/Mesh.h"
#include "eng/render/Sprite.h"
#include "eng/render/Texture.h"
#include "eng/ui/Image.h"

#include <cmath>

namespace eng::test {

namespace {

/// Area of a mesh's triangles (in its local units), and the bounding box of its vertices.
float Area(const Mesh& mesh)
{
    const std::vector<Vector3>& v = mesh.Vertices();
    const std::vector<int32_t> indices = mesh.AllTriangles();
    float area = 0;
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        Vector3 a = v[static_cast<size_t>(indices[i])], b = v[static_cast<size_t>(indices[i + 1])],
                c = v[static_cast<size_t>(indices[i + 2])];
        // Half the cross product of two edges is positive for a counter-clockwise triangle: (0,
        // 0), (100, 0), (0, 100) gives 5000. Clockwise triangles subtract, overlapping ones count
        // twice, and z is ignored.
        area += 0.5f * ((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
    }
    return area;
}

class ImageMeshes : public UiFixture {
protected:
    Image& MakeImage(Vector2 size = { 100, 100 })
    {
        Image& image = AddTo<Image>(MakeBox("Image", { 400, 300 }, size));
        Layout();
        return image;
    }
};

struct FillCase {
    const char* name;
    FillMethod method;
    int32_t origin;
    bool clockwise;
    float amount;
    float expected_area; ///< Of a 100 x 100 image; positive means every triangle is counter-clockwise.
};

class FillAreas : public ImageMeshes, public ::testing::WithParamInterface<FillCase> { };

TEST_P(FillAreas, CoverTheFilledShareOfTheRectangle)
{
    const FillCase& c = GetParam();
    Image& image = MakeImage();
    image.type = ImageType::Filled;
    image.fillMethod = c.method;
    image.fillOrigin = c.origin;
    image.fillClockwise = c.clockwise;
    image.fillAmount = c.amount;
    EXPECT_NEAR(Area(*image.GetMesh()), c.expected_area, 0.5f);
}

// The expected area is the clamped amount times 10000, so 7.0 counts as 1 and gives 10000, and NaN
// has to count as 0. An eighth turn is a triangle with two sides of 50, which is 1250.
INSTANTIATE_TEST_SUITE_P(Fills, FillAreas,
    ::testing::Values(FillCase { "HorizontalHalf", FillMethod::Horizontal, 0, true, 0.5f, 5000 },
        FillCase { "VerticalFromTop", FillMethod::Vertical, 1, true, 0.25f, 2500 },
        FillCase { "RadialQuarter", FillMethod::Radial360, 0, true, 0.25f, 2500 },
        FillCase { "RadialEighthCounterClockwise", FillMethod::Radial360, 2, false, 0.125f, 1250 },
        FillCase { "RadialThreeQuarters", FillMethod::Radial360, 3, true, 0.75f, 7500 },
        FillCase { "RadialFull", FillMethod::Radial360, 0, true, 1.0f, 10000 },
        FillCase { "Empty", FillMethod::Radial360, 0, true, 0.0f, 0 },
        FillCase { "NotANumberFillsNothing", FillMethod::Radial360, 0, true, std::nanf(""), 0 },
        FillCase { "AboveOneIsFull", FillMethod::Horizontal, 0, true, 7.0f, 10000 }),
    [](const ::testing::TestParamInfo<FillCase>& param_info) { return std::string(param_info.param.name); });

TEST_F(ImageMeshes, HorizontalFillFromTheRightKeepsTheRightPart)
{
    Image& image = MakeImage();
    image.type = ImageType::Filled;
    // Origin 1 is the right edge for the horizontal method, which the image uses unless told
    // otherwise. The filled 30 percent is then x 20 to 50.
    image.fillOrigin = 1;
    image.fillAmount = 0.3f;
    float min_x = 1e9f;
    for (const Vector3& vertex : image.GetMesh()->Vertices())
        min_x = std::min(min_x, vertex.x);
    EXPECT_NEAR(min_x, 20.0f, 0.01f);
}

TEST_F(ImageMeshes, RadialFillStartsAtTheOriginAndTurnsClockwise)
{
    Image& image = MakeImage();
    image.type = ImageType::Filled;
    image.fillMethod = FillMethod::Radial360;
    image.fillOrigin = 2; // top
    image.fillAmount = 0.25f;
    // A quarter clockwise from the top covers the upper-right quarter only.
    for (const Vector3& vertex : image.GetMesh()->Vertices()) {
        // The centre of the turn lies at (0, 0), so vertices may sit on the axes; the margin takes
        // up rounding.
        EXPECT_GE(vertex.x, -0.01f);
        EXPECT_GE(vertex.y, -0.01f);
    }
}

TEST_F(ImageMeshes, SlicedKeepsCornersAndStretchesTheMiddle)
{
    auto texture = std::make_shared<Texture>(32, 32);
    Image& image = MakeImage({ 200, 100 });
    image.sprite = Sprite::Create(texture);
    image.type = ImageType::Sliced;
    image.sliceBorder = { 8, 8, 8, 8 };
    std::shared_ptr<const Mesh> mesh = image.GetMesh();
    // Neighbouring pieces do not share vertices, so nine pieces make 36.
    EXPECT_EQ(mesh->VertexCount(), 9 * 4);
    // The bottom-left piece is 8 x 8 units and spans 8 x 8 texels.
    EXPECT_EQ(mesh->Vertices()[2], (Vector3 { -92, -42, 0 }));
    // Vertex 2 is the piece's inner corner, 8 texels into a 32-texel texture: 8 / 32 = 0.25.
    EXPECT_NEAR(mesh->UVs(0)[2].x, 0.25f, 1e-6f);
    EXPECT_NEAR(Area(*mesh), 200.0f * 100.0f, 0.5f);

    image.fillCenter = false;
    EXPECT_EQ(image.GetMesh()->VertexCount(), 8 * 4);
    // The middle left out is 200 - 16 by 100 - 16 units, or 184 x 84, so 4544 of the 20000 remain.
    EXPECT_NEAR(Area(*image.GetMesh()), 200.0f * 100.0f - 184.0f * 84.0f, 0.5f);
}

TEST_F(ImageMeshes, PreserveAspectFitsTheSpriteCentred)
{
    auto texture = std::make_shared<Texture>(64, 32);
    Image& image = MakeImage({ 100, 100 });
    image.sprite = Sprite::Create(texture);
    image.preserveAspect = true;
    Rect drawn = image.DrawnRect();
    // A 64 x 32 sprite is twice as wide as high, so the width of 100 limits it and the height
    // becomes 50, with 25 left free above and below.
    EXPECT_EQ(drawn, (Rect { -50, -25, 100, 50 }));
}

TEST_F(ImageMeshes, RebuildsWhenItsLookChangesAndNotOtherwise)
{
    Image& image = MakeImage();
    // Holding the old mesh keeps its address from being reused, so comparing pointers tells
    // reliably whether a new mesh was built.
    std::shared_ptr<const Mesh> first = image.GetMesh();
    EXPECT_EQ(image.GetMesh(), first);
    image.color = { 0, 1, 0, 1 };
    std::shared_ptr<const Mesh> recoloured = image.GetMesh();
    EXPECT_NE(recoloured, first);
    EXPECT_EQ(recoloured->Colors()[0], (Color { 0, 1, 0, 1 }));
    image.GetEntity().Get<UiRect>()->SetAnchoredPosition({ 300, 200 });
    Layout();
    EXPECT_EQ(image.GetMesh(), recoloured) << "a move changes the world matrix, not the local mesh";
    image.GetEntity().Get<UiRect>()->SetSizeDelta({ 50, 50 });
    Layout();
    EXPECT_NE(image.GetMesh(), recoloured);
    EXPECT_NEAR(Area(*image.GetMesh()), 2500.0f, 0.5f);
}

} // namespace

} // namespace eng::test
