/*
 * Checks what a frame's draw list holds: which cameras make passes, which items each pass
 * contains, in what order, and with which mesh and material. A test builds cameras and renderers
 * through the fixture, steps one frame, and reads the list the backend kept. Most comparisons go
 * by entity name, since items carry object ids. Later tests follow meshes over several frames, to
 * see when they are rebuilt, reused or left alone.
 */
#include "eng/render/DrawList.h"
#include "eng/core/Entity.h"
#include "eng/core/Layers.h"
#include "eng/render/Camera.h"
#include "eng/render/LineRenderer.h"
#include "eng/render/Material.h"
#include "eng/render/Mesh.h"
#include "eng/render/MeshFilter.h"
#include "eng/render/MeshRenderer.h"
#include "eng/render/RenderState.h"
#include "eng/render/RenderTexture.h"
#include "eng/render/Shader.h"
#include "eng/render/Sprite.h"
#include "eng/render/SpriteRenderer.h"
#include "eng/render/Texture.h"
#include "eng/test/Harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace eng {
namespace {

class DrawListTest : public ::testing::Test {
protected:
    // Without this the backend keeps no list to inspect; one test below switches it off to show a
    // frame in which nothing is drawn.
    DrawListTest() { harness.GetBackend().KeepDrawList(true); }

    // Stands at z = -10 looking along +z, so an item's depth is its z plus 10.
    Camera& MakeCamera(std::string name, float depth = 0.0f)
    {
        Entity& entity = CreateEntity(std::move(name));
        entity.GetTransform().SetPosition({ 0.0f, 0.0f, -10.0f });
        Camera& camera = entity.Add<Camera>();
        camera.depth = depth;
        return camera;
    }

    // The sprites made here share the fixture's one texture, so tests tell them apart by name,
    // place and order.
    SpriteRenderer& MakeSprite(std::string name, float z, int order = 0, int layer = 0)
    {
        Entity& entity = CreateEntity(std::move(name));
        entity.layer = layer;
        entity.GetTransform().SetPosition({ 0.0f, 0.0f, z });
        auto& renderer = entity.Add<SpriteRenderer>();
        renderer.sprite = Sprite::Create(texture);
        renderer.sortingOrder = order;
        return renderer;
    }

    // Runs a whole frame and returns a reference to the backend's own list. Anything needed from
    // an earlier frame should be copied out before the next call, as the tests do with names and
    // held meshes.
    const DrawList& Frame()
    {
        harness.Step();
        return harness.GetBackend().GetRender().LastDrawList();
    }

    // Looks each item's entity up by id and leaves out those no longer found, so a list may come
    // out shorter than the pass. Tests that depend on the number of items check it separately.
    static std::vector<std::string> Names(const CameraPass& pass)
    {
        std::vector<std::string> names;
        for (const DrawItem& item : pass.items)
            if (auto* entity = static_cast<Entity*>(FindObject(item.entity))) names.push_back(entity->name);
        return names;
    }

