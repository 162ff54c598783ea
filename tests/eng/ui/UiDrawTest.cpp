/*
 * Builds small interfaces, steps a frame and reads the overlay part of the draw list that the
 * frame left behind. The tests check draw order, pixel positions, faded colours, glyph textures
 * and clipping. Changes to elements show up in the list only after another Step, so each check
 * follows one.
 */
#include "UiFixture.h"

#include "eng/render/Camera.h"
#include "eng/render/DrawList.h"
#include "eng/render/Mesh.h"
#include "eng/render/RenderState.h"
#include "eng/render/Texture.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/PanelGroup.h"
#include "eng/ui/TextService.h"

#include <array>
#include <string>
#include <vector>

namespace eng::test {

namespace {

/// These tests read the frame's draw list, which a headless frame builds only when asked.
class UiDraw : public UiFixture {
protected:
    UiDraw() { harness.GetBackend().KeepDrawList(true); }
};

std::vector<std::string> OverlayNames(const DrawList& list)
{
    std::vector<std::string> names;
    // Keeps the list's order, which is the draw order. An item whose entity can't be found adds no
    // name, so the result may be shorter than the overlay list.
    for (const DrawItem& item : list.overlay)
        if (auto* entity = dynamic_cast<Entity*>(FindObject(item.entity))) names.push_back(entity->name);
    return names;
}

TEST_F(UiDraw, CanvasesDrawBySortOrderAndGraphicsInHierarchyOrder)
{
    // The front canvas is made first, so order of creation alone would put Popup ahead of the
    // others and fail the test.
    Canvas& front = MakeCanvas("Front", 10);
    Canvas& back = MakeCanvas("Back", 0);
    UiRect& panel = MakeBox("Panel", { 400, 300 }, { 200, 200 }, &back.Rect());
    AddTo<Image>(panel);
    AddTo<Image>(MakeBox("Child", { 50, 50 }, { 20, 20 }, &panel));
    AddTo<Image>(MakeBox("Sibling", { 100, 100 }, { 20, 20 }, &back.Rect()));
    AddTo<Image>(MakeBox("Popup", { 400, 300 }, { 100, 100 }, &front.Rect()));
    harness.Step();
    EXPECT_EQ(OverlayNames(harness.GetBackend().GetRender().LastDrawList()),
        (std::vector<std::string> { "Panel", "Child", "Sibling", "Popup" }));
}

TEST_F(UiDraw, OverlayItemsAreInScreenPixels)
{
    AddTo<Image>(MakeBox("Box", { 100, 50 }, { 20, 10 }));
    harness.Step();
    const DrawList& list = harness.GetBackend().GetRender().LastDrawList();
    ASSERT_EQ(list.overlay.size(), 1u);
    const DrawItem& item = list.overlay[0];
    EXPECT_EQ(item.source, DrawSource::Overlay);
    // The first vertex is the bottom-left corner: 100 - 20 / 2 = 90 and 50 - 10 / 2 = 45.
    Vector3 corner = item.world.MultiplyPoint3x4(item.mesh->Vertices()[0]);
    EXPECT_NEAR(corner.x, 90.0f, 0.01f);
    EXPECT_NEAR(corner.y, 45.0f, 0.01f);
}

TEST_F(UiDraw, PanelGroupAlphaFadesVertexColoursAndZeroAlphaDrawsNothing)
{
    UiRect& panel = MakeRect("Panel", { 0, 0 }, { 1, 1 }, {}, {});
    PanelGroup& group = AddTo<PanelGroup>(panel);
    AddTo<Image>(MakeBox("Box", { 100, 100 }, { 10, 10 }, &panel)).color = { 1, 1, 1, 0.8f };
    group.alpha = 0.5f;
    harness.Step();
    const DrawList& list = harness.GetBackend().GetRender().LastDrawList();
    ASSERT_EQ(list.overlay.size(), 1u);
    // The group's alpha is multiplied into the vertex colour: 0.8 x 0.5 = 0.4. The panel has no
    // graphic of its own, so the box is the only item.
    EXPECT_FLOAT_EQ(list.overlay[0].mesh->Colors()[0].a, 0.4f);
    group.alpha = 0.0f;
    harness.Step();
    EXPECT_TRUE(harness.GetBackend().GetRender().LastDrawList().overlay.empty());
}

TEST_F(UiDraw, LabelsAreTexturedByGlyphAtlasPages)
{
    Label& label = AddTo<Label>(MakeBox("Title", { 400, 300 }, { 300, 40 }));
    label.SetText("Vesko");
    harness.Step();
    const DrawList& list = harness.GetBackend().GetRender().LastDrawList();
    ASSERT_EQ(list.overlay.size(), 1u);
    const std::shared_ptr<Texture>& page = list.overlay[0].main_texture;
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->Format(), TextureFormat::Alpha8);
    uint64_t version = page->Version();
    int rebuilt = 0;
    // Connected after the first text has been drawn, so the count covers only glyphs added later.
    // The second text brings in new letters; the third merely reorders the ones already there.
    Connection notice = Ui().Text().AtlasRebuilt().Connect([&] { ++rebuilt; });
    label.SetText("Vesko qzj");
    harness.Step();
    EXPECT_GT(page->Version(), version) << "new glyphs reach the page texture";
    EXPECT_EQ(rebuilt, 1) << "the atlas tells that it changed";
    harness.Step();
    label.SetText("zjq Vesko");
    harness.Step();
    EXPECT_EQ(rebuilt, 1) << "glyphs it already had change nothing";
}

TEST_F(UiDraw, ACanvasDrawnThroughACameraFillsItsViewportAndIsClippedToIt)
{
    Entity& eye = CreateEntity("Interface camera");
    Camera& camera = eye.Add<Camera>();
    camera.rect = { 0.25f, 0.0f, 0.5f, 1.0f }; // 400 x 600 pixels from x = 200: a letterboxed phone screen
    Canvas& canvas = MakeCanvas("Letterboxed");
    canvas.renderMode = CanvasRenderMode::ScreenSpaceCamera;
    canvas.worldCamera = &camera;
    canvas.planeDistance = 5.0f;
    canvas.scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    // The viewport is 400 x 600, so both axes give a scale of 2 and it does not matter which one
    // the canvas matches. Measured by the full screen width it would be 800 / 200 = 4.
    canvas.referenceResolution = { 200.0f, 300.0f };
    UiRect& back = MakeRect("Back", { 0, 0 }, { 1, 1 }, {}, {}, { 0.5f, 0.5f }, &canvas.Rect());
    AddTo<Image>(back);
    harness.Step();
    EXPECT_FLOAT_EQ(canvas.AppliedScale(), 2.0f) << "scaled for the viewport, not the screen";
    // World corners come out in screen pixels even though the canvas is drawn through a camera, so
    // they start at the viewport's left edge, x = 200.
    std::array<Vector3, 4> corners = back.GetWorldCorners();
    EXPECT_NEAR(corners[0].x, 200.0f, 0.01f);
    EXPECT_NEAR(corners[2].x, 600.0f, 0.01f);
    EXPECT_NEAR(corners[2].y, 600.0f, 0.01f);
    const DrawList& list = harness.GetBackend().GetRender().LastDrawList();
    ASSERT_EQ(list.overlay.size(), 1u);
    ASSERT_TRUE(list.overlay[0].clip_rect.has_value());
    EXPECT_EQ(*list.overlay[0].clip_rect, (Rect { 200, 0, 400, 600 }));
    EXPECT_EQ(Ui().Raycast({ 100, 300 }), nullptr) << "outside the viewport";
    ASSERT_NE(Ui().Raycast({ 300, 300 }), nullptr);

    // Clearing the camera while the render mode stays the same makes the canvas fall back to the
    // whole screen, with no clip rectangle.
    canvas.worldCamera = {};
    harness.Step();
    EXPECT_NEAR(back.GetWorldCorners()[0].x, 0.0f, 0.01f) << "without its camera it covers the screen";
    EXPECT_FALSE(harness.GetBackend().GetRender().LastDrawList().overlay[0].clip_rect.has_value());
}

} // namespace

} // namespace eng::test
