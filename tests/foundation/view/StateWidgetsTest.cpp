/*
 * Drives a layout that shows and hides entities by mode, and a component that scales an entity to
 * suit its sprite. The fixture ties four panels and a button to modes; the tests switch modes,
 * read back which panels are active, and check the log and history for a mode that was never
 * registered. State carries over between the switches within one test, so their order matters. The
 * sprite test stands apart: it sets an entity up while inactive and reads its scale once
 * activated.
 */
#include "foundation/view/SpriteResize.h"
#include "foundation/view/StateLayout.h"

#include "tests/support/LogCapture.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Transform.h"
#include "eng/render/Sprite.h"
#include "eng/render/SpriteRenderer.h"
#include "eng/render/Texture.h"
#include "eng/test/Harness.h"
#include "eng/ui/Button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using com::korvunworks::foundation::StateLayout;

enum class Mode { Map, List, Chart, Unused };

/// Three modes over four panels (one shared by two modes) and a control.
class StateLayoutTest : public testing::Test {
protected:
    StateLayoutTest()
    {
        // Indices 0 to 3 follow this order, and Shown() lists the active names in it too, each
        // with a trailing space.
        for (const char* name : { "map", "list", "chart", "legend" })
            panels.push_back(&eng::CreateEntity(name));
        control = &eng::CreateEntity("zoom").Add<eng::Button>();
        layout.Add(Mode::Map, std::vector<eng::Entity*> { panels[0], panels[3] });
        layout.Add(Mode::List, std::vector<eng::Entity*> { panels[1] });
        layout.Add(Mode::Chart, std::vector<eng::Entity*> { panels[2] });
        // A second Add for the same mode extends its set, so Chart shows both chart and legend.
        layout.Add(Mode::Chart, std::vector<eng::Entity*> { panels[3] });
    }

    std::string Shown() const
    {
        std::string shown;
        for (const eng::Entity* panel : panels)
            if (panel->ActiveSelf()) shown += panel->name + " ";
        return shown;
    }

    // Declared first, so it exists before the constructor body creates entities and is destroyed
    // after the layout. The raw pointers below do not own what they point to.
    eng::test::Harness harness;
    std::vector<eng::Entity*> panels;
    eng::Button* control = nullptr;
    StateLayout<Mode> layout;
};

TEST_F(StateLayoutTest, SwitchingShowsOnlyTheStatesObjects)
{
    struct Case {
        Mode state;
        std::string shown;
    };
    for (const Case& c : std::vector<Case> { { Mode::Map, "map legend " }, { Mode::List, "list " },
             { Mode::Chart, "chart legend " }, { Mode::Map, "map legend " } }) {
        layout.Switch(c.state);
        EXPECT_EQ(Shown(), c.shown);
    }
    test_support::LogCapture log;
    layout.Switch(Mode::Unused);
    EXPECT_EQ(Shown(), "") << "an unknown state hides everything";
    EXPECT_EQ(log.At("Error").size(), 1u);
    // Five switches were made by now and the last three remain, oldest first.
    EXPECT_EQ(layout.stateHistory, (std::deque<Mode> { Mode::Chart, Mode::Map, Mode::Unused }));
}

TEST_F(StateLayoutTest, ControlsShowWithTheirStatesInteractivityAndStayShown)
{
    test_support::LogCapture log;
    layout.AddSelectable(Mode::Unused, true, std::vector<eng::Selectable*> { control });
    EXPECT_EQ(log.At("Warning").size(), 1u) << "an unknown state takes no controls";
    layout.AddSelectable(Mode::List, true, std::vector<eng::Selectable*> { control });
    layout.AddSelectable(Mode::List, false, std::vector<eng::Selectable*> { control }); // the second set holds
    // Both values are the opposite of what List should give, so the switch itself has to change
    // them.
    control->GetEntity().SetActive(false);
    control->interactable = true;
    layout.Switch(Mode::List);
    EXPECT_TRUE(control->GetEntity().ActiveSelf());
    EXPECT_FALSE(control->interactable);
    layout.Switch(Mode::Map);
    EXPECT_TRUE(control->GetEntity().ActiveSelf()) << "switching never hides controls";

    layout.DisableObject(Mode::Map, panels[3]->GetTransform());
    EXPECT_EQ(Shown(), "map ");
    layout.DisableObject(Mode::List, panels[0]->GetTransform());
    EXPECT_EQ(Shown(), "map ") << "not the state's object: nothing happens";
    // Map is already the current state; switching to it again still reapplies its objects.
    layout.Switch(Mode::Map);
    EXPECT_EQ(Shown(), "map legend ") << "a disabled object shows again with its state";
}

TEST(SpriteResizeTest, ASpriteShowsAtItsPixelSizeWhateverItsTexture)
{
    struct Case {
        eng::Vector3 before;
        eng::Vector3 after;
    };
    eng::test::Harness harness;
    const auto sprite = eng::Sprite::Create(std::make_shared<eng::Texture>(
        eng::Texture::FromTopDownRgba(200, 50, std::vector<uint8_t>(200 * 50 * 4, 255))));
    // Width and height scale by 100 over the pixel count: 100 / 200 = 0.5 and 100 / 50 = 2. The
    // sign of x and the value of z are kept.
    for (const Case& c : std::vector<Case> { { { 1, 1, 1 }, { 0.5f, 2, 1 } }, { { -1, 1, 3 }, { -0.5f, 2, 3 } } }) {
        eng::Entity& object = eng::CreateEntity("Token");
        // Kept inactive until the renderer and the reference to it are in place. The scale is read
        // right after activation, with no tick between.
        object.SetActive(false);
        object.GetTransform().SetLocalScale(c.before);
        auto& renderer = object.Add<eng::SpriteRenderer>();
        renderer.sprite = sprite;
        auto& resize = object.Add<com::korvunworks::foundation::SpriteResize>();
        resize.worldSprite = renderer;
        object.SetActive(true);
        EXPECT_EQ(object.GetTransform().LocalScale(), c.after);
    }
}

} // namespace