    test::Harness harness;
    std::shared_ptr<Texture> texture = std::make_shared<Texture>(64, 32);
};

using NameList = std::vector<std::string>;

// The order value outranks depth: "on top" is the farthest and still drawn last, "below" the
// nearest and still drawn first. Between equal orders the farther goes first, and equal depths
// keep the order in which the sprites were made.
TEST_F(DrawListTest, SortsBySortingOrderThenBackToFront)
{
    MakeCamera("Camera");
    MakeSprite("near", 1.0f);
    MakeSprite("far", 5.0f);
    MakeSprite("on top", 9.0f, 2);
    MakeSprite("below", -3.0f, -1);
    MakeSprite("same place first", 3.0f);
    MakeSprite("same place second", 3.0f);
    const DrawList& list = Frame();
    ASSERT_EQ(list.passes.size(), 1u);
    EXPECT_EQ(Names(list.passes[0]),
        (NameList { "below", "far", "same place first", "same place second", "near", "on top" }));
    // The second item is "far", at z = 5 seen from z = -10.
    EXPECT_FLOAT_EQ(list.passes[0].items[1].depth, 15.0f);
}

TEST_F(DrawListTest, SortingLayerComesBeforeOrder)
{
    MakeCamera("Camera");
    // An order of -5 would put this sprite first if the sorting layer did not count before it.
    MakeSprite("layer 1", 0.0f, -5).sortingLayer = 1;
    MakeSprite("layer 0", 0.0f, 5);
    EXPECT_EQ(Names(Frame().passes[0]), (NameList { "layer 0", "layer 1" }));
}

TEST_F(DrawListTest, CamerasDrawInDepthOrderAndCullByLayer)
{
    // Made first but with the higher depth, so its pass must come second.
    Camera& interface = MakeCamera("Interface camera", 5.0f);
    interface.cullingMask = 1u << 5;
    interface.clearFlags = CameraClearFlags::Depth;
    Camera& world = MakeCamera("World camera", -1.0f);
    // The complement of the interface camera's mask, so no sprite is seen by both cameras.
    world.cullingMask = ~(1u << 5);
    MakeSprite("map", 0.0f, 0, 0);
    MakeSprite("button", 0.0f, 0, 5);
    MakeSprite("token", -1.0f, 0, Layers::kTokens);

    const DrawList& list = Frame();
    ASSERT_EQ(list.passes.size(), 2u);
    EXPECT_EQ(list.passes[0].camera, world.GetObjectId());
    EXPECT_EQ(Names(list.passes[0]), (NameList { "map", "token" }));
    EXPECT_EQ(list.passes[1].camera, interface.GetObjectId());
    EXPECT_EQ(Names(list.passes[1]), (NameList { "button" }));
    EXPECT_EQ(list.passes[1].clear_flags, CameraClearFlags::Depth);
}

// Two things are needed to film a layer set aside: the layer's bit in the culling mask and the
// filmsSetAside flag. The camera of two layers has the bit but not the flag, so it draws the token
// alone.
TEST_F(DrawListTest, ALayerSetAsideIsDrawnOnlyByTheCamerasThatFilmItWhetherMadeBeforeOrAfter)
{
    Camera& before = MakeCamera("Camera made before", 0.0f);
    const int aside = Layers::SetAside("Set aside in the draw list test");
    ASSERT_GT(aside, Layers::kTokens);
    // Asking again by the same name returns the same layer rather than using up another.
    EXPECT_EQ(Layers::SetAside("Set aside in the draw list test"), aside);
    EXPECT_EQ(Layers::SetAside("Tokens"), Layers::kTokens) << "a built-in layer is refused";
    EXPECT_EQ(Layers::SetAsideMask() & Layers::MaskOf(Layers::kTokens), 0u);
    Camera& filming = MakeCamera("Filming camera", 1.0f);
    filming.cullingMask = Layers::MaskOf(aside);
    filming.filmsSetAside = true;
    Camera& after = MakeCamera("Camera made after", 2.0f);
    Camera& narrowed = MakeCamera("Camera of two layers made after", 3.0f);
    narrowed.cullingMask = Layers::MaskOf(Layers::kTokens) | Layers::MaskOf(aside);
    MakeSprite("map", 0.0f);
    // At the same depth as the map, the token needs the higher order to come reliably after it.
    MakeSprite("token", 0.0f, 1, Layers::kTokens);
    MakeSprite("scene aside", 0.0f, 0, aside);

    const DrawList& list = Frame();
    ASSERT_EQ(list.passes.size(), 4u);
    // Listed by camera depth, 0 to 3, so that the index of a case is also the index of its pass.
    const struct {
        const Camera& camera;
        NameList drawn;
    } cases[] = {
        { before, { "map", "token" } },
        { filming, { "scene aside" } },
        { after, { "map", "token" } },
        { narrowed, { "token" } },
    };
    for (size_t pass = 0; pass < std::size(cases); ++pass) {
        EXPECT_EQ(list.passes[pass].camera, cases[pass].camera.GetObjectId());
        EXPECT_EQ(Names(list.passes[pass]), cases[pass].drawn) << cases[pass].camera.GetEntity().name;
    }
}

TEST_F(DrawListTest, RenderTextureCamerasDrawBeforeTheScreen)
{
    Camera& screen = MakeCamera("Screen camera", 0.0f);
    // Has the highest depth of the three, so it would come last if the render target did not take
    // precedence.
    Camera& grab = MakeCamera("Grab camera", 5.0f);
    grab.targetTexture = std::make_shared<RenderTexture>(16, 16);
    Camera& overlay = MakeCamera("Overlay camera", 3.0f);
    const DrawList& list = Frame();
    ASSERT_EQ(list.passes.size(), 3u);
    EXPECT_EQ(list.passes[0].camera, grab.GetObjectId());
    EXPECT_EQ(list.passes[0].target, grab.targetTexture);
    EXPECT_EQ(list.passes[1].camera, screen.GetObjectId());
    EXPECT_EQ(list.passes[2].camera, overlay.GetObjectId());
}

TEST_F(DrawListTest, EachFrameListsWhatIsThereNowInEveryPassThatSeesIt)
{
    // Two cameras see every item: each pass holds whole items (the storage of one frame serves the next).
    MakeCamera("Far camera", 0.0f);
    // A second camera makes the same items appear in two passes. An item moved into one pass
    // instead of copied would show up in the other without its mesh or texture, which the loop
    // below looks for.
    MakeCamera("Near camera", 1.0f);
    MakeSprite("back", 2.0f);
    SpriteRenderer& middle = MakeSprite("middle", 1.0f);
    MakeSprite("front", 0.0f, 0);
    MakeSprite("ahead", 5.0f, 1);
    const NameList first { "back", "middle", "front", "ahead" };
    // The second round repeats the checks on storage already used once, where leftovers of the
    // first frame would appear.
    for (int frame = 0; frame < 2; ++frame) {
        const DrawList& list = Frame();
        ASSERT_EQ(list.passes.size(), 2u);
        for (const CameraPass& pass : list.passes) {
            EXPECT_EQ(Names(pass), first) << "frame " << frame;
            for (const DrawItem& item : pass.items) {
                EXPECT_NE(item.mesh, nullptr);
                EXPECT_EQ(item.main_texture, texture);
            }
        }
    }
    // One sprite goes and another comes, so the number of items stays at four and only the names
    // can show a stale list.
    Destroy(middle.GetEntity());
    MakeSprite("farthest", 9.0f);
    Frame();
    // Reads the list after a further frame, with the change already drawn once.
    const DrawList& list = Frame();
    for (const CameraPass& pass : list.passes)
        EXPECT_EQ(Names(pass), (NameList { "farthest", "back", "front", "ahead" }));
}

TEST_F(DrawListTest, SkipsWhatIsNotDrawn)
{
    MakeCamera("Camera");
    Camera& off = MakeCamera("Disabled camera");
    off.enabled = false;
    MakeSprite("shown", 0.0f);
    MakeSprite("disabled", 0.0f).enabled = false;
    MakeSprite("inactive", 0.0f).GetEntity().SetActive(false);
    // The renderer stays enabled here; it is skipped for having nothing to show.
    MakeSprite("no sprite", 0.0f).sprite = nullptr;
    Entity& parent = CreateEntity("hidden parent");
    parent.SetActive(false);
    // The child itself is active, so it is hidden purely through its parent.
    MakeSprite("child of inactive", 0.0f).GetTransform().SetParent(&parent.GetTransform());

    const DrawList& list = Frame();
    ASSERT_EQ(list.passes.size(), 1u);
    EXPECT_EQ(Names(list.passes[0]), (NameList { "shown" }));
}

TEST_F(DrawListTest, InterfaceOverlayComesAfterEveryCamera)
{
    MakeCamera("Camera");
    MakeSprite("map", 0.0f);
    auto quad = std::make_shared<Mesh>();
    quad->SetVertices({ { 0, 0, 0 }, { 100, 0, 0 }, { 100, 50, 0 } });
    quad->SetTriangles({ 0, 1, 2 });
    RenderState& render = harness.GetBackend().GetRender();
    int calls = 0;
    // The handler runs while the frame is being built and writes into that frame's list. The
    // connection is kept in a local variable so that it lasts until the frame below has been
    // drawn.
    Connection interface = render.OverlayRequested().Connect([&](DrawList& list) {
        ++calls;
        EXPECT_EQ(list.passes.size(), 1u) << "the camera passes are built before the interface adds its items";
        DrawItem first;
        first.mesh = quad;
        list.AddOverlay(first);
        DrawItem second = first;
        second.sorting_order = -100; // the overlay keeps hierarchy order, whatever the sorting values
        list.AddOverlay(second);
    });

    const DrawList& list = Frame();
    EXPECT_EQ(calls, 1);
    // Gathers the camera passes' items first and the overlay after them: one sprite, then the two
    // overlay items in the order they were added.
    std::vector<const DrawItem*> all = list.AllItems();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0]->source, DrawSource::Sprite);
    EXPECT_EQ(all[1]->source, DrawSource::Overlay);
    EXPECT_EQ(all[2]->sorting_order, -100);
    EXPECT_EQ(list.screen_width, render.ScreenWidth());
}

