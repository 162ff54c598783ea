#include "game/view/SmallSceneComponents.h"

#include "foundation/core/Rand.h"
#include "foundation/view/Line.h"
#include "foundation/view/LineGraph.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/render/Material.h"
#include "eng/render/MeshRenderer.h"
#include "eng/render/Shader.h"
#include "eng/test/Harness.h"
#include "eng/ui/Label.h"
#include "eng/ui/Slider.h"
#include "eng/ui/Toggle.h"
#include "eng/ui/UiRect.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace korvun::engine;

TEST(SmallSceneComponentsTest, AMatchToggleMirrorsItselfOntoItsTargets)
{
    eng::test::Harness harness;
    eng::Entity& shown = eng::CreateEntity("Shown");
    eng::Entity& inverse = eng::CreateEntity("Inverse");
    eng::Entity& gone = eng::CreateEntity("Gone");
    eng::Entity& object = eng::CreateEntity("Toggle");
    object.SetActive(false);
    eng::Toggle& toggle = object.Add<eng::Toggle>();
    toggle.SetIsOnWithoutNotify(false);
    auto& match = object.Add<UIMatchToggle>();
    match.toggleTargets = { eng::Handle<eng::Entity>(shown), eng::Handle<eng::Entity>(gone) };
    match.toggleTargetsInverts = { eng::Handle<eng::Entity>(inverse) };
    eng::Destroy(gone);
    harness.Step(1);
    object.SetActive(true);
    EXPECT_FALSE(shown.ActiveSelf());
    EXPECT_TRUE(inverse.ActiveSelf());
    toggle.SetIsOn(true);
    EXPECT_TRUE(shown.ActiveSelf());
    EXPECT_FALSE(inverse.ActiveSelf()) << "a destroyed target is passed over";
}

TEST(SmallSceneComponentsTest, TheHinterlandLookIsSetAndPutBackOnTheSharedMaterial)
{
    eng::test::Harness harness;
    auto material = std::make_shared<eng::Material>(eng::Shader::Find("Unlit/Color"));
    material->SetFloat("_Desaturate", 0.5f);
    eng::Entity& object = eng::CreateEntity("Hinterland");
    object.SetActive(false);
    auto& drawer = object.Add<eng::MeshRenderer>();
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
    settings.target_frame_rate = 10;
    harness.GetEngine().ApplyFrameSettings(settings);
    auto& spin = eng::CreateEntity("Wheel").Add<Rotation>();
    spin.X = 0;
    spin.Y = 0;
    spin.Z = 90;
    harness.Step(1);
    const float before = spin.GetTransform().LocalEulerAngles().z;
    harness.Step(5);
    EXPECT_NEAR(std::fmod(spin.GetTransform().LocalEulerAngles().z - before + 360.0f, 360.0f), 45.0f, 0.1f);
    spin.pause = true;
    const float paused = spin.GetTransform().LocalEulerAngles().z;
    harness.Step(3);
    EXPECT_EQ(spin.GetTransform().LocalEulerAngles().z, paused);
}

TEST(SmallSceneComponentsTest, TheNormalDrawPanelRedrawsOnlyWhenItsSliderMoves)
{
    eng::test::Harness harness;
    Rand::Default().Seed(5);
    eng::Entity& object = eng::CreateEntity("Panel");
    object.SetActive(false);
    auto& graph = eng::CreateEntity("Graph", &object.GetTransform()).Add<korvun::ui::LineGraph>();
    auto& slider = eng::CreateEntity("Slider", &object.GetTransform()).Add<eng::Slider>();
    slider.SetRange(0, 50);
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
    float total = 0;
    for (size_t b = 0; b < first->points.size(); ++b) {
        total += first->points[b].y;
        if (first->points[b].y == 0) {
            EXPECT_EQ(first->points[b].x, 0.0f) << "an undrawn bucket stays at the origin";
        }
    }
    EXPECT_LE(total, 2000.0f);
    harness.Step(2);
    EXPECT_EQ(graph.GetLine("Normal"), first) << "no redraw while the slider stands";
    slider.SetValueWithoutNotify(20);
    harness.Step(1);
    EXPECT_EQ(graph.lines().size(), 1u) << "the old series was taken off";
}

} // namespace
