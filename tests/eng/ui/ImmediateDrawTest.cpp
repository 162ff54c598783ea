/*
 * Checks shapes, lines and text that are drawn by direct calls and last for a single frame. A test
 * queues calls on Draw(), steps the harness, then reads the backend's last draw list and keeps the
 * items whose source is Immediate. World shapes go through a camera and are clipped to its
 * viewport, while screen shapes carry no clip rectangle. Bounds are compared in screen pixels,
 * with y running upwards on an 800 x 600 screen.
 */
#include "UiFixture.h"

#include "eng/render/Camera.h"
#include "eng/render/DrawList.h"
#include "eng/render/Mesh.h"
#include "eng/render/Texture.h"
#include "eng/text/FontSet.h"
#include "eng/ui/Image.h"
#include "eng/ui/ImmediateDraw.h"
#include "eng/ui/TextService.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace eng::test {

namespace {

class ImmediateDrawTest : public UiFixture {
protected:
    // The tests read LastDrawList(), so keeping the list is switched on before they step a frame.
    ImmediateDrawTest() { harness.GetBackend().KeepDrawList(true); }

    /// A main camera looking along +z at the origin: 5 units up from the centre are 300 pixels on 800 x 600.
    Camera& MakeMainCamera(Rect viewport = { 0, 0, 1, 1 })
    {
        Entity& entity = CreateEntity("Main Camera");
        entity.tag = "MainCamera";
        entity.GetTransform().SetPosition({ 0, 0, -10 });
        Camera& camera = entity.Add<Camera>();
        // Half the view height in units: 10 units over 600 pixels make 60 pixels per unit.
        camera.orthographicSize = 5.0f;
        camera.rect = viewport;
        return camera;
    }

    ImmediateDraw& Draw() { return Ui().Immediate(); }
    const DrawList& Last() { return harness.GetBackend().GetRender().LastDrawList(); }

    // The pointers lead into the backend's last draw list, so use them before the next Step().
    std::vector<const DrawItem*> ImmediateItems()
    {
        std::vector<const DrawItem*> items;
        for (const DrawItem& item : Last().overlay)
            if (item.source == DrawSource::Immediate) items.push_back(&item);
        return items;
    }

    /// The screen-space bounds of every vertex of the immediate items.
    static Rect BoundsOf(const std::vector<const DrawItem*>& items)
    {
        // Starts inside out so that the first vertex sets both corners. An empty list would give a
        // negative size, so callers check for items first.
        Vector2 low { 1e9f, 1e9f };
        Vector2 high { -1e9f, -1e9f };
        for (const DrawItem* item : items)
            for (Vector3 v : item->mesh->Vertices()) {
                // Vertices are local to the item; its world matrix brings them to screen pixels.
                Vector3 p = item->world.MultiplyPoint3x4(v);
                low = { std::min(low.x, p.x), std::min(low.y, p.y) };
                high = { std::max(high.x, p.x), std::max(high.y, p.y) };
            }
        return { low.x, low.y, high.x - low.x, high.y - low.y };
    }
};

TEST_F(ImmediateDrawTest, WorldShapesAreProjectedThroughTheMainCameraAndClippedToItsViewport)
{
    MakeMainCamera({ 0.5f, 0, 0.5f, 1 }); // the right half: 400 x 600 pixels from x = 400
    struct Case {
        const char* what;
        void (*draw)(ImmediateDraw&);
        Rect expected;
    };
    // The viewport's centre is (600, 300) and a unit is 60 pixels, so x from -1 to 1 becomes 540
    // to 660. The cube runs from y 0 to 2, which is 300 to 420. The sphere's z of 5 changes
    // nothing because the camera is orthographic.
    const Case cases[] = {
        { "a horizontal line two pixels wide",
            [](ImmediateDraw& d) {
                d.Line({ -1, 0, 0 }, { 1, 0, 0 }, 2.0f);
            },
            { 540.0f, 299.0f, 120.0f, 2.0f } },
        { "a cube seen face on",
            [](ImmediateDraw& d) {
                d.SolidCube({ 0, 1, 0 }, { 2, 2, 2 });
            },
            { 540.0f, 300.0f, 120.0f, 120.0f } },
        { "a sphere of radius 1",
            [](ImmediateDraw& d) {
                d.Sphere({ 0, 0, 5 }, 1.0f);
            },
            { 540.0f, 240.0f, 120.0f, 120.0f } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Draw().color = { 1, 0, 0, 1 };
        // Requested anew for each case, since a drawing is used up by the step that shows it.
        c.draw(Draw());
        harness.Step();
        std::vector<const DrawItem*> items = ImmediateItems();
        ASSERT_EQ(items.size(), 1u);
        Rect bounds = BoundsOf(items);
        EXPECT_NEAR(bounds.x, c.expected.x, 0.1f);
        EXPECT_NEAR(bounds.y, c.expected.y, 0.1f);
        EXPECT_NEAR(bounds.width, c.expected.width, 0.1f);
        EXPECT_NEAR(bounds.height, c.expected.height, 0.1f);
        ASSERT_TRUE(items[0]->clip_rect.has_value());
        EXPECT_EQ(*items[0]->clip_rect, (Rect { 400, 0, 400, 600 }));
        EXPECT_EQ(items[0]->mesh->Colors()[0], (Color { 1, 0, 0, 1 }));
    }
}

TEST_F(ImmediateDrawTest, DrawingLastsOneFrameAndComesAfterTheInterface)
{
    MakeMainCamera();
    AddTo<Image>(MakeBox("Panel", { 100, 100 }, { 50, 50 }));
    Draw().Line({ 0, 0, 0 }, { 1, 1, 0 });
    Draw().ScreenLine({ 10, 10 }, { 10, 60 }, 3.0f, Color::White());
    harness.Step();
    const DrawList& list = Last();
    // One line is clipped and the other is not, so the two cannot share an item.
    ASSERT_EQ(list.overlay.size(), 3u) << "the panel, the line clipped to the camera, the screen line";
    EXPECT_EQ(list.overlay[0].source, DrawSource::Overlay);
    EXPECT_EQ(list.overlay[1].source, DrawSource::Immediate);
    EXPECT_TRUE(list.overlay[1].clip_rect.has_value());
    EXPECT_EQ(list.overlay[2].source, DrawSource::Immediate);
    EXPECT_FALSE(list.overlay[2].clip_rect.has_value());
    harness.Step();
    EXPECT_TRUE(ImmediateItems().empty()) << "nothing asked for again, nothing drawn";
}

TEST_F(ImmediateDrawTest, WorldShapesWithoutACameraAreDroppedButScreenDrawingStays)
{
    Draw().Line({ 0, 0, 0 }, { 1, 0, 0 });
    const ImmediateVertex strip[] = { { { 0, 0 }, { 1, 0, 0, 1 } }, { { 10, 0 }, { 0, 1, 0, 1 } },
        { { 0, 10 }, { 0, 0, 1, 1 } }, { { 10, 10 }, { 1, 1, 1, 1 } } };
    Draw().TriangleStrip(strip);
    harness.Step();
    std::vector<const DrawItem*> items = ImmediateItems();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]->mesh->AllTriangles().size(), 6u) << "four strip vertices make two triangles";
    EXPECT_FALSE(items[0]->clip_rect.has_value());
    // The strip is unrolled into separate triangles, so mesh vertices 0 to 2 are the first one and
    // mesh vertex 3 is strip vertex 1, the green one.
    EXPECT_EQ(items[0]->mesh->Colors()[3], (Color { 0, 1, 0, 1 })) << "the second triangle starts at vertex 1";
}