// Materials are matched to submeshes by index, so two materials on one entity give two items that
// share a mesh.
TEST_F(DrawListTest, MeshRendererDrawsOneItemPerMaterial)
{
    MakeCamera("Camera");
    Entity& entity = CreateEntity("zone");
    auto& filter = entity.Add<MeshFilter>();
    Mesh& mesh = filter.GetOrCreateMesh();
    mesh.SetVertices({ { 0, 0, 0 }, { 1, 0, 0 }, { 1, 1, 0 }, { 0, 1, 0 } });
    mesh.SetTriangles({ 0, 1, 2 }, 0);
    mesh.SetTriangles({ 0, 2, 3 }, 1);
    auto& renderer = entity.Add<MeshRenderer>();
    auto fill = std::make_shared<Material>(Shader::Find("Unlit/VertexColor"), "fill");
    // A material without a shader still gets its item.
    auto outline = std::make_shared<Material>(nullptr, "outline");
    renderer.SetSharedMaterials({ fill, outline });

    const DrawList& list = Frame();
    ASSERT_EQ(list.passes[0].items.size(), 2u);
    EXPECT_EQ(list.passes[0].items[0].material, fill);
    EXPECT_EQ(list.passes[0].items[0].submesh, 0);
    EXPECT_EQ(list.passes[0].items[1].material, outline);
    EXPECT_EQ(list.passes[0].items[1].submesh, 1);
}

