/*
 * Runs small scene components through the test engine: a toggle that drives other objects, a
 * material look, a rotation, a sampling panel, a counter of finished particle systems and a rain
 * texture. Where a component reads its fields as it starts, the test adds it to an inactive
 * object, fills in the fields and only then activates the object. After that the harness steps
 * frames and the test reads the result from the scene. The rain program is also driven directly,
 * without a component, and its resource files are loaded in good and broken form.
 */
#include "game/view/SmallSceneComponents.h"
#include "game/view/ParticleDeathnote.h"
#include "game/view/RainTextureProgram.h"

#include "foundation/core/Rand.h"
#include "foundation/view/Line.h"
#include "foundation/view/LineGraph.h"

#include "eng/anim/ParticleSystem.h"
#include "eng/core/Console.h"
#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/io/Files.h"
#include "eng/render/CustomRenderTexture.h"
#include "eng/render/Material.h"
#include "eng/render/MeshRenderer.h"
#include "eng/render/Shader.h"
#include "eng/res/Resources.h"
#include "eng/test/Harness.h"
#include "eng/ui/Label.h"
#include "eng/ui/Slider.h"
#include "eng/ui/Toggle.h"
#include "eng/ui/UiRect.h"
#include "tests/support/ScopedPackagedData.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace korvun::engine;

TEST(SmallSceneComponentsTest, AMatchToggleMirrorsItselfOntoItsTargets)
{
    eng::test::Harness harness;
    eng::Entity& shown = eng::CreateEntity("Shown");
    eng::Entity& inverse = eng::CreateEntity("Inverse");
    eng::Entity& gone = eng::CreateEntity("Gone");
    eng::Entity& object = eng::CreateEntity("Toggle");
    // While the object is inactive the match component does not start, so its target lists can be
    // filled before it first copies the toggle's state.
    object.SetActive(false);
    eng::Toggle& toggle = object.Add<eng::Toggle>();
    toggle.SetIsOnWithoutNotify(false);
    auto& match = object.Add<UIMatchToggle>();
    match.toggleTargets = { eng::Handle<eng::Entity>(shown), eng::Handle<eng::Entity>(gone) };
    match.toggleTargetsInverts = { eng::Handle<eng::Entity>(inverse) };
    // The destruction is carried through by the step, before the object is activated, so the list
    // holds a handle to an entity that is already gone.
    eng::Destroy(gone);
    harness.Step(1);
    // Activation alone copies the state, without a change of the toggle: the toggle is off, so the
    // plain target goes off and the inverse one stays on.
    object.SetActive(true);
    EXPECT_FALSE(shown.ActiveSelf());
    EXPECT_TRUE(inverse.ActiveSelf());
    // This change does notify, and both lists follow it.
    toggle.SetIsOn(true);
    EXPECT_TRUE(shown.ActiveSelf());
    EXPECT_FALSE(inverse.ActiveSelf()) << "a destroyed target is passed over";
}

TEST(SmallSceneComponentsTest, TheHinterlandLookIsSetAndPutBackOnTheSharedMaterial)
{
    eng::test::Harness harness;
    auto material = std::make_shared<eng::Material>(eng::Shader::Find("Unlit/Color"));
    // Starting at 0.5 makes both changes visible: activation sets 1 and destruction sets 0. The
    // material ends on fixed values and does not get back the 0.5 it had before.
    material->SetFloat("_Desaturate", 0.5f);
    eng::Entity& object = eng::CreateEntity("Hinterland");
    object.SetActive(false);
    auto& drawer = object.Add<eng::MeshRenderer>();
    // The component writes to the shared material itself, which outlives the object. Without the
    // reset at destruction the look would stay on everything else that uses the material.
    drawer.SetSharedMaterial(material);
    object.Add<Hinterlands3d>().meshDrawer = drawer;
    object.SetActive(true);
    EXPECT_EQ(material->GetFloat("_Desaturate"), 1.0f);
    EXPECT_EQ(material->GetFloat("_AlphaBars"), 0.0f);
    eng::Destroy(object);
    harness.Step(1);
    EXPECT_EQ(material->GetFloat("_Desaturate"), 0.0f);
    EXPECT_EQ(material->GetFloat("_FogBlend"), 0.0f);
    eng::CreateEntity("Bare").Add<Hinterlands3d>(); // no renderer: nothing to change
}

