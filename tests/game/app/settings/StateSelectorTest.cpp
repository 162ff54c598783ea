/*
 * Checks a selector that steps through a list of named states with two buttons, or is set by its
 * owner by index or name. The fixture records the index of each change event in heard, so every
 * test can compare the choice, the label and the events raised. Setting an index is silent, while
 * a button or a new name raises an event only when the choice really changes.
 */
#include "game/windows/SettingsPanelControls.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/test/Harness.h"
#include "eng/ui/Button.h"
#include "eng/ui/Label.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using korvun::game::StateSelector;

/// A selector over four tip levels.
class StateSelectorTest : public testing::Test {
protected:
    StateSelectorTest()
    {
        eng::Entity& object = eng::CreateEntity("Tips");
        // The object stays inactive while the label, buttons and states are assigned, so the
        // selector first becomes active with all of them in place.
        object.SetActive(false);
        selector = &object.Add<StateSelector>();
        selector->label = eng::CreateEntity("Label", &object.GetTransform()).Add<eng::Label>();
        selector->forward = eng::CreateEntity("Forward", &object.GetTransform()).Add<eng::Button>();
        selector->back = eng::CreateEntity("Back", &object.GetTransform()).Add<eng::Button>();
        selector->states = { "None", "Few", "Some", "All" };
        object.SetActive(true);
        changes
            = selector->OnChange.Connect([this](StateSelector& changed) { heard.push_back(changed.CurrentIndex()); });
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
    // With four states the last index is 3. A step forward from there stays at 3 without an event,
    // or goes to 0 with one when wrap is on; back from 0 mirrors this.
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
        // Sets the starting point of the case; heard is cleared after it so that only the click is
        // counted.
        selector->SetCurrentIndex(c.from);
        heard.clear();
        (c.forward ? selector->forward : selector->back).Get()->onClick.Invoke();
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
    // "Many" is not among the states, so the choice stays at "Few", and asking for "Few" again is
    // then no change.
    selector->SetCurrentState("Many");
    selector->SetCurrentState("Few");
    EXPECT_EQ(heard, (std::vector<int> { 1 })) << "unknown names and the same choice raise nothing";
    // With no states left there is no current name, and a step forward must cope with the empty
    // list without raising an event.
    selector->states.clear();
    EXPECT_EQ(selector->CurrentState(), std::nullopt);
    selector->OnForward();
    EXPECT_TRUE(heard.size() == 1u);
}

} // namespace