// Marking a mesh stale stores a function that makes it, and the function runs when a drawing needs
// the mesh. A later mark replaces an earlier one, so repeated changes cost one rebuild and the
// last change wins.
TEST_F(DrawListTest, AStaleMeshIsMadeOnceAtTheNextDrawingHoweverOftenItWentStale)
{
    MakeCamera("Camera");
    Entity& entity = CreateEntity("outline");
    auto& filter = entity.Add<MeshFilter>();
    entity.Add<MeshRenderer>();
    int made = 0;
    // A fan of the given corners, so each drawing tells which mark made it.
    const auto markStale = [&filter, &made](int corners) {
        // The function runs later, inside a frame, so the corner count is captured by value. The
        // counter is captured by reference and lives as long as the test.
        filter.MarkStale([&made, corners](std::shared_ptr<Mesh>& mesh) {
            ++made;
            std::vector<Vector3> points;
            std::vector<int32_t> triangles;
            for (int i = 0; i < corners; ++i) {
                // Lays the points out two to a row: corner 3 is at (1, 1), corner 4 at (0, 2).
                // Their positions do not matter to the test, only their number.
                points.push_back({ static_cast<float>(i % 2), static_cast<float>(i / 2), 0.0f });
                // A triangle needs two earlier corners, so 5 corners give 3 triangles: (0, 1, 2),
                // (0, 2, 3) and (0, 3, 4).
                if (i >= 2) triangles.insert(triangles.end(), { 0, i - 1, i });
            }
            mesh = std::make_shared<Mesh>();
            mesh->SetVertices(std::move(points));
            mesh->SetTriangles(std::move(triangles), 0);
        });
    };
    // Each step builds on the state left by the one before, so the order of the cases matters. The
    // marks 7 and 8 made while nothing draws are still waiting in the last step, which makes one
    // mesh of 8 corners.
    struct Case {
        const char* what;
        std::vector<int> marks; ///< Each mark's corners, marked before the frames.
        bool drawing;
        int frames;
        int made;
        int drawnCorners; ///< Of the mesh drawn in the last frame; 0 for nothing drawn.
    };
    // Played in order on the one mesh.
    const std::vector<Case> cases {
        { "three changes before a drawing", { 3, 4, 5 }, true, 1, 1, 5 },
        { "no change since", {}, true, 2, 0, 5 },
        { "one change drawn over two frames", { 6 }, true, 2, 1, 6 },
        { "changes while nothing draws", { 7, 8 }, false, 3, 0, 0 },
        { "the drawing again", {}, true, 1, 1, 8 },
    };
    for (const Case& step : cases) {
        SCOPED_TRACE(step.what);
        // Counts afresh for each step, so the expected numbers are per step and not running
        // totals.
        made = 0;
        for (const int corners : step.marks)
            markStale(corners);
        harness.GetBackend().KeepDrawList(step.drawing);
        int drawn = 0;
        for (int frame = 0; frame < step.frames; ++frame) {
            const DrawList& list = Frame();
            // Overwritten in each frame, so the last one counts. The tests for emptiness come
            // first because a list that was not kept has no pass to look into.
            drawn
                = list.passes.empty() || list.passes[0].items.empty() ? 0 : list.passes[0].items[0].mesh->VertexCount();
        }
        EXPECT_EQ(made, step.made);
        EXPECT_EQ(drawn, step.drawnCorners);
    }
}