TEST(SmallSceneComponentsTest, ARotationTurnsAtItsRateUnlessPaused)
{
    eng::test::Harness harness;
    eng::FrameSettings settings;
    // At ten frames a second a step lasts 0.1 seconds, so 90 degrees a second is 9 degrees a step
    // and five steps give 45.
    settings.target_frame_rate = 10;
    harness.GetEngine().ApplyFrameSettings(settings);
    auto& spin = eng::CreateEntity("Wheel").Add<Rotation>();
    spin.X = 0;
    spin.Y = 0;
    spin.Z = 90;
    harness.Step(1);
    const float before = spin.GetTransform().LocalEulerAngles().z;
    harness.Step(5);
    // Adding 360 before the remainder keeps the difference positive when the angle wraps: from 340
    // to 25 is -315, plus 360 is 45.
    EXPECT_NEAR(std::fmod(spin.GetTransform().LocalEulerAngles().z - before + 360.0f, 360.0f), 45.0f, 0.1f);
    spin.pause = true;
    const float paused = spin.GetTransform().LocalEulerAngles().z;
    harness.Step(3);
    EXPECT_EQ(spin.GetTransform().LocalEulerAngles().z, paused);
}

TEST(SmallSceneComponentsTest, TheNormalDrawPanelRedrawsOnlyWhenItsSliderMoves)
{
    eng::test::Harness harness;
    // The panel draws random samples, and the fixed seed makes them the same in every run.
    Rand::Default().Seed(5);
    eng::Entity& object = eng::CreateEntity("Panel");
    object.SetActive(false);
    auto& graph = eng::CreateEntity("Graph", &object.GetTransform()).Add<korvun::ui::LineGraph>();
    auto& slider = eng::CreateEntity("Slider", &object.GetTransform()).Add<eng::Slider>();
    slider.SetRange(0, 50);
    // Set without notifying, here and again below, so the panel has to notice a move by looking at
    // the slider's value and cannot rely on a change event.
    slider.SetValueWithoutNotify(10);
    auto& label = eng::CreateEntity("Label", &object.GetTransform()).Add<eng::Label>();
    auto& panel = object.Add<RandNormalTest>();
    panel.graph = graph;
    panel.varianceSlider = slider;
    panel.varianceLabel = label;
    panel.sampleSize = 2000;
    object.SetActive(true);
    harness.Step(1);
    EXPECT_EQ(label.Text(), "Variance: 10");
    korvun::ui::Line* first = graph.GetLine("Normal");
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->points.size(), 100u);
    // The heights of the 100 buckets may add up to less than the sample size of 2000, but never to
    // more.
    float total = 0;
    for (size_t b = 0; b < first->points.size(); ++b) {
        total += first->points[b].y;
        if (first->points[b].y == 0) {
            EXPECT_EQ(first->points[b].x, 0.0f) << "an undrawn bucket stays at the origin";
        }
    }
    EXPECT_LE(total, 2000.0f);
    harness.Step(2);
    // The same pointer means that the line was neither removed nor made again during the two
    // steps.
    EXPECT_EQ(graph.GetLine("Normal"), first) << "no redraw while the slider stands";
    slider.SetValueWithoutNotify(20);
    harness.Step(1);
    // One line, not two: a redraw replaces the series. The pointer in first is not used after
    // this, since its line has been taken off the graph.
    EXPECT_EQ(graph.lines().size(), 1u) << "the old series was taken off";
}

// Calls NotifyComplete by hand, so the counting rule is tested without any particle system having
// to run.
TEST(SmallSceneComponentsTest, TheCompletionCounterCallsBackOnceTheStopsMeetTheRegistrations)
{
    struct Case {
        const char* name;
        int subjects;
        bool with_callback;
        std::vector<int> calls_after_each_stop; ///< The callback's total calls after each reported stop.
    };
    // The callback is raised whenever the stops have reached the registrations, not only when they
    // are equal. With three registrations the third stop gives the first call and the fourth gives
    // another; with none, the very first stop is already enough.
    const Case cases[] = {
        { "three systems: on the third stop, not before", 3, true, { 0, 0, 1, 2 } },
        { "no registration: the first stop calls at once", 0, true, { 1, 2 } },
        { "no callback: the stops only count", 2, false, { 0, 0, 0 } },
    };
    for (const Case& c : cases) {
        eng::test::Harness harness;
        eng::Entity& root = eng::CreateEntity("Explosion");
        auto& counter = root.Add<ParticleDeathnote>();
        auto& subject = root.Add<ParticleDeathnoteSubject>(); // registers itself once, at creation
        // Clears the subject's own registration, so that the count comes from the table alone.
        counter.subjects = 0;
        // The same subject is registered several times and each call counts, as the counter does
        // not look for duplicates.
        for (int i = 0; i < c.subjects; ++i)
            counter.RegisterSubject(subject);
        int calls = 0;
        // Declared outside the condition, so that the connection lasts through all the stops of
        // the case. It stays empty where the case has no callback.
        eng::Connection done;
        if (c.with_callback) done = counter.callback.Connect([&] { ++calls; });
        std::vector<int> seen;
        for (size_t i = 0; i < c.calls_after_each_stop.size(); ++i) {
            counter.NotifyComplete(subject);
            seen.push_back(calls);
        }
        EXPECT_EQ(seen, c.calls_after_each_stop) << c.name;
        // Stops do not lower the number of registrations; the two counts are kept apart.
        EXPECT_EQ(counter.subjects, c.subjects) << c.name;
        EXPECT_EQ(counter.deathcount, static_cast<int>(c.calls_after_each_stop.size())) << c.name;
    }
}

