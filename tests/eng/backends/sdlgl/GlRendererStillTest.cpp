// Still items a camera may keep in a picture of its own, or merge into one mesh, still look as drawn item by item.
#include "tests/eng/backends/sdlgl/GlRendererTest.h"

#include "eng/backends/sdlgl/GlShaderLibrary.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/io/Png.h"
#include "eng/render/Blit.h"
#include "eng/render/Camera.h"
#include "eng/render/Material.h"
#include "eng/render/Mesh.h"
#include "eng/render/MeshFilter.h"
#include "eng/render/MeshRenderer.h"
#include "eng/render/PropertyBlock.h"
#include "eng/render/Shader.h"
#include "eng/render/Sprite.h"
#include "eng/render/SpriteRenderer.h"
#include "eng/render/Texture.h"
#include "eng/res/Resources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <tuple>

namespace eng {
namespace {

/// A map of overlapping see-through patches, marked still or not, under a moving sprite that sorts between them:
/// what a screen camera may keep in a picture of its own must look as drawn item by item.
class GlRendererStillTest : public GlRendererTest {
protected:
    MeshRenderer& AddPatch(std::string name, float x, float y, Color colour, int order, bool still)
    {
        Entity& entity = CreateEntity(std::move(name));
        Mesh& mesh = entity.Add<MeshFilter>().GetOrCreateMesh();
        mesh.SetVertices({ { x, y, 0 }, { x + 70, y, 0 }, { x + 70, y + 50, 0 }, { x, y + 50, 0 } });
        mesh.SetColors(std::vector<Color>(4, colour));
        mesh.SetTriangles({ 0, 1, 2, 0, 2, 3 });
        auto& renderer = entity.Add<MeshRenderer>();
        renderer.SetSharedMaterial(std::make_shared<Material>(Shader::Find("Unlit/VertexColor")));
        renderer.sortingOrder = order;
        renderer.drawsStill = still;
        meshes.push_back(&mesh);
        patches.push_back(&renderer);
        return renderer;
    }

    /// Ten patches in two runs of still ones, with a see-through sprite between the runs; `still` marks them.
    void BuildMap(bool still)
    {
        for (int k = 0; k < 5; ++k)
            AddPatch("under " + std::to_string(k), 20.0f + 45.0f * static_cast<float>(k),
                40.0f + 13.0f * static_cast<float>(k), Color { 0.9f, 0.2f * static_cast<float>(k), 0.3f, 0.6f }, 0,
                still);
        SpriteRenderer& between = AddSprite("between", { 150.0f, 110.0f, 0.0f }, 60.0f, Solid(kWhite));
        between.color = Color { 0.1f, 0.8f, 0.2f, 0.5f };
        between.sortingOrder = 1;
        for (int k = 0; k < 5; ++k)
            AddPatch("over " + std::to_string(k), 40.0f + 40.0f * static_cast<float>(k),
                150.0f - 17.0f * static_cast<float>(k), Color { 0.1f, 0.3f, 0.2f * static_cast<float>(k), 0.5f }, 2,
                still);
    }

    /// The number of pixels whose channels differ by more than `tolerance`.
    static int Differing(const PngImage& a, const PngImage& b, int tolerance = 3)
    {
        if (a.width != b.width || a.height != b.height) return a.width * a.height + 1;
        int differing = 0;
        for (size_t i = 0; i < a.rgba.size(); i += 4)
            for (size_t c = 0; c < 3; ++c)
                if (std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c])) > tolerance) {
                    ++differing;
                    break;
                }
        return differing;
    }

    /// The draws of the next frame by shader name.
    int CountedDraws(const std::string& shader)
    {
        backend->CountNextFrame();
        engine->Tick();
        const DrawCensus& census = backend->LastCensus();
        return static_cast<int>(std::ranges::count_if(
            census.entries, [&](const DrawCensusEntry& entry) { return entry.shader == shader; }));
    }

    std::vector<MeshRenderer*> patches;
    std::vector<Mesh*> meshes;
};

TEST_F(GlRendererStillTest, KeptRunsLookAsDrawnItemByItemAtRestPanningAndZooming)
{
    struct ViewCase {
        const char* name;
        Vector3 moved_by; ///< At every frame before the picture.
        float zoom; ///< Times the half height of the view, from the first frame on.
    };
    const ViewCase cases[] = {
        { "at rest", {}, 1.0f },
        { "panning by fractions of a pixel", { 0.37f, -0.61f, 0.0f }, 1.0f },
        { "zoomed in", {}, 0.6f },
        { "zoomed out", {}, 1.3f },
    };
    BuildMap(true);
    for (const ViewCase& view : cases) {
        SCOPED_TRACE(view.name);
        std::vector<PngImage> pictures;
        for (bool still : { false, true }) {
            for (MeshRenderer* patch : patches)
                patch->drawsStill = still;
            camera->GetTransform().SetPosition({ 160.0f, 120.0f, -10.0f });
            camera->orthographicSize = 120.0f * view.zoom;
            PngImage last;
            for (int frame = 0; frame < 4; ++frame) {
                camera->GetTransform().SetPosition(camera->GetTransform().Position() + view.moved_by);
                last = Frame();
            }
            pictures.push_back(last);
        }
        // A moving view samples the picture between its texels: the edges soften by a pixel at most.
        const int allowed = view.moved_by == Vector3 {} ? 0 : 320 * 240 / 100;
        EXPECT_LE(Differing(pictures[0], pictures[1], view.moved_by == Vector3 {} ? 3 : 40), allowed);
        ExpectColour(pictures[1], 150, 110, At(pictures[0], 150, 110));
    }
}