TEST_F(ImmediateDrawTest, ACameraSetForDrawingIsUsedInsteadOfTheMainOneAndPointsBehindAPerspectiveCameraAreSkipped)
{
    MakeMainCamera();
    Entity& side = CreateEntity("Side");
    side.GetTransform().SetPosition({ 0, 0, -10 });
    Camera& perspective = side.Add<Camera>();
    perspective.orthographic = false;
    Draw().SetCamera(&perspective);
    // The camera is at z -10 looking along +z, so z -20 lies 10 units behind it. The line is
    // dropped whole, not cut at the camera.
    Draw().Line({ 0, 0, 0 }, { 0, 0, -20 }); // ends behind the camera
    Draw().Line({ 0, 0, 0 }, { 0, 1, 0 });
    harness.Step();
    std::vector<const DrawItem*> items = ImmediateItems();
    ASSERT_EQ(items.size(), 1u);
    // A line is two separate triangles, hence six vertices.
    EXPECT_EQ(items[0]->mesh->VertexCount(), 6) << "only the visible line";
    Rect bounds = BoundsOf(items);
    // The height checked below comes to about 52 pixels. The main camera would give 60, so the
    // margin of 1 also shows which camera was used.
    EXPECT_NEAR(bounds.y, 300.0f, 0.5f) << "ends snap to pixel centres";
    // 60 degrees of view over 600 pixels: one unit at distance 10 is 300 / (10 tan 30) pixels.
    EXPECT_NEAR(bounds.height, 300.0f / (10.0f * std::tan(30.0f * 3.14159265f / 180.0f)), 1.0f);
}

TEST_F(ImmediateDrawTest, LabelsAreGlyphQuadsInsideTheirRectangleOnAtlasPages)
{
    ASSERT_TRUE(Ui().Text().Fonts().MissingFiles().empty()) << "install fonts-dejavu-core, fonts-noto-core";
    ImmediateTextStyle style;
    style.fontSize = 20;
    style.color = { 0, 1, 0, 1 };
    Draw().Label({ 20, 500, 300, 40 }, "Frame 16.7 ms", style);
    harness.Step();
    std::vector<const DrawItem*> items = ImmediateItems();
    ASSERT_FALSE(items.empty());
    for (const DrawItem* item : items) {
        ASSERT_NE(item->main_texture, nullptr);
        // Glyphs come from single-channel atlas pages; their colour is in the vertices.
        EXPECT_EQ(item->main_texture->Format(), TextureFormat::Alpha8);
    }
    Rect bounds = BoundsOf(items);
    EXPECT_GE(bounds.x, 20.0f);
    EXPECT_LE(bounds.x, 25.0f) << "upper left alignment";
    EXPECT_GE(bounds.y, 500.0f);
    EXPECT_LE(bounds.y + bounds.height, 540.0f);
    EXPECT_EQ(items[0]->mesh->Colors()[0], (Color { 0, 1, 0, 1 }));
}

TEST_F(ImmediateDrawTest, DrawingListenersDrawEveryFrameUntilTheyDisconnect)
{
    int frames = 0;
    Connection panel = Draw().Drawing().Connect([&](ImmediateDraw& draw) {
        ++frames;
        draw.ScreenLine({ 0, 0 }, { 100, 0 }, 1.0f, Color::White());
    });
    harness.Step(3);
    EXPECT_EQ(frames, 3);
    // Three frames leave one item: each frame starts from an empty list instead of adding to the
    // last.
    EXPECT_EQ(ImmediateItems().size(), 1u);
    panel.Disconnect();
    harness.Step();
    EXPECT_TRUE(ImmediateItems().empty());
}

} // namespace

} // namespace eng::test