TEST(SmallSceneComponentsTest, TheParticleSystemsOfAnEffectReportTheirStopsToTheCounterAboveThem)
{
    eng::test::Harness harness;
    eng::Entity& effect = eng::CreateEntity("Bombing");
    // Kept inactive until both parts are built, so that each subject starts with its particle
    // system fully set up.
    effect.SetActive(false);
    auto& counter = effect.Add<ParticleDeathnote>();
    int finished = 0;
    eng::Connection done = counter.callback.Connect([&] { ++finished; });
    std::vector<eng::ParticleSystem*> systems;
    for (float lifetime : { 0.25f, 0.5f }) {
        eng::Entity& part = eng::CreateEntity("Part", &effect.GetTransform());
        auto& particles = part.Add<eng::ParticleSystem>();
        particles.looping = false;
        particles.duration = lifetime;
        // With no steady emission and one burst at time zero, a system ends when its ten particles
        // die, after 0.25 or 0.5 seconds.
        particles.rateOverTime = 0.0f;
        particles.startLifetime = lifetime;
        particles.bursts = { { 0.0f, 10 } };
        part.Add<ParticleDeathnoteSubject>();
        systems.push_back(&particles);
    }
    // Activation makes both subjects register with the counter on their parent and set their
    // systems to report a stop.
    effect.SetActive(true);
    EXPECT_EQ(counter.subjects, 2);
    EXPECT_EQ(systems[0]->stopAction, eng::ParticleSystemStopAction::Callback) << "set to report its stop";
    // Twenty steps end between the two lifetimes, so one system has stopped and the other still
    // runs.
    harness.Step(20);
    EXPECT_EQ(counter.deathcount, 1) << "the short burst has ended";
    EXPECT_EQ(finished, 0);
    harness.Step(20);
    EXPECT_EQ(counter.deathcount, 2);
    EXPECT_EQ(finished, 1);
    harness.Step(30);
    EXPECT_EQ(finished, 1) << "an ended burst reports once";
    // The counter keeps its tally, so the replayed system's stop is the third against two
    // registrations and calls back at once, without waiting for the other system.
    systems[1]->Play();
    harness.Step(40);
    EXPECT_EQ(finished, 2) << "a replayed system that stops again calls back again";
}

TEST(SmallSceneComponentsTest, TheRainTextureFallsItsUpdateCountOfPassesEveryFrameAndReplaysExactly)
{
    // Builds the whole scene anew for each run and returns the final pixels, so that two runs
    // share nothing but their settings.
    auto run = [](int frames, int updates) {
        eng::test::Harness harness;
        auto material = std::make_shared<eng::Material>();
        material->SetFloat("_Density", 0.2f);
        material->SetFloat("_Seed", 3.0f);
        auto texture
            = std::make_shared<eng::CustomRenderTexture>(32, 32, std::make_shared<RainTextureProgram>(), material);
        eng::Entity& object = eng::CreateEntity("Rain");
        object.SetActive(false);
        auto& rain = object.Add<CustomRTRainUpdate>();
        rain.RainCustomRT = texture;
        rain.UpdateCount = updates;
        object.SetActive(true);
        EXPECT_TRUE(texture->IsInitialized()) << "initialised at creation";
        // Initialising the texture is not counted as a pass.
        EXPECT_EQ(texture->PassCount(), 0);
        harness.Step(frames);
        // Each frame adds UpdateCount passes: three frames of four make twelve.
        EXPECT_EQ(texture->PassCount(), static_cast<int64_t>(frames) * updates);
        return texture->PixelData();
    };
    EXPECT_EQ(CustomRTRainUpdate().UpdateCount, 4);
    std::vector<uint8_t> early = run(2, 4);
    std::vector<uint8_t> later = run(3, 4);
    EXPECT_NE(early, later) << "the picture changes from frame to frame";
    // The bytes are equal because the rain follows from the material's values, _Seed among them,
    // and the passes made. A pass that read a clock or shared random state would break this.
    EXPECT_EQ(later, run(3, 4)) << "the same rain every run";
}