TEST_F(GlRendererStillTest, TwoRunsAroundAMovingItemDrawAsTwoPicturesWhileTheyStayTheSame)
{
    BuildMap(true);
    Frame();
    Frame();
    EXPECT_EQ(CountedDraws("still picture"), 2);
    EXPECT_EQ(CountedDraws("Unlit/VertexColor"), 0);
    // An item changing at every frame is drawn as it is, and the rest of its run stays a picture.
    for (int frame = 0; frame < 3; ++frame) {
        patches[0]->GetTransform().SetPosition({ static_cast<float>(frame + 1), 0.0f, 0.0f });
        engine->Tick();
    }
    patches[0]->GetTransform().SetPosition({ 5.0f, 0.0f, 0.0f });
    backend->CountNextFrame();
    engine->Tick();
    const DrawCensus& census = backend->LastCensus();
    const auto on_screen = [&](const std::string& shader) {
        return std::ranges::count_if(
            census.entries, [&](const DrawCensusEntry& entry) { return !entry.offscreen && entry.shader == shader; });
    };
    EXPECT_EQ(on_screen("still picture"), 2);
    EXPECT_EQ(on_screen("Unlit/VertexColor"), 1);
}

TEST_F(GlRendererStillTest, OnlyTheTwoLongestRunsBecomePicturesAndTheRestDrawsAsItIs)
{
    // Runs of six, five and four still patches between two whose colour changes at every frame.
    const int lengths[] = { 6, 1, 5, 1, 4 };
    std::vector<Mesh*> changing;
    int order = 0;
    for (int length : lengths)
        for (int k = 0; k < length; ++k) {
            AddPatch("patch", 10.0f + 15.0f * static_cast<float>(order % 16),
                20.0f + 10.0f * static_cast<float>(order % 13), Color { 0.2f, 0.5f, 0.7f, 0.5f }, order, true);
            if (length == 1) changing.push_back(meshes.back());
            ++order;
        }
    const auto change = [&](int frame) {
        for (Mesh* mesh : changing)
            mesh->SetColors(std::vector<Color>(4, Color { 0.1f * static_cast<float>(frame), 0.4f, 0.2f, 0.5f }));
    };
    for (int frame = 0; frame < 3; ++frame) {
        change(frame);
        engine->Tick();
    }
    change(3);
    backend->CountNextFrame();
    const PngImage kept = Frame();
    const DrawCensus& census = backend->LastCensus();
    const auto on_screen = [&](const std::string& shader) {
        return std::ranges::count_if(
            census.entries, [&](const DrawCensusEntry& entry) { return !entry.offscreen && entry.shader == shader; });
    };
    EXPECT_EQ(on_screen("still picture"), 2);
    EXPECT_EQ(on_screen("Unlit/VertexColor"), 2 + 4); // the two changing, and the shortest run
    for (MeshRenderer* patch : patches)
        patch->drawsStill = false;
    EXPECT_EQ(Differing(kept, Frame()), 0);
}

TEST_F(GlRendererStillTest, AChangedColourShowsAtOnceAndStaysShown)
{
    BuildMap(true);
    for (int frame = 0; frame < 3; ++frame)
        Frame();
    const Color32 before = At(Frame(), 30, 50);
    meshes.front()->SetColors(std::vector<Color>(4, Color { 0.0f, 0.0f, 1.0f, 1.0f }));
    // The first frame after the change draws the changed patch as it is, the next ones the run's new picture.
    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE(frame);
        PngImage image = Frame();
        ExpectColour(image, 30, 50, kBlue);
        EXPECT_NE(At(image, 30, 50).b, before.b);
    }
}

// A camera that keeps no pictures (depth-tested, as the desktop map's) draws each run of still items that one draw
// can stand for as one merged mesh, and what it draws looks as drawn item by item whatever changes among them.
TEST_F(GlRendererStillTest, RunsOfOneLookDrawAsOneMeshAndLookAsDrawnItemByItem)
{
    camera->sortMode = CameraSortMode::DepthTested;
    BuildMap(true);
    struct Change {
        const char* name;
        std::function<void()> apply;
        int merged; ///< The merged meshes drawn after it.
        int draws; ///< All the patches' draws, merged or not.
    };
    const Change changes[] = {
        { "as built", [] {}, 2, 2 },
        { "a patch recoloured",
            [&] {
                meshes[1]->SetColors(std::vector<Color>(4, Color { 0.0f, 0.0f, 1.0f, 0.7f }));
            },
            2, 2 },
        // Placed apart, it splits its run around it.
        { "a patch moved",
            [&] {
                patches[2]->GetTransform().SetPosition({ 3.0f, 0.0f, 0.0f });
            },
            3, 4 },
        // Its own tint draws it with values of its own: its run ends there.
        { "a patch tinted",
            [&] {
                PropertyBlock block;
                block.SetColor("_Color", Color { 1.0f, 0.5f, 0.5f, 1.0f });
                patches[9]->SetPropertyBlock(block);
            },
            3, 5 },
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        change.apply();
        backend->CountNextFrame();
        const PngImage merged = Frame();
        const DrawCensus& census = backend->LastCensus();
        EXPECT_EQ(std::ranges::count_if(
                      census.entries, [](const DrawCensusEntry& entry) { return entry.mesh == "still batch"; }),
            change.merged);
        EXPECT_EQ(std::ranges::count_if(
                      census.entries, [](const DrawCensusEntry& entry) { return entry.shader == "Unlit/VertexColor"; }),
            change.draws);
        for (MeshRenderer* patch : patches)
            patch->drawsStill = false;
        EXPECT_EQ(CountedDraws("Unlit/VertexColor"), 10);
        EXPECT_EQ(Differing(merged, Frame()), 0);
        for (MeshRenderer* patch : patches)
            patch->drawsStill = true;
    }
}

} // namespace
} // namespace eng
