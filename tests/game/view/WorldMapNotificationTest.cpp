/*
 * Checks the map notification by what ends up on screen: the harness keeps the draw list of a
 * frame, and the tests look up the items drawn for the layout's named parts. Make copies the
 * game's layout, Init fills it with text, icon and colours, and a stepped frame then produces the
 * items to inspect. The label is hidden at first, so tests that look at its text or backing call
 * FadeIn on its fader before stepping. The game's data is put in place just around the calls that
 * load from it.
 */
#include "game/view/WorldMapNotification.h"

#include "game/app/shell/LaunchData.h"
#include "tests/eng/ui/UiFixture.h"
#include "tests/game/world/FixtureWorld.h"
#include "tests/game/world/ScenarioFixtures.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScopedPackagedData.h"
#include "tests/support/TempFolder.h"

#include "foundation/view/StateSprite.h"

#include "eng/core/Entity.h"
#include "eng/render/DrawList.h"
#include "eng/render/Mesh.h"
#include "eng/render/Sprite.h"
#include "eng/res/Resources.h"
#include "eng/res/Template.h"
#include "eng/ui/Label.h"
#include "eng/ui/UiRect.h"

#include <gtest/gtest.h>

#include "tests/support/SourceDir.h"
#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace korvun::game::test {
namespace {

/// The game's own notification layout copied onto a screen whose frames keep what they draw.
class WorldMapNotificationTest : public eng::test::UiFixture {
protected:
    WorldMapNotificationTest() { harness.GetBackend().KeepDrawList(true); }

    WorldMapNotification& Make()
    {
        // The game's data is in place until this method returns; callers set it up again around
        // Init, which loads the icon.
        test_support::ScopedPackagedData game_data(data);
        eng::Entity& copy = eng::Copy(*eng::Resources::LoadTemplate("prefabs/hud/WorldMapNotification"),
            &DefaultCanvas().GetEntity().GetTransform());
        WorldMapNotification* made = copy.Get<WorldMapNotification>();
        EXPECT_NE(made, nullptr);
        return *made;
    }
    /// The first item of this frame drawn for the object of that name.
    const eng::DrawItem* Drawn(const std::string& name)
    {
        // Entities are matched by name, and items whose object is gone or isn't an entity are
        // passed over. The pointer refers into the last frame's list, so it has to be used before
        // the next step.
        for (const eng::DrawItem& item : harness.GetBackend().GetRender().LastDrawList().overlay)
            if (auto* entity = dynamic_cast<eng::Entity*>(eng::FindObject(item.entity)); entity && entity->name == name)
                return &item;
        return nullptr;
    }
    static float DrawnWidth(const eng::DrawItem& item)
    {
        // The corners are taken through the item's world matrix, so the width is the one on
        // screen, scaling included. Starting low at a huge value and high at a huge negative one
        // makes the first corner set both.
        float low = 1e9f;
        float high = -1e9f;
        for (const eng::Vector3& corner : item.mesh->Vertices()) {
            const float x = item.world.MultiplyPoint3x4(corner).x;
            low = std::min(low, x);
            high = std::max(high, x);
        }
        return high - low;
    }