TEST_F(DrawListTest, SpriteQuadFollowsSpriteRectPivotAndFlip)
{
    MakeCamera("Camera");
    SpriteRenderer& renderer = MakeSprite("token", 0.0f);
    // The region covers pixels 16 to 48 of a texture 64 wide, so u runs from 0.25 to 0.75. At 32
    // pixels to the unit the quad measures 1 x 1, and the pivot at the lower left corner puts the
    // opposite corner at (1, 1).
    renderer.sprite = Sprite::Create(texture, Rect { 16, 0, 32, 32 }, { 0.0f, 0.0f }, 32.0f);
    renderer.color = { 1.0f, 0.0f, 0.0f, 0.5f };
    const DrawItem* item = &Frame().passes[0].items.at(0);
    EXPECT_EQ(item->main_texture, texture);
    EXPECT_EQ(item->mesh->Vertices()[2], (Vector3 { 1.0f, 1.0f, 0.0f }));
    EXPECT_EQ(item->mesh->UVs(0)[0], (Vector2 { 0.25f, 0.0f }));
    EXPECT_EQ(item->mesh->UVs(0)[2], (Vector2 { 0.75f, 1.0f }));
    EXPECT_EQ(item->mesh->Colors()[0], renderer.color);

    renderer.flipX = true;
    // Fetched again, since the pointer from before belongs to the earlier frame's list.
    item = &Frame().passes[0].items.at(0);
    // The flip negates x about the pivot and leaves the texture coordinates with their corners.
    EXPECT_EQ(item->mesh->Vertices()[2], (Vector3 { -1.0f, 1.0f, 0.0f }));
    EXPECT_EQ(item->mesh->UVs(0)[2], (Vector2 { 0.75f, 1.0f })) << "the picture mirrors with the quad";
}

