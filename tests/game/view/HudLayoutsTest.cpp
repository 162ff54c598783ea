/*
 * Loads the packaged interface templates of the phone and desktop screens and checks that the
 * parts named in them resolve to working components. Each test runs once per path prefix; Copy
 * joins the prefix to a layout name and puts the copy under the fixture's canvas. The tests then
 * drive the copied component, stepping frames where a result depends on time and updating the
 * layouts by hand where it depends on size.
 */
#include "game/view/GameView.h"
#include "game/view/Window.h"

#include "tests/game/world/WorldTestRig.h"
#include "tests/support/ScopedPackagedData.h"

#include "game/world/GlobalState.h"

#include "foundation/view/ErrorBox.h"
#include "foundation/view/ProgressIndicator.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/res/Resources.h"
#include "eng/res/Template.h"
#include "eng/ui/Canvas.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/PanelGroup.h"
#include "eng/ui/UiRect.h"
#include "eng/ui/UiSystem.h"

#include <gtest/gtest.h>

#include "tests/support/SourceDir.h"
#include <filesystem>
#include <string>

namespace korvun::game::test {
namespace {

/// The packaged interface layouts of both screens, copied onto a canvas, at ten frames a second.
class HudLayoutsTest : public testing::TestWithParam<const char*> {
protected:
    HudLayoutsTest()
        : rig(10)
        , data(std::filesystem::path(VESKO_SOURCE_DIR) / "data")
    {
        canvas = &eng::CreateEntity("Canvas").Add<eng::Canvas>();
    }
    // Joins the screen's prefix to the name, so "Window" becomes "prefabs/hud/Window" or
    // "PC/prefabs/hud/Window". The name is a std::string because GetParam() returns a C string,
    // and two C strings cannot be joined with +.
    eng::Entity& Copy(const std::string& name)
    {
        return eng::Copy(*eng::Resources::LoadTemplate(GetParam() + name), &canvas->GetEntity().GetTransform());
    }

    ClockRig rig;
    test_support::ScopedPackagedData data;
    eng::Canvas* canvas = nullptr;
};

TEST_P(HudLayoutsTest, AWindowLayoutFadesOpenWithItsBar)
{
    GameView& view = eng::CreateEntity("GameView").Add<GameView>();
    view.worldController = *rig.world;
    eng::Entity& copy = Copy("Window");
    auto* window = copy.Get<Window>();
    ASSERT_NE(window, nullptr);
    window->gameView = view;
    ASSERT_NE(window->fader(), nullptr) << "its panel group is named in the layout";
    auto* bar = copy.GetInChildren<korvun::ui::ProgressIndicator>(true);
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(bar->valueLabel.Get(), nullptr);
    window->Open();
    // The second argument is a change, which the preview adds to the value: 64 and 10 fill the
    // progress to 0.64 and the preview to 0.74.
    bar->SetValue(64, 10);
    rig.Frame(5);
    EXPECT_TRUE(window->IsOpen());
    EXPECT_EQ(bar->valueLabel.Get()->Text(), "64%");
    EXPECT_NEAR(bar->progress.Get()->fillAmount, 0.64f, 1e-5f);
    EXPECT_NEAR(bar->preview.Get()->fillAmount, 0.74f, 1e-5f);
    window->Close();
}

TEST_P(HudLayoutsTest, AnErrorBoxLayoutShowsItsNewestMessageAtTheBottom)
{
    eng::Entity& copy = Copy("ErrorBox");
    auto* box = copy.Get<korvun::engine::ErrorBox>();
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->errorMessages.size(), 3u);
    box->Enqueue("pause disabled", 1.7f);
    eng::UiSystem::Of(rig.harness.GetEngine()).UpdateLayouts();
    // Index 2 is the last of the three rows and the lowest; a single message goes there and the
    // top row stays inactive.
    korvun::engine::ErrorMessageRow* bottom = box->errorMessages[2].Get();
    ASSERT_NE(bottom, nullptr);
    EXPECT_TRUE(bottom->GetEntity().ActiveSelf());
    EXPECT_EQ(bottom->text.Get()->Text(), "pause disabled");
    EXPECT_FALSE(box->errorMessages[0].Get()->GetEntity().ActiveSelf());
    // 25 frames are 2.5 s: the message's own 1.7 s and 0.8 s more for its fade.
    rig.Frame(25);
    EXPECT_FALSE(bottom->GetEntity().ActiveSelf()) << "gone after its time and fade";
}

TEST_P(HudLayoutsTest, ABarLayoutNamesEachOfItsParts)
{
    auto* bar = Copy("ProgressBar").Get<korvun::ui::ProgressIndicator>();
    ASSERT_NE(bar, nullptr);
    for (const eng::Handle<eng::Image>* part : { &bar->progress, &bar->preview, &bar->chevron })
        EXPECT_NE(part->Get(), nullptr);
    // For a loss the solid part shows what will remain, so 30 with -10 fills it to 0.2.
    bar->SetValue(30, -10);
    EXPECT_NEAR(bar->progress.Get()->fillAmount, 0.2f, 1e-5f);
    EXPECT_TRUE(bar->chevron.Get()->GetEntity().ActiveSelf());
}

TEST_P(HudLayoutsTest, AGameViewLayoutGivesItsWorldTheWholeMapInterfaceToKeepTooltipsInside)
{
    auto* view = Copy("GameView").Get<GameView>();
    ASSERT_NE(view, nullptr);
    // Join hands the layout's tooltip area to the world, so the area is read after it.
    view->Join(*rig.world);
    eng::UiRect* area = rig.world->mapInterfaceArea.Get();
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->GetEntity().name, "TooltipArea");
    eng::UiSystem::Of(rig.harness.GetEngine()).UpdateLayouts();
    EXPECT_FLOAT_EQ(area->Size().x, canvas->Rect().Size().x) << "it stretches over the whole screen";
    EXPECT_FLOAT_EQ(area->Size().y, canvas->Rect().Size().y);
}

// GoogleTest accepts only letters, digits and underscores in these names, so the paths with their
// slashes are turned into words.
INSTANTIATE_TEST_SUITE_P(Screens, HudLayoutsTest, testing::Values("prefabs/hud/", "PC/prefabs/hud/"),
    [](const testing::TestParamInfo<const char*>& screen) {
        return std::string(screen.param).starts_with("PC") ? std::string("desktop") : std::string("phone");
    });

} // namespace
} // namespace korvun::game::test