    std::filesystem::path data = std::filesystem::path(VESKO_SOURCE_DIR) / "data";
};

TEST_F(WorldMapNotificationTest, TheIconComesFromTheScenarioOrTheGameAndAMissingOneIsLeftOutAndLogged)
{
    struct Case {
        const char* what;
        const char* icon;
        bool scenario; ///< The launch plays a scenario whose images folder holds "harbour.png".
        bool shown;
    };
    const std::vector<Case> cases {
        { "a picture of the game in a plain game", "sprites/hud/Money", false, true },
        { "the scenario's own picture", "harbour", true, true },
        { "the scenario's own picture named as its file", "harbour.png", true, true },
        { "a picture of the game in a scenario", "sprites/hud/Soldiers", true, true },
        { "a scenario's picture outside that scenario", "harbour", false, false },
        { "a picture neither has", "sprites/hud/Lighthouse", true, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test_support::TempFolder folder;
        std::filesystem::create_directories(folder.Path() / "images");
        // A picture of the game under a name the game itself doesn't have, so that "harbour" can
        // be found through the scenario alone.
        std::filesystem::copy_file(data / "sprites" / "hud" / "Money.png", folder.Path() / "images" / "harbour.png");
        std::shared_ptr<LaunchData> launch = FixtureLaunch();
        if (c.scenario) {
            auto scenario = LabScenario();
            // The scenario's folder is the temporary one, which puts the images folder made above
            // where the scenario's own pictures are looked up.
            scenario->path = folder.Path().string();
            launch = ScenarioLaunch(scenario);
        }
        WorldMapNotification& notice = Make();
        // Logging is captured from here, after the copy was made, so that warnings from loading
        // the layout don't count.
        test_support::LogCapture log;
        {
            test_support::ScopedPackagedData game_data(data);
            notice.Init(*launch, "Harbour taken", c.icon, { 0.2f, 0.4f, 0.8f, 1 }, eng::Color::White(), {});
        }
        harness.Step();
        EXPECT_EQ(Drawn("Icon") != nullptr, c.shown);
        EXPECT_NE(Drawn("Circle"), nullptr) << "the notice shows without its icon";
        // The check runs both ways: the warning has to appear for a missing icon and must be
        // absent when one is shown.
        EXPECT_EQ(log.Contains("Warning",
                      std::string("Failed to load sprite '") + c.icon
                          + "' for WorldMapNotification popup with text 'Harbour taken'."),
            !c.shown);
        // The notice is destroyed and a frame stepped, or its parts would still be drawn and found
        // by name in the next case.
        eng::Destroy(notice.GetEntity());
        harness.Step();
    }
}

TEST_F(WorldMapNotificationTest, TheCircleAndBackingTakeTheColourTheTextItsOwnAndABlankIconColourIsWhite)
{
    struct Case {
        const char* what;
        // Blank means that all four components are zero: opaque black and half-clear red are drawn
        // as given, so neither the alpha nor the colour alone decides.
        eng::Color iconColour;
        eng::Color iconDrawn;
    };
    const eng::Color box { 0.9f, 0.3f, 0.1f, 1 };
    const eng::Color letters { 0.1f, 0.1f, 0.2f, 1 };
    const std::vector<Case> cases {
        { "all four components zero", { 0, 0, 0, 0 }, eng::Color::White() },
        { "black but opaque", { 0, 0, 0, 1 }, { 0, 0, 0, 1 } },
        { "clear but coloured", { 1, 0, 0, 0.5f }, { 1, 0, 0, 0.5f } },
        { "a colour", { 0.2f, 0.8f, 0.3f, 1 }, { 0.2f, 0.8f, 0.3f, 1 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WorldMapNotification& notice = Make();
        {
            test_support::ScopedPackagedData game_data(data);
            notice.Init(*FixtureLaunch(), "Convoy ambushed", "sprites/hud/Soldiers", box, letters, c.iconColour);
        }
        notice.labelFader->FadeIn();
        harness.Step(2);
        for (const char* part : { "Circle", "Background", "Icon", "Text" }) {
            SCOPED_TRACE(part);
            ASSERT_NE(Drawn(part), nullptr);
            ASSERT_FALSE(Drawn(part)->mesh->Colors().empty());
        }
        EXPECT_EQ(Drawn("Circle")->mesh->Colors()[0], box);
        EXPECT_EQ(Drawn("Background")->mesh->Colors()[0], box);
        EXPECT_EQ(Drawn("Icon")->mesh->Colors()[0], c.iconDrawn);
        EXPECT_EQ(Drawn("Text")->mesh->Colors()[0], letters);
        eng::Destroy(notice.GetEntity());
        harness.Step();
    }
}

TEST_F(WorldMapNotificationTest, TheLabelIsAsWideAsItsTextWithRoomBeside)
{
    // Ordered from short to long, since the loop expects each text to be wider than the one
    // before.
    const std::vector<std::string> texts { "Oil", "Supplies delivered", "Insurgents have taken the northern pass" };
    float narrower = 0.0f;
    for (const std::string& shown : texts) {
        SCOPED_TRACE(shown);
        WorldMapNotification& notice = Make();
        {
            test_support::ScopedPackagedData game_data(data);
            notice.Init(*FixtureLaunch(), shown, "sprites/hud/Money", eng::Color::White(), eng::Color::White(), {});
        }
        notice.labelFader->FadeIn();
        harness.Step(2);
        eng::Label& text = *notice.text.Get();
        EXPECT_EQ(text.Text(), shown);
        const float preferred = text.PreferredWidth();
        EXPECT_GT(preferred, narrower) << "a longer text makes a wider label";
        narrower = preferred;
        EXPECT_FLOAT_EQ(text.GetEntity().Get<eng::UiRect>()->Size().x, preferred);
        // The backing is 8 wider than the text, so a preferred width of 100 gives 108.
        EXPECT_FLOAT_EQ(notice.rect.Get()->Size().x, preferred + 8.0f);
        ASSERT_NE(Drawn("Background"), nullptr);
        EXPECT_NEAR(DrawnWidth(*Drawn("Background")), preferred + 8.0f, 0.01f) << "the backing drawn around it";
        eng::Destroy(notice.GetEntity());
        harness.Step();
    }
}

TEST_F(WorldMapNotificationTest, TheLabelStartsHiddenSwitchesAtOnceAndTheCircleHasBothLooks)
{
    WorldMapNotification& notice = Make();
    {
        test_support::ScopedPackagedData game_data(data);
        notice.Init(
            *FixtureLaunch(), "Bridge repaired", "sprites/hud/Money", eng::Color::White(), eng::Color::White(), {});
    }
    harness.Step();
    EXPECT_EQ(Drawn("Text"), nullptr) << "the label waits for the layer to show it";
    EXPECT_NE(Drawn("Circle"), nullptr);
    notice.labelFader->FadeIn();
    harness.Step(2);
    EXPECT_NE(Drawn("Text"), nullptr);
    // Two frames are enough in either direction, since the label switches at once instead of
    // fading over time.
    notice.labelFader->FadeOut();
    harness.Step(2);
    EXPECT_EQ(Drawn("Text"), nullptr);

    korvun::engine::StateSprite& circle = *notice.circle.Get();
    for (const char* look : { "cutoff", "round" }) {
        SCOPED_TRACE(look);
        EXPECT_TRUE(circle.SwitchState(look));
        harness.Step();
        EXPECT_EQ(circle.GetState(), look);
        ASSERT_NE(Drawn("Circle"), nullptr);
        // The state's own sprite has to be what is drawn; the name the circle reports isn't
        // enough.
        EXPECT_EQ(Drawn("Circle")->main_texture, circle.GetState(look)->sprite->texture);
    }
}

} // namespace
} // namespace korvun::game::test
