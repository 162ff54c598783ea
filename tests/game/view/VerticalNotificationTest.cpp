/*
 * Runs a notice through its life: filled by Init, faded in, risen, and faded out until it is
 * destroyed. MakeNotice builds the parts by hand and links them to the handles that Init writes
 * through, so it has to come first. Fading is driven by stepping the harness, whereas the rise is
 * advanced by a caller through the notice's interpolator, and RiseSeconds plays that caller's
 * part.
 */
#include "game/view/VerticalNotification.h"

#include "tests/eng/ui/UiFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScopedPackagedData.h"

#include "eng/render/Sprite.h"
#include "eng/render/Texture.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/PanelGroup.h"

#include <gtest/gtest.h>

#include "tests/support/SourceDir.h"
#include <filesystem>
#include <memory>

namespace {

using korvun::ui::VerticalNotification;

/// A notice as its template makes it: a label and an icon in one panel group, a backing in another.
class VerticalNotificationTest : public eng::test::UiFixture {
protected:
    VerticalNotification& MakeNotice()
    {
        eng::UiRect& root = MakeBox("Notice", { 200, 200 }, { 80, 30 });
        // The root stays inactive while its parts are added and linked; Init is what switches it
        // on, as the first test checks.
        root.GetEntity().SetActive(false);
        auto& notice = AddTo<VerticalNotification>(root);
        eng::UiRect& back = MakeBox("Backing", { 0, 0 }, { 80, 30 }, &root);
        notice.backgroundCanvas = eng::Handle<eng::PanelGroup>(AddTo<eng::PanelGroup>(back));
        notice.background = eng::Handle<eng::Image>(AddTo<eng::Image>(back));
        eng::UiRect& content = MakeBox("Content", { 0, 0 }, { 80, 30 }, &root);
        notice.contentCanvas = eng::Handle<eng::PanelGroup>(AddTo<eng::PanelGroup>(content));
        notice.label = eng::Handle<eng::Label>(AddTo<eng::Label>(MakeBox("Label", { 10, 0 }, { 60, 30 }, &content)));
        eng::Image& picture = AddTo<eng::Image>(MakeBox("Icon", { -30, 0 }, { 20, 20 }, &content));
        picture.sprite = template_icon;
        notice.icon = eng::Handle<eng::Image>(picture);
        return notice;
    }
    /// How long the map's layer advances the rise before it has nothing left to do.
    static float RiseSeconds(VerticalNotification& notice)
    {
        // Adds up the 0.1 second steps after which the rise still has work left, so the step that
        // finishes it isn't counted. The limit of 100 seconds ends the loop if the rise doesn't.
        float seconds = 0.0f;
        while (korvun::engine::InterpolatorExtensions::Interpolate(notice.interpolator, 0.1f) && seconds < 100.0f)
            seconds += 0.1f;
        return seconds;
    }

    test_support::ScopedPackagedData data { std::filesystem::path(VESKO_SOURCE_DIR) / "tests/fixtures/world" };
    // Kept by the fixture so that tests can tell by pointer whether Init replaced the picture.
    std::shared_ptr<eng::Sprite> template_icon = eng::Sprite::Create(std::make_shared<eng::Texture>(4, 4));
};

TEST_F(VerticalNotificationTest, ANoticeFadesInColouredAndGoesOnceFadedOut)
{
    VerticalNotification& notice = MakeNotice();
    notice.Init("+12", "sprites/footprints/expert", { 1, 1, 0, 1 }, { 0, 0, 0.5f, 1 }, { 3, 4, 0 });
    EXPECT_TRUE(notice.GetEntity().ActiveSelf());
    EXPECT_EQ(notice.label.Get()->Text(), "+12");
    EXPECT_NE(notice.icon.Get()->sprite, template_icon);
    EXPECT_EQ(notice.icon.Get()->color, (eng::Color { 1, 1, 0, 1 }));
    EXPECT_EQ(notice.background.Get()->color, (eng::Color { 0, 0, 0.5f, 1 }));
    EXPECT_EQ(notice.spawnPosition, (eng::Vector3 { 3, 4, 0 }));
    EXPECT_EQ(notice.contentCanvas.Get()->alpha, 0.0f) << "it starts hidden";
    harness.Step(30);
    EXPECT_EQ(notice.contentCanvas.Get()->alpha, 1.0f);
    EXPECT_FLOAT_EQ(notice.backgroundCanvas.Get()->alpha, 0.8f) << "the backing stays see-through";

    // The handle outlives the notice and reads null once it is destroyed; the plain reference may
    // not be used after the steps below.
    eng::Handle<VerticalNotification> kept(notice);
    notice.FadeOut();
    harness.Step(30);
    EXPECT_EQ(kept.Get(), nullptr) << "gone once its content faded out";
}

TEST_F(VerticalNotificationTest, AMissingIconKeepsTheTemplatesPictureAndSaysSo)
{
    VerticalNotification& notice = MakeNotice();
    test_support::LogCapture log;
    notice.Init("Riot", "sprites/no/such/icon", eng::Color::White(), eng::Color::White(), {});
    EXPECT_EQ(notice.icon.Get()->sprite, template_icon);
    EXPECT_EQ(notice.label.Get()->Text(), "Riot");
    EXPECT_TRUE(log.Contains("Warning", "Unable to load Sprite sprites/no/such/icon for VerticalNotification"));
}

TEST_F(VerticalNotificationTest, TwiceTheSpeedRisesInHalfTheTime)
{
    VerticalNotification& slow = MakeNotice();
    slow.Init("1", "", eng::Color::White(), eng::Color::White(), {});
    VerticalNotification& fast = MakeNotice();
    fast.speedMultiplier = 2.0f;
    fast.Init("2", "", eng::Color::White(), eng::Color::White(), {});
    const float slow_seconds = RiseSeconds(slow);
    const float fast_seconds = RiseSeconds(fast);
    // Both times are counted in steps of 0.1, so the halved time can be off by one step; 0.11
    // allows for that and for rounding.
    EXPECT_NEAR(fast_seconds, slow_seconds / 2.0f, 0.11f);
    EXPECT_FLOAT_EQ(slow.interpolator.current, 25.0f) << "risen all the way";
}

} // namespace