// A fading sprite's quad takes each frame's colour; it stays the one mesh while nothing else holds it, so the
// window's renderer refills its buffers instead of making new ones, and a quad someone still holds keeps its colour.
TEST_F(DrawListTest, AFadingSpriteRecoloursItsOwnQuadAndLeavesAHeldOneAsItWas)
{
    MakeCamera("Camera");
    SpriteRenderer& cloud = MakeSprite("cloud", 0.0f);
    cloud.color = { 1.0f, 1.0f, 1.0f, 0.9f };
    // Draws once before the fade starts, so the frames in the loop change an existing quad.
    static_cast<void>(Frame());
    std::vector<std::weak_ptr<const Mesh>> quads; // weak: held, they would have to be made anew
    for (float alpha : { 0.8f, 0.7f, 0.6f }) {
        cloud.color.a = alpha;
        const DrawItem& item = Frame().passes[0].items.at(0);
        EXPECT_EQ(item.mesh->Colors().at(3).a, alpha);
        quads.push_back(item.mesh);
    }
    // The list of the frame before may still hold its quad while the next is made: from then on it is the same.
    EXPECT_FALSE(quads[1].expired());
    // Two expired pointers would both lock to null and compare equal, so the check that one is
    // still alive has to come first.
    EXPECT_EQ(quads[1].lock(), quads[2].lock()) << "a fade alone makes no new mesh";

    // A strong reference this time, taken at alpha 0.6. It obliges the next frame to make a new
    // quad instead of recolouring this one.
    const std::shared_ptr<const Mesh> held = Frame().passes[0].items.at(0).mesh;
    cloud.color.a = 0.3f;
    const DrawItem& faded = Frame().passes[0].items.at(0);
    EXPECT_EQ(faded.mesh->Colors().at(0).a, 0.3f);
    EXPECT_EQ(held->Colors().at(0).a, 0.6f) << "a quad someone holds is not written over";
    // The old quad is still held, so its address cannot have been reused and differing pointers
    // really mean two meshes.
    EXPECT_NE(faded.mesh.get(), held.get());
}

TEST_F(DrawListTest, LineBuildsARibbonOfItsWidthAndColours)
{
    MakeCamera("Camera");
    auto& line = CreateEntity("route").Add<LineRenderer>();
    // The line runs along x, so its width shows in y. Each point gives two vertices, the first
    // pair 0.5 apart and the second pair 1.0.
    line.SetPositions({ { 0, 0, 0 }, { 4, 0, 0 } });
    line.startWidth = 0.5f;
    line.endWidth = 1.0f;
    line.startColor = Color::White();
    line.endColor = Color::Black();
    const DrawItem& item = Frame().passes[0].items.at(0);
    EXPECT_EQ(item.source, DrawSource::Line);
    const std::vector<Vector3>& v = item.mesh->Vertices();
    ASSERT_EQ(v.size(), 4u);
    EXPECT_FLOAT_EQ(v[0].y - v[1].y, 0.5f);
    EXPECT_FLOAT_EQ(v[2].y - v[3].y, 1.0f);
    EXPECT_EQ(item.mesh->Colors()[3], Color::Black());
    EXPECT_EQ(item.mesh->Triangles().size(), 6u);

    line.loop = true;
    // Three points closed into a loop give 3 segments of 2 triangles each, hence 18 indices
    // against the 6 of the single segment above.
    line.SetPositions({ { 0, 0, 0 }, { 1, 0, 0 }, { 1, 1, 0 } });
    EXPECT_EQ(Frame().passes[0].items.at(0).mesh->Triangles().size(), 18u) << "a loop closes with a third segment";
}

