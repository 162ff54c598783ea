#include "foundation/view/SpriteResize.h"
#include "foundation/view/StateLayout.h"
#include "foundation/view/StateSelector.h"

#include "tests/support/LogCapture.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Transform.h"
#include "eng/render/Sprite.h"
#include "eng/render/SpriteRenderer.h"
#include "eng/render/Texture.h"
#include "eng/test/Harness.h"
#include "eng/ui/Button.h"
#include "eng/ui/Label.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using com::korvunworks::foundation::StateLayout;
using korvun::ui::StateSelector;

enum class Mode { Map, List, Chart, Unused };

/// Three modes over four panels (one shared by two modes) and a control.
class StateLayoutTest : public testing::Test {
protected:
    StateLayoutTest()
    {
        for (const char* name : { "map", "list", "chart", "legend" })
            panels.push_back(&eng::CreateEntity(name));
        control = &eng::CreateEntity("zoom").Add<eng::Button>();
        layout.Add(Mode::Map, std::vector<eng::Entity*> { panels[0], panels[3] });
        layout.Add(Mode::List, std::vector<eng::Entity*> { panels[1] });
        layout.Add(Mode::Chart, std::vector<eng::Entity*> { panels[2] });
        layout.Add(Mode::Chart, std::vector<eng::Entity*> { panels[3] });
    }

    std::string Shown() const
    {
        std::string shown;
        for (const eng::Entity* panel : panels)
            if (panel->ActiveSelf()) shown += panel->name + " ";
        return shown;
    }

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
    EXPECT_EQ(layout.stateHistory, (std::deque<Mode> { Mode::Chart, Mode::Map, Mode::Unused }));
}

TEST_F(StateLayoutTest, ControlsShowWithTheirStatesInteractivityAndStayShown)
{
    test_support::LogCapture log;
    layout.AddSelectable(Mode::Unused, true, std::vector<eng::Selectable*> { control });
    EXPECT_EQ(log.At("Warning").size(), 1u) << "an unknown state takes no controls";
    layout.AddSelectable(Mode::List, true, std::vector<eng::Selectable*> { control });
    layout.AddSelectable(Mode::List, false, std::vector<eng::Selectable*> { control }); // the second set holds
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
    layout.Switch(Mode::Map);
    EXPECT_EQ(Shown(), "map legend ") << "a disabled object shows again with its state";
}

/// A selector over four tip levels.
class StateSelectorTest : public testing::Test {
protected:
    StateSelectorTest()
    {
        eng::Entity& object = eng::CreateEntity("Tips");
        object.SetActive(false);
        selector = &object.Add<StateSelector>();
        selector->label = eng::CreateEntity("Label", &object.GetTransform()).Add<eng::Label>();
        selector->forwardButton = eng::CreateEntity("Forward", &object.GetTransform()).Add<eng::Button>();
        selector->backButton = eng::CreateEntity("Back", &object.GetTransform()).Add<eng::Button>();
        selector->states = { "None", "Few", "Some", "All" };
        object.SetActive(true);
        changes = selector->OnChange.Connect([this](StateSelector& changed) { heard.push_back(changed.current); });
    }

    std::string Label() const { return selector->label.Get()->Text(); }

    eng::test::Harness harness;
    StateSelector* selector = nullptr;
    std::vector<int> heard;
    eng::Connection changes;
};

TEST_F(StateSelectorTest, TheButtonsStepThroughTheChoices)
{
    struct Case {
        const char* name;
        bool wrap;
        int from;
        bool forward;
        int to;
        bool raised;
    };
    const std::vector<Case> cases {
        { "forward", false, 1, true, 2, true },
        { "forward at the end stops", false, 3, true, 3, false },
        { "back at the start stops", false, 0, false, 0, false },
        { "forward wraps to the start", true, 3, true, 0, true },
        { "back wraps to the end", true, 0, false, 3, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        selector->wrap = c.wrap;
        selector->SetCurrentIndex(c.from);
        heard.clear();
        (c.forward ? selector->forwardButton : selector->backButton).Get()->onClick.Invoke();
        EXPECT_EQ(selector->CurrentIndex(), c.to);
        EXPECT_EQ(Label(), selector->states[static_cast<size_t>(c.to)]);
        EXPECT_EQ(heard.size(), c.raised ? 1u : 0u);
    }
}

TEST_F(StateSelectorTest, TheOwnerSetsTheChoiceByIndexOrName)
{
    selector->SetCurrentIndex(10);
    EXPECT_EQ(selector->CurrentIndex(), 3) << "clamped";
    EXPECT_EQ(Label(), "All");
    EXPECT_TRUE(heard.empty()) << "setting the index raises nothing";
    selector->SetCurrentState("Few");
    EXPECT_EQ(selector->CurrentState(), "Few");
    EXPECT_EQ(heard, (std::vector<int> { 1 }));
    selector->SetCurrentState("Many");
    selector->SetCurrentState("Few");
    EXPECT_EQ(heard, (std::vector<int> { 1 })) << "unknown names and the same choice raise nothing";
    selector->states.clear();
    EXPECT_EQ(selector->CurrentState(), std::nullopt);
    selector->OnForward();
    EXPECT_TRUE(heard.size() == 1u);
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
    for (const Case& c : std::vector<Case> { { { 1, 1, 1 }, { 0.5f, 2, 1 } }, { { -1, 1, 3 }, { -0.5f, 2, 3 } } }) {
        eng::Entity& object = eng::CreateEntity("Token");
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
