/*
 * Checks how screen insets turn into a safe rectangle and how a panel reacts when there are none.
 * The fixture puts a SafeArea on an anchored panel under a canvas and gives the settings a folder
 * of their own. Settings and centerOffset are shared state, so the destructor puts both back for
 * the next test.
 */
#include "game/view/SafeArea.h"
#include "game/app/settings/GameSettings.h"
#include "game/app/shell/App.h"
#include "game/app/shell/VeskoFoundationServices.h"

#include "tests/support/PersistentTempFolder.h"
#include "tests/support/ScopedFoundationServices.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/test/Harness.h"
#include "eng/ui/Canvas.h"
#include "eng/ui/UiRect.h"
#include "foundation/data/FileStreamStrategy.h"

#include <gtest/gtest.h>

namespace korvun::game {
namespace {

using korvun::engine::SafeArea;

/// A full-stretch panel under a canvas, with the player's settings in a folder of their own.
class SafeAreaTest : public testing::Test {
protected:
    SafeAreaTest()
    {
        eng::Entity& root = eng::CreateEntity("Canvas");
        root.Add<eng::Canvas>();
        eng::Entity& object = eng::CreateEntity("Panel", &root.GetTransform());
        panel = &object.Add<eng::UiRect>();
        panel->SetAnchors({ 0.1f, 0.1f }, { 0.9f, 0.9f }); // as authored
        area = &object.Add<SafeArea>();
    }
    ~SafeAreaTest() override
    {
        // The background write has to finish while the folder and services still exist; members
        // are destroyed after this body. The settings are forgotten after that, since the wait
        // needs their file strategy.
        dynamic_cast<korvun::engine::FileStreamStrategy&>(*App::sharedSettings().fileStrategy).WaitForBackgroundWrite();
        App::ForgetSharedSettings();
        SafeArea::centerOffset = {};
    }

    // Members are built in this order and destroyed in reverse, so the folder outlives the
    // services and the harness.
    test_support::PersistentTempFolder folder;
    test_support::ScopedFoundationServices services { std::make_unique<VeskoFoundationServices>() };
    eng::test::Harness harness;
    eng::UiRect* panel = nullptr;
    SafeArea* area = nullptr;
};

TEST_F(SafeAreaTest, WithoutACutOutThePanelKeepsItsAuthoredAnchors)
{
    EXPECT_FALSE(App::sharedSettings().androidInsets);
    EXPECT_EQ(SafeArea::GetInsets(), (SafeArea::Insets {}));
    area->ApplySafeArea();
    harness.Step(1);
    EXPECT_EQ(panel->AnchorMin(), (eng::Vector2 { 0.1f, 0.1f }));
    EXPECT_EQ(SafeArea::centerOffset, (eng::Vector3 {}));
    EXPECT_FALSE(area->GetSafeArea().has_value());
    // Unapplying stretches the panel over its whole parent, from 0 to 1, and does not go back to
    // the authored 0.1 and 0.9.
    area->UnapplySafeArea();
    EXPECT_EQ(panel->AnchorMin(), (eng::Vector2 { 0, 0 }));
    EXPECT_EQ(panel->AnchorMax(), (eng::Vector2 { 1, 1 }));
}

TEST_F(SafeAreaTest, InsetsBecomeASafeRectangleAndAnchorsWithinTheCanvas)
{
    panel->SetSizeDelta({ 0, 0 });
    const eng::Vector2 screen { 1080, 2340 };
    struct Case {
        const char* name;
        SafeArea::Insets insets; ///< Top, right, bottom, left.
        std::vector<float> factors;
        std::optional<eng::Rect> safe;
    };
    // The rectangle starts at the left and bottom insets. For the notch the width is 1080 - 40 -
    // 40 = 1000 and the height 2340 - 80 - 30 = 2230. Factors follow the order of the insets: 0.5
    // halves the top to 40 and 0 drops the bottom, so the height is 2340 - 40 = 2300.
    const std::vector<Case> cases {
        { "no cut-out", { 0, 0, 0, 0 }, { 1, 1, 1, 1 }, std::nullopt },
        { "a notch and rounded corners", { 80, 40, 30, 40 }, { 1, 1, 1, 1 }, eng::Rect { 40, 30, 1000, 2230 } },
        { "per-side factors", { 80, 40, 30, 40 }, { 0.5f, 1, 0, 1 }, eng::Rect { 40, 0, 1000, 2300 } },
        { "factors left out count 1", { 80, 40, 30, 40 }, {}, eng::Rect { 40, 30, 1000, 2230 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        area->antiApple = c.factors;
        const std::optional<eng::Rect> safe = area->SafeRectangle(c.insets, screen);
        ASSERT_EQ(safe.has_value(), c.safe.has_value());
        if (!safe) continue;
        EXPECT_EQ(*safe, *c.safe);
    }
    area->antiApple = { 1, 1, 1, 1 };
    area->ApplyRectangle(eng::Rect { 40, 30, 1000, 2230 }, screen, { 80, 40, 30, 40 });
    // The safe area's centre lies at 30 + 2230 / 2 = 1145, which is 25 below the screen's 1170.
    // Left and right insets are equal, so x stays 0.
    EXPECT_EQ(SafeArea::centerOffset, (eng::Vector3 { 0, -25, 0 }));
    EXPECT_EQ(area->lastKnownInsets, (SafeArea::Insets { 80, 40, 30, 40 }));
}

} // namespace
} // namespace korvun::game
