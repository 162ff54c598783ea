/*
 * Draws small scenes through the GL renderer and compares chosen pixels of the finished picture
 * with colours worked out by hand. Under the fixture's camera as it stands, one world unit is one
 * pixel of a 320 by 240 screen with y pointing up, so positions in a scene can be read as pixel
 * coordinates. A test adds entities or connects a handler that adds overlay items, calls Frame to
 * draw and read back, and then samples points inside and outside the shapes. Where the picture
 * cannot tell how it was made, a census of draws is asked for before the frame and read after it.
 */
#include "tests/eng/backends/sdlgl/GlRendererTest.h"

#include "eng/backends/sdlgl/GlShaderLibrary.h"

#include "eng/core/Console.h"
#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/io/Folders.h"
#include "eng/io/Png.h"
#include "eng/render/Blit.h"
#include "eng/render/Camera.h"
#include "eng/render/LineRenderer.h"
#include "eng/render/Material.h"
#include "eng/render/Mesh.h"
#include "eng/render/MeshFilter.h"
#include "eng/render/MeshRenderer.h"
#include "eng/render/PropertyBlock.h"
#include "eng/render/RenderState.h"
#include "eng/render/RenderTexture.h"
#include "eng/render/Shader.h"
#include "eng/render/Sprite.h"
#include "eng/render/SpriteRenderer.h"
#include "eng/render/Texture.h"
#include "eng/res/Resources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace eng {
namespace {

TEST_F(GlRendererTest, DrawsASpriteAVertexColouredMeshAndALine)
{
    // The position is the centre and the size the full width: the sprite spans x 40 to 80 and y
    // 100 to 140, so (45, 105) lies just inside its lower left corner.
    AddSprite("sprite", { 60.0f, 120.0f, 0.0f }, 40.0f, Solid(kRed));

    Entity& quad = CreateEntity("mesh");
    Mesh& mesh = quad.Add<MeshFilter>().GetOrCreateMesh();
    mesh.SetVertices({ { 140, 100, 0 }, { 180, 100, 0 }, { 180, 140, 0 }, { 140, 140, 0 } });
    mesh.SetColors({ Color { 0, 1, 0, 1 }, Color { 0, 1, 0, 1 }, Color { 0, 0, 1, 1 }, Color { 0, 0, 1, 1 } });
    mesh.SetTriangles({ 0, 1, 2, 0, 2, 3 });
    quad.Add<MeshRenderer>().SetSharedMaterial(std::make_shared<Material>(Shader::Find("Unlit/VertexColor")));

    auto& line = CreateEntity("line").Add<LineRenderer>();
    line.SetPositions({ { 240, 40, 0 }, { 240, 200, 0 } });
    // Ten units around x = 240 reach from 235 to 245, so x 243 is still on the line and x 250 is
    // off it.
    line.startWidth = line.endWidth = 10.0f;
    line.startColor = line.endColor = Color { 0, 0, 1, 1 };

    PngImage image = Frame();
    ExpectColour(image, 60, 120, kRed);
    ExpectColour(image, 45, 105, kRed);
    ExpectColour(image, 85, 120, kBlack); // past the sprite's right edge at 80
    // The tolerance covers the gradient: the pixel's centre is 1.5 units up a quad 40 high, so
    // about 4% of the blue, some 10 levels, is already mixed in.
    ExpectColour(image, 160, 101, kGreen, 12); // bottom vertices green, top blue
    ExpectColour(image, 160, 139, kBlue, 12);
    ExpectColour(image, 240, 120, kBlue);
    ExpectColour(image, 243, 60, kBlue);
    ExpectColour(image, 250, 120, kBlack);
    ExpectColour(image, 10, 10, kBlack);
}

TEST_F(GlRendererTest, HigherSortingOrderDrawsOverAndTintsMultiply)
{
    // This one spans x 80 to 120 and the red one x 60 to 100. Both cover x 90, while x 70 belongs
    // to the red one alone. Adding the upper one first also shows that creation order does not
    // decide.
    SpriteRenderer& over = AddSprite("over", { 100.0f, 120.0f, 5.0f }, 40.0f, Solid(kWhite));
    over.sortingOrder = 1;
    over.color = Color { 0, 1, 0, 1 };
    AddSprite("under", { 80.0f, 120.0f, -5.0f }, 40.0f, Solid(kRed));
    SpriteRenderer& half = AddSprite("half", { 200.0f, 120.0f, 0.0f }, 40.0f, Solid(kWhite));
    half.color = Color { 1, 1, 1, 0.5f };

    PngImage image = Frame();
    ExpectColour(image, 70, 120, kRed);
    ExpectColour(image, 90, 120, kGreen); // overlap: the higher order wins although it is farther
    ExpectColour(image, 200, 120, { 128, 128, 128, 255 }, 4); // half white over black
}

TEST_F(GlRendererTest, KeywordsSwitchShaderVariants)
{
    auto grey = std::make_shared<Material>(Resources::LoadShader("Korvun/LuxeSpriteShader"));
    grey->EnableKeyword("GRAYSCALE");
    grey->SetFloat("_Fill", 0.0f);
    AddSprite("grey", { 60.0f, 120.0f, 0.0f }, 40.0f, Solid(kRed)).SetSharedMaterial(grey);

    auto fill = std::make_shared<Material>(Resources::LoadShader("Korvun/LuxeSpriteShader"));
    fill->SetTexture("_SecondTex", Solid(kBlue));
    fill->EnableKeyword("USE_SECOND_TEXTURE");
    fill->EnableKeyword("_FILLMODE_HORIZONTAL");
    // The sprite spans x 180 to 220, so half a fill puts the border at x 200, between the two
    // points sampled below.
    fill->SetFloat("_Fill", 0.5f);
    AddSprite("fill", { 200.0f, 120.0f, 0.0f }, 40.0f, Solid(kRed)).SetSharedMaterial(fill);

    PngImage image = Frame();
    // Red weighs 0.299 in the usual luma sum, and 0.299 x 255 is about 76.
    ExpectColour(image, 60, 120, { 76, 76, 76, 255 }, 4);
    ExpectColour(image, 190, 120, kBlue); // the filled half shows the to-look
    ExpectColour(image, 210, 120, kRed);
}

TEST_F(GlRendererTest, GlyphCoverageDrawsAsAlpha)
{
    // The size given here is only a start: SetCoverageTopDown brings its own, 4 by 4.
    auto page = std::make_shared<Texture>(1, 1, TextureFormat::Alpha8);
    std::vector<uint8_t> coverage(4 * 4, 255);
    // Rows are given top first, so the first 8 of the 16 bytes are the two upper rows. The sprite
    // spans y 100 to 140 counted upwards, which leaves y 130 empty and y 110 covered.
    std::fill(coverage.begin(), coverage.begin() + 8, 0); // top half empty
    page->SetCoverageTopDown(4, 4, coverage);
    // Without filtering the border between the empty and the covered rows stays sharp.
    page->filterMode = FilterMode::Point;
    page->Apply();
    SpriteRenderer& text = AddSprite("text", { 160.0f, 120.0f, 0.0f }, 40.0f, page);
    text.SetSharedMaterial(std::make_shared<Material>(Shader::Find("UI/Text")));
    // The page holds coverage and no colour, so the yellow in the picture has to come from this
    // tint.
    text.color = Color { 1, 1, 0, 1 };

    PngImage image = Frame();
    ExpectColour(image, 160, 110, { 255, 255, 0, 255 });
    ExpectColour(image, 160, 130, kBlack);
}

TEST_F(GlRendererTest, InterfaceOverlayDrawsInScreenPixelsOverTheCameras)
{
    AddSprite("map", { 160.0f, 120.0f, 0.0f }, 200.0f, Solid(kRed));
    auto quad = std::make_shared<Mesh>();
    quad->SetVertices({ { 0, 0, 0 }, { 20, 0, 0 }, { 20, 20, 0 }, { 0, 20, 0 } });
    quad->SetTriangles({ 0, 1, 2, 0, 2, 3 });
    // The handler runs while a frame's draw list is put together, after this statement. It
    // captures the mesh by reference, so the mesh has to live until the last frame is drawn.
    Connection interface = RenderState::Current().OverlayRequested().Connect([&](DrawList& list) {
        DrawItem item;
        item.mesh = quad;
        item.material = std::make_shared<Material>(Shader::Find("Unlit/Color"));
        item.block.SetColor(Shader::PropertyToID("_Color"), Color { 0, 1, 0, 1 });
        // The 20 by 20 square lands on x 150 to 170 and y 110 to 130, whatever the cameras show.
        item.world = Matrix4x4::TRS({ 150.0f, 110.0f, 0.0f }, {}, Vector3::One());
        list.AddOverlay(item);
    });

    Connection masked = RenderState::Current().OverlayRequested().Connect([&](DrawList& list) {
        DrawItem item;
        item.mesh = quad;
        // No colour is set on this item, and the shader's own default shows as white.
        item.material = std::make_shared<Material>(Shader::Find("Unlit/Color"));
        item.world = Matrix4x4::TRS({ 40.0f, 40.0f, 0.0f }, {}, Vector3::One());
        item.clip_rect = Rect { 40.0f, 40.0f, 10.0f, 20.0f }; // the left half of the square
        list.AddOverlay(item);
    });

    PngImage image = Frame();
    ExpectColour(image, 160, 120, kGreen);
    ExpectColour(image, 140, 120, kRed);
    ExpectColour(image, 45, 50, kWhite);
    // The map starts at x 60, so what shows here is the camera's black background and not the red.
    ExpectColour(image, 55, 50, kBlack); // clipped: the background shows
}

TEST_F(GlRendererTest, APlainColourOverTheWholeScreenLooksAsBlendedOverEverythingBeforeIt)
{
    // A message's dimming: what lies under it is drawn toned rather than covered by a second layer, so each case
    // draws it once as it folds and once clipped to the whole screen, which keeps it a layer of its own.
    struct Case {
        const char* name;
        Rect camera_rect; ///< Viewport units: a camera beside part of the screen leaves the window's clear there.
        Color cover;
        /// A sorted flat view may keep its still items in pictures, which it lays untoned: the cover stays.
        CameraSortMode sort = CameraSortMode::DepthTested;
        // Whether the renderer should take the cover into the draws beneath it, which leaves one
        // overlay draw fewer.
        bool folds = true;
    } cases[] = {
        { "half dark over the whole view", { 0.0f, 0.0f, 1.0f, 1.0f }, Color { 0.0f, 0.0f, 0.0f, 0.45f } },
        { "a tinted cover", { 0.0f, 0.0f, 1.0f, 1.0f }, Color { 0.8f, 0.4f, 0.1f, 0.6f } },
        { "a view over half the screen", { 0.0f, 0.0f, 0.5f, 1.0f }, Color { 0.2f, 0.3f, 0.9f, 0.5f } },
        { "an opaque cover", { 0.0f, 0.0f, 1.0f, 1.0f }, Color { 0.3f, 0.6f, 0.2f, 1.0f } },
        { "a view keeping still pictures", { 0.0f, 0.0f, 1.0f, 1.0f }, Color { 0.0f, 0.0f, 0.0f, 0.45f },
            CameraSortMode::SortedByDepth, false },
    };
    // Neither black nor equal to a cover, so the bare background shows whether it was toned as
    // well.
    camera->backgroundColor = Color { 0.1f, 0.2f, 0.7f, 1.0f };
    // In the full view this spans x 40 to 160 and the see-through sprite x 110 to 170: (60, 120)
    // reads one layer, (140, 120) both.
    AddSprite("opaque", { 100.0f, 120.0f, 0.0f }, 120.0f, Solid(kRed));
    AddSprite("see-through", { 140.0f, 120.0f, -1.0f }, 60.0f, Solid({ 0, 255, 0, 128 })).sortingOrder = 1;
    auto quad = std::make_shared<Mesh>();
    quad->SetVertices({ { 0, 0, 0 }, { 1, 0, 0 }, { 1, 1, 0 }, { 0, 1, 0 } });
    quad->SetTriangles({ 0, 1, 2, 0, 2, 3 });
    // Stretches the unit square to the size asked for, so the three overlay items share one mesh
    // and differ in colour, place and scale.
    const auto plain = [&](Color colour, Vector3 at, Vector3 size) {
        DrawItem item;
        item.mesh = quad;
        item.material = std::make_shared<Material>(Shader::Find("Unlit/Color"));
        item.block.SetColor(Shader::PropertyToID("_Color"), colour);
        item.world = Matrix4x4::TRS(at, {}, size);
        return item;
    };
    // The handler reads these two by reference at each frame, so the loop below switches cover and
    // clipping without connecting again.
    Color cover;
    bool clipped = false;
    Connection interface = RenderState::Current().OverlayRequested().Connect([&](DrawList& list) {
        // Order matters in this list. The yellow square comes before the cover and has to be
        // dimmed with the map; the white one comes after it and has to stay bright, folded or not.
        list.AddOverlay(plain(Color { 1.0f, 1.0f, 0.0f, 0.5f }, { 200.0f, 40.0f, 0.0f }, { 60.0f, 60.0f, 1.0f }));
        DrawItem dimming = plain(cover, {}, { 320.0f, 240.0f, 1.0f });
        if (clipped) dimming.clip_rect = Rect { 0.0f, 0.0f, 320.0f, 240.0f };
        list.AddOverlay(dimming);
        list.AddOverlay(plain(Color { 1.0f, 1.0f, 1.0f, 1.0f }, { 240.0f, 160.0f, 0.0f }, { 40.0f, 40.0f, 1.0f }));
    });
    // Counts the overlay's draws in a frame of its own. Entries of pass -1 with two triangles are
    // the three squares of the handler: 3 when the cover is drawn, 2 when it is folded into the
    // others.
    const auto cover_draws = [&] {
        backend->CountNextFrame();
        engine->Tick();
        return std::ranges::count_if(backend->LastCensus().entries,
            [](const DrawCensusEntry& entry) { return entry.pass == -1 && entry.triangles == 2; });
    };
    // In the full view the points fall on the red sprite, on the see-through one, on the yellow
    // and white squares and on bare background. With the camera on the left half, x 230 and beyond
    // lie outside its viewport.
    const std::pair<int, int> points[]
        = { { 60, 120 }, { 140, 120 }, { 125, 100 }, { 230, 70 }, { 210, 50 }, { 260, 180 }, { 300, 10 }, { 10, 230 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        camera->rect = c.camera_rect;
        camera->sortMode = c.sort;
        cover = c.cover;
        // The clipped picture is the reference, so it is drawn first and the folded one is held
        // against it.
        clipped = true;
        EXPECT_EQ(cover_draws(), 3) << "clipped, the cover is drawn";
        const PngImage blended = Frame();
        clipped = false;
        EXPECT_EQ(cover_draws(), c.folds ? 2 : 3) << "the cover is laid on what lies under it";
        const PngImage folded = Frame();
        for (const auto& [x, y] : points) {
            const Color32 drawn = At(blended, x, y);
            // Toning the layers first and blending afterwards rounds at other steps than covering
            // the finished picture, hence the two levels.
            ExpectColour(folded, x, y, drawn, 2);
        }
        const Color32 red = At(folded, 60, 120);
        const Color32 green = At(folded, 140, 120);
        // An opaque cover hides both layers and makes the two points equal, so a difference is
        // asked of see-through covers alone.
        if (c.cover.a < 1.0f) {
            EXPECT_NE(std::tie(red.r, red.g), std::tie(green.r, green.g)) << "the layers still show";
        }
    }
}

TEST_F(GlRendererTest, ViewportRectsLimitWhatACameraClearsAndDraws)
{
    // Spans x 60 to 260, well into the right half: the red would show at x 200 if the second
    // camera did not clear over it.
    AddSprite("wide", { 160.0f, 120.0f, 0.0f }, 200.0f, Solid(kRed));
    Entity& holder = CreateEntity("Right camera");
    holder.GetTransform().SetPosition({ 160.0f, 120.0f, -10.0f });
    Camera& right = holder.Add<Camera>();
    right.orthographicSize = 120.0f;
    // Fractions of the screen: the right half is x 160 to 320.
    right.rect = { 0.5f, 0.0f, 0.5f, 1.0f };
    // A camera of greater depth draws later, so its clear lands on top of what the first camera
    // drew.
    right.depth = 1.0f;
    right.backgroundColor = Color { 0, 0, 1, 1 };
    right.cullingMask = 0; // clears its half and draws nothing there

    PngImage image = Frame();
    ExpectColour(image, 100, 120, kRed);
    ExpectColour(image, 10, 120, kBlack);
    ExpectColour(image, 200, 120, kBlue);
    ExpectColour(image, 310, 10, kBlue);
}

TEST_F(GlRendererTest, DepthTestedCamerasKeepTheNearerSurface)
{
    camera->orthographic = false;
    camera->fieldOfView = 60.0f;
    camera->sortMode = CameraSortMode::DepthTested;
    camera->GetTransform().SetPosition({ 0.0f, 0.0f, -10.0f });
    auto square = [&](const char* name, float z, Color colour, int order) {
        Entity& entity = CreateEntity(name);
        Mesh& mesh = entity.Add<MeshFilter>().GetOrCreateMesh();
        // The depth sits in the vertices while both entities stay at the origin. At a field of
        // view of 60 degrees half the view's height is 5.8 units at distance 10 and 8.7 at
        // distance 15, so both squares, 2 units to each side, cover the centre.
        mesh.SetVertices({ { -2, -2, z }, { 2, -2, z }, { 2, 2, z }, { -2, 2, z } });
        mesh.SetTriangles({ 0, 1, 2, 0, 2, 3 });
        auto& renderer = entity.Add<MeshRenderer>();
        auto material = std::make_shared<Material>(Shader::Find("Unlit/Color"));
        material->SetMainColor(colour);
        renderer.SetSharedMaterial(material);
        renderer.sortingOrder = order;
    };
    // The near square is drawn first; without the depth test the far one would cover it.
    square("near", 0.0f, Color { 0, 1, 0, 1 }, 0);
    square("far", 5.0f, Color { 1, 0, 0, 1 }, 1);

    PngImage image = Frame();
    ExpectColour(image, 160, 120, kGreen);
}

// A frame of tens of thousands of triangles reaches the rasteriser in several parts: each layer shows, blended over
// the ones drawn before it, whether it is a single quad or thousands of small ones.
TEST_F(GlRendererTest, LayersOfManyTrianglesBlendInDrawingOrder)
{
    // A grid of quads in one colour, from x = 20 to its right edge and 160 units high. Since each
    // layer ends 40 short of the one under it, there is a strip just inside its right edge where
    // it is the topmost.
    struct Layer {
        const char* name;
        Color colour;
        float right; ///< Every layer starts at x = 20; each stops short of the one under it.
        int columns; ///< Its quads across and up: two triangles each.
        int rows;
    };
    // Together 16,002 quads, or 32,004 triangles. The single quads among the large grids show
    // whether a small draw keeps its place between big ones.
    const Layer layers[] = {
        { "one quad", Color { 1, 0, 0, 0.5f }, 300.0f, 1, 1 },
        { "a thousand quads", Color { 0, 1, 0, 0.5f }, 260.0f, 40, 25 },
        { "three thousand quads", Color { 0, 0, 1, 0.5f }, 220.0f, 60, 50 },
        { "one more quad", Color { 1, 1, 1, 0.5f }, 180.0f, 1, 1 },
        { "twelve thousand quads", Color { 1, 1, 0, 0.5f }, 140.0f, 150, 80 },
    };
    int order = 0;
    for (const Layer& layer : layers) {
        Entity& entity = CreateEntity(layer.name);
        Mesh& mesh = entity.Add<MeshFilter>().GetOrCreateMesh();
        std::vector<Vector3> corners;
        std::vector<int> triangles;
        // The last layer's quads are 120 / 150 = 0.8 units wide, less than a pixel. Neighbours
        // share their corners, so a pixel still gets the layer's colour once; a gap or an overlap
        // would show in the blend.
        const float width = (layer.right - 20.0f) / static_cast<float>(layer.columns);
        const float height = 160.0f / static_cast<float>(layer.rows);
        // A grid has one more corner than quads in each direction, hence the inclusive bounds.
        for (int row = 0; row <= layer.rows; ++row)
            for (int column = 0; column <= layer.columns; ++column)
                corners.push_back(
                    { 20.0f + width * static_cast<float>(column), 40.0f + height * static_cast<float>(row), 0.0f });
        for (int row = 0; row < layer.rows; ++row)
            for (int column = 0; column < layer.columns; ++column) {
                // A row holds columns + 1 corners. With 40 columns, row 1 and column 0 give corner
                // 41 and above 82, and the triangles (41, 42, 83) and (41, 83, 82).
                const int corner = row * (layer.columns + 1) + column;
                const int above = corner + layer.columns + 1;
                triangles.insert(triangles.end(), { corner, corner + 1, above + 1, corner, above + 1, above });
            }
        // The colours come first because they need the number of corners, which the move on the
        // next line takes away.
        mesh.SetColors(std::vector<Color>(corners.size(), layer.colour));
        mesh.SetVertices(std::move(corners));
        mesh.SetTriangles(std::move(triangles));
        auto& renderer = entity.Add<MeshRenderer>();
        renderer.SetSharedMaterial(std::make_shared<Material>(Shader::Find("Unlit/VertexColor")));
        // Follows the table's order, so the blend can be worked out below by walking the same
        // table.
        renderer.sortingOrder = order++;
    }

    PngImage image = Frame();
    // Over black, each layer in turn halves what lies under it and adds half its own colour.
    float r = 0.0f, g = 0.0f, b = 0.0f;
    // After two layers the sum is r = 0.25 and g = 0.5, so the pixel at x = 260 - 10 is expected
    // to be (64, 128, 0). The values are carried from layer to layer and must not be reset inside
    // the loop.
    for (const Layer& layer : layers) {
        SCOPED_TRACE(layer.name);
        r = 0.5f * r + 0.5f * layer.colour.r;
        g = 0.5f * g + 0.5f * layer.colour.g;
        b = 0.5f * b + 0.5f * layer.colour.b;
        const auto level = [](float value) { return static_cast<uint8_t>(std::lround(value * 255.0f)); };
        ExpectColour(image, static_cast<int>(layer.right) - 10, 120, { level(r), level(g), level(b), 255 }, 4);
    }
    ExpectColour(image, 310, 120, kBlack);
}

// A camera on the screen, depth-tested or sorted, leaves unshaded what the interface's opaque parts cover, and the
// interface still shows the map through every part of it that is see-through: a tint, or a picture's clear texels.
class GlRendererOcclusionTest : public GlRendererTest, public ::testing::WithParamInterface<CameraSortMode> { };

// Checks the picture and then the cost: the colours show that nothing visible was left out, and
// the count of samples shows that the hidden part was not shaded.
TEST_P(GlRendererOcclusionTest, OpaqueInterfaceHidesTheMapUnderItFromTheRasteriser)
{
    camera->sortMode = GetParam();
    // At 400 units it covers the whole screen, so without an interface it would be shaded at 320 x
    // 240 samples.
    SpriteRenderer& map = AddSprite("map", { 160.0f, 120.0f, 0.0f }, 400.0f, Solid(kRed));
    // The range of u picks which columns of the picture the quad shows; v runs over its full
    // height.
    auto quad = [](float width, float height, float u0, float u1) {
        auto mesh = std::make_shared<Mesh>();
        mesh->SetVertices({ { 0, 0, 0 }, { width, 0, 0 }, { width, height, 0 }, { 0, height, 0 } });
        mesh->SetUVs(0, { { u0, 0 }, { u1, 0 }, { u1, 1 }, { u0, 1 } });
        mesh->SetTriangles({ 0, 1, 2, 0, 2, 3 });
        return mesh;
    };
    // Blue in its five left columns, clear in the rest: its left half reads only blue texels, its right half
    // clear ones but at its left edge.
    auto half_blue = std::make_shared<Texture>(8, 4);
    half_blue->Fill({ 0, 0, 0, 0 });
    // The fifth column lies past the middle at u = 0.5. A filtered read just left of the middle
    // mixes columns 3 and 4, and a clear column 4 would make the left half partly see-through
    // there.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
            half_blue->SetPixel32(x, y, kBlue);
    half_blue->Apply();
    const auto plain = std::make_shared<Material>(Shader::Find("Unlit/Color"));
    const auto sprites = std::make_shared<Material>(Shader::Find("Sprites/Default"));
    const int colour = Shader::PropertyToID("_Color");
    Connection interface = RenderState::Current().OverlayRequested().Connect([&](DrawList& list) {
        DrawItem panel;
        panel.mesh = quad(20, 20, 0, 1);
        panel.material = plain;
        panel.block.SetColor(colour, Color { 0, 1, 0, 1 });
        panel.world = Matrix4x4::TRS({ 150.0f, 110.0f, 0.0f }, {}, Vector3::One());
        list.AddOverlay(panel);
        // Two quads side by side, x 40 to 60 with the blue half and x 60 to 80 with the clear one.
        // They share a picture, so what is opaque has to be told from the part a quad shows and
        // not from the whole texture.
        for (const auto& [left, u0, u1] : { std::tuple { 40.0f, 0.0f, 0.5f }, std::tuple { 60.0f, 0.5f, 1.0f } }) {
            DrawItem pictured;
            pictured.mesh = quad(20, 20, u0, u1);
            pictured.material = sprites;
            pictured.main_texture = half_blue;
            pictured.world = Matrix4x4::TRS({ left, 40.0f, 0.0f }, {}, Vector3::One());
            list.AddOverlay(pictured);
        }
        // A copy of the panel with half the alpha. Red shows through it as (128, 128, 0), so the
        // map under it must still be shaded.
        DrawItem tinted = panel;
        tinted.block.SetColor(colour, Color { 0, 1, 0, 0.5f });
        tinted.world = Matrix4x4::TRS({ 250.0f, 40.0f, 0.0f }, {}, Vector3::One());
        list.AddOverlay(tinted);
        DrawItem clipped = panel;
        clipped.world = Matrix4x4::TRS({ 250.0f, 150.0f, 0.0f }, {}, Vector3::One());
        // Keeps the left 10 of the 20 columns. The map shows at x 265, and the expected count
        // below takes nothing off for this panel, not even for its visible part.
        clipped.clip_rect = Rect { 250.0f, 150.0f, 10.0f, 20.0f };
        list.AddOverlay(clipped);
    });

    // Has to come before the frame it counts.
    backend->CountNextFrame();
    PngImage image = Frame();
    ExpectColour(image, 160, 120, kGreen);
    ExpectColour(image, 50, 50, kBlue);
    ExpectColour(image, 75, 50, kRed); // the clear texels show the map
    ExpectColour(image, 260, 50, { 128, 128, 0, 255 }, 4);
    ExpectColour(image, 255, 160, kGreen);
    ExpectColour(image, 265, 160, kRed); // clipped away: the map

    // The map is shaded everywhere but under the plain panel and the picture's blue half: 2 x 400 pixels.
    uint64_t map_samples = 0;
    // Summed over the entries, so the total holds even if the map is drawn in more than one go.
    for (const DrawCensusEntry& entry : backend->LastCensus().entries)
        if (entry.entity == map.GetEntity().GetObjectId()) map_samples += entry.samples;
    // 76,800 samples less two squares of 20 x 20, which makes 76,000.
    EXPECT_EQ(map_samples, 320u * 240u - 800u);
}

INSTANTIATE_TEST_SUITE_P(SortModes, GlRendererOcclusionTest,
    ::testing::Values(CameraSortMode::DepthTested, CameraSortMode::SortedByDepth),
    [](const ::testing::TestParamInfo<CameraSortMode>& mode) {
        // GoogleTest accepts letters, digits and underscores in a parameter's name, so each mode
        // is given a plain word.
        return mode.param == CameraSortMode::DepthTested ? "DepthTested" : "Sorted";
    });

// A camera, depth-tested or sorted, draws items with and without a picture as they look, whichever of their
// programs the shader cache built first, and blends each that is see-through anywhere: by its tint, its vertex
// colours or its picture; an opaque one covers what lies behind it.
class GlRendererLooksTest : public GlRendererTest, public ::testing::WithParamInterface<CameraSortMode> { };

TEST_P(GlRendererLooksTest, ItemsWithAndWithoutAPictureKeepTheirLooks)
{
    camera->sortMode = GetParam();
    // One quad of 40 by 40 in front of the red band. The three sources of transparency, tint,
    // vertex colour and picture, are varied one at a time so that a failing case names its source.
    struct Case {
        const char* name;
        // The quads start 50 apart and are 40 wide, so they do not touch.
        float left;
        Color vertex_colour;
        float tint_alpha;
        std::shared_ptr<Texture> picture; ///< Null: none.
        Color32 expected; ///< Over the red square behind.
    };
    auto half_green = std::make_shared<Texture>(4, 4);
    half_green->Fill({ 0, 255, 0, 128 });
    half_green->Apply();
    // An alpha of 128 is 128/255, slightly over a half, so the green picture leaves 127 of the
    // red. The half tint and the half vertex alpha give 127.5, taken as 128.
    const Case cases[] = {
        { "opaque plain", 10, { 0, 0, 1, 1 }, 1.0f, nullptr, kBlue },
        { "see-through tint", 60, { 0, 0, 1, 1 }, 0.5f, nullptr, { 128, 0, 128, 255 } },
        { "see-through vertices", 110, { 0, 0, 1, 0.5f }, 1.0f, nullptr, { 128, 0, 128, 255 } },
        { "opaque picture", 160, { 1, 1, 1, 1 }, 1.0f, Solid(kGreen), kGreen },
        { "see-through picture", 210, { 1, 1, 1, 1 }, 1.0f, half_green, { 127, 128, 0, 255 } },
    };
    Entity& behind = CreateEntity("behind");
    Mesh& back = behind.Add<MeshFilter>().GetOrCreateMesh();
    // Farther away and in a lower sorting order than the quads, so it is behind them in both sort
    // modes.
    back.SetVertices({ { 0, 80, 5 }, { 320, 80, 5 }, { 320, 160, 5 }, { 0, 160, 5 } });
    back.SetColors(std::vector<Color>(4, Color { 1, 0, 0, 1 }));
    back.SetTriangles({ 0, 1, 2, 0, 2, 3 });
    behind.Add<MeshRenderer>().SetSharedMaterial(std::make_shared<Material>(Shader::Find("Sprites/Default")));
    for (const Case& c : cases) {
        Entity& entity = CreateEntity(c.name);
        Mesh& mesh = entity.Add<MeshFilter>().GetOrCreateMesh();
        mesh.SetVertices({ { c.left, 100, 0 }, { c.left + 40, 100, 0 }, { c.left + 40, 140, 0 }, { c.left, 140, 0 } });
        mesh.SetUVs(0, { { 0, 0 }, { 1, 0 }, { 1, 1 }, { 0, 1 } });
        mesh.SetColors(std::vector<Color>(4, c.vertex_colour));
        mesh.SetTriangles({ 0, 1, 2, 0, 2, 3 });
        auto material = std::make_shared<Material>(Shader::Find("Sprites/Default"));
        material->SetMainColor({ 1, 1, 1, c.tint_alpha });
        // Cases without a picture leave the texture unset instead of setting a null one, so that
        // items of both kinds meet in one frame.
        if (c.picture) material->SetTexture("_MainTex", c.picture);
        auto& renderer = entity.Add<MeshRenderer>();
        renderer.SetSharedMaterial(material);
        renderer.sortingOrder = 1;
    }
    AddSprite("sprite", { 280.0f, 120.0f, 0.0f }, 20.0f, Solid(kWhite)).sortingOrder = 1;

    // The first frame builds the programs and the second finds them built; the looks must be the
    // same both times.
    for (int frame = 0; frame < 2; ++frame) {
        PngImage image = Frame();
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            ExpectColour(image, static_cast<int>(c.left) + 20, 120, c.expected, 4);
        }
        ExpectColour(image, 280, 120, kWhite);
        // The sprite ends at x 290, so the band behind shows here.
        ExpectColour(image, 300, 120, kRed);
    }
}

INSTANTIATE_TEST_SUITE_P(SortModes, GlRendererLooksTest,
    ::testing::Values(CameraSortMode::DepthTested, CameraSortMode::SortedByDepth),
    [](const ::testing::TestParamInfo<CameraSortMode>& mode) {
        return mode.param == CameraSortMode::DepthTested ? "DepthTested" : "Sorted";
    });

TEST_F(GlRendererTest, CameraIntoARenderTextureReadsBack)
{
    auto target = std::make_shared<RenderTexture>(64, 32);
    Entity& holder = CreateEntity("Grab camera");
    holder.GetTransform().SetPosition({ 0.0f, 0.0f, -10.0f });
    Camera& grab = holder.Add<Camera>();
    // Half the height: 32 units on 32 pixels, so a unit is a pixel and x runs from -32 to 32. The
    // red sprite at -24 to -8 lands on pixels 8 to 24.
    grab.orthographicSize = 16.0f;
    grab.targetTexture = target;
    grab.backgroundColor = Color { 0, 0, 1, 1 };
    // A lower depth than the screen camera's, so the texture is filled before the sprite that
    // shows it is drawn in the same frame.
    grab.depth = -1.0f;
    // Bit 3 selects layer 3. The screen camera gets bit 0 alone, so neither camera sees the
    // other's sprite, and the target is not read while it is being drawn into.
    grab.cullingMask = 1u << 3;
    SpriteRenderer& grabbed = AddSprite("grabbed", { -16.0f, 0.0f, 0.0f }, 16.0f, Solid(kRed));
    grabbed.GetEntity().layer = 3;
    camera->cullingMask = 1u;
    // The screen camera shows the render texture on a sprite.
    AddSprite("screen", { 160.0f, 120.0f, 0.0f }, 64.0f, target);

    PngImage image = Frame();
    std::vector<uint8_t> pixels = target->ReadPixels();
    // Stops the test here, as the reads below index into the bytes without a check of their own.
    ASSERT_EQ(pixels.size(), 64u * 32u * 4u);
    auto pixel = [&](int x, int y) {
        // Four bytes a pixel, row after row: pixel (16, 16) starts at (16 x 64 + 16) x 4 = 4160.
        size_t at = (static_cast<size_t>(y) * 64 + static_cast<size_t>(x)) * 4;
        return Color32 { pixels[at], pixels[at + 1], pixels[at + 2], pixels[at + 3] };
    };
    EXPECT_EQ(pixel(16, 16), kRed);
    EXPECT_EQ(pixel(48, 16), kBlue);
    // The texture is shown 64 pixels wide from x 128, so x 150 reads its column 22, inside the
    // red, and x 180 its column 52, in the blue.
    ExpectColour(image, 150, 120, kRed); // left part of the shown texture
    ExpectColour(image, 180, 120, kBlue);
}

TEST_F(GlRendererTest, ACameraRenderedOnDemandFillsItsTextureBetweenFrames)
{
    auto target = std::make_shared<RenderTexture>(64, 32);
    Entity& holder = CreateEntity("Grab camera");
    holder.GetTransform().SetPosition({ 0.0f, 0.0f, -10.0f });
    Camera& grab = holder.Add<Camera>();
    grab.orthographicSize = 16.0f;
    grab.targetTexture = target;
    grab.backgroundColor = Color { 0, 0, 1, 1 };
    grab.enabled = false; // drawn only when asked
    AddSprite("grabbed", { -16.0f, 0.0f, 0.0f }, 16.0f, Solid(kRed));
    // The grab camera is disabled, so this frame does not fill the target; the call to Render
    // below does.
    Frame();
    ASSERT_TRUE(grab.Render());
    Texture read = target->ReadToTexture();
    EXPECT_EQ(read.GetPixel32(16, 16), kRed);
    EXPECT_EQ(read.GetPixel32(48, 16), kBlue);
    // A round trip through PNG. Both results are checked for an error before their value is taken.
    IoValue<std::vector<uint8_t>> png = target->EncodeToPNG();
    ASSERT_FALSE(png.HasError());
    IoValue<PngImage> decoded = DecodePng(png.Value());
    ASSERT_FALSE(decoded.HasError());
    EXPECT_EQ(decoded.Value().width, 64);
}

TEST_F(GlRendererTest, ABlitThroughAGreyscaleMaterialDesaturatesTheSource)
{
    auto source = std::make_shared<Texture>(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            source->SetPixel32(x, y, x < 4 ? Color32 { 255, 0, 0, 255 } : Color32 { 0, 0, 255, 255 });
    source->Apply();
    auto copied = std::make_shared<RenderTexture>(8, 8);
    auto greyed = std::make_shared<RenderTexture>(8, 8);
    auto greyscale = std::make_shared<Material>(Shader::Find("Sprites/Default"), "Greyscale");
    greyscale->EnableKeyword("GRAYSCALE");
    greyscale->SetFloat("_GrayIntensity", 1.0f);
    // The plain copy is the control: it shows that a blit keeps red and blue as they are, so the
    // loss of hue in the second one comes from the material.
    ASSERT_TRUE(Blit(source, copied));
    ASSERT_TRUE(Blit(source, greyed, greyscale));
    Texture plain = copied->ReadToTexture();
    Texture grey = greyed->ReadToTexture();
    EXPECT_EQ(plain.GetPixel32(1, 1), (Color32 { 255, 0, 0, 255 }));
    EXPECT_EQ(plain.GetPixel32(6, 6), (Color32 { 0, 0, 255, 255 }));
    // Both points lie away from the border between columns 3 and 4, where the two colours could
    // mix.
    for (Color32 pixel : { grey.GetPixel32(1, 1), grey.GetPixel32(6, 6) }) {
        EXPECT_NEAR(pixel.r, pixel.g, 2) << "no hue is left";
        EXPECT_NEAR(pixel.g, pixel.b, 2);
        // Black would pass the two checks above as well, so some brightness is asked for.
        EXPECT_GT(pixel.r, 0);
    }
    EXPECT_NE(grey.GetPixel32(1, 1).r, grey.GetPixel32(6, 6).r) << "red and blue keep different brightness";
}

TEST_F(GlRendererTest, AVariantThatDoesNotCompileIsLoggedAndSkipped)
{
    AddSprite("fine", { 60.0f, 120.0f, 0.0f }, 40.0f, Solid(kRed));
    ShaderDefinition definition;
    definition.name = "Test/Broken";
    // Names the GLSL function texture as if it were a value, which the compiler refuses.
    definition.fragment = "out vec4 o_colour;\nvoid main() { o_colour = texture; }\n";
    auto broken = std::make_shared<Material>(std::make_shared<Shader>(std::move(definition)));
    AddSprite("broken", { 200.0f, 120.0f, 0.0f }, 40.0f, Solid(kWhite)).SetSharedMaterial(broken);

    // Opened before the first frame, since the variant is built when an item first needs it.
    ConsoleCapture capture;
    PngImage image = Frame();
    ExpectColour(image, 60, 120, kRed);
    // The item is left out and the background shows, while the rest of the frame is drawn as
    // usual.
    ExpectColour(image, 200, 120, kBlack);
    auto messages = capture.Messages();
    EXPECT_TRUE(std::any_of(messages.begin(), messages.end(), [](const ConsoleMessage& message) {
        return message.kind == ConsoleMessageKind::Error && message.text.find("did not compile") != std::string::npos;
    }));
    // With the first messages gone, a new one could only come from building the variant again. The
    // renderer has to remember the failure, not just a success.
    capture.Clear();
    Frame();
    EXPECT_TRUE(capture.Messages().empty()) << "logged once, not every frame";
}

TEST_F(GlRendererTest, ChangesReachTheScreenWhenTheirVersionChanges)
{
    std::shared_ptr<Texture> texture = Solid(kRed);
    AddSprite("sprite", { 60.0f, 120.0f, 0.0f }, 40.0f, texture);
    Entity& quad = CreateEntity("mesh");
    Mesh& mesh = quad.Add<MeshFilter>().GetOrCreateMesh();
    mesh.SetVertices({ { 140, 100, 0 }, { 180, 100, 0 }, { 180, 140, 0 }, { 140, 140, 0 } });
    mesh.SetColors(std::vector<Color>(4, Color { 0, 1, 0, 1 }));
    mesh.SetTriangles({ 0, 1, 2, 0, 2, 3 });
    quad.Add<MeshRenderer>().SetSharedMaterial(std::make_shared<Material>(Shader::Find("Unlit/VertexColor")));
    PngImage image = Frame();
    ExpectColour(image, 60, 120, kRed);
    ExpectColour(image, 160, 120, kGreen);

    // Both objects change before the same frame. The mesh shows its new colours at once, while the
    // texture keeps its old look until Apply.
    texture->Fill(kBlue);
    mesh.SetColors(std::vector<Color>(4, Color { 1, 1, 1, 1 }));
    image = Frame();
    ExpectColour(image, 60, 120, kRed); // pixel writes wait for Apply
    ExpectColour(image, 160, 120, kWhite);

    texture->Apply();
    // Only the positions change. The four colours set before still belong to the four vertices, so
    // the quad turns up white at x 200 to 240 and leaves nothing at its old place.
    mesh.SetVertices({ { 200, 100, 0 }, { 240, 100, 0 }, { 240, 140, 0 }, { 200, 140, 0 } });
    image = Frame();
    ExpectColour(image, 60, 120, kBlue);
    ExpectColour(image, 160, 120, kBlack);
    ExpectColour(image, 220, 120, kWhite);
}

TEST_F(GlRendererTest, VariantsAreBuiltOncePerKeywordSet)
{
    // A library of its own starts empty, so the count below covers the requests made here and not
    // what the renderer built.
    GlShaderLibrary library;
    const Shader& zone = *Resources::LoadShader("Korvun/Map/ZoneFill");
    const GlShaderVariant* plain = library.Variant(zone, {});
    ASSERT_NE(plain, nullptr);
    // Asking again must return the same variant, not an equal one.
    EXPECT_EQ(library.Variant(zone, {}), plain);
    // The first pointer is still read after this build, so a variant must stay where it is when
    // the library grows.
    const GlShaderVariant* scanner = library.Variant(zone, { "SHOWSCANNER" });
    ASSERT_NE(scanner, nullptr);
    EXPECT_NE(scanner, plain);
    // Three requests, two keyword sets.
    EXPECT_EQ(library.BuiltCount(), 2u);
    // The scanner variant reads its fade and the global time; the plain one does not.
    auto reads = [](const GlShaderVariant* variant, const char* name) {
        return std::any_of(variant->uniforms.begin(), variant->uniforms.end(),
            [&](const GlUniform& uniform) { return uniform.property_id == Shader::PropertyToID(name); });
    };
    EXPECT_TRUE(reads(scanner, "_AlphaGrid"));
    EXPECT_TRUE(reads(scanner, "_AnimationElapsedTime"));
    EXPECT_FALSE(reads(plain, "_AlphaGrid"));
}

// Works on text alone, so it needs neither the fixture nor a GL context.
TEST(GlShaderLibraryTest, OnlyIdentifiersBecomeDefines)
{
    // A keyword becomes a #define line, so it has to be an identifier. Names that start with GL_
    // or hold two underscores in a row are reserved in GLSL; a name starting with ENG_ is refused
    // too.
    struct Case {
        const char* keyword;
        bool valid;
    } cases[] = {
        { "GRAYSCALE", true },
        { "_FILLMODE_RADIAL", true },
        { "_SHOWSCANNER_ON", true },
        { "", false },
        { "2D", false },
        { "SHOW BARS", false },
        { "GL_FOO", false },
        { "ENG_LOOKUP", false },
        { "A__B", false },
        { "X;Y", false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(Shader::IsValidKeyword(c.keyword), c.valid) << c.keyword;
    // FLIP is a proper identifier that this shader does not declare, and X;Y is no identifier.
    // Both have to be dropped, which leaves GRAYSCALE.
    std::string source
        = GlShaderLibrary::FragmentSource(*Resources::LoadShader("Korvun/Map/Lattice"), { "FLIP", "GRAYSCALE", "X;Y" });
    // GLSL wants #version ahead of any other code, so the defines come right after it.
    EXPECT_TRUE(source.starts_with("#version 330 core\n#define GRAYSCALE\n")) << "only the keywords it declares";
    EXPECT_NE(source.find("uniform sampler2D _Lookup;"), std::string::npos) << "its own source, includes taken in";
    // GLSL itself has no such directive; one left in the text would fail to compile.
    EXPECT_EQ(source.find("#include"), std::string::npos);
    EXPECT_EQ(source.find("X;Y"), std::string::npos);
}

TEST_F(GlRendererTest, EveryBuiltInShaderBuilds)
{
    ConsoleCapture capture;
    float x = 20.0f;
    for (const std::shared_ptr<const Shader>& shader : Shader::All()) {
        auto material = std::make_shared<Material>(shader);
        // Every shader gets the whole set. A keyword that a shader does not declare must be passed
        // over without a message.
        for (const char* keyword : { "GRAYSCALE", "SHOWSCANNER", "SHOWBARS", "ZONESELECTED", "FLIP" })
            material->EnableKeyword(keyword);
        AddSprite(shader->Name(), { x, 20.0f, 0.0f }, 10.0f, Solid(kWhite)).SetSharedMaterial(material);
        x += 20.0f;
    }
    // Programs are built when they are first drawn, so this frame is what compiles them.
    Frame();
    // GoogleTest evaluates the streamed text only when the check fails, so front() is not called
    // on an empty list.
    EXPECT_EQ(capture.Messages().size(), 0u) << capture.Texts().front();
}

TEST_F(GlRendererTest, EveryShaderOfTheGamesDataBuildsWithEachOfItsKeywords)
{
    ConsoleCapture capture;
    std::filesystem::path shaders = PackagedDataFolder() / "shaders";
    // Paths below the folder without their extension and with forward slashes, the form LoadShader
    // takes: Korvun/Map/ZoneFill.frag becomes Korvun/Map/ZoneFill.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(shaders))
        if (entry.path().extension() == ".frag")
            names.push_back(entry.path().lexically_relative(shaders).replace_extension().generic_string());
    // A directory is walked in no set order; sorting gives the same layout on each run.
    std::sort(names.begin(), names.end());
    // An empty or wrong folder would otherwise pass with nothing checked.
    ASSERT_GE(names.size(), 5u);
    float y = 12.0f;
    // Builds the toned variants here, apart from those the renderer builds in the frame below.
    GlShaderLibrary toned;
    for (const std::string& name : names) {
        std::shared_ptr<const Shader> shader = Resources::LoadShader(name);
        ASSERT_NE(shader, nullptr) << name;
        EXPECT_FALSE(shader->IsBuiltIn());
        float x = 12.0f;
        // Runs one step past the last keyword, and that step enables none. A shader with two
        // keywords gets three materials: the first, the second and the plain one.
        for (size_t with = 0; with <= shader->Keywords().size(); ++with) {
            auto material = std::make_shared<Material>(shader);
            if (with < shader->Keywords().size()) material->EnableKeyword(shader->Keywords()[with]);
            // A grid 12 units apart with sprites 10 wide: a row for each shader, a column for each
            // keyword.
            AddSprite(name, { x, y, 0.0f }, 10.0f, Solid(kWhite)).SetSharedMaterial(material);
            // Under a message's dimming each program is drawn toned, its own main run first.
            const GlShaderVariant* variant = toned.Variant(*shader, material->ShaderKeywords(), true, true);
            // GL gives -1 as the location of a uniform the program does not have, so building is
            // not enough: the tone has to be in use.
            EXPECT_TRUE(variant != nullptr && variant->tone_location >= 0) << name << " toned";
            x += 12.0f;
        }
        y += 12.0f;
    }
    Frame();
    EXPECT_EQ(capture.Messages().size(), 0u) << capture.Texts().front();
}

} // namespace
} // namespace eng