// What lies wholly beside a camera's view is left out of its pass (the rasteriser would set it up and draw
// nothing); what reaches into the view stays, and so does a billboard, which is turned at the camera after.
TEST_F(DrawListTest, ACameraLeavesOutWhatLiesWhollyBesideItsView)
{
    Camera& camera = MakeCamera("Camera"); // 5 units up and down, 2.8 to each side on the 540 x 960 screen
    struct Case {
        const char* name;
        Vector2 place;
        bool billboard;
        bool drawn;
    };
    // Half the view's width is 5 * 540 / 960 = 2.8125. A sprite centred on 2.9 is past that edge
    // but still reaches in with its left part, while one at 4 lies wholly outside. The billboard
    // stands at that same place and is kept.
    const Case cases[] = {
        { "middle", { 0.0f, 0.0f }, false, true },
        { "across the right edge", { 2.9f, 0.0f }, false, true },
        { "beside the right edge", { 4.0f, 0.0f }, false, false },
        { "beside the left edge", { -4.0f, 1.0f }, false, false },
        { "below the view", { 0.0f, -6.0f }, false, false },
        { "billboard beside", { 4.0f, 0.0f }, true, true },
    };
    for (const Case& c : cases) {
        SpriteRenderer& sprite = MakeSprite(c.name, 2.0f);
        sprite.GetTransform().SetPosition({ c.place.x, c.place.y, 2.0f });
        sprite.billboard = c.billboard;
    }
    const DrawList& list = Frame();
    ASSERT_EQ(list.passes.size(), 1u);
    // Copied out as names before the camera moves, because the next frame replaces the list.
    const NameList drawn = Names(list.passes[0]);
    for (const Case& c : cases)
        EXPECT_EQ(std::ranges::count(drawn, std::string(c.name)), c.drawn ? 1 : 0) << c.name;
    // The view now spans x from about 1.19 to 6.81, which takes in the sprite at 4.
    camera.GetTransform().SetPosition({ 4.0f, 0.0f, -10.0f });
    EXPECT_EQ(std::ranges::count(Names(Frame().passes[0]), std::string("beside the right edge")), 1)
        << "in view once the camera moves over it";
}

TEST_F(DrawListTest, BillboardSpritesFaceEachCameraAndKeepTheirPlaceAndSize)
{
    Camera& tilted = MakeCamera("Tilted");
    // The sprites stand 12 units ahead in z. With a tilt of 30 degrees that puts them 12 * sin(30)
    // = 6 units off the view's axis, more than a half height of 5 would show.
    tilted.GetTransform().SetEulerAngles({ 30.0f, 0.0f, 0.0f });
    tilted.orthographicSize = 20.0f; // tilted, it still sees the sprites below it
    SpriteRenderer& flag = MakeSprite("Flag", 2.0f);
    // This rotation should have no effect on a billboard, while the scale set next must survive.
    flag.GetTransform().SetEulerAngles({ 90.0f, 45.0f, 0.0f });
    flag.GetTransform().SetLocalScale({ 2.0f, 3.0f, 1.0f });
    flag.billboard = true;
    SpriteRenderer& plain = MakeSprite("Plain", 2.0f);
    plain.GetTransform().SetEulerAngles({ 90.0f, 0.0f, 0.0f });
    harness.Step();
    const CameraPass& pass = harness.GetBackend().GetRender().LastDrawList().passes.at(0);
    const DrawItem* billboard = nullptr;
    const DrawItem* upright = nullptr;
    // Picks which pointer to set by the item's renderer id, so the test does not depend on the
    // order of the two items.
    for (const DrawItem& item : pass.items)
        (item.renderer == flag.GetObjectId() ? billboard : upright) = &item;
    ASSERT_TRUE(billboard && upright);
    // Transforms directions, not points, so the translation drops out and what remains is the
    // quad's axis multiplied by its scale.
    Vector3 right = billboard->world.MultiplyVector({ 1, 0, 0 });
    Vector3 up = billboard->world.MultiplyVector({ 0, 1, 0 });
    Vector3 camera_right = tilted.GetTransform().TransformDirection({ 1, 0, 0 });
    Vector3 camera_up = tilted.GetTransform().TransformDirection({ 0, 1, 0 });
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR((&right.x)[axis], 2.0f * (&camera_right.x)[axis], 1e-4f) << "scaled by 2 along the camera's right";
        EXPECT_NEAR((&up.x)[axis], 3.0f * (&camera_up.x)[axis], 1e-4f);
    }
    // The local origin shows where the quad stands, which turning it towards the camera must not
    // change.
    Vector3 place = billboard->world.MultiplyPoint3x4({ 0, 0, 0 });
    EXPECT_NEAR(place.z, 2.0f, 1e-5f);
    EXPECT_FALSE(upright->billboard);
    // A pitch of 90 degrees lays the sprite's up axis along world z, so 1 here means its own
    // rotation was left alone.
    EXPECT_NEAR(upright->world.MultiplyVector({ 0, 1, 0 }).z, 1.0f, 1e-4f) << "a plain sprite keeps its rotation";
}

} // namespace
} // namespace eng