TEST(SmallSceneComponentsTest, RainDropsStartAtTheTopAndFallTheirSpeedAPassLeavingAFadingTrail)
{
    auto material = std::make_shared<eng::Material>();
    material->SetColor("_Color", { 1.0f, 1.0f, 1.0f, 1.0f });
    material->SetFloat("_Speed", 3.0f);
    material->SetFloat("_Fade", 0.5f);
    material->SetFloat("_Density", 1.0f);
    // Two columns by sixteen rows. Row 15 is the top and rows count upwards, so falling means a
    // smaller y.
    eng::CustomRenderTexture texture(2, 16, std::make_shared<RainTextureProgram>(), material);
    texture.Initialize();
    EXPECT_EQ(texture.GetPixel32(0, 15).a, 0) << "a clear sky to start";
    texture.Update(1); // a drop in every column, in the top three rows
    // No new drops from here on, which leaves one drop in each column to follow.
    material->SetFloat("_Density", 0.0f);
    // Two passes of three rows move the drop from rows 13 to 15 down to rows 7 to 9.
    texture.Update(2);
    auto coverage = [&](int y) { return texture.GetPixel32(1, y).a; };
    for (int y : { 7, 8, 9 })
        EXPECT_EQ(coverage(y), 255) << "the drop fell six rows: " << y;
    EXPECT_EQ(coverage(6), 0) << "nothing below the drop";
    // The drop covered row 12 in the second pass and row 15 in the first, so row 15 has faded for
    // one pass longer and must be fainter.
    EXPECT_GT(coverage(12), 0) << "a trail above it";
    EXPECT_LT(coverage(12), 255);
    EXPECT_LT(coverage(15), coverage(12)) << "fading towards the top";
    EXPECT_EQ(texture.GetPixel32(0, 8), texture.GetPixel32(1, 8)) << "white streaks";
}

TEST(SmallSceneComponentsTest, TheRainTextureOfTheDataFolderLoadsWithItsProgramAndValues)
{
    eng::test::Harness harness;
    // Reads the data folder itself and not a temporary one, so the width and speed checked below
    // have to change together with that file.
    auto texture = eng::Resources::Load<eng::CustomRenderTexture>("rendertextures/Rain");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Width(), 128);
    ASSERT_NE(texture->Program(), nullptr);
    // The cast shows that the program named in the file became the rain program and not just some
    // program.
    EXPECT_NE(dynamic_cast<const RainTextureProgram*>(texture->Program().get()), nullptr);
    ASSERT_NE(texture->GetMaterial(), nullptr);
    EXPECT_FLOAT_EQ(texture->GetMaterial()->GetFloat("_Speed"), 3.0f);
}

TEST(SmallSceneComponentsTest, ABrokenRainTextureFileIsRefusedWithItsCauseAndComputesNothing)
{
    struct Case {
        const char* file;
        const char* text;
        // Looked for as a part of the logged line. For the cut file it is only the beginning,
        // which leaves the parser's own wording free.
        const char* cause;
    };
    const Case cases[] = {
        { "Unknown", R"({ "width": 8, "height": 8, "program": "Korvun/Snow" })",
            "Broken resource 'rendertextures/Unknown': it names no known program: 'Korvun/Snow'" },
        { "Huge", R"({ "width": 100000, "height": 8, "program": "Korvun/Rain" })",
            "Broken resource 'rendertextures/Huge': its size must be 1 to 2048 pixels a side" },
        { "Empty", R"({ "width": 0, "height": 8, "program": "Korvun/Rain" })",
            "Broken resource 'rendertextures/Empty': its size must be 1 to 2048 pixels a side" },
        { "Cut", R"({ "width": 8, "heig)", "Broken resource 'rendertextures/Cut'" },
    };
    test_support::TempFolder temp;
    ASSERT_FALSE(eng::CreateFolders(temp.Path() / "rendertextures").HasError());
    for (const Case& c : cases)
        ASSERT_FALSE(
            eng::WriteFileText(temp.Path() / "rendertextures" / (std::string(c.file) + ".json"), c.text).HasError());
    // The files are written before the data folder is switched, and the harness is made last.
    // Going out of scope runs the other way, so the temporary folder is the last to go.
    test_support::ScopedPackagedData packaged(temp.Path());
    eng::test::Harness harness;
    for (const Case& c : cases) {
        // A new capture for each case, so the count of one line covers this load only.
        eng::ConsoleCapture console;
        auto texture = eng::Resources::Load<eng::CustomRenderTexture>(std::string("rendertextures/") + c.file);
        // A broken file gives a placeholder, not null; the missing program is what marks it.
        ASSERT_NE(texture, nullptr) << c.file;
        EXPECT_EQ(texture->Program(), nullptr) << c.file << ": the placeholder computes nothing";
        std::vector<std::string> texts = console.Texts();
        // This must stop the test on failure, because the next check reads texts[0].
        ASSERT_EQ(texts.size(), 1u) << c.file << ": one line";
        EXPECT_NE(texts[0].find(c.cause), std::string::npos) << texts[0];
    }
}

} // namespace
